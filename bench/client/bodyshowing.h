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
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextTable>
#include <QThread>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

// What the benchmarks of showing a body share: the bodies they make, and a
// body shown in a reader as a window shows it, through the body gate and
// the layout probe, watched from the window's event loop, against a plain
// text edit laying the same body out as the program did before the gate.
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

// `inner` in the one cell of tables nested `depth` deep.
inline QString Nested(int depth, QString const& inner)
{
    return QStringLiteral("<table><tr><td>").repeated(depth) + inner
        + QStringLiteral("</td></tr></table>").repeated(depth);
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

// The processor time of the calling thread, the window's, in milliseconds.
inline double ThreadProcessorMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Whether the document's layout reached its end. A text edit's document is
// laid out from the event loop a step at a time, from its start, and every
// block's lines are let go of when it is laid out anew: the last block has
// lines only once the layout went all the way.
inline bool LaidOutToEnd(QTextDocument const& document)
{
    QTextBlock const last = document.lastBlock();
    return last.isValid() && last.layout() && last.layout()->lineCount() > 0;
}

// How long the window's event loop is kept from running, from its own side:
// a timer that fires every millisecond, and the longest time between two of
// its turns. Each time longer than a few turns is kept with the moment it
// ended, so that what came after a moment can be told apart.
class LoopWatch : public QObject
{
public:
    // `turned` is called at each turn.
    explicit LoopWatch(
        QElapsedTimer const& clock, std::function<void()> turned = [] {})
        : m_clock(clock)
        , m_turned(std::move(turned))
    {
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(1);
        connect(&m_tick, &QTimer::timeout, this, &LoopWatch::tick);
    }

    void start()
    {
        m_last = m_clock.nsecsElapsed();
        m_tick.start();
    }

    void stop()
    {
        tick();
        m_tick.stop();
    }

    // The longest time between two turns, in milliseconds.
    double longestMs() const { return longestEndingAfterMs(0); }

    // The longest of those that ended after `moment` (nanoseconds of the
    // clock).
    double longestEndingAfterMs(qint64 moment) const
    {
        return longestWhereMs([moment](qint64 end) { return end > moment; });
    }

    // The longest of those that ended before `moment`.
    double longestEndingBeforeMs(qint64 moment) const
    {
        return longestWhereMs([moment](qint64 end) { return end < moment; });
    }

private:
    struct Gap
    {
        qint64 end;
        qint64 length;
    };

    double longestWhereMs(std::function<bool(qint64)> const& endingWhen) const
    {
        qint64 longest = 0;
        for (Gap const& gap : m_gaps) {
            if (endingWhen(gap.end)) {
                longest = std::max(longest, gap.length);
            }
        }
        return double(longest) / 1e6;
    }

    // Shorter times are the timer's own.
    static qint64 const KeptNs = 3000000;

    void tick()
    {
        qint64 const now = m_clock.nsecsElapsed();
        if (now - m_last > KeptNs) {
            m_gaps.push_back({now, now - m_last});
        }
        m_last = now;
        m_turned();
    }

    QElapsedTimer const& m_clock;
    std::function<void()> const m_turned;
    QTimer m_tick;
    qint64 m_last = 0;
    std::vector<Gap> m_gaps;
};

// Ends the program when the window's event loop has not run for a minute:
// a body that hangs the window hangs the benchmark, which cannot take back
// a layout under way, and a run of many bodies would wait for it forever.
// Says which body it was, so that the others can be run without it.
class HangWatch
{
public:
    explicit HangWatch(std::string what)
        : m_what(std::move(what))
        , m_watcher([this] { watch(); })
    {
    }

    ~HangWatch()
    {
        {
            std::lock_guard<std::mutex> const lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_watcher.join();
    }

    HangWatch(HangWatch const&) = delete;
    HangWatch& operator=(HangWatch const&) = delete;

    // The event loop ran.
    void alive() { m_alive = Clock::now().time_since_epoch().count(); }

private:
    using Clock = std::chrono::steady_clock;

    void watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_done; })) {
            Clock::duration const still = Clock::now().time_since_epoch() - Clock::duration(m_alive.load());
            if (still > Limit) {
                std::fprintf(stderr, "%s: the window's event loop did not run for %lld s; the benchmark ends here\n",
                             m_what.c_str(), static_cast<long long>(Limit.count()));
                std::fflush(stderr);
                std::_Exit(2);
            }
        }
    }

    static constexpr std::chrono::seconds Limit{60};

    std::string const m_what;
    std::atomic<Clock::rep> m_alive{Clock::now().time_since_epoch().count()};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_watcher;
};

