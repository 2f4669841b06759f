/*
 * Keeps the visible list of members in step with a map from user id to list item, so that a
 * duplicate is refused and a member is found without a search. The list owns the items and the map
 * only points at them, so both have to change together. Selection changes go out as modes, and a
 * removal request carries the record stored in the selected item.
 */
#include "view/usergroupmainpanelistwidget.h"

#include "gui/lib/itemdata.h"
#include "gui/lib/qutils.h"
#include "view/usergroupbrowsermode.h"

#include <QIcon>

#include <memory>

UserGroupMainPaneListWidget::UserGroupMainPaneListWidget(QWidget* parent)
    : AbstractMainPaneListWidget(parent)
    , m_userIcon(":icons/32x32/user.png")
{
    // Every row is one line of text beside the same icon: the list lays out
    // thousands of members without measuring each.
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemSelectionChanged, this,
            &UserGroupMainPaneListWidget::userListWidgetItemSelectionChanged);
}

UserGroupMainPaneListWidget::~UserGroupMainPaneListWidget() = default;

void UserGroupMainPaneListWidget::removeAllUserItems()
{
    m_itemsByUserId.clear();
    clear();
}

void UserGroupMainPaneListWidget::deleteUser()
{
    QListWidgetItem const* const item = getSelectedListWidgetItem();
    if (!item) {
        return;
    }
    if (const std::optional<User> user = ItemRecord<User>(*item)) {
        emit deleteUser(*user);
    }
}

void UserGroupMainPaneListWidget::addUserItem(User user)
{
    if (m_itemsByUserId.count(user.user_id()) != 0) {
        return;
    }
    auto item = std::make_unique<QListWidgetItem>(
        m_userIcon, utils::GetAlphabeticalName(user.user_first_name(), user.user_middle_name(), user.user_last_name()),
        nullptr, UserType);
    SetItemRecord(*item, user);
    m_itemsByUserId.emplace(user.user_id(), item.get());
    addItem(item.release());
}

void UserGroupMainPaneListWidget::removeUserItem(std::uint32_t userId)
{
    auto const found = m_itemsByUserId.find(userId);
    if (found == m_itemsByUserId.end()) {
        return;
    }
    // takeItem hands the item back to the caller, so the unique_ptr deletes it when the method
    // ends.
    const std::unique_ptr<QListWidgetItem> item(takeItem(row(found->second)));
    m_itemsByUserId.erase(found);
}

void UserGroupMainPaneListWidget::userListWidgetItemSelectionChanged()
{
    // Tested first, because an empty list has no selection either and would otherwise be reported
    // as NoMemberSelectedMode.
    if (count() == 0) {
        emit setMode(NoMembersMode);
    } else if (getSelectedListWidgetItem()) {
        emit setMode(MemberSelectedMode);
    } else {
        emit setMode(NoMemberSelectedMode);
    }
}
