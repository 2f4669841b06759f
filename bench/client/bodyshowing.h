#ifndef QUORVANE_BENCH_CLIENT_BODYSHOWING_H
#define QUORVANE_BENCH_CLIENT_BODYSHOWING_H

#include "gui/abstract/textdocument.h"
#include "gui/abstract/textreader.h"
#include "gui/body/bodygate.h"
#include "gui/layoutprobe/layoutprobe.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <QThread>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

// What the benchmarks of showing a body share: the bodies they make, and a
// body shown in a reader as a window shows it, through the body gate and
// the layout probe, against a plain text edit laying the same body out as
// the program did before the gate.
namespace bodyshowing {

int const KiB = 1024;
int const MiB = 1024 * KiB;

QString const Words = QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor ");

// `head`, as many `unit`s as fit, and `tail`, in about `bytes` characters.
inline QString Filled(QString const& head, QString const& unit, QString const& tail, int bytes)
{
    int const count = qMax(1, (bytes - head.size() - tail.size()) / unit.size());
    QString body;
    body.reserve(head.size() + count * unit.size() + tail.size());
    body += head;
    for (int i = 0; i < count; ++i) {
        body += unit;
    }
    body += tail;
    return body;
}

inline QString WordsOf(int bytes)
{
    return Filled(QString(), Words, QString(), bytes);
}

inline QString Paragraphs(int bytes)
{
    return Filled(QString(), "<p>" + Words + Words + "</p>\n", QString(), bytes);
}

// A table of rows of ten cells of two words, with a border.
inline QString Table(int rows)
{
    return "<table border=\"1\">"
        + ("<tr>" + QStringLiteral("<td>dolor sit</td>").repeated(10) + "</tr>").repeated(rows) + "</table>";
}

// The editor's own markup for lines of words, about `bytes` long.
inline QString EditorParagraphs(int bytes)
{
    QTextDocument probe;
    probe.setPlainText(Words);
    int const perLine = probe.toHtml("utf-8").size() - 400;
    QStringList lines;
    for (int i = 0; i < qMax(1, bytes / qMax(1, perLine)); ++i) {
        lines << Words;
    }
    QTextDocument document;
    document.setPlainText(lines.join('\n'));
    return document.toHtml("utf-8");
}

// The editor's own markup for a table of rows of ten cells of two words.
inline QString EditorTable(int rows)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextTable* const table = cursor.insertTable(rows, 10);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 10; ++column) {
            table->cellAt(row, column).firstCursorPosition().insertText(QStringLiteral("dolor sit"));
        }
    }
    return document.toHtml("utf-8");
}

// The program's resident memory, and the most it held since the peak was
// last reset (the resident memory alone where the kernel keeps no peak
// that can be reset), in MiB.
inline double StatusMiB(char const* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    QByteArray const name = QByteArray(field) + ':';
    for (QByteArray const& line : status.readAll().split('\n')) {
        if (line.startsWith(name)) {
            return line.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024;
        }
    }
    return 0;
}

inline double ResidentMiB()
{
    return StatusMiB("VmRSS");
}

// Resets the peak of the resident memory to what is resident now; false
// where the kernel does not let it be reset.
inline bool ResetPeak()
{
    std::FILE* const file = std::fopen("/proc/self/clear_refs", "w");
    if (!file) {
        return false;
    }
    bool const written = std::fputs("5", file) >= 0;
    return std::fclose(file) == 0 && written;
}

// Watches the peak of the resident memory from now on.
class PeakWatch
{
public:
    PeakWatch()
        : m_before(ResidentMiB())
        , m_reset(ResetPeak())
        , m_peak(m_before)
    {
    }

    // Looks at the memory now (all that counts where the peak can't be
    // reset).
    void sample() { m_peak = std::max(m_peak, ResidentMiB()); }

    // The most the memory grew over its level before.
    double growth()
    {
        sample();
        if (m_reset) {
            m_peak = std::max(m_peak, StatusMiB("VmHWM"));
        }
        return m_peak - m_before;
    }

private:
    double m_before;
    bool m_reset;
    double m_peak;
};

