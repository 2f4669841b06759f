/*
 * Drives a single console window with no server behind it. Before each test the settings are
 * cleared and a new ConsoleView is wired to a Connector that feeds its event and reply slots,
 * while the requests it emits are collected in m_requests. A test then pushes something in or
 * triggers an action, and compares the widgets, the stored settings or the collected requests.
 * Dialogs and boxes opened by an action are modal and would hold up the test, so the helper that
 * answers them is set up before the action is triggered.
 */
#include "support/applicationidentity.h"
#include "support/consoletesting.h"

#include "view/consoleview.h"
#include "view/eventlog.h"

#include "core/lib/registry.h"
#include "gui/abstract/connector.h"
#include "gui/dialog/logondialog.h"
#include "gui/dialog/networksettingsdialog.h"
#include "gui/dialog/picturedirectoriesdialog.h"
#include "gui/dialog/resetpasswordwizard.h"
#include "resources/data/dataresources.h"
#include "resources/translations/translations.h"

#include "deletefolderreply.pb.h"
#include "deletemessagefolderreply.pb.h"
#include "deletemessagereply.pb.h"

#include <QDir>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>
#include <QTranslator>
#include <QtTest>

#include <tuple>
#include <vector>

// Test data columns keep their values in QVariant, so std::string has to be known as a meta type
// for the reply column of the refused deletions.
Q_DECLARE_METATYPE(std::string)

using namespace consoletesting;

namespace {

using Request = std::tuple<common::Opcode, common::Opcode, std::string>;

// Separators become empty strings, so one list comparison covers both the order of the actions and
// the places of the separators, as in {"Log On...", "Log Off", "", "New"}.
QStringList actionTexts(QList<QAction*> const& actions)
{
    QStringList texts;
    for (QAction const* action : actions) {
        texts.append(action->isSeparator() ? QString() : action->text());
    }
    return texts;
}

// Compares the whole title and returns null when no entry of the menu bar bears it. menusInOrder
// uses the result without a check, which is why it compares the list of titles first: a missing
// title ends the test there.
QMenu* menuTitled(QMainWindow const* window, QString const& title)
{
    for (QAction* action : window->menuBar()->actions()) {
        if (action->text() == title) {
            return action->menu();
        }
    }
    return nullptr;
}

// Gives the wire form of a reply that carries nothing but an SQL code. The mutable accessor
// creates the nested record on first use, so the record counts as present in the serialized reply.
template <typename Reply>
std::string replyWithSqlCode(int sqlCode)
{
    Reply reply;
    reply.mutable_sql_diag_rec()->set_sqlc(sqlCode);
    return reply.SerializeAsString();
}

} // namespace

// The console on its own, with a connector standing in for the top of the
// bus: events and replies are pushed into it, its requests are recorded.
class TestConsoleView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order of their declaration: initTestCase once at the
    // start, init and cleanup around each test.
    void initTestCase();
    void init();
    void cleanup();

    void windowAtStart();
    // A slot ending in _data fills a table for the test of the same name. That test then runs once
    // for each row, with init and cleanup around every run, so rows do not share a window.
    void actionsAtStart_data();
    void actionsAtStart();
    void menusInOrder();
    void standardToolBarInOrder();
    void eventLogShowsOnlyAuditRecordsWhileViewLogIsChecked();
    void failedOutcomeShowsInRed();
    void refusedDeleteOpensNoBoxInTheDelivery_data();
    void refusedDeleteOpensNoBoxInTheDelivery();
    void newActionsSendLocalRequests_data();
    void newActionsSendLocalRequests();
    void networkSettingsStoresConfirmedValues();
    void networkSettingsCancelStoresNothing();
    void cancelledLogOnSendsNothing();
    void pictureDirectoriesStoresRowsAndResetsSearchPaths();
    void resetPasswordRunsWizard();
    void aboutShowsBox();
    void acceptedLogOnWithNobodyRegisteredIsAFailure();
    void closingWhileNobodyIsLoggedOnClosesConsole();