// Counts the paints of a text edit's viewport, and when it was first painted
// with something in its document.
class PaintWatch : public QObject
{
public:
    PaintWatch(QTextEdit& edit, QElapsedTimer const& clock)
        : m_edit(edit)
        , m_clock(clock)
    {
        edit.viewport()->installEventFilter(this);
    }

    int count() const { return m_count; }
    // -1 before.
    double firstWithTextMs() const { return m_firstWithTextMs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++m_count;
            if (m_firstWithTextMs < 0 && !m_edit.document()->isEmpty()) {
                m_firstWithTextMs = Milliseconds(m_clock);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTextEdit const& m_edit;
    QElapsedTimer const& m_clock;
    int m_count = 0;
    double m_firstWithTextMs = -1;
};

// The reader's document, which tells when it is emptied: a reader empties
// its document before every body it puts in, the formatted one right
// after its verdict.
class WatchedDocument : public TextDocument
{
public:
    WatchedDocument(QObject* parent, std::function<void()> emptied)
        : TextDocument(parent)
        , m_emptied(std::move(emptied))
    {
    }

    void clear() override
    {
        m_emptied();
        TextDocument::clear();
    }

private:
    std::function<void()> const m_emptied;
};

// Counts the passes of a document's layout through it all: each starts
// with the whole document to be drawn again.
class LayoutPasses : public QObject
{
public:
    explicit LayoutPasses(QTextDocument& document)
    {
        connect(document.documentLayout(), &QAbstractTextDocumentLayout::update, this,
                [this, &document](QRectF const& rect) {
                    if (rect == QRectF(0, 0, INT_MAX, INT_MAX) && document.characterCount() > 1) {
                        ++m_count;
                    }
                });
    }

    int count() const { return m_count; }

private:
    int m_count = 0;
};

// The probe must be the program the client has beside it, found from where
// the benchmark runs; a benchmark without it would only time the text
// shown for every body.
inline bool ProbeFound()
{
    return QFileInfo(layoutprobe::LayoutProbe::DefaultProgram()).isExecutable();
}

// Runs the event loop for a while: lets a window settle, or the probe
// started for the next body become ready, as it does between two bodies a
// user opens.
inline void Settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
        QThread::msleep(5);
    }
}

// How long a probe is given to start between two bodies: it is ready in
// about a tenth of that under load.
int const ProbeStartMs = 500;

// The longest a body is waited for, from setHtml() to its final form.
std::chrono::milliseconds const ShowingLimit{60000};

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

// Where and how a reader shows a body.
struct Viewing
{
    QSize size{800, 600};
    // As the message browser's preview: read-only, its text neither
    // selected nor followed by the keyboard.
    bool preview = false;
    // The scroll bar taken to its end as soon as the body is in its final
    // form (End), and the last screen painted.
    bool toEnd = false;
    // The scroll bar taken to its middle once the body is in its final form
    // and laid out to its end, as a reader scrolls there, and that screen
    // painted.
    bool toMiddle = false;
    // The width the reader is narrowed to once the body is in its final
    // form, until it is in its final form again; 0 for none.
    int narrowedWidth = 0;
    // Show Formatting asked for once the body is shown as its text only.
    bool formattingAsked = false;
};

