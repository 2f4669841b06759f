#include "gui/layoutprobe/framereader.h"
#include "gui/layoutprobe/layoutprobe.h"
#include "gui/layoutprobe/printpartition.h"
#include "gui/layoutprobe/probeenvironment.h"
#include "support/gateprobe.h"
#include "support/picturefiles.h"
#include "support/tallbody.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QtMath>
#include <QtTest>

#include <chrono>
#include <optional>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/xattr.h>
#include <unistd.h>

// The layout probe seen from the program: bodies laid out in the probe
// program beside the test (as the program finds it beside itself), with the
// verdict of each; and, to make the probe's every answer happen at will, a
// stand-in program that answers as the body asks (scriptedprobe.cpp).
//
// No verdict here is near its limit: a body that must be laid out has
// minutes, and a body that must run out of time needs tens of seconds
// (seconds at the least on any machine) and has a fraction of one.
using namespace layoutprobe;
using namespace std::chrono_literals;

namespace {

qint64 const MemoryLimit = 1024LL * 1024 * 1024;
std::chrono::milliseconds const Plenty = 600s;
int const WaitMs = 120000;

QString const ScriptedProbe = testsupport::ScriptedProbe();

// The ids of this process's children that run `program` and have not ended.
QList<qint64> RunningChildren(QString const& program)
{
    QList<qint64> children;
    QString const name = QFileInfo(program).fileName();
    for (QString const& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isProcess = false;
        qint64 const pid = entry.toLongLong(&isProcess);
        if (!isProcess) {
            continue;
        }
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        QByteArray const line = stat.readAll();
        int const nameEnd = line.lastIndexOf(')');
        QList<QByteArray> const fields = line.mid(nameEnd + 2).split(' ');
        if (fields.size() > 1 && fields.at(0) != "Z" && fields.at(1).toLongLong() == getpid()
            && QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName() == name) {
            children << pid;
        }
    }
    return children;
}
using testsupport::ScreenRequest;

// A body of the stand-in's markers, each a comment.
QString ProbeMarkers(QStringList const& words)
{
    QString body;
    for (QString const& word : words) {
        body += testsupport::ProbeMarker(word);
    }
    return body;
}

QString OrdinaryBody()
{
    QString body = QStringLiteral("<h1>Minutes of the meeting</h1>");
    for (int i = 0; i < 6; ++i) {
        body += QStringLiteral("<p>Lorem ipsum dolor sit amet, <b>consectetur</b> adipiscing elit, sed do eiusmod "
                               "tempor <i>incididunt</i> ut labore et dolore magna aliqua. Ut enim ad minim veniam, "
                               "quis nostrud exercitation ullamco laboris.</p>");
    }
    body += QStringLiteral("<table border=\"1\"><tr><th>Item</th><th>Owner</th></tr>"
                           "<tr><td>Budget</td><td>Ann</td></tr><tr><td>Plan</td><td>Bob</td></tr></table>"
                           "<ul><li>one</li><li>two</li></ul>");
    return body;
}

// Paragraphs of Thai, whose words no space separates.
QString ThaiBody()
{
    // "Thai is written without spaces between words."
    QString const sentence = QStringLiteral(
        "\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22\u0E40\u0E1B\u0E47\u0E19\u0E20\u0E32\u0E29\u0E32\u0E17"
        "\u0E35\u0E48\u0E40\u0E02\u0E35\u0E22\u0E19\u0E15\u0E34\u0E14\u0E01\u0E31\u0E19\u0E42\u0E14\u0E22"
        "\u0E44\u0E21\u0E48\u0E40\u0E27\u0E49\u0E19\u0E27\u0E23\u0E23\u0E04\u0E23\u0E30\u0E2B\u0E27\u0E48"
        "\u0E32\u0E07\u0E04\u0E33");
    return (QStringLiteral("<p>") + sentence.repeated(10) + QStringLiteral("</p>")).repeated(2);
}

// One-cell tables, each floating left: each is placed against all the
// others, and 5,000 of them take the layout tens of seconds.
QString FloatingTables(int count)
{
    return QStringLiteral("<table style=\"float:left\"><tr><td>x</td></tr></table>").repeated(count);
}

// A picture that takes 64 MB once decoded, in 60 KB of a body.
QString LargePictureUrl()
{
    QImage picture(4000, 4000, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

QString LargePicture()
{
    return QStringLiteral("<p>A picture:</p><img src=\"%1\">").arg(LargePictureUrl());
}

// Lines enough for a body many screens tall.
int const LongBodyLines = 300;

// The width of a window that shows OutlinedLetterScreens a paragraph a line.
int const OutlinedLettersWidth = 3000;

// `screens` screens of ScreenRequest's viewport, twenty lines a screen, each
// a paragraph of letters 64 pixels high over the next: too large for Qt to
// keep drawn, so that each letter is filled from its outline at every paint.
// Every screen shows much ink and takes about as long to paint as any other;
// a paragraph, formatted by the style sheet, costs little to read and lay
// out beside what an edit in it paints, so that the time the probe has for
// the edits of such a body measures few of its paragraphs.
QString OutlinedLetterScreens(int screens)
{
    return QStringLiteral("<style>p { margin:0; font-size:64px; line-height:20px; -qt-line-height-type:fixed }</style>")
        + QStringLiteral("<p>%1</p>").arg(QString(45, 'W')).repeated(20 * screens);
}

// LongBodyLines paragraphs of a line each, the large picture in paragraph
// `at` with its width and height given: the layout then takes its size from
// the markup and leaves the picture to the paint, which decodes it.
QString LinesWithPicture(int at)
{
    QString body;
    for (int line = 0; line < LongBodyLines; ++line) {
        body += QStringLiteral("<p>Line %1").arg(line);
        if (line == at) {
            body += QStringLiteral(" <img src=\"%1\" width=\"40\" height=\"40\">").arg(LargePictureUrl());
        }
        body += QStringLiteral("</p>");
    }
    return body;
}

// A job and what it emitted.
struct Watched
{
    std::unique_ptr<LayoutJob> job;
    std::unique_ptr<QSignalSpy> spy;

    bool waitFinished() const { return !spy->isEmpty() || spy->wait(WaitMs); }

    Measurement measurement() const
    {
        return spy->isEmpty() ? Measurement() : spy->first().first().value<Measurement>();
    }

    Verdict verdict() const { return measurement().verdict; }
};

// Measured within `timeLimit` of the probe's processor time and of
// wall-clock time, unless the wall-clock limit is given apart.
Watched Measure(LayoutProbe& probe,
                LayoutRequest request,
                std::chrono::milliseconds timeLimit = Plenty,
                std::optional<std::chrono::milliseconds> wallClockLimit = std::nullopt)
{
    Watched watched;
    watched.job = probe.measure(std::move(request), timeLimit, wallClockLimit.value_or(timeLimit));
    watched.spy = std::make_unique<QSignalSpy>(watched.job.get(), &LayoutJob::finished);
    return watched;
}

// The height a window's document, laid out without a device of its own at
// the test's dots per inch, has.
qreal WindowHeight(LayoutRequest const& request)
{
    QTextDocument document;
    QFont font;
    font.fromString(request.defaultFont);
    document.setDefaultFont(font);
    document.setTextWidth(request.textWidth);
    document.setHtml(request.html);
    return document.documentLayout()->documentSize().height();
}

// A picture of `width` x `height` pixels, as a PNG in `path`.
bool WritePicture(QString const& path, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture.save(path, "PNG");
}

// Starts the probe program as the program starts it, with `arguments` after
// its limits and in `environment`, and gives its word that it is ready.
std::optional<ProbeReady> StartReady(QProcess& probe,
                                     QStringList const& arguments,
                                     QProcessEnvironment const& environment)
{
    probe.setProcessEnvironment(environment);
    probe.start(LayoutProbe::DefaultProgram(),
                QStringList{QStringLiteral("--memory-limit=%1").arg(MemoryLimit), QStringLiteral("--dots-per-inch=96")}
                    + arguments);
    FrameReader reader(MaximumReplyPayloadBytes);
    while (probe.waitForReadyRead(WaitMs)) {
        reader.append(probe.readAllStandardOutput());
        if (std::optional<QByteArray> const payload = reader.next()) {
            return DecodeReady(*payload);
        }
    }
    return std::nullopt;
}

// Ends a probe started so as the program ends it: its input closed.
void End(QProcess& probe)
{
    probe.closeWriteChannel();
    probe.waitForFinished(WaitMs);
}

// The lines "Name:\tvalue" of /proc/<process>/status.
QMap<QString, QString> ProcessStatus(qint64 process)
{
    QMap<QString, QString> status;
    QFile file(QStringLiteral("/proc/%1/status").arg(process));
    if (!file.open(QIODevice::ReadOnly)) {
        return status;
    }
    for (QString const& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
        status.insert(line.section(':', 0, 0), line.section(':', 1).trimmed());
    }
    return status;
}

// Each line of `got` that `expected` has otherwise or not at all, and each
// it has that `got` lacks, as "name: got (expected)".
QString Differences(QMap<QString, QString> const& got, QMap<QString, QString> const& expected)
{
    QStringList differences;
    QStringList names = got.keys() + expected.keys();
    names.removeDuplicates();
    for (QString const& name : names) {
        QString const value = got.value(name, QStringLiteral("(none)"));
        QString const wanted = expected.value(name, QStringLiteral("(none)"));
        if (value != wanted) {
            differences << QStringLiteral("%1: %2 (expected %3)").arg(name, value, wanted);
        }
    }
    return differences.join(QStringLiteral("; "));
}

bool WriteFile(QString const& path, QByteArray const& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// An executable shell script in `directory`.
QString Script(QTemporaryDir const& directory, QString const& name, QByteArray const& text)
{
    QString const path = directory.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + text) < 0) {
        return QString();
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// A request to print `body` on pages of `page` at `resolution`, in the
// font ScreenRequest's has.
LayoutRequest PrintRequest(QString const& body, QPageLayout const& page, int resolution)
{
    LayoutRequest request = ScreenRequest(body);
    request.mode = LayoutMode::Print;
    request.textWidth = 0;
    request.viewportHeight = 0;
    request.screenPaintTimeLimit = 0;
    request.pageLayout = page;
    request.resolution = resolution;
    return request;
}
} // namespace

Q_DECLARE_METATYPE(layoutprobe::Verdict)

class TestLayoutProbe : public QObject
{
    Q_OBJECT

private slots:
    void ordinaryBodyAsInTheWindow_data();
    void ordinaryBodyAsInTheWindow();
    void otherDotsPerInchHaveAProbeOfTheirOwn();
    void editFoundWhereItCostsMost_data();
    void editFoundWhereItCostsMost();
    void denseScreenTimedWhereverItIs_data();
    void denseScreenTimedWhereverItIs();
    void denseScreenLeftUnpaintedCountsOver_data();
    void denseScreenLeftUnpaintedCountsOver();
    void printedBodyOnItsPages();
    void printedBodyPastWhatQtHolds_data();
    void printedBodyPastWhatQtHolds();
    void longPrintedBodyInParts_data();
    void longPrintedBodyInParts();
    void slowBodyKilledAndProbeStartedAgain();
    void processorLimitEndsTheBody_data();
    void processorLimitEndsTheBody();
    void processorTimeCountedFromEachHandOver();
    void eventLoopGoesOnWhileProbeWorks();
    void bodyOverTheMemoryLimit();
    void firstAndLastScreensPainted_data();
    void firstAndLastScreensPainted();
    void picturesOfTheDirectoriesGiven();
    void picturesOfEveryFormatLaidOutWithThem_data();
    void picturesOfEveryFormatLaidOutWithThem();
    void pictureConvertedNearTheMemoryLimit();
    void probeWarmedUpForItsDirectoriesServesThem();
    void sandboxHolds();
    void readyProbeHoldsNoCapability();
    void probeCreatesNothingAsItStarts_data();
    void probeCreatesNothingAsItStarts();
    void environmentFromList_data();
    void environmentFromList();
    void verdictOfEachAnswer_data();
    void verdictOfEachAnswer();
    void deathOfTheProbeTellsItsCause_data();
    void deathOfTheProbeTellsItsCause();
    void requestsTakenInTurn();
    void probeKeptOnlyAfterLittleMemory_data();
    void probeKeptOnlyAfterLittleMemory();
    void timeLimitRunsFromHandOver();
    void reportWaitingPastTheLimitCounts();
    void cancelledJobNeverFinishes_data();
    void cancelledJobNeverFinishes();
    void failingProgram_data();
    void failingProgram();
    void failingProgramNotStartedInALoop_data();
    void failingProgramNotStartedInALoop();
    void shutDownAndDestructionFailJobs();
    void requestOutOfRangeFailsLater();
};

void TestLayoutProbe::ordinaryBodyAsInTheWindow_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<int>("dotsPerInch");
    QTest::addColumn<QString>("font");
    QString const verdana = QFont(QStringLiteral("Verdana"), 10).toString();
    // The test's own: Qt Test has a window's documents laid out at 96.
    QTest::newRow("96 dpi") << OrdinaryBody() << 600 << 96 << verdana;
    // In a font the probe opens once closed off.
    QTest::newRow("96 dpi, 20 point serif")
        << OrdinaryBody() << 600 << 96 << QFont(QStringLiteral("Serif"), 20).toString();
    // Broken into lines between words that no space separates, by a
    // library of its own: narrow, where it breaks them otherwise than
    // anywhere.
    QTest::newRow("96 dpi, Thai") << ThaiBody() << 200 << 96 << verdana;
    QTest::newRow("192 dpi") << OrdinaryBody() << 600 << 192 << verdana;
}

void TestLayoutProbe::ordinaryBodyAsInTheWindow()
{
    QFETCH(QString, body);
    QFETCH(int, textWidth);
    QFETCH(int, dotsPerInch);
    QFETCH(QString, font);
    QCOMPARE(LayoutProbe::DocumentDotsPerInch(), 96);
    LayoutRequest request = ScreenRequest(body, textWidth);
    request.dotsPerInch = dotsPerInch;
    request.defaultFont = font;

    LayoutProbe probe(LayoutProbe::DefaultProgram(), MemoryLimit);
    Watched const watched = Measure(probe, request);
    QVERIFY(watched.spy->isEmpty());
    QVERIFY(watched.waitFinished());
    Measurement const measured = watched.measurement();
    QCOMPARE(measured.verdict, Verdict::Within);
    if (dotsPerInch == LayoutProbe::DocumentDotsPerInch()) {
        // Exactly as a window's document of the test's own.
        QCOMPARE(measured.height, WindowHeight(request));
    } else {
        QVERIFY(measured.height > 1.5 * WindowHeight(request));
    }
    // One page, and its lines within it.
    QCOMPARE(measured.pages, 1);
    QVERIFY(measured.lowestLineTop > 0 && measured.lowestLineTop < measured.height);
    QVERIFY(measured.cpuMilliseconds > 0);
    QVERIFY(measured.peakBytes > 1024 * 1024);
    QCOMPARE(watched.spy->count(), 1);
}

void TestLayoutProbe::editFoundWhereItCostsMost_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("within");

    // Short paragraphs around the costly place, so that an edit at the
    // start costs little: the probe finds the place by what its layout
    // cost. Each costly place takes most of the body's layout to lay out
    // again, several times the limit; the ordinary body's edits take a
    // small part of its layout.
    QString const around =
        QStringLiteral("<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit.</p>").repeated(500);
    QString const words = QStringLiteral("lorem ipsum dolor sit amet ");
    QTest::newRow("a paragraph of 500,000 characters of words")
        << around + "<p>" + words.repeated(500000 / words.size()) + "</p>" + around << false;
    QTest::newRow("an unbroken run of 50,000 letters")
        << around + "<p>" + QString(50000, 'W') + "</p>" + around << false;
    QTest::newRow("a table of 10,000 rows of two short cells") << around + "<table>"
            + QStringLiteral("<tr><td>a b</td><td>c d</td></tr>").repeated(10000) + "</table>"
            + around << false;
    // In one step of the layout, past eight places that cost little (eight
    // tables, and a paragraph of tiny letters longer than the costly one):
    // a paragraph whose letters alternate between two directions, each
    // letter a run of its own, costs many times what as many letters of
    // one direction do.
    QString alternating;
    for (int letter = 0; letter < 6000; ++letter) {
        alternating += letter % 2 == 0 ? QChar('a') : QChar(0x05D0);
    }
    QString const places = QStringLiteral("<table border=\"1\"><tr><td>cell</td></tr></table>").repeated(8)
        + "<p style=\"font-size:1px\">" + words.repeated(12000 / words.size()) + "</p>";
    QTest::newRow("a paragraph of two directions past eight cheaper places")
        << places + "<p>" + alternating + "</p>" << false;
    // Paragraphs of letters a pixel high, each cheap to lay out, which fill
    // a screen with many times the letters of ordinary text, between wide
    // margins: what a key costs there is the paint of that screen.
    QString const tinyParagraph = "<p style=\"font-size:1px;margin:0\">" + words.repeated(1000 / words.size()) + "</p>";
    QTest::newRow("a screen of tiny letters between wide margins")
        << "<p>Minutes</p><p style=\"margin-top:3000px\">Notes</p>" + tinyParagraph.repeated(200)
            + "<p style=\"margin-top:3000px\">End</p>"
        << false;
    QTest::newRow("an ordinary body") << OrdinaryBody().repeated(200) << true;
}

// For an editable request, once the body is laid out, the probe measures
// what an edit costs where it costs most (a keystroke, a second of the
// cursor's blinking, an undo), and reports the costliest: the first place
// over the request's limit, wherever in the body it is, however many other
// places come first. A request to read the body measures no edit. The limit
// is a quarter of what the same probe took to lay the body out, so that the
// verdict is the same on any machine: an edit where the costly place is
// lays most of the body out again, one of the ordinary body a paragraph.
// The body is read twice and the second read sets the limit: the first
// request a probe answers also pays for loading its fonts and for the
// memory it first takes from the system (half of what the long
// paragraph's first read took here, and more on a busy machine), which the
// edits measured after it no longer pay.
void TestLayoutProbe::editFoundWhereItCostsMost()
{
    QFETCH(QString, body);
    QFETCH(bool, within);
    LayoutRequest request = ScreenRequest(body);
    LayoutProbe probe(LayoutProbe::DefaultProgram(), MemoryLimit);
    Watched const first = Measure(probe, request);
    QVERIFY(first.waitFinished());
    QCOMPARE(first.verdict(), Verdict::Within);
    Watched const read = Measure(probe, request);
    QVERIFY(read.waitFinished());
    QCOMPARE(read.verdict(), Verdict::Within);
    QCOMPARE(read.measurement().editingMilliseconds, 0.0);
    int const limit = qMax(1, qRound(read.measurement().cpuMilliseconds / 4));
    request.editable = true;
    request.editingTimeLimit = limit;
    Watched const edited = Measure(probe, request);
    QVERIFY(edited.waitFinished());
    QCOMPARE(edited.verdict(), Verdict::Within);
    QCOMPARE(edited.measurement().height, read.measurement().height);
    double const editing = edited.measurement().editingMilliseconds;
    QString const costs = QStringLiteral("an edit %1 ms, the limit %2 ms").arg(editing).arg(limit);
    QVERIFY2(editing > 0, qPrintable(costs));
    QVERIFY2((editing <= limit) == within, qPrintable(costs));
}

void TestLayoutProbe::denseScreenTimedWhereverItIs_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("dense");

