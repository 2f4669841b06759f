#ifndef QUORVANE_GUI_BODY_ELEMENTTYPE_H
#define QUORVANE_GUI_BODY_ELEMENTTYPE_H

#include <QString>

// The elements the text layout's reader of HTML knows: the kind of each,
// for the rules by which the reader places it, how it shows, and where it
// may go.

namespace bodygate::detail {

// The elements whose place in the tree the layout's reader decides by rules
// of its own. Every other element it knows is Other.
enum class Kind : unsigned char
{
    Other,
    Table,
    Row,
    Cell, // td
    HeaderCell, // th
    Section, // thead, tbody, tfoot
    Caption,
    Paragraph,
    ListItem,
    Definition, // dd, dt
    DefinitionList,
    List, // ol, ul
    Body, // body, qt
    Head,
    Empty // img, hr, br, meta: never hold anything
};

// How the layout's reader shows an element; only block elements stop a new
// paragraph from closing the elements around it, and hidden ones hide all
// they hold.
enum class Display : unsigned char
{
    Inline,
    Block,
    Table,
    Hidden
};

struct ElementType
{
    Kind kind;
    Display display;
};

// The elements the layout's reader knows and how it shows them; false for
// any other name.
bool TypeOf(QString const& name, ElementType& type);

bool IsTablePart(Kind kind);
bool BelongsToTable(Kind kind);

// Where the layout's reader lets an element go; it moves one found
// elsewhere out to the nearest element it may go into, or to the top.
bool AllowedIn(Kind kind, Kind parent);

} // namespace bodygate::detail

#endif
