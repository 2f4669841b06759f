#include "gui/body/bodygate.h"
#include "gui/layoutprobe/layoutrequest.h"
#include "support/gateprobe.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <chrono>
#include <memory>

#include <sys/resource.h>

// The body gate against a stand-in probe that answers each body as the body
// asks: the processor time and the height it reports, running out of
// memory, crashing, hanging. A verdict never rests on the machine's speed: a body laid out
// reports its processor time, and one that hangs hangs for good.
using bodygate::BodyCheck;
using bodygate::BodyGate;
using bodygate::Outcome;
using testsupport::GateProbe;
using testsupport::ProbeMarker;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(bodygate::Outcome)
Q_DECLARE_METATYPE(layoutprobe::LayoutMode)

namespace {

int const WaitMs = 120000;

layoutprobe::LayoutRequest Request(QString const& marker, int textWidth = 600)
{
    return testsupport::ScreenRequest(testsupport::ProbedBody(marker), textWidth);
}

// The same body printed on A4 at 1200 dots per inch.
layoutprobe::LayoutRequest PrintRequest(QString const& marker)
{
    layoutprobe::LayoutRequest request = Request(marker);
    request.mode = layoutprobe::LayoutMode::Print;
    request.textWidth = 0;
    request.viewportHeight = 0;
    request.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                     QPageLayout::Millimeter);
    request.resolution = 1200;
    return request;
}

// A check and what it emitted.
struct Watched
{
    std::unique_ptr<BodyCheck> check;
    std::unique_ptr<QSignalSpy> decided;

    bool waitDecided() const { return !decided->isEmpty() || decided->wait(WaitMs); }
};

Watched Check(layoutprobe::LayoutRequest const& request, std::chrono::milliseconds timeLimit)
{
    Watched watched;
    watched.check = BodyGate::Instance().check(request, timeLimit);
    watched.decided = std::make_unique<QSignalSpy>(watched.check.get(), &BodyCheck::decided);
    return watched;
}

// Checks the request and waits for its verdict, which the gate must not
// have known.
Outcome Measured(layoutprobe::LayoutRequest const& request, std::chrono::milliseconds timeLimit)
{
    Watched const watched = Check(request, timeLimit);
    if (watched.check->outcome() != Outcome::Pending || !watched.waitDecided()) {
        return Outcome::Pending;
    }
    return watched.check->outcome();
}

// The processor time of this process's children that have ended and been
// waited for, in milliseconds.
double EndedChildrenProcessorMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

} // namespace

class TestBodyGate : public QObject
{
    Q_OBJECT

private slots:
    void verdict_data();
    void verdict();
    void editableBodyIsBoundedForAnEdit_data();
    void editableBodyIsBoundedForAnEdit();
    void screenPaintIsBounded_data();
    void screenPaintIsBounded();
    void processorLimitHoldsForEveryRequest_data();
    void processorLimitHoldsForEveryRequest();
    void bodyWithinItsLimitsIsGivenItsTime_data();
    void bodyWithinItsLimitsIsGivenItsTime();
    void heightWithinTheLimit_data();
    void heightWithinTheLimit();
    void missingProgramLeavesTheBodyUnchecked();
    void bodyLongerThanTheProbeTakes_data();
    void bodyLongerThanTheProbeTakes();
    void verdictsAreRememberedByRequest_data();
    void verdictsAreRememberedByRequest();
    void shutDownLeavesTheBodyUnchecked();
    void longerLimitMeasuresAgain();
    void timeScaleStretchesEveryLimit();
    void destroyingACheckCancelsIt();
    void changingTheProbeEndsChecksUnderWay();
};

