#include "gui/layoutprobe/layoutprobe.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QtGlobal>

#include <algorithm>

#include <signal.h>

namespace layoutprobe {

namespace {

// The most a probe may have held for it to lay out the next body too: one
// that held little keeps little, and a probe started afresh for a small
// body would cost it more than its layout does.
qint64 const ReusedPeakBytes = qint64(96) * 1024 * 1024;

QString const ProgramName = QStringLiteral("QuorvaneLayoutProbe");

// How often the probe's processor time is read while it lays a body out. A
// probe goes past its limit by at most this much time of each thread it
// keeps busy: under 1% of the shortest limit a window asks for, for a
// wake-up of the program that costs next to nothing.
std::chrono::milliseconds const ProcessorWatchPeriod{10};

// Emits the job's one finished() from the event loop, unless the job is gone
// by then.
void Finish(QPointer<LayoutJob> const& job, Measurement const& measurement)
{
    LayoutJob* const target = job.data();
    if (!target) {
        return;
    }
    QMetaObject::invokeMethod(
        target, [target, measurement] { emit target->finished(measurement); }, Qt::QueuedConnection);
}

void Finish(QPointer<LayoutJob> const& job, Verdict verdict, LayoutReport const& report = LayoutReport())
{
    Measurement measurement;
    measurement.verdict = verdict;
    if (verdict == Verdict::Within) {
        measurement.cpuMilliseconds = report.cpuMilliseconds;
        measurement.peakBytes = report.peakBytes;
        measurement.height = report.height;
        measurement.pages = report.pages;
        measurement.lowestLineTop = report.lowestLineTop;
        measurement.editingMilliseconds = report.editingMilliseconds;
        measurement.screenPaintMilliseconds = report.screenPaintMilliseconds;
    }
    Finish(job, measurement);
}

long long Milliseconds(std::chrono::milliseconds duration)
{
    return static_cast<long long>(duration.count());
}

} // namespace

LayoutProbe::LayoutProbe(QString program, qint64 memoryLimit, QObject* parent)
    : QObject(parent)
    , m_program(std::move(program))
    , m_memoryLimit(memoryLimit)
    , m_dotsPerInch(DocumentDotsPerInch())
{
    qRegisterMetaType<Measurement>();
    m_timeLimit.setSingleShot(true);
    // A coarse timer may fire up to 5% early: a body would be killed before
    // its limit.
    m_timeLimit.setTimerType(Qt::PreciseTimer);
    connect(&m_timeLimit, &QTimer::timeout, this, &LayoutProbe::takeTimeUp);
    // Read late, the probe only goes further past its limit; read early, it
    // costs a wake-up more.
    m_processorWatch.setInterval(ProcessorWatchPeriod);
    m_processorWatch.setTimerType(Qt::PreciseTimer);
    connect(&m_processorWatch, &QTimer::timeout, this, &LayoutProbe::watchProcessor);
}

LayoutProbe::~LayoutProbe()
{
    failAll();
}

QString LayoutProbe::DefaultProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(ProgramName);
}

int LayoutProbe::DocumentDotsPerInch()
{
    // As the text layout finds them for a document without a device of its
    // own.
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) {
        return 96;
    }
    QScreen const* const screen =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

void LayoutProbe::setStartLimit(std::chrono::milliseconds startLimit)
{
    m_startLimit = startLimit;
}

void LayoutProbe::warmUp(QStringList const& pictureDirectories)
{
    if (!m_process) {
        m_pictureDirectories = pictureDirectories;
        start();
    }
}

void LayoutProbe::shutDown()
{
    failAll();
    retire();
}

