/*
 * Wraps the user picker widget in a dialog window with Ok, Cancel and Reset. The constructor puts
 * the widget's layout and the button box into the dialog, and the remaining methods hand their
 * arguments straight to the widget, which holds the state.
 */
#include "gui/dialog/selectusersdialog.h"

#include "gui/dialog/pickerlayout.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>

SelectUsersDialog::SelectUsersDialog(QWidget* parent)
    : QDialog(parent)
    , m_selectUsersWidget(new SelectUsersWidget(this))
    , m_dialogButtonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Reset))
{
    LayOutPickerDialog(*this, QDialog::tr("SelectUsersDialogWindowTitle"), ":icons/32x32/users.png",
                       m_selectUsersWidget->getLayout(), m_dialogButtonBox);
    connect(m_dialogButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_dialogButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Reset is neither an accept nor a reject button, so the two connections above do not cover
    // it. It reloads the groups and leaves the dialog open.
    connect(m_dialogButtonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, m_selectUsersWidget,
            &SelectUsersWidget::init);
}

SelectUsersDialog::~SelectUsersDialog() = default;

void SelectUsersDialog::setUserId(unsigned int userId, SelectUsersWidget::ExcludeFlag flag)
{
    m_selectUsersWidget->setUserId(userId, flag);
}

void SelectUsersDialog::addUser(User const& user)
{
    m_selectUsersWidget->addUser(user);
}

void SelectUsersDialog::addExcludedUser(unsigned int userId)
{
    m_selectUsersWidget->addExcludedUser(userId);
}

void SelectUsersDialog::addExcludedHomeGroup(unsigned int groupId)
{
    m_selectUsersWidget->addExcludedHomeGroup(groupId);
}

void SelectUsersDialog::addExcludedUserGroup(unsigned int userGroupId)
{
    m_selectUsersWidget->addExcludedUserGroup(userGroupId);
}

Users SelectUsersDialog::selectedUsers() const
{
    return m_selectUsersWidget->selectedUsers();
}

void SelectUsersDialog::init()
{
    // The query uses the user and exclusions as they stand now, so set them first.
    m_selectUsersWidget->init();
}
