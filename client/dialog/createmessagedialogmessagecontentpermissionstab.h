#ifndef QUORVANE_CLIENT_DIALOG_CREATEMESSAGEDIALOGMESSAGECONTENTPERMISSIONSTAB_H
#define QUORVANE_CLIENT_DIALOG_CREATEMESSAGEDIALOGMESSAGECONTENTPERMISSIONSTAB_H

#include <QWidget>

class QCheckBox;

namespace vesk {
class Message;
}

// What the readers of a new message may do with its content: view, copy,
// export to a text or PDF file, print and search it. Each box writes its bit
// into the message as soon as it changes.
class CreateMessageDialogMessageContentPermissionsTab : public QWidget
{
    Q_OBJECT

public:
    CreateMessageDialogMessageContentPermissionsTab(vesk::Message* message, QWidget* parent);
    ~CreateMessageDialogMessageContentPermissionsTab() override;

public slots:
    void permissionViewMessageContentsStateChanged(int state);
    void permissionCopyMessageContentsToClipboardStateChanged(int state);
    void permissionExportMessageContentsToTextFileStateChanged(int state);
    void permissionExportMessageContentsToPdfFileStateChanged(int state);
    void permissionPrintMessageContentsStateChanged(int state);
    void permissionSearchMessageContentsStateChanged(int state);
    // Either way the readers may then view the content and nothing else; the
    // boxes stay locked while the message is read-only.
    void messageReadOnlyStateChanged(int state);

private:
    vesk::Message* const m_message;
    QCheckBox* m_permissionViewMessageContentsCheckBox;
    QCheckBox* m_permissionCopyMessageContentsToClipboardCheckBox;
    QCheckBox* m_permissionExportMessageContentsToTextFileCheckBox;
    QCheckBox* m_permissionExportMessageContentsToPdfFileCheckBox;
    QCheckBox* m_permissionPrintMessageContentsCheckBox;
    QCheckBox* m_permissionSearchMessageContentsCheckBox;
};

#endif // QUORVANE_CLIENT_DIALOG_CREATEMESSAGEDIALOGMESSAGECONTENTPERMISSIONSTAB_H
