/*
 * Builds a whole ApplicationComponent for each test and watches what travels through it. Requests
 * triggered in the console are observed at the system connector, at the bottom, and events are fed
 * in by emitting the clock component's signal and observed in windows. The other tests look at
 * construction, which opens the console and starts the clock, and at destruction, which stops the
 * clock, closes the console and saves its geometry. m_component owns the component under test, and
 * cleanup() destroys it before the next one is built.
 */
#include "support/applicationidentity.h"
#include "support/consoletesting.h"

#include "application/applicationcomponent.h"
#include "component/clockcomponent.h"
#include "view/consoleview.h"
#include "view/eventlog.h"

#include "gui/abstract/abstractviewwindow.h"
#include "resources/data/dataresources.h"
#include "resources/translations/translations.h"

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <vector>

using namespace consoletesting;

// A window that writes down, under its name, every event it receives.
class RecordingWindow : public AbstractViewWindow
{
    Q_OBJECT

public:
    // The list is not owned and has to outlive the window; several windows can share it, which is
    // how their relative order is recorded.
    RecordingWindow(QString const& name, QStringList* received)
        : AbstractViewWindow(nullptr)
        , m_name(name)
        , m_received(received)
    {
    }

protected slots:
    void receiveEvent(common::Evcode const majorEvcode, common::Evcode const, std::string const&) override
    {
        // Only the major code is kept, so an event with code 12 reaches a window called first as
        // "first:12".
        m_received->append(QStringLiteral("%1:%2").arg(m_name).arg(majorEvcode));
    }

private:
    const QString m_name;
    QStringList* const m_received;
};

class TestApplicationComponent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void consoleOpensOnStartAndClockRuns();
    void otherEventsOpenNoFurtherConsole();
    void eventsFromBelowReachTheConsole();
    void consoleRequestsTravelDownTheBus();
    void windowsReceiveInOrderOfAttachment();
    void deletingStopsClockBeforeTheBusGoes();
    void deletingClosesTheConsoleAndSavesItsGeometry();

private:
    ApplicationComponent* build();

    QTranslator m_translator;
    std::unique_ptr<ApplicationComponent> m_component;
};

void TestApplicationComponent::initTestCase()
{
    testsupport::SetApplicationIdentity();
    // The tests close the last window repeatedly, which would otherwise ask the application to
    // quit.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(translations::Install(m_translator));
    QVERIFY(resources::LoadTimeZoneDatabase());
}

void TestApplicationComponent::cleanup()
{
    // Windows deleted through deleteLater() go only with the posted events sent next, so both
    // steps come before the check that no console is left.
    m_component.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(openWindows<ConsoleView>().isEmpty());
}

ApplicationComponent* TestApplicationComponent::build()
{
    // The new component is constructed before the assignment destroys a former one, so a second
    // call within a test would have both alive for a moment. The returned pointer is valid until
    // m_component is reset.
    m_component = std::make_unique<ApplicationComponent>(nullptr);
    return m_component.get();
}

void TestApplicationComponent::consoleOpensOnStartAndClockRuns()
{
    ApplicationComponent const* const component = build();
    // No events are run in between, so the console has to be open by the time the constructor
    // returns.
    QList<ConsoleView*> const consoles = openWindows<ConsoleView>();
    QCOMPARE(consoles.size(), 1);
    QVERIFY(consoles.first()->isVisible());

    ClockComponent const* const clock = component->findChild<ClockComponent*>();
    QVERIFY(clock);
    QTimer const* const timer = clock->findChild<QTimer*>();
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), ClockComponent::TickInterval);
}

void TestApplicationComponent::otherEventsOpenNoFurtherConsole()
{
    ApplicationComponent* const component = build();
    // Neither a start event with this minor code nor a clock tick may add to the console opened by
    // construction.
    component->serviceConnector()->receiveEvent(common::ApplicationStartEv, 0x7FFFFF00, std::string());
    component->serviceConnector()->receiveEvent(common::ClockTickEv, common::NoEv, std::string());
    QCOMPARE(openWindows<ConsoleView>().size(), 1);
}