private:
    QAction* action(QString const& text) const;
    void push(common::Evcode majorEvcode, std::string const& event);

    // A member because a translator leaves the application when it is destroyed; a local in
    // initTestCase would be gone before the first test compares a text.
    QTranslator m_translator;
    // A guarded pointer: it turns null when the window is destroyed by its own closing, which the
    // last test checks and cleanup relies on.
    QPointer<ConsoleView> m_console;
    std::unique_ptr<Connector> m_busTop;
    // The requests in the order they were emitted, as major opcode, minor opcode and serialized
    // body.
    std::vector<Request> m_requests;
};

void TestConsoleView::initTestCase()
{
    // A default QSettings finds its place by the organization and application names, so the
    // identity comes before the first use of the settings.
    testsupport::SetApplicationIdentity();
    QVERIFY(translations::Install(m_translator));
    QVERIFY(resources::LoadTimeZoneDatabase());
    // Precondition of the tests that follow: the registry holds user id 0, and no code in this
    // class logs anybody on to change that.
    QVERIFY(TheRegistry::instance()->getUserId() == 0);
}

void TestConsoleView::init()
{
    // Cleared before the window is built, so that values stored by an earlier test, such as the
    // ConsoleView group written on closing, cannot affect the new window.
    QSettings().clear();
    m_requests.clear();
    // The window has no parent and QPointer does not own it, so cleanup has to delete it.
    m_console = new ConsoleView(nullptr);
    m_busTop = std::make_unique<Connector>();
    // Connections made with SIGNAL and SLOT are matched by their text at run time. A changed
    // signature would still compile and just fail to connect, so the result is checked; a failure
    // in init keeps the test function from running.
    QVERIFY(connect(m_busTop.get(), SIGNAL(deliverEvent(common::Evcode, common::Evcode, std::string)), m_console,
                    SLOT(receiveEvent(common::Evcode, common::Evcode, std::string))));
    QVERIFY(connect(
        m_busTop.get(),
        SIGNAL(deliverReply(common::Opcode, common::Opcode, std::string, common::Ercode, common::Ercode, std::string)),
        m_console,
        SLOT(receiveReply(common::Opcode, common::Opcode, std::string, common::Ercode, common::Ercode, std::string))));
    // With no receiver object the lambda is called directly by the signal, so a request is already
    // in m_requests when trigger() returns and the tests need not wait.
    connect(m_console, &ConsoleView::deliverRequest,
            [this](common::Opcode major, common::Opcode minor, std::string const& request) {
                m_requests.emplace_back(major, minor, request);
            });
    m_console->show();
}

void TestConsoleView::cleanup()
{
    // Null after the test that closes the window, and deleting a null pointer does nothing.
    delete m_console;
    m_busTop.reset();
}

QAction* TestConsoleView::action(QString const& text) const
{
    QAction* const found = findAction(m_console, text);
    if (!found) {
        // Names the missing action in the log, as many callers use the result at once and could
        // not tell which text was not found.
        qWarning("no action %s", qPrintable(text));
    }
    return found;
}

// Enters the event at the connector rather than calling the console's slot, so it takes the path
// set up in init. The tests vary the major code and the text; the minor code stays fixed.
void TestConsoleView::push(common::Evcode majorEvcode, std::string const& event)
{
    m_busTop->receiveEvent(majorEvcode, 0x7FFFFF00, event);
}

void TestConsoleView::windowAtStart()
{
    QCOMPARE(m_console->windowTitle(), QString("Console"));
    QCOMPARE(m_console->statusBar()->currentMessage(), QString("Log on to access your account."));
    QVERIFY(!m_console->windowIcon().isNull());
    QVERIFY(qobject_cast<EventLog*>(m_console->centralWidget()));
    // The size of a window with no stored geometry, which holds because init has emptied the
    // settings.
    QCOMPARE(m_console->size(), QSize(640, 480));
    // The search is recursive, so the actions of menus and tool bar are covered too; the text in
    // the second argument tells which one has a shortcut.
    for (QAction const* each : m_console->findChildren<QAction*>()) {
        QVERIFY2(each->shortcut().isEmpty(), qPrintable(each->text()));
    }
}

