#ifndef QUORVANE_TESTS_CLIENT_VIEW_KEYRINGTESTING_H
#define QUORVANE_TESTS_CLIENT_VIEW_KEYRINGTESTING_H

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolBar>
#include <QTreeView>
#include <QtTest>

// Driving the key windows' trees as a person does, and reading what their
// rows, menus and tool bars show.
namespace keyringtesting {

// A click on the check box of a cell.
inline void ClickCheckBox(QTreeView& view, QModelIndex const& index)
{
    view.scrollTo(index);
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.rect = view.visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    option.state |= QStyle::State_Enabled;
    QRect const indicator = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, indicator.center());
}

// A click in the middle of a cell.
inline void ClickCell(QTreeView& view, QModelIndex const& index)
{
    view.scrollTo(index);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(index).center());
}

// A press on the tree below its last row.
inline void ClickBesideRows(QTreeView& view)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, view.viewport()->height() - 5));
}

// Whether the icon shows the picture of the resource.
inline bool ShowsIcon(QVariant const& decoration, char const* path)
{
    QIcon const shown = decoration.value<QIcon>();
    return !shown.isNull() && shown.pixmap(32).toImage() == QIcon(path).pixmap(32).toImage();
}

// The entries of a menu or tool bar, "-" for a separator; the menu bar
// hides no separator of its own.
inline QStringList Entries(QList<QAction*> const& actions)
{
    QStringList entries;
    for (QAction const* action : actions) {
        entries << (action->isSeparator() ? QString("-") : action->text());
    }
    return entries;
}

inline QMenu* MenuNamed(QMainWindow const& window, QString const& title)
{
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        if (menu->title() == title) {
            return menu;
        }
    }
    return nullptr;
}

inline QToolBar* StandardToolBar(QMainWindow const& window)
{
    return window.findChild<QToolBar*>("StandardToolBar");
}

} // namespace keyringtesting

#endif
