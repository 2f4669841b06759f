/*
 * Tests the framing, encoding and decoding of layout requests, layout reports and ready messages.
 * Helpers build valid requests and payloads; the tests send them through an encoder, often through
 * a FrameReader, and back through a decoder, then compare the fields. Other tests start from a
 * valid payload and shorten it, lengthen it or change bytes in it, and expect a refusal or an
 * exact read-back. A frame is a big-endian 32-bit length followed by the payload, and decoders
 * take the payload without that length. The offsets and sample indices written into some tests
 * follow the encoders' field order and the order of the sample list, so they have to change
 * together.
 */
#include "gui/layoutprobe/framereader.h"
#include "gui/layoutprobe/layoutextent.h"
#include "gui/layoutprobe/layoutrequest.h"

#include <QPageSize>
#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>

// The frames between the program and its layout probe. The probe takes no
// other input, from a program that may be handed any body: what is written
// must come back exactly, and whatever else is read must be refused.
using namespace layoutprobe;

// Qt Test keeps the values of a data row as metatypes, so addColumn and QFETCH need both of these
// declarations. The macro specialises a Qt template and so has to stand at global scope, outside
// the unnamed namespace below.
Q_DECLARE_METATYPE(layoutprobe::LayoutRequest)
Q_DECLARE_METATYPE(layoutprobe::LayoutReport)

namespace {

// The top bit is set and the eight bytes all differ, so an id cut to 32 bits or written with its
// bytes in another order would not compare equal.
quint64 const SomeId = 0xFEDCBA9876543210ULL;

// A valid request in the default mode, which other tests copy and then break in one place. One
// directory has a letter outside ASCII, so its length in UTF-8 differs from its length in
// characters. The time limit for painting has to be set here: a screen request with 0 there is
// refused.
LayoutRequest ScreenRequest()
{
    LayoutRequest request;
    request.textWidth = 640;
    request.viewportHeight = 480;
    request.dotsPerInch = 96;
    request.defaultFont = QStringLiteral("Verdana,10,-1,5,50,0,0,0,0,0");
    request.pictureDirectories = QStringList{QStringLiteral("/home/ann/pictures"), QStringLiteral("/srv/bilder ü")};
    request.html = QStringLiteral("<p>Hello <b>world</b></p><table><tr><td>1</td></tr></table>");
    request.screenPaintTimeLimit = 200;
    return request;
}

// A valid print request. It leaves the time limit for a screen's paint alone, because a print
// request that carries one is refused.
LayoutRequest PrintRequest()
{
    LayoutRequest request;
    request.mode = LayoutMode::Print;
    request.defaultFont = QStringLiteral("Verdana,10,-1,5,50,0,0,0,0,0");
    // The second set of margins holds the least margins the page allows; each margin given here is
    // above its own least value, 20 against 5 on the left and 15 against 5 at the top.
    request.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 20, 15),
                                     QPageLayout::Millimeter, QMarginsF(5, 5, 5, 5));
    request.resolution = 1200;
    // Four Hebrew letters of two bytes each, then U+1F600, which takes four bytes in UTF-8 and a
    // surrogate pair in the QString, so the body's length differs between characters and bytes.
    request.html = QString::fromUtf8("<p dir=\"rtl\">\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d</p><p>\xf0\x9f\x98\x80</p>");
    return request;
}

// Drops the four length bytes, as the reader does before it hands a payload out. An empty frame,
// which is what the encoder returns for a refused request, gives an empty payload.
QByteArray PayloadOf(QByteArray const& frame)
{
    return frame.mid(int(sizeof(quint32)));
}

// Puts a correct length before a payload of any content, so the reader can be tested with payloads
// that no encoder would write. For 17 bytes the prefix is 00 00 00 11.
QByteArray FrameOf(QByteArray const& payload)
{
    QByteArray frame(int(sizeof(quint32)), '\0');
    qToBigEndian(quint32(payload.size()), frame.data());
    return frame + payload;
}

// Compares field by field, so that a failure names the field. A failing QCOMPARE returns from this
// function and not from its caller, which would carry on; the round trip test therefore calls it
// as its last step. A field added to LayoutRequest needs a line here, or its loss on the way goes
// unnoticed.
void CompareRequests(LayoutRequest const& actual, LayoutRequest const& expected)
{
    QCOMPARE(actual.mode, expected.mode);
    QCOMPARE(actual.textWidth, expected.textWidth);
    QCOMPARE(actual.viewportHeight, expected.viewportHeight);
    QCOMPARE(actual.dotsPerInch, expected.dotsPerInch);
    QCOMPARE(actual.defaultFont, expected.defaultFont);
    QCOMPARE(actual.pictureDirectories, expected.pictureDirectories);
    QCOMPARE(actual.pageLayout.isValid(), expected.pageLayout.isValid());
    QVERIFY(actual.pageLayout == expected.pageLayout);
    QCOMPARE(actual.pageLayout.pageSize().name(), expected.pageLayout.pageSize().name());
    QCOMPARE(actual.resolution, expected.resolution);
    QCOMPARE(actual.editable, expected.editable);
    QCOMPARE(actual.editingTimeLimit, expected.editingTimeLimit);
    QCOMPARE(actual.screenPaintTimeLimit, expected.screenPaintTimeLimit);
    QCOMPARE(actual.html, expected.html);
}

// A screen request as an editor whose user may edit the body makes it.
LayoutRequest EditableRequest()
{
    LayoutRequest request = ScreenRequest();
    request.editable = true;
    request.editingTimeLimit = 50;
    return request;
}

// The payloads the decoders must refuse whole: every byte is checked.
struct Encoded
{
    char const* name;
    QByteArray payload;
};

