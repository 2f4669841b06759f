#include "gui/body/boundedbody.h"

#include "gui/body/resourcelessdocument.h"

#include <QHash>
#include <QStringRef>
#include <QTextFrame>
#include <QTextTable>
#include <QVector>

#include <cmath>
#include <vector>

namespace bodygate {

namespace {

// How many characters past its end the layout's reader looks at to read a
// tag: a "/>" or a "<!->" at the very end of the text reads otherwise.
int const TagLookahead = 1;

// The text alone of a body over the budget breaks a run of text longer
// than this and a paragraph at the first space past this length, and keeps
// this many paragraphs at most.
int const TextOnlyRun = 200;
int const TextOnlyParagraph = 4000;
int const MaximumTextOnlyParagraphs = 20000;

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
bool TypeOf(QString const& name, ElementType& type)
{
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

bool BelongsToTable(Kind kind)
{
    return kind == Kind::Table || kind == Kind::Caption || IsTablePart(kind);
}

// Where the layout's reader lets an element go; it moves one found
// elsewhere out to the nearest element it may go into, or to the top.
bool AllowedIn(Kind kind, Kind parent)
{
    switch (kind) {
    case Kind::Definition:
        return parent == Kind::DefinitionList;
    case Kind::Row:
        return parent == Kind::Table || parent == Kind::Section;
    case Kind::Cell:
    case Kind::HeaderCell:
        return parent == Kind::Row;
    case Kind::Section:
    case Kind::Caption:
        return parent == Kind::Table;
    case Kind::Body:
        return parent != Kind::Head;
    default:
        return true;
    }
}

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
Wrap WrapOf(QString const& style)
{
    QString const lower = style.toLower();
    Wrap wrap = Wrap::Normal;
    for (int at = lower.indexOf(QLatin1String("white-space")); at >= 0;
         at = lower.indexOf(QLatin1String("white-space"), at + 1)) {
        int i = at + 11;
        while (i < lower.size() && (lower.at(i).isSpace() || lower.at(i) == QLatin1Char(':'))) {
            ++i;
        }
        QStringRef const value = lower.midRef(i);
        if (value.startsWith(QLatin1String("nowrap"))) {
            return Wrap::NoWrap;
        }
        if (value.startsWith(QLatin1String("pre")) && !value.startsWith(QLatin1String("pre-"))) {
            wrap = Wrap::Pre;
        }
    }
    return wrap;
}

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
Wrap WrapOf(Tag const& tag, Wrap holder)
{
    if (tag.wrap != Wrap::Normal) {
        return tag.wrap;
    }
    if (tag.name.text == QLatin1String("pre")) {
        return Wrap::Pre;
    }
    return tag.name.text == QLatin1String("nobr") ? Wrap::NoWrap : holder;
}

// Lengths from this many pixels on count as large: no body the program
// writes names one, but a picture may.
double const LargeLength = 200;
// A margin, padding or other length of the style from this many pixels on
// may leave the text next to no room on a line.
double const NarrowingLength = 1000;
// Spans past this are taken as this.
int const MaximumSpan = 1 << 24;

// The number a span attribute starts with, at least 1. The layout reads it
// as QString::toInt() does, after any white space and a plus sign.
int SpanOf(QString const& value)
{
    int i = 0;
    while (i < value.size() && value.at(i).isSpace()) {
        ++i;
    }
    if (i < value.size() && value.at(i) == QLatin1Char('+')) {
        ++i;
    }
    qint64 span = 0;
    for (; i < value.size(); ++i) {
        QChar const c = value.at(i);
        if (!c.isDigit() || c.unicode() > 0x7F) {
            break;
        }
        span = qMin<qint64>(span * 10 + c.digitValue(), MaximumSpan);
    }
    return qMax<int>(1, int(span));
}

// The large lengths a value names, in pixels: every number in it, in the
// unit that follows it (a percentage of a width of 800 pixels), summed where
// it reaches LargeLength; `largest` is the largest of them. A number without
// a unit counts in a size attribute, and in a style only from 1000 on (a
// font's weight is one); a colour (#800000) or a name with digits is none.
double LargeLengthsOf(QString const& value, bool style, double& largest)
{
    double sum = 0;
    int i = 0;
    int const size = value.size();
    auto const isAsciiDigit = [&value](int at) { return value.at(at).unicode() < 0x80 && value.at(at).isDigit(); };
    while (i < size) {
        QChar const c = value.at(i);
        if (c == QLatin1Char('#') || (c.isLetter() && c != QLatin1Char('.'))) {
            // A colour or a name: its letters and digits go with it.
            ++i;
            while (i < size && value.at(i).isLetterOrNumber()) {
                ++i;
            }
            continue;
        }
        if (!isAsciiDigit(i)) {
            ++i;
            continue;
        }
        double number = 0;
        while (i < size && isAsciiDigit(i)) {
            number = qMin(number * 10 + value.at(i).digitValue(), 1e12);
            ++i;
        }
        if (i < size && value.at(i) == QLatin1Char('.')) {
            ++i;
            while (i < size && isAsciiDigit(i)) {
                ++i;
            }
        }
        QStringRef const unit = value.midRef(i, 2);
        double factor = style && number < 1000 ? 0 : 1;
        if (unit.startsWith(QLatin1Char('%'))) {
            factor = 8;
        } else if (unit.compare(QLatin1String("px"), Qt::CaseInsensitive) == 0) {
            factor = 1;
        } else if (unit.compare(QLatin1String("pt"), Qt::CaseInsensitive) == 0) {
            factor = 1.4;
        } else if (unit.compare(QLatin1String("em"), Qt::CaseInsensitive) == 0
                   || unit.compare(QLatin1String("ex"), Qt::CaseInsensitive) == 0
                   || unit.compare(QLatin1String("pc"), Qt::CaseInsensitive) == 0) {
            factor = 16;
        } else if (unit.compare(QLatin1String("cm"), Qt::CaseInsensitive) == 0) {
            factor = 38;
        } else if (unit.compare(QLatin1String("mm"), Qt::CaseInsensitive) == 0) {
            factor = 4;
        } else if (unit.compare(QLatin1String("in"), Qt::CaseInsensitive) == 0) {
            factor = 96;
        }
        double const length = number * factor;
        if (length >= LargeLength) {
            sum += length;
            largest = qMax(largest, length);
        }
    }
    return sum;
}

// What an attribute asks of the layout.
void Measure(QString const& name, QString const& value, Tag& tag)
{
    QString const key = name.toLower();
    if (key == QLatin1String("nowrap")) {
        tag.wrap = Wrap::NoWrap;
        return;
    }
    if (key == QLatin1String("style") && tag.wrap != Wrap::NoWrap) {
        Wrap const wrap = WrapOf(value);
        tag.wrap = wrap == Wrap::Normal ? tag.wrap : wrap;
    }
    if (key == QLatin1String("colspan")) {
        tag.columnSpan = SpanOf(value);
        return;
    }
    if (key == QLatin1String("rowspan")) {
        tag.rowSpan = SpanOf(value);
        return;
    }
    bool const sized = key == QLatin1String("width") || key == QLatin1String("height");
    bool const spacing = key == QLatin1String("style") || key == QLatin1String("cellpadding")
        || key == QLatin1String("cellspacing") || key == QLatin1String("border");
    if (!sized && !spacing) {
        return;
    }
    double largest = 0;
    tag.largeLengths += LargeLengthsOf(value, key == QLatin1String("style"), largest);
    tag.narrows = tag.narrows || (spacing && largest >= NarrowingLength);
}

// Reads tags as the layout's reader does, quirks included: they decide where
// a tag ends, and so which of the markup is tags at all.
class MarkupReader
{
public:
    explicit MarkupReader(QString const& text)
        : m_text(text)
        , m_length(text.size())
    {
    }

    // The next tag from `from` on, with where it starts and ends; false when
    // no tag is left. Character entities in the text never hold a '<', so
    // the text between tags is passed over.
    bool next(int from, Tag& tag, int& start, int& end)
    {
        start = m_text.indexOf(QLatin1Char('<'), from);
        if (start < 0) {
            return false;
        }
        m_pos = start + 1;
        tag = readTag();
        end = qMin(m_pos, m_length);
        return true;
    }

private:
    // As the layout's reader has it: true when the character at the
    // position is c and at least `lookahead` more follow it.
    bool hasPrefix(QChar c, int lookahead = 0) const { return m_pos + lookahead < m_length && m_text.at(m_pos) == c; }

    void eatSpace()
    {
        while (m_pos < m_length && m_text.at(m_pos).isSpace() && m_text.at(m_pos) != QChar::ParagraphSeparator) {
            ++m_pos;
        }
    }

    Tag readTag()
    {
        Tag tag;
        eatSpace();
        if (hasPrefix(QLatin1Char('!'))) {
            skipDeclaration();
            return tag;
        }
        if (hasPrefix(QLatin1Char('/'))) {
            ++m_pos;
            tag.type = Tag::End;
            tag.name = readWord();
            tag.name.text = tag.name.text.toLower().trimmed();
            while (m_pos < m_length) {
                if (m_text.at(m_pos++) == QLatin1Char('>')) {
                    break;
                }
            }
            return tag;
        }
        tag.type = Tag::Start;
        tag.name = readWord();
        tag.name.text = tag.name.text.toLower();
        // Attributes only after a space that follows the name.
        if (m_pos < m_length && m_text.at(m_pos).isSpace()) {
            readAttributes(tag);
        }
        while (m_pos < m_length && m_text.at(m_pos) != QLatin1Char('>')) {
            if (m_text.at(m_pos) == QLatin1Char('/')) {
                tag.closed = true;
            }
            ++m_pos;
        }
        ++m_pos;
        return tag;
    }

    // "<!" and what follows it: a comment up to "-->" (or the end), or
    // anything else up to '>'.
    void skipDeclaration()
    {
        ++m_pos;
        if (hasPrefix(QLatin1Char('-'), 1) && hasPrefix(QLatin1Char('-'), 2)) {
            m_pos += 3;
            int const end = m_text.indexOf(QLatin1String("-->"), m_pos);
            m_pos = end >= 0 ? end + 3 : m_length;
            return;
        }
        while (m_pos < m_length) {
            if (m_text.at(m_pos++) == QLatin1Char('>')) {
                break;
            }
        }
    }

    void readAttributes(Tag& tag)
    {
        while (m_pos < m_length) {
            eatSpace();
            if (hasPrefix(QLatin1Char('>')) || hasPrefix(QLatin1Char('/'))) {
                break;
            }
            Name const name = readWord();
            if (name.text.isEmpty()) {
                break;
            }
            eatSpace();
            if (hasPrefix(QLatin1Char('='))) {
                ++m_pos;
                eatSpace();
                Measure(name.text, readWord().text, tag);
            } else {
                Measure(name.text, QString(), tag);
            }
        }
    }

    // A name or a value: in double quotes (with entities), in single quotes
    // (a quote after a backslash does not end it), or up to a space, '=',
    // '<', '>' or "/>".
    Name readWord()
    {
        Name word;
        if (hasPrefix(QLatin1Char('"'))) {
            ++m_pos;
            while (m_pos < m_length) {
                QChar const c = m_text.at(m_pos++);
                if (c == QLatin1Char('"')) {
                    break;
                }
                appendCharacter(word, c);
            }
        } else if (hasPrefix(QLatin1Char('\''))) {
            ++m_pos;
            while (m_pos < m_length) {
                QChar const c = m_text.at(m_pos++);
                if (c == QLatin1Char('\'') && m_text.at(m_pos - 2) != QLatin1Char('\\')) {
                    break;
                }
                word.text += c;
            }
        } else {
            while (m_pos < m_length) {
                QChar const c = m_text.at(m_pos++);
                if (c == QLatin1Char('>') || (c == QLatin1Char('/') && hasPrefix(QLatin1Char('>'), 1))
                    || c == QLatin1Char('<') || c == QLatin1Char('=') || c.isSpace()) {
                    --m_pos;
                    break;
                }
                appendCharacter(word, c);
            }
        }
        return word;
    }

    void appendCharacter(Name& word, QChar c)
    {
        if (c == QLatin1Char('&')) {
            appendEntity(word);
        } else {
            word.text += c;
        }
    }

    // A character entity after '&': a numeric one becomes its character, a
    // name that may be a named one makes the word inexact, and anything else
    // stands for itself.
    void appendEntity(Name& word)
    {
        int const recover = m_pos;
        int length = 0;
        bool ended = false;
        while (m_pos < m_length) {
            QChar const c = m_text.at(m_pos++);
            if (c.isSpace() || m_pos - recover > 9) {
                ended = true;
                break;
            }
            if (c == QLatin1Char(';')) {
                break;
            }
            ++length;
        }
        if (!ended && length > 0) {
            QStringRef const entity = m_text.midRef(recover, length);
            if (entity.at(0) == QLatin1Char('#')) {
                if (appendNumericEntity(word, entity.mid(1))) {
                    return;
                }
            } else if (MayBeNamedEntity(entity)) {
                // Read on from after it either way: its characters are all
                // letters and digits, which end no word.
                word.exact = false;
                word.text += QLatin1Char('&');
                return;
            }
        }
        m_pos = recover;
        word.text += QLatin1Char('&');
    }

    static bool appendNumericEntity(Name& word, QStringRef number)
    {
        if (number.isEmpty()) {
            return false;
        }
        int base = 10;
        if (number.at(0).toLower() == QLatin1Char('x')) {
            number = number.mid(1);
            base = 16;
        }
        bool converted = false;
        uint const code = number.toUInt(&converted, base);
        if (!converted) {
            return false;
        }
        if (code >= 0x80 && code < 0xA0) {
            // Read as the Windows Latin-1 character of that code: never a
            // letter or digit of a name the rules know.
            word.exact = false;
            word.text += QChar(QChar::ReplacementCharacter);
        } else if (QChar::requiresSurrogates(code)) {
            word.text += QChar(QChar::highSurrogate(code));
            word.text += QChar(QChar::lowSurrogate(code));
        } else {
            word.text += QChar(code);
        }
        return true;
    }

    // The named entities the layout's reader knows are letters and digits,
    // eight at most.
    static bool MayBeNamedEntity(QStringRef const& entity)
    {
        if (entity.size() > 8) {
            return false;
        }
        for (QChar const c : entity) {
            if (c.unicode() > 0x7F || !c.isLetterOrNumber()) {
                return false;
            }
        }
        return true;
    }

    QString const& m_text;
    int const m_length;
    int m_pos = 0;
};

// The tree of open elements that the layout's reader builds from what is
// kept, and what was left out inside each of them.
class ElementTree
{
public:
    // What a kept start tag made, for the cost of laying it out.
    struct Opened
    {
        Kind kind = Kind::Other;
        Display display = Display::Inline;
        int tables = 0; // the tables that hold it, its own included
        int depth = 0; // the elements around it and itself
        int listItem = 0; // a list item's number in its list, from 1
    };

    ElementTree() { m_levels.append(Level()); }

    // How many tables hold the current place.
    int tableDepth() const { return m_levels.at(top()).element.tables; }
    // How the lines of text at the current place break.
    Wrap wrap() const { return m_levels.at(top()).element.wrap; }
    // Whether the layout shows what the current place holds.
    bool hidden() const { return m_levels.at(top()).element.display == Display::Hidden; }
    // Whether any table, row or cell was kept.
    bool hasTables() const { return m_hasTables; }
    // The places in the grids of the tables so far, each counted once per
    // table around its table: the layout makes a cell for each.
    double gridCells() const
    {
        double cells = m_closedGridCells;
        for (Level const& level : m_levels) {
            if (level.element.kind == Kind::Table) {
                cells += GridCells(level);
            }
        }
        return cells;
    }

    // Whether the last tag taken made an element, and what it made.
    bool madeElement() const { return m_madeElement; }
    // Whether the last tag taken, an end tag, closed an element.
    bool closedElement() const { return m_closedElement; }
    Opened const& opened() const { return m_opened; }

    // Whether the tag is kept; it is left out when its element would reach
    // past a bound.
    bool take(Tag const& tag)
    {
        m_madeElement = false;
        m_closedElement = false;
        switch (tag.type) {
        case Tag::Start:
            return takeStart(tag);
        case Tag::End:
            return takeEnd(tag.name);
        case Tag::Declaration:
            break;
        }
        return true;
    }

private:
    struct Element
    {
        QString tag;
        Kind kind = Kind::Other;
        Display display = Display::Inline;
        int depth = 0; // counted elements from the top down to this one
        int tables = 0; // tables from the top down to this one
        Wrap wrap = Wrap::Normal; // how its text's lines break
    };

    // A left-out tag waiting for its end tag: its name's number, and whether
    // it was a table.
    struct LeftOut
    {
        int name;
        bool table;
    };

    // An open element and the tags left out directly inside it.
    struct Level
    {
        Element element;
        QVector<LeftOut> leftOut;
        QHash<int, int> leftOutCounts;
        int leftOutTables = 0;
        int listItems = 0; // the items of a list, or of none at the top
        // A table's grid, as the layout's reader makes it: as many rows as
        // its rows and row spans reach, each as wide as its widest row, a
        // cell in every place.
        qint64 rows = 0;
        qint64 rowColumns = 0;
        qint64 columns = 0;
        qint64 rowExtent = 0;
        qint64 spannedColumns = 0; // held by cells that span rows
    };

    static double GridCells(Level const& table)
    {
        return double(qMax(table.rows, table.rowExtent)) * double(table.columns)
            * std::ldexp(1.0, qMax(0, table.element.tables - 1));
    }

    int top() const { return m_levels.size() - 1; }

    bool takeStart(Tag const& tag)
    {
        Name const& name = tag.name;
        if (name.exact && name.text.isEmpty()) {
            // Not an element: text goes on where it was.
            return true;
        }
        // The reader gives an element it does not know what it last made of
        // another one (whether it shows), which depends on the markup before
        // in ways not followed here: its tags are left out, its content stays.
        ElementType type;
        if (!name.exact || !TypeOf(name.text, type)) {
            return false;
        }
        bool const holdsNothing = tag.closed || type.kind == Kind::Empty;
        if (IsTablePart(type.kind) || type.kind == Kind::Caption) {
            if (insideLeftOutTable()) {
                leaveOut(name.text, type.kind, holdsNothing);
                return false;
            }
        }

        // The reader adds a table (and a row) around a row (a cell) that is
        // in none.
        bool const addsTable =
            (type.kind == Kind::Cell && !hasOpen(Kind::Row)) || (type.kind == Kind::Row && !hasOpen(Kind::Table));
        int const parent = addsTable ? top() : parentOf(type.kind);
        // A copy: opening elements below moves the levels.
        Element const holder = m_levels.at(parent).element;

        Element element;
        element.tag = name.text;
        element.kind = type.kind;
        element.depth = holder.depth + (addsTable ? 1 : 0) + (IsTablePart(type.kind) ? 0 : 1);
        element.tables = holder.tables + (addsTable ? 1 : 0) + (type.kind == Kind::Table ? 1 : 0);
        element.wrap = WrapOf(tag, holder.wrap);
        if (element.depth > MaximumElementDepth || element.tables > MaximumTableDepth) {
            leaveOut(name.text, type.kind, holdsNothing);
            return false;
        }

        closeFrom(parent + 1);
        bool holderHidden = holder.display == Display::Hidden;
        if (addsTable) {
            // Added elements are inline and never hidden.
            open(Element{QStringLiteral("table"), Kind::Table, Display::Inline, holder.depth + 1, holder.tables + 1,
                         holder.wrap});
            if (type.kind == Kind::Cell) {
                open(Element{QStringLiteral("tr"), Kind::Row, Display::Inline, holder.depth + 1, holder.tables + 1,
                             holder.wrap});
            }
            holderHidden = false;
        }
        m_madeElement = true;
        m_opened = Opened{type.kind, type.display, element.tables, element.depth, 0};
        if (type.kind == Kind::ListItem) {
            m_opened.listItem = ++m_levels[nearestList()].listItems;
        } else if (type.kind == Kind::Row) {
            Level& table = m_levels[nearestTable()];
            ++table.rows;
            table.rowColumns = table.spannedColumns;
        } else if (type.kind == Kind::Cell || type.kind == Kind::HeaderCell) {
            Level& table = m_levels[nearestTable()];
            table.rowColumns += tag.columnSpan;
            table.columns = qMax(table.columns, table.rowColumns);
            table.rowExtent = qMax(table.rowExtent, qMax<qint64>(table.rows, 1) - 1 + tag.rowSpan);
            if (tag.rowSpan > 1) {
                table.spannedColumns += tag.columnSpan;
            }
        }
        m_hasTables = m_hasTables || BelongsToTable(type.kind);
        if (!holdsNothing) {
            element.display = holderHidden ? Display::Hidden : type.display;
            open(element);
        }
        return true;
    }

    // The element a new element of this kind goes into, among the open ones.
    int parentOf(Kind kind) const
    {
        int parent = top();
        if (kind == Kind::Paragraph) {
            // A paragraph closes the inline elements around it up to the
            // paragraph they are in, if they are in one.
            int block = parent;
            while (block > 0 && m_levels.at(block).element.display != Display::Block) {
                --block;
            }
            if (block > 0 && m_levels.at(block).element.kind == Kind::Paragraph) {
                parent = block;
            }
        }
        if ((kind == Kind::Paragraph || kind == Kind::ListItem) && m_levels.at(parent).element.kind == kind) {
            --parent;
        }
        while (parent > 0 && !AllowedIn(kind, m_levels.at(parent).element.kind)) {
            --parent;
        }
        return parent;
    }

    // The open table a row or cell goes into, or the top when there is none.
    int nearestTable() const
    {
        int level = top();
        while (level > 0 && m_levels.at(level).element.kind != Kind::Table) {
            --level;
        }
        return level;
    }

    // Closes the open elements from `size` on.
    void closeFrom(int size)
    {
        for (int level = size; level < m_levels.size(); ++level) {
            if (m_levels.at(level).element.kind == Kind::Table) {
                m_closedGridCells += GridCells(m_levels.at(level));
            }
        }
        m_levels.resize(size);
    }

    // The open list a list item goes into, or the top when there is none.
    int nearestList() const
    {
        int level = top();
        while (level > 0 && m_levels.at(level).element.kind != Kind::List) {
            --level;
        }
        return level;
    }

    bool hasOpen(Kind kind) const
    {
        for (int level = top(); level > 0; --level) {
            if (m_levels.at(level).element.kind == kind) {
                return true;
            }
        }
        return false;
    }

    // Whether the nearest table around the current place is one left out:
    // its rows and cells go with it.
    bool insideLeftOutTable() const
    {
        for (int level = top(); level >= 0; --level) {
            Level const& current = m_levels.at(level);
            if (current.leftOutTables > 0) {
                return true;
            }
            if (level > 0 && BelongsToTable(current.element.kind)) {
                return false;
            }
        }
        return false;
    }

    // An end tag closes the nearest open element of its name; one that
    // matches a left-out tag first is left out with it. The end tag of an
    // element that never holds anything is left out: the reader may take it
    // to reopen an element closed before, which cannot be followed here. So
    // is one whose name is not known exactly: it may close an element.
    bool takeEnd(Name const& name)
    {
        if (!name.exact) {
            return false;
        }
        ElementType type;
        if (!TypeOf(name.text, type)) {
            // No element of an unknown name is ever open: it closes nothing.
            return true;
        }
        if (type.kind == Kind::Empty) {
            return false;
        }
        int const number = m_names.value(name.text, -1);
        for (int level = top(); level >= 0; --level) {
            Level& current = m_levels[level];
            if (number >= 0 && current.leftOutCounts.value(number) > 0) {
                closeLeftOut(current, number);
                return false;
            }
            if (level > 0 && current.element.tag == name.text) {
                closeFrom(level);
                m_closedElement = true;
                return true;
            }
        }
        return true;
    }

    void open(Element const& element)
    {
        Level level;
        level.element = element;
        m_levels.append(level);
    }

    void leaveOut(QString const& name, Kind kind, bool holdsNothing)
    {
        if (holdsNothing) {
            return;
        }
        Level& current = m_levels[top()];
        int number = m_names.value(name, -1);
        if (number < 0) {
            number = m_names.size();
            m_names.insert(name, number);
        }
        ++current.leftOutCounts[number];
        bool const table = kind == Kind::Table;
        current.leftOut.append(LeftOut{number, table});
        if (table) {
            ++current.leftOutTables;
        }
    }

    // Closes the latest left-out tag of that name and the left-out tags
    // opened after it.
    static void closeLeftOut(Level& level, int number)
    {
        while (!level.leftOut.isEmpty()) {
            LeftOut const last = level.leftOut.takeLast();
            --level.leftOutCounts[last.name];
            if (last.table) {
                --level.leftOutTables;
            }
            if (last.name == number) {
                return;
            }
        }
    }

    QVector<Level> m_levels; // the top first; the current element last
    QHash<QString, int> m_names; // numbers of the names of left-out tags
    Opened m_opened;
    double m_closedGridCells = 0;
    bool m_madeElement = false;
    bool m_closedElement = false;
    bool m_hasTables = false;
};

// What laying a body out costs, as Qt 5.15's text layout spends it in a
// reader: reading the markup, laying the text out and painting its first
// screen. The weights are measured times, on bodies of one shape each
// growing in size, in a unit of about 75 nanoseconds on the machine they
// were measured on: eight MiB of text in paragraphs cost about 24 million.
//
// What grows faster than the body is what a short body can make expensive:
// every table lays out its cells' content again to measure them, so that
// whatever a cell holds costs twice as much per table around it; a table
// has a cell in every place of its grid, however few cells the markup
// names; the text layout looks for the end of an unbroken run of text (no
// space or other place to break a line) at every line it wraps, so that a
// run costs its length squared; each item of a list finds its number by
// counting the items before it; and style rules are matched against every
// element. Per character, the layout takes longer in a very long paragraph,
// at every change of writing direction or script, and where a margin
// leaves a line room for a character or two.
class LayoutCost
{
public:
    // Text at a place that the given number of tables hold, its lines
    // broken as `wrap` says; text the layout does not show is read all the
    // same.
    void addText(QStringRef const& text, int tables, bool shown, Wrap wrap)
    {
        double const factor = TablesFactor(tables);
        m_cost += text.size() * CharacterWeight * (m_narrow ? NarrowFactor : 1) * factor;
        if (!shown) {
            return;
        }
        double const runWeight = RunWeight * factor;
        double const runFormatWeight = RunFormatWeight * factor;
        double const lineWeight = LineWeight * factor;
        for (QChar const c : text) {
            // Where lines are not wrapped, only their length counts; where
            // they are, an unbroken run costs more.
            if (c == QLatin1Char('\n') && wrap == Wrap::Pre) {
                m_line = 0;
            } else if (wrap != Wrap::Normal) {
                m_cost += m_line * lineWeight;
                ++m_line;
            } else if (BreaksRun(c)) {
                m_run = 0;
                m_runFormats = 0;
            } else {
                m_cost += m_run * runWeight + m_runFormats * runFormatWeight;
                ++m_run;
            }
            // As if a sheet kept lines from wrapping.
            m_unwrapped += m_unwrappedLine * lineWeight;
            ++m_unwrappedLine;
            if (++m_blockCharacters > LongParagraph) {
                m_cost += LongParagraphWeight * factor;
            }
            growParagraph(1, factor);
            int const script = ScriptOf(c);
            if (script == DirectionControl || (script != Neutral && script != m_script)) {
                m_cost += ScriptChangeWeight * factor;
                m_script = script;
            }
        }
        addLines(text.size() / double(CharactersPerLine), tables);
    }

    // A tag, a comment or anything else the reader reads as markup.
    void addMarkup(int characters) { m_cost += characters * MarkupWeight; }

    // An inline element starts or ends: within a run of text, the format
    // may change there, and the layout looks through each format of a run
    // at every line it wraps.
    void addFormatChange()
    {
        if (m_run > 0) {
            ++m_runFormats;
        }
    }

    // A start tag kept, and the element it made.
    void addElement(ElementTree::Opened const& element)
    {
        double const factor = TablesFactor(element.tables);
        ++m_elements;
        m_cost += (ElementWeight + element.depth * DepthWeight) * factor;
        if (element.display != Display::Inline || element.kind == Kind::Empty) {
            // A paragraph, a table part, a line break or a rule.
            m_cost += BlockWeight * factor;
            m_run = 0;
            m_runFormats = 0;
            m_line = 0;
            m_unwrappedLine = 0;
            if (element.display != Display::Inline) {
                m_blockCharacters = 0;
                m_paragraphSize = 0;
            } else {
                // A line break or a picture within the paragraph.
                growParagraph(InlineObjectSize, factor);
            }
            switch (element.kind) {
            case Kind::Cell:
            case Kind::HeaderCell:
                // The cells of a row stand side by side: the row is as tall
                // as its tallest cell.
                m_rowLines = qMax(m_rowLines, m_cellLines);
                m_cellLines = 0;
                break;
            case Kind::Row:
                endRow();
                ++m_lines;
                break;
            case Kind::Table:
            case Kind::Section:
                endRow();
                break;
            default:
                addLines(1, element.tables);
                break;
            }
        }
        m_cost += element.listItem * ListItemWeight * factor;
    }

    // What a start tag's attributes ask for.
    void addAttributes(Tag const& tag)
    {
        m_cost += tag.largeLengths * LengthWeight;
        m_narrow = m_narrow || tag.narrows;
    }

    // The places of the tables' grids (see ElementTree::gridCells()).
    void setGridCells(double cells) { m_gridCells = cells; }

    // An end tag of a block ends the line the text was on.
    void endBlock()
    {
        m_run = 0;
        m_runFormats = 0;
        m_line = 0;
        m_unwrappedLine = 0;
        m_blockCharacters = 0;
        m_paragraphSize = 0;
    }

    // A style sheet of so many selectors and characters, read once more,
    // and whether it may keep lines from wrapping.
    void addSheet(int selectors, int characters, bool unwraps)
    {
        m_sheetSelectors += selectors;
        m_sheetCharacters += characters;
        m_cost += characters * SheetWeight;
        m_sheetUnwraps = m_sheetUnwraps || unwraps;
    }

    double total() const
    {
        // Every rule is tried on every element, its declarations applied
        // where it matches.
        double const perElement = m_sheetSelectors * SelectorWeight + m_sheetCharacters * DeclarationWeight;
        return m_cost + m_elements * perElement + m_gridCells * CellWeight + (m_sheetUnwraps ? m_unwrapped : 0);
    }

    // Whether the body most likely lays out taller than a window.
    bool tall() const { return m_lines + qMax(m_rowLines, m_cellLines) > TallLines; }

private:
    // Lines of text or blocks at a place that the given number of tables
    // hold: within a table, they stack in their cell.
    void addLines(double lines, int tables)
    {
        if (tables > 0) {
            m_cellLines += lines;
        } else {
            endRow();
            m_lines += lines;
        }
    }

    // A paragraph is laid out as a whole, in a time that grows with the
    // square of its size: its characters, and its line breaks and pictures,
    // which weigh as some characters each.
    void growParagraph(double size, double factor)
    {
        m_cost += m_paragraphSize * size * ParagraphGrowthWeight * factor;
        m_paragraphSize += size;
    }

    void endRow()
    {
        m_lines += qMax(m_rowLines, m_cellLines);
        m_rowLines = 0;
        m_cellLines = 0;
    }

    static double TablesFactor(int tables) { return tables > 0 ? std::ldexp(1.0, tables) : 1.0; }

    // Where the layout may break a line of text: white space, and between
    // the ideographs and kana of East Asian text. Any other character is
    // taken to go on with the run, no-break spaces and character entities
    // included.
    static bool BreaksRun(QChar c)
    {
        ushort const code = c.unicode();
        return code == ' ' || code == '\t' || code == '\n' || code == '\r' || code == '\f' || code == 0x200B
            || code == 0x3000 || (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF);
    }

    // What starts a new run of the text layout's bidirectional algorithm
    // and shaping: a letter of another script, or a mark of direction.
    static int const Neutral = -1;
    static int const DirectionControl = -2;
    static int ScriptOf(QChar c)
    {
        ushort const code = c.unicode();
        if (code < 0x80) {
            return (code | 0x20) >= 'a' && (code | 0x20) <= 'z' ? int(QChar::Script_Latin) : Neutral;
        }
        if (code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E)
            || (code >= 0x2066 && code <= 0x2069)) {
            return DirectionControl;
        }
        return c.isLetter() ? int(c.script()) : Neutral;
    }

    static constexpr double CharacterWeight = 2;
    static constexpr double MarkupWeight = 1;
    static constexpr double ElementWeight = 15;
    static constexpr double DepthWeight = 6; // per element around it
    static constexpr double BlockWeight = 130;
    static constexpr double CellWeight = 600;
    static constexpr double RunWeight = 0.0015; // per character of the run before
    static constexpr double RunFormatWeight = 0.03; // per change of format in the run before
    static constexpr double LineWeight = 0.00006; // per character of a line not wrapped before
    static constexpr double ListItemWeight = 0.8; // per item of the list before
    static constexpr double LongParagraphWeight = 2.5; // per character past LongParagraph
    static constexpr double ParagraphGrowthWeight = 0.0000035; // per character, per character before it
    static constexpr double InlineObjectSize = 28; // characters of a paragraph
    static constexpr double ScriptChangeWeight = 30;
    static constexpr double SheetWeight = 2; // per character, read once
    static constexpr double SelectorWeight = 12; // per element
    static constexpr double DeclarationWeight = 1; // per character, per element
    // A document taller than about eight million pixels made of lines that
    // tall stalls the layout for minutes: large lengths add up to the
    // budget well before.
    static constexpr double LengthWeight = 13; // per pixel
    // Once a length may have narrowed the lines to a character each.
    static constexpr double NarrowFactor = 16;
    static int const LongParagraph = 4096;
    static int const CharactersPerLine = 100;
    static int const TallLines = 60;

    double m_cost = 0;
    double m_elements = 0;
    double m_gridCells = 0;
    double m_lines = 0;
    // The lines of the tallest cell of the row being read, and of the cell
    // being read.
    double m_rowLines = 0;
    double m_cellLines = 0;
    bool m_narrow = false;
    int m_run = 0;
    int m_runFormats = 0;
    int m_line = 0;
    double m_unwrapped = 0;
    int m_unwrappedLine = 0;
    bool m_sheetUnwraps = false;
    int m_blockCharacters = 0;
    double m_paragraphSize = 0;
    int m_script = Neutral;
    double m_sheetSelectors = 0;
    double m_sheetCharacters = 0;
};

// What the style sheets of a body keep: their first rules, up to a small
// number of selectors and characters over all of them, since every rule
// is tried on every element. A rule is kept whole or not at all; the
// sheets the program writes (one rule of two selectors) are kept as they
// are, the first few of a chain of bodies too. Anything the reading of
// rules here cannot follow ends what is kept: a backslash, a character
// entity, an at-rule (an import loads another sheet), a stray brace.
class SheetCut
{
public:
    // A new sheet starts.
    void start()
    {
        m_cut = false;
        m_depth = 0;
        m_quote = QChar();
        m_comment = false;
        m_commentOpening = false;
        m_commentStar = false;
        m_ruleEnded = false;
        m_ruleSelectors = 1;
        m_ruleHasContent = false;
        m_pending = 0;
        m_sheetSelectors = 0;
        m_sheetCharacters = 0;
    }

