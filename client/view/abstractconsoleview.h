#ifndef QUORVANE_CLIENT_VIEW_ABSTRACTCONSOLEVIEW_H
#define QUORVANE_CLIENT_VIEW_ABSTRACTCONSOLEVIEW_H

#include "view/authenticationfailure.h"

#include "gui/abstract/abstractmainwindow.h"

#include <QIcon>
#include <QString>

#include <optional>

class EventLog;
class QAction;
class QCloseEvent;

// The part of the console that needs no knowledge of the other windows: the
// log-on, log-off, network settings, event log and About actions, the event
// log itself and the log-on state of those actions.
class AbstractConsoleView : public AbstractMainWindow
{
    Q_OBJECT

public:
    explicit AbstractConsoleView(QWidget* parent = nullptr);

protected:
    virtual void initializeWindow();
    virtual void initializeFileMenu();
    virtual void initializeEditMenu();
    virtual void initializeViewMenu();
    void initializeStandardToolBar() override;

    // Reacts to the log-on reply; subclasses call it first. A failure is
    // told by the log-on once the bus has returned, where a box may open.
    virtual void authenticateUserReplyHandler(common::Opcode majorOpcode,
                                              common::Opcode minorOpcode,
                                              std::string const& request,
                                              common::Ercode majorErcode,
                                              common::Ercode minorErcode,
                                              std::string const& reply);
    // Sends the log-on; the password is the caller's, who wipes it.
    virtual void logOnWithNamePassword(QString const& userName,
                                       QString const& userPassword,
                                       QString const& serverName,
                                       int serverPort,
                                       QString const& defaultTimeZone) = 0;

    // A log-on succeeded when the server accepted it and somebody is
    // registered: an accepted reply that could not be read leaves nobody.
    static bool isLoggedOn(common::Ercode majorErcode);

    // An icon of the console's size, by file name.
    static QIcon actionIcon(char const* name);

    // "Console", with the server name in brackets while logged on.
    void setConsoleCaption(QString const& serverName);

    void closeEvent(QCloseEvent* event) override;

    QAction* const m_logOnAction;
    QAction* const m_logOffAction;
    QAction* const m_networkSettingsAction;
    QAction* const m_viewLogAction;
    QAction* const m_aboutAction;
    EventLog* const m_eventLog;

protected slots:
    void logOn();
    virtual bool logOff();
    void networkSettings();
    void toggleViewLog(bool toggled);
    void receiveEvent(common::Evcode const majorEvcode,
                      common::Evcode const minorEvcode = common::NoEv,
                      std::string const& event = std::string()) override;

private:
    void setLogOnActionsEnabled(bool loggedOn);
    // After the log-on's emit: tells the user why it failed, also when no
    // answer came at all, as when the exchange broke off after the reply's
    // header.
    void tellFailedLogOn();

    // What the log-on reply said, while the bus answers the log-on.
    bool m_logOnAnswered = false;
    std::optional<AuthenticationFailure> m_logOnFailure;
};

#endif
