/*
 * Starts the program through application::RunProgram() and tests it from within. A start-up
 * function, called while the application object is constructed, queues a timer; the timer fires
 * when the event loop runs, executes the tests and leaves the loop with their result as exit code.
 * The tests only read the state that start-up has produced, so they do not depend on each other's
 * order.
 */
#include "support/consoletesting.h"

#include "application/program.h"
#include "component/clockcomponent.h"
#include "core/lib/timezonedatabase.h"
#include "gui/lib/spellchecker.h"
#include "gui/log/logger.h"
#include "gui/log/qtmessages.h"
#include "view/consoleview.h"

#include <ace/Log_Msg.h>

#include <hunspell/hunspell.hxx>

#include <QApplication>
#include <QDir>
#include <QMetaType>
#include <QResource>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include <sys/prctl.h>
#include <sys/resource.h>

// The program run in this process exactly as its entry point runs it; the
// tests run inside its event loop, once start-up is over, and what they find
// is what start-up has set. The executable sits beside the program so that
// the resource file is found where the program finds it.
namespace {

// Read before Qt Test puts its own message handler in place.
QtMessageHandler s_messageHandlerAtStartUp = nullptr;

class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void logsOnSystemLogWithQtsMessages();
    void keepsMemoryOutOfCoreFiles();
    void setsIdentity();
    void asksForPlastiqueStyle();
    void registersResources_data();
    void registersResources();
    void installsTranslation();
    void loadsZoneTable();
    void loadsDictionary();
    void registersRecordTypes_data();
    void registersRecordTypes();
    void startsClock();
    void showsConsole();
};

void TestProgram::logsOnSystemLogWithQtsMessages()
{
    QCOMPARE(QString(ACE_Log_Msg::program_name()), QString("QuorvaneClient"));
    // ACE keeps these flags for each thread, so this looks at the thread that runs the tests,
    // while the priority mask below is the one of the process.
    QVERIFY(ACE_LOG_MSG->flags() & ACE_Log_Msg::SYSLOG);
    QCOMPARE(ACE_LOG_MSG->priority_mask(ACE_Log_Msg::PROCESS), logger::PriorityMask);
    QVERIFY(s_messageHandlerAtStartUp == &logger::WriteQtMessage);
}

void TestProgram::keepsMemoryOutOfCoreFiles()
{
    // The kernel answers 0 for a process that is not dumpable.
    QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
    // Starts as unlimited, so that the zeros checked below must come from getrlimit().
    rlimit limit = {RLIM_INFINITY, RLIM_INFINITY};
    QCOMPARE(getrlimit(RLIMIT_CORE, &limit), 0);
    QCOMPARE(limit.rlim_cur, rlim_t(0));
    // With the hard limit at 0 too, an unprivileged process cannot raise the soft limit again.
    QCOMPARE(limit.rlim_max, rlim_t(0));
}

void TestProgram::setsIdentity()
{
    QCOMPARE(QCoreApplication::applicationName(), QString("QuorvaneClient"));
    QCOMPARE(QCoreApplication::applicationVersion(), QString("3.0.7"));
    QCOMPARE(QCoreApplication::organizationName(), QString("Brantoria Inc"));
    QCOMPARE(QCoreApplication::organizationDomain(), QString("brantoria.example"));
    // The names the settings store keeps the configuration under.
    const QString configuration =
        QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Brantoria Inc/QuorvaneClient.conf");
    // Needs XDG_CONFIG_HOME in the environment: without it QSettings falls back to the .config
    // directory in the home directory, and the paths differ.
    QCOMPARE(QSettings().fileName(), configuration);
}

void TestProgram::asksForPlastiqueStyle()
{
    // Compared in lower case, so the spelling of the style's key does not matter.
    QCOMPARE(QApplication::style()->objectName().toLower(), QString("plastique"));
}