    // How much of the next text of the sheet is kept: all of it, or the
    // rules that end in it within the limits and nothing after.
    int keep(QStringRef const& text)
    {
        if (m_cut) {
            return 0;
        }
        // Of a rule begun in text before, kept there.
        int carried = m_pending;
        int kept = 0;
        for (int i = 0; i < text.size(); ++i) {
            if (!read(text, i)) {
                return cut(carried, kept);
            }
            if (m_ruleEnded) {
                m_ruleEnded = false;
                if (!fits(m_pending + i + 1 - kept)) {
                    return cut(carried, kept);
                }
                take(m_pending + i + 1 - kept);
                carried = 0;
                kept = i + 1;
            }
        }
        // What follows the last rule ended here is kept while it may still
        // end within the limits: a rule the sheet's end ends.
        m_pending += text.size() - kept;
        if (!fits(m_pending)) {
            m_pending -= text.size() - kept;
            return cut(carried, kept);
        }
        return text.size();
    }

    // The selectors and characters of this sheet kept so far.
    int selectors() const { return m_sheetSelectors + (m_cut ? 0 : pendingSelectors()); }
    int characters() const { return m_sheetCharacters + (m_cut ? 0 : m_pending); }

private:
    // Reads one character; false where the reading cannot go on.
    bool read(QStringRef const& text, int i)
    {
        QChar const c = text.at(i);
        QChar const next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('\\') || c == QLatin1Char('&')) {
            return false;
        }
        if (m_comment) {
            if (m_commentOpening) {
                // The '*' of "/*".
                m_commentOpening = false;
                return true;
            }
            if (c == QLatin1Char('/') && m_commentStar) {
                m_comment = false;
            }
            m_commentStar = c == QLatin1Char('*');
            return true;
        }
        if (!m_quote.isNull()) {
            if (c == m_quote) {
                m_quote = QChar();
            }
            return true;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            m_comment = true;
            m_commentOpening = true;
            m_commentStar = false;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            m_quote = c;
        } else if (c == QLatin1Char('{')) {
            ++m_depth;
        } else if (c == QLatin1Char('}')) {
            if (m_depth == 0) {
                return false;
            }
            if (--m_depth == 0) {
                m_ruleEnded = true;
            }
        } else if (m_depth == 0 && c == QLatin1Char('@')) {
            return false;
        } else if (m_depth == 0 && c == QLatin1Char(',')) {
            ++m_ruleSelectors;
        }
        m_ruleHasContent = m_ruleHasContent || !c.isSpace();
        return true;
    }

