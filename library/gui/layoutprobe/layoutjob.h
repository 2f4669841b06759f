#ifndef QUORVANE_GUI_LAYOUTPROBE_LAYOUTJOB_H
#define QUORVANE_GUI_LAYOUTPROBE_LAYOUTJOB_H

#include <QMetaType>
#include <QObject>
#include <QtGlobal>

namespace layoutprobe {

enum class Verdict
{
    // Laid out within both limits.
    Within,
    // Still laying out when its time was up: the probe was killed.
    TooSlow,
    // The probe ran out of its memory limit.
    TooLarge,
    // The probe crashed, ended, said something it should not, could not be
    // started, or could not lay the body out: nothing is known of its cost.
    Failed
};

struct Measurement
{
    Verdict verdict = Verdict::Failed;
    // What the probe measured of a body laid out within its limits (zero
    // for the other verdicts): its processor time, the most memory the
    // probe held resident since it started, and the height laid out.
    double cpuMilliseconds = 0;
    qint64 peakBytes = 0;
    qreal height = 0;
};

// One body handed to a LayoutProbe. Destroying the job cancels it.
class LayoutJob : public QObject
{
    Q_OBJECT

signals:
    // Once per job, from the event loop.
    void finished(layoutprobe::Measurement const& measurement);

private:
    friend class LayoutProbe;
    LayoutJob();
};

} // namespace layoutprobe

Q_DECLARE_METATYPE(layoutprobe::Measurement)

#endif
