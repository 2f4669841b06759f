#ifndef QUORVANE_GUI_LAYOUTPROBE_LAYOUTREQUEST_H
#define QUORVANE_GUI_LAYOUTPROBE_LAYOUTREQUEST_H

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// What the program and its layout probe (the separate process that lays a
// body out first, under a time and a memory limit) say to each other: one
// request laid out, one report back, and the probe's word that it is ready.
//
// Each goes over the pipe as a frame: its payload's length in four bytes,
// most significant first, then the payload, whose first byte tells what it
// is. The probe takes no other input than these frames, from a program that
// may be handed any body, so reading one refuses anything not exactly as
// written here: a frame too long for its kind, a value out of its range, a
// text that is not UTF-8, a byte too many or too few.
namespace layoutprobe {

enum class LayoutMode : quint8
{
    Screen = 1,
    Print = 2
};

struct LayoutRequest
{
    LayoutMode mode = LayoutMode::Screen;
    // Screen: the width the text is laid out at and the height of the first screen painted, in pixels,
    // and the logical dots per inch the window's fonts are scaled by.
    // (LayoutProbe::DocumentDotsPerInch(); for Print too, which scales a
    // body's lengths in pixels from them onto the page.)
    int textWidth = 0;
    int viewportHeight = 0;
    int dotsPerInch = 96;
    QString defaultFont; // QFont::toString() of the document's default font
    QStringList pictureDirectories; // where "pictures:NAME" is looked up
    // Print: the page layout and resolution of the printer it is printed on.
    QPageLayout pageLayout;
    int resolution = 0;
    QString html;
    // Screen: laid out in a widget whose user may edit it, so that what an
    // edit costs there is measured too: a keystroke and a second of the
    // cursor's blinking where they cost most. The gate gives the processor
    // time, in milliseconds, such an edit may take; the probe stops at the
    // first place over it.
    bool editable = false;
    int editingTimeLimit = 0;
    // Screen: the processor time, in milliseconds, the paint of a screen of
    // the body may take, wherever the user scrolls: the gate gives it. The
    // probe paints and times every screen that shows much ink, and stops at
    // the first over it.
    int screenPaintTimeLimit = 0;
};

struct LayoutReport
{
    bool laidOut = false;
    bool outOfMemory = false;
    double cpuMilliseconds = 0;
    qint64 peakBytes = 0;
    // How far the layout reaches, as LayoutExtent tells it: Qt's height
    // (screen: the document's, in pixels; print: the pages printed, in the
    // printer's pixels) and count of pages (1 on a screen), wrapped round
    // where Qt could not hold them, and the top of the lowest line, in the
    // same pixels.
    qreal height = 0;
    int pages = 1;
    qreal lowestLineTop = 0;
    // An editable request: the processor time of the costliest edit,
    // measured or bounded (the first over the request's limit, where one
    // is).
    double editingMilliseconds = 0;
    // Screen: the processor time of the costliest paint of two screens that
    // follow each other, among those that show much ink (0 where none does):
    // the first over the request's limit, where one is. A screen the probe
    // had no time left to paint counts as taking all the time it had for
    // them.
    double screenPaintMilliseconds = 0;
};

// What the probe says once, when it is ready for requests.
struct ProbeReady
{
    // False where the probe could not install its filter of system calls
    // (a processor or a kernel it does not know): it then runs with its
    // other limits only.
    bool systemCallsFiltered = false;
    // False where the kernel has no Landlock: the probe could then read the
    // memory of the user's other processes, the program's among them.
    bool confined = false;
};

struct RequestFrame
{
    quint64 id = 0;
    LayoutRequest request;
};

struct ReportFrame
{
    quint64 id = 0;
    LayoutReport report;
};

// The most a body takes, in bytes of UTF-8: the most a document or a
// message holds.
int const MaximumBodyBytes = 8 * 1024 * 1024;
// The limits of the other texts of a request.
int const MaximumFontBytes = 1024;
int const MaximumPictureDirectories = 64;
int const MaximumDirectoryBytes = 4096;
int const MaximumPageNameBytes = 256;
// The largest width, height and resolution a request may give, in pixels
// and dots per inch; a page is at most 200 inches (14,400 points) a side.
int const MaximumPixels = 32767;
int const MaximumDotsPerInch = 9600;
qreal const MaximumPagePoints = 14400;
// The longest an edit may be let take, in milliseconds: an hour.
int const MaximumEditingTimeLimit = 3600 * 1000;
// The places of a body an edit is measured at for their own sake once the
// body is laid out, where its layout costs most (every other place is
// bounded from what its own layout costs); at each, three edits (a
// keystroke, a second of blinking, an undo), the first over the edit's
// limit ending the measurement. The probe takes about the time so many
// edits within the limit take to bound every place, or as long as the
// layout took where that is longer, up to twice that time.
int const MaximumEditedPlaces = 8;
int const EditsAPlace = 3;
// The longest the paint of a screen may be let take, in milliseconds: an
// hour.
int const MaximumScreenPaintTimeLimit = 3600 * 1000;
// The probe paints the screens that show much ink in the time this many
// screens at the limit of a paint take, or in as long as the layout took
// where that is longer, up to twice that time.
int const PaintedScreensAtTheLimit = 4;

// The largest payload of each stream: requests to the probe, and the
// probe's reports and its word that it is ready.
int const MaximumRequestPayloadBytes = MaximumBodyBytes + 512 * 1024;
int const MaximumReplyPayloadBytes = 64;

// Whether a body's UTF-8 takes at most MaximumBodyBytes, as EncodeRequest
// writes it (a surrogate without its pair as one byte), told from its
// UTF-16 without encoding it: at once where its UTF-16 length is over the
// limit, or within a third of it, and otherwise in one pass that allocates
// nothing.
bool BodyFits(QStringView html);

// Whole frames, length first. A request out of the ranges above (a body
// over MaximumBodyBytes, a width below 0, a Print request without a valid
// page layout or resolution, a Screen request without a limit for the paint
// of a screen...) gives an empty array: the probe would refuse it.
QByteArray EncodeRequest(RequestFrame const& frame);
QByteArray EncodeReport(ReportFrame const& frame);
QByteArray EncodeReady(ProbeReady const& ready);

// Each reads one payload as FrameReader gives it out, and gives nothing for
// any payload that its encoder above would not have written.
std::optional<RequestFrame> DecodeRequest(QByteArray const& payload);
std::optional<ReportFrame> DecodeReport(QByteArray const& payload);
std::optional<ProbeReady> DecodeReady(QByteArray const& payload);

} // namespace layoutprobe

#endif