    // The selectors of the rule being read; none while it is white space.
    int pendingSelectors() const { return m_ruleHasContent ? m_ruleSelectors : 0; }

    // Nothing more of the sheet is kept; the beginning of a rule kept from
    // text before counts as a rule kept.
    int cut(int carried, int kept)
    {
        if (carried > 0) {
            take(carried);
        }
        m_cut = true;
        return kept;
    }

    bool fits(int characters) const
    {
        return m_selectors + pendingSelectors() <= MaximumSheetSelectors
            && m_characters + characters <= MaximumSheetCharacters;
    }

    void take(int characters)
    {
        m_selectors += m_ruleSelectors;
        m_characters += characters;
        m_sheetSelectors += m_ruleSelectors;
        m_sheetCharacters += characters;
        m_ruleSelectors = 1;
        m_ruleHasContent = false;
        m_pending = 0;
    }

    // Over all sheets of the body.
    int m_selectors = 0;
    int m_characters = 0;
    // This sheet's.
    int m_sheetSelectors = 0;
    int m_sheetCharacters = 0;
    bool m_cut = false;
    // The rule being read.
    int m_ruleSelectors = 1;
    bool m_ruleHasContent = false;
    int m_pending = 0; // its characters read before the current text
    int m_depth = 0;
    QChar m_quote;
    bool m_comment = false;
    bool m_commentOpening = false;
    bool m_commentStar = false;
    bool m_ruleEnded = false;
};

// The text alone of a body over the budget, as markup that the layout
// reads and lays out in time linear in its length: the text of the body
// where the layout shows it, its character entities left for the layout to
// read, a paragraph wherever a block starts or ends. Marks of writing
// direction, which are formatting, are left out. An unbroken run of text
// is given a zero-width space, where a line may break, every so many
// characters, and a long paragraph is broken at a space; past so many
// paragraphs the rest are joined by spaces.
class TextOnly
{
public:
    explicit TextOnly(int size) { m_text.reserve(size + size / TextOnlyRun); }