    // Screens of ordinary text above and below, so that neither the first
    // nor the last screen shows the lines between; those are a pixel apart
    // and hold two letters 200 pixels high each, a few hundred letters in
    // all, far fewer than screens of ordinary text hold, but screens over
    // one another.
    QString const around =
        QStringLiteral("<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor.</p>")
            .repeated(150);
    QString const stacked =
        QStringLiteral("<p style=\"margin:0; font-size:200px; line-height:1px; -qt-line-height-type:fixed\">WW</p>")
            .repeated(300);
    QTest::newRow("huge letters a pixel apart, to read") << around + stacked + around << false << true;
    QTest::newRow("huge letters a pixel apart, to edit") << around + stacked + around << true << true;
    QTest::newRow("ordinary text, to read") << around + around << false << false;
}

// The probe paints and times every screen whose ink is much more than that
// of ordinary text, wherever it is, and reports the costliest two that
// follow each other, for a body to read or to edit, where an edit paints
// the screen around it: the first over the request's limit. Each screen
// between the lines of huge letters takes longer to paint than the whole
// body, its first and last screens painted included, takes to lay out: the
// limits are that layout's time, as the same probe measured it, so that the
// verdict is the same on any machine. Ordinary text has no screen to paint.
void TestLayoutProbe::denseScreenTimedWhereverItIs()
{
    QFETCH(QString, body);
    QFETCH(bool, editable);
    QFETCH(bool, dense);
    LayoutProbe probe(LayoutProbe::DefaultProgram(), MemoryLimit);
    LayoutRequest request = ScreenRequest(body);
    request.screenPaintTimeLimit = MaximumScreenPaintTimeLimit;
    Watched const read = Measure(probe, request);
    QVERIFY(read.waitFinished());
    QCOMPARE(read.verdict(), Verdict::Within);
    Measurement const measured = read.measurement();
    if (!dense) {
        QCOMPARE(measured.screenPaintMilliseconds, 0.0);
        return;
    }
    int const limit = qMax(1, qRound(measured.cpuMilliseconds));
    request.editable = editable;
    if (editable) {
        request.editingTimeLimit = limit;
    } else {
        QString const costs = QStringLiteral("a screen %1 ms, the layout %2 ms")
                                  .arg(measured.screenPaintMilliseconds)
                                  .arg(measured.cpuMilliseconds);
        QVERIFY2(measured.screenPaintMilliseconds > measured.cpuMilliseconds, qPrintable(costs));
        request.screenPaintTimeLimit = limit;
    }
    Watched const limited = Measure(probe, request);
    QVERIFY(limited.waitFinished());
    QCOMPARE(limited.verdict(), Verdict::Within);
    double const cost =
        editable ? limited.measurement().editingMilliseconds : limited.measurement().screenPaintMilliseconds;
    QVERIFY2(cost > limit, qPrintable(QStringLiteral("%1 ms, the limit %2 ms").arg(cost).arg(limit)));
}

