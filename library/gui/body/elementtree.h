#ifndef QUORVANE_GUI_BODY_ELEMENTTREE_H
#define QUORVANE_GUI_BODY_ELEMENTTREE_H

#include "gui/body/elementtype.h"
#include "gui/body/tag.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace bodygate::detail {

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
    double gridCells() const;

    // Whether the last tag taken made an element, and what it made.
    bool madeElement() const { return m_madeElement; }
    // Whether the last tag taken, an end tag, closed an element.
    bool closedElement() const { return m_closedElement; }
    Opened const& opened() const { return m_opened; }

    // Whether the tag is kept; it is left out when its element would reach
    // past a bound.
    bool take(Tag const& tag);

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

    static double GridCells(Level const& table);

    int top() const { return m_levels.size() - 1; }

    bool takeStart(Tag const& tag);

    // The element a new element of this kind goes into, among the open ones.
    int parentOf(Kind kind) const;

    // The open table a row or cell goes into, or the top when there is none.
    int nearestTable() const;

    // Closes the open elements from `size` on.
    void closeFrom(int size);

    // The open list a list item goes into, or the top when there is none.
    int nearestList() const;

    bool hasOpen(Kind kind) const;

    // Whether the nearest table around the current place is one left out:
    // its rows and cells go with it.
    bool insideLeftOutTable() const;

    // An end tag closes the nearest open element of its name; one that
    // matches a left-out tag first is left out with it. The end tag of an
    // element that never holds anything is left out: the reader may take it
    // to reopen an element closed before, which cannot be followed here. So
    // is one whose name is not known exactly: it may close an element.
    bool takeEnd(Name const& name);

    void open(Element const& element);
    void leaveOut(QString const& name, Kind kind, bool holdsNothing);

    // Closes the latest left-out tag of that name and the left-out tags
    // opened after it.
    static void closeLeftOut(Level& level, int number);

    QVector<Level> m_levels; // the top first; the current element last
    QHash<QString, int> m_names; // numbers of the names of left-out tags
    Opened m_opened;
    double m_closedGridCells = 0;
    bool m_madeElement = false;
    bool m_closedElement = false;
    bool m_hasTables = false;
};

} // namespace bodygate::detail

#endif
