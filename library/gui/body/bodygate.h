#ifndef QUORVANE_GUI_BODY_BODYGATE_H
#define QUORVANE_GUI_BODY_BODYGATE_H

#include "gui/layoutprobe/layoutjob.h"
#include "gui/layoutprobe/layoutrequest.h"
#include "gui/layoutprobe/printpartition.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <list>
#include <memory>
#include <optional>

namespace layoutprobe {
class LayoutProbe;
}

namespace bodygate {

// What a window may do with a body whose layout was measured.
enum class Outcome
{
    // Not known yet: the probe is still at work.
    Pending,
    // Laid out within the limits: the window lays it out as it is.
    Formatted,
    // Too slow, too large, too tall, or the probe could not get through it
    // otherwise (it wrote what is not a report, or was killed by another
    // than the program): the window shows the text only.
    TextOnly,
    // Not measured at all (the probe is missing, did not start, or was shut
    // down): the window shows the text only, and the body is measured again
    // the next time it is asked for. Or the probe died of something other
    // than its limits while it laid the body out (an abort, a fault: a
    // library failing under its confinement, or the body crashing it): the
    // window shows the text only, since the body could crash it too, and
    // the verdict is remembered, since the probe would die again.
    Unchecked
};

// One body's measurement, asked of the BodyGate. Destroying it cancels the
// measurement.
class BodyCheck : public QObject
{
    Q_OBJECT

public:
    Outcome outcome() const { return m_outcome; }
    // The height the body was laid out at (pixels on a screen, printer
    // pixels of the pages printed); 0 unless Formatted.
    qreal height() const { return m_height; }
    // The probe's processor time for the layout; 0 unless Formatted. The
    // window's own layout of the body takes about as long.
    double layoutMilliseconds() const { return m_layoutMilliseconds; }
    // TextOnly for an editable request only because an edit of the body
    // would cost more than BodyGate::EditingTimeLimit: its layout was
    // within the limits.
    bool isTooCostlyToEdit() const { return m_tooCostlyToEdit; }
    // TextOnly because the layout reaches past the height a body may be
    // laid out at, or past what Qt holds: on a screen, the body; on pages,
    // an item of it that no part of the print can hold (a print longer
    // than the height is laid out in parts).
    bool isTooTall() const { return m_tooTall; }

signals:
    // Once, when the outcome is known, always from the event loop; never for
    // a check decided when it was made (a verdict the gate remembered).
    void decided();

private:
    friend class BodyGate;
    BodyCheck() = default;

    Outcome m_outcome = Outcome::Pending;
    qreal m_height = 0;
    double m_layoutMilliseconds = 0;
    bool m_tooCostlyToEdit = false;
    bool m_tooTall = false;
    std::unique_ptr<layoutprobe::LayoutJob> m_job;
};

// Decides, by measurement, whether a body's formatting may be laid out in a
// window: it is laid out first in the layout probe, a separate program
// whose time and memory are limited (layoutprobe::LayoutProbe), and the
// window lays it out only when the probe did within both. The verdict is
// remembered by the digest of the request, so that a body shown again is
// not measured again, and the probe is kept started while the user is
// logged on.
//
// One gate serves the program (Instance()); its probe program and limits
// can be set, for tests above all.
class BodyGate : public QObject
{
    Q_OBJECT

public:
    // The processor time a body may take to be laid out in the probe, for a
    // window that shows it at once: the window lays it out again, its text
    // shown meanwhile, in up to a quarter longer (a table's frame in one
    // step), so that its own layout stays within two seconds.
    static std::chrono::milliseconds const ShowingTimeLimit;
    // For a body the user asked to see formatted, while a busy window waits.
    static std::chrono::milliseconds const AskedTimeLimit;
    // For what an edit has the window lay out again (the paragraphs it
    // changes, a list or a table whole among them, or the whole text): the
    // window lays it out at once, the edit's own making besides, in up to a
    // quarter longer, and its user waits meanwhile; so that no edit holds
    // the window for a second.
    static std::chrono::milliseconds const EditedLayoutTimeLimit;
    // For a body printed or exported to PDF formatted: the print lays it out
    // and paints its pages in a thread of its own, the window answering,
    // under a dialog that can cancel it, so that a long body may take longer
    // than a window's own layout; but the layout of its pages is one step
    // that a cancel waits for. Some 2,500 pages of ordinary text, or two
    // layouts of them, one for the parts a long body is printed in.
    static std::chrono::milliseconds const PrintingTimeLimit;
    // For an edit of a body laid out in a widget whose user may edit it
    // (an editable request), where it costs most: a keystroke, with the
    // screen painted after it, which the window takes up to a fifth longer
    // over in processor time (its key event, its whole viewport painted),
    // and some milliseconds more to put on the screen, a probe's single
    // measurement varying by a tenth, so that a key there stays within
    // 50 ms; and a second of the cursor's blinking, two paints
    // of its place, so that an editor left with its cursor there takes at
    // most a twentieth of a processor.
    static std::chrono::milliseconds const EditingTimeLimit;
    // For the paint of a screen of a body, anywhere in it, shown to be read
    // or edited (a window paints each screen as its user scrolls to it):
    // with up to a fifth more the window takes over its own viewport, and
    // the time to put it on the screen, a quarter of a second, past which a
    // window that lags behind its scroll bar no longer answers its user.
    // Screens of ordinary text paint in a millisecond or two, those of the
    // densest text still read as such (letters a pixel high, a screen's
    // letters by the tens of thousands) in some 80 ms for two, which leaves
    // a slower machine room; letters some hundreds of pixels high over one
    // another take up to seconds.
    static std::chrono::milliseconds const ScreenPaintTimeLimit;
    // The memory the probe may take for a body, on top of what it holds
    // started: about what the window would take on top of its own.
    static qint64 const DefaultMemoryLimit;
    // The tallest body laid out formatted on a screen, in pixels. A document
    // without pages is one page 8,388,607 pixels tall (QFIXED_MAX, a quarter
    // of the range of Qt's fixed-point lengths), and a layout that grows
    // past it never finishes. The window lays a measured body out at the
    // width it was measured at, so it gets the height measured: half the
    // page leaves room for what the probe and the window may still differ
    // by.
    static constexpr qreal MaximumScreenHeight = 4194304;
    // The tallest a body printed formatted is laid out at, in the printer's
    // pixels of the pages printed: a longer one is printed in parts at most
    // so tall, split at its paragraphs and tables alike by the print and by
    // the probe (layoutprobe::MaximumPrintHeight, which says why).
    static constexpr qreal MaximumPrintHeight = layoutprobe::MaximumPrintHeight;