void TestConsoleView::actionsAtStart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<QString>("toolTip");
    // An empty tool tip in a row means that the action has none of its own, and the test then
    // expects one made from its text.
    QTest::addColumn<bool>("iconInMenu");

    // The two-argument form of arg() fills both places at once: "Log Off" and "Log off to end your
    // session." give "Log Off<p><small>Log off to end your session.</small></p>".
    const QString tip = "%1<p><small>%2</small></p>";
    QTest::newRow("log on") << "Log On..." << true << "Log on to access your account."
                            << tip.arg("Log On", "Log on to access your account.") << true;
    QTest::newRow("log off") << "Log Off" << false << "Log off to end your session."
                             << tip.arg("Log Off", "Log off to end your session.") << true;
    QTest::newRow("network settings") << "Network Settings..." << true << "Configure your network settings."
                                      << tip.arg("Network Settings", "Configure your network settings.") << true;
    QTest::newRow("view log") << "View Log" << true << "View the event log."
                              << tip.arg("View Log", "View the event log.") << true;
    // The heading of a tool tip cannot be derived from the action's text: this one drops the "My",
    // while the two keyring rows below keep it.
    QTest::newRow("user groups") << "My User Groups..." << false << "Create a window to view and edit your user groups."
                                 << tip.arg("User Groups", "Create a window to view and edit your user groups.")
                                 << true;
    QTest::newRow("message browser") << "Message Browser..." << false
                                     << "Create a Message Browser to view and edit your messages."
                                     << tip.arg("Message Browser",
                                                "Create a Message Browser to view and edit your messages.")
                                     << true;
    QTest::newRow("document browser")
        << "Document Browser..." << false << "Create a Document Browser to view and edit your folders and documents."
        << tip.arg("Document Browser", "Create a Document Browser to view and edit your folders and documents.")
        << true;
    QTest::newRow("web browser") << "Web Browser" << false << "Create a Web Browser to view pages on the Web."
                                 << tip.arg("Web Browser", "Create a Web Browser to view pages on the Web.") << true;
    // The status tip ends in "by other users" and the tool tip in "by others", so the two texts
    // are written out separately here and in the folder keys row.
    QTest::newRow("document keys") << "My Document Keyring..." << false
                                   << "Create a window to view document keys created for you by other users."
                                   << tip.arg("My Document Keyring",
                                              "Create a window to view document keys created for you by others.")
                                   << true;
    QTest::newRow("folder keys") << "My Folder Keyring..." << false
                                 << "Create a window to view folder keys created for you by other users."
                                 << tip.arg("My Folder Keyring",
                                            "Create a window to view folder keys created for you by others.")
                                 << true;
    QTest::newRow("picture directories")
        << "Picture Directories..." << false
        << "Edit the directories that are searched for pictures when displaying content." << QString() << true;
    QTest::newRow("restore document") << "Restore Document..." << false << "Restore a document you have deleted."
                                      << tip.arg("Restore Document", "Restore a document you have deleted.") << true;
    QTest::newRow("reset password") << "Reset Password..." << false << "Reset your password."
                                    << tip.arg("Reset Password", "Reset your password.") << true;
    QTest::newRow("about") << "About Quorvane..." << true << QString() << QString() << false;
}

void TestConsoleView::actionsAtStart()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(QString, statusTip);
    QFETCH(QString, toolTip);
    QFETCH(bool, iconInMenu);

    QAction const* const found = action(text);
    // Ends the row here when the action is missing, before the pointer is used.
    QVERIFY(found);
    QCOMPARE(found->isEnabled(), enabled);
    QCOMPARE(found->statusTip(), statusTip);
    // An action without a tool tip of its own shows its text.
    QCOMPARE(found->toolTip(), toolTip.isEmpty() ? QString(text).remove("...") : toolTip);
    QCOMPARE(!found->icon().isNull(), iconInMenu);
    if (iconInMenu) {
        QVERIFY(found->isIconVisibleInMenu());
    }
    // View Log is the one action expected to be a toggle, and like the others it starts unchecked.
    QCOMPARE(found->isCheckable(), text == "View Log");
    QVERIFY(!found->isChecked());
}

