/*
 * Shows one check box for each thing a reader may do with the content and keeps the message's
 * permission bits in step with them. Data takes two paths: a changed box calls its own slot, which
 * writes that one bit, while the read-only switch comes in through messageReadOnlyStateChanged,
 * which sets all six bits and boxes at once. The message pointer is borrowed and every slot writes
 * through it, so the record must stay alive as long as the tab can receive signals.
 */
#include "dialog/createmessagedialogmessagecontentpermissionstab.h"

#include "dialog/createmessagepermissions.h"

#include <QCheckBox>
#include <QFormLayout>

using createmessage::AddCheckBoxRow;
using createmessage::ForcePermission;
using createmessage::WritePermission;

// The ticks are literals and are not read from the message, so they must match the defaults stored
// in it: a box that differs would show a permission the record does not hold until the user
// changes it.
CreateMessageDialogMessageContentPermissionsTab::CreateMessageDialogMessageContentPermissionsTab(vesk::Message* message,
                                                                                                 QWidget* parent)
    : QWidget(parent)
    , m_message(message)
{
    // The boxes are ticked before they are connected: they show the defaults
    // the dialog has already written.
    QFormLayout* const form = createmessage::AddFormLayout(this);
    // The labels are looked up in the QObject translation context, not in one named after this
    // class.
    m_permissionViewMessageContentsCheckBox = AddCheckBoxRow(form, QObject::tr("PermissionViewMessageContents"), true);
    m_permissionCopyMessageContentsToClipboardCheckBox =
        AddCheckBoxRow(form, QObject::tr("PermissionCopyMessageContentsToClipboard"), false);
    m_permissionExportMessageContentsToTextFileCheckBox =
        AddCheckBoxRow(form, QObject::tr("PermissionExportMessageContentsToTextFile"), false);
    m_permissionExportMessageContentsToPdfFileCheckBox =
        AddCheckBoxRow(form, QObject::tr("PermissionExportMessageContentsToPdfFile"), false);
    m_permissionPrintMessageContentsCheckBox =
        AddCheckBoxRow(form, QObject::tr("PermissionPrintMessageContents"), false);
    m_permissionSearchMessageContentsCheckBox =
        AddCheckBoxRow(form, QObject::tr("PermissionSearchMessageContents"), true);

    using Tab = CreateMessageDialogMessageContentPermissionsTab;
    connect(m_permissionViewMessageContentsCheckBox, &QCheckBox::stateChanged, this,
            &Tab::permissionViewMessageContentsStateChanged);
    connect(m_permissionCopyMessageContentsToClipboardCheckBox, &QCheckBox::stateChanged, this,
            &Tab::permissionCopyMessageContentsToClipboardStateChanged);
    connect(m_permissionExportMessageContentsToTextFileCheckBox, &QCheckBox::stateChanged, this,
            &Tab::permissionExportMessageContentsToTextFileStateChanged);
    connect(m_permissionExportMessageContentsToPdfFileCheckBox, &QCheckBox::stateChanged, this,
            &Tab::permissionExportMessageContentsToPdfFileStateChanged);
    connect(m_permissionPrintMessageContentsCheckBox, &QCheckBox::stateChanged, this,
            &Tab::permissionPrintMessageContentsStateChanged);
    connect(m_permissionSearchMessageContentsCheckBox, &QCheckBox::stateChanged, this,
            &Tab::permissionSearchMessageContentsStateChanged);
}

CreateMessageDialogMessageContentPermissionsTab::~CreateMessageDialogMessageContentPermissionsTab() = default;

// The state is 0 for a clear box and 2 for a ticked one; only 2 (Qt::Checked) grants the
// permission. The slot also runs when messageReadOnlyStateChanged changes the box, and then
// repeats the value just written.
void CreateMessageDialogMessageContentPermissionsTab::permissionViewMessageContentsStateChanged(int state)
{
    WritePermission(m_message, MessageProxy::ViewMessageContents, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionCopyMessageContentsToClipboardStateChanged(int state)
{
    WritePermission(m_message, MessageProxy::CopyMessageContentsToClipboard, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionExportMessageContentsToTextFileStateChanged(int state)
{
    WritePermission(m_message, MessageProxy::ExportMessageContentsToTextFile, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionExportMessageContentsToPdfFileStateChanged(int state)
{
    WritePermission(m_message, MessageProxy::ExportMessageContentsToPdfFile, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionPrintMessageContentsStateChanged(int state)
{
    WritePermission(m_message, MessageProxy::PrintMessageContents, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionSearchMessageContentsStateChanged(int state)
{
    WritePermission(m_message, MessageProxy::SearchMessageContents, state);
}

void CreateMessageDialogMessageContentPermissionsTab::messageReadOnlyStateChanged(int state)
{
    // Only the lock depends on the state; the granted values below are the same both ways. If copy
    // was ticked, turning read-only on clears and locks its box, and turning it off unlocks the
    // box but leaves it clear: the earlier choice is not kept.
    bool const editable = state != Qt::Checked;
    ForcePermission(m_message, m_permissionViewMessageContentsCheckBox, MessageProxy::ViewMessageContents, true,
                    editable);
    ForcePermission(m_message, m_permissionCopyMessageContentsToClipboardCheckBox,
                    MessageProxy::CopyMessageContentsToClipboard, false, editable);
    ForcePermission(m_message, m_permissionExportMessageContentsToTextFileCheckBox,
                    MessageProxy::ExportMessageContentsToTextFile, false, editable);
    ForcePermission(m_message, m_permissionExportMessageContentsToPdfFileCheckBox,
                    MessageProxy::ExportMessageContentsToPdfFile, false, editable);
    ForcePermission(m_message, m_permissionPrintMessageContentsCheckBox, MessageProxy::PrintMessageContents, false,
                    editable);
    // Search starts out granted, but either change of the switch withdraws it, and the user has to
    // tick it again once the box is unlocked.
    ForcePermission(m_message, m_permissionSearchMessageContentsCheckBox, MessageProxy::SearchMessageContents, false,
                    editable);
}