void TestBodyGate::verdict_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("well within") << ProbeMarker("cpu 200") << 1000 << Outcome::Formatted;
    QTest::newRow("at the limit") << ProbeMarker("cpu 1000") << 1000 << Outcome::Formatted;
    QTest::newRow("just over the limit") << ProbeMarker("cpu 1001") << 1000 << Outcome::TextOnly;
    QTest::newRow("far over the limit") << ProbeMarker("cpu 40000") << 30000 << Outcome::TextOnly;
    QTest::newRow("no marker") << QString() << 1000 << Outcome::Formatted;
    QTest::newRow("hangs") << ProbeMarker("hang") << 100 << Outcome::TextOnly;
    QTest::newRow("works, then hangs") << ProbeMarker("wait 50") + ProbeMarker("hang") << 100 << Outcome::TextOnly;
    QTest::newRow("out of memory") << ProbeMarker("out of memory") << 1000 << Outcome::TextOnly;
    // Died of another than its limits: what the body costs is not known.
    QTest::newRow("crashes") << ProbeMarker("crash") << 1000 << Outcome::Unchecked;
    QTest::newRow("exits") << ProbeMarker("exit") << 1000 << Outcome::Unchecked;
    // As the kernel kills it when memory runs out.
    QTest::newRow("killed") << ProbeMarker("signal 9") << 1000 << Outcome::TextOnly;
    QTest::newRow("garbles") << ProbeMarker("garble") << 1000 << Outcome::TextOnly;
    QTest::newRow("could not lay it out") << ProbeMarker("not laid out") << 1000 << Outcome::TextOnly;
    QTest::newRow("print only, on a screen") << ProbeMarker("print crash") << 1000 << Outcome::Formatted;
}

// Formatted only where the probe laid the body out within the memory limit
// in no more processor time than the limit; over it, or whatever else
// became of the probe, the text only. The verdict comes later, once.
void TestBodyGate::verdict()
{
    QFETCH(QString, marker);
    QFETCH(int, limitMs);
    QFETCH(Outcome, outcome);

    GateProbe const probe(testsupport::ScriptedProbe());
    layoutprobe::LayoutRequest const request = Request(marker);
    QElapsedTimer clock;
    clock.start();
    Watched const watched = Check(request, std::chrono::milliseconds(limitMs));
    QCOMPARE(watched.check->outcome(), Outcome::Pending);
    QVERIFY(watched.waitDecided());
    QCOMPARE(watched.check->outcome(), outcome);
    QCOMPARE(watched.decided->count(), 1);
    QCOMPARE(watched.check->height(), outcome == Outcome::Formatted ? qreal(request.html.size()) : 0.0);
    QVERIFY(!watched.check->isTooTall());
    if (marker.contains(QLatin1String("hang"))) {
        // Killed once twice its limit of wall-clock time is up, not before.
        QVERIFY2(clock.elapsed() >= 2 * limitMs, qPrintable(QString::number(clock.elapsed())));
    }
    QTest::qWait(50);
    QCOMPARE(watched.decided->count(), 1);
}

void TestBodyGate::editableBodyIsBoundedForAnEdit_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<double>("timeScale");
    QTest::addColumn<bool>("laidOutWithin");
    QTest::addColumn<bool>("editedWithin");

    // At the limit, and a millisecond over it.
    auto const edit = [](qint64 milliseconds) {
        return ProbeMarker(QStringLiteral("edit %1").arg(milliseconds)) + ProbeMarker("cpu 100");
    };
    qint64 const limit = BodyGate::EditingTimeLimit.count();
    QTest::newRow("an edit within its limit") << edit(limit) << 1.0 << true << true;
    QTest::newRow("an edit over its limit") << edit(limit + 1) << 1.0 << true << false;
    QTest::newRow("an edit within its limit scaled") << edit(10 * limit) << 10.0 << true << true;
    QTest::newRow("an edit over its limit scaled") << edit(10 * limit + 1) << 10.0 << true << false;
    // The limit itself, in milliseconds: an edit of 35 ms, with what the
    // window takes over it and puts on the screen, keeps a key within 50 ms;
    // one of 36 may not.
    QTest::newRow("an edit of 35 ms") << edit(35) << 1.0 << true << true;
    QTest::newRow("an edit of 36 ms") << edit(36) << 1.0 << true << false;
    QTest::newRow("a layout over its limit")
        << ProbeMarker("edit 5000") + ProbeMarker("cpu 1001") << 1.0 << false << false;
}

