#ifndef QUORVANE_CLIENT_DIALOG_WEBBROWSEROPTIONSDIALOG_H
#define QUORVANE_CLIENT_DIALOG_WEBBROWSEROPTIONSDIALOG_H

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;

// The web browser's options: the home page, the zoom factor browser windows
// open with and what JavaScript programs may do. They are kept in the
// settings store under "WebBrowser/Options/", written only when the user
// accepts the dialog.
class WebBrowserOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WebBrowserOptionsDialog(QWidget* parent);

public slots:
    // The custom address is editable only for the choice "Custom Url...".
    void homePageComboBoxActivated(int index);
    // Moves a typed custom address to https when that makes it secure.
    void homePageCustomUrlEditingFinished();
    // Writes the options and accepts the dialog.
    void accepted();
    // Rejects the dialog; nothing is written.
    void rejected();

private:
    void initializeWidgets();
    void initializeLayout();
    void readSettings();

    QComboBox* const m_homePageComboBox;
    QComboBox* const m_zoomFactorComboBox;
    QLineEdit* const m_homePageCustomUrlLineEdit;
    QCheckBox* const m_allowJavaScriptProgramsToRunCheckBox;
    QCheckBox* const m_allowJavaScriptProgramsToOpenWindowsCheckBox;
    QCheckBox* const m_allowJavaScriptProgramsToReadWriteToClipboardCheckBox;
    QDialogButtonBox* const m_buttonBox;
};

#endif