void TestConsoleView::menusInOrder()
{
    // Must stay first: the lines below follow the pointers returned by menuTitled, which are null
    // for a title that is not in the menu bar.
    QCOMPARE(actionTexts(m_console->menuBar()->actions()), QStringList({"File", "Edit", "View", "Tools", "Help"}));
    QCOMPARE(actionTexts(menuTitled(m_console, "File")->actions()), QStringList({"Log On...", "Log Off", "", "New"}));
    // New is a submenu and the last entry of File, so it is reached by position and its own
    // actions are compared.
    QCOMPARE(actionTexts(menuTitled(m_console, "File")->actions().last()->menu()->actions()),
             QStringList({"My User Groups...", "", "Message Browser...", "Document Browser...", "", "Web Browser", "",
                          "My Document Keyring...", "My Folder Keyring..."}));
    QCOMPARE(actionTexts(menuTitled(m_console, "Edit")->actions()),
             QStringList({"Network Settings...", "Picture Directories..."}));
    QCOMPARE(actionTexts(menuTitled(m_console, "View")->actions()), QStringList({"View Log"}));
    QCOMPARE(actionTexts(menuTitled(m_console, "Tools")->actions()),
             QStringList({"Restore Document...", "", "Reset Password..."}));
    QCOMPARE(actionTexts(menuTitled(m_console, "Help")->actions()), QStringList({"About Quorvane..."}));
}

void TestConsoleView::standardToolBarInOrder()
{
    QToolBar const* const toolBar = m_console->findChild<QToolBar*>("StandardToolBar");
    QVERIFY(toolBar);
    // The cast only suits the parameter type of toolBarArea(); the call asks for the position and
    // changes nothing.
    QCOMPARE(m_console->toolBarArea(const_cast<QToolBar*>(toolBar)), Qt::TopToolBarArea);
    // The window actions stand directly on the bar, without the New entry that holds them in the
    // File menu, and a separator closes the row, hence the empty string at the end.
    QCOMPARE(actionTexts(toolBar->actions()),
             QStringList({"Log On...",
                          "Log Off",
                          "",
                          "Network Settings...",
                          "",
                          "View Log",
                          "",
                          "My User Groups...",
                          "",
                          "Message Browser...",
                          "Document Browser...",
                          "",
                          "Web Browser",
                          "",
                          "My Document Keyring...",
                          "My Folder Keyring...",
                          "",
                          "Restore Document...",
                          "",
                          "Reset Password...",
                          ""}));
}

void TestConsoleView::eventLogShowsOnlyAuditRecordsWhileViewLogIsChecked()
{
    EventLog const* const log = qobject_cast<EventLog*>(m_console->centralWidget());
    // View Log starts unchecked, so this record must be dropped, not kept for later.
    push(common::LogEventEv, "CEF:0|before|checking");
    QVERIFY(log->document()->isEmpty());

    action("View Log")->trigger();
    QCOMPARE(log->palette().color(QPalette::Base), QColor(255, 255, 255));
    // Neither an empty log event nor an event with another major code may add a line, even when
    // its text looks like a record.
    push(common::LogEventEv, "");
    push(common::ClockTickEv, "CEF:0|not|an|audit|record");
    QVERIFY(log->document()->isEmpty());
    push(common::LogEventEv, "CEF:0|first");
    push(common::LogEventEv, "CEF:0|second");
    // An empty document already has one block. A count of 2 after two records therefore shows that
    // the first one filled that block instead of leaving a blank line above it.
    QCOMPARE(log->document()->blockCount(), 2);
    // Something may precede the record on its line, so only the end is compared; the leading space
    // in the expected text keeps the record apart from it.
    QVERIFY(log->document()->firstBlock().text().endsWith(" CEF:0|first"));

    // Unchecking greys the background and empties the log. Checking again must start from nothing,
    // so the old records are not merely hidden.
    action("View Log")->trigger();
    QCOMPARE(log->palette().color(QPalette::Base), QColor(211, 211, 211));
    QVERIFY(log->document()->isEmpty());
    action("View Log")->trigger();
    QVERIFY(log->document()->isEmpty());
}