struct Showing
{
    // From setHtml() to its return.
    double setHtmlMs = 0;
    // To the body first painted, as its text or in its final form.
    double textShownMs = 0;
    // To the body in its final form (after End, narrowing and Show
    // Formatting where asked), laid out to its end and painted.
    double finalMs = 0;
    bool formatted = false;
    // In its final form within the longest a body is waited for.
    bool decided = false;
    // Only the beginning of its text is shown.
    bool cut = false;
    // The most the resident memory grew over its level before.
    double growthMiB = 0;
    // The longest time the window's event loop did not run, from
    // setHtml()'s return to the final form.
    double longestStallMs = 0;
    // Narrowed: the reader kept the width the body was laid out at.
    bool widthKept = false;
    // Scrolled to the middle: the longest stall from the scroll on, the
    // paint of the screen there.
    double middleStallMs = 0;
    // Show Formatting was asked for, and showed the body formatted.
    bool formattingAsked = false;
    bool askedFormatted = false;
    // The window's own layout of a body shown formatted after its verdict:
    // from the document emptied for it to the body laid out to its end,
    // the window's processor time and the time passed, the layout's
    // passes through it all, and the longest stall that ended meanwhile or
    // after.
    double layoutProcessorMs = 0;
    double layoutMs = 0;
    int layoutPasses = 0;
    double layoutStallMs = 0;
};

// Shows a body in a reader as a window does, through the program's body
// gate, which forgets its verdicts first so that the body is measured as a
// new one, and watches the window's event loop meanwhile.
class ReaderShowing
{
public:
    explicit ReaderShowing(Viewing const& viewing)
        : m_viewing(viewing)
        , m_document(new WatchedDocument(&m_reader, [this] { noteEmptied(); }))
        , m_loop(m_clock, [this] { m_hangWatch->alive(); })
        , m_paints(m_reader, m_clock)
    {
        m_reader.setDocument(m_document);
        m_reader.resize(viewing.size);
        if (viewing.preview) {
            m_reader.setReadOnly(true);
            m_reader.setTextInteractionFlags(Qt::NoTextInteraction);
        }
        m_reader.setFormattingOffered(viewing.formattingAsked);
        QObject::connect(m_document, &TextDocument::formChanged, &m_reader, [this](TextDocument::BodyForm form) {
            if (form == TextDocument::BodyForm::Formatted) {
                m_verdict = m_emptied;
                m_laidOutAfterVerdict = false;
            }
        });
    }

    // `what` names the body where it hangs the window.
    Showing show(QString const& body, std::string const& what)
    {
        bodygate::BodyGate::Instance().forget();
        m_reader.show();
        Settle(ProbeStartMs);
        m_peak.emplace();
        m_hangWatch.emplace(what);
        m_clock.start();
        m_reader.setHtml(body);
        m_showing.setHtmlMs = Milliseconds(m_clock);
        m_loop.start();
        bool shown = runUntil([this] { return m_document->form() != TextDocument::BodyForm::Pending; });
        if (shown && m_viewing.formattingAsked && m_reader.isShowingTextOnly()) {
            shown = askFormatting();
        }
        if (shown && m_viewing.toEnd) {
            shown = toEnd();
        }
        shown = shown && runUntil([this] { return inFinalForm(); });
        if (shown && m_viewing.narrowedWidth > 0) {
            shown = narrow();
        }
        if (shown && m_viewing.toMiddle) {
            shown = toMiddle();
        }
        m_showing.decided = shown && runUntil([this] { return inFinalForm(); }) && paint();
        m_showing.finalMs = Milliseconds(m_clock);
        m_loop.stop();
        m_hangWatch.reset();
        m_showing.longestStallMs = m_loop.longestMs();
        if (m_scrolled > 0) {
            m_showing.middleStallMs = m_loop.longestEndingAfterMs(m_scrolled);
        }
        if (m_verdict.ns > 0) {
            m_showing.layoutStallMs = m_loop.longestEndingAfterMs(m_verdict.ns);
        }
        m_showing.textShownMs = m_paints.firstWithTextMs() >= 0 ? m_paints.firstWithTextMs() : m_showing.finalMs;
        m_showing.formatted = !m_reader.isShowingTextOnly();
        m_showing.cut = m_document->isTextCut();
        m_showing.growthMiB = m_peak->growth();
        return m_showing;
    }

private:
    // Runs the event loop until `done`; false once the body was waited for
    // the longest it is.
    bool runUntil(std::function<bool()> const& done)
    {
        QElapsedTimer sampled;
        sampled.start();
        while (!done()) {
            if (m_clock.elapsed() > ShowingLimit.count()) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            noteLaidOut();
            if (sampled.elapsed() >= 20) {
                m_peak->sample();
                sampled.restart();
            }
        }
        noteLaidOut();
        return true;
    }