std::unique_ptr<LayoutJob> LayoutProbe::measure(LayoutRequest request,
                                                std::chrono::milliseconds processorLimit,
                                                std::chrono::milliseconds wallClockLimit)
{
    std::unique_ptr<LayoutJob> job(new LayoutJob);
    quint64 const id = ++m_lastId;
    int const dotsPerInch = request.dotsPerInch;
    QStringList pictureDirectories = request.pictureDirectories;
    RequestFrame frame{id, std::move(request)};
    QByteArray bytes = EncodeRequest(frame);
    if (bytes.isEmpty()) {
        qWarning("Layout probe: a request out of the probe's ranges was not measured");
        Finish(job.get(), Verdict::Failed);
        return job;
    }
    connect(job.get(), &QObject::destroyed, this, [this, id] { cancel(id); });
    Pending pending;
    pending.id = id;
    pending.job = job.get();
    pending.frame = std::move(bytes);
    pending.processorLimit = processorLimit;
    pending.wallClockLimit = wallClockLimit;
    pending.dotsPerInch = dotsPerInch;
    pending.pictureDirectories = std::move(pictureDirectories);
    m_queue.push_back(std::move(pending));
    if (m_process) {
        dispatch();
    } else {
        start();
    }
    return job;
}

void LayoutProbe::start()
{
    if (!m_queue.empty()) {
        m_dotsPerInch = m_queue.front().dotsPerInch;
        m_pictureDirectories = m_queue.front().pictureDirectories;
    }
    m_process = new ProbeProcess(m_program, m_memoryLimit, m_dotsPerInch, m_pictureDirectories, this);
    connect(m_process, &ProbeProcess::ready, this, &LayoutProbe::dispatch);
    connect(m_process, &ProbeProcess::reported, this, &LayoutProbe::takeReport);
    connect(m_process, &ProbeProcess::ended, this, &LayoutProbe::takeEnd);
    // Last: a program that cannot be run at all ends inside this call.
    m_process->start(int(m_startLimit.count()));
}

void LayoutProbe::retire()
{
    m_timeLimit.stop();
    m_processorWatch.stop();
    if (m_process) {
        m_process->retire();
        m_process = nullptr;
    }
}

void LayoutProbe::dispatch()
{
    if (!m_process || !m_process->isReady() || m_current || m_queue.empty()) {
        return;
    }
    if (!serves(m_queue.front())) {
        retire();
        start();
        return;
    }
    m_current = std::move(m_queue.front());
    m_queue.pop_front();
    // The probe is reused from body to body: what it takes for this one is
    // counted from here, its reading of the request included.
    m_current->processorAtStart = m_process->processorTime();
    m_process->send(m_current->frame);
    m_current->frame.clear();
    m_timeLimit.start(m_current->wallClockLimit);
    if (m_current->processorAtStart) {
        m_processorWatch.start();
    }
}

bool LayoutProbe::serves(Pending const& pending) const
{
    // A body for a screen of other dots per inch than this probe's, or one
    // whose pictures it may not read, goes to another.
    if (pending.dotsPerInch != m_process->dotsPerInch()) {
        return false;
    }
    QStringList const& readable = m_process->pictureDirectories();
    return std::all_of(pending.pictureDirectories.begin(), pending.pictureDirectories.end(),
                       [&readable](QString const& directory) { return readable.contains(directory); });
}

void LayoutProbe::takeReport(ReportFrame const& frame)
{
    if (!m_current || frame.id != m_current->id) {
        lose(QStringLiteral("it answered a request it was not laying out"));
        return;
    }
    m_timeLimit.stop();
    m_processorWatch.stop();
    Pending const done = std::move(*m_current);
    m_current.reset();
    LayoutReport const& report = frame.report;
    if (report.outOfMemory) {
        // The probe ends after saying so, its heap in any state; the next
        // one starts now.
        qWarning("Layout probe: a body took more than the probe's memory limit of %lld bytes; the probe ends",
                 static_cast<long long>(m_memoryLimit));
        Finish(done.job, Verdict::TooLarge);
        retire();
        start();
        return;
    }
    if (!report.laidOut) {
        qWarning("Layout probe: the probe could not lay a body out");
    }
    Finish(done.job, report.laidOut ? Verdict::Within : Verdict::Crashed, report);
    if (report.peakBytes <= ReusedPeakBytes) {
        dispatch();
        return;
    }
    // A probe that has laid a large body out keeps much of its heap, which
    // would count against the next body's memory limit: the next body has
    // a fresh probe, started now, while the window lays this one out.
    retire();
    start();
}

