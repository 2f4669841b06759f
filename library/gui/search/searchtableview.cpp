/*
 * Keeps the criteria table in step with its model. Header clicks change only the model; its
 * insertion signal then leads to rowsInserted, which labels the new row and opens its editor. A
 * derived view must install its delegate before its first addRow, because opening an editor asks
 * the delegate to create it.
 */
#include "gui/search/searchtableview.h"

#include "gui/search/searchdelegates.h"

#include <QHeaderView>

SearchTableView::SearchTableView(QWidget* parent)
    : QTableView(parent)
    , m_model(0, 1)
{
    // The model starts with no rows, since the delegate is installed only later, by the derived
    // constructor.
    setModel(&m_model);
    m_model.setHeaderData(0, Qt::Horizontal, tr("+"), Qt::EditRole);
    horizontalHeader()->setStretchLastSection(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &SearchTableView::addRow);
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, &SearchTableView::deleteRow);
}

// The editors are the viewport's children and go with it; the model must
// outlive them, so the view lets go of it first.
SearchTableView::~SearchTableView()
{
    setModel(nullptr);
}

QStandardItemModel* SearchTableView::getStandardItemModel() const
{
    return const_cast<QStandardItemModel*>(&m_model);
}

void SearchTableView::addRow(int)
{
    setSelectionMode(QAbstractItemView::NoSelection);
    m_model.insertRow(m_model.rowCount());
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void SearchTableView::deleteRow(int logicalIndex)
{
    // The logical index of a vertical header section is the model row, so it needs no mapping.
    m_model.removeRow(logicalIndex);
}

void SearchTableView::rowsInserted(QModelIndex const& parent, int start, int end)
{
    // The base class must take note of the new rows before editors are opened in them.
    QTableView::rowsInserted(parent, start, end);
    for (int row = start; row <= end; ++row) {
        m_model.setHeaderData(row, Qt::Vertical, tr("-"), Qt::EditRole);
        openPersistentEditor(m_model.index(row, 0));
    }
}

DocumentSearchTableView::DocumentSearchTableView(QWidget* parent)
    : SearchTableView(parent)
{
    // The delegate comes first: addRow opens the editor at once and would otherwise get the
    // default one.
    setItemDelegateForColumn(0, new DocumentSearchDelegate(this));
    addRow(0);
    resizeColumnToContents(0);
    show();
}

MessageSearchTableView::MessageSearchTableView(QWidget* parent)
    : SearchTableView(parent)
{
    setItemDelegateForColumn(0, new MessageSearchDelegate(this));
    addRow(0);
    resizeColumnToContents(0);
    show();
}
