/*
 * Keeps one document's addresses in a sorted list, each listed once, with the description held in
 * the item's status tip.
 */
#include "view/urllistwidget.h"

namespace {
// Selectable, enabled, never has children: neither editable nor draggable.
Qt::ItemFlags const UrlItemFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
} // namespace

UrlListWidget::UrlListWidget(QWidget* parent)
    : QListWidget(parent)
{
    setSortingEnabled(true);
    sortItems(Qt::AscendingOrder);
    // With drops off here, Qt offers a drag over the list to the parent widget that accepts them.
    setAcceptDrops(false);
}

void UrlListWidget::addUrl(Url url)
{
    QString const text = url.toString();
    if (!findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) {
        return;
    }
    QListWidgetItem* const item = new QListWidgetItem(text);
    item->setFlags(UrlItemFlags);
    item->setData(Qt::StatusTipRole, url.getDescription());
    addItem(item);
}