// A body laid out where its user may edit it (an editable request) is
// shown formatted only where an edit of it costs no more than the gate's
// limit for an edit, scaled as the other limits, under any limit of its
// layout; the same body laid out to be read is judged by its layout alone.
// Each verdict is remembered, and the check tells where an editable body is
// refused for its edit alone.
void TestBodyGate::editableBodyIsBoundedForAnEdit()
{
    QFETCH(QString, marker);
    QFETCH(double, timeScale);
    QFETCH(bool, laidOutWithin);
    QFETCH(bool, editedWithin);

    GateProbe const probe(testsupport::ScriptedProbe(), BodyGate::DefaultMemoryLimit, timeScale);
    // A second, scaled.
    std::chrono::milliseconds const limit(qRound64(1000 / timeScale));
    layoutprobe::LayoutRequest const read = Request(marker);
    layoutprobe::LayoutRequest edited = read;
    edited.editable = true;
    Outcome const editable = laidOutWithin && editedWithin ? Outcome::Formatted : Outcome::TextOnly;
    Watched const measured = Check(edited, limit);
    QCOMPARE(measured.check->outcome(), Outcome::Pending);
    QVERIFY(measured.waitDecided());
    QCOMPARE(measured.check->outcome(), editable);
    QCOMPARE(measured.check->isTooCostlyToEdit(), laidOutWithin && !editedWithin);

    Watched const again = Check(edited, limit);
    QCOMPARE(again.check->outcome(), editable);
    QCOMPARE(again.check->isTooCostlyToEdit(), laidOutWithin && !editedWithin);
    Watched const longer = Check(edited, 30s);
    QCOMPARE(longer.check->outcome(), editedWithin ? Outcome::Formatted : Outcome::TextOnly);
    QCOMPARE(longer.check->isTooCostlyToEdit(), !editedWithin);

    QCOMPARE(Measured(read, limit), laidOutWithin ? Outcome::Formatted : Outcome::TextOnly);
    QVERIFY(!Check(read, limit).check->isTooCostlyToEdit());
    QTest::qWait(50);
    QCOMPARE(again.decided->count(), 0);
    QCOMPARE(longer.decided->count(), 0);
}

void TestBodyGate::screenPaintIsBounded_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<double>("timeScale");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("paintedWithin");

    // At the limit, and a millisecond over it.
    auto const paint = [](qint64 milliseconds) {
        return ProbeMarker(QStringLiteral("paint %1").arg(milliseconds)) + ProbeMarker("cpu 100");
    };
    qint64 const limit = BodyGate::ScreenPaintTimeLimit.count();
    for (bool const editable : {false, true}) {
        QByteArray const shown = editable ? "to edit" : "to read";
        QTest::newRow("a screen's paint within its limit, " + shown) << paint(limit) << 1.0 << editable << true;
        QTest::newRow("a screen's paint over its limit, " + shown) << paint(limit + 1) << 1.0 << editable << false;
        QTest::newRow("a screen's paint within its limit scaled, " + shown)
            << paint(10 * limit) << 10.0 << editable << true;
        QTest::newRow("a screen's paint over its limit scaled, " + shown)
            << paint(10 * limit + 1) << 10.0 << editable << false;
    }
}

// A body is shown formatted only where its costliest screen, wherever it
// is, paints in no more than the gate's limit for a screen's paint, scaled
// as the other limits, to read or to edit: scrolling there holds the window
// that long. Over it, the body is shown as its text under any limit of its
// layout, the user's longer one included, and is not taken for a body too
// costly to edit only.
void TestBodyGate::screenPaintIsBounded()
{
    QFETCH(QString, marker);
    QFETCH(double, timeScale);
    QFETCH(bool, editable);
    QFETCH(bool, paintedWithin);

    GateProbe const probe(testsupport::ScriptedProbe(), BodyGate::DefaultMemoryLimit, timeScale);
    // A second, scaled.
    std::chrono::milliseconds const limit(qRound64(1000 / timeScale));
    layoutprobe::LayoutRequest request = Request(marker);
    request.editable = editable;
    Outcome const outcome = paintedWithin ? Outcome::Formatted : Outcome::TextOnly;
    QCOMPARE(Measured(request, limit), outcome);

    Watched const longer = Check(request, 30s);
    QCOMPARE(longer.check->outcome(), outcome);
    QVERIFY(!longer.check->isTooCostlyToEdit());
    QTest::qWait(50);
    QCOMPARE(longer.decided->count(), 0);
}