// Valid payloads, without their length prefix, for the tests that damage them. The order matters:
// kindsNotTakenForEachOther expects requests at 0 to 3, the report at 4 and the ready message at
// 5.
QVector<Encoded> SamplePayloads()
{
    LayoutReport report;
    report.laidOut = true;
    report.cpuMilliseconds = 12.5;
    report.peakBytes = 40 << 20;
    report.height = 1234.5;
    report.pages = 3;
    report.lowestLineTop = 1200.25;
    // A page with its own size and name is sampled beside A4, so the byte changes also reach the
    // name and dimensions of a page that is not a standard one.
    LayoutRequest customPage = PrintRequest();
    customPage.pageLayout =
        QPageLayout(QPageSize(QSizeF(100, 150), QPageSize::Millimeter, QStringLiteral("Slip"), QPageSize::ExactMatch),
                    QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Point);
    report.editingMilliseconds = 75.5;
    report.screenPaintMilliseconds = 180.25;
    return {
        {"screen request", PayloadOf(EncodeRequest({SomeId, ScreenRequest()}))},
        {"editable screen request", PayloadOf(EncodeRequest({SomeId, EditableRequest()}))},
        {"print request", PayloadOf(EncodeRequest({SomeId, PrintRequest()}))},
        {"print request on a page of its own", PayloadOf(EncodeRequest({SomeId, customPage}))},
        {"report", PayloadOf(EncodeReport({SomeId, report}))},
        {"ready", PayloadOf(EncodeReady({true, true}))},
    };
}

// Whether a payload decodes as any of the three kinds.
bool DecodesAsAnything(QByteArray const& payload)
{
    return DecodeRequest(payload).has_value() || DecodeReport(payload).has_value() || DecodeReady(payload).has_value();
}

