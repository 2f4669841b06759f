#ifndef QUORVANE_CLIENT_VIEW_USERGROUPMAINPANELISTWIDGET_H
#define QUORVANE_CLIENT_VIEW_USERGROUPMAINPANELISTWIDGET_H

#include "gui/abstract/abstractmainpanelistwidget.h"

#include "user.pb.h"

#include <QIcon>

#include <cstdint>
#include <unordered_map>

// The members of the group chosen in the group window's side pane, one item
// per user, in the order they were added and never twice. The window fills
// and empties it; the pane tells the window which member the user chose.
class UserGroupMainPaneListWidget : public AbstractMainPaneListWidget
{
    Q_OBJECT

public:
    explicit UserGroupMainPaneListWidget(QWidget* parent);
    ~UserGroupMainPaneListWidget() override;

    // Empties the list.
    void removeAllUserItems();

signals:
    void setMode(int mode);
    void deleteUser(User user);

public slots:
    // Asks to remove the selected member, if exactly one is selected.
    void deleteUser();
    // Appends the user unless a member with the same id is listed.
    void addUserItem(User user);
    void removeUserItem(std::uint32_t userId);

private slots:
    void userListWidgetItemSelectionChanged();

private:
    // One icon shared by every row.
    const QIcon m_userIcon;
    // The item of each listed member, so that adding thousands of members
    // never searches the list for each one.
    std::unordered_map<std::uint32_t, QListWidgetItem*> m_itemsByUserId;
};

#endif