void TestBodyGate::processorLimitHoldsForEveryRequest_data()
{
    QTest::addColumn<bool>("editable");
    QTest::newRow("a body to read") << false;
    QTest::newRow("a body to edit") << true;
}

// A body whose layout never ends is ended at about the limit of processor
// time asked for, editable or not: the edits, measured once the layout is
// done, add only what those of a body within their limit may take, however
// long the limit the user asked for.
void TestBodyGate::processorLimitHoldsForEveryRequest()
{
    QFETCH(bool, editable);
    // Scaled so that the user's longer limit is 1.5 s, and an edit's 2 ms.
    double const scale = 0.05;
    GateProbe const probe(testsupport::ScriptedProbe(), BodyGate::DefaultMemoryLimit, scale);
    layoutprobe::LayoutRequest request = Request(ProbeMarker("spin"));
    request.editable = editable;
    double const limitMs = double(BodyGate::AskedTimeLimit.count()) * scale;

    double const before = EndedChildrenProcessorMs();
    Watched const spinning = Check(request, BodyGate::AskedTimeLimit);
    QVERIFY(spinning.waitDecided());
    QCOMPARE(spinning.check->outcome(), Outcome::TextOnly);
    // The probe killed and waited for: all its processor time, its start
    // included. A loaded machine ends it sooner, at its wall-clock limit.
    QTRY_VERIFY_WITH_TIMEOUT(EndedChildrenProcessorMs() > before, WaitMs);
    double const taken = EndedChildrenProcessorMs() - before;
    QVERIFY2(taken < 1.5 * limitMs, qPrintable(QStringLiteral("%1 ms of %2").arg(taken).arg(limitMs)));
}

void TestBodyGate::bodyWithinItsLimitsIsGivenItsTime_data()
{
    QTest::addColumn<bool>("editable");
    QTest::newRow("a body to read, laid out at its limit") << false;
    QTest::newRow("a body to edit, its edits taking most of their time") << true;
}

// The other side of that limit: a body laid out within its limit, whose
// edits and screens' paints are within theirs, is given all the time its
// layout, the measurement of its edits and the paints of its screens that
// show much ink may take (the edits of a body within their limit, and as
// many screens as the probe paints at their limit, twice over, but each no
// more than the layout's limit again), and gets its verdict.
void TestBodyGate::bodyWithinItsLimitsIsGivenItsTime()
{
    QFETCH(bool, editable);
    // Scaled so that the layout may take 400 ms, an edit 10 ms and a
    // screen's paint 50 ms.
    double const scale = 0.25;
    GateProbe const probe(testsupport::ScriptedProbe(), BodyGate::DefaultMemoryLimit, scale);
    double const layoutMs = double(BodyGate::ShowingTimeLimit.count()) * scale;
    double const editMs = double(BodyGate::EditingTimeLimit.count()) * scale;
    double const editsMs =
        editable ? std::min(layoutMs, 2.0 * layoutprobe::MaximumEditedPlaces * layoutprobe::EditsAPlace * editMs) : 0;
    double const paintMs = double(BodyGate::ScreenPaintTimeLimit.count()) * scale;
    double const paintsMs = std::min(layoutMs, 2.0 * layoutprobe::PaintedScreensAtTheLimit * paintMs);
    // The probe at work, the layout at its limit and the edits and paints at
    // theirs, for most of the time it is given: most of twice the processor
    // time, after which it is killed in wall-clock time. It sleeps, so that
    // a loaded machine does not stretch it.
    layoutprobe::LayoutRequest request = Request(
        ProbeMarker(QStringLiteral("wait %1").arg(qRound(0.85 * 2 * (layoutMs + editsMs + paintsMs))))
        + ProbeMarker(QStringLiteral("cpu %1").arg(layoutMs)) + ProbeMarker(QStringLiteral("edit %1").arg(editMs))
        + ProbeMarker(QStringLiteral("paint %1").arg(paintMs)));
    request.editable = editable;
    QCOMPARE(Measured(request, BodyGate::ShowingTimeLimit), Outcome::Formatted);
}

