#ifndef QUORVANE_GUI_DIALOG_SELECTUSERSWIDGET_H
#define QUORVANE_GUI_DIALOG_SELECTUSERSWIDGET_H

#include "group.pb.h"
#include "user.pb.h"
#include "usergroup.pb.h"
#include "users.pb.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <set>
#include <vector>

class Mode;
class PickedLists;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class SelectUserRequest;

// Lets the user choose users through groups: the home groups, whose group
// keys the user holds, or his own personal groups ("My Groups"). Including a
// group lists its users as unselected; users move between the unselected
// and the selected list. Every query is a direct exchange with the server.
// Users, home groups and personal groups with the id 0 or 1 are never
// offered. The controls are made without a parent and the widget never shows
// itself: the dialog or wizard page that embeds it takes the layout from
// getLayout().
class SelectUsersWidget : public QWidget
{
    Q_OBJECT

public:
    enum ExcludeFlag
    {
        DoNotExcludeUser = 0,
        ExcludeUser = 1
    };

    explicit SelectUsersWidget(QWidget* parent);
    ~SelectUsersWidget() override;

    QHBoxLayout* getLayout() const;

    // The user whose groups are listed; with ExcludeUser he is never offered.
    // Setting the same user again changes nothing, whatever the flag.
    void setUserId(unsigned int userId, ExcludeFlag flag);
    // Puts the user into the selected list unless he is there already.
    void addUser(User const& user);
    // Never offered, never listed; call before init().
    void addExcludedUser(unsigned int userId);
    void addExcludedHomeGroup(unsigned int groupId);
    void addExcludedUserGroup(unsigned int userGroupId);

    // Every item of the selected list.
    QList<QListWidgetItem*> selectedItems() const;
    // The users of the selected list, in its order.
    Users selectedUsers() const;
    // Empties the group list and the unselected list.
    void clear();

public slots:
    // Lists the home groups; the selected list stays.
    void init();

signals:
    void setMode(int mode);

private slots:
    void selectHomeGroups(bool checked);
    void selectUserGroups(bool checked);
    void userGroupsListWidgetItemSelectionChanged();
    void include();
    void includeAll();

private:
    void initializeMode();
    void initializeWindow();
    void initializeLayout();
    void initializeExcludedSets();

    // Each appends the users of one group to `found`; false when they could
    // not be read.
    bool readGroupUsers(Group const& group, std::vector<User>& found) const;
    bool readUserGroupUsers(UserGroup const& userGroup, std::vector<User>& found) const;
    static bool readUsers(SelectUserRequest const& request, std::vector<User>& found);
    // Lists each user in the unselected list, unless listed already.
    void includeUsers(std::vector<User> const& users);
    void includeUser(User const& user);
    bool isUserAdded(User const& user) const;

    // Controls and layouts have no parent until the embedding dialog or page
    // installs the layout; the widget deletes whatever it still owns then.
    QRadioButton* m_homeGroupsRadioButton;
    QRadioButton* m_userGroupsRadioButton;
    QListWidget* m_userGroupsListWidget;
    QLabel* m_selectedUsersLabel;
    QListWidget* m_selectedUsersListWidget;
    QPushButton* m_includePushButton;
    QPushButton* m_includeAllPushButton;
    QLabel* m_unselectedUsersLabel;
    QListWidget* m_unselectedUsersListWidget;
    QPushButton* m_addPushButton;
    QPushButton* m_addAllPushButton;
    QPushButton* m_removePushButton;
    QPushButton* m_removeAllPushButton;
    PickedLists* m_pickedLists;
    // Null once the embedding dialog or page has deleted it.
    QPointer<QHBoxLayout> m_topLayout;
    unsigned int m_userId;
    std::set<std::uint32_t> m_excludedUserIds;
    std::set<std::uint32_t> m_excludedHomeGroupIds;
    std::set<std::uint32_t> m_excludedUserGroupIds;
    Mode* m_mode;
    // Loaded once: each listed user shares it.
    const QIcon m_userIcon;
};

#endif