    void runFor(std::chrono::milliseconds time)
    {
        QElapsedTimer timer;
        timer.start();
        runUntil([&timer, time] { return timer.elapsed() >= time.count(); });
    }

    // The body is shown in its final form: formatted, or as all the text
    // that goes in; its layout may still be going on.
    bool inFinalFormShown() const
    {
        switch (m_document->form()) {
        case TextDocument::BodyForm::Pending:
            return false;
        case TextDocument::BodyForm::TextOnly:
            return m_document->isTextPut();
        case TextDocument::BodyForm::Formatted:
            return true;
        }
        return false;
    }

    bool inFinalForm() const { return inFinalFormShown() && LaidOutToEnd(*m_document); }

    // When the document was last emptied: the moment of the verdict, once
    // the body is shown formatted after it.
    struct Moment
    {
        qint64 ns = 0;
        double processorMs = 0;
        int passes = 0;
    };

    void noteEmptied()
    {
        m_emptied.ns = m_clock.nsecsElapsed();
        m_emptied.processorMs = ThreadProcessorMs();
        m_emptied.passes = m_passes.count();
    }

    // The first time a body shown formatted is laid out to its end after
    // its verdict.
    void noteLaidOut()
    {
        if (m_laidOutAfterVerdict || m_verdict.ns == 0 || m_document->form() != TextDocument::BodyForm::Formatted
            || !LaidOutToEnd(*m_document)) {
            return;
        }
        m_laidOutAfterVerdict = true;
        m_showing.layoutProcessorMs = ThreadProcessorMs() - m_verdict.processorMs;
        m_showing.layoutMs = double(m_clock.nsecsElapsed() - m_verdict.ns) / 1e6;
        m_showing.layoutPasses = m_passes.count() - m_verdict.passes;
    }

    // Paints the screen shown; false if it is not painted within the limit.
    bool paint()
    {
        int const before = m_paints.count();
        m_reader.viewport()->update();
        return runUntil([this, before] { return m_paints.count() > before; });
    }

    // Show Formatting, asked for from the event loop as the button on the
    // line over the text asks for it as soon as the line offers it.
    // The warning of a body still over the longer limit is closed as the
    // user closes it.
    bool askFormatting()
    {
        m_showing.formattingAsked = true;
        bool asked = false;
        QTimer::singleShot(0, &m_reader, [this, &asked] {
            m_showing.askedFormatted = m_reader.showFormatting();
            asked = true;
        });
        QTimer warnings;
        warnings.setInterval(50);
        QObject::connect(&warnings, &QTimer::timeout, [] {
            if (auto* const warning = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                warning->reject();
            }
        });
        warnings.start();
        return runUntil([&asked] { return asked; });
    }

    // End, as soon as the body shows in its final form, and once more where
    // the end moved while the layout went on; the last screen painted.
    bool toEnd()
    {
        QScrollBar* const bar = m_reader.verticalScrollBar();
        if (!runUntil([this] { return inFinalFormShown(); })) {
            return false;
        }
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        if (!runUntil([this] { return inFinalForm(); })) {
            return false;
        }
        if (bar->value() != bar->maximum()) {
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
        }
        return paint();
    }