    void addText(QStringRef const& text)
    {
        int copied = 0;
        for (int i = 0; i < text.size(); ++i) {
            ushort const c = text.at(i).unicode();
            if (IsDirectionMark(c)) {
                m_text.append(text.mid(copied, i - copied));
                copied = i + 1;
                continue;
            }
            bool const space = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
            if (!space && m_breakDue) {
                m_text.append(text.mid(copied, i - copied));
                copied = i;
                startParagraph();
            }
            m_hasText = m_hasText || !space;
            if (m_entity) {
                // Ends at ';' or at a character no entity has.
                m_entity = c != ';' && (c == '#' || (c < 0x80 && QChar(c).isLetterOrNumber()));
            } else if (c == '&') {
                m_entity = true;
            }
            ++m_paragraph;
            if (space || c == 0x200B) {
                m_run = 0;
                if (m_paragraph > TextOnlyParagraph) {
                    m_breakDue = true;
                    m_longParagraph = true;
                }
            } else if (++m_run > TextOnlyRun && !m_entity) {
                m_text.append(text.mid(copied, i - copied));
                copied = i;
                if (m_paragraph > TextOnlyParagraph) {
                    m_longParagraph = true;
                    startParagraph();
                } else {
                    m_text.append(QChar(0x200B));
                }
                m_run = 1;
            }
        }
        m_text.append(text.mid(copied));
    }

