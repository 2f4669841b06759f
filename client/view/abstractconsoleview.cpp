/*
 * Drives the log-on, log-off, network settings and event log actions of the console window. logOn
 * resets the two log-on members, calls the subclass to send the request and then reads what
 * authenticateUserReplyHandler stored in them, so the reply has to arrive before the send returns.
 * The constructor only creates and connects the actions; the initialize methods, which place them
 * in menus and the toolbar, are left for a subclass to call. Closing the window goes through the
 * same virtual logOff as the menu action.
 */
#include "view/abstractconsoleview.h"

#include "view/authenticationfailure.h"
#include "view/eventlog.h"
#include "view/networksettings.h"
#include "view/toolbaricon.h"

#include "core/lib/registry.h"
#include "core/lib/secretwipe.h"
#include "gui/dialog/logondialog.h"
#include "gui/dialog/networksettingsdialog.h"
#include "gui/lib/settings.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

namespace {

// In milliseconds, as QStatusBar::showMessage expects.
int const AuthenticatedMessageTimeout = 10000;

// Looks the key up in the "QObject" context, where tr() in this class would use the class's own
// context and miss these texts.
QString objectText(char const* key)
{
    return QCoreApplication::translate("QObject", key);
}

} // namespace

AbstractConsoleView::AbstractConsoleView(QWidget* parent)
    : AbstractMainWindow(parent)
    , m_logOnAction(addAction(this, actionIcon("log_in.png"), objectText("LogOn"), tr("LogOnStatusTip")))
    , m_logOffAction(addAction(this, actionIcon("log_out.png"), objectText("LogOff"), tr("LogOffStatusTip")))
    , m_networkSettingsAction(addAction(
          this, actionIcon("client_network.png"), objectText("NetworkSettings"), tr("NetworkSettingsStatusTip")))
    , m_viewLogAction(addAction(this, actionIcon("history2.png"), objectText("ViewLog"), tr("ViewLogStatusTip")))
    , m_aboutAction(addAction(this, m_helpMenu, objectText("AboutVESK"), QString()))
    , m_eventLog(new EventLog(this))
{
    for (QAction* action : {m_logOnAction, m_logOffAction, m_networkSettingsAction, m_viewLogAction}) {
        action->setIconVisibleInMenu(true);
    }
    // The window starts logged off; from here on setLogOnActionsEnabled keeps this action opposite
    // to log-on and network settings.
    m_logOffAction->setEnabled(false);
    m_viewLogAction->setCheckable(true);
    m_viewLogAction->setChecked(false);

    connect(m_logOnAction, &QAction::triggered, this, &AbstractConsoleView::logOn);
    connect(m_logOffAction, &QAction::triggered, this, &AbstractConsoleView::logOff);
    connect(m_networkSettingsAction, &QAction::triggered, this, &AbstractConsoleView::networkSettings);
    connect(m_viewLogAction, &QAction::toggled, this, &AbstractConsoleView::toggleViewLog);
    connect(m_aboutAction, &QAction::triggered, this, &AbstractConsoleView::helpAbout);
}

QIcon AbstractConsoleView::actionIcon(char const* name)
{
    return ToolBarIcon(name);
}

void AbstractConsoleView::initializeWindow()
{
    setCentralWidget(m_eventLog);
    m_statusBar->showMessage(tr("Greeting"));
    setConsoleCaption(QString());
    setWindowIcon(actionIcon("shield_key.png"));
    // ConsoleView's destructor saves the geometry under the same Settings::ClassName, so the two
    // calls must change together.
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, QSize(640, 480), QPoint(64, 48));
}

void AbstractConsoleView::initializeFileMenu()
{
    m_fileMenu->addAction(m_logOnAction);
    m_fileMenu->addAction(m_logOffAction);
}

void AbstractConsoleView::initializeEditMenu()
{
    m_editMenu->addAction(m_networkSettingsAction);
}

void AbstractConsoleView::initializeViewMenu()
{
    m_viewMenu->addAction(m_viewLogAction);
}

void AbstractConsoleView::initializeStandardToolBar()
{
    // The base class goes first, so that whatever it puts on the toolbar stands before these
    // actions.
    AbstractMainWindow::initializeStandardToolBar();
    m_logOnAction->setToolTip(tr("LogOnToolTip"));
    m_logOffAction->setToolTip(tr("LogOffToolTip"));
    m_networkSettingsAction->setToolTip(tr("NetworkSettingsToolTip"));
    m_viewLogAction->setToolTip(tr("ViewLogToolTip"));
    m_standardToolBar->addAction(m_logOnAction);
    m_standardToolBar->addAction(m_logOffAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_networkSettingsAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_viewLogAction);
    m_standardToolBar->addSeparator();
}