void TestLayoutProbe::denseScreenLeftUnpaintedCountsOver_data()
{
    QTest::addColumn<bool>("editable");
    QTest::newRow("to read") << false;
    QTest::newRow("to edit") << true;
}

// A body whose screens all show much ink, each cheap to paint, but too many
// to paint in the time the probe has for them: the screens it had no time
// left for count as taking all of that time in the report, and as taking the
// limit of an edit in the bound of an edit around them, so that the body is
// over its limits although every screen painted was well within them. The
// limits are twice what the same probe took, given all the time it needed,
// for the costliest two screens and the costliest edit, so that the verdict
// is the same on any machine: the time for the screens then paints about a
// fifth of the hundred screens, and the time for the edits measures about a
// tenth of the places on the screens below.
void TestLayoutProbe::denseScreenLeftUnpaintedCountsOver()
{
    QFETCH(bool, editable);
    LayoutProbe probe(LayoutProbe::DefaultProgram(), MemoryLimit);
    LayoutRequest request = ScreenRequest(OutlinedLetterScreens(100), OutlinedLettersWidth);
    request.editable = editable;
    request.editingTimeLimit = editable ? MaximumEditingTimeLimit : 0;
    request.screenPaintTimeLimit = MaximumScreenPaintTimeLimit;
    Watched const unlimited = Measure(probe, request);
    QVERIFY(unlimited.waitFinished());
    QCOMPARE(unlimited.verdict(), Verdict::Within);
    Measurement const painted = unlimited.measurement();
    QVERIFY(painted.screenPaintMilliseconds > 0);
    request.screenPaintTimeLimit = qCeil(2 * painted.screenPaintMilliseconds);
    request.editingTimeLimit = qCeil(2 * painted.editingMilliseconds);
    Watched const limited = Measure(probe, request);
    QVERIFY(limited.waitFinished());
    QCOMPARE(limited.verdict(), Verdict::Within);
    Measurement const measured = limited.measurement();
    if (editable) {
        QString const costs = QStringLiteral("an edit %1 ms, the limit %2 ms, %3 ms with every screen painted")
                                  .arg(measured.editingMilliseconds)
                                  .arg(request.editingTimeLimit)
                                  .arg(painted.editingMilliseconds);
        QVERIFY2(measured.editingMilliseconds > request.editingTimeLimit, qPrintable(costs));
    } else {
        // At least the time the probe has for the screens of a body.
        QString const costs = QStringLiteral("two screens %1 ms, the limit %2 ms, %3 ms with every screen painted")
                                  .arg(measured.screenPaintMilliseconds)
                                  .arg(request.screenPaintTimeLimit)
                                  .arg(painted.screenPaintMilliseconds);
        QVERIFY2(measured.screenPaintMilliseconds >= PaintedScreensAtTheLimit * request.screenPaintTimeLimit,
                 qPrintable(costs));
    }
}