// Decodes and encodes again: true when what was read is written back
// byte for byte, or was refused.
bool ReadBackOrRefused(QByteArray const& payload)
{
    // The first decoder that accepts the payload settles the answer, which relies on a payload
    // never decoding as two kinds; kindsNotTakenForEachOther checks that for the samples.
    if (std::optional<RequestFrame> const request = DecodeRequest(payload)) {
        // This also catches a decoder that is laxer than its encoder: if EncodeRequest refuses
        // what was decoded, its empty frame gives an empty payload, which differs from the one
        // that was read.
        return PayloadOf(EncodeRequest(*request)) == payload;
    }
    if (std::optional<ReportFrame> const report = DecodeReport(payload)) {
        return PayloadOf(EncodeReport(*report)) == payload;
    }
    if (std::optional<ProbeReady> const ready = DecodeReady(payload)) {
        return PayloadOf(EncodeReady(*ready)) == payload;
    }
    return true;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot of the same name without that ending, which then runs once for each
// row, so the two have to be renamed together.
class TestLayoutRequest : public QObject
{
    Q_OBJECT

private slots:
    void requestRoundTrip_data();
    void requestRoundTrip();
    void reportRoundTrip_data();
    void reportRoundTrip();
    void reportOfNoNumberIsNoneWithin();
    void readyRoundTrip();
    void requestOutOfRange_data();
    void requestOutOfRange();
    void bodyFitsAsEncoded_data();
    void bodyFitsAsEncoded();
    void truncatedPayloadsRefused();
    void longerPayloadsRefused();
    void kindsNotTakenForEachOther();
    void valuesOutOfRangeRefused_data();
    void valuesOutOfRangeRefused();
    void everyByteChecked();
    void randomBytesRefused();
    void readerTakesFramesByteByByte();
    void readerWaitsForWholeFrames();
    void readerRefusesFrameLengths_data();
    void readerRefusesFrameLengths();
    void readerTakesSeveralFramesAtOnce();
};

void TestLayoutRequest::requestRoundTrip_data()
{
    QTest::addColumn<LayoutRequest>("request");

    QTest::newRow("screen") << ScreenRequest();

    // Near the lower ends of the ranges: a viewport height of 0 is allowed, while a paint limit of
    // 1 is the least a screen request can have. The font, the directories and the body keep their
    // defaults.
    LayoutRequest bare;
    bare.textWidth = 1;
    bare.viewportHeight = 0;
    bare.dotsPerInch = 192;
    bare.screenPaintTimeLimit = 1;
    QTest::newRow("screen, nothing given") << bare;

    QTest::newRow("print on A4") << PrintRequest();

    QTest::newRow("screen, editable") << EditableRequest();
    LayoutRequest longestEdit = EditableRequest();
    longestEdit.editingTimeLimit = MaximumEditingTimeLimit;
    QTest::newRow("screen, editable, the longest edit") << longestEdit;
    LayoutRequest longestPaint = ScreenRequest();
    longestPaint.screenPaintTimeLimit = MaximumScreenPaintTimeLimit;
    QTest::newRow("screen, the longest paint") << longestPaint;

    // The four margins differ from one another, as do the four least margins, so two sides swapped
    // in the encoding would show. Each margin is at or above its least value, for instance 3
    // against 2.5 at the bottom.
    LayoutRequest custom = PrintRequest();
    custom.pageLayout =
        QPageLayout(QPageSize(QSizeF(100, 150), QPageSize::Millimeter, QStringLiteral("Slip"), QPageSize::ExactMatch),
                    QPageLayout::Landscape, QMarginsF(12.5, 10, 7.25, 3), QPageLayout::Point, QMarginsF(1, 2, 3, 2.5));
    custom.pageLayout.setMode(QPageLayout::FullPageMode);
    custom.resolution = 72;
    QTest::newRow("print on a page of its own, in landscape, full page") << custom;

    // The body holds U+FEFF, a null, U+202E and U+10FFFD. A decoder that strips a byte order mark
    // or stops at a null would give back a shorter body and fail the comparison.
    LayoutRequest characters = ScreenRequest();
    // (QString::fromUtf8 would leave the byte order mark out.)
    characters.html =
        QChar(0xfeff) + QStringLiteral("<p>") + QChar(0) + QString::fromUtf8("\xe2\x80\xae\xf4\x8f\xbf\xbd");
    QTest::newRow("a byte order mark, a null and the last code point") << characters;

    // The fields set here stand at their limits together, so the row also shows that
    // MaximumRequestPayloadBytes leaves room for their sum and not just for each one alone.
    LayoutRequest largest = ScreenRequest();
    largest.textWidth = MaximumPixels;
    largest.viewportHeight = MaximumPixels;
    largest.dotsPerInch = MaximumDotsPerInch;
    largest.defaultFont = QString(MaximumFontBytes, 'f');
    largest.pictureDirectories.clear();
    for (int i = 0; i < MaximumPictureDirectories; ++i) {
        // The filler, one digit and the slash add up to exactly MaximumDirectoryBytes. The digit
        // makes neighbouring entries differ, so a changed order would be noticed.
        largest.pictureDirectories << QString(MaximumDirectoryBytes - 2, 'd') + QString::number(i % 10) + '/';
    }
    // A screen request may carry a page layout and still be encoded, whereas a printer's
    // resolution in a screen request is refused.
    largest.pageLayout = PrintRequest().pageLayout;
    largest.html = QString(MaximumBodyBytes, 'x');
    QTest::newRow("the largest of everything") << largest;
}

void TestLayoutRequest::requestRoundTrip()
{
    QFETCH(LayoutRequest, request);
    QByteArray const frame = EncodeRequest({SomeId, request});
    QVERIFY(!frame.isEmpty());

    // The payload is taken through the reader and not cut out with PayloadOf, so the length prefix
    // and the limit for requests are tested along with the encoding.
    FrameReader reader(MaximumRequestPayloadBytes);
    reader.append(frame);
    std::optional<QByteArray> const payload = reader.next();
    QVERIFY(payload.has_value());
    QVERIFY(!reader.failed());
    std::optional<RequestFrame> const decoded = DecodeRequest(*payload);
    QVERIFY(decoded.has_value());
    QCOMPARE(decoded->id, SomeId);
    CompareRequests(decoded->request, request);
}

// One report is changed from row to row, and each row stores a copy of it as it then stands. A row
// therefore inherits what the rows before it set: "the largest" still has outOfMemory set and
// laidOut cleared from the row above it. Moving a row changes what the later ones test.
void TestLayoutRequest::reportRoundTrip_data()
{
    QTest::addColumn<LayoutReport>("report");
    LayoutReport report;
    QTest::newRow("nothing") << report;
    report.laidOut = true;
    report.cpuMilliseconds = 31.25;
    report.peakBytes = 123456789;
    report.height = 20480.5;
    QTest::newRow("laid out") << report;
    report.editingMilliseconds = 61.5;
    QTest::newRow("laid out, an edit measured") << report;
    report.screenPaintMilliseconds = 230.75;
    QTest::newRow("laid out, a screen's paint measured") << report;
    report.pages = 40;
    report.lowestLineTop = 20400.75;
    QTest::newRow("laid out on pages") << report;
    // As Qt's layout gives them past what it holds, and where the lines are.
    report.height = -17353800;
    // A negative page count and height are valid in a report and have to arrive unchanged, since
    // they come from a layout that overflowed; the decoder refuses negative times and a negative
    // peak, but not these.
    report.pages = -279;
    report.lowestLineTop = 49698700;
    QTest::newRow("wrapped below nothing") << report;
    report.lowestLineTop = std::numeric_limits<double>::max();
    QTest::newRow("its lines past telling") << report;
    report.laidOut = false;
    report.outOfMemory = true;
    report.height = 0;
    report.pages = 1;
    report.lowestLineTop = 0;
    QTest::newRow("out of memory") << report;
    report.cpuMilliseconds = 1e9;
    report.peakBytes = std::numeric_limits<qint64>::max();
    report.height = 1e30;
    report.pages = std::numeric_limits<qint32>::max();
    report.screenPaintMilliseconds = std::numeric_limits<double>::max();
    QTest::newRow("the largest") << report;
    report.height = -1e30;
    report.pages = std::numeric_limits<qint32>::min();
    report.lowestLineTop = -1e30;
    QTest::newRow("the lowest") << report;
}

// The reader here has the limit for replies, so the test also shows that a report fits within it.
// The comparisons are exact even for doubles, because the value is carried as its eight bytes and
// is not rounded.
void TestLayoutRequest::reportRoundTrip()
{
    QFETCH(LayoutReport, report);
    FrameReader reader(MaximumReplyPayloadBytes);
    reader.append(EncodeReport({SomeId, report}));
    std::optional<QByteArray> const payload = reader.next();
    QVERIFY(payload.has_value());
    std::optional<ReportFrame> const decoded = DecodeReport(*payload);
    QVERIFY(decoded.has_value());
    QCOMPARE(decoded->id, SomeId);
    QCOMPARE(decoded->report.laidOut, report.laidOut);
    QCOMPARE(decoded->report.outOfMemory, report.outOfMemory);
    QCOMPARE(decoded->report.cpuMilliseconds, report.cpuMilliseconds);
    QCOMPARE(decoded->report.peakBytes, report.peakBytes);
    QCOMPARE(decoded->report.height, report.height);
    QCOMPARE(decoded->report.pages, report.pages);
    QCOMPARE(decoded->report.lowestLineTop, report.lowestLineTop);
    QCOMPARE(decoded->report.editingMilliseconds, report.editingMilliseconds);
    QCOMPARE(decoded->report.screenPaintMilliseconds, report.screenPaintMilliseconds);
}

// A layout that gave no number for its height or its lowest line, or a
// paint no number of milliseconds, is reported as one past any limit, never
// as one within it.
void TestLayoutRequest::reportOfNoNumberIsNoneWithin()
{
    for (double const noNumber : {qQNaN(), qInf(), -qInf()}) {
        LayoutReport report;
        report.laidOut = true;
        report.height = noNumber;
        report.lowestLineTop = noNumber;
        report.screenPaintMilliseconds = noNumber;
        std::optional<ReportFrame> const decoded = DecodeReport(PayloadOf(EncodeReport({SomeId, report})));
        QVERIFY(decoded.has_value());
        // A height without a number becomes 0, which alone would look like a small layout. The
        // refusal rests on the lowest line, which becomes the largest double, even where the
        // layout gave minus infinity.
        QCOMPARE(decoded->report.height, 0.0);
        QCOMPARE(decoded->report.lowestLineTop, std::numeric_limits<double>::max());
        QCOMPARE(decoded->report.screenPaintMilliseconds, std::numeric_limits<double>::max());
        // The 1000 is itself below the limit of 1e9, so it cannot be what puts the extent past it;
        // the decoded lowest line does that.
        LayoutExtent const extent{1000, decoded->report.pages, decoded->report.lowestLineTop};
        QVERIFY(!extent.isWithin(1e9));
    }
}

void TestLayoutRequest::readyRoundTrip()
{
    // Goes through the four combinations, because the two marks share one byte: swapping them
    // would go unnoticed if both were always equal.
    for (bool const filtered : {false, true}) {
        for (bool const confined : {false, true}) {
            FrameReader reader(MaximumReplyPayloadBytes);
            reader.append(EncodeReady({filtered, confined}));
            std::optional<QByteArray> const payload = reader.next();
            QVERIFY(payload.has_value());
            std::optional<ProbeReady> const decoded = DecodeReady(*payload);
            QVERIFY(decoded.has_value());
            QCOMPARE(decoded->systemCallsFiltered, filtered);
            QCOMPARE(decoded->confined, confined);
        }
    }
}

// Nearly every row starts again from a request that encodes, so that just one rule is broken and a
// refusal can be put down to it. Reusing a changed request without resetting it would hide which
// rule refused it.
void TestLayoutRequest::requestOutOfRange_data()
{
    QTest::addColumn<LayoutRequest>("request");
    LayoutRequest request = ScreenRequest();
    request.html = QString(MaximumBodyBytes + 1, 'x');
    QTest::newRow("a body a byte too long") << request;
    // Fewer characters than the limit, more bytes of UTF-8.
    request.html = QString(MaximumBodyBytes / 2 + 1, QChar(0xe9));
    QTest::newRow("a body too long in UTF-8") << request;
    request = ScreenRequest();
    request.textWidth = -1;
    QTest::newRow("a width below 0") << request;
    request = ScreenRequest();
    request.textWidth = MaximumPixels + 1;
    QTest::newRow("a width too large") << request;
    request = ScreenRequest();
    request.viewportHeight = -5;
    QTest::newRow("a height below 0") << request;
    request = ScreenRequest();
    request.dotsPerInch = 0;
    QTest::newRow("no dots per inch") << request;
    request = ScreenRequest();
    request.defaultFont = QString(MaximumFontBytes + 1, 'f');
    QTest::newRow("a font too long") << request;
    request = ScreenRequest();
    request.pictureDirectories = QStringList();
    // The bound is inclusive, so this adds one directory more than the maximum, each of them short
    // enough by itself.
    for (int i = 0; i <= MaximumPictureDirectories; ++i) {
        request.pictureDirectories << QStringLiteral("/p");
    }
    QTest::newRow("too many picture directories") << request;
    request = ScreenRequest();
    request.pictureDirectories = QStringList{QString(MaximumDirectoryBytes + 1, 'd')};
    QTest::newRow("a picture directory too long") << request;
    request = ScreenRequest();
    request.resolution = 300;
    QTest::newRow("a screen with a printer's resolution") << request;
    request = PrintRequest();
    request.pageLayout = QPageLayout();
    QTest::newRow("a print without a page") << request;
    request = PrintRequest();
    request.resolution = 0;
    QTest::newRow("a print without a resolution") << request;
    request = PrintRequest();
    // 201 inches are 14472 points; the other side is kept at 100 so that the width is what is
    // refused.
    request.pageLayout.setPageSize(QPageSize(QSizeF(201, 100), QPageSize::Inch, QString(), QPageSize::ExactMatch));
    QTest::newRow("a page too large") << request;
    request = PrintRequest();
    request.pageLayout.setPageSize(QPageSize(QSizeF(100, 150), QPageSize::Millimeter,
                                             QString(MaximumPageNameBytes + 1, 'n'), QPageSize::ExactMatch));
    QTest::newRow("a page name too long") << request;
    request = PrintRequest();
    request.editable = true;
    // The time for an edit is given as well, since an editable request without one is refused for
    // that reason, and the row is meant to show that printing and editing exclude each other.
    request.editingTimeLimit = 50;
    QTest::newRow("a print to be edited") << request;
    request = EditableRequest();
    request.editingTimeLimit = 0;
    QTest::newRow("editable, no time an edit may take") << request;
    request = EditableRequest();
    request.editingTimeLimit = MaximumEditingTimeLimit + 1;
    QTest::newRow("editable, an edit's time too long") << request;
    request = ScreenRequest();
    request.editingTimeLimit = 50;
    QTest::newRow("a time for an edit, not editable") << request;
    request = ScreenRequest();
    request.screenPaintTimeLimit = 0;
    QTest::newRow("a screen, no time a screen's paint may take") << request;
    request = ScreenRequest();
    request.screenPaintTimeLimit = -200;
    QTest::newRow("a screen, a negative time for a screen's paint") << request;
    request = ScreenRequest();
    request.screenPaintTimeLimit = MaximumScreenPaintTimeLimit + 1;
    QTest::newRow("a screen, a screen's paint's time too long") << request;
    request = PrintRequest();
    request.screenPaintTimeLimit = 200;
    QTest::newRow("a print, a time for a screen's paint") << request;
}

// The encoder reports a refusal by returning an empty frame. A caller has to check for it before
// sending, since nothing else tells it that the request was out of range.
void TestLayoutRequest::requestOutOfRange()
{
    QFETCH(LayoutRequest, request);
    QVERIFY(EncodeRequest({SomeId, request}).isEmpty());
}

// The rows rely on the limit being divisible by 8 and leaving 2 when divided by 3. With a limit of
// 32, ten three-byte letters take 30 bytes: "xx" reaches 32 exactly and "xxx" goes one over. With
// another limit the rows would no longer sit on the boundary, or would expect the wrong answer, so
// check them when MaximumBodyBytes changes.
void TestLayoutRequest::bodyFitsAsEncoded_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("fits");
    int const limit = MaximumBodyBytes;
    QChar const twoBytes(0x00E9);
    QChar const threeBytes(0x6C34);
    // U+1F600, four bytes in UTF-8.
    QString const pair = QString::fromUtf8("\xf0\x9f\x98\x80");
    QTest::newRow("short") << QStringLiteral("<p>Hello</p>") << true;
    QTest::newRow("one-byte letters, at the limit") << QString(limit, 'x') << true;
    QTest::newRow("one-byte letters, a byte over") << QString(limit + 1, 'x') << false;
    QTest::newRow("two-byte letters, at the limit") << QString(limit / 2, twoBytes) << true;
    QTest::newRow("two-byte letters, a byte over") << QString(limit / 2, twoBytes) + 'x' << false;
    QTest::newRow("three-byte letters, within a third") << QString(limit / 3, threeBytes) << true;
    QTest::newRow("three-byte letters, at the limit") << QString(limit / 3, threeBytes) + "xx" << true;
    QTest::newRow("three-byte letters, a byte over") << QString(limit / 3, threeBytes) + "xxx" << false;
    QTest::newRow("pairs, at the limit") << pair.repeated(limit / 4) << true;
    QTest::newRow("pairs, a byte over") << pair.repeated(limit / 4) + 'x' << false;
    // Each written as "?", a byte.
    QTest::newRow("surrogates without their pairs, at the limit")
        << (QString(1, QChar(0xDC00)) + QChar(0xD800) + threeBytes).repeated(limit / 5) + QString(limit % 5, 'x')
        << true;
    QTest::newRow("surrogates without their pairs, a byte over")
        << (QString(1, QChar(0xDC00)) + QChar(0xD800) + threeBytes).repeated(limit / 5) + QString(limit % 5 + 1, 'x')
        << false;
    QTest::newRow("a high surrogate last, at the limit")
        << QString(limit / 3, threeBytes) + 'x' + QChar(0xD800) << true;
    // Where UTF-8 takes a byte more: the last letter of two bytes and the
    // first of three; the letters on either side of the surrogates, of three
    // bytes; the first and the last pair, of four; and surrogates without
    // their pairs at the ends of their ranges.
    QTest::newRow("U+07FF, at the limit") << QString(limit / 2, QChar(0x07FF)) << true;
    QTest::newRow("U+07FF, a byte over") << QString(limit / 2, QChar(0x07FF)) + 'x' << false;
    QTest::newRow("U+0800, at the limit") << QString(limit / 3, QChar(0x0800)) + "xx" << true;
    QTest::newRow("U+0800, a byte over") << QString(limit / 3, QChar(0x0800)) + "xxx" << false;
    // Both letters are the neighbours of the surrogate range and take three bytes each, so a
    // repetition is 6 bytes and "xx" fills the rest. Counting either as a surrogate would make the
    // body seem shorter than it is.
    QString const aroundSurrogates = QString(1, QChar(0xD7FF)) + QChar(0xE000);
    QTest::newRow("U+D7FF and U+E000, at the limit") << aroundSurrogates.repeated(limit / 6) + "xx" << true;
    QTest::newRow("U+D7FF and U+E000, a byte over") << aroundSurrogates.repeated(limit / 6) + "xxx" << false;
    // U+10000 and U+10FFFF.
    QString const endPairs = QString::fromUtf8("\xf0\x90\x80\x80\xf4\x8f\xbf\xbf");
    // Each repetition is two pairs of four bytes, 8 in all, so these rows need a limit divisible
    // by 8.
    QTest::newRow("U+10000 and U+10FFFF, at the limit") << endPairs.repeated(limit / 8) << true;
    QTest::newRow("U+10000 and U+10FFFF, a byte over") << endPairs.repeated(limit / 8) + 'x' << false;
    QString const unpairedEnds = QString(1, QChar(0xDFFF)) + QChar(0xDBFF) + threeBytes;
    QTest::newRow("U+DFFF and U+DBFF without their pairs, at the limit")
        << unpairedEnds.repeated(limit / 5) + QString(limit % 5, 'x') << true;
    QTest::newRow("U+DFFF and U+DBFF without their pairs, a byte over")
        << unpairedEnds.repeated(limit / 5) + QString(limit % 5 + 1, 'x') << false;
}

