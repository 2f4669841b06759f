/*
 * Runs the user selection of a create-key wizard around an embedded picker. A derived page calls
 * initializeWidgets(), which looks up the current key holders, excludes them and the logged-on
 * user, and then starts the picker. The outcome of that look-up is kept in m_keyHoldersExcluded,
 * which gates isComplete() and triggers the warning when the page is entered.
 */
#include "wizard/keyuserwizardpage.h"

#include "core/lib/common.h"
#include "core/lib/registry.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/defaultrequests.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/dialog/selectuserswidget.h"
#include "gui/lib/directexchange.h"

#include "selectuserreply.pb.h"
#include "selectuserrequest.pb.h"

#include <QPixmap>
#include <QWizard>

#include <boost/format.hpp>

KeyUserWizardPage::KeyUserWizardPage(QWidget* parent, QString const& title, QString const& subTitle)
    : QWizardPage(parent)
    , m_selectUsersWidget(new SelectUsersWidget(this))
    , m_keyHoldersExcluded(false)
{
    setTitle(title);
    setSubTitle(subTitle);
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/users.png"));
    setLayout(m_selectUsersWidget->getLayout());
}

void KeyUserWizardPage::initializeWidgets(KeyHolderColumns const& holders, unsigned objectId)
{
    // For object 42 this gives (user_id IN (SELECT userColumn FROM table WHERE objectColumn =
    // 42)), with the names from holders put in unquoted.
    const std::string where =
        (boost::format("(%1% IN (SELECT %2% FROM %3% WHERE %4% = %5%))") % "user_id" % holders.userColumn
         % holders.table % holders.objectColumn % db2sql_cast<Db2Type::INTEGER>(objectId))
            .str();
    SelectUserReply reply;
    m_keyHoldersExcluded =
        DirectExchange(common::SelectUserOp, common::NoOp,
                       DefaultSelectUserRequest(where, "user_last_name", "vesk_user"), reply, LogFailedLookUp);
    if (m_keyHoldersExcluded) {
        for (User const& user : reply.user()) {
            m_selectUsersWidget->addExcludedUser(user.user_id());
        }
    }
    // Exclusions are registered before init() lists anything. Call this method once per page, as a
    // second call would connect setMode() twice.
    m_selectUsersWidget->setUserId(TheRegistry::instance()->getUserId(), SelectUsersWidget::ExcludeUser);
    m_selectUsersWidget->init();
    // After init(), whose mode the wizard does not need: it asks isComplete()
    // itself when it shows the page.
    connect(m_selectUsersWidget, &SelectUsersWidget::setMode, this, &KeyUserWizardPage::setMode);
}

QList<QListWidgetItem*> KeyUserWizardPage::selectedItems() const
{
    return m_selectUsersWidget->selectedItems();
}

bool KeyUserWizardPage::areKeyHoldersExcluded() const
{
    return m_keyHoldersExcluded;
}

bool KeyUserWizardPage::isComplete() const
{
    return m_keyHoldersExcluded && !selectedItems().isEmpty();
}

void KeyUserWizardPage::initializePage()
{
    if (!m_keyHoldersExcluded) {
        WarnFailedLookUp(this);
    }
}

// QWizardPage's own version would reset the registered fields on Back.
void KeyUserWizardPage::cleanupPage()
{
}

void KeyUserWizardPage::setMode(int mode)
{
    switch (mode) {
    case 1:
    case 2:
    case 11:
    case 12:
        // Makes QWizard ask isComplete() again and enable or disable its buttons to match.
        emit completeChanged();
        break;
    default:
        break;
    }
}