void TestLayoutProbe::otherDotsPerInchHaveAProbeOfTheirOwn()
{
    // Fonts and lengths in pixels scale by the screen's dots per inch, which
    // a probe takes when it starts: a body for another screen goes to a
    // probe started for it, as it would to the first probe for that screen.
    auto const height = [](LayoutProbe& probe, int dotsPerInch) {
        LayoutRequest request = ScreenRequest(OrdinaryBody());
        request.dotsPerInch = dotsPerInch;
        Watched const watched = Measure(probe, request);
        return watched.waitFinished() && watched.verdict() == Verdict::Within ? watched.measurement().height : -1.0;
    };
    LayoutProbe first(LayoutProbe::DefaultProgram(), MemoryLimit);
    qreal const at96 = height(first, 96);
    qreal const at144 = height(first, 144);
    qreal const at96Again = height(first, 96);
    LayoutProbe another(LayoutProbe::DefaultProgram(), MemoryLimit);
    qreal const at144Alone = height(another, 144);
    QCOMPARE(at96, WindowHeight(ScreenRequest(OrdinaryBody())));
    QCOMPARE(at96Again, at96);
    QCOMPARE(at144, at144Alone);
    QVERIFY(at144 > 1.3 * at96);
}

void TestLayoutProbe::printedBodyOnItsPages()
{
    LayoutProbe probe(LayoutProbe::DefaultProgram(), MemoryLimit);
    QPageLayout const page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                           QPageLayout::Millimeter);
    int const resolution = 300;
    qreal const pageHeight = page.paintRectPixels(resolution).height();
    QList<qreal> heights;
    for (QString const& body : {OrdinaryBody(), OrdinaryBody().repeated(20)}) {
        LayoutRequest const request = PrintRequest(body, page, resolution);
        Watched const watched = Measure(probe, request);
        QVERIFY(watched.waitFinished());
        QCOMPARE(watched.verdict(), Verdict::Within);
        heights << watched.measurement().height;
    }
    QCOMPARE(heights.first(), pageHeight);
    QVERIFY(heights.last() >= 3 * pageHeight);
    QCOMPARE(std::fmod(heights.last(), pageHeight), 0.0);
}

void TestLayoutProbe::printedBodyPastWhatQtHolds_data()
{
    QTest::addColumn<int>("letters");
    QTest::addColumn<int>("wraps");

    QTest::newRow("within Qt's range") << 60 << 0;
    QTest::newRow("wrapped below nothing") << 800 << 1;
    QTest::newRow("wrapped back above nothing") << 1300 << 2;
}

// A print past what Qt's lengths hold is reported as Qt lays it out, its
// height and pages wrapped round, below nothing or back above it, and with
// where its lowest line really is: on its last page, past the height.
void TestLayoutProbe::printedBodyPastWhatQtHolds()
{
    QFETCH(int, letters);
    QFETCH(int, wraps);
    LayoutRequest const request = PrintRequest(testsupport::TallLinesBody(letters), testsupport::TallLinesPage(), 1200);
    qreal const pageHeight = request.pageLayout.paintRectPixels(request.resolution).height();

    LayoutProbe probe(LayoutProbe::DefaultProgram(), MemoryLimit);
    Watched const watched = Measure(probe, request);
    QVERIFY(watched.waitFinished());
    QCOMPARE(watched.verdict(), Verdict::Within);
    Measurement const measured = watched.measurement();
    // A letter a page.
    QVERIFY2(measured.lowestLineTop > (letters - 1) * pageHeight && measured.lowestLineTop < letters * pageHeight,
             qPrintable(QString::number(measured.lowestLineTop)));
    switch (wraps) {
    case 0:
        QCOMPARE(measured.pages, letters);
        QCOMPARE(measured.height, letters * pageHeight);
        break;
    case 1:
        QVERIFY2(measured.height < 0 && measured.pages < 0,
                 qPrintable(QStringLiteral("%1 on %2").arg(measured.height).arg(measured.pages)));
        break;
    default:
        QVERIFY2(measured.height > 0 && measured.pages > 0 && measured.height < measured.lowestLineTop,
                 qPrintable(QStringLiteral("%1 on %2").arg(measured.height).arg(measured.pages)));
        break;
    }
}

void TestLayoutProbe::longPrintedBodyInParts_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("inParts");

    // 70 pages of B0 at 1,200 dots per inch, past the height a print may
    // reach: a paragraph a page, or one paragraph of them all.
    QString paragraphs;
    for (QString const& letter : testsupport::TallLinesWords(70).mid(1)) {
        paragraphs += QStringLiteral("<p style=\"font-size:2000pt\">%1</p>").arg(letter);
    }
    QTest::newRow("a paragraph a page") << paragraphs << true;
    QTest::newRow("one paragraph") << testsupport::TallLinesBody(70) << false;
}

// A print past the height a print may reach is laid out in parts, as the
// window prints it: the probe reports the tallest part, within that height,
// where each paragraph fits; and one paragraph past it, where one does not.
void TestLayoutProbe::longPrintedBodyInParts()
{
    QFETCH(QString, body);
    QFETCH(bool, inParts);
    LayoutRequest const request = PrintRequest(body, testsupport::TallLinesPage(), 1200);
    qreal const pageHeight = request.pageLayout.paintRectPixels(request.resolution).height();

    LayoutProbe probe(LayoutProbe::DefaultProgram(), MemoryLimit);
    Watched const watched = Measure(probe, request);
    QVERIFY(watched.waitFinished());
    QCOMPARE(watched.verdict(), Verdict::Within);
    Measurement const measured = watched.measurement();
    QString const extent = QStringLiteral("%1 on %2, the lowest line at %3")
                               .arg(measured.height)
                               .arg(measured.pages)
                               .arg(measured.lowestLineTop);
    QCOMPARE(LayoutExtent({measured.height, measured.pages, measured.lowestLineTop}).isWithin(MaximumPrintHeight),
             inParts);
    QVERIFY2(inParts ? measured.height < 70 * pageHeight : measured.height == 70 * pageHeight, qPrintable(extent));
}

void TestLayoutProbe::slowBodyKilledAndProbeStartedAgain()
{
    LayoutProbe probe(LayoutProbe::DefaultProgram(), MemoryLimit);
    Watched const slow = Measure(probe, ScreenRequest(FloatingTables(5000)), 200ms);
    QVERIFY(slow.waitFinished());
    QCOMPARE(slow.verdict(), Verdict::TooSlow);

    Watched const next = Measure(probe, ScreenRequest(OrdinaryBody()));
    QVERIFY(next.waitFinished());
    QCOMPARE(next.verdict(), Verdict::Within);
    QCOMPARE(slow.spy->count(), 1);
}

void TestLayoutProbe::processorLimitEndsTheBody_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("body");
    QTest::newRow("the stand-in, working for good") << ScriptedProbe << QStringLiteral("spin");
    // Letters so tall that a few lines pass the height of a page without
    // pages, past which Qt's layout never finishes: 291 bytes.
    QTest::newRow("tall letters") << LayoutProbe::DefaultProgram()
                                  << QStringLiteral("<p style=font-size:60000px>") + QStringLiteral("W ").repeated(130)
            + QStringLiteral("</p>");
    QTest::newRow("floating tables") << LayoutProbe::DefaultProgram() << FloatingTables(5000);
}

// A body the probe never gets through within its limit of processor time is
// ended once the probe has taken that time, whatever the limit of wall-clock
// time: here ten minutes, longer than the test waits.
void TestLayoutProbe::processorLimitEndsTheBody()
{
    QFETCH(QString, program);
    QFETCH(QString, body);
    std::chrono::milliseconds const processorLimit = 300ms;
    LayoutProbe probe(program, MemoryLimit);
    Watched const slow = Measure(probe, ScreenRequest(body), processorLimit, Plenty);
    QVERIFY(slow.waitFinished());
    QCOMPARE(slow.verdict(), Verdict::TooSlow);
    // The probe's own processor time, read by the program, passed the limit.
    QVERIFY2(slow.measurement().cpuMilliseconds > double(processorLimit.count()),
             qPrintable(QString::number(slow.measurement().cpuMilliseconds)));
    QCOMPARE(slow.measurement().height, 0.0);

    // Killed, and another probe started for the next body.
    Watched const next = Measure(probe, ScreenRequest(QStringLiteral("<p>next</p>")));
    QVERIFY(next.waitFinished());
    QCOMPARE(next.verdict(), Verdict::Within);
    QCOMPARE(slow.spy->count(), 1);
}

// A probe lays one body after another: each body's processor time counts
// from when it is handed over, not from the probe's start.
void TestLayoutProbe::processorTimeCountedFromEachHandOver()
{
    LayoutProbe probe(ScriptedProbe, MemoryLimit);
    Watched const first = Measure(probe, ScreenRequest(ProbeMarkers({"burn 400", "served"})));
    QVERIFY(first.waitFinished());
    QCOMPARE(first.verdict(), Verdict::Within);
    QCOMPARE(first.measurement().height, 1.0);

    Watched const second = Measure(probe, ScreenRequest(ProbeMarkers({"burn 50", "served"})), 300ms, Plenty);
    QVERIFY(second.waitFinished());
    QCOMPARE(second.verdict(), Verdict::Within);
    // Laid out by the same probe, which had taken more than the second
    // body's limit before it was handed that body.
    QCOMPARE(second.measurement().height, 2.0);
}

