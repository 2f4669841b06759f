/*
 * Turns requests, reports and ready messages into bytes and back. An encoder writes a kind byte
 * and then the fields in a fixed order, and puts the payload's length in front; a decoder takes
 * the payload without that length and must read the same fields in the same order, so a field
 * changed on one side has to change on the other. Decoders read through one Reading, which
 * remembers the first failure, so that a look at its end settles whether all of it was good.
 * Requests are held to the same rules on both sides by IsEncodable. No state is kept between
 * calls.
 */
#include "gui/layoutprobe/layoutrequest.h"

#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>
#include <QTextCodec>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace layoutprobe {

namespace {

// The first byte of each payload.
char const RequestKind = 'Q';
char const ReportKind = 'R';
char const ReadyKind = 'Y';

// Two separate sets of bits that share the values 1 and 2: the first two belong to a report, the
// last two to a ready message, and the payload's kind byte tells which set applies.
quint8 const LaidOutFlag = 1;
quint8 const OutOfMemoryFlag = 2;
quint8 const FilteredFlag = 1;
quint8 const ConfinedFlag = 2;

bool InRange(int value, int lowest, int highest)
{
    return value >= lowest && value <= highest;
}

// The finite check is needed for positive infinity, which the comparison alone would let through;
// NaN fails either way.
bool IsSize(qreal value)
{
    return std::isfinite(value) && value >= 0;
}

bool IsMargins(QMarginsF const& margins)
{
    return IsSize(margins.left()) && IsSize(margins.top()) && IsSize(margins.right()) && IsSize(margins.bottom());
}

// Exactly, where QMarginsF's own comparison allows for rounding.
bool SameMargins(QMarginsF const& one, QMarginsF const& other)
{
    return one.left() == other.left() && one.top() == other.top() && one.right() == other.right()
        && one.bottom() == other.bottom();
}

// The size is judged in points whatever unit it was defined in, so that one limit serves them all.
// The margins are only checked to be finite and not negative, in the layout's own unit.
bool IsPrintable(QPageLayout const& layout)
{
    if (!layout.isValid()) {
        return false;
    }
    QSizeF const points = layout.pageSize().size(QPageSize::Point);
    return points.width() > 0 && points.height() > 0 && points.width() <= MaximumPagePoints
        && points.height() <= MaximumPagePoints && IsMargins(layout.margins()) && IsMargins(layout.minimumMargins());
}

// --- Writing ---

void AppendU8(QByteArray& out, quint8 value)
{
    out.append(char(value));
}

// Most significant byte first on any machine: 258 goes out as 00 00 01 02.
void AppendU32(QByteArray& out, quint32 value)
{
    char bytes[sizeof value];
    qToBigEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

void AppendU64(QByteArray& out, quint64 value)
{
    char bytes[sizeof value];
    qToBigEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

// The sign travels in the unsigned value: -1 goes out as FF FF FF FF, and TakeI32 casts it back.
void AppendI32(QByteArray& out, qint32 value)
{
    AppendU32(out, quint32(value));
}

void AppendF64(QByteArray& out, double value)
{
    // The bits are copied rather than read through a cast pointer, which the language's aliasing
    // rules forbid. The number comes back exactly, with no rounding through text.
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    AppendU64(out, bits);
}

// A text's UTF-8 with its length first; false when it is longer than
// `maximumBytes`.
bool AppendText(QByteArray& out, QString const& text, int maximumBytes)
{
    QByteArray const utf8 = text.toUtf8();
    // The limit is on bytes of UTF-8, not characters. A text refused leaves `out` as it was,
    // without even a length, so the caller must drop the payload: a decoder would take the next
    // field for this one.
    if (utf8.size() > maximumBytes) {
        return false;
    }
    AppendU32(out, quint32(utf8.size()));
    out.append(utf8);
    return true;
}

void AppendMargins(QByteArray& out, QMarginsF const& margins)
{
    AppendF64(out, margins.left());
    AppendF64(out, margins.top());
    AppendF64(out, margins.right());
    AppendF64(out, margins.bottom());
}

bool AppendPageLayout(QByteArray& out, QPageLayout const& layout)
{
    QPageSize const pageSize = layout.pageSize();
    // The size goes out as it was defined, with its unit, not converted to points: TakePageLayout
    // compares it exactly, and a conversion could round it.
    AppendF64(out, pageSize.definitionSize().width());
    AppendF64(out, pageSize.definitionSize().height());
    AppendU8(out, quint8(pageSize.definitionUnits()));
    if (!AppendText(out, pageSize.name(), MaximumPageNameBytes)) {
        return false;
    }
    AppendU8(out, quint8(layout.orientation()));
    AppendU8(out, quint8(layout.units()));
    AppendU8(out, quint8(layout.mode()));
    AppendMargins(out, layout.margins());
    AppendMargins(out, layout.minimumMargins());
    return true;
}

// The length does not count its own four bytes: a payload of 17 bytes makes a frame of 21 that
// begins 00 00 00 11. A frame is thus never empty, which leaves an empty array free to mean a
// refusal in EncodeRequest.
QByteArray Framed(QByteArray const& payload)
{
    QByteArray frame;
    frame.reserve(int(sizeof(quint32)) + payload.size());
    AppendU32(frame, quint32(payload.size()));
    frame.append(payload);
    return frame;
}

// The rules between fields, and their ranges, for a request about to be written or just read. The
// lengths of its texts are left to AppendText and TakeText.
bool IsEncodable(LayoutRequest const& request)
{
    if (!InRange(request.textWidth, 0, MaximumPixels) || !InRange(request.viewportHeight, 0, MaximumPixels)
        || !InRange(request.dotsPerInch, 1, MaximumDotsPerInch)
        || request.pictureDirectories.size() > MaximumPictureDirectories) {
        return false;
    }
    // An editable request needs a limit of at least 1; any other must carry exactly 0, so a limit
    // that would have no use is refused rather than ignored.
    if (request.editable ? !InRange(request.editingTimeLimit, 1, MaximumEditingTimeLimit)
                         : request.editingTimeLimit != 0) {
        return false;
    }
    switch (request.mode) {
    case LayoutMode::Screen:
        // A screen request may come without a page layout, but one that is there must be
        // printable. A print request, below, cannot do without.
        return request.resolution == 0 && (!request.pageLayout.isValid() || IsPrintable(request.pageLayout))
            && InRange(request.screenPaintTimeLimit, 1, MaximumScreenPaintTimeLimit);
    case LayoutMode::Print:
        return !request.editable && request.screenPaintTimeLimit == 0
            && InRange(request.resolution, 1, MaximumDotsPerInch) && IsPrintable(request.pageLayout);
    }
    // Reached by a mode that is neither of the two, which an enumeration can hold after a cast.
    return false;
}

// --- Reading ---

// A payload read from its start; `ok` turns false at the first value that
// is not there or not in its range, and every later read gives nothing.
struct Reading
{
    // A reference, not a copy: the payload must outlive the Reading.
    QByteArray const& bytes;
    int position = 0;
    bool ok = true;

    // The next `count` bytes, or null past the end.
    char const* take(int count)
    {
        // Compared with what is left rather than by adding to `position`, which could overflow: at
        // position 9 of 20 bytes, a count of 2,147,483,647 is simply more than 11.
        if (!ok || count < 0 || count > bytes.size() - position) {
            ok = false;
            return nullptr;
        }
        char const* const at = bytes.constData() + position;
        position += count;
        return at;
    }

    // Bytes left over fail as missing ones do, so a payload has to be used up exactly.
    bool atEnd() const { return ok && position == bytes.size(); }
};

// The 0 given for a missing byte is also a proper value; only `ok` tells the two apart. The same
// holds for the wider reads below.
quint8 TakeU8(Reading& reading)
{
    char const* const at = reading.take(1);
    return at ? quint8(*at) : 0;
}

quint32 TakeU32(Reading& reading)
{
    char const* const at = reading.take(sizeof(quint32));
    return at ? qFromBigEndian<quint32>(at) : 0;
}

quint64 TakeU64(Reading& reading)
{
    char const* const at = reading.take(sizeof(quint64));
    return at ? qFromBigEndian<quint64>(at) : 0;
}

qint32 TakeI32(Reading& reading, int lowest, int highest)
{
    qint32 const value = qint32(TakeU32(reading));
    if (!InRange(value, lowest, highest)) {
        // The value is still returned, out of range as it is, so nothing may act on it before `ok`
        // has been looked at.
        reading.ok = false;
    }
    return value;
}

// A finite number.
double TakeFinite(Reading& reading)
{
    quint64 const bits = TakeU64(reading);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) {
        reading.ok = false;
        return 0;
    }
    return value;
}

// A finite number of at least 0.
double TakeSize(Reading& reading)
{
    double const value = TakeFinite(reading);
    if (value < 0) {
        reading.ok = false;
        return 0;
    }
    return value;
}

// One of the values 0 to `highest` of an enumeration.
template <typename Enumeration>
Enumeration TakeEnumeration(Reading& reading, int highest)
{
    quint8 const value = TakeU8(reading);
    // The byte is unsigned, so only the upper end needs a check. The cast below is made even after
    // a failure.
    if (value > highest) {
        reading.ok = false;
    }
    return Enumeration(value);
}

QString TakeText(Reading& reading, int maximumBytes)
{
    quint32 const length = TakeU32(reading);
    // Compared while still unsigned: a length of FF FF FF FF would be -1 as an int. Past this
    // check the casts to int below lose nothing.
    if (length > quint32(maximumBytes)) {
        reading.ok = false;
        return QString();
    }
    char const* const utf8 = reading.take(int(length));
    // Null means missing bytes only. An empty text has a length of 0, for which take() gives a
    // pointer, and goes on to be decoded as empty.
    if (!utf8) {
        return QString();
    }
    // A byte order mark is a character of the text like any other: the
    // text comes back as it went.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString const text = QTextCodec::codecForMib(106)->toUnicode(utf8, int(length), &state);
    // Bytes that are not UTF-8 would otherwise turn into replacement characters unnoticed.
    // `remainingChars` catches a character cut off at the end, such as E2 82 without its third
    // byte.
    if (state.invalidChars != 0 || state.remainingChars != 0) {
        reading.ok = false;
        return QString();
    }
    return text;
}

QMarginsF TakeMargins(Reading& reading)
{
    // One statement for each side, because the order in which a call's arguments are evaluated is
    // not fixed, and the bytes must be taken in the order AppendMargins wrote them.
    qreal const left = TakeSize(reading);
    qreal const top = TakeSize(reading);
    qreal const right = TakeSize(reading);
    qreal const bottom = TakeSize(reading);
    return QMarginsF(left, top, right, bottom);
}

QPageLayout TakePageLayout(Reading& reading)
{
    qreal const width = TakeSize(reading);
    qreal const height = TakeSize(reading);
    // The limit given for each enumeration in this function is its last value.
    auto const sizeUnits = TakeEnumeration<QPageSize::Unit>(reading, QPageSize::Cicero);
    QString const name = TakeText(reading, MaximumPageNameBytes);
    auto const orientation = TakeEnumeration<QPageLayout::Orientation>(reading, QPageLayout::Landscape);
    auto const units = TakeEnumeration<QPageLayout::Unit>(reading, QPageLayout::Cicero);
    auto const mode = TakeEnumeration<QPageLayout::Mode>(reading, QPageLayout::FullPageMode);
    QMarginsF const margins = TakeMargins(reading);
    QMarginsF const minimumMargins = TakeMargins(reading);
    // Must come before Qt is handed the values: a unit or orientation out of range has already
    // been cast by now. A width or height of 0 passes TakeSize and is refused here.
    if (!reading.ok || width <= 0 || height <= 0 || width > MaximumPagePoints || height > MaximumPagePoints) {
        // No unit is smaller than a point, so a size beyond the limit in
        // any unit is beyond it in points too, and not even tried.
        reading.ok = false;
        return QPageLayout();
    }
    QPageSize const pageSize(QSizeF(width, height), sizeUnits, name, QPageSize::ExactMatch);
    QPageLayout layout(pageSize, orientation, margins, units, minimumMargins);
    // The constructor takes no mode; without this a full-page layout would come back as a standard
    // one.
    layout.setMode(mode);
    // Only a layout that comes out as it was written: Qt would otherwise
    // make a layout of its own of the values (margins clamped, a size
    // taken for a standard one in other units, a name made up).
    QSizeF const definition = pageSize.definitionSize();
    if (!IsPrintable(layout) || definition.width() != width || definition.height() != height
        || pageSize.definitionUnits() != sizeUnits || pageSize.name() != name || !SameMargins(layout.margins(), margins)
        || !SameMargins(layout.minimumMargins(), minimumMargins)) {
        reading.ok = false;
    }
    return layout;
}

// An empty payload and one of another kind both give a Reading that has already failed. The
// decoders do not stop for it at once: it shows when they ask atEnd().
Reading Payload(QByteArray const& payload, char kind)
{
    Reading reading{payload};
    if (TakeU8(reading) != quint8(kind)) {
        reading.ok = false;
    }
    return reading;
}

} // namespace

// Finds the length in UTF-8 without converting the text, and counts only where the number of units
// does not settle it. Were the limit 300 bytes, 301 units would be too many and 100 would fit; 101
// to 300 would be counted.
bool BodyFits(QStringView html)
{
    // Each UTF-16 unit takes one to three bytes of UTF-8; a pair of
    // surrogates takes four.
    qint64 const units = html.size();
    // No unit comes to less than a byte on average, a pair of surrogates taking four bytes for two
    // units, so more units than bytes allowed can never fit.
    if (units > MaximumBodyBytes) {
        return false;
    }
    if (units * 3 <= MaximumBodyBytes) {
        return true;
    }
    qint64 bytes = 0;
    for (qsizetype i = 0; i < html.size(); ++i) {
        char16_t const unit = html.at(i).unicode();
        if (unit < 0x80) {
            bytes += 1;
        } else if (unit < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < html.size() && html.at(i + 1).isLowSurrogate()) {
            bytes += 4;
            // Steps over the low half of the pair, which would otherwise be counted again as a
            // lone surrogate.
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            // Written as "?".
            bytes += 1;
        } else {
            bytes += 3;
        }
    }
    return bytes <= MaximumBodyBytes;
}

// Gives an empty array for a request out of range or with a text too long; LayoutProbe::measure()
// finishes such a job as Failed without sending anything.
QByteArray EncodeRequest(RequestFrame const& frame)
{
    LayoutRequest const& request = frame.request;
    if (!IsEncodable(request)) {
        return QByteArray();
    }
    QByteArray payload;
    payload.reserve(1024 + request.html.size());
    AppendU8(payload, quint8(RequestKind));
    AppendU64(payload, frame.id);
    AppendU8(payload, quint8(request.mode));
    AppendI32(payload, request.textWidth);
    AppendI32(payload, request.viewportHeight);
    AppendI32(payload, request.dotsPerInch);
    // Once a text is refused the payload is no longer well formed. Fields may still be appended to
    // it, but `ok` stays false and the end throws it away.
    bool ok = AppendText(payload, request.defaultFont, MaximumFontBytes);
    AppendU32(payload, quint32(request.pictureDirectories.size()));
    for (QString const& directory : request.pictureDirectories) {
        ok = ok && AppendText(payload, directory, MaximumDirectoryBytes);
    }
    bool const hasPageLayout = request.pageLayout.isValid();
    // Tells the decoder whether page layout fields follow; without it they could not be told from
    // the resolution.
    AppendU8(payload, hasPageLayout ? 1 : 0);
    if (hasPageLayout) {
        ok = ok && AppendPageLayout(payload, request.pageLayout);
    }
    AppendI32(payload, request.resolution);
    AppendU8(payload, request.editable ? 1 : 0);
    AppendI32(payload, request.editingTimeLimit);
    AppendI32(payload, request.screenPaintTimeLimit);
    ok = ok && AppendText(payload, request.html, MaximumBodyBytes);
    return ok ? Framed(payload) : QByteArray();
}

// Never refuses: a number that DecodeReport would turn down is replaced by one it accepts, so that
// a strange measurement does not cost the whole report.
QByteArray EncodeReport(ReportFrame const& frame)
{
    LayoutReport const& report = frame.report;
    QByteArray payload;
    AppendU8(payload, quint8(ReportKind));
    AppendU64(payload, frame.id);
    AppendU8(payload, quint8((report.laidOut ? LaidOutFlag : 0) | (report.outOfMemory ? OutOfMemoryFlag : 0)));
    AppendF64(payload, IsSize(report.cpuMilliseconds) ? report.cpuMilliseconds : 0);
    // A negative count would turn into a huge unsigned one, beyond what DecodeReport takes.
    AppendU64(payload, quint64(qMax<qint64>(0, report.peakBytes)));
    // The layout's height and pages as Qt gave them, below 0 where they
    // wrapped round; a height that is no number is none, and a line that
    // cannot be placed as low as any.
    AppendF64(payload, std::isfinite(report.height) ? report.height : 0);
    AppendF64(payload, IsSize(report.editingMilliseconds) ? report.editingMilliseconds : 0);
    AppendI32(payload, report.pages);
    AppendF64(payload, std::isfinite(report.lowestLineTop) ? report.lowestLineTop : std::numeric_limits<double>::max());
    // A paint that took no number of milliseconds, as slow as any.
    AppendF64(payload,
              IsSize(report.screenPaintMilliseconds) ? report.screenPaintMilliseconds
                                                     : std::numeric_limits<double>::max());
    return Framed(payload);
}

// Always six bytes in all: with both flags set, 00 00 00 02, the kind byte and 03.
QByteArray EncodeReady(ProbeReady const& ready)
{
    QByteArray payload;
    AppendU8(payload, quint8(ReadyKind));
    AppendU8(payload, quint8((ready.systemCallsFiltered ? FilteredFlag : 0) | (ready.confined ? ConfinedFlag : 0)));
    return Framed(payload);
}

std::optional<RequestFrame> DecodeRequest(QByteArray const& payload)
{
    if (payload.size() > MaximumRequestPayloadBytes) {
        return std::nullopt;
    }
    Reading reading = Payload(payload, RequestKind);
    RequestFrame frame;
    LayoutRequest& request = frame.request;
    frame.id = TakeU64(reading);
    quint8 const mode = TakeU8(reading);
    // Checked before the cast, so that `mode` only ever holds one of its named values.
    if (mode != quint8(LayoutMode::Screen) && mode != quint8(LayoutMode::Print)) {
        return std::nullopt;
    }
    request.mode = LayoutMode(mode);
    request.textWidth = TakeI32(reading, 0, MaximumPixels);
    request.viewportHeight = TakeI32(reading, 0, MaximumPixels);
    request.dotsPerInch = TakeI32(reading, 1, MaximumDotsPerInch);
    request.defaultFont = TakeText(reading, MaximumFontBytes);
    quint32 const directories = TakeU32(reading);
    // Bounds the loop below before it starts, whatever count the bytes claim; the loop also stops
    // at the first directory that cannot be read.
    if (directories > quint32(MaximumPictureDirectories)) {
        return std::nullopt;
    }
    for (quint32 i = 0; i < directories && reading.ok; ++i) {
        request.pictureDirectories.append(TakeText(reading, MaximumDirectoryBytes));
    }
    quint8 const hasPageLayout = TakeU8(reading);
    if (hasPageLayout > 1) {
        return std::nullopt;
    }
    if (hasPageLayout == 1) {
        request.pageLayout = TakePageLayout(reading);
    }
    // From 0 here, since both modes share the field; IsEncodable then wants exactly 0 for a screen
    // and at least 1 for a print. The two time limits below are narrowed in the same way.
    request.resolution = TakeI32(reading, 0, MaximumDotsPerInch);
    quint8 const editable = TakeU8(reading);
    if (editable > 1) {
        return std::nullopt;
    }
    request.editable = editable == 1;
    request.editingTimeLimit = TakeI32(reading, 0, MaximumEditingTimeLimit);
    request.screenPaintTimeLimit = TakeI32(reading, 0, MaximumScreenPaintTimeLimit);
    request.html = TakeText(reading, MaximumBodyBytes);
    // The one place where failed reads come to light, along with bytes left over and fields that
    // do not go together.
    if (!reading.atEnd() || !IsEncodable(request)) {
        return std::nullopt;
    }
    return frame;
}

// Checks each field by itself, not one against another: a report with both flags set is accepted.
// Whether its id is that of the body being laid out is for LayoutProbe::takeReport() to tell.
std::optional<ReportFrame> DecodeReport(QByteArray const& payload)
{
    Reading reading = Payload(payload, ReportKind);
    ReportFrame frame;
    LayoutReport& report = frame.report;
    frame.id = TakeU64(reading);
    quint8 const flags = TakeU8(reading);
    // A bit with no meaning here refuses the report: flags of 3 pass, 4 does not.
    if ((flags & ~(LaidOutFlag | OutOfMemoryFlag)) != 0) {
        return std::nullopt;
    }
    report.laidOut = (flags & LaidOutFlag) != 0;
    report.outOfMemory = (flags & OutOfMemoryFlag) != 0;
    report.cpuMilliseconds = TakeSize(reading);
    quint64 const peakBytes = TakeU64(reading);
    if (peakBytes > quint64(std::numeric_limits<qint64>::max())) {
        return std::nullopt;
    }
    report.peakBytes = qint64(peakBytes);
    report.height = TakeFinite(reading);
    report.editingMilliseconds = TakeSize(reading);
    // The whole range of the type, so that a negative count, from a layout that wrapped round,
    // comes through; only missing bytes fail.
    report.pages = TakeI32(reading, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    report.lowestLineTop = TakeFinite(reading);
    report.screenPaintMilliseconds = TakeSize(reading);
    if (!reading.atEnd()) {
        return std::nullopt;
    }
    return frame;
}

std::optional<ProbeReady> DecodeReady(QByteArray const& payload)
{
    Reading reading = Payload(payload, ReadyKind);
    quint8 const flags = TakeU8(reading);
    // A missing flags byte reads as 0, which would pass for a probe with neither flag set; atEnd()
    // is what refuses it.
    if (!reading.atEnd() || (flags & ~(FilteredFlag | ConfinedFlag)) != 0) {
        return std::nullopt;
    }
    ProbeReady ready;
    ready.systemCallsFiltered = (flags & FilteredFlag) != 0;
    ready.confined = (flags & ConfinedFlag) != 0;
    return ready;
}

} // namespace layoutprobe