    // Where a block starts or ends: the text that follows, if any, goes
    // into a paragraph of its own.
    void breakParagraph() { m_breakDue = m_breakDue || m_hasText; }

    QString const& text() const { return m_text; }

private:
    static bool IsDirectionMark(ushort c)
    {
        return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E)
            || (c >= 0x2066 && c <= 0x2069);
    }

    void startParagraph()
    {
        if (m_longParagraph || m_paragraphs < MaximumTextOnlyParagraphs) {
            m_text.append(QLatin1String("<p>"));
            m_paragraphs += m_longParagraph ? 0 : 1;
        } else {
            m_text.append(QLatin1Char(' '));
        }
        m_breakDue = false;
        m_longParagraph = false;
        m_hasText = false;
        m_paragraph = 0;
        m_run = 0;
        m_entity = false;
    }

    QString m_text;
    int m_paragraphs = 0;
    int m_paragraph = 0; // characters of the paragraph so far
    int m_run = 0;
    bool m_entity = false;
    bool m_hasText = false; // the paragraph holds more than white space
    bool m_breakDue = false;
    bool m_longParagraph = false; // the break due ends a paragraph grown too long
};

// How deeply the tables within the frame nest.
int TablesWithin(QTextFrame const* frame)
{
    int depth = 0;
    for (QTextFrame const* const child : frame->childFrames()) {
        int const table = qobject_cast<QTextTable const*>(child) ? 1 : 0;
        depth = qMax(depth, table + TablesWithin(child));
    }
    return depth;
}