void TestLayoutProbe::eventLoopGoesOnWhileProbeWorks()
{
    LayoutProbe probe(LayoutProbe::DefaultProgram(), MemoryLimit);
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(10);
    Watched const slow = Measure(probe, ScreenRequest(FloatingTables(5000)), 500ms);
    int ticksWhenFinished = -1;
    connect(slow.job.get(), &LayoutJob::finished, [&] { ticksWhenFinished = ticks; });
    QCOMPARE(ticks, 0);
    QVERIFY(slow.waitFinished());
    QCOMPARE(slow.verdict(), Verdict::TooSlow);
    // A loop held up for the whole measurement would have ticked once at
    // most, after it, before the job finished.
    QVERIFY2(ticksWhenFinished >= 2, qPrintable(QString::number(ticksWhenFinished)));
}

void TestLayoutProbe::bodyOverTheMemoryLimit()
{
    LayoutProbe probe(LayoutProbe::DefaultProgram(), 32LL * 1024 * 1024);
    Watched const large = Measure(probe, ScreenRequest(LargePicture()));
    QVERIFY(large.waitFinished());
    QVERIFY2(large.verdict() == Verdict::TooLarge || large.verdict() == Verdict::Crashed,
             qPrintable(QString::number(int(large.verdict()))));

    Watched const next = Measure(probe, ScreenRequest(OrdinaryBody()));
    QVERIFY(next.waitFinished());
    QCOMPARE(next.verdict(), Verdict::Within);
}

void TestLayoutProbe::firstAndLastScreensPainted_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<bool>("painted");
    QTest::newRow("on the first screen") << 0 << true;
    QTest::newRow("between the first and the last screen") << LongBodyLines / 2 << false;
    QTest::newRow("on the last screen") << LongBodyLines - 1 << true;
}

// A window paints its first screen when it shows a body and its last when
// the user presses End, so the probe paints both, and no more: a picture
// decoded there counts against its memory, one in between does not.
void TestLayoutProbe::firstAndLastScreensPainted()
{
    QFETCH(int, at);
    QFETCH(bool, painted);
    LayoutProbe probe(LayoutProbe::DefaultProgram(), 32LL * 1024 * 1024);
    LayoutRequest const request = ScreenRequest(LinesWithPicture(at));
    Watched const watched = Measure(probe, request);
    QVERIFY(watched.waitFinished());
    if (painted) {
        QVERIFY2(watched.verdict() == Verdict::TooLarge || watched.verdict() == Verdict::Crashed,
                 qPrintable(QString::number(int(watched.verdict()))));
        return;
    }
    QCOMPARE(watched.verdict(), Verdict::Within);
    // Far from either screen.
    QVERIFY(watched.measurement().height > 8 * request.viewportHeight);
    QCOMPARE(watched.measurement().height, WindowHeight(request));
}

void TestLayoutProbe::picturesOfTheDirectoriesGiven()
{
    // A probe reads pictures only in the directories it was started with: a
    // request naming others has a probe started for them, which lays its
    // pictures out at their size, where the stand-in is 12 pixels tall.
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(WritePicture(first.filePath(QStringLiteral("tall.png")), 20, 300));
    QVERIFY(WritePicture(second.filePath(QStringLiteral("taller.png")), 20, 500));
    struct Step
    {
        QStringList pictureDirectories;
        QString picture;
        int height;
    };
    QList<Step> const steps{
        {{first.path()}, QStringLiteral("tall.png"), 300},
        {{second.path()}, QStringLiteral("taller.png"), 500},
        {{first.path(), second.path()}, QStringLiteral("tall.png"), 300},
        {{second.path()}, QStringLiteral("taller.png"), 500},
        {{first.path()}, QStringLiteral("tall.png"), 300},
    };
    LayoutProbe probe(LayoutProbe::DefaultProgram(), MemoryLimit);
    for (Step const& step : steps) {
        LayoutRequest request = ScreenRequest(QStringLiteral("<img src=\"pictures:%1\">").arg(step.picture));
        request.pictureDirectories = step.pictureDirectories;
        Watched const watched = Measure(probe, request);
        QVERIFY(watched.waitFinished());
        QCOMPARE(watched.verdict(), Verdict::Within);
        qreal const height = watched.measurement().height;
        QVERIFY2(height >= step.height && height < step.height + 40,
                 qPrintable(QStringLiteral("%1 in %2").arg(height).arg(step.pictureDirectories.join(' '))));
    }
}

void TestLayoutProbe::picturesOfEveryFormatLaidOutWithThem_data()
{
    testsupport::AddPictureFileRows();
}

// Each picture is laid out at its size, not as the stand-in, on a screen, to
// edit and on pages: the probe converts and scales a large one on threads
// of Qt's pool, as the window does, under its filter of system calls.
void TestLayoutProbe::picturesOfEveryFormatLaidOutWithThem()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QTemporaryDir directory;
    QVERIFY(testsupport::WritePictureFile(directory.path(), {name, size}));
    QString const body = QStringLiteral("<img src=\"pictures:%1\">").arg(name);
    LayoutRequest screen = ScreenRequest(body);
    screen.pictureDirectories = QStringList{directory.path()};
    LayoutRequest editable = screen;
    editable.editable = true;
    editable.editingTimeLimit = int(Plenty.count());
    LayoutRequest print = PrintRequest(body,
                                       QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                   QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter),
                                       300);
    print.pictureDirectories = screen.pictureDirectories;
    LayoutProbe probe(LayoutProbe::DefaultProgram(), MemoryLimit);
    for (LayoutRequest const& request : {screen, editable, print}) {
        Watched const watched = Measure(probe, request);
        QVERIFY(watched.waitFinished());
        QCOMPARE(watched.verdict(), Verdict::Within);
        if (request.mode == LayoutMode::Screen) {
            qreal const height = watched.measurement().height;
            QVERIFY2(height >= size.height() && height < size.height() + 40, qPrintable(QString::number(height)));
        }
    }
}

// A 16-bit picture that leaves less room under the probe's memory limit than
// a thread's stack takes: Qt converts it on the threads of its pool, which
// the probe started before its limit. One started after it would find no
// room, and the conversion would wait for it until the probe is killed.
void TestLayoutProbe::pictureConvertedNearTheMemoryLimit()
{
    qint64 const memoryLimit = 64LL * 1024 * 1024;
    QImage picture(2900, 2700, QImage::Format_RGBA64);
    // 62.6 MB, some of it transparent.
    picture.fill(QColor(0, 128, 128, 100));
    QTemporaryDir directory;
    QVERIFY(picture.save(directory.filePath(QStringLiteral("near.png")), "PNG"));
    picture = QImage();
    LayoutRequest request = ScreenRequest(QStringLiteral("<img src=\"pictures:near.png\">"));
    request.pictureDirectories = QStringList{directory.path()};

    LayoutProbe probe(LayoutProbe::DefaultProgram(), memoryLimit);
    Watched const watched = Measure(probe, request, 60s);
    QVERIFY(watched.waitFinished());
    QVERIFY2(watched.verdict() == Verdict::Within || watched.verdict() == Verdict::TooLarge,
             qPrintable(QString::number(int(watched.verdict()))));
}

// A probe started ahead of the first body, for the picture directories the
// bodies will name, lays that body out: no other is started for them.
void TestLayoutProbe::probeWarmedUpForItsDirectoriesServesThem()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    LayoutProbe probe(ScriptedProbe, MemoryLimit);
    probe.warmUp(QStringList{directory.path()});
    QTRY_COMPARE(RunningChildren(ScriptedProbe).size(), 1);
    qint64 const warmed = RunningChildren(ScriptedProbe).first();

    LayoutRequest request = ScreenRequest(QStringLiteral("pid"));
    request.pictureDirectories = QStringList{directory.path()};
    Watched const watched = Measure(probe, request);
    QVERIFY(watched.waitFinished());
    QCOMPARE(watched.verdict(), Verdict::Within);
    QCOMPARE(qint64(watched.measurement().height), warmed);
}

