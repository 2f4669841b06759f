#ifndef QUORVANE_CLIENT_DIALOG_CREATEMESSAGEDIALOGMESSAGEUSERPERMISSIONSTAB_H
#define QUORVANE_CLIENT_DIALOG_CREATEMESSAGEDIALOGMESSAGEUSERPERMISSIONSTAB_H

#include <QWidget>

class QCheckBox;

namespace vesk {
class Message;
}

// Whether the readers of a new message may reply to it, reply to all and
// forward it. Each box writes its bit into the message as soon as it changes.
class CreateMessageDialogMessageUserPermissionsTab : public QWidget
{
    Q_OBJECT

public:
    CreateMessageDialogMessageUserPermissionsTab(vesk::Message* message, QWidget* parent);
    ~CreateMessageDialogMessageUserPermissionsTab() override;

public slots:
    void permissionReplyStateChanged(int state);
    void permissionReplyToAllStateChanged(int state);
    void permissionForwardToOthersStateChanged(int state);
    // A read-only message can be neither answered nor forwarded; leaving
    // read-only gives back the default choice.
    void messageReadOnlyStateChanged(int state);

private:
    vesk::Message* const m_message;
    QCheckBox* m_permissionReplyCheckBox;
    QCheckBox* m_permissionReplyToAllCheckBox;
    QCheckBox* m_permissionForwardToOthersCheckBox;
};

#endif // QUORVANE_CLIENT_DIALOG_CREATEMESSAGEDIALOGMESSAGEUSERPERMISSIONSTAB_H
