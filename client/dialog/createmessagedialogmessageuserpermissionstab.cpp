/*
 * Shows the reply, reply-to-all and forward boxes and writes each change to the borrowed message
 * at once, through one slot per box. The read-only switch comes in through
 * messageReadOnlyStateChanged, which overrides all three boxes and their bits together.
 */
#include "dialog/createmessagedialogmessageuserpermissionstab.h"

#include "dialog/createmessagepermissions.h"

#include <QCheckBox>
#include <QFormLayout>

using createmessage::AddCheckBoxRow;
using createmessage::ForcePermission;
using createmessage::WritePermission;

CreateMessageDialogMessageUserPermissionsTab::CreateMessageDialogMessageUserPermissionsTab(vesk::Message* message,
                                                                                           QWidget* parent)
    : QWidget(parent)
    , m_message(message)
{
    // Ticked before they are connected: they show the dialog's defaults.
    QFormLayout* const form = createmessage::AddFormLayout(this);
    // These three ticks are also what messageReadOnlyStateChanged restores when read-only is
    // switched off, so a new default has to be changed in both places as well as in the record.
    m_permissionReplyCheckBox = AddCheckBoxRow(form, QObject::tr("PermissionReply"), true);
    m_permissionReplyToAllCheckBox = AddCheckBoxRow(form, QObject::tr("PermissionReplyAll"), true);
    m_permissionForwardToOthersCheckBox = AddCheckBoxRow(form, QObject::tr("PermissionForward"), false);

    using Tab = CreateMessageDialogMessageUserPermissionsTab;
    connect(m_permissionReplyCheckBox, &QCheckBox::stateChanged, this, &Tab::permissionReplyStateChanged);
    connect(m_permissionReplyToAllCheckBox, &QCheckBox::stateChanged, this, &Tab::permissionReplyToAllStateChanged);
    connect(m_permissionForwardToOthersCheckBox, &QCheckBox::stateChanged, this,
            &Tab::permissionForwardToOthersStateChanged);
}

CreateMessageDialogMessageUserPermissionsTab::~CreateMessageDialogMessageUserPermissionsTab() = default;

void CreateMessageDialogMessageUserPermissionsTab::permissionReplyStateChanged(int state)
{
    WritePermission(m_message, MessageProxy::Reply, state);
}

void CreateMessageDialogMessageUserPermissionsTab::permissionReplyToAllStateChanged(int state)
{
    WritePermission(m_message, MessageProxy::ReplyAll, state);
}

void CreateMessageDialogMessageUserPermissionsTab::permissionForwardToOthersStateChanged(int state)
{
    WritePermission(m_message, MessageProxy::Forward, state);
}

void CreateMessageDialogMessageUserPermissionsTab::messageReadOnlyStateChanged(int state)
{
    // Granted and enabled are the same value for the two reply boxes, so they come out either
    // ticked and open or clear and locked. Forward is cleared both ways: if it alone was ticked,
    // switching read-only on and off again leaves both reply boxes ticked and forward clear.
    bool const readOnly = state == Qt::Checked;
    ForcePermission(m_message, m_permissionReplyCheckBox, MessageProxy::Reply, !readOnly, !readOnly);
    ForcePermission(m_message, m_permissionReplyToAllCheckBox, MessageProxy::ReplyAll, !readOnly, !readOnly);
    ForcePermission(m_message, m_permissionForwardToOthersCheckBox, MessageProxy::Forward, false, !readOnly);
}