    // The middle of the body, as a reader drags the scroll bar there, its
    // screen painted; once the scroll bar has taken the body's height (give
    // or take its margins), which it does a while after the layout.
    bool toMiddle()
    {
        QScrollBar* const bar = m_reader.verticalScrollBar();
        int const viewport = m_reader.viewport()->height();
        int const end = qMax(0, qCeil(m_document->documentLayout()->documentSize().height()) - viewport);
        if (!runUntil([bar, end, viewport] { return qAbs(bar->maximum() - end) < viewport; })) {
            return false;
        }
        m_scrolled = m_clock.nsecsElapsed();
        bar->setValue(bar->maximum() / 2);
        return paint();
    }

    // Narrows the reader once the body is in its final form and waits for
    // it to be in its final form again: a body laid out at a width of its
    // own is measured at the new one a while after the last resize, and laid
    // out at it only if it is within the limits there.
    bool narrow()
    {
        m_reader.resize(m_viewing.narrowedWidth, m_reader.height());
        if (m_document->form() == TextDocument::BodyForm::Formatted && m_document->layoutWidth() > 0) {
            // Asked after the reader asked for its own: the probe measures in
            // turn, so this one is decided after the reader's.
            runFor(WidthDelay);
            layoutprobe::LayoutRequest const request = m_reader.screenRequest(m_document->body().html);
            if (request.textWidth != m_document->layoutWidth()) {
                std::unique_ptr<bodygate::BodyCheck> const check =
                    bodygate::BodyGate::Instance().check(request, bodygate::BodyGate::ShowingTimeLimit);
                runUntil([&check] { return check->outcome() != bodygate::Outcome::Pending; });
                if (check->outcome() == bodygate::Outcome::Formatted) {
                    runUntil([this, &request] { return m_document->layoutWidth() == request.textWidth; });
                }
            }
            m_showing.widthKept = m_document->layoutWidth() != request.textWidth;
        } else if (m_document->layoutWidth() > 0) {
            m_showing.widthKept = m_document->layoutWidth() != m_reader.screenRequest(QString()).textWidth;
        }
        return runUntil([this] { return inFinalForm(); }) && paint();
    }

    // A little longer than the reader waits after a resize before it
    // measures a body at the new width.
    static constexpr std::chrono::milliseconds WidthDelay{450};

    Viewing const m_viewing;
    QElapsedTimer m_clock;
    RequestingReader m_reader;
    WatchedDocument* const m_document;
    LoopWatch m_loop;
    PaintWatch m_paints;
    LayoutPasses m_passes{*m_document};
    std::optional<PeakWatch> m_peak;
    std::optional<HangWatch> m_hangWatch;
    Showing m_showing;
    Moment m_emptied;
    Moment m_verdict;
    // When the reader was scrolled to the middle, in nanoseconds of the
    // clock; 0 before.
    qint64 m_scrolled = 0;
    bool m_laidOutAfterVerdict = false;
};

inline Showing Show(QString const& body, std::string const& what, Viewing const& viewing = Viewing())
{
    return ReaderShowing(viewing).show(body, what);
}

// What the layout probe measures of `body` laid out as a reader of `size`
// asks for it, in a probe of its own with the gate's memory limit and a
// minute of processor time.
inline layoutprobe::Measurement Measure(QString const& body, QSize const& size)
{
    RequestingReader reader;
    reader.resize(size);
    reader.show();
    Settle(100);
    layoutprobe::LayoutProbe probe(layoutprobe::LayoutProbe::DefaultProgram(), bodygate::BodyGate::DefaultMemoryLimit);
    layoutprobe::LayoutRequest request = reader.screenRequest(bodygate::Bounded(body, bodygate::Layout::Measured).html);
    request.screenPaintTimeLimit = int(bodygate::BodyGate::ScreenPaintTimeLimit.count());
    std::unique_ptr<layoutprobe::LayoutJob> const job =
        probe.measure(request, std::chrono::minutes(1), std::chrono::minutes(1));
    layoutprobe::Measurement measured;
    QEventLoop loop;
    QObject::connect(job.get(), &layoutprobe::LayoutJob::finished, &loop,
                     [&measured, &loop](layoutprobe::Measurement const& measurement) {
                         measured = measurement;
                         loop.quit();
                     });
    loop.exec();
    return measured;
}