inline double Milliseconds(QElapsedTimer const& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Lays the document shown out to its end and paints its first screen.
inline void Finish(QTextEdit& edit)
{
    volatile qreal const height = edit.document()->documentLayout()->documentSize().height();
    Q_UNUSED(height)
    QImage screen(edit.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    edit.viewport()->render(&screen);
}

// The probe must be the program the client has beside it, found from where
// the benchmark runs; a benchmark without it would only time the text
// shown for every body.
inline bool ProbeFound()
{
    return QFileInfo(layoutprobe::LayoutProbe::DefaultProgram()).isExecutable();
}

// Lets the probe started for the next body become ready, as it does
// between two bodies a user opens.
inline void Settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
        QThread::msleep(5);
    }
}

struct Showing
{
    // From setHtml() to its return.
    double setHtmlMs = 0;
    // To the body first shown, as its text or in its final form, with the
    // first screen painted.
    double textShownMs = 0;
    // To the body in its final form, laid out to its end and its first
    // screen painted.
    double finalMs = 0;
    bool formatted = false;
    bool decided = false;
    // The most the resident memory grew over its level before.
    double growthMiB = 0;
};

// Shows `body` in a reader of a window's size, as a window does, through
// the program's body gate, which forgets its verdicts first so that the
// body is measured as a new one; the event loop runs until the body is in
// its final form (two minutes at most).
inline Showing ShowThroughGate(QString const& body)
{
    bodygate::BodyGate::Instance().forget();
    Showing showing;
    TextReader reader(nullptr);
    reader.resize(800, 600);
    reader.show();
    Settle(1000);
    auto const* const document = qobject_cast<TextDocument const*>(reader.document());
    auto const pending = [document] { return document && document->form() == TextDocument::BodyForm::Pending; };
    PeakWatch peak;
    QElapsedTimer timer;
    timer.start();
    reader.setHtml(body);
    showing.setHtmlMs = Milliseconds(timer);
    peak.sample();
    bool textShown = false;
    while (pending() && timer.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        peak.sample();
        if (!textShown && pending() && !reader.document()->isEmpty()) {
            QImage screen(reader.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
            reader.viewport()->render(&screen);
            showing.textShownMs = Milliseconds(timer);
            textShown = true;
        }
    }
    showing.decided = !pending();
    Finish(reader);
    showing.finalMs = Milliseconds(timer);
    if (!textShown) {
        showing.textShownMs = showing.finalMs;
    }
    showing.formatted = !reader.isShowingTextOnly();
    showing.growthMiB = peak.growth();
    return showing;
}

// A reader that tells what it asks the probe for a body.
class RequestingReader : public TextReader
{
public:
    RequestingReader()
        : TextReader(nullptr)
    {
    }
    using AbstractTextReader::screenRequest;
};

// The body gate's measurement alone of `body`, as a reader of a window's
// size asks for it, to its verdict, in milliseconds; the verdict in
// `formatted`.
inline double CheckThroughGate(QString const& body, bool& formatted)
{
    bodygate::BodyGate::Instance().forget();
    RequestingReader reader;
    reader.resize(800, 600);
    reader.show();
    layoutprobe::LayoutRequest const request =
        reader.screenRequest(bodygate::Bounded(body, bodygate::Layout::Measured).html);
    Settle(1000);
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<bodygate::BodyCheck> const check =
        bodygate::BodyGate::Instance().check(request, bodygate::BodyGate::ShowingTimeLimit);
    while (check->outcome() == bodygate::Outcome::Pending && timer.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    formatted = check->outcome() == bodygate::Outcome::Formatted;
    return Milliseconds(timer);
}

// The same body laid out as the program did before the gate: a text edit
// over the program's document, its markup read and laid out at once.
inline double ShowPlainly(QString const& body)
{
    QTextEdit edit;
    edit.setDocument(new TextDocument(&edit));
    edit.resize(800, 600);
    edit.show();
    Settle(50);
    QElapsedTimer timer;
    timer.start();
    edit.setHtml(body);
    Finish(edit);
    return Milliseconds(timer);
}

// The main of a benchmark of showing bodies: an application on the
// offscreen platform unless another is asked for, and the probe started as
// the program starts it at log-on; `registerAll` registers the benchmarks.
inline int Main(int argc, char** argv, std::function<void()> const& registerAll)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    bodygate::BodyGate::Instance().warmUp();
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bodygate::BodyGate::Instance().shutDown();
    return 0;
}

} // namespace bodyshowing

#endif
