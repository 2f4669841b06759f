#ifndef QUORVANE_CLIENT_DIALOG_CREATEMESSAGEDIALOGGENERALTAB_H
#define QUORVANE_CLIENT_DIALOG_CREATEMESSAGEDIALOGGENERALTAB_H

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace vesk {
class Message;
}

// The General tab of the create-message dialog: the subject and the switch
// that makes the message read-only for its readers. It writes nothing into
// the message itself (the record is taken for symmetry with the other tabs);
// it reports the user's edits to the dialog and to the permission tabs.
class CreateMessageDialogGeneralTab : public QWidget
{
    Q_OBJECT

public:
    CreateMessageDialogGeneralTab(vesk::Message* message, QWidget* parent);
    ~CreateMessageDialogGeneralTab() override;

signals:
    // The subject as the user typed it, untrimmed.
    void messageSubjectTextEdited(QString text);
    void messageReadOnlyStateChanged(int state);

private:
    QLineEdit* const m_messageSubjectLineEdit;
    QCheckBox* const m_messageReadOnlyCheckBox;
};

#endif // QUORVANE_CLIENT_DIALOG_CREATEMESSAGEDIALOGGENERALTAB_H
