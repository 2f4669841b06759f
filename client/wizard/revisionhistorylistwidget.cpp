/*
 * Keeps the whole timestamp beside the shortened text of each item, so that a revision can be
 * shown briefly and still be named exactly.
 */
#include "wizard/revisionhistorylistwidget.h"

#include <QIcon>

namespace {

// Date, time and six fractional digits: "2019-05-14 09:31:07.123456".
int const DisplayedLength = 26;

} // namespace

RevisionHistoryListWidget::RevisionHistoryListWidget(QWidget* parent)
    : QListWidget(parent)
{
}

QString RevisionHistoryListWidget::revisionDateTime() const
{
    // With no item or several selected the answer is an empty string, not a null reference or the
    // first item.
    QList<QListWidgetItem*> const selected = selectedItems();
    return selected.count() == 1 ? selected.first()->text() : QString();
}

QString RevisionHistoryListWidget::revisionSysStart() const
{
    QList<QListWidgetItem*> const selected = selectedItems();
    return selected.count() == 1 ? selected.first()->data(Qt::UserRole).toString() : QString();
}

void RevisionHistoryListWidget::addRevision(QString const& sysStart)
{
    // The list as parent appends the item and owns it; a 32-character sysStart shows its first 26.
    QListWidgetItem* const item =
        new QListWidgetItem(QIcon(":icons/32x32/document_empty_clock_back.png"), sysStart.left(DisplayedLength), this);
    item->setData(Qt::UserRole, sysStart);
}