void TestBodyGate::heightWithinTheLimit_data()
{
    QTest::addColumn<layoutprobe::LayoutMode>("mode");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<int>("pages");
    QTest::addColumn<qreal>("lowestLine");
    QTest::addColumn<Outcome>("outcome");
    auto const screen = layoutprobe::LayoutMode::Screen;
    auto const printed = layoutprobe::LayoutMode::Print;
    qreal const screenHeight = BodyGate::MaximumScreenHeight;
    qreal const printHeight = BodyGate::MaximumPrintHeight;
    QTest::newRow("a screen, at the limit")
        << screen << false << screenHeight << 1 << screenHeight - 20 << Outcome::Formatted;
    QTest::newRow("a screen, a pixel over") << screen << false << screenHeight + 1 << 1 << 0.0 << Outcome::TextOnly;
    // Where a layout without pages never finishes.
    QTest::newRow("a screen, Qt's page") << screen << false << qreal(8388607) << 1 << 0.0 << Outcome::TextOnly;
    QTest::newRow("printed, at the limit")
        << printed << false << printHeight << 303 << printHeight - 900 << Outcome::Formatted;
    QTest::newRow("printed, a pixel over") << printed << false << printHeight + 1 << 1 << 0.0 << Outcome::TextOnly;
    // Where a print's pages hold their numbers alone.
    QTest::newRow("printed, past what Qt paints")
        << printed << false << qreal(8388608) << 1 << 0.0 << Outcome::TextOnly;
    // Where a print stops after its first page.
    QTest::newRow("printed, past Qt's range") << printed << false << qreal(33554432) << 1 << 0.0 << Outcome::TextOnly;
    // Past Qt's range, a layout's height and pages wrap round below
    // nothing, and further on back above it, short of its lines.
    QTest::newRow("a screen, wrapped below nothing")
        << screen << false << -30658975.0 << 1 << 36449889.0 << Outcome::TextOnly;
    QTest::newRow("a screen, of no height") << screen << false << 0.0 << 1 << 0.0 << Outcome::TextOnly;
    QTest::newRow("a screen, short of its lowest line")
        << screen << false << 3000.0 << 1 << 3001.0 << Outcome::TextOnly;
    QTest::newRow("a screen to edit, wrapped below nothing")
        << screen << true << -30658975.0 << 1 << 36449889.0 << Outcome::TextOnly;
    QTest::newRow("a screen to edit, short of its lowest line")
        << screen << true << 3000.0 << 1 << 3001.0 << Outcome::TextOnly;
    QTest::newRow("printed, wrapped below nothing")
        << printed << false << -30658975.0 << -2216 << 36449889.0 << Outcome::TextOnly;
    QTest::newRow("printed, on no page") << printed << false << 13833.0 << 0 << 900.0 << Outcome::TextOnly;
    QTest::newRow("printed, wrapped back above nothing")
        << printed << false << 13833.0 * 40 << 40 << 67658000.0 << Outcome::TextOnly;
}

