/*
 * Checks how a Mode applies registered property values and sends its signals when it switches from
 * one mode to another. PropertyLog turns each property write into a line of text, and the slots
 * connected in init() add a line for each signal to the same list, so one comparison covers
 * values, signals and their order. Warnings are caught separately through LogCapture. Init()
 * builds all of this afresh for each test, and cleanup() takes it down in a fixed order.
 */
#include "gui/lib/mode.h"
#include "support/logcapture.h"

#include <QtTest>

// An object whose two properties log every write, so that a test sees which
// values a Mode applied and in which order.
class PropertyLog : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString alpha READ alpha WRITE setAlpha)
    Q_PROPERTY(QString beta READ beta WRITE setBeta)

public:
    // Keeps a reference to the caller's list, which therefore has to outlive this object.
    explicit PropertyLog(QStringList& log)
        : m_log(log)
    {
    }

    QString alpha() const { return m_alpha; }
    QString beta() const { return m_beta; }
    void setAlpha(QString const& value) { write("alpha", m_alpha, value); }
    void setBeta(QString const& value) { write("beta", m_beta, value); }

private:
    // Logs the write even if the value is the same as before, so a value applied twice shows up as
    // two lines, such as "alpha=in" twice.
    void write(char const* name, QString& field, QString const& value)
    {
        field = value;
        m_log << QStringLiteral("%1=%2").arg(QLatin1String(name), value);
    }

    QStringList& m_log;
    QString m_alpha;
    QString m_beta;
};

class TestMode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstSwitchOnlyEnters();
    void switchLeavesOldModeThenEntersNew();
    void switchingToCurrentModeLeavesAndEnters();
    void unregisteredModeChangesNothing();
    void latestRegisteredValueIsAppliedFirst();
    void secondValueForSamePropertyIsRefused();
    void valueForUnregisteredModeIsNotKept();
    void secondRegistrationOfModeKeepsItsValues();
    void modeWithoutValuesOnlySignals();

private:
    // The warnings the Mode logged, without the "[file:line] " prefix.
    QStringList warnings() const;

    // Holds what was logged since init(), which warnings() reads.
    std::unique_ptr<LogCapture> m_capture;
    std::unique_ptr<QObject> m_owner;
    // Owned by m_owner as its parent, so it must not be deleted here; it dangles once m_owner is
    // reset.
    Mode* m_mode = nullptr;
    std::unique_ptr<PropertyLog> m_object;
    QStringList m_log;
};

// The capture starts before the Mode exists, so that nothing the Mode logs is missed. The list is
// cleared because it is a member and would otherwise carry lines over from the test before.
void TestMode::init()
{
    m_capture = std::make_unique<LogCapture>();
    m_log.clear();
    m_owner = std::make_unique<QObject>();
    m_mode = new Mode(m_owner.get());
    m_object = std::make_unique<PropertyLog>(m_log);
    // The signals are logged with the mode that is current when they arrive.
    connect(m_mode, &Mode::leaveMode, m_mode,
            [this](int mode) { m_log << QStringLiteral("leave %1 current %2").arg(mode).arg(m_mode->getMode()); });
    // The Mode is also the context object of the connection, so the lambda is disconnected when
    // the Mode is destroyed.
    connect(m_mode, &Mode::enterMode, m_mode,
            [this](int mode) { m_log << QStringLiteral("enter %1 current %2").arg(mode).arg(m_mode->getMode()); });
}

// The Mode goes first, while the object whose properties were registered with it still exists. The
// capture goes last and so stays in place while the others are destroyed.
void TestMode::cleanup()
{
    m_owner.reset();
    m_object.reset();
    m_capture.reset();
}

// An entry that isn't a warning from mode.cpp is not dropped but returned with "unexpected: " in
// front. It then fails any comparison with the expected warnings, including the check for an empty
// list.
QStringList TestMode::warnings() const
{
    QStringList texts;
    for (LogCapture::Entry const& entry : m_capture->entries()) {
        const QString text = QString::fromStdString(entry.text);
        bool const fromMode =
            entry.priority == LM_WARNING && text.startsWith('[') && text.contains("mode.cpp:") && text.endsWith('\n');
        // For example, "[mode.cpp:12] Unregistered mode.\n" is cut after "] " and loses its line
        // feed, leaving "Unregistered mode.".
        texts << (fromMode ? text.mid(text.indexOf("] ") + 2).chopped(1) : "unexpected: " + text);
    }
    return texts;
}

// Before the first switch the mode is -1, which stands for no mode: there is nothing to leave, so
// the Leave value for beta is never written and no leave signal comes.
void TestMode::firstSwitchOnlyEnters()
{
    QCOMPARE(m_mode->getMode(), -1);
    m_mode->registerMode(0);
    m_mode->registerProp(0, Mode::Enter, m_object.get(), "alpha", "in");
    m_mode->registerProp(0, Mode::Leave, m_object.get(), "beta", "out");

    m_mode->setMode(0);

    QCOMPARE(m_mode->getMode(), 0);
    QCOMPARE(m_log, QStringList({"alpha=in", "enter 0 current 0"}));
    QVERIFY(warnings().isEmpty());
}