// How deeply the layout's reader nests the tables of the markup. The
// document is read, never laid out: the check costs one reading of the
// text, and loads nothing the markup names.
int TableDepthAsRead(QString const& html)
{
    detail::ResourcelessDocument document;
    document.setHtml(html);
    return TablesWithin(document.rootFrame());
}

// Links name style sheets to load, which no cut reaches; no body the
// program writes has one.
bool IsLink(Tag const& tag)
{
    return tag.type == Tag::Start && tag.name.exact && tag.name.text == QLatin1String("link");
}

// One reading of the markup, as the reading above follows the layout's
// reader: the tags past the bounds and the rules past the sheets' limits
// left out, what laying out the rest costs, and the text alone of the
// body (see TextOnly), should it cost more than the budget.
class Reading
{
public:
    explicit Reading(QString const& html)
        : m_html(html)
        , m_textOnly(html.size())
    {
        read();
    }

    // The markup with what is left out left out.
    QString const& bounded() const { return m_leftOut ? m_bounded : m_html; }
    // The same without the text of its style sheets, which decide nothing
    // of how its tables nest.
    QString boundedWithoutSheets() const
    {
        QString const& markup = bounded();
        if (m_sheetTexts.empty()) {
            return markup;
        }
        QString result;
        result.reserve(markup.size());
        int copied = 0;
        for (SheetText const& sheet : m_sheetTexts) {
            result.append(markup.midRef(copied, sheet.start - copied));
            copied = sheet.start + sheet.length;
        }
        result.append(markup.midRef(copied));
        return result;
    }
    QString const& textAlone() const { return m_textOnly.text(); }
    double cost() const { return m_cost.total(); }
    bool tall() const { return m_cost.tall(); }
    bool hasTables() const { return m_tree.hasTables(); }

private:
    void read()
    {
        MarkupReader reader(m_html);
        int from = 0;
        Tag tag;
        int start = 0;
        int end = 0;
        while (reader.next(from, tag, start, end)) {
            readText(from, start);
            readTag(tag, start, end);
            from = end;
        }
        readText(from, m_html.size());
        m_cost.setGridCells(m_tree.gridCells());
        if (!m_leftOut) {
            return;
        }
        m_bounded.append(m_html.midRef(m_copied));
        // The reader reads a tag that ends the text differently ("<p/>" as
        // an element named "p/"): when all that followed the last tag kept
        // was left out, a comment keeps the tag where the text goes on.
        if (m_lastKeptEnd > 0 && m_leftOutSince > 0 && m_html.size() - m_lastKeptEnd - m_leftOutSince < TagLookahead) {
            m_bounded.append(QLatin1String("<!-- -->"));
        }
    }

