#ifndef QUORVANE_CLIENT_DIALOG_CREATEMESSAGEDIALOG_H
#define QUORVANE_CLIENT_DIALOG_CREATEMESSAGEDIALOG_H

#include <QDialog>

class CreateMessageDialogGeneralTab;
class CreateMessageDialogMessageContentPermissionsTab;
class CreateMessageDialogMessageUserPermissionsTab;
class QDialogButtonBox;
class QPushButton;
class QTabWidget;

namespace vesk {
class Message;
}

// Starts a new message: asks for its subject and lets the author decide what
// the readers may do with it. It writes straight into the caller's record,
// which must outlive the dialog, and sends nothing; an accepted dialog leaves
// a non-blank subject and the chosen permissions in the record. A cancelled
// one leaves whatever was written so far, for the caller to discard.
class CreateMessageDialog : public QDialog
{
    Q_OBJECT

public:
    // Writes the default body, format and security descriptor into `message`
    // whatever it held; the author, folder and parent stay as they are.
    CreateMessageDialog(vesk::Message* message, QWidget* parent);
    ~CreateMessageDialog() override;

public slots:
    // Stores the trimmed subject and allows OK while it is not blank; a blank
    // subject keeps the last one stored and forbids OK.
    void messageSubjectTextEdited(QString text);

private:
    void writeDefaults();

    vesk::Message* const m_message;
    QTabWidget* const m_tabWidget;
    QDialogButtonBox* const m_buttonBox;
    CreateMessageDialogGeneralTab* const m_generalTab;
    CreateMessageDialogMessageContentPermissionsTab* const m_messageContentPermissionsTab;
    CreateMessageDialogMessageUserPermissionsTab* const m_messageUserPermissionsTab;
    QPushButton* const m_okButton;
    QPushButton* const m_cancelButton;
};

#endif // QUORVANE_CLIENT_DIALOG_CREATEMESSAGEDIALOG_H