// Values are written before the signal of the same step. The mode number changes between the two
// steps: during "leave 0" it is still 0, during "enter 1" it is already 1.
void TestMode::switchLeavesOldModeThenEntersNew()
{
    m_mode->registerMode(0);
    m_mode->registerProp(0, Mode::Enter, m_object.get(), "alpha", "enter0");
    m_mode->registerProp(0, Mode::Leave, m_object.get(), "alpha", "leave0");
    m_mode->registerMode(1);
    m_mode->registerProp(1, Mode::Enter, m_object.get(), "alpha", "enter1");
    m_mode->registerProp(1, Mode::Leave, m_object.get(), "alpha", "leave1");
    m_mode->setMode(0);
    m_log.clear();

    m_mode->setMode(1);

    QCOMPARE(m_log, QStringList({"alpha=leave0", "leave 0 current 0", "alpha=enter1", "enter 1 current 1"}));
    QCOMPARE(m_object->alpha(), QString("enter1"));
}

// A switch to the current mode is not skipped, so it can be used to apply the mode's values again.
void TestMode::switchingToCurrentModeLeavesAndEnters()
{
    m_mode->registerMode(3);
    m_mode->registerProp(3, Mode::Enter, m_object.get(), "alpha", "in");
    m_mode->registerProp(3, Mode::Leave, m_object.get(), "alpha", "out");
    m_mode->setMode(3);
    m_log.clear();

    m_mode->setMode(3);

    QCOMPARE(m_log, QStringList({"alpha=out", "leave 3 current 3", "alpha=in", "enter 3 current 3"}));
}

// The target is checked before anything is left: the Leave value registered for mode 0 is not
// written, and mode 0 stays current.
void TestMode::unregisteredModeChangesNothing()
{
    m_mode->registerMode(0);
    m_mode->registerProp(0, Mode::Leave, m_object.get(), "alpha", "out");
    m_mode->setMode(0);
    m_log.clear();

    m_mode->setMode(1);

    QCOMPARE(m_mode->getMode(), 0);
    QVERIFY(m_log.isEmpty());
    QCOMPARE(warnings(), QStringList{"Unregistered mode."});
}

// Values are applied in the reverse order of registration, which matters when one property's
// setter depends on another.
void TestMode::latestRegisteredValueIsAppliedFirst()
{
    m_mode->registerMode(0);
    m_mode->registerProp(0, Mode::Enter, m_object.get(), "alpha", "a");
    m_mode->registerProp(0, Mode::Enter, m_object.get(), "beta", "b");

    m_mode->setMode(0);

    QCOMPARE(m_log, QStringList({"beta=b", "alpha=a", "enter 0 current 0"}));
}

// The first value stays and the second only causes a warning. Mode, condition, object and property
// tell values apart, so "alpha" may have one value for Enter and one for Leave.
void TestMode::secondValueForSamePropertyIsRefused()
{
    m_mode->registerMode(0);
    m_mode->registerProp(0, Mode::Enter, m_object.get(), "alpha", "first");
    m_mode->registerProp(0, Mode::Enter, m_object.get(), "alpha", "second");
    // The same property under the other condition is another key.
    m_mode->registerProp(0, Mode::Leave, m_object.get(), "alpha", "left");

    m_mode->setMode(0);
    // The second switch to mode 0 is what brings the Leave value out.
    m_mode->setMode(0);

    QCOMPARE(m_log,
             QStringList({"alpha=first", "enter 0 current 0", "alpha=left", "leave 0 current 0", "alpha=first",
                          "enter 0 current 0"}));
    QCOMPARE(warnings(), QStringList{"Property value already registered."});
}

// The value is refused at once and not remembered for a later registerMode(), so a mode has to be
// registered before its values.
void TestMode::valueForUnregisteredModeIsNotKept()
{
    m_mode->registerProp(0, Mode::Enter, m_object.get(), "alpha", "early");
    m_mode->registerMode(0);

    m_mode->setMode(0);

    QCOMPARE(m_log, QStringList({"enter 0 current 0"}));
    QCOMPARE(warnings(), QStringList{"Unregistered mode."});
}

// Registering a mode again only warns; it does not empty the list of values already stored for it.
void TestMode::secondRegistrationOfModeKeepsItsValues()
{
    m_mode->registerMode(0);
    m_mode->registerProp(0, Mode::Enter, m_object.get(), "alpha", "in");
    m_mode->registerMode(0);

    m_mode->setMode(0);

    QCOMPARE(m_log, QStringList({"alpha=in", "enter 0 current 0"}));
    QCOMPARE(warnings(), QStringList{"Mode already registered."});
}

void TestMode::modeWithoutValuesOnlySignals()
{
    m_mode->registerMode(0);
    m_mode->registerMode(1);

    m_mode->setMode(0);
    m_mode->setMode(1);

    QCOMPARE(m_log, QStringList({"enter 0 current 0", "leave 0 current 0", "enter 1 current 1"}));
}

QTEST_GUILESS_MAIN(TestMode)
#include "tst_mode.moc"