    void readText(int from, int to)
    {
        QStringRef const text = m_html.midRef(from, to - from);
        bool const shown = !m_tree.hidden();
        m_cost.addText(text, m_tree.tableDepth(), shown && !m_inSheet, m_tree.wrap());
        if (shown) {
            m_textOnly.addText(text);
        }
        if (m_inSheet) {
            int const kept = m_sheet.keep(text);
            m_sheetText.append(text.left(kept));
            if (kept > 0) {
                // Where the kept text stands in the bounded markup: after
                // what is copied so far, as what follows it is left out.
                m_sheetTexts.push_back(SheetText{m_bounded.size() + from - m_copied, kept});
            }
            if (kept < text.size()) {
                leaveOut(from + kept, to);
            }
        }
    }

    void readTag(Tag const& tag, int start, int end)
    {
        m_cost.addMarkup(end - start);
        ElementType type{Kind::Other, Display::Inline};
        if (tag.type != Tag::Declaration && tag.name.exact && TypeOf(tag.name.text, type)
            && (type.display != Display::Inline || tag.name.text == QLatin1String("br"))) {
            m_textOnly.breakParagraph();
        }
        if (IsLink(tag) || !m_tree.take(tag)) {
            leaveOut(start, end);
            return;
        }
        m_lastKeptEnd = end;
        m_leftOutSince = 0;
        if (tag.type != Tag::Declaration && type.display == Display::Inline && type.kind != Kind::Empty) {
            m_cost.addFormatChange();
        }
        if (tag.type == Tag::Start && m_tree.madeElement()) {
            m_cost.addElement(m_tree.opened());
            m_cost.addAttributes(tag);
            // The text after a style tag is its sheet, read at every end
            // tag that follows, up to the one that closes an element: end
            // tags that close nothing leave the text after them to the
            // sheet, which is read again at each.
            m_inSheet = tag.name.text == QLatin1String("style");
            if (m_inSheet) {
                m_sheet.start();
                m_sheetText.clear();
            }
        } else if (tag.type == Tag::End) {
            if (m_inSheet) {
                m_cost.addSheet(m_sheet.selectors(), m_sheet.characters(), WrapOf(m_sheetText) != Wrap::Normal);
                m_inSheet = !m_tree.closedElement();
            }
            if (!m_inSheet && type.display != Display::Inline) {
                m_cost.endBlock();
            }
        }
    }

