#ifndef QUORVANE_TESTS_CLIENT_VIEW_PANETESTING_H
#define QUORVANE_TESTS_CLIENT_VIEW_PANETESTING_H

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QtTest>

// Driving a list pane as a person does: clicks on items, and right clicks
// whose pop-up menu is read and answered while it is open.
namespace panetesting {

inline QPoint ItemCenter(QListWidget const& list, QListWidgetItem const* item)
{
    return list.visualItemRect(item).center();
}

inline void Click(QListWidget& list, QListWidgetItem const* item, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(list.viewport(), button, Qt::NoModifier, ItemCenter(list, item));
}

// The press and release of the first click, then the second press, which the
// window system reports as a double click.
inline void DoubleClick(QListWidget& list, QListWidgetItem const* item)
{
    Click(list, item);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, ItemCenter(list, item));
}

// A point of the list below its last row.
inline QPoint EmptySpace(QListWidget const& list)
{
    return QPoint(5, list.viewport()->height() - 5);
}

// What a pop-up menu offered, each entry as "text" ("text (disabled)" when
// it could not be chosen, "-" for a separator), and its entries' data.
struct MenuSeen
{
    bool shown = false;
    QStringList entries;
    QList<QVariant> data;
};

// Right-clicks the point and, while the menu is open, notes its entries and
// chooses the one with the given text, or closes the menu when none is given.
inline MenuSeen RightClick(QListWidget& list, QPoint const& point, QString const& choice = QString())
{
    MenuSeen seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) {
            return;
        }
        poll.stop();
        seen.shown = true;
        QAction* chosen = nullptr;
        for (QAction* const action : menu->actions()) {
            if (action->isSeparator()) {
                seen.entries << QStringLiteral("-");
                continue;
            }
            seen.entries << (action->isEnabled() ? action->text() : action->text() + QStringLiteral(" (disabled)"));
            seen.data << action->data();
            if (!choice.isEmpty() && action->text() == choice) {
                chosen = action;
            }
        }
        if (chosen) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    poll.start(10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, list.viewport()->mapToGlobal(point));
    QApplication::sendEvent(list.viewport(), &event);
    return seen;
}

} // namespace panetesting

#endif
