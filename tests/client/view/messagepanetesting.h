#ifndef QUORVANE_TESTS_CLIENT_VIEW_MESSAGEPANETESTING_H
#define QUORVANE_TESTS_CLIENT_VIEW_MESSAGEPANETESTING_H

#include "view/messagebrowsermainpanetreeview.h"
#include "view/messagebrowsersidepanetreewidget.h"

#include "gui/lib/itemdata.h"

#include <QApplication>
#include <QDrag>
#include <QMainWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QtTest>

#include <cstdint>
#include <memory>
#include <string>

// Records and gestures shared by the tests of the message browser's panes.
namespace messagepanetesting {

constexpr std::uint32_t Me = 100001;
constexpr std::uint32_t Other = 100007;

inline vesk::Message MakeMessage(std::uint32_t id, std::uint32_t folderId = 0, std::uint32_t author = Other)
{
    vesk::Message message;
    message.set_message_id(id);
    message.set_message_user_id(author);
    message.set_message_user_last_name("Doe");
    message.set_message_user_first_name("John");
    message.set_message_message_folder_id(folderId);
    message.set_message_subject("Subject " + std::to_string(id));
    message.set_message_properties(0);
    message.set_message_creation_date("2020-01-0" + std::to_string(1 + id % 9) + " 10:00:00.000000000000");
    message.set_message_modification_date("2020-02-03 04:05:06.000000000000");
    message.set_message_body("<p>the body of message " + std::to_string(id) + "</p>");
    message.mutable_message_security_descriptor()->set_permissions(0x307);
    return message;
}

inline MessageFolder MakeFolder(std::uint32_t id, std::string const& name, std::uint32_t parentId = 0)
{
    MessageFolder folder;
    folder.set_message_folder_id(id);
    folder.set_message_folder_user_id(Me);
    folder.set_message_folder_parent_id(parentId);
    folder.set_message_folder_name(name);
    return folder;
}

// The two panes side by side in a shown window, as the browser holds them.
struct Panes
{
    Panes()
        : window(std::make_unique<QMainWindow>())
    {
        auto* const splitter = new QSplitter(window.get());
        side = new MessageBrowserSidePaneTreeWidget(splitter);
        main = new MessageBrowserMainPaneTreeView(splitter);
        splitter->addWidget(side);
        splitter->addWidget(main);
        window->setCentralWidget(splitter);
        window->resize(900, 500);
        window->show();
    }

    std::unique_ptr<QMainWindow> window;
    MessageBrowserSidePaneTreeWidget* side;
    MessageBrowserMainPaneTreeView* main;
};

// The list's row (in view order) of the message with that subject, in the
// given column; invalid when it is not shown.
inline QModelIndex RowOf(MessageBrowserMainPaneTreeView const& pane, QString const& subject, int column = 1)
{
    QAbstractItemModel const* const model = pane.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 1).data().toString() == subject) {
            return model->index(row, column);
        }
    }
    return QModelIndex();
}

inline QStringList Subjects(MessageBrowserMainPaneTreeView const& pane)
{
    QStringList subjects;
    for (int row = 0; row < pane.model()->rowCount(); ++row) {
        subjects << pane.model()->index(row, 1).data().toString();
    }
    return subjects;
}

// Presses the left button on the cell and moves the mouse by `distance`
// pixels to the right with the button held, as a person starting a drag.
inline void PressAndMove(MessageBrowserMainPaneTreeView& pane,
                         QModelIndex const& cell,
                         int distance,
                         Qt::MouseButtons held = Qt::LeftButton)
{
    const QPoint start = pane.visualRect(cell).center();
    QTest::mousePress(pane.viewport(), Qt::LeftButton, Qt::NoModifier, start);
    QMouseEvent move(QEvent::MouseMove, start + QPoint(distance, 0), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(pane.viewport(), &move);
}

// The drag the pane has just started, if any: Qt deletes it only later.
inline QDrag* StartedDrag(MessageBrowserMainPaneTreeView& pane)
{
    return pane.findChild<QDrag*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace messagepanetesting

#endif