    void leaveOut(int from, int to)
    {
        if (from == to) {
            return;
        }
        if (!m_leftOut) {
            m_bounded.reserve(m_html.size());
            m_leftOut = true;
        }
        m_bounded.append(m_html.midRef(m_copied, from - m_copied));
        m_copied = to;
        m_leftOutSince += to - from;
    }

    QString const& m_html;
    ElementTree m_tree;
    LayoutCost m_cost;
    TextOnly m_textOnly;
    SheetCut m_sheet;
    bool m_inSheet = false;
    QString m_sheetText; // what is kept of the sheet being read
    // The places of the texts kept of every sheet, in the bounded markup.
    struct SheetText
    {
        int start;
        int length;
    };
    std::vector<SheetText> m_sheetTexts;
    QString m_bounded;
    bool m_leftOut = false;
    int m_copied = 0;
    // The end of the last tag kept, and how much was left out after it.
    int m_lastKeptEnd = 0;
    int m_leftOutSince = 0;
};

} // namespace

double LayoutCostOf(QString const& html)
{
    return Reading(html).cost();
}

BoundedBody Bounded(QString const& html)
{
    Reading const reading(html);
    // The reading follows the layout's reader closely, not in every quirk
    // of its adding tables around cells: what it took for shallow enough is
    // read by the layout's reader itself, and where that nests tables past
    // the bound after all, only the text is kept. That reading costs less
    // than the layout of what is read, which the budget bounds; it leaves
    // the style sheets out, whose rules are tried on every element, so that
    // they are paid once, by the layout.
    if (reading.cost() <= LayoutBudget
        && (!reading.hasTables() || TableDepthAsRead(reading.boundedWithoutSheets()) <= MaximumTableDepth)) {
        return BoundedBody{reading.bounded(), false, reading.tall()};
    }
    return BoundedBody{reading.textAlone(), true, true};
}

} // namespace bodygate
