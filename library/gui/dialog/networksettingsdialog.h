#ifndef QUORVANE_GUI_DIALOG_NETWORKSETTINGSDIALOG_H
#define QUORVANE_GUI_DIALOG_NETWORKSETTINGSDIALOG_H

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Edits the three values a log-on needs besides the user's name and
// password: the server's host name, its port and the user's default time
// zone. The dialog only shows and returns them; its caller reads and stores
// the settings.
class NetworkSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NetworkSettingsDialog(QWidget* parent);

    // Sets the dialog up from the stored settings through the four steps
    // below, each as a virtual call so that a subclass's own steps run.
    virtual void initialize(QString const& serverName, int serverPort, QString const& defaultTimeZone);

    // The server name without white space at either end.
    QString getServerName() const;
    // From 1024 to 65535.
    int getServerPort() const;
    // A region name of the time-zone table.
    QString getDefaultTimeZone() const;

protected:
    virtual void initializeWindow();
    virtual void initializeLayout();
    virtual void initializeWidgets(QString const& serverName, int serverPort, QString const& defaultTimeZone);
    virtual void connectWidgets();

    // The window set-up the log-on dialog shares: title, icon and a minimum
    // width of 250.
    void setUpWindow(QString const& title, QString const& iconPath);
    // The horizontal sunken line above the buttons.
    QFrame* createSunkenLine();

    QLabel* const m_serverNameLabel;
    QLabel* const m_serverPortLabel;
    QLabel* const m_defaultTimeZoneLabel;
    QLineEdit* const m_serverNameLineEdit;
    QSpinBox* const m_serverPortSpinBox;
    QComboBox* const m_defaultTimeZoneComboBox;
    QPushButton* const m_okPushButton;
    QPushButton* const m_cancelPushButton;
};

#endif