// Told without encoding the body, exactly as the encoder finds it.
void TestLayoutRequest::bodyFitsAsEncoded()
{
    QFETCH(QString, html);
    QFETCH(bool, fits);
    QCOMPARE(BodyFits(html), fits);
    // Checks the table itself against Qt's own conversion, so a wrong row fails here and is not
    // blamed on the encoder below.
    QCOMPARE(html.toUtf8().size() <= MaximumBodyBytes, fits);
    LayoutRequest request = ScreenRequest();
    request.html = html;
    // BodyFits and EncodeRequest have to agree: if BodyFits said yes to a body that the encoder
    // refuses, a caller relying on it would get an empty frame. The other fields are valid, so the
    // body alone decides.
    QCOMPARE(!EncodeRequest({SomeId, request}).isEmpty(), fits);
}

// Cuts each sample at every length from 0 to one byte short of whole, and tries the three decoders
// each time. Length 0 covers the empty payload.
void TestLayoutRequest::truncatedPayloadsRefused()
{
    for (Encoded const& sample : SamplePayloads()) {
        for (int length = 0; length < sample.payload.size(); ++length) {
            QVERIFY2(!DecodesAsAnything(sample.payload.left(length)),
                     qPrintable(QStringLiteral("%1 cut to %2 bytes").arg(sample.name).arg(length)));
        }
    }
}

