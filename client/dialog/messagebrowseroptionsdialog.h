#ifndef QUORVANE_CLIENT_DIALOG_MESSAGEBROWSEROPTIONSDIALOG_H
#define QUORVANE_CLIENT_DIALOG_MESSAGEBROWSEROPTIONSDIALOG_H

#include <QDialog>
#include <QWidget>

class QButtonGroup;
class QDialogButtonBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

// What selecting "Messages" in a message browser's side pane lists, stored
// in the settings under "MessageBrowser/Options/ActivationMode".
enum MessagesActivationMode
{
    ShowAllMessages = 0,
    ShowMessagesNotAssignedToFolders = 1
};

// The general tab: one radio button per mode, the stored one ticked. A
// stored value that names no mode is logged and shows the first.
class MessageBrowserOptionsDialogGeneralTab : public QWidget
{
    Q_OBJECT

public:
    explicit MessageBrowserOptionsDialogGeneralTab(QWidget* parent);
    ~MessageBrowserOptionsDialogGeneralTab() override;

    // The mode of the ticked button.
    int activationMode() const;

private:
    QButtonGroup* const m_activationModeButtonGroup;
    QRadioButton* const m_showAllMessagesRadioButton;
    QRadioButton* const m_showMessagesNotAssignedToFoldersRadioButton;
};

// The message browser's options. OK stores the ticked mode; Cancel and
// closing store nothing. Every browser reads the mode anew each time its
// Messages item is selected.
class MessageBrowserOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MessageBrowserOptionsDialog(QWidget* parent);
    ~MessageBrowserOptionsDialog() override;

    // The stored mode; a stored value that names no mode reads as
    // ShowAllMessages, as the dialog shows it.
    static MessagesActivationMode GetActivationMode();

public slots:
    void saveValues();

private:
    QTabWidget* const m_tabWidget;
    QDialogButtonBox* const m_buttonBox;
    MessageBrowserOptionsDialogGeneralTab* const m_generalTab;
    QPushButton* const m_okButton;
    QPushButton* const m_cancelButton;
};

#endif