void TestConsoleView::failedOutcomeShowsInRed()
{
    EventLog const* const log = qobject_cast<EventLog*>(m_console->centralWidget());
    action("View Log")->trigger();
    // The user name is shown as typed: read as markup it would read
    // /dev/zero without end.
    push(common::LogEventEv,
         "CEF:0|Brantoria Inc|QuorvaneClient|3.0.7|1|Log On|5|outcome=failure "
         "suser=<b>x</b><img src=\"/dev/zero\">");
    // The plain text still has its angle brackets only if the record was inserted as text; tags
    // taken as markup would have vanished from it.
    const QString shown = log->toPlainText();
    QVERIFY2(shown.endsWith("outcome=failure suser=<b>x</b><img src=\"/dev/zero\">"), qPrintable(shown));
    QTextCursor cursor(log->document());
    // charFormat() describes the character before the cursor, hence the + 1. If "outcome" started
    // at 60, position 61 would give the format of its first letter, whereas 60 would give that of
    // the character in front of it.
    cursor.setPosition(shown.indexOf("outcome=failure") + 1);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::red));
}

// Each row: a refused deletion, answered to whichever window asked for it.
void TestConsoleView::refusedDeleteOpensNoBoxInTheDelivery_data()
{
    // The rows vary the operation, the error code and the reply body, including one that cannot be
    // read, but share one expectation: no box during the delivery.
    QTest::addColumn<common::Opcode>("majorOpcode");
    QTest::addColumn<common::Ercode>("majorErcode");
    QTest::addColumn<std::string>("reply");

    QTest::newRow("folder") << common::DeleteFolderOp << common::DatabaseEr
                            << replyWithSqlCode<DeleteFolderReply>(-532);
    QTest::newRow("message folder") << common::DeleteMessageFolderOp << common::DatabaseEr
                                    << replyWithSqlCode<DeleteMessageFolderReply>(-532);
    QTest::newRow("message") << common::DeleteMessageOp << common::DatabaseEr
                             << replyWithSqlCode<vesk::DeleteMessageReply>(-532);
    QTest::newRow("other sql code") << common::DeleteFolderOp << common::DatabaseEr
                                    << replyWithSqlCode<DeleteFolderReply>(-803);
    QTest::newRow("other error") << common::DeleteFolderOp << common::DatabaseExecuteStatementEr
                                 << replyWithSqlCode<DeleteFolderReply>(-532);
    QTest::newRow("unreadable reply") << common::DeleteMessageOp << common::DatabaseEr << std::string("\xff\xff", 2);
    QTest::newRow("other operation") << common::DeleteDocumentOp << common::DatabaseEr
                                     << replyWithSqlCode<DeleteFolderReply>(-532);
}

// The reply arrives while the bus delivers it, where no box may open: the
// window that asked for the deletion explains it once the bus has returned.
void TestConsoleView::refusedDeleteOpensNoBoxInTheDelivery()
{
    QFETCH(common::Opcode, majorOpcode);
    QFETCH(common::Ercode, majorErcode);
    QFETCH(std::string, reply);

    // Set up before the reply goes in, so that a box opened inside the delivery would be noticed.
    auto const seen = answerNextMessageBox();
    // A reply to somebody else's request: the minor opcode is not the console's.
    m_busTop->receiveReply(majorOpcode, 0x7FFFFF00, std::string(), majorErcode, 1, reply);
    QVERIFY(!seen->shown);
}

void TestConsoleView::newActionsSendLocalRequests_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<common::Opcode>("majorOpcode");
    QTest::newRow("user groups") << "My User Groups..." << common::NewUserGroupBrowserOp;
    QTest::newRow("message browser") << "Message Browser..." << common::NewMessageBrowserOp;
    QTest::newRow("document browser") << "Document Browser..." << common::NewDocumentBrowserOp;
    QTest::newRow("web browser") << "Web Browser" << common::NewWebBrowserOp;
    QTest::newRow("document keys") << "My Document Keyring..." << common::NewDocumentKeysOp;
    QTest::newRow("folder keys") << "My Folder Keyring..." << common::NewFolderKeysOp;
}

void TestConsoleView::newActionsSendLocalRequests()
{
    QFETCH(QString, text);
    QFETCH(common::Opcode, majorOpcode);
    QAction* const newWindow = action(text);
    // These actions are disabled until a log-on, as the table of actionsAtStart shows, and a
    // disabled action ignores trigger().
    newWindow->setEnabled(true);
    newWindow->trigger();
    // A second trigger must send a second, equal request: the console does not remember that it
    // has already asked for such a window.
    newWindow->trigger();
    const Request expected{majorOpcode, common::NoOp, std::string()};
    // Checked before the elements are read, since indexing past the end of the vector is
    // undefined.
    QCOMPARE(m_requests.size(), std::size_t(2));
    QVERIFY(m_requests[0] == expected);
    QVERIFY(m_requests[1] == expected);
}

