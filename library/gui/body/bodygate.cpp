#include "gui/body/bodygate.h"

#include "gui/layoutprobe/layoutextent.h"
#include "gui/layoutprobe/layoutprobe.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <algorithm>

namespace bodygate {

namespace {

// Verdicts remembered, the oldest forgotten first: each is a digest and a
// few numbers.
int const RememberedVerdicts = 1024;

// The probe is killed as soon as its processor time passes the time a body
// may take, and otherwise when its wall-clock time passes this many times
// that: a loaded machine stretches the one, not the other, and the verdict
// is the processor time's.
int const WallClockFactor = 2;

QByteArray DigestOf(layoutprobe::LayoutRequest const& request)
{
    return QCryptographicHash::hash(layoutprobe::EncodeRequest({0, request}), QCryptographicHash::Sha256);
}

qreal MaximumHeight(layoutprobe::LayoutMode mode)
{
    return mode == layoutprobe::LayoutMode::Print ? BodyGate::MaximumPrintHeight : BodyGate::MaximumScreenHeight;
}

} // namespace

std::chrono::milliseconds const BodyGate::ShowingTimeLimit{1600};
std::chrono::milliseconds const BodyGate::AskedTimeLimit{30000};
std::chrono::milliseconds const BodyGate::EditedLayoutTimeLimit{640};
std::chrono::milliseconds const BodyGate::PrintingTimeLimit{10000};
std::chrono::milliseconds const BodyGate::EditingTimeLimit{35};
std::chrono::milliseconds const BodyGate::ScreenPaintTimeLimit{200};
qint64 const BodyGate::DefaultMemoryLimit = qint64(256) * 1024 * 1024;

BodyGate::BodyGate(QObject* parent)
    : QObject(parent)
    , m_program(layoutprobe::LayoutProbe::DefaultProgram())
    , m_memoryLimit(DefaultMemoryLimit)
{
}

BodyGate::~BodyGate() = default;

BodyGate& BodyGate::Instance()
{
    // Owned by the application, so that its probe ends with it, before Qt
    // does.
    static QPointer<BodyGate> gate;
    if (!gate) {
        gate = new BodyGate(QCoreApplication::instance());
    }
    return *gate;
}

void BodyGate::setProbe(QString const& program, qint64 memoryLimit)
{
    m_program = program;
    m_memoryLimit = memoryLimit;
    m_probe.reset();
    forget();
}

void BodyGate::setTimeScale(double scale)
{
    // The verdicts remembered hold the probe's own times, judged against
    // each limit as it is asked: they stay.
    m_timeScale = scale;
    if (m_probe) {
        m_probe->setStartLimit(startLimit());
    }
}

void BodyGate::warmUp(QStringList const& pictureDirectories)
{
    probe().warmUp(pictureDirectories);
}

void BodyGate::shutDown()
{
    if (m_probe) {
        m_probe->shutDown();
    }
}

void BodyGate::forget()
{
    m_verdicts.clear();
    m_verdictOrder.clear();
}

layoutprobe::LayoutProbe& BodyGate::probe()
{
    if (!m_probe) {
        m_probe = std::make_unique<layoutprobe::LayoutProbe>(m_program, m_memoryLimit);
        m_probe->setStartLimit(startLimit());
    }
    return *m_probe;
}

std::chrono::milliseconds BodyGate::scaled(std::chrono::milliseconds limit) const
{
    return std::chrono::milliseconds(qRound64(double(limit.count()) * m_timeScale));
}

std::unique_ptr<BodyCheck> BodyGate::check(layoutprobe::LayoutRequest const& request,
                                           std::chrono::milliseconds timeLimit)
{
    timeLimit = scaled(timeLimit);
    layoutprobe::LayoutRequest asked = request;
    // The edit's limit is the gate's, and part of the request, so that the
    // probe stops at the first place over it; a verdict is remembered for
    // it.
    asked.editingTimeLimit = asked.editable
        ? int(qBound<qint64>(1, scaled(EditingTimeLimit).count(), layoutprobe::MaximumEditingTimeLimit))
        : 0;
    // So is the paint's, for every screen the user may scroll to.
    bool const onScreen = asked.mode == layoutprobe::LayoutMode::Screen;
    asked.screenPaintTimeLimit = onScreen
        ? int(qBound<qint64>(1, scaled(ScreenPaintTimeLimit).count(), layoutprobe::MaximumScreenPaintTimeLimit))
        : 0;
    std::unique_ptr<BodyCheck> check(new BodyCheck);
    if (!layoutprobe::BodyFits(request.html)) {
        // Longer than any body the probe takes, the digest of which would
        // read all of it, and its encoding copy it.
        qWarning("Body gate: a body over the probe's %d bytes is past the limits; its text is shown",
                 layoutprobe::MaximumBodyBytes);
        check->m_outcome = Outcome::TextOnly;
        return check;
    }
    QByteArray digest = DigestOf(asked);
    if (Verdict const* const known = remembered(digest)) {
        if (OutcomeOf(*known, timeLimit) != Outcome::Pending) {
            Decide(*check, *known, timeLimit);
            return check;
        }
    }
    // The edits are measured once the body is laid out, in as much time
    // again as those of a body within their limit take, twice over, but no
    // longer than the layout's own limit: a layout that never ends is ended
    // at about its own limit still, a long one the user asked for too. The
    // probe bounds the edit of every place of a body laid out within its
    // limit in the edits' time, or in as long as its layout took where that
    // is longer (it times its items again), up to twice the edits' time:
    // within what this gives, since the layout's limit is longer than the
    // edits' time.
    std::chrono::milliseconds const editingTime = asked.editable
        ? std::min(timeLimit,
                   std::chrono::milliseconds(2 * layoutprobe::MaximumEditedPlaces * layoutprobe::EditsAPlace
                                             * asked.editingTimeLimit))
        : std::chrono::milliseconds(0);
    // The screens that show much ink are painted once the body is laid out,
    // in the time of as many paints at their limit as the probe paints,
    // twice over, no longer than the layout's own limit either: as much as
    // the probe takes for them (PaintingTime, bodylayout.cpp).
    std::chrono::milliseconds const paintingTime = onScreen
        ? std::min(timeLimit,
                   std::chrono::milliseconds(2 * layoutprobe::PaintedScreensAtTheLimit * asked.screenPaintTimeLimit))
        : std::chrono::milliseconds(0);
    std::chrono::milliseconds const processorLimit = timeLimit + editingTime + paintingTime;
    check->m_job = probe().measure(asked, processorLimit, processorLimit * WallClockFactor);
    BodyCheck* const waiting = check.get();
    qreal const maximumHeight = MaximumHeight(asked.mode);
    int const editingTimeLimit = asked.editingTimeLimit;
    int const screenPaintTimeLimit = asked.screenPaintTimeLimit;
    connect(check->m_job.get(), &layoutprobe::LayoutJob::finished, waiting,
            [this, waiting, timeLimit, maximumHeight, editingTimeLimit, screenPaintTimeLimit,
             digest = std::move(digest)](layoutprobe::Measurement const& measurement) {
                std::optional<Verdict> const verdict =
                    VerdictOf(measurement, timeLimit, maximumHeight, editingTimeLimit, screenPaintTimeLimit);
                if (!verdict) {
                    // Not remembered, so that a probe that failed once is
                    // asked again next time.
                    waiting->m_outcome = Outcome::Unchecked;
                    emit waiting->decided();
                    return;
                }
                remember(digest, *verdict);
                Decide(*waiting, *verdict, timeLimit);
                emit waiting->decided();
            });
    return check;
}

void BodyGate::Decide(BodyCheck& check, Verdict const& verdict, std::chrono::milliseconds timeLimit)
{
    Outcome const outcome = OutcomeOf(verdict, timeLimit);
    check.m_outcome = outcome == Outcome::Pending ? Outcome::TextOnly : outcome;
    bool const formatted = outcome == Outcome::Formatted;
    check.m_height = formatted ? verdict.height : 0;
    check.m_layoutMilliseconds = formatted ? verdict.cpuMilliseconds : 0;
    // Only where the layout alone would have been shown.
    check.m_tooCostlyToEdit = verdict.tooCostlyToEdit && verdict.cpuMilliseconds <= double(timeLimit.count());
    check.m_tooTall = verdict.tooTall;
}

std::optional<BodyGate::Verdict> BodyGate::VerdictOf(layoutprobe::Measurement const& measurement,
                                                     std::chrono::milliseconds timeLimit,
                                                     qreal maximumHeight,
                                                     int editingTimeLimit,
                                                     int screenPaintTimeLimit)
{
    Verdict verdict;
    switch (measurement.verdict) {
    case layoutprobe::Verdict::Within:
        if (!layoutprobe::LayoutExtent{measurement.height, measurement.pages, measurement.lowestLineTop}.isWithin(
                maximumHeight)) {
            qWarning("Body gate: a body laid out %.0f pixels tall on %d pages, its lowest line at %.0f, is past the "
                     "%.0f a layout may safely reach, or past what Qt's layout holds; its text is shown",
                     measurement.height, measurement.pages, measurement.lowestLineTop, maximumHeight);
            verdict.refused = true;
            verdict.tooTall = true;
            break;
        }
        if (screenPaintTimeLimit > 0 && measurement.screenPaintMilliseconds > screenPaintTimeLimit) {
            // Whatever the time its layout is given: scrolling there would
            // hold the window as long, every time.
            qWarning("Body gate: a screen of a body takes %.0f ms to paint, past the %d ms a screen's paint may take; "
                     "its text is shown",
                     measurement.screenPaintMilliseconds, screenPaintTimeLimit);
            verdict.refused = true;
            break;
        }
        verdict.laidOut = true;
        verdict.cpuMilliseconds = measurement.cpuMilliseconds;
        verdict.height = measurement.height;
        verdict.tooCostlyToEdit = editingTimeLimit > 0 && measurement.editingMilliseconds > editingTimeLimit;
        if (verdict.tooCostlyToEdit) {
            qWarning("Body gate: an edit of a body takes %.0f ms where it costs most, past the %d ms an edit may take; "
                     "its text is shown",
                     measurement.editingMilliseconds, editingTimeLimit);
        }
        break;
    case layoutprobe::Verdict::TooSlow:
        verdict.slowerThan = timeLimit;
        break;
    case layoutprobe::Verdict::TooLarge:
    case layoutprobe::Verdict::Crashed:
        verdict.refused = true;
        break;
    case layoutprobe::Verdict::Died:
        verdict.refused = true;
        verdict.unchecked = true;
        break;
    case layoutprobe::Verdict::Failed:
        return std::nullopt;
    }
    return verdict;
}

std::chrono::milliseconds BodyGate::startLimit() const
{
    // A machine slow enough for longer limits starts a probe slowly too.
    return std::chrono::milliseconds(qRound64(layoutprobe::ProbeProcess::StartLimitMs * qMax(1.0, m_timeScale)));
}

Outcome BodyGate::OutcomeOf(Verdict const& verdict, std::chrono::milliseconds timeLimit)
{
    if (verdict.refused) {
        return verdict.unchecked ? Outcome::Unchecked : Outcome::TextOnly;
    }
    if (verdict.laidOut) {
        return verdict.cpuMilliseconds <= double(timeLimit.count()) && !verdict.tooCostlyToEdit ? Outcome::Formatted
                                                                                                : Outcome::TextOnly;
    }
    if (verdict.slowerThan > std::chrono::milliseconds(0) && verdict.slowerThan >= timeLimit) {
        return Outcome::TextOnly;
    }
    // Slower than a shorter limit: measured again under this one.
    return Outcome::Pending;
}

void BodyGate::remember(QByteArray const& digest, Verdict const& verdict)
{
    if (!m_verdicts.contains(digest)) {
        m_verdictOrder.push_back(digest);
        if (int(m_verdictOrder.size()) > RememberedVerdicts) {
            m_verdicts.remove(m_verdictOrder.front());
            m_verdictOrder.pop_front();
        }
    }
    m_verdicts.insert(digest, verdict);
}

BodyGate::Verdict const* BodyGate::remembered(QByteArray const& digest) const
{
    auto const found = m_verdicts.constFind(digest);
    return found == m_verdicts.constEnd() ? nullptr : &found.value();
}

} // namespace bodygate
