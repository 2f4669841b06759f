#include "gui/abstract/htmlnesting.h"

#include "gui/abstract/textdocument.h"

#include <QHash>
#include <QStringRef>
#include <QTextFrame>
#include <QTextTable>
#include <QVector>

namespace htmlnesting {

namespace {

// How many characters past its end the layout's reader looks at to read a
// tag: a "/>" or a "<!->" at the very end of the text reads otherwise.
int const TagLookahead = 1;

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
        {QStringLiteral("ol"), {Kind::Other, Display::Block}},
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
        {QStringLiteral("ul"), {Kind::Other, Display::Block}},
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
};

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
            skipAttributes();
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

    void skipAttributes()
    {
        while (m_pos < m_length) {
            eatSpace();
            if (hasPrefix(QLatin1Char('>')) || hasPrefix(QLatin1Char('/'))) {
                break;
            }
            if (readWord().text.isEmpty()) {
                break;
            }
            eatSpace();
            if (hasPrefix(QLatin1Char('='))) {
                ++m_pos;
                eatSpace();
                readWord();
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
    ElementTree() { m_levels.append(Level()); }

    // How many tables hold the current place.
    int tableDepth() const { return m_levels.at(top()).element.tables; }
    // How many table cells were opened so far.
    int cells() const { return m_cells; }

    // Whether the tag is kept; it is left out when its element would reach
    // past a bound.
    bool take(Tag const& tag)
    {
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
    };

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
        if (element.depth > MaximumElementDepth || element.tables > MaximumTableDepth) {
            leaveOut(name.text, type.kind, holdsNothing);
            return false;
        }

        m_levels.resize(parent + 1);
        bool holderHidden = holder.display == Display::Hidden;
        if (addsTable) {
            // Added elements are inline and never hidden.
            open(Element{QStringLiteral("table"), Kind::Table, Display::Inline, holder.depth + 1, holder.tables + 1});
            if (type.kind == Kind::Cell) {
                open(Element{QStringLiteral("tr"), Kind::Row, Display::Inline, holder.depth + 1, holder.tables + 1});
            }
            holderHidden = false;
        }
        if (!holdsNothing) {
            element.display = holderHidden ? Display::Hidden : type.display;
            open(element);
        }
        if (type.kind == Kind::Cell || type.kind == Kind::HeaderCell) {
            ++m_cells;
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
                m_levels.resize(level);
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
    int m_cells = 0;
};

// What laying a body out costs, in units of about a character of plain
// text in a paragraph.
class LayoutCost
{
public:
    // Text at a place that so many tables hold: every table around it lays
    // it out again to measure its cells.
    void addText(int characters, int tableDepth)
    {
        double weight = 1;
        for (int i = 0; i < tableDepth; ++i) {
            weight *= TableWeight;
        }
        m_cost += characters * weight;
    }

    void addCells(int cells) { m_cost += double(cells) * CellWeight; }

    double total() const { return m_cost; }

private:
    static constexpr double TableWeight = 3;
    static constexpr double CellWeight = 800;

    double m_cost = 0;
};

// The most a body may cost to be laid out as it is.
double const LayoutBudget = 16e6;

// Where the text-only markup breaks the text into paragraphs.
bool BreaksText(ElementType const& type)
{
    return type.display != Display::Inline || type.kind == Kind::Empty;
}

// Elements whose content the layout never shows.
bool HidesText(QString const& name)
{
    return name == QLatin1String("head") || name == QLatin1String("style") || name == QLatin1String("script")
        || name == QLatin1String("title");
}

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
    TextDocument document(nullptr);
    document.setHtml(html);
    return TablesWithin(document.rootFrame());
}

// The body's text alone, as markup the layout reads in linear time: every
// tag left out, a paragraph wherever a block element starts or ends, and
// nothing of what the layout never shows. Character entities stay, for the
// layout to read; no '<' of the text is left.
QString TextAlone(QString const& html)
{
    QString const paragraph = QStringLiteral("<p>");
    MarkupReader reader(html);
    QString text;
    text.reserve(html.size());
    int copied = 0;
    QString hiddenUntil;
    bool broken = true;
    Tag tag;
    int start = 0;
    int end = 0;
    while (reader.next(copied, tag, start, end)) {
        if (hiddenUntil.isEmpty() && start > copied) {
            text.append(html.midRef(copied, start - copied));
            broken = false;
        }
        copied = end;
        ElementType type;
        if (!tag.name.exact || !TypeOf(tag.name.text, type)) {
            continue;
        }
        if (tag.type == Tag::Start && !tag.closed && hiddenUntil.isEmpty() && HidesText(tag.name.text)) {
            hiddenUntil = tag.name.text;
        } else if (tag.type == Tag::End && tag.name.text == hiddenUntil) {
            hiddenUntil.clear();
        }
        if (!broken && BreaksText(type)) {
            text.append(paragraph);
            broken = true;
        }
    }
    if (hiddenUntil.isEmpty()) {
        text.append(html.midRef(copied));
    }
    return text;
}

// The markup with the tags past the bounds left out, as the reading above
// follows the layout's reader, and what laying it out costs.
QString Flattened(QString const& html, LayoutCost& cost)
{
    MarkupReader reader(html);
    ElementTree tree;
    QString bounded;
    bool leftOut = false;
    int copied = 0;
    int from = 0;
    // The end of the last tag kept, and how much was left out after it.
    int lastKeptEnd = 0;
    int leftOutSince = 0;
    Tag tag;
    int start = 0;
    int end = 0;
    while (reader.next(from, tag, start, end)) {
        cost.addText(start - from, tree.tableDepth());
        if (tree.take(tag)) {
            lastKeptEnd = end;
            leftOutSince = 0;
        } else {
            if (!leftOut) {
                bounded.reserve(html.size());
                leftOut = true;
            }
            bounded.append(html.midRef(copied, start - copied));
            copied = end;
            leftOutSince += end - start;
        }
        from = end;
    }
    cost.addText(html.size() - from, tree.tableDepth());
    cost.addCells(tree.cells());
    if (!leftOut) {
        return html;
    }
    bounded.append(html.midRef(copied));
    // The reader reads a tag that ends the text differently ("<p/>" as an
    // element named "p/"): when all that followed the last tag kept was left
    // out, a comment keeps the tag where the text goes on.
    if (lastKeptEnd > 0 && leftOutSince > 0 && html.size() - lastKeptEnd - leftOutSince < TagLookahead) {
        bounded.append(QLatin1String("<!-- -->"));
    }
    return bounded;
}

} // namespace

BoundedBody Bounded(QString const& html)
{
    LayoutCost cost;
    QString const flattened = Flattened(html, cost);
    if (cost.total() > LayoutBudget) {
        return BoundedBody{TextAlone(html), true};
    }
    // The reading above follows the layout's reader closely, not in every
    // quirk of its adding tables around cells: what it took for shallow
    // enough is read by the layout's reader itself, and where that nests
    // tables past the bound after all, only the text is kept.
    if (TableDepthAsRead(flattened) > MaximumTableDepth) {
        return BoundedBody{TextAlone(html), true};
    }
    return BoundedBody{flattened, false};
}

} // namespace htmlnesting