// A body laid out within the time and the memory, but taller than a layout
// may safely be, or whose height Qt could not hold, is shown as its text,
// and is remembered so, however it is laid out, and as too tall.
void TestBodyGate::heightWithinTheLimit()
{
    QFETCH(layoutprobe::LayoutMode, mode);
    QFETCH(bool, editable);
    QFETCH(qreal, height);
    QFETCH(int, pages);
    QFETCH(qreal, lowestLine);
    QFETCH(Outcome, outcome);
    GateProbe const probe(testsupport::ScriptedProbe());
    QString const marker = ProbeMarker(QStringLiteral("height %1").arg(qint64(height)))
        + ProbeMarker(QStringLiteral("pages %1").arg(pages))
        + ProbeMarker(QStringLiteral("lowest %1").arg(qint64(lowestLine)));
    layoutprobe::LayoutRequest request =
        mode == layoutprobe::LayoutMode::Print ? PrintRequest(marker) : Request(marker);
    request.editable = editable;
    QCOMPARE(Measured(request, 1s), outcome);

    Watched const again = Check(request, 1s);
    QCOMPARE(again.check->outcome(), outcome);
    QCOMPARE(again.check->height(), outcome == Outcome::Formatted ? height : 0.0);
    // Told apart from a body over the time or the memory: a print says why.
    QCOMPARE(again.check->isTooTall(), outcome == Outcome::TextOnly);
    QTest::qWait(50);
    QCOMPARE(again.decided->count(), 0);
}

// A probe that cannot be run says nothing of a body: the body is not
// remembered, and is measured again the next time it is asked for.
void TestBodyGate::missingProgramLeavesTheBodyUnchecked()
{
    GateProbe const probe(QStringLiteral("/nonexistent/QuorvaneLayoutProbe"));
    layoutprobe::LayoutRequest const request = Request(ProbeMarker("cpu 1"));
    for (int asked = 0; asked < 2; ++asked) {
        Watched const watched = Check(request, 1s);
        QCOMPARE(watched.check->outcome(), Outcome::Pending);
        QVERIFY(watched.waitDecided());
        QCOMPARE(watched.check->outcome(), Outcome::Unchecked);
        QCOMPARE(watched.check->height(), 0.0);
        QCOMPARE(watched.decided->count(), 1);
    }
}

void TestBodyGate::bodyLongerThanTheProbeTakes_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("sent");
    // Reported 10 pixels tall, whatever its length.
    QString const marker = ProbeMarker("height 10");
    int const limit = layoutprobe::MaximumBodyBytes - marker.size();
    // Three bytes in UTF-8 each: their UTF-16 is a third as long.
    QString const han = marker + QString(limit / 3, QChar(0x6C34)) + QString(limit % 3, 'x');
    QTest::newRow("at the limit") << marker + QString(limit, 'x') << true;
    QTest::newRow("a byte over") << marker + QString(limit + 1, 'x') << false;
    QTest::newRow("three-byte letters, at the limit") << han << true;
    QTest::newRow("three-byte letters, a byte over") << han + 'x' << false;
}

// A body whose UTF-8 is longer than the probe takes is over the limits,
// decided when it is asked for, every time, and never handed to the probe;
// one at the limit is measured.
void TestBodyGate::bodyLongerThanTheProbeTakes()
{
    QFETCH(QString, html);
    QFETCH(bool, sent);
    GateProbe const probe(testsupport::ScriptedProbe());
    layoutprobe::LayoutRequest const request = testsupport::ScreenRequest(html);
    Watched const first = Check(request, 60s);
    if (sent) {
        QCOMPARE(first.check->outcome(), Outcome::Pending);
        QVERIFY(first.waitDecided());
    }
    QCOMPARE(first.check->outcome(), sent ? Outcome::Formatted : Outcome::TextOnly);
    // Remembered, or decided from the length again.
    Watched const again = Check(request, 60s);
    QCOMPARE(again.check->outcome(), sent ? Outcome::Formatted : Outcome::TextOnly);
    QCOMPARE(again.check->height(), sent ? 10.0 : 0.0);
    QTest::qWait(50);
    QCOMPARE(first.decided->count(), sent ? 1 : 0);
    QCOMPARE(again.decided->count(), 0);

    // The stand-in tells how many requests it answered, this one included.
    Watched const served = Check(Request(ProbeMarker("served")), 60s);
    QVERIFY(served.waitDecided());
    QCOMPARE(served.check->height(), sent ? 2.0 : 1.0);
}