void AbstractConsoleView::setConsoleCaption(QString const& serverName)
{
    setWindowCaption(tr("ConsoleViewWindowTitle"), serverName);
}

bool AbstractConsoleView::isLoggedOn(common::Ercode majorErcode)
{
    // User id 0 means that nobody is logged on; ConsoleView::logOff relies on the same value.
    return majorErcode == common::NoEr && TheRegistry::instance()->getUserId() != 0;
}

void AbstractConsoleView::authenticateUserReplyHandler(common::Opcode,
                                                       common::Opcode,
                                                       std::string const&,
                                                       common::Ercode majorErcode,
                                                       common::Ercode minorErcode,
                                                       std::string const&)
{
    // Set for refusals as well, since it records only that a reply came. On success m_logOnFailure
    // stays empty, which tellFailedLogOn takes as nothing to tell.
    m_logOnAnswered = true;
    if (isLoggedOn(majorErcode)) {
        setLogOnActionsEnabled(true);
        m_statusBar->showMessage(tr("AuthenticateUserNoEr"), AuthenticatedMessageTimeout);
        return;
    }
    m_logOnFailure = AuthenticationFailure::fromErcodes(majorErcode, minorErcode);
}

void AbstractConsoleView::tellFailedLogOn()
{
    // A missing reply is turned into a failure of its own, so it is shown through the same box as
    // a refusal by the server.
    if (!m_logOnAnswered) {
        qWarning("The log-on got no answer from the server.");
        m_logOnFailure = AuthenticationFailure::fromErcodes(common::ServiceNoReplyEr, 0);
    }
    if (!m_logOnFailure) {
        return;
    }
    // Copied and cleared before the box opens, because exec runs an event loop during which the
    // member could change.
    AuthenticationFailure const failure = *m_logOnFailure;
    m_logOnFailure.reset();
    QMessageBox box(failure.icon, tr("AuthenticateUser"), failure.text, QMessageBox::Ok, this);
    box.exec();
}

void AbstractConsoleView::logOn()
{
    const NetworkSettings settings;
    LogonDialog dialog(this);
    dialog.initialize(settings.getServerName(), settings.getServerPort(), settings.getDefaultTimeZone());
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    QString password = dialog.takeUserPassword();
    // Declared after password and so destroyed before it, which lets the wipe reach a string that
    // still exists on each way out of the method.
    secret::WipeOnExit const wipe(password);
    // Forgets the previous attempt. A leftover true would hide that this log-on got no answer, and
    // a leftover failure would be told again.
    m_logOnAnswered = false;
    m_logOnFailure.reset();
    logOnWithNamePassword(dialog.getUserName(), password, dialog.getServerName(), dialog.getServerPort(),
                          dialog.getDefaultTimeZone());
    // Relies on the request having been answered inside the call above; with a queued delivery
    // this would report a missing answer for every log-on.
    tellFailedLogOn();
}

// The result says whether the window may close. This version never objects, but an override can
// return false to keep the session open.
bool AbstractConsoleView::logOff()
{
    setLogOnActionsEnabled(false);
    return true;
}

void AbstractConsoleView::networkSettings()
{
    NetworkSettings settings;
    NetworkSettingsDialog dialog(this);
    dialog.initialize(settings.getServerName(), settings.getServerPort(), settings.getDefaultTimeZone());
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Stored only after the dialog is accepted. logOn reads the settings anew each time, so the
    // next log-on dialog starts from these values.
    settings.setServerPort(dialog.getServerPort());
    settings.setServerName(dialog.getServerName());
    settings.setDefaultTimeZone(dialog.getDefaultTimeZone());
}

void AbstractConsoleView::toggleViewLog(bool toggled)
{
    m_eventLog->setCollecting(toggled);
}

void AbstractConsoleView::receiveEvent(common::Evcode const majorEvcode, common::Evcode const, std::string const& event)
{
    // Events that arrive while the log action is unchecked are dropped, not kept for later.
    if (majorEvcode != common::LogEventEv || !m_viewLogAction->isChecked() || event.empty()) {
        return;
    }
    m_eventLog->appendRecord(QString::fromStdString(event));
}

void AbstractConsoleView::closeEvent(QCloseEvent* event)
{
    // Closing the window is a log-off: when logOff returns false the event is ignored and the
    // window stays open.
    event->setAccepted(logOff());
}

void AbstractConsoleView::setLogOnActionsEnabled(bool loggedOn)
{
    m_logOnAction->setEnabled(!loggedOn);
    // Network settings are locked during a session, so they can be edited only while logged off.
    m_networkSettingsAction->setEnabled(!loggedOn);
    m_logOffAction->setEnabled(loggedOn);
}