    static BodyGate& Instance();
    ~BodyGate() override;

    // The probe program (LayoutProbe::DefaultProgram() unless set) and its
    // memory limit. Setting either ends the probe and forgets every
    // verdict; checks under way finish as Unchecked.
    void setProbe(QString const& program, qint64 memoryLimit);
    QString program() const { return m_program; }
    qint64 memoryLimit() const { return m_memoryLimit; }
    // Scales every time limit asked for (1 unless set), and the time a
    // probe may take to start (a scale under 1 leaves that as it is): a
    // test gives its bodies the time a loaded machine needs.
    void setTimeScale(double scale);
    double timeScale() const { return m_timeScale; }
    // A time limit as the gate applies it, scaled.
    std::chrono::milliseconds scaled(std::chrono::milliseconds limit) const;

    // Starts the probe now, so that the first body finds it ready, with the
    // picture directories the program's bodies name; ends it.
    void warmUp(QStringList const& pictureDirectories = QStringList());
    void shutDown();
    // Forgets every verdict.
    void forget();

    // Measures what laying `request.html` out as requested costs, within
    // `timeLimit` of the probe's processor time, and how tall it is: one
    // taller than MaximumScreenHeight (MaximumPrintHeight for Print) is not
    // laid out formatted, nor one whose height or page count Qt could not
    // hold (not above nothing, or short of its lowest line: see
    // layoutprobe::LayoutExtent). For an editable request, what an edit
    // costs too: one over EditingTimeLimit is not laid out formatted
    // either, whatever `timeLimit` (the probe may take as long again for
    // the edits). On a screen, what the paint of its costliest screen costs
    // too: one over ScreenPaintTimeLimit is not laid out formatted either
    // (the probe may take the time of twice PaintedScreensAtTheLimit such
    // paints for them, no longer than `timeLimit`). A body measured before
    // under the same request comes back decided. So does a body longer than
    // the probe takes (layoutprobe::BodyFits), as over the limits, from its
    // length alone: it is never encoded nor sent, and told apart at every
    // check for less than a remembered verdict would cost to find, whose
    // digest reads the whole body.
    std::unique_ptr<BodyCheck> check(layoutprobe::LayoutRequest const& request, std::chrono::milliseconds timeLimit);

private:
    struct Verdict
    {
        // Laid out within the memory limit in this processor time, or known
        // to take longer than `slowerThan`, or never to be laid out
        // formatted, whatever the time limit: it takes more memory, crashes
        // the probe, or is too tall.
        bool refused = false;
        double cpuMilliseconds = 0;
        std::chrono::milliseconds slowerThan{0};
        qreal height = 0;
        bool laidOut = false;
        // Laid out, but an edit costs more than the request allowed.
        bool tooCostlyToEdit = false;
        // Refused for the height it reaches, whatever the time limit.
        bool tooTall = false;
        // Refused because the probe died of something other than its limits
        // on it: what it costs is not known.
        bool unchecked = false;
    };

    explicit BodyGate(QObject* parent);
    layoutprobe::LayoutProbe& probe();
    std::chrono::milliseconds startLimit() const;
    void remember(QByteArray const& digest, Verdict const& verdict);
    Verdict const* remembered(QByteArray const& digest) const;
    // What a measurement tells of the body: nothing where the probe could
    // not measure it at all.
    static std::optional<Verdict> VerdictOf(layoutprobe::Measurement const& measurement,
                                            std::chrono::milliseconds timeLimit,
                                            qreal maximumHeight,
                                            int editingTimeLimit,
                                            int screenPaintTimeLimit);
    // Tells `check` the outcome of `verdict` under `timeLimit`.
    static void Decide(BodyCheck& check, Verdict const& verdict, std::chrono::milliseconds timeLimit);
    static Outcome OutcomeOf(Verdict const& verdict, std::chrono::milliseconds timeLimit);

    QString m_program;
    qint64 m_memoryLimit;
    double m_timeScale = 1;
    std::unique_ptr<layoutprobe::LayoutProbe> m_probe;
    QHash<QByteArray, Verdict> m_verdicts;
    std::list<QByteArray> m_verdictOrder;
};

} // namespace bodygate

#endif
