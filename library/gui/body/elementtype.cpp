/*
 * Classifies HTML elements by name and answers, for the resulting kinds, how they relate to tables
 * and which parent may hold them. A name goes through TypeOf() first; the Kind it yields is what
 * the other functions take. Those work on their arguments alone, so the name table is the only
 * state here, and it is constant once built.
 */
#include "gui/body/elementtype.h"

#include <QHash>

namespace bodygate::detail {

// The lookup is exact and case-sensitive, so the name must already be in lower case, as
// MarkupReader::readTag() leaves it: "td" is found, "TD" is not. On false, `type` keeps whatever
// it held before, so check the result before using it.
bool TypeOf(QString const& name, ElementType& type)
{
    // Built on the first call and shared by later ones. Kind and display are set independently,
    // and LayoutCost::addElement() looks at both: br is Inline, yet it is charged as a block
    // because its kind is Empty.
    static QHash<QString, ElementType> const types = {
        {QStringLiteral("a"), {Kind::Other, Display::Inline}},
        {QStringLiteral("address"), {Kind::Other, Display::Inline}},
        {QStringLiteral("b"), {Kind::Other, Display::Inline}},
        {QStringLiteral("big"), {Kind::Other, Display::Inline}},
        {QStringLiteral("blockquote"), {Kind::Other, Display::Block}},
        {QStringLiteral("body"), {Kind::Body, Display::Block}},
        {QStringLiteral("br"), {Kind::Empty, Display::Inline}},
        {QStringLiteral("caption"), {Kind::Caption, Display::Block}},
        {QStringLiteral("center"), {Kind::Other, Display::Block}},
        {QStringLiteral("cite"), {Kind::Other, Display::Inline}},
        {QStringLiteral("code"), {Kind::Other, Display::Inline}},
        {QStringLiteral("dd"), {Kind::Definition, Display::Block}},
        {QStringLiteral("dfn"), {Kind::Other, Display::Inline}},
        {QStringLiteral("div"), {Kind::Other, Display::Block}},
        {QStringLiteral("dl"), {Kind::DefinitionList, Display::Block}},
        {QStringLiteral("dt"), {Kind::Definition, Display::Block}},
        {QStringLiteral("em"), {Kind::Other, Display::Inline}},
        {QStringLiteral("font"), {Kind::Other, Display::Inline}},
        {QStringLiteral("h1"), {Kind::Other, Display::Block}},
        {QStringLiteral("h2"), {Kind::Other, Display::Block}},
        {QStringLiteral("h3"), {Kind::Other, Display::Block}},
        {QStringLiteral("h4"), {Kind::Other, Display::Block}},
        {QStringLiteral("h5"), {Kind::Other, Display::Block}},
        {QStringLiteral("h6"), {Kind::Other, Display::Block}},
        {QStringLiteral("head"), {Kind::Head, Display::Hidden}},
        {QStringLiteral("hr"), {Kind::Empty, Display::Block}},
        {QStringLiteral("html"), {Kind::Other, Display::Inline}},
        {QStringLiteral("i"), {Kind::Other, Display::Inline}},
        {QStringLiteral("img"), {Kind::Empty, Display::Inline}},
        {QStringLiteral("kbd"), {Kind::Other, Display::Inline}},
        {QStringLiteral("li"), {Kind::ListItem, Display::Block}},
        {QStringLiteral("link"), {Kind::Other, Display::Hidden}},
        {QStringLiteral("meta"), {Kind::Empty, Display::Hidden}},
        {QStringLiteral("nobr"), {Kind::Other, Display::Inline}},
        {QStringLiteral("ol"), {Kind::List, Display::Block}},
        {QStringLiteral("p"), {Kind::Paragraph, Display::Block}},
        {QStringLiteral("pre"), {Kind::Other, Display::Block}},
        {QStringLiteral("qt"), {Kind::Body, Display::Block}},
        {QStringLiteral("s"), {Kind::Other, Display::Inline}},
        {QStringLiteral("samp"), {Kind::Other, Display::Inline}},
        {QStringLiteral("script"), {Kind::Other, Display::Hidden}},
        {QStringLiteral("small"), {Kind::Other, Display::Inline}},
        {QStringLiteral("span"), {Kind::Other, Display::Inline}},
        {QStringLiteral("strong"), {Kind::Other, Display::Inline}},
        {QStringLiteral("style"), {Kind::Other, Display::Hidden}},
        {QStringLiteral("sub"), {Kind::Other, Display::Inline}},
        {QStringLiteral("sup"), {Kind::Other, Display::Inline}},
        {QStringLiteral("table"), {Kind::Table, Display::Table}},
        {QStringLiteral("tbody"), {Kind::Section, Display::Table}},
        {QStringLiteral("td"), {Kind::Cell, Display::Block}},
        {QStringLiteral("tfoot"), {Kind::Section, Display::Table}},
        {QStringLiteral("th"), {Kind::HeaderCell, Display::Block}},
        {QStringLiteral("thead"), {Kind::Section, Display::Table}},
        {QStringLiteral("title"), {Kind::Other, Display::Hidden}},
        {QStringLiteral("tr"), {Kind::Row, Display::Table}},
        {QStringLiteral("tt"), {Kind::Other, Display::Inline}},
        {QStringLiteral("u"), {Kind::Other, Display::Inline}},
        {QStringLiteral("ul"), {Kind::List, Display::Block}},
        {QStringLiteral("var"), {Kind::Other, Display::Inline}},
    };
    // Looking for the entry keeps unknown names apart: value() alone would give them Other and
    // Inline, the same as a span.
    auto const found = types.constFind(name);
    if (found == types.constEnd()) {
        return false;
    }
    type = found.value();
    return true;
}

bool IsTablePart(Kind kind)
{
    return kind == Kind::Row || kind == Kind::Cell || kind == Kind::HeaderCell || kind == Kind::Section;
}

// Adds the table itself and its caption to the parts: for Caption this is true while IsTablePart()
// is false.
bool BelongsToTable(Kind kind)
{
    return kind == Kind::Table || kind == Kind::Caption || IsTablePart(kind);
}

// Judges one direct parent only, so finding a place means asking again for each element further
// out. The top of an ElementTree has kind Other, which rows, cells, sections, captions and
// definitions are refused, so such a search needs its own stop there.
bool AllowedIn(Kind kind, Kind parent)
{
    switch (kind) {
    case Kind::Definition:
        return parent == Kind::DefinitionList;
    case Kind::Row:
        return parent == Kind::Table || parent == Kind::Section;
    // A cell is refused even directly in a table or in another cell.
    case Kind::Cell:
    case Kind::HeaderCell:
        return parent == Kind::Row;
    case Kind::Section:
    case Kind::Caption:
        return parent == Kind::Table;
    case Kind::Body:
        return parent != Kind::Head;
    // List items, paragraphs and whole tables end up here, as would a new Kind without a case of
    // its own.
    default:
        return true;
    }
}

} // namespace bodygate::detail