// The body gate's measurement alone of `body`, as a reader of a window's
// size asks for it, to its verdict, in milliseconds; the verdict in
// `formatted`.
inline double CheckThroughGate(QString const& body, bool& formatted, QSize const& size = QSize(800, 600))
{
    bodygate::BodyGate::Instance().forget();
    RequestingReader reader;
    reader.resize(size);
    reader.show();
    layoutprobe::LayoutRequest const request =
        reader.screenRequest(bodygate::Bounded(body, bodygate::Layout::Measured).html);
    Settle(ProbeStartMs);
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<bodygate::BodyCheck> const check =
        bodygate::BodyGate::Instance().check(request, bodygate::BodyGate::ShowingTimeLimit);
    while (check->outcome() == bodygate::Outcome::Pending && timer.elapsed() < ShowingLimit.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    formatted = check->outcome() == bodygate::Outcome::Formatted;
    return Milliseconds(timer);
}

// The same body laid out as the program did before the gate: a text edit
// over the program's document, its markup read and laid out from the event
// loop as the text edit lays it out, to its end, and painted.
inline double ShowPlainly(QString const& body)
{
    QTextEdit edit;
    auto* const document = new TextDocument(&edit);
    edit.setDocument(document);
    edit.resize(800, 600);
    edit.show();
    Settle(50);
    QElapsedTimer timer;
    PaintWatch const paints(edit, timer);
    timer.start();
    edit.setHtml(body);
    while (!LaidOutToEnd(*document) && timer.elapsed() < ShowingLimit.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    int const before = paints.count();
    edit.viewport()->update();
    while (paints.count() == before && timer.elapsed() < ShowingLimit.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return Milliseconds(timer);
}

// Clicks the button of `window` that says `text`, as its user would.
inline void ClickButton(QWidget* window, QString const& text)
{
    for (QPushButton* const button : window->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
}

// Types into the find and replace dialog `dialog` what to find and what to
// put in its place, however long.
inline void FillReplaceDialog(QWidget* dialog, QString const& find, QString const& replacement)
{
    QList<QLineEdit*> const edits = dialog->findChildren<QLineEdit*>();
    edits.value(0)->setText(find);
    edits.value(1)->setMaxLength(qMax(replacement.size(), edits.value(1)->maxLength()));
    edits.value(1)->setText(replacement);
}

// Runs `open`, which runs a modal dialog, and calls `drive` at each turn of
// the event loop meanwhile with the modal window in front, once it has been
// shown for a while (so that its own showing is not timed), until it
// returns false.
inline void WhileModal(std::function<void()> const& open, std::function<bool(QWidget*)> const& drive)
{
    QTimer driver;
    driver.setInterval(1);
    QElapsedTimer shown;
    QObject::connect(&driver, &QTimer::timeout, [&driver, &drive, &shown] {
        QWidget* const window = QApplication::activeModalWidget();
        if (!window) {
            return;
        }
        if (!shown.isValid()) {
            shown.start();
        }
        if (shown.elapsed() > 300 && !drive(window)) {
            driver.stop();
        }
    });
    driver.start();
    open();
}

// The main of a benchmark of showing bodies: an application on the
// offscreen platform unless another is asked for, settings of its own that
// start empty, and the probe started as the program starts it at log-on;
// `registerAll` registers the benchmarks.
inline int Main(int argc, char** argv, std::function<void()> const& registerAll)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir const settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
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