void TestApplicationComponent::eventsFromBelowReachTheConsole()
{
    ApplicationComponent const* const component = build();
    ConsoleView* const console = openWindows<ConsoleView>().first();
    findAction(console, "View Log")->trigger();
    ClockComponent* const clock = component->findChild<ClockComponent*>();
    emit clock->deliverEvent(common::LogEventEv, 7, "CEF:0|from|below");
    EventLog const* const log = console->findChild<EventLog*>();
    // Only the end is compared, because the log puts text of its own before the message.
    QVERIFY(log->toPlainText().endsWith(" CEF:0|from|below"));
}

void TestApplicationComponent::consoleRequestsTravelDownTheBus()
{
    ApplicationComponent const* const component = build();
    std::vector<common::Opcode> reachedBottom;
    // Ends the connection when the test returns. It is declared after reachedBottom and so
    // destroyed before it; otherwise the requests sent while cleanup() deletes the component would
    // be written to a vector that is gone.
    const QObject listening;
    connect(component->systemConnector(), &SystemConnector::deliverRequest, &listening,
            [&](common::Opcode major, common::Opcode, std::string const&) { reachedBottom.push_back(major); });
    QAction* const documentBrowser = findAction(openWindows<ConsoleView>().first(), "Document Browser...");
    // trigger() does nothing on a disabled action.
    documentBrowser->setEnabled(true);
    documentBrowser->trigger();
    QCOMPARE(reachedBottom, std::vector<common::Opcode>{common::NewDocumentBrowserOp});
}

void TestApplicationComponent::windowsReceiveInOrderOfAttachment()
{
    ApplicationComponent* const component = build();
    QStringList received;
    RecordingWindow first("first", &received);
    RecordingWindow second("second", &received);
    // Attached in the opposite order to their construction, so that the expected result can come
    // only from the order of attachment.
    QVERIFY(ConnectView(component, &second));
    QVERIFY(ConnectView(component, &first));
    emit component->findChild<ClockComponent*>()->deliverEvent(common::ClockTickEv);
    QCOMPARE(
        received,
        QStringList({QString("second:%1").arg(common::ClockTickEv), QString("first:%1").arg(common::ClockTickEv)}));
}

void TestApplicationComponent::deletingStopsClockBeforeTheBusGoes()
{
    ApplicationComponent const* const component = build();
    QStringList seenAtBottom;
    // Connected without a context object: the connection lasts until the sender is destroyed by
    // the reset() below, while the captured locals still stand.
    connect(
        component->systemConnector(), &SystemConnector::deliverRequest,
        [&](common::Opcode major, common::Opcode, std::string const&) { seenAtBottom.append(QString::number(major)); });
    // Written to the same list as the requests, so that the list shows the stop request coming
    // before the destruction.
    connect(component->systemConnector(), &QObject::destroyed, [&] { seenAtBottom.append("destroyed"); });
    QPointer<QTimer> const timer = component->findChild<ClockComponent*>()->findChild<QTimer*>();
    // Starts as true, so the test also fails if the destroyed signal never arrives. A timer that
    // is already deleted counts as stopped, since the QPointer is then null.
    bool timerActiveWhenBusWent = true;
    connect(component->systemConnector(), &QObject::destroyed,
            [&] { timerActiveWhenBusWent = timer && timer->isActive(); });
    m_component.reset();
    QCOMPARE(seenAtBottom, QStringList({QString::number(common::StopClockOp), "destroyed"}));
    QVERIFY(!timerActiveWhenBusWent);
}

void TestApplicationComponent::deletingClosesTheConsoleAndSavesItsGeometry()
{
    // Cleared first, so that a ConsoleView group found at the end must have been written by this
    // run.
    QSettings().clear();
    build();
    QPointer<ConsoleView> const console = openWindows<ConsoleView>().first();
    m_component.reset();
    // No posted events are sent before this check, so the console has to be deleted within the
    // component's destructor.
    QVERIFY(console.isNull());
    QVERIFY(QSettings().childGroups().contains("ConsoleView"));
}

QTEST_MAIN(TestApplicationComponent)
#include "tst_applicationcomponent.moc"
