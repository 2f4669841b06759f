#include "gui/lib/listfill.h"

ListFill::ListFill(QListWidget& list)
    : m_list(list)
    , m_sorting(list.isSortingEnabled())
    // The list's own setting, not the one it inherits: a window that holds
    // back its updates while it fills a page (a wizard does) would otherwise
    // have this list's updates switched off for good when the fill ends.
    , m_updates(!list.testAttribute(Qt::WA_ForceUpdatesDisabled))
    , m_blocker(&list)
{
    m_list.setUpdatesEnabled(false);
    m_list.setSortingEnabled(false);
}

ListFill::~ListFill()
{
    // Turning sorting back on does not sort the rows added meanwhile.
    if (m_sorting) {
        m_list.sortItems(Qt::AscendingOrder);
    }
    m_list.setSortingEnabled(m_sorting);
    m_list.setUpdatesEnabled(m_updates);
}

QList<QListWidgetItem*> AllItems(QListWidget const& list)
{
    QList<QListWidgetItem*> items;
    items.reserve(list.count());
    for (int row = 0; row < list.count(); ++row) {
        items << list.item(row);
    }
    return items;
}

void DeleteSelectedItems(QListWidget& list)
{
    // Rows are taken from the end, which moves no other row.
    QList<QListWidgetItem*> kept;
    for (int row = list.count() - 1; row >= 0; --row) {
        bool const selected = list.item(row)->isSelected();
        QListWidgetItem* const item = list.takeItem(row);
        if (selected) {
            delete item;
        } else {
            kept.prepend(item);
        }
    }
    for (QListWidgetItem* const item : kept) {
        list.addItem(item);
    }
}