void TestConsoleView::networkSettingsStoresConfirmedValues()
{
    auto const answering = answerNextModal<NetworkSettingsDialog>([](NetworkSettingsDialog* dialog) {
        // Makes sure that the action opened the plain settings dialog and not the log-on dialog.
        QVERIFY(!qobject_cast<LogonDialog*>(dialog));
        QCOMPARE(dialog->getServerPort(), 1024);
        QCOMPARE(dialog->getDefaultTimeZone(), QString("America/New_York"));
        dialog->accept();
    });
    // Returns once the dialog has been accepted by the handler above, so the settings can be read
    // right after it.
    action("Network Settings...")->trigger();
    QSettings settings;
    QCOMPARE(settings.value("NetworkSettings/ServerPort").toUInt(), 1024u);
    QCOMPARE(settings.value("NetworkSettings/ServerName").toString(), QString());
    QCOMPARE(settings.value("NetworkSettings/DefaultTimeZone").toString(), QString("America/New_York"));
    QVERIFY(m_requests.empty());
}

void TestConsoleView::networkSettingsCancelStoresNothing()
{
    auto const answering =
        answerNextModal<NetworkSettingsDialog>([](NetworkSettingsDialog* dialog) { dialog->reject(); });
    action("Network Settings...")->trigger();
    // allKeys() gives full paths such as "NetworkSettings/ServerPort", so filtering by the group
    // name finds whatever was stored below it.
    QVERIFY(QSettings().allKeys().filter("NetworkSettings").isEmpty());
}

void TestConsoleView::cancelledLogOnSendsNothing()
{
    {
        QSettings settings;
        settings.setValue("NetworkSettings/ServerName", "stored.example");
        // Differs from the 1024 that the dialog offers with empty settings, so a dialog that
        // ignored the stored port would be found out.
        settings.setValue("NetworkSettings/ServerPort", 4000);
    }
    // Values are carried out of the handler and compared later, because a failing QCOMPARE inside
    // the lambda would leave only the lambda and not the test.
    QString shownServer;
    int shownPort = 0;
    auto const answering = answerNextModal<LogonDialog>([&](LogonDialog* dialog) {
        shownServer = dialog->getServerName();
        shownPort = dialog->getServerPort();
        dialog->reject();
    });
    action("Log On...")->trigger();
    QCOMPARE(shownServer, QString("stored.example"));
    QCOMPARE(shownPort, 4000);
    QVERIFY(m_requests.empty());
    QVERIFY(action("Log On...")->isEnabled());
}

void TestConsoleView::pictureDirectoriesStoresRowsAndResetsSearchPaths()
{
    // The temporary directory, an existing path that differs from the home directory made below,
    // so the two rows can be told apart.
    const QString stored = QDir::tempPath();
    {
        QSettings settings;
        settings.beginWriteArray("MachineSettings/PictureDirectories");
        settings.setArrayIndex(0);
        settings.setValue("PictureDirectory", stored);
        settings.endArray();
    }
    QStringList rows;
    auto const answering = answerNextModal<PictureDirectoriesDialog>([&](PictureDirectoriesDialog* dialog) {
        const QListWidget* const list = dialog->getDirectoryListWidget();
        for (int row = 0; row < list->count(); ++row) {
            rows.append(list->item(row)->text());
        }
        dialog->accept();
    });
    // A home with a pictures directory: it is shown first but never stored.
    const QTemporaryDir home;
    QVERIFY(QDir(home.path()).mkdir("Pictures"));
    // QDir::homePath() follows HOME on Unix, so the variable is changed before the path is
    // computed and before the dialog opens.
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    const QString homePictures = QDir::homePath() + "/Pictures";

    // Emptied first, so that the list compared at the end can come only from confirming the
    // dialog.
    QDir::setSearchPaths("pictures", {});
    QAction* const pictureDirectories = action("Picture Directories...");
    pictureDirectories->setEnabled(true);
    pictureDirectories->trigger();
    // Put back before the comparisons: a failing one returns at once and would leave HOME naming a
    // directory that is removed with the local object.
    qputenv("HOME", previousHome);

    QCOMPARE(rows, QStringList({homePictures, stored}));
    QCOMPARE(QDir::searchPaths("pictures"), QStringList({homePictures, stored}));
    QSettings settings;
    // The dialog showed two rows, yet the stored array has one entry: the home directory's row was
    // left out when saving.
    QCOMPARE(settings.beginReadArray("MachineSettings/PictureDirectories"), 1);
    settings.setArrayIndex(0);
    QCOMPARE(settings.value("PictureDirectory").toString(), stored);
}