void LayoutProbe::takeEnd(ProbeProcess::End end)
{
    // This program's own kills come from retire(), after which the process
    // tells nothing: SIGKILL is another's, the kernel's when memory runs
    // out above all.
    bool const died =
        end == ProbeProcess::End::Exited || (end == ProbeProcess::End::Crashed && m_process->signal() != SIGKILL);
    lose(m_process->describe(end), died ? Verdict::Died : Verdict::Crashed);
}

void LayoutProbe::lose(QString const& why, Verdict verdict)
{
    bool const wasReady = m_process && m_process->isReady();
    bool const wasWorking = m_current.has_value();
    retire();
    if (wasWorking) {
        if (verdict == Verdict::Died) {
            qWarning("Layout probe: the probe died of something other than its limits while laying out a body, "
                     "whose cost could not be checked: %s",
                     qUtf8Printable(why));
        } else {
            // The body it had is what it could not get through: a verdict
            // on that body, which would do the same again.
            qWarning("Layout probe: the probe was lost while laying out a body: %s", qUtf8Printable(why));
        }
        Finish(m_current->job, verdict);
        m_current.reset();
    }
    if (!wasReady) {
        qWarning("Layout probe: the probe program did not start: %s", qUtf8Printable(why));
        failAll();
        return;
    }
    if (!wasWorking) {
        // Ended or spoke out of turn while idle: started again only when a
        // body asks for it, so that a program that keeps ending is not
        // started in a loop.
        qWarning("Layout probe: the probe was lost while idle: %s", qUtf8Printable(why));
        return;
    }
    start();
}

void LayoutProbe::takeTimeUp()
{
    if (!m_current) {
        return;
    }
    qWarning("Layout probe: a body took longer than its limit of %lld ms of wall-clock time; the probe is killed",
             Milliseconds(m_current->wallClockLimit));
    killTooSlow(processorTaken());
}

void LayoutProbe::watchProcessor()
{
    if (!m_current || !m_process) {
        m_processorWatch.stop();
        return;
    }
    std::chrono::nanoseconds const taken = processorTaken();
    if (taken <= m_current->processorLimit) {
        return;
    }
    qWarning("Layout probe: a body took more than its limit of %lld ms of processor time; the probe is killed",
             Milliseconds(m_current->processorLimit));
    killTooSlow(taken);
}

std::chrono::nanoseconds LayoutProbe::processorTaken() const
{
    if (!m_current || !m_current->processorAtStart || !m_process) {
        return std::chrono::nanoseconds(0);
    }
    // Nothing once the probe is gone, whose end is told by its process.
    std::optional<std::chrono::nanoseconds> const now = m_process->processorTime();
    return now ? *now - *m_current->processorAtStart : std::chrono::nanoseconds(0);
}

void LayoutProbe::killTooSlow(std::chrono::nanoseconds taken)
{
    Measurement measurement;
    measurement.verdict = Verdict::TooSlow;
    measurement.cpuMilliseconds = std::chrono::duration<double, std::milli>(taken).count();
    Finish(m_current->job, measurement);
    m_current.reset();
    retire();
    start();
}

void LayoutProbe::cancel(quint64 id)
{
    if (m_current && m_current->id == id) {
        qWarning("Layout probe: a job was cancelled while the probe laid it out; the probe is killed");
        m_current.reset();
        retire();
        start();
        return;
    }
    for (auto pending = m_queue.begin(); pending != m_queue.end(); ++pending) {
        if (pending->id == id) {
            m_queue.erase(pending);
            return;
        }
    }
}

void LayoutProbe::failAll()
{
    m_timeLimit.stop();
    m_processorWatch.stop();
    if (m_current) {
        Finish(m_current->job, Verdict::Failed);
        m_current.reset();
    }
    for (Pending const& pending : m_queue) {
        Finish(pending.job, Verdict::Failed);
    }
    m_queue.clear();
}

} // namespace layoutprobe