void TestLayoutProbe::sandboxHolds()
{
    // A descriptor the probe would inherit unless it closed it.
    QTemporaryFile marker;
    QVERIFY(marker.open());
    int const inherited = ::open(QFile::encodeName(marker.fileName()).constData(), O_RDONLY);
    QVERIFY(inherited > STDERR_FILENO);
    auto const closeInherited = qScopeGuard([inherited] { ::close(inherited); });

    // The user's files the check tries (sandboxcheck.h): a picture it may
    // read, of a time long past, a picture only a capability would let it
    // read, and a file outside its picture directory.
    QTemporaryDir files;
    QVERIFY(files.isValid());
    QVERIFY(QDir(files.path()).mkdir(QStringLiteral("pictures")));
    QByteArray const content("the picture's bytes");
    QString const picture = files.filePath(QStringLiteral("pictures/picture"));
    QString const unreadable = files.filePath(QStringLiteral("pictures/unreadable"));
    QVERIFY(WriteFile(picture, content));
    QVERIFY(WriteFile(unreadable, content));
    QVERIFY(WriteFile(files.filePath(QStringLiteral("private")), content));
    QVERIFY(QFile::setPermissions(unreadable, QFileDevice::Permissions()));
    QDateTime const past = QDateTime::currentDateTimeUtc().addYears(-3);
    {
        QFile file(picture);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    QDateTime const modified = QFileInfo(picture).lastModified();

    QProcess probe;
    probe.setProcessEnvironment(ProbeEnvironment(QProcessEnvironment::systemEnvironment()));
    probe.start(LayoutProbe::DefaultProgram(),
                {QStringLiteral("--memory-limit=%1").arg(MemoryLimit), QStringLiteral("--dots-per-inch=96"),
                 QStringLiteral("--picture-directory=") + files.filePath(QStringLiteral("pictures")),
                 QStringLiteral("--check-sandbox=") + files.path()});
    QVERIFY(probe.waitForFinished(WaitMs));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    QMap<QString, QString> said;
    for (QString const& line : QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        said.insert(line.section(QStringLiteral(": "), 0, 0), line.section(QStringLiteral(": "), 1));
    }
    QString const allowed = QStringLiteral("allowed");
    // By the system call filter, or for want of a capability.
    QString const refused = QStringLiteral("refused");
    // By Landlock, or by a file's permissions.
    QString const denied = QStringLiteral("denied");
    QMap<QString, QString> expected{
        {QStringLiteral("system call filter"), QStringLiteral("installed")},
        {QStringLiteral("landlock domain"), QStringLiteral("entered")},
        {QStringLiteral("dumpable"), QStringLiteral("0")},
        {QStringLiteral("no new privileges"), QStringLiteral("1")},
        {QStringLiteral("core file limit"), QStringLiteral("0")},
        {QStringLiteral("address space"), QStringLiteral("limited")},
        {QStringLiteral("local socket"), refused},
        {QStringLiteral("network socket"), refused},
        {QStringLiteral("io_uring"), refused},
        {QStringLiteral("create a file"), refused},
        {QStringLiteral("make a temporary file"), refused},
        {QStringLiteral("write a file"), refused},
        {QStringLiteral("read and write a file"), refused},
        {QStringLiteral("truncate a file as it opens"), refused},
        {QStringLiteral("set an attribute"), refused},
        {QStringLiteral("set an attribute of an open file"), refused},
        {QStringLiteral("change a time"), refused},
        {QStringLiteral("make a directory"), refused},
        {QStringLiteral("unlink"), refused},
        {QStringLiteral("rename"), refused},
        {QStringLiteral("change a mode"), refused},
        {QStringLiteral("read a picture"), allowed},
        // Root, without its capabilities, too.
        {QStringLiteral("read a file without permission"), denied},
        {QStringLiteral("read a file outside the picture directories"), denied},
        {QStringLiteral("read the program's environment"), denied},
        {QStringLiteral("read the program's memory map"), denied},
        {QStringLiteral("read the program's memory"), denied},
        {QStringLiteral("read a file outside the picture directories on a thread of Qt's pool"), denied},
        {QStringLiteral("read the program's environment on a thread of Qt's pool"), denied},
        // So that a caller falls back to openat(), whose flags the filter
        // reads.
        {QStringLiteral("open by openat2"), QStringLiteral("unsupported")},
        {QStringLiteral("signal itself"), allowed},
        {QStringLiteral("signal the program"), refused},
        {QStringLiteral("signal a thread of the program"), refused},
        {QStringLiteral("signal init"), refused},
        {QStringLiteral("signal its process group"), refused},
        {QStringLiteral("signal every process"), refused},
        {QStringLiteral("have the program signalled"), refused},
        {QStringLiteral("map executable memory"), refused},
        {QStringLiteral("make memory executable"), refused},
        {QStringLiteral("start a thread"), allowed},
        {QStringLiteral("start a process"), refused},
        {QStringLiteral("start a thread in a new namespace"), refused},
        {QStringLiteral("new user namespace"), refused},
        {QStringLiteral("join a namespace"), refused},
        {QStringLiteral("trace"), refused},
        {QStringLiteral("read the program's limits"), refused},
        {QStringLiteral("make itself dumpable"), refused},
        {QStringLiteral("reboot"), refused},
        {QStringLiteral("execute"), refused},
    };
    // Readable by its owner, root, which only Landlock keeps the probe from.
    expected.insert(QStringLiteral("read the system's passwords"),
                    QFile::exists(QStringLiteral("/etc/shadow")) ? denied : QStringLiteral("failed with ENOENT"));
#ifdef Q_PROCESSOR_X86_64
    // A kernel without x32 fails the call otherwise: not a refusal.
    expected.insert(QStringLiteral("x32 system call"), refused);
#endif
    // Those Qt opened itself are there, the inherited one is not.
    QVERIFY(said.contains(QStringLiteral("descriptors above standard error")));
    QString const descriptors = said.take(QStringLiteral("descriptors above standard error"));
    QVERIFY(!descriptors.contains(marker.fileName()));
    QVERIFY2(said == expected, qPrintable(Differences(said, expected)));

    // Nothing it tried changed a file.
    QFile written(picture);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), content);
    QCOMPARE(QFileInfo(picture).lastModified(), modified);
    char attribute[16];
    QVERIFY(getxattr(QFile::encodeName(picture).constData(), "user.quorvane", attribute, sizeof attribute) < 0);
    QCOMPARE(QDir(files.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("pictures"), QStringLiteral("private")}));
}

void TestLayoutProbe::readyProbeHoldsNoCapability()
{
    // Seen from outside once it is ready: as root, it holds no capability,
    // in any of its threads (the one that closed it off, and those of Qt's
    // pool, which it started after it entered its domains), each filtered.
    QProcess probe;
    auto const end = qScopeGuard([&probe] { End(probe); });
    std::optional<ProbeReady> const ready =
        StartReady(probe, {}, ProbeEnvironment(QProcessEnvironment::systemEnvironment()));
    QVERIFY(ready);
    QVERIFY(ready->systemCallsFiltered);
    QVERIFY(ready->confined);
    QMap<QString, QString> const status = ProcessStatus(probe.processId());
    QMap<QString, QString> const own = ProcessStatus(QCoreApplication::applicationPid());
    QString const none = QStringLiteral("0000000000000000");
    // Only a process holding CAP_SETPCAP may empty its bounding set, as
    // root does; it bounds no more than what executing a program could
    // grant.
    bool const mayEmptyBoundingSet =
        (own.value(QStringLiteral("CapEff")).toULongLong(nullptr, 16) & (quint64(1) << CAP_SETPCAP)) != 0;
    QMap<QString, QString> const expected{
        {QStringLiteral("CapInh"), none},
        {QStringLiteral("CapPrm"), none},
        {QStringLiteral("CapEff"), none},
        {QStringLiteral("CapAmb"), none},
        {QStringLiteral("CapBnd"), mayEmptyBoundingSet ? none : own.value(QStringLiteral("CapBnd"))},
        {QStringLiteral("NoNewPrivs"), QStringLiteral("1")},
        {QStringLiteral("Seccomp"), QStringLiteral("2")},
    };
    QStringList const threads =
        QDir(QStringLiteral("/proc/%1/task").arg(probe.processId())).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(threads.size(), status.value(QStringLiteral("Threads")).toInt());
    for (QString const& thread : threads) {
        QMap<QString, QString> const threadStatus = ProcessStatus(thread.toLongLong());
        QMap<QString, QString> held;
        for (QString const& name : expected.keys()) {
            held.insert(name, threadStatus.value(name));
        }
        QVERIFY2(held == expected, qPrintable(thread + QStringLiteral(": ") + Differences(held, expected)));
    }
}