void TestConsoleView::resetPasswordRunsWizard()
{
    // Proves that the handler ran; without it the test would also pass if no wizard opened, since
    // an empty request list looks the same.
    bool shown = false;
    auto const answering = answerNextModal<ResetPasswordWizard>([&](ResetPasswordWizard* wizard) {
        shown = true;
        QCOMPARE(wizard->parentWidget(), static_cast<QWidget*>(m_console));
        wizard->reject();
    });
    QAction* const resetPassword = action("Reset Password...");
    resetPassword->setEnabled(true);
    resetPassword->trigger();
    QVERIFY(shown);
    QVERIFY(m_requests.empty());
}

void TestConsoleView::aboutShowsBox()
{
    auto const seen = answerNextMessageBox();
    action("About Quorvane...")->trigger();
    QVERIFY(seen->shown);
}

// The failure is told once the bus has returned from the log-on, not while
// it delivers the reply.
void TestConsoleView::acceptedLogOnWithNobodyRegisteredIsAFailure()
{
    // Two handlers are pending in this test: this one for the message box and the one below for
    // the log-on dialog that comes before it.
    auto const seen = answerNextMessageBox();
    bool shownInTheDelivery = false;
    // Plays the server: the answer goes in while the console is still emitting its request, so the
    // reply slot runs nested inside the send.
    connect(m_console, &ConsoleView::deliverRequest, m_busTop.get(),
            [this, &seen, &shownInTheDelivery](common::Opcode majorOpcode, common::Opcode, std::string const&) {
                if (majorOpcode == common::AuthenticateUserOp) {
                    m_busTop->receiveReply(common::AuthenticateUserOp, common::NoOp, std::string(), common::NoEr,
                                           common::NoEr, std::string());
                    // Taken the moment receiveReply returns, still inside the request. The box may
                    // be seen only after this point, which the two checks after the trigger tell
                    // apart.
                    shownInTheDelivery = seen->shown;
                }
            });
    auto const answering = answerNextModal<LogonDialog>([](LogonDialog* dialog) { dialog->accept(); });
    action("Log On...")->trigger();
    QVERIFY(!shownInTheDelivery);
    QVERIFY(seen->shown);
    // The reply reports NoEr in both codes, so the failure comes from the console's own check and
    // not from an error sent by the server.
    QCOMPARE(seen->icon, QMessageBox::Critical);
    QCOMPARE(seen->text,
             QString("Authentication failed (with major error code 1 and minor error code 1); "
                     "please contact your Quorvane Administrator."));
    // The actions and the title must be back to what they were before the attempt, so that the
    // user can try again.
    QVERIFY(action("Log On...")->isEnabled());
    QVERIFY(!action("Log Off")->isEnabled());
    QVERIFY(!action("Document Browser...")->isEnabled());
    QCOMPARE(m_console->windowTitle(), QString("Console"));
}

void TestConsoleView::closingWhileNobodyIsLoggedOnClosesConsole()
{
    // Otherwise closing the last visible window would ask the test application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(m_console->close());
    // Deferred deletion waits for the event loop, which the test does not enter; sending these
    // events by hand destroys the window now, so the guarded pointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_console.isNull());
    QVERIFY(m_requests.empty());
    // Closing stores the window's state under this group. init cleared the settings, so the group
    // can only have been written during this test.
    QVERIFY(QSettings().childGroups().contains("ConsoleView"));
}

// Supplies main() with the application object and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestConsoleView)
#include "tst_consoleview.moc"
