/*
 * Follows which elements are open as the tags of a body are taken in order, and answers for each
 * tag whether it stays in the markup. The open elements form a stack of levels, of which level 0
 * belongs to no tag and is never closed. A start tag is given its holder and held against the
 * bounds before the stack changes; one past them is recorded at the innermost level, so that its
 * end tag is left out with it. Tables gather their rows and columns as their tags pass, for the
 * sum of grid cells.
 */
#include "gui/body/elementtree.h"

#include "gui/body/boundedbody.h"

#include <cmath>

namespace bodygate::detail {

// Tables still open are counted as they stand, so the sum holds in the middle of the markup too,
// and asking for it changes nothing.
double ElementTree::gridCells() const
{
    double cells = m_closedGridCells;
    for (Level const& level : m_levels) {
        if (level.element.kind == Kind::Table) {
            cells += GridCells(level);
        }
    }
    return cells;
}

// False means that the caller leaves the tag out. The two flags speak of this tag alone, so they
// are reset first.
bool ElementTree::take(Tag const& tag)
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

// Each table around this one doubles its count: 3 rows of 4 columns give 12 cells in an outermost
// table and 48 in one at the third level. Doubles keep large spans from overflowing the product.
double ElementTree::GridCells(Level const& table)
{
    return double(qMax(table.rows, table.rowExtent)) * double(table.columns)
        * std::ldexp(1.0, qMax(0, table.element.tables - 1));
}

bool ElementTree::takeStart(Tag const& tag)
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
    // Rows and cells of a left-out table go with it; kept, they would attach themselves to the
    // table further out and change its shape.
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
    // A stray cell in a holder at depth 3 gets depth 4: one for the added table, none for its row
    // or itself.
    element.depth = holder.depth + (addsTable ? 1 : 0) + (IsTablePart(type.kind) ? 0 : 1);
    element.tables = holder.tables + (addsTable ? 1 : 0) + (type.kind == Kind::Table ? 1 : 0);
    element.wrap = WrapOf(tag, holder.wrap);
    // Checked before anything is closed or opened, so that a left-out tag leaves the open elements
    // as they were.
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
        // Without an open list the items are counted at level 0.
        m_opened.listItem = ++m_levels[nearestList()].listItems;
    } else if (type.kind == Kind::Row) {
        Level& table = m_levels[nearestTable()];
        ++table.rows;
        // Columns held by cells that span rows are taken before the row's own cells. After a first
        // row with one cell of 2 columns and 3 rows, the next row starts at 2, and a single cell
        // brings it to 3.
        table.rowColumns = table.spannedColumns;
    } else if (type.kind == Kind::Cell || type.kind == Kind::HeaderCell) {
        Level& table = m_levels[nearestTable()];
        table.rowColumns += tag.columnSpan;
        table.columns = qMax(table.columns, table.rowColumns);
        // A span may reach below the last row: in row 2, a span of 4 gives an extent of 5.
        table.rowExtent = qMax(table.rowExtent, qMax<qint64>(table.rows, 1) - 1 + tag.rowSpan);
        if (tag.rowSpan > 1) {
            table.spannedColumns += tag.columnSpan;
        }
    }
    m_hasTables = m_hasTables || BelongsToTable(type.kind);
    // An element that holds nothing has been counted above but gets no level, since no end tag
    // would close it.
    if (!holdsNothing) {
        element.display = holderHidden ? Display::Hidden : type.display;
        open(element);
    }
    return true;
}

// Only finds the level; the caller closes those above it. With a paragraph at level 1 and an
// inline element at 2, a new paragraph gets 0, and both are closed.
int ElementTree::parentOf(Kind kind) const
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

int ElementTree::nearestTable() const
{
    int level = top();
    while (level > 0 && m_levels.at(level).element.kind != Kind::Table) {
        --level;
    }
    return level;
}

// The cells of closing tables are added up before their levels go. Records of left-out elements at
// those levels are dropped with them.
void ElementTree::closeFrom(int size)
{
    for (int level = size; level < m_levels.size(); ++level) {
        if (m_levels.at(level).element.kind == Kind::Table) {
            m_closedGridCells += GridCells(m_levels.at(level));
        }
    }
    m_levels.resize(size);
}

int ElementTree::nearestList() const
{
    int level = top();
    while (level > 0 && m_levels.at(level).element.kind != Kind::List) {
        --level;
    }
    return level;
}

bool ElementTree::hasOpen(Kind kind) const
{
    for (int level = top(); level > 0; --level) {
        if (m_levels.at(level).element.kind == kind) {
            return true;
        }
    }
    return false;
}

// The search ends at the nearest open part of a table, but only after that level's own records are
// read: a table left out inside a cell is recorded at the cell.
bool ElementTree::insideLeftOutTable() const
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

bool ElementTree::takeEnd(Name const& name)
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
        // Left-out elements lie inside the level's own element, so they are matched first: of two
        // nested elements of one name, the inner left out, the first end tag is left out and the
        // second closes the outer.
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

void ElementTree::open(Element const& element)
{
    Level level;
    level.element = element;
    m_levels.append(level);
}

// Records the element at the innermost level, where takeEnd() will look for it.
void ElementTree::leaveOut(QString const& name, Kind kind, bool holdsNothing)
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

// Elements left out after the matching one are dropped too, as its end closes them. The caller has
// checked that the name is there; otherwise the whole list would be emptied.
void ElementTree::closeLeftOut(Level& level, int number)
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

} // namespace bodygate::detail