// A decoder has to reach the end of the payload exactly: bytes left over are a reason to refuse
// it, even a single null.
void TestLayoutRequest::longerPayloadsRefused()
{
    for (Encoded const& sample : SamplePayloads()) {
        for (char const extra : {'\0', 'x'}) {
            QVERIFY2(!DecodesAsAnything(sample.payload + extra), sample.name);
        }
    }
}

void TestLayoutRequest::kindsNotTakenForEachOther()
{
    QVector<Encoded> const samples = SamplePayloads();
    // The first four samples are the requests, two for the screen and two for print; the report
    // and the ready message follow at 4 and 5.
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!DecodeReport(samples[i].payload));
        QVERIFY(!DecodeReady(samples[i].payload));
    }
    QVERIFY(!DecodeRequest(samples[4].payload));
    QVERIFY(!DecodeReady(samples[4].payload));
    QVERIFY(!DecodeRequest(samples[5].payload));
    QVERIFY(!DecodeReport(samples[5].payload));
}

void TestLayoutRequest::valuesOutOfRangeRefused_data()
{
    // A payload written by hand field by field, with one value out of its
    // range; the same payload with that value in range decodes.
    QTest::addColumn<QByteArray>("good");
    QTest::addColumn<QByteArray>("bad");

    // The offsets count from the start of the payload: one byte for the kind, eight for the id,
    // the mode at 9, then four bytes each for the width at 10, the viewport height at 14, the dots
    // per inch at 18 and the font's length at 22. The font's text begins at 26. A field inserted
    // before one of these moves the offsets after it.
    QByteArray const request = PayloadOf(EncodeRequest({SomeId, ScreenRequest()}));
    int const mode = 9;
    int const width = 10;
    int const dotsPerInch = 18;
    int const fontLength = 22;
    // Overwrites as many bytes as it is given, so the size stays the same and the lengths written
    // elsewhere in the payload still fit.
    auto replaced = [&request](int at, QByteArray const& bytes) {
        QByteArray copy = request;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    QTest::newRow("mode 0") << request << replaced(mode, QByteArray(1, '\0'));
    QTest::newRow("mode 3") << request << replaced(mode, QByteArray(1, '\3'));
    // ffffffff is -1 as a signed 32-bit number, and 00008000 in the next row is 32768.
    QTest::newRow("a negative width") << request << replaced(width, QByteArray::fromHex("ffffffff"));
    QTest::newRow("a width too large") << request << replaced(width, QByteArray::fromHex("00008000"));
    QTest::newRow("0 dots per inch") << request << replaced(dotsPerInch, QByteArray::fromHex("00000000"));
    // The font claims 2147483647 bytes, far more than follow. The decoder has to compare the
    // length with what is left before it reads or reserves anything by it.
    QTest::newRow("a font's length past the end") << request << replaced(fontLength, QByteArray::fromHex("7fffffff"));
    // The byte c0 occurs nowhere in valid UTF-8, and eda080 in the next row is U+D800 written as
    // three bytes, which UTF-8 forbids. Qt's lenient conversion would put replacement characters
    // in their place, and the text would then not be written back as it was read.
    QTest::newRow("a font not in UTF-8") << request << replaced(fontLength + 4, QByteArray::fromHex("c0"));
    QTest::newRow("a surrogate in UTF-8") << request << replaced(fontLength + 4, QByteArray::fromHex("eda080"));

    // The editable mark, the edit's time limit and the screen's paint's
    // stand before the body's length and the body.
    QByteArray const editable = PayloadOf(EncodeRequest({SomeId, EditableRequest()}));
    // Counted back from the end, because the directories and the font before it vary in length:
    // the body, 4 bytes for its length, 4 for the paint's limit, 4 for the edit's limit and 1 for
    // the mark itself.
    int const editableMark = editable.size() - EditableRequest().html.toUtf8().size() - 4 - 4 - 4 - 1;
    auto replacedInEditable = [&editable](int at, QByteArray const& bytes) {
        QByteArray copy = editable;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    QTest::newRow("an editable mark of 2") << editable << replacedInEditable(editableMark, QByteArray(1, '\2'));
    QTest::newRow("an editable request with no time for an edit")
        << editable << replacedInEditable(editableMark + 1, QByteArray::fromHex("00000000"));
    // ffffffce is -50 and ffffff38 further down is -200, the negatives of the limits that the
    // request really carries.
    QTest::newRow("a negative time for an edit")
        << editable << replacedInEditable(editableMark + 1, QByteArray::fromHex("ffffffce"));
    // Clearing the mark leaves the limit of 50 behind it. Each value is in range by itself; the
    // two together are refused.
    QTest::newRow("a request to read with a time for an edit")
        << editable << replacedInEditable(editableMark, QByteArray(1, '\0'));
    int const screenPaint = editableMark + 1 + 4;
    QTest::newRow("a screen request with no time for a screen's paint")
        << editable << replacedInEditable(screenPaint, QByteArray::fromHex("00000000"));
    QTest::newRow("a negative time for a screen's paint")
        << editable << replacedInEditable(screenPaint, QByteArray::fromHex("ffffff38"));
    QTest::newRow("a screen's paint's time too long")
        << editable << replacedInEditable(screenPaint, QByteArray::fromHex("7fffffff"));
    QByteArray const print = PayloadOf(EncodeRequest({SomeId, PrintRequest()}));
    // The paint's limit stands directly before the body's length, so it is found by going back
    // over the body and two fields of 4 bytes. The value written there, 000000c8, is 200, which a
    // screen request may have and a print request may not.
    int const printScreenPaint = print.size() - PrintRequest().html.toUtf8().size() - 4 - 4;
    QTest::newRow("a print request with a time for a screen's paint")
        << print << QByteArray(print).replace(printScreenPaint, 4, QByteArray::fromHex("000000c8"));

    LayoutReport laidOut;
    laidOut.laidOut = true;
    QByteArray const report = PayloadOf(EncodeReport({SomeId, laidOut}));
    // In a report, one byte of flags at 9 follows the kind and the id, then come the processor
    // time at 10 and the peak at 18, eight bytes each. The height at 26, the edit's time at 34,
    // the lowest line at 46 and the paint's time at 54 are doubles, named further down beside
    // their rows.
    int const flags = 9;
    int const cpu = 10;
    int const peak = 18;
    auto replacedInReport = [&report](int at, QByteArray const& bytes) {
        QByteArray copy = report;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    // The flags byte holds the two marks of a report, and 4 is a bit that neither uses. Refusing
    // unknown bits keeps the read-back exact, since the encoder could not write them again.
    QTest::newRow("an unknown flag") << report << replacedInReport(flags, QByteArray(1, '\4'));
    // The doubles are given as their IEEE 754 bytes, highest first: 7ff8 and zeros is not a
    // number, 7ff0 and zeros is infinity, fff0 and zeros is minus infinity, and bff0 and zeros is
    // -1.
    QTest::newRow("a time that is not a number")
        << report << replacedInReport(cpu, QByteArray::fromHex("7ff8000000000000"));
    QTest::newRow("an infinite time") << report << replacedInReport(cpu, QByteArray::fromHex("7ff0000000000000"));
    QTest::newRow("a negative time") << report << replacedInReport(cpu, QByteArray::fromHex("bff0000000000000"));
    QTest::newRow("a negative peak") << report << replacedInReport(peak, QByteArray::fromHex("8000000000000000"));
    int const editing = 34;
    QTest::newRow("an edit's time that is not a number")
        << report << replacedInReport(editing, QByteArray::fromHex("7ff8000000000000"));
    QTest::newRow("a negative time for an edit")
        << report << replacedInReport(editing, QByteArray::fromHex("bff0000000000000"));
    int const height = 26;
    int const lowestLine = 46;
    // The encoder replaces a height without a number by 0, so such a value can come only from a
    // payload written some other way, and the decoder refuses it.
    QTest::newRow("a height that is not a number")
        << report << replacedInReport(height, QByteArray::fromHex("7ff8000000000000"));
    QTest::newRow("an infinite height") << report << replacedInReport(height, QByteArray::fromHex("fff0000000000000"));
    QTest::newRow("a lowest line that is not a number")
        << report << replacedInReport(lowestLine, QByteArray::fromHex("7ff8000000000000"));
    QTest::newRow("an infinite lowest line")
        << report << replacedInReport(lowestLine, QByteArray::fromHex("7ff0000000000000"));
    int const reportedPaint = 54;
    QTest::newRow("a screen's paint's time that is not a number")
        << report << replacedInReport(reportedPaint, QByteArray::fromHex("7ff8000000000000"));
    QTest::newRow("a negative time for a screen's paint")
        << report << replacedInReport(reportedPaint, QByteArray::fromHex("bff0000000000000"));

    // A ready message has no id, so its flags stand at 1, directly after the kind, and not at 9.
    QByteArray const ready = PayloadOf(EncodeReady({true}));
    QTest::newRow("an unknown flag when ready") << ready << QByteArray(ready).replace(1, 1, "\4");
}

// The good payload has to decode first; otherwise a wrong offset or a stale sample could make the
// bad one fail for some other reason and the row would prove nothing.
void TestLayoutRequest::valuesOutOfRangeRefused()
{
    QFETCH(QByteArray, good);
    QFETCH(QByteArray, bad);
    QCOMPARE(good.size(), bad.size());
    QVERIFY(DecodesAsAnything(good));
    QVERIFY(!DecodesAsAnything(bad));
}

void TestLayoutRequest::everyByteChecked()
{
    // Each byte of each payload in turn changed: what still decodes is
    // exactly what its encoder writes back, byte for byte; nothing Qt would
    // read differently (a page size, a margin, a text) goes through.
    for (Encoded const& sample : SamplePayloads()) {
        for (int at = 0; at < sample.payload.size(); ++at) {
            // Flips the lowest bit, the highest bit and then all eight. Many changes leave a valid
            // payload, such as one in the id, where fe becomes ff: that is simply another id and
            // has to be written back as such.
            for (quint8 const change : {0x01, 0x80, 0xff}) {
                QByteArray changed = sample.payload;
                changed[at] = char(quint8(changed[at]) ^ change);
                QVERIFY2(ReadBackOrRefused(changed),
                         qPrintable(QStringLiteral("%1, byte %2 ^ %3").arg(sample.name).arg(at).arg(change)));
            }
        }
    }
}

void TestLayoutRequest::randomBytesRefused()
{
    // The seed is fixed, so each run goes through the same bytes and a failure can be repeated.
    QRandomGenerator random(20240611);
    for (int i = 0; i < 20000; ++i) {
        // Lengths run from 0 to 199, since the bound is exclusive; the empty payload is therefore
        // among them.
        QByteArray bytes(int(random.bounded(200)), '\0');
        for (char& byte : bytes) {
            byte = char(random.bounded(256));
        }
        // A payload that begins as one of the kinds, so that decoding goes
        // past the first byte.
        if (!bytes.isEmpty()) {
            bytes[0] = "QRY"[i % 3];
        }
        QVERIFY(ReadBackOrRefused(bytes));

        FrameReader reader(MaximumRequestPayloadBytes);
        reader.append(bytes);
        while (std::optional<QByteArray> const payload = reader.next()) {
            QVERIFY(ReadBackOrRefused(*payload));
        }
    }
}

// Feeds two frames one byte at a time, as a pipe might deliver them. A payload has to come out
// exactly when its last byte arrives, neither later nor together with the next frame.
void TestLayoutRequest::readerTakesFramesByteByByte()
{
    QByteArray const first = EncodeRequest({1, ScreenRequest()});
    QByteArray const second = EncodeRequest({2, PrintRequest()});
    QByteArray const stream = first + second;
    FrameReader reader(MaximumRequestPayloadBytes);
    QList<int> endsAt;
    QList<quint64> ids;
    for (int at = 0; at < stream.size(); ++at) {
        reader.append(stream.mid(at, 1));
        while (std::optional<QByteArray> const payload = reader.next()) {
            // Counts the bytes given so far, hence the + 1: the first frame is complete at
            // first.size() and the second at stream.size().
            endsAt << at + 1;
            std::optional<RequestFrame> const frame = DecodeRequest(*payload);
            QVERIFY(frame.has_value());
            ids << frame->id;
        }
        QVERIFY(!reader.failed());
    }
    // The parentheses around the list are needed, because the preprocessor would otherwise split
    // the macro's arguments at the commas inside the braces.
    QCOMPARE(endsAt, (QList<int>{first.size(), stream.size()}));
    QCOMPARE(ids, (QList<quint64>{1, 2}));
}

// Splits a frame at each possible place, including inside its four length bytes. A partial frame
// is not a failure: the reader keeps what it has and goes on once the rest is appended.
void TestLayoutRequest::readerWaitsForWholeFrames()
{
    QByteArray const frame = EncodeRequest({SomeId, PrintRequest()});
    for (int length = 0; length < frame.size(); ++length) {
        FrameReader reader(MaximumRequestPayloadBytes);
        reader.append(frame.left(length));
        QVERIFY(!reader.next().has_value());
        QVERIFY(!reader.failed());
        reader.append(frame.mid(length));
        // If nothing is returned, value_or gives an empty payload, which makes the comparison fail
        // cleanly where reading an empty optional would be undefined.
        QCOMPARE(reader.next().value_or(QByteArray()), PayloadOf(frame));
    }
}

void TestLayoutRequest::readerRefusesFrameLengths_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<bool>("taken");

    // The limit itself is allowed and covers the payload alone, without the four length bytes: a
    // payload of 16 makes a frame of 20 bytes and passes a limit of 16.
    QTest::newRow("a payload of the limit") << 16 << FrameOf(QByteArray(16, 'p')) << true;
    QTest::newRow("a payload a byte over the limit") << 16 << FrameOf(QByteArray(17, 'p')) << false;
    QTest::newRow("an empty payload") << 16 << FrameOf(QByteArray()) << false;
    // Refused as soon as its length is read, before the payload comes.
    QTest::newRow("the longest length") << MaximumRequestPayloadBytes << QByteArray::fromHex("ffffffff") << false;
    QTest::newRow("a request on the reports' stream")
        << MaximumReplyPayloadBytes << EncodeRequest({SomeId, ScreenRequest()}) << false;
    // Text that strays into the stream is read as a length: "QIma" is 51 49 6d 61, or 1363766625,
    // far over the limit for replies. The reader therefore fails at once and does not wait for
    // that many bytes.
    QTest::newRow("text on the reports' stream")
        << MaximumReplyPayloadBytes << QByteArray("QImage: out of memory, returning null image\n") << false;
}

void TestLayoutRequest::readerRefusesFrameLengths()
{
    QFETCH(int, limit);
    QFETCH(QByteArray, stream);
    QFETCH(bool, taken);
    FrameReader reader(limit);
    reader.append(stream);
    QCOMPARE(reader.next().has_value(), taken);
    QCOMPARE(reader.failed(), !taken);
    if (!taken) {
        // Nothing after a refused frame is taken either.
        reader.append(EncodeReady({true}));
        QVERIFY(!reader.next().has_value());
        QVERIFY(reader.failed());
    }
}

void TestLayoutRequest::readerTakesSeveralFramesAtOnce()
{
    LayoutReport report;
    report.laidOut = true;
    FrameReader reader(MaximumReplyPayloadBytes);
    // The third frame is cut to 5 bytes, its length and the first byte of its payload, so two
    // whole frames and the start of another arrive in a single append.
    reader.append(EncodeReady({false}) + EncodeReport({7, report}) + EncodeReport({8, report}).left(5));
    QVERIFY(DecodeReady(reader.next().value_or(QByteArray())).has_value());
    QCOMPARE(DecodeReport(reader.next().value_or(QByteArray())).value_or(ReportFrame()).id, quint64(7));
    // Running out of whole frames has to leave the 5 bytes in place, since the next append brings
    // just the remainder from offset 5 on.
    QVERIFY(!reader.next().has_value());
    reader.append(EncodeReport({8, report}).mid(5));
    QCOMPARE(DecodeReport(reader.next().value_or(QByteArray())).value_or(ReportFrame()).id, quint64(8));
    QVERIFY(!reader.next().has_value());
    QVERIFY(!reader.failed());
}

// Runs the tests under a QCoreApplication, so they need no display, and a test added here cannot
// use what needs a GUI application. The include below brings in the code moc generates, which is
// needed because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestLayoutRequest)
#include "tst_layoutrequest.moc"
