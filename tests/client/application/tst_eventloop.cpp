/*
 * Runs application::RunEventLoop() to its end and checks what it leaves behind. A timer looks at
 * the console from inside the loop and then ends it. main() builds the AbstractApplication, which
 * the cast of qApp in the test relies on.
 */
#include "support/applicationidentity.h"
#include "support/consoletesting.h"

#include "application/abstractapplication.h"
#include "application/eventloop.h"
#include "view/consoleview.h"

#include "resources/data/dataresources.h"
#include "resources/translations/translations.h"

#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

class TestEventLoop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void runsWithConsoleAndTakesItDownOnReturn();
};

void TestEventLoop::initTestCase()
{
    testsupport::SetApplicationIdentity();
    QVERIFY(resources::LoadTimeZoneDatabase());
}

void TestEventLoop::runsWithConsoleAndTakesItDownOnReturn()
{
    QTranslator translator;
    QVERIFY(translations::Install(translator));
    QPointer<ConsoleView> console;
    bool visible = false;
    // Queued now but fired only once the loop runs. value(0) gives null if no console is open, so
    // visible then stays false.
    QTimer::singleShot(0, [&] {
        console = consoletesting::openWindows<ConsoleView>().value(0);
        visible = console && console->isVisible();
        // A code other than 0 shows that the loop's own result is returned.
        QCoreApplication::exit(3);
    });
    QCOMPARE(application::RunEventLoop(*static_cast<AbstractApplication*>(qApp)), 3);
    QVERIFY(visible);
    // The console left open when the loop ended is gone with the bus, while
    // the application object still stands.
    QVERIFY(console.isNull());
}

int main(int argc, char** argv)
{
    AbstractApplication application(argc, argv);
    TestEventLoop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_eventloop.moc"
