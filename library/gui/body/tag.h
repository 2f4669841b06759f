#ifndef QUORVANE_GUI_BODY_TAG_H
#define QUORVANE_GUI_BODY_TAG_H

#include <QString>

// A tag as the text layout's reader of HTML reads it, and how the lines of
// text in an element break.

namespace bodygate::detail {

// How the layout breaks the lines of text in an element: where they are too
// long, only at line feeds (white-space: pre), or never (nowrap).
enum class Wrap : unsigned char
{
    Normal,
    Pre,
    NoWrap
};

// The way of breaking lines that a style (attribute or sheet) sets, or
// Normal where it sets none.
Wrap WrapOf(QString const& style);

// A tag or an end tag's name as the layout's reader compares it. A name
// written with a named character entity (or a numeric one of the codes the
// reader maps to Windows characters) is not known here: the reader may read
// the entity as a character or as itself.
struct Name
{
    QString text;
    bool exact = true;
};

struct Tag
{
    enum Type
    {
        Declaration, // a comment, a doctype or the like
        Start,
        End
    };
    Type type = Declaration;
    Name name;
    bool closed = false; // a start tag written as closed, "<x/>"
    // What a start tag's attributes ask of the layout: the grid places a
    // cell takes, the sum of the large lengths it names (pixels of width,
    // height, margins, font sizes and the like), and whether one of those
    // may leave its text next to no room on a line.
    int columnSpan = 1;
    int rowSpan = 1;
    double largeLengths = 0;
    bool narrows = false;
    Wrap wrap = Wrap::Normal;
};

// How the lines of an element's text break: as its tag says, or as those
// of the element that holds it.
Wrap WrapOf(Tag const& tag, Wrap holder);

} // namespace bodygate::detail

#endif
