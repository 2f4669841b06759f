#ifndef QUORVANE_CLIENT_VIEW_ABSTRACTCONSOLEVIEW_H
#define QUORVANE_CLIENT_VIEW_ABSTRACTCONSOLEVIEW_H

#include "gui/abstract/abstractmainwindow.h"

#include <QIcon>
#include <QString>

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

    // Reacts to the log-on reply; subclasses call it first.
    virtual void authenticateUserReplyHandler(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                              const std::string& request, common::Ercode majorErcode,
                                              common::Ercode minorErcode, const std::string& reply);
    virtual void logOnWithNamePassword(const QString& userName, const QString& userPassword,
                                       const QString& serverName, int serverPort,
                                       const QString& defaultTimeZone) = 0;

    // A log-on succeeded when the server accepted it and somebody is
    // registered: an accepted reply that could not be read leaves nobody.
    static bool isLoggedOn(common::Ercode majorErcode);

    // An icon of the console's size, by file name.
    static QIcon actionIcon(const char* name);

    // "Console", with the server name in brackets while logged on.
    void setConsoleCaption(const QString& serverName);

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
    void receiveEvent(common::Evcode const majorEvcode, common::Evcode const minorEvcode = common::NoEv,
                      std::string const& event = std::string()) override;

private:
    void setLogOnActionsEnabled(bool loggedOn);
};

#endif