void TestProgram::registersResources_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("translation") << ":translations/client_en.qm";
    QTest::newRow("zone table") << ":resources/resource.tmz";
    QTest::newRow("dictionary") << ":resources/resource.dic";
    QTest::newRow("affix file") << ":resources/resource.aff";
    QTest::newRow("compiled-in image") << ":icons/32x32/log_in.png";
    QTest::newRow("licence from the resource file") << ":legal/license.txt";
    QTest::newRow("image from the resource file") << ":icons/32x32/edit.png";
}

void TestProgram::registersResources()
{
    QFETCH(QString, path);
    // A QResource is valid only if its path is found in a registered resource, so this covers both
    // the compiled-in data and the separate resource file.
    QVERIFY(QResource(path).isValid());
}

void TestProgram::installsTranslation()
{
    // translate() returns the source text when it finds no translation, so "DatabaseErMsg" would
    // come back if none were installed.
    QCOMPARE(QCoreApplication::translate("ReplyLogEvent", "DatabaseErMsg"), QString("database error"));
    QCOMPARE(QCoreApplication::translate("SelectGroupLogEvent", "Name"), QString("select group"));
}

void TestProgram::loadsZoneTable()
{
    boost::local_time::tz_database const& table = TheTimeZoneDatabase::instance()->getTimeZoneDatabase();
    // An unknown region gives a null pointer, which fails the check.
    QVERIFY(table.time_zone_from_region("America/New_York"));
    QVERIFY(table.time_zone_from_region("Asia/Tokyo"));
}

void TestProgram::loadsDictionary()
{
    Hunspell* const engine = TheSpellChecker::instance()->getSpellChecker();
    QVERIFY(engine);
    QVERIFY(engine->spell(std::string("necessary")));
    // The misspelt word has to be refused, or an engine that accepts everything would pass.
    QVERIFY(!engine->spell(std::string("necesary")));
}

void TestProgram::registersRecordTypes_data()
{
    QTest::addColumn<QByteArray>("name");

    for (char const* name : {"User", "Folder", "Document", "GroupKey", "FolderKey", "DocumentKey", "SecurityDescriptor",
                             "vesk::Message", "MessageFolder"}) {
        QTest::newRow(name) << QByteArray(name);
    }
}

void TestProgram::registersRecordTypes()
{
    QFETCH(QByteArray, name);
    // The lookup is by name at run time, so a type that start-up did not register under exactly
    // this name gives UnknownType.
    QVERIFY(QMetaType::type(name.constData()) != QMetaType::UnknownType);
}

void TestProgram::startsClock()
{
    // findChild() searches the whole tree, so the clock may lie at any depth below the application
    // object.
    ClockComponent const* const clock = qApp->findChild<ClockComponent*>();
    QVERIFY(clock);
    QTimer const* const timer = clock->findChild<QTimer*>();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), ClockComponent::TickInterval);
}

void TestProgram::showsConsole()
{
    QList<ConsoleView*> const consoles = consoletesting::openWindows<ConsoleView>();
    QCOMPARE(consoles.size(), 1);
    QVERIFY(consoles.front()->isWindow());
    QVERIFY(consoles.front()->isVisible());
}

// Called by the application object's constructor: the tests wait for the
// event loop, where the program has finished its start-up.
void TestOnceRunning()
{
    // The constructor is too early to test anything, as the rest of start-up follows it; a timer
    // of 0 ms waits for the event loop.
    QTimer::singleShot(0, [] {
        // Installing a handler is how the current one is learned, since the call returns the
        // former handler. Null selects Qt's default for a moment, and the next line puts the
        // program's handler back.
        s_messageHandlerAtStartUp = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(s_messageHandlerAtStartUp);
        TestProgram test;
        QCoreApplication::exit(QTest::qExec(&test, QCoreApplication::arguments()));
    });
}

} // namespace

// Registered during static initialisation, so it is in place before RunProgram() creates the
// application object.
Q_COREAPP_STARTUP_FUNCTION(TestOnceRunning)

int main(int argc, char** argv)
{
    return application::RunProgram(argc, argv);
}

#include "tst_program.moc"