void TestBodyGate::verdictsAreRememberedByRequest_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("formatted") << ProbeMarker("cpu 10") << 1000 << Outcome::Formatted;
    QTest::newRow("over the limit") << ProbeMarker("cpu 2000") << 1000 << Outcome::TextOnly;
    QTest::newRow("out of memory") << ProbeMarker("out of memory") << 1000 << Outcome::TextOnly;
    QTest::newRow("too slow") << ProbeMarker("hang") << 50 << Outcome::TextOnly;
    // A probe that crashed on a body would crash on it again.
    QTest::newRow("crashes") << ProbeMarker("crash") << 1000 << Outcome::Unchecked;
    QTest::newRow("could not lay it out") << ProbeMarker("not laid out") << 1000 << Outcome::TextOnly;
}

// A body measured once is decided at once the next time it is asked for
// under the same request, without the probe. The same body at another
// width, or once the verdicts are forgotten, is measured again.
void TestBodyGate::verdictsAreRememberedByRequest()
{
    QFETCH(QString, marker);
    QFETCH(int, limitMs);
    QFETCH(Outcome, outcome);

    GateProbe const probe(testsupport::ScriptedProbe());
    std::chrono::milliseconds const limit(limitMs);
    layoutprobe::LayoutRequest const request = Request(marker);
    QCOMPARE(Measured(request, limit), outcome);

    Watched const again = Check(request, limit);
    QCOMPARE(again.check->outcome(), outcome);
    QCOMPARE(again.check->height(), outcome == Outcome::Formatted ? qreal(request.html.size()) : 0.0);
    QTest::qWait(50);
    QCOMPARE(again.decided->count(), 0);

    Watched const wider = Check(Request(marker, 700), limit);
    QCOMPARE(wider.check->outcome(), Outcome::Pending);
    QVERIFY(wider.waitDecided());
    QCOMPARE(wider.check->outcome(), outcome);

    BodyGate::Instance().forget();
    Watched const forgotten = Check(request, limit);
    QCOMPARE(forgotten.check->outcome(), Outcome::Pending);
    QVERIFY(forgotten.waitDecided());
    QCOMPARE(forgotten.check->outcome(), outcome);
}

// A probe shut down while it lays a body out says nothing of what the body
// costs: the body is measured again the next time.
void TestBodyGate::shutDownLeavesTheBodyUnchecked()
{
    GateProbe const probe(testsupport::ScriptedProbe());
    layoutprobe::LayoutRequest const request = Request(ProbeMarker("hang"));
    Watched const hanging = Check(request, 300s);
    QCOMPARE(hanging.check->outcome(), Outcome::Pending);
    BodyGate::Instance().shutDown();
    QVERIFY(hanging.waitDecided());
    QCOMPARE(hanging.check->outcome(), Outcome::Unchecked);

    Watched const again = Check(request, 300s);
    QCOMPARE(again.check->outcome(), Outcome::Pending);
}

// A body too slow for a short limit may be within a longer one, which
// measures it again; a body too slow for a limit is too slow for a shorter
// one, and one laid out in a known time is judged against each limit at
// once.
void TestBodyGate::longerLimitMeasuresAgain()
{
    GateProbe const probe(testsupport::ScriptedProbe());
    // Laid out in 5 ms of processor time, after two seconds of waiting:
    // too slow for a limit that kills it after 40 ms.
    layoutprobe::LayoutRequest const slow = Request(ProbeMarker("wait 2000") + ProbeMarker("cpu 5"));
    QCOMPARE(Measured(slow, 20ms), Outcome::TextOnly);
    QCOMPARE(Check(slow, 20ms).check->outcome(), Outcome::TextOnly);
    QCOMPARE(Check(slow, 10ms).check->outcome(), Outcome::TextOnly);
    QCOMPARE(Measured(slow, 60s), Outcome::Formatted);
    // Now known to take 5 ms.
    QCOMPARE(Check(slow, 20ms).check->outcome(), Outcome::Formatted);
    QCOMPARE(Check(slow, 4ms).check->outcome(), Outcome::TextOnly);

    layoutprobe::LayoutRequest const known = Request(ProbeMarker("cpu 1500"));
    QCOMPARE(Measured(known, 1s), Outcome::TextOnly);
    QCOMPARE(Check(known, 2s).check->outcome(), Outcome::Formatted);
    QCOMPARE(Check(known, 1s).check->outcome(), Outcome::TextOnly);
}