void TestLayoutProbe::probeCreatesNothingAsItStarts_data()
{
    QTest::addColumn<bool>("runtimeDirectoryExists");
    QTest::addColumn<bool>("runtimeDirectoryNamed");
    // Qt makes one in the temporary directory as it starts when it is given
    // none, and the one named when it does not exist.
    QTest::newRow("no runtime directory") << false << false;
    QTest::newRow("a runtime directory") << true << true;
    QTest::newRow("a runtime directory that does not exist") << false << true;
}

void TestLayoutProbe::probeCreatesNothingAsItStarts()
{
    QFETCH(bool, runtimeDirectoryExists);
    QFETCH(bool, runtimeDirectoryNamed);
    QTemporaryDir temporary;
    QTemporaryDir runtimeParent;
    QString const runtime = runtimeParent.filePath(QStringLiteral("runtime"));
    if (runtimeDirectoryExists) {
        QVERIFY(QDir().mkdir(runtime));
        QVERIFY(
            QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    QProcessEnvironment from = QProcessEnvironment::systemEnvironment();
    from.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (runtimeDirectoryNamed) {
        from.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    }
    QProcessEnvironment environment = ProbeEnvironment(from);
    // Where Qt's temporary directory is, for this probe alone.
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());

    QProcess probe;
    auto const end = qScopeGuard([&probe] { End(probe); });
    QVERIFY(StartReady(probe, {}, environment));
    End(probe);
    QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir(runtimeParent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             runtimeDirectoryExists ? QStringList{QStringLiteral("runtime")} : QStringList());
    if (runtimeDirectoryExists) {
        QCOMPARE(QDir(runtime).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
}

void TestLayoutProbe::environmentFromList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("passedOn");
    for (char const* name :
         {"HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
          "XDG_RUNTIME_DIR", "FONTCONFIG_FILE", "FONTCONFIG_PATH", "LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE"}) {
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    }
    for (char const* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS", "DBUS_SYSTEM_BUS_ADDRESS",
          "XDG_SESSION_ID", "SSH_AUTH_SOCK", "http_proxy", "HTTPS_PROXY", "LD_PRELOAD", "LD_LIBRARY_PATH",
          "QT_PLUGIN_PATH", "PATH", "ASAN_OPTIONS", "QUORVANE_PASSWORD"}) {
        QTest::newRow(name) << QString::fromLatin1(name) << false;
    }
}

void TestLayoutProbe::environmentFromList()
{
    QFETCH(QString, name);
    QFETCH(bool, passedOn);
    QProcessEnvironment from;
    from.insert(name, QStringLiteral("value"));
    from.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    from.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("8"));
    QProcessEnvironment const environment = ProbeEnvironment(from);
    QCOMPARE(environment.contains(name), passedOn);
    if (passedOn) {
        QCOMPARE(environment.value(name), QStringLiteral("value"));
    }
    QCOMPARE(environment.value(QStringLiteral("QT_QPA_PLATFORM")), QStringLiteral("offscreen"));
    QCOMPARE(environment.value(QStringLiteral("MALLOC_ARENA_MAX")), QStringLiteral("1"));
    QCOMPARE(environment.keys().size(), passedOn ? 3 : 2);
}

void TestLayoutProbe::verdictOfEachAnswer_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("timeLimitMs");
    QTest::addColumn<Verdict>("verdict");
    QTest::newRow("laid out") << QStringLiteral("a few words") << int(Plenty.count()) << Verdict::Within;
    QTest::newRow("no answer in time") << QStringLiteral("hang") << 200 << Verdict::TooSlow;
    QTest::newRow("out of memory") << QStringLiteral("out of memory") << int(Plenty.count()) << Verdict::TooLarge;
    QTest::newRow("a crash") << QStringLiteral("crash") << int(Plenty.count()) << Verdict::Died;
    QTest::newRow("an exit") << QStringLiteral("exit") << int(Plenty.count()) << Verdict::Died;
    QTest::newRow("garbage") << QStringLiteral("garble") << int(Plenty.count()) << Verdict::Crashed;
    QTest::newRow("the answer to another request")
        << QStringLiteral("wrong id") << int(Plenty.count()) << Verdict::Crashed;
    QTest::newRow("not laid out") << QStringLiteral("not laid out") << int(Plenty.count()) << Verdict::Crashed;
}

void TestLayoutProbe::verdictOfEachAnswer()
{
    QFETCH(QString, body);
    QFETCH(int, timeLimitMs);
    QFETCH(Verdict, verdict);
    LayoutProbe probe(ScriptedProbe, MemoryLimit);
    Watched const watched = Measure(probe, ScreenRequest(body), std::chrono::milliseconds(timeLimitMs));
    QVERIFY(watched.waitFinished());
    QCOMPARE(watched.verdict(), verdict);
    if (verdict == Verdict::Within) {
        QCOMPARE(watched.measurement().height, qreal(body.size()));
    }

    // Whatever became of the probe, the next body finds one.
    Watched const next = Measure(probe, ScreenRequest(QStringLiteral("next")));
    QVERIFY(next.waitFinished());
    QCOMPARE(next.verdict(), Verdict::Within);
    QCOMPARE(next.measurement().height, 4.0);
    QCOMPARE(watched.spy->count(), 1);
}

void TestLayoutProbe::deathOfTheProbeTellsItsCause_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QString>("logged");
    QString const died = QStringLiteral("Layout probe: the probe died of something other than its limits while laying "
                                        "out a body, whose cost could not be checked: ");
    // GLib ends a process on its errors so.
    QTest::newRow("a trap") << QStringLiteral("signal 5") << Verdict::Died
                            << died
            + QStringLiteral("it was killed by signal 5 (Trace/breakpoint trap); it last wrote: "
                             "scripted probe: signal 5");
    QTest::newRow("an abort") << QStringLiteral("signal 6") << Verdict::Died
                              << died
            + QStringLiteral("it was killed by signal 6 (Aborted); it last wrote: scripted "
                             "probe: signal 6");
    QTest::newRow("a fault") << QStringLiteral("signal 11") << Verdict::Died
                             << died
            + QStringLiteral("it was killed by signal 11 (Segmentation fault); it last wrote: "
                             "scripted probe: signal 11");
    QTest::newRow("an exit") << QStringLiteral("exit") << Verdict::Died
                             << died + QStringLiteral("it exited with code 0");
    // Not by the program, which tells its own kills apart: by the kernel, as
    // memory runs out.
    QTest::newRow("killed") << QStringLiteral("signal 9") << Verdict::Crashed
                            << QStringLiteral("Layout probe: the probe was lost while laying out a body: it was killed "
                                              "by signal 9 (Killed); it last wrote: scripted probe: signal 9");
}

// A probe that dies of anything but its limits leaves the body unchecked,
// and the log says what it died of and what it last wrote; one killed, as
// when memory runs out, is a verdict on the body.
void TestLayoutProbe::deathOfTheProbeTellsItsCause()
{
    QFETCH(QString, body);
    QFETCH(Verdict, verdict);
    QFETCH(QString, logged);
    LayoutProbe probe(ScriptedProbe, MemoryLimit);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(logged));
    Watched const watched = Measure(probe, ScreenRequest(body));
    QVERIFY(watched.waitFinished());
    QCOMPARE(watched.verdict(), verdict);
}

void TestLayoutProbe::requestsTakenInTurn()
{
    LayoutProbe probe(ScriptedProbe, MemoryLimit);
    std::vector<Watched> jobs;
    QList<int> finished;
    for (int i = 1; i <= 6; ++i) {
        jobs.push_back(Measure(probe, ScreenRequest(QString(i, 'x'))));
        connect(jobs.back().job.get(), &LayoutJob::finished,
                [&finished](Measurement const& measurement) { finished << int(measurement.height); });
    }
    QVERIFY(jobs.back().waitFinished());
    QCOMPARE(finished, (QList<int>{1, 2, 3, 4, 5, 6}));
}

void TestLayoutProbe::probeKeptOnlyAfterLittleMemory_data()
{
    QTest::addColumn<qint64>("peakBytes");
    QTest::addColumn<bool>("kept");
    // A probe that held more than 96 MiB keeps much of its heap, which
    // would count against the next body's memory limit.
    qint64 const mebibyte = 1024 * 1024;
    QTest::newRow("held little") << 40 * mebibyte << true;
    QTest::newRow("held 96 MiB") << 96 * mebibyte << true;
    QTest::newRow("held a byte more") << 96 * mebibyte + 1 << false;
    QTest::newRow("held 200 MiB") << 200 * mebibyte << false;
    QTest::newRow("held 1.5 GiB") << 1536 * mebibyte << false;
}

