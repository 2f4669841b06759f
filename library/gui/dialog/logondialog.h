#ifndef QUORVANE_GUI_DIALOG_LOGONDIALOG_H
#define QUORVANE_GUI_DIALOG_LOGONDIALOG_H

#include "gui/dialog/networksettingsdialog.h"

class PasswordLineEdit;
class QCheckBox;

// Asks for the user name and password and, behind the Options check box,
// for the network settings of this log-on. The network rows open visible
// only while no server name is stored yet; hidden rows keep their values.
class LogonDialog : public NetworkSettingsDialog
{
    Q_OBJECT

public:
    explicit LogonDialog(QWidget* parent);

    void initialize(QString const& serverName, int serverPort, QString const& defaultTimeZone) override;

    // Both without white space at either end, as every log-on reads them.
    QString getUserName() const;
    // Read once: the field is left empty, and the caller holds the only
    // copy, which it wipes (secret::Wipe) once the hash is made.
    QString takeUserPassword();

    void setFocusUserName();
    void setFocusUserPassword();
    void setFocusServerName();

    void clearUserName();
    void clearUserPassword();
    void clear();

protected:
    void initializeWindow() override;
    void initializeLayout() override;
    void initializeWidgets(QString const& serverName, int serverPort, QString const& defaultTimeZone) override;
    void connectWidgets() override;

    // Return in a field moves on to the next field, as Tab does, and never
    // accepts the dialog.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void optionsStateChanged(int state);

private:
    void setNetworkRowsVisible(bool visible);

    QLabel* const m_userNameLabel;
    QLabel* const m_userPasswordLabel;
    QLineEdit* const m_userNameLineEdit;
    PasswordLineEdit* const m_userPasswordLineEdit;
    QCheckBox* const m_optionsCheckBox;
};

#endif