// The scale multiplies every limit asked for: the processor time allowed,
// and the wall-clock time after which the probe is killed.
void TestBodyGate::timeScaleStretchesEveryLimit()
{
    GateProbe const probe(testsupport::ScriptedProbe(), BodyGate::DefaultMemoryLimit, 4);
    QCOMPARE(Measured(Request(ProbeMarker("cpu 3000")), 1s), Outcome::Formatted);
    QCOMPARE(Measured(Request(ProbeMarker("cpu 5000")), 1s), Outcome::TextOnly);

    // A hang given a minute is killed after two minutes of wall-clock time
    // unscaled; scaled down, long before the wait ends.
    BodyGate::Instance().setTimeScale(0.001);
    QElapsedTimer clock;
    clock.start();
    Watched const hanging = Check(Request(ProbeMarker("hang")), 60s);
    QVERIFY(hanging.decided->wait(60000));
    QCOMPARE(hanging.check->outcome(), Outcome::TextOnly);
    QVERIFY2(clock.elapsed() >= 120, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(Measured(Request(ProbeMarker("cpu 61")), 60s), Outcome::TextOnly);
    QCOMPARE(Measured(Request(ProbeMarker("cpu 59")), 60s), Outcome::Formatted);
}

// A check let go of while the probe works on its body ends the probe: the
// next body does not wait behind one that would take minutes.
void TestBodyGate::destroyingACheckCancelsIt()
{
    GateProbe const probe(testsupport::ScriptedProbe());
    QCOMPARE(Measured(Request(ProbeMarker("cpu 1")), 1s), Outcome::Formatted);
    Watched hanging = Check(Request(ProbeMarker("hang")), 300s);
    QTest::qWait(100);
    QCOMPARE(hanging.check->outcome(), Outcome::Pending);
    hanging.decided.reset();
    hanging.check.reset();

    Watched const next = Check(Request(ProbeMarker("cpu 2")), 300s);
    QVERIFY(next.waitDecided());
    QCOMPARE(next.check->outcome(), Outcome::Formatted);
    // Never measured: asked again, it goes to the probe.
    Watched const again = Check(Request(ProbeMarker("hang")), 300s);
    QCOMPARE(again.check->outcome(), Outcome::Pending);
}

// Another probe program or memory limit makes every verdict void: checks
// under way end unchecked, and what was remembered is measured again.
void TestBodyGate::changingTheProbeEndsChecksUnderWay()
{
    GateProbe const probe(testsupport::ScriptedProbe());
    layoutprobe::LayoutRequest const formatted = Request(ProbeMarker("cpu 1"));
    QCOMPARE(Measured(formatted, 1s), Outcome::Formatted);
    Watched const hanging = Check(Request(ProbeMarker("hang")), 300s);
    QCOMPARE(hanging.check->outcome(), Outcome::Pending);

    BodyGate::Instance().setProbe(testsupport::ScriptedProbe(), BodyGate::DefaultMemoryLimit / 2);
    QVERIFY(hanging.waitDecided());
    QCOMPARE(hanging.check->outcome(), Outcome::Unchecked);
    QCOMPARE(BodyGate::Instance().memoryLimit(), BodyGate::DefaultMemoryLimit / 2);
    QCOMPARE(Check(formatted, 1s).check->outcome(), Outcome::Pending);
}

QTEST_MAIN(TestBodyGate)

#include "tst_bodygate.moc"
