#include "dialog/createmessagedialog.h"

#include "dialog/createmessagedialoggeneraltab.h"
#include "dialog/createmessagedialogmessagecontentpermissionstab.h"
#include "dialog/createmessagedialogmessageuserpermissionstab.h"

#include "core/proxy/defaultrequests.h"
#include "core/proxy/messagewriter.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdint>

namespace {

int const MessageDialogMinimumWidth = 480;
int const PermissionBits = 32;

// View, the two nameless bits, search, reply and reply to all.
constexpr std::uint32_t DefaultPermissions = 0x387;

} // namespace

CreateMessageDialog::CreateMessageDialog(vesk::Message* message, QWidget* parent)
    : QDialog(parent)
    , m_message(message)
    , m_tabWidget(new QTabWidget(this))
    , m_buttonBox(new QDialogButtonBox(this))
    , m_generalTab(new CreateMessageDialogGeneralTab(message, this))
    , m_messageContentPermissionsTab(new CreateMessageDialogMessageContentPermissionsTab(message, this))
    , m_messageUserPermissionsTab(new CreateMessageDialogMessageUserPermissionsTab(message, this))
    , m_okButton(new QPushButton(tr("Ok"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    setWindowTitle(QDialog::tr("CreateMessageDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/mail_add.png")));
    setMinimumWidth(MessageDialogMinimumWidth);

    // Every tab title in sight: the dialog widens to its tab bar rather than
    // hiding the last tab behind scroll arrows.
    m_tabWidget->setUsesScrollButtons(false);
    m_tabWidget->setElideMode(Qt::ElideNone);
    m_tabWidget->addTab(m_generalTab, tr("GeneralTab"));
    m_tabWidget->addTab(m_messageContentPermissionsTab, QIcon(QStringLiteral(":icons/32x32/mail_open2.png")),
                        tr("MessageContentPermissionsTab"));
    m_tabWidget->addTab(m_messageUserPermissionsTab, QIcon(QStringLiteral(":icons/32x32/user.png")),
                        tr("MessageUserPermissionsTab"));

    m_okButton->setEnabled(false);
    m_buttonBox->addButton(m_okButton, QDialogButtonBox::AcceptRole);
    m_buttonBox->addButton(m_cancelButton, QDialogButtonBox::RejectRole);

    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(m_tabWidget);
    layout->addWidget(m_buttonBox);
    m_generalTab->setFocus();

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_generalTab, &CreateMessageDialogGeneralTab::messageSubjectTextEdited, this,
            &CreateMessageDialog::messageSubjectTextEdited);
    connect(m_generalTab, &CreateMessageDialogGeneralTab::messageReadOnlyStateChanged, m_messageContentPermissionsTab,
            &CreateMessageDialogMessageContentPermissionsTab::messageReadOnlyStateChanged);
    connect(m_generalTab, &CreateMessageDialogGeneralTab::messageReadOnlyStateChanged, m_messageUserPermissionsTab,
            &CreateMessageDialogMessageUserPermissionsTab::messageReadOnlyStateChanged);

    writeDefaults();
}

CreateMessageDialog::~CreateMessageDialog() = default;

void CreateMessageDialog::writeDefaults()
{
    // The descriptor of every new message, keeping what the dialog does not
    // own: the region, the session date and the other bits of the active
    // word.
    SecurityDescriptor const kept = m_message->message_security_descriptor();
    SecurityDescriptor& descriptor = *m_message->mutable_message_security_descriptor();
    descriptor = DefaultInsertMessageRequest().message().message_security_descriptor();
    descriptor.set_active(kept.active());
    if (kept.has_active_region()) {
        descriptor.set_active_region(kept.active_region());
    }
    if (kept.has_session_date()) {
        descriptor.set_session_date(kept.session_date());
    }

    MessageWriter writer(*m_message);
    writer.setActive(true);
    // Every bit of the word, so that the record holds exactly what the boxes
    // show.
    for (int bit = 0; bit < PermissionBits; ++bit) {
        writer.setPermission(static_cast<MessageProxy::Permission>(bit), (DefaultPermissions >> bit) & 1u);
    }
    writer.setTextFormat(MessageProxy::RichText);
    writer.setText(std::string());
}

void CreateMessageDialog::messageSubjectTextEdited(QString text)
{
    QString const subject = text.trimmed();
    if (subject.isEmpty()) {
        m_okButton->setEnabled(false);
        return;
    }
    MessageWriter(*m_message).setSubject(subject.toStdString());
    m_okButton->setEnabled(true);
}