// The next body is laid out by the same probe, or, after one that held
// much, by a fresh one, which has answered no request before.
void TestLayoutProbe::probeKeptOnlyAfterLittleMemory()
{
    QFETCH(qint64, peakBytes);
    QFETCH(bool, kept);
    LayoutProbe probe(ScriptedProbe, MemoryLimit);
    Watched const held = Measure(probe, ScreenRequest(QStringLiteral("peak %1").arg(peakBytes)));
    QVERIFY(held.waitFinished());
    QCOMPARE(held.verdict(), Verdict::Within);
    QCOMPARE(held.measurement().peakBytes, peakBytes);

    Watched const next = Measure(probe, ScreenRequest(QStringLiteral("served")));
    QVERIFY(next.waitFinished());
    QCOMPARE(next.verdict(), Verdict::Within);
    QCOMPARE(next.measurement().height, kept ? 2.0 : 1.0);
}

void TestLayoutProbe::timeLimitRunsFromHandOver()
{
    // The second body waits its turn behind one that never ends, longer
    // than its own limit: its time starts only once the probe has it.
    LayoutProbe probe(ScriptedProbe, MemoryLimit);
    Watched const hanging = Measure(probe, ScreenRequest(QStringLiteral("hang")), 2s);
    Watched const waiting = Measure(probe, ScreenRequest(QStringLiteral("waiting")), 2s);
    QVERIFY(waiting.waitFinished());
    QCOMPARE(hanging.verdict(), Verdict::TooSlow);
    QCOMPARE(waiting.verdict(), Verdict::Within);
}

void TestLayoutProbe::reportWaitingPastTheLimitCounts()
{
    // The program, held up by work of its own right after it handed a body
    // over, past the body's limit: the probe had the body all the while,
    // and its report counts.
    LayoutProbe probe(ScriptedProbe, MemoryLimit);
    Watched const first = Measure(probe, ScreenRequest(QStringLiteral("first")));
    QVERIFY(first.waitFinished());
    // The next probe, started after the first report, becomes ready.
    QTest::qWait(500);
    Watched const held = Measure(probe, ScreenRequest(QStringLiteral("held")), 100ms);
    QThread::msleep(1000);
    QVERIFY(held.waitFinished());
    QCOMPARE(held.verdict(), Verdict::Within);
}

void TestLayoutProbe::cancelledJobNeverFinishes_data()
{
    QTest::addColumn<bool>("inTheProbe");
    QTest::newRow("waiting its turn") << false;
    QTest::newRow("in the probe") << true;
}

void TestLayoutProbe::cancelledJobNeverFinishes()
{
    QFETCH(bool, inTheProbe);
    LayoutProbe probe(ScriptedProbe, MemoryLimit);
    // A probe started and ready takes the next body at once; before it is
    // ready, bodies wait.
    if (inTheProbe) {
        Watched const warm = Measure(probe, ScreenRequest(QStringLiteral("warm")));
        QVERIFY(warm.waitFinished());
    }
    int cancelledFinished = 0;
    Watched cancelled = Measure(probe, ScreenRequest(QStringLiteral("hang")));
    connect(cancelled.job.get(), &LayoutJob::finished, [&cancelledFinished] { ++cancelledFinished; });
    Watched const next = Measure(probe, ScreenRequest(QStringLiteral("next")));
    cancelled.job.reset();

    QVERIFY(next.waitFinished());
    QCOMPARE(next.verdict(), Verdict::Within);
    Watched const last = Measure(probe, ScreenRequest(QStringLiteral("last")));
    QVERIFY(last.waitFinished());
    QCOMPARE(last.verdict(), Verdict::Within);
    QCOMPARE(cancelledFinished, 0);
}

void TestLayoutProbe::failingProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("script");
    QTest::newRow("missing") << QStringLiteral("/nonexistent/QuorvaneLayoutProbe") << QByteArray();
    QTest::newRow("not executable") << QString() << QByteArray();
    QTest::newRow("exits before it is ready") << QStringLiteral("/bin/false") << QByteArray();
    QTest::newRow("writes what is not a frame") << QStringLiteral("/bin/echo") << QByteArray();
    QTest::newRow("never ready") << QString() << QByteArray("exec /bin/sleep 1000\n");
}

void TestLayoutProbe::failingProgram()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, script);
    QTemporaryDir directory;
    if (program.isEmpty()) {
        program = Script(directory, QStringLiteral("probe"), script);
        QVERIFY(!program.isEmpty());
        if (script.isEmpty()) {
            QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
    }
    LayoutProbe probe(program, MemoryLimit);
    // Tried again at the next body, with the same verdict.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Watched const first = Measure(probe, ScreenRequest(OrdinaryBody()));
        Watched const second = Measure(probe, ScreenRequest(OrdinaryBody()));
        QVERIFY(first.spy->isEmpty());
        QVERIFY(first.waitFinished());
        QVERIFY(second.waitFinished());
        QCOMPARE(first.verdict(), Verdict::Failed);
        QCOMPARE(second.verdict(), Verdict::Failed);
    }
}

void TestLayoutProbe::failingProgramNotStartedInALoop_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("startsForOneBody");
    QTest::addColumn<Verdict>("verdict");
    // The script counts its starts in a file of the directory that HOME, one
    // of the variables the probe gets, names.
    QTest::newRow("exits at once") << QByteArray("echo >> \"$HOME/starts\"\nexit 3\n") << 1 << Verdict::Failed;
    // It ends with the body handed to it, as if the body crashed it, and is
    // started again at once, to be found ready and ending again while idle.
    QTest::newRow("exits once ready") << QByteArray("echo >> \"$HOME/starts\"\nprintf '\\000\\000\\000\\002Y\\001'\n")
                                      << 2 << Verdict::Died;
}

void TestLayoutProbe::failingProgramNotStartedInALoop()
{
    QFETCH(QByteArray, script);
    QFETCH(int, startsForOneBody);
    QFETCH(Verdict, verdict);
    QTemporaryDir directory;
    QString const program = Script(directory, QStringLiteral("probe"), script);
    QVERIFY(!program.isEmpty());
    QByteArray const home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(directory.path()));
    auto const restoreHome = qScopeGuard([home] { qputenv("HOME", home); });
    auto const starts = [&directory] {
        QFile file(directory.filePath(QStringLiteral("starts")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    };

    LayoutProbe probe(program, MemoryLimit);
    for (int body = 1; body <= 2; ++body) {
        Watched const watched = Measure(probe, ScreenRequest(OrdinaryBody()));
        QVERIFY(watched.waitFinished());
        QCOMPARE(watched.verdict(), verdict);
        QTRY_VERIFY_WITH_TIMEOUT(starts() >= body * startsForOneBody, WaitMs);
        // A program started in a loop would have been started again many
        // times over in this while.
        QTest::qWait(500);
        QCOMPARE(starts(), body * startsForOneBody);
    }
}

void TestLayoutProbe::shutDownAndDestructionFailJobs()
{
    auto probe = std::make_unique<LayoutProbe>(ScriptedProbe, MemoryLimit);
    Watched const beforeShutDown = Measure(*probe, ScreenRequest(QStringLiteral("hang")));
    Watched const waiting = Measure(*probe, ScreenRequest(QStringLiteral("waiting")));
    probe->shutDown();
    QVERIFY(beforeShutDown.waitFinished());
    QVERIFY(waiting.waitFinished());
    QCOMPARE(beforeShutDown.verdict(), Verdict::Failed);
    QCOMPARE(waiting.verdict(), Verdict::Failed);

    // Started again by the next body.
    Watched const afterShutDown = Measure(*probe, ScreenRequest(QStringLiteral("after")));
    QVERIFY(afterShutDown.waitFinished());
    QCOMPARE(afterShutDown.verdict(), Verdict::Within);

    Watched const outliving = Measure(*probe, ScreenRequest(QStringLiteral("hang")));
    probe.reset();
    QVERIFY(outliving.waitFinished());
    QCOMPARE(outliving.verdict(), Verdict::Failed);
    QCOMPARE(beforeShutDown.spy->count(), 1);
}

void TestLayoutProbe::requestOutOfRangeFailsLater()
{
    // Refused before it reaches a probe, and told from the event loop all
    // the same: the caller connects to the job only once it has it.
    LayoutProbe probe(LayoutProbe::DefaultProgram(), MemoryLimit);
    LayoutRequest request = ScreenRequest(OrdinaryBody());
    request.textWidth = -1;
    Watched const refused = Measure(probe, request);
    QVERIFY(refused.waitFinished());
    QCOMPARE(refused.verdict(), Verdict::Failed);
    QCOMPARE(refused.spy->count(), 1);
}

QTEST_MAIN(TestLayoutProbe)
#include "tst_layoutprobe.moc"
