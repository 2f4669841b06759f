/*
 * Checks how audit events become CEF records and reach the log, from escaping single values to a
 * complete record for a document deletion. Most tests set the audit word that decides which
 * severities are logged, build an event, log it while a LogCapture listens, and compare the
 * returned records with the captured entries. Expected lengths are measured from events that are
 * built but not logged, so they follow the header and process keys of the machine at hand. The
 * audit word and the dispatcher's server and session are shared by all tests: the first is reset
 * before each run, the others are restored by the tests that change them.
 */
#include "library/gui/log/auditfixture.h"
#include "support/logcapture.h"

#include "core/lib/registry.h"
#include "deletedocumentrequest.pb.h"
#include "gui/log/auditlogsink.h"
#include "gui/log/cef.h"
#include "gui/log/client/clientlogevent.h"
#include "gui/log/client/deletedocumentlogevent.h"
#include "gui/log/logevent.h"
#include "network/messagedispatcher.h"

#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// QtTest carries data columns as QVariant, so a type used in addColumn and QFETCH must be known to
// the meta-type system. Without these two declarations the string and outcome columns would not
// compile.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(cef::Outcome)

namespace {
// The record builder on its own, with a header that a concrete class would
// fix, and its protected steps open to the test.
class ProbeLogEvent : public LogEvent
{
public:
    // The severity is a plain integer, cast without a check, so that tests can also build events
    // off the scale, such as 0 and 11. The 7 comes out as the fifth header field, just before the
    // name.
    explicit ProbeLogEvent(std::int32_t severity, QString const& name = "probe")
    {
        m_cefDeviceProduct = "QuorvaneClient";
        m_cefDeviceVersion = "3.0.7";
        describe(7, name, static_cast<cef::Severity>(severity));
    }

    using LogEvent::addCuttableTextPair;
    using LogEvent::addKeyValuePair;
    using LogEvent::addNumberListPair;
    using LogEvent::logEvent;

    // The one record made; an empty text when none or several were made.
    std::string logOneRecord(cef::Outcome outcome)
    {
        // Logging happens here as a side effect, so a LogCapture has to exist before the call. The
        // severity's bit must be set too if a record is expected.
        std::vector<std::string> const records = logEvent(outcome);
        return records.size() == 1 ? records.front() : std::string();
    }
};

// The value comes back as it stands in the record, still escaped, so callers compare it with
// escaped text. A missing key makes at() throw, which fails the test instead of passing as an
// empty value.
std::string ValueOf(std::string const& record, std::string const& key)
{
    return auditfixture::Parse(record).pairs.at(key);
}

using Numbers = QList<quint32>;

// A select's pairs, its list "cs1" holding the numbers.
void AddListPairs(ProbeLogEvent& event, Numbers const& numbers)
{
    // The list is the only pair here whose length depends on the numbers. UnsplitLength relies on
    // that: whatever the list does not use is the fixed cost of the record.
    event.addKeyValuePair("cnt", 3u);
    event.addKeyValuePair("cs1Label", std::string("messageIdList"));
    event.addNumberListPair("cs1", std::vector<std::uint32_t>(numbers.begin(), numbers.end()));
}

// Goes through logEvent, so the records are written as well as returned. The tests that call it
// set bit 5 first, to match the severity used here.
std::vector<std::string> ListRecords(Numbers const& numbers, QString const& name = "probe")
{
    ProbeLogEvent event(5, name);
    AddListPairs(event, numbers);
    return event.logEvent(cef::NoOutcome);
}

// The length of the whole record, were it not split.
std::size_t UnsplitLength(Numbers const& numbers)
{
    // Adds up header and extension without logging: extension() gives all pairs in one piece,
    // however long, so the sum may exceed cef::MaxRecordBytes.
    ProbeLogEvent event(5);
    AddListPairs(event, numbers);
    return event.header().size() + event.extension().size();
}

// An event with the text "cs2" beside the list of the numbers, if any.
void AddTextPairs(ProbeLogEvent& event, std::string const& text, Numbers const& numbers)
{
    event.addKeyValuePair("cs2Label", std::string("documentName"));
    event.addCuttableTextPair("cs2", text);
    if (!numbers.isEmpty()) {
        AddListPairs(event, numbers);
    }
}

// With the default empty list the event holds no "cs1" at all, so "cs2" is the only part whose
// length the caller controls.
std::vector<std::string> TextRecords(std::string const& text, Numbers const& numbers = {})
{
    ProbeLogEvent event(5);
    AddTextPairs(event, text, numbers);
    return event.logEvent(cef::NoOutcome);
}

// How long "cs2" may be written with the record at cef::MaxRecordBytes.
std::size_t TextRoom()
{
    // Measures with a text of one byte and takes that byte off again. If the record with "x" had
    // 301 bytes, 300 would be fixed and the text could take cef::MaxRecordBytes - 300. The result
    // counts escaped bytes, not bytes of the original text.
    ProbeLogEvent event(5);
    AddTextPairs(event, "x", {});
    return cef::MaxRecordBytes - (event.header().size() + event.extension().size() - 1);
}

// In UTF-8 the bytes after a character's first have the form 10xxxxxx, which the mask 0xC0 reduces
// to 0x80. The end of the text counts as a boundary, and testing it first keeps the index in
// range. In "\xC3\x1B" position 1 is a boundary too, since 0x1B continues nothing.
bool StartsCharacter(std::string const& text, std::size_t at)
{
    return at == text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

// What a text cut to `length` bytes of its record must read: the escape
// of its longest beginning, ending between two characters, that fits beside
// the marker.
std::string CutText(std::string const& text, std::size_t length)
{
    // The length must be at least that of the marker, or this unsigned subtraction wraps round.
    // The loop needs no lower bound: at end 0 the beginning is empty, its escape is empty and
    // fits. For "abc=de" and a room of 4, end 4 gives "abc\=" with five bytes, too many, so end 3
    // wins and the result is "abc" plus the marker, one byte shorter than allowed.
    std::size_t const room = length - std::strlen(cef::CutMarker);
    // No escape is shorter than what it stands for.
    for (std::size_t end = std::min(text.size(), room);; --end) {
        if (StartsCharacter(text, end) && cef::extension(text.substr(0, end)).size() <= room) {
            return cef::extension(text.substr(0, end)) + cef::CutMarker;
        }
    }
}

// Distinct numbers whose list ("a, b, c") is `length` bytes long: six-digit
// numbers after a first one of one to eight digits.
Numbers NumbersListedIn(std::size_t length)
{
    // Each number after the first costs eight bytes, six digits and ", ", and the first takes the
    // remainder. For length 20, (20 - 1) / 8 gives 2 and the first gets 20 - 16 = 4 digits: "9999,
    // 100000, 100001". Subtracting 1 before dividing keeps the first number from getting no digits
    // when the length is a multiple of 8: length 16 gives one six-digit number and eight nines.
    // The length must be at least 1.
    std::size_t const sixDigitCount = (length - 1) / 8;
    std::size_t const firstDigits = length - 8 * sixDigitCount;
    Numbers numbers{static_cast<quint32>(std::stoul(std::string(firstDigits, '9')))};
    for (std::size_t i = 0; i < sixDigitCount; ++i) {
        numbers << static_cast<quint32>(100000 + i);
    }
    return numbers;
}
} // namespace

// QtTest runs the private slots in the order of their declaration and pairs a test with the rows
// of the slot that has the same name plus "_data". A failing QVERIFY or QCOMPARE returns from the
// slot at once, so shared settings have to be restored before the checks, not after them.
class TestLogEvent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void escapesExtensionValues_data();
    void escapesExtensionValues();
    void ordersKeysBytewiseAndWritesNumbers();
    void writesHeaderFieldsUnescaped();
    void gatesBySeverityBits_data();
    void gatesBySeverityBits();
    void refusesBitNumbersBeyondTheWord();
    void writesRecordAtPriorityOfSeverity_data();
    void writesRecordAtPriorityOfSeverity();
    void writesNothingForSeverityOffTheScale();
    void addsOutcomeKey_data();
    void addsOutcomeKey();
    void passesPercentSignsAsData();
    void keepsForgedLinesInsideTheValue();
    void splitsNumberListAtRecordSize_data();
    void splitsNumberListAtRecordSize();
    void numberTooLongForAnyRecordGetsOneOfItsOwn();
    void cutsTextToRecordSize_data();
    void cutsTextToRecordSize();
    void textsShareTheRoomTheyLeave();
    void textsStayWithinSharesShorterThanTheMarker_data();
    void textsStayWithinSharesShorterThanTheMarker();
    void cutsTextBesideNumberList_data();
    void cutsTextBesideNumberList();
    void sinkWritesLongRecordWhole();
    void sinkHonoursPriorityMask();
    void buildsGoldenRecord();
    void leavesOutUnknownPlacement();
    void leavesOutUnresolvedServerAddress();
    void namesServerAddressNumerically_data();
    void namesServerAddressNumerically();

private:
    // A member rather than a local of initTestCase, so that it still exists while the tests run.
    QTranslator m_translator;
};

void TestLogEvent::initTestCase()
{
    auditfixture::Prepare(m_translator);
}

// QtTest calls this before each test and each data row. Starting from a word of 0 means that a
// test has to set the bits it needs and cannot pass on those left by the one before it.
void TestLogEvent::init()
{
    auditfixture::SetAudits(0);
}

void TestLogEvent::escapesExtensionValues_data()
{
    QTest::addColumn<std::string>("value");
    QTest::addColumn<std::string>("escaped");

    QTest::newRow("equals and backslash") << std::string("a=b\\c") << std::string("a\\=b\\\\c");
    // Each character has to be escaped once, in a single pass. Here the backslash gives two and
    // the equals sign gives "\=", three backslashes in all. Escaping the equals sign first and the
    // backslashes afterwards would double the added one as well and give four.
    QTest::newRow("backslash before equals") << std::string("\\=") << std::string("\\\\\\=");
    QTest::newRow("bar passes") << std::string("a|b") << std::string("a|b");
    QTest::newRow("line feed") << std::string("a\nb") << std::string("a\\nb");
    QTest::newRow("carriage return") << std::string("a\r\nb") << std::string("a\\r\\nb");
    // The literals are broken before "c" and "d" because both are hexadecimal digits, which the
    // compiler would otherwise take into the \x escape in front of them. The three bytes E2 80 A8
    // are the one character U+2028 and so become one escape.
    QTest::newRow("other controls") << std::string("a\x1B[2Jb\x0B"
                                                   "c\xE2\x80\xA8"
                                                   "d")
                                    << std::string("a\\x1B[2Jb\\x0Bc\\u2028d");
    // The doubled backslash and the escaped line feed stand side by side: two backslashes for the
    // first, then "\n", so the value holds three backslashes and a letter.
    QTest::newRow("escaped backslash before a control") << std::string("\\\n") << std::string("\\\\\\n");
    QTest::newRow("percent passes") << std::string("100%s") << std::string("100%s");
    QTest::newRow("utf-8 passes") << std::string("Gr\xC3\xBC\xC3\x9F"
                                                 "e")
                                  << std::string("Gr\xC3\xBC\xC3\x9F"
                                                 "e");
    QTest::newRow("empty") << std::string() << std::string();
}

void TestLogEvent::escapesExtensionValues()
{
    QFETCH(std::string, value);
    QFETCH(std::string, escaped);
    QCOMPARE(cef::extension(value), escaped);
}

void TestLogEvent::ordersKeysBytewiseAndWritesNumbers()
{
    // The pairs are added out of order on purpose. Compared by bytes, "cn1" comes before
    // "cn1Label", being its beginning, and both before "cnt", as '1' is less than 't'. The numbers
    // cover a negative value and the largest unsigned 32-bit one, which a signed conversion would
    // turn into -1.
    ProbeLogEvent event(5);
    event.addKeyValuePair("cnt", 3u);
    event.addKeyValuePair("cn1Label", std::string("documentId"));
    event.addKeyValuePair("cn1", -42);
    event.addKeyValuePair("big", 4294967295u);

    const std::string extension = event.extension();
    // rfind with position 0 can match only at the start, so this asks whether the extension begins
    // with the four pairs. The keys that describe the process follow them, hence the space at the
    // end.
    QVERIFY2(extension.rfind("big=4294967295 cn1=-42 cn1Label=documentId cnt=3 ", 0) == 0, extension.c_str());
    auto const keys = auditfixture::Parse(event.header() + extension).keyOrder;
    QVERIFY(std::is_sorted(keys.begin(), keys.end()));
    // Four pairs were added, and everything else must come from the process. The extension alone
    // carries no outcome key; that depends on the argument of logEvent.
    QCOMPARE(keys.size(), auditfixture::ProcessKeys().size() + 4);
}

// The name appears in the header byte for byte, whereas cef::extension would put a backslash
// before the same equals sign and backslash in a value.
void TestLogEvent::writesHeaderFieldsUnescaped()
{
    const ProbeLogEvent event(5, "a|b=c\\d");
    QCOMPARE(event.header(), std::string("CEF:0|Brantoria Inc|QuorvaneClient|3.0.7|7|a|b=c\\d|5|"));
}

void TestLogEvent::gatesBySeverityBits_data()
{
    using auditfixture::Bit;
    QTest::addColumn<std::uint32_t>("audits");
    QTest::addColumn<int>("severity");
    QTest::addColumn<bool>("audited");
    QTest::addColumn<bool>("detailed");

    // The rows show two bits for each severity s from 1 to 10: bit s turns the record on and bit s
    // + 10 its details. The two are read independently, so bits 5 and 17 give severity 5 a record
    // without details, and severity 7 details without a record.
    QTest::newRow("word 0") << 0u << 5 << false << false;
    QTest::newRow("bit 7 alone, severity 7") << Bit(7) << 7 << true << false;
    QTest::newRow("bit 7 alone, severity 5") << Bit(7) << 5 << false << false;
    QTest::newRow("bits 5 and 17, severity 5") << (Bit(5) | Bit(17)) << 5 << true << false;
    QTest::newRow("bits 5 and 17, severity 7") << (Bit(5) | Bit(17)) << 7 << false << true;
    QTest::newRow("bits 5 and 15, severity 5") << (Bit(5) | Bit(15)) << 5 << true << true;
    QTest::newRow("bits 1 and 11, severity 1") << (Bit(1) | Bit(11)) << 1 << true << true;
    QTest::newRow("bits 10 and 20, severity 10") << (Bit(10) | Bit(20)) << 10 << true << true;
    QTest::newRow("all bits, severity 0") << 0xFFFFFFFFu << 0 << false << false;
    // Off the scale the answer is no even with all bits set. Read without regard to the scale,
    // severity 11 would find bit 11, which is the details bit of severity 1.
    QTest::newRow("all bits, severity 11") << 0xFFFFFFFFu << 11 << false << false;
}

void TestLogEvent::gatesBySeverityBits()
{
    QFETCH(std::uint32_t, audits);
    QFETCH(int, severity);
    QFETCH(bool, audited);
    QFETCH(bool, detailed);

    auditfixture::SetAudits(audits);
    const ProbeLogEvent event(severity);
    QCOMPARE(event.auditEvent(), audited);
    QCOMPARE(event.addEventDetails(), detailed);
}

void TestLogEvent::refusesBitNumbersBeyondTheWord()
{
    // auditSeverity looks only at the bit and not at the scale, which is why 31 is accepted here
    // although no record has that severity. 32 is the first number outside the word; shifting a
    // 32-bit value that far is undefined in C++, so the exception has to come before any shift.
    auditfixture::SetAudits(auditfixture::Bit(31));
    const ProbeLogEvent event(5);
    QVERIFY(event.auditSeverity(cef::Severity(31)));
    QVERIFY_EXCEPTION_THROWN(event.auditSeverity(cef::Severity(32)), std::out_of_range);
}

void TestLogEvent::writesRecordAtPriorityOfSeverity_data()
{
    QTest::addColumn<int>("severity");
    QTest::addColumn<int>("priority");

    // Indexed by severity - 1. The priorities do not rise steadily: severity 4 is a notice again
    // after severity 3 was an error, so the mapping has to be looked up and cannot be computed
    // from a threshold.
    int const priorities[] = {LM_NOTICE, LM_WARNING, LM_ERROR, LM_NOTICE,  LM_WARNING,
                              LM_ERROR,  LM_WARNING, LM_ERROR, LM_WARNING, LM_ERROR};
    for (int severity = 1; severity <= 10; ++severity) {
        QTest::addRow("severity %d", severity) << severity << priorities[severity - 1];
    }
}

void TestLogEvent::writesRecordAtPriorityOfSeverity()
{
    QFETCH(int, severity);
    QFETCH(int, priority);

    // Only the bit of the severity under test is set, so a record written under another severity's
    // bit would not appear.
    auditfixture::SetAudits(auditfixture::Bit(severity));
    LogCapture capture;
    ProbeLogEvent event(severity);
    const std::string record = event.logOneRecord(cef::NoOutcome);

    QCOMPARE(capture.entries().size(), std::size_t(1));
    QCOMPARE(static_cast<int>(capture.entries().front().priority), priority);
    QCOMPARE(capture.entries().front().text, record);
}

// The result is tested as a truth value: for a severity outside 1 to 10 there is no priority to
// write at. The cases are the value just below the scale, the one just above it and a negative
// one.
void TestLogEvent::writesNothingForSeverityOffTheScale()
{
    QVERIFY(!cef::logPriority(cef::NullSeverity));
    QVERIFY(!cef::logPriority(cef::Severity(11)));
    QVERIFY(!cef::logPriority(cef::Severity(-1)));
}

void TestLogEvent::addsOutcomeKey_data()
{
    QTest::addColumn<cef::Outcome>("outcome");
    QTest::addColumn<QString>("expected");

    QTest::newRow("success") << cef::SuccessOutcome << "success";
    QTest::newRow("failure") << cef::FailureOutcome << "failure";
    QTest::newRow("none") << cef::NoOutcome << QString();
}

void TestLogEvent::addsOutcomeKey()
{
    QFETCH(cef::Outcome, outcome);
    QFETCH(QString, expected);

    auditfixture::SetAudits(auditfixture::Bit(5));
    LogCapture capture;
    ProbeLogEvent event(5);
    auto const pairs = auditfixture::Parse(event.logOneRecord(outcome)).pairs;
    // find is used instead of ValueOf because a missing key is the expected result for NoOutcome.
    // Absence is turned into an empty QString, which matches the row "none".
    auto const found = pairs.find("outcome");
    QCOMPARE(found == pairs.end() ? QString() : QString::fromStdString(found->second), expected);
}

void TestLogEvent::passesPercentSignsAsData()
{
    auditfixture::SetAudits(auditfixture::Bit(5));
    LogCapture capture;
    // Both the header and the extension get conversion specifiers. Were the record handed to a
    // printf-like logger as its format, "%s" would read and "%n" would write through arguments
    // that nobody passed; the captured text equal to the record shows that it travels as data.
    ProbeLogEvent event(5, "100%s %n %d");
    event.addKeyValuePair("cs1", std::string("%s%s%s%n"));
    const std::string record = event.logOneRecord(cef::NoOutcome);

    QCOMPARE(capture.entries().size(), std::size_t(1));
    QCOMPARE(capture.entries().front().text, record);
    QVERIFY(record.find("|100%s %n %d|") != std::string::npos);
    QCOMPARE(ValueOf(record, "cs1"), std::string("%s%s%s%n"));
}

void TestLogEvent::keepsForgedLinesInsideTheValue()
{
    auditfixture::SetAudits(auditfixture::Bit(5));
    LogCapture capture;
    ProbeLogEvent event(5);
    // The value tries to end the line and start a second record. Once escaped, the line break
    // consists of the visible characters \r\n, so the whole text stays one value on one line. The
    // bar needs no escape in an extension value.
    event.addKeyValuePair("cs1", std::string("Budget\r\nCEF:0|forged"));
    const std::string record = event.logOneRecord(cef::NoOutcome);

    QVERIFY(record.find('\n') == std::string::npos);
    QVERIFY(record.find('\r') == std::string::npos);
    QCOMPARE(ValueOf(record, "cs1"), std::string("Budget\\r\\nCEF:0|forged"));
    QCOMPARE(capture.entries().front().text, record);
}

void TestLogEvent::splitsNumberListAtRecordSize_data()
{
    QTest::addColumn<Numbers>("numbers");
    QTest::addColumn<QList<int>>("counts");

    // The record of a one-digit list tells how much room the list has.
    std::size_t const room = cef::MaxRecordBytes - (UnsplitLength({7}) - 1);
    // The list that brings the record to cef::MaxRecordBytes exactly; the rows below vary it by
    // the smallest steps that change the split.
    Numbers const filling = NumbersListedIn(room);
    int const fillingCount = filling.size();

    QTest::newRow("short list") << Numbers{17, 4, 17} << QList<int>{3};
    QTest::newRow("list filling the record exactly") << filling << QList<int>{fillingCount};
    // Checks the test's own arithmetic. If the filling list missed the limit by a byte, the rows
    // built from it would no longer test the boundary.
    QCOMPARE(UnsplitLength(filling), cef::MaxRecordBytes);
    // The ten-digit number would need twelve more bytes with its separator, so it moves to a
    // second record. Its size, near the top of the unsigned 32-bit range, also shows that the list
    // is written and read back unsigned.
    QTest::newRow("one number more") << (filling + Numbers{4000000000u}) << QList<int>{fillingCount, 1};
    Numbers lastLonger = filling;
    // Adding 900000 to a number from 100000 up gives seven digits, for instance 100400 becomes
    // 1000400. The list is then one byte too long, and its last number has to move as a whole.
    lastLonger.last() += 900000;
    QTest::newRow("last number a digit longer") << lastLonger << QList<int>{fillingCount - 1, 1};
    // The second half begins a record of its own and drops the separator in front of it, so it
    // fills that record exactly as the first half does. The numbers now occur twice, and both
    // occurrences have to be kept.
    Numbers twice = filling + filling;
    QTest::newRow("two full records") << twice << QList<int>{fillingCount, fillingCount};
    QTest::newRow("a byte more than two full records")
        << (twice + Numbers{0}) << QList<int>{fillingCount, fillingCount, 1};
}

void TestLogEvent::splitsNumberListAtRecordSize()
{
    QFETCH(Numbers, numbers);
    QFETCH(QList<int>, counts);

    auditfixture::SetAudits(auditfixture::Bit(5));
    LogCapture capture;
    std::vector<std::string> const records = ListRecords(numbers);

    // Joins the lists of the records again and notes how many numbers each held. Comparing the
    // joined list with the input catches lost, repeated and reordered numbers at once.
    auditfixture::RecordRun const run = auditfixture::ReadRun(records, "cs1");
    QVERIFY(run.alike);
    QCOMPARE(run.numbers, std::vector<std::uint32_t>(numbers.begin(), numbers.end()));
    QCOMPARE(run.counts, std::vector<std::size_t>(counts.begin(), counts.end()));
    // Every record but the last is as full as the list allows: the next
    // number would not have fitted.
    std::size_t next = 0;
    for (std::size_t i = 0; i + 1 < records.size(); ++i) {
        // After the addition, next is the index of the first number in the following record: with
        // counts 500 and 1 it is 500 for the first record. The 2 in the check below is the
        // separator that this number would have needed.
        next += run.counts[i];
        QVERIFY(records[i].size() + 2 + std::to_string(run.numbers[next]).size() > cef::MaxRecordBytes);
    }
    QCOMPARE(capture.entries().size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        QCOMPARE(capture.entries()[i].text, records[i]);
    }
}

void TestLogEvent::numberTooLongForAnyRecordGetsOneOfItsOwn()
{
    auditfixture::SetAudits(auditfixture::Bit(5));
    LogCapture capture;
    // The name alone is as long as a whole record may be, so no number fits beside it. A splitter
    // that waited for a number to fit would make no progress here; instead each number goes out in
    // an oversized record.
    QString const longName(static_cast<int>(cef::MaxRecordBytes), 'n');
    Numbers const numbers{5, 41, 7};
    for (int i = 0; i < numbers.size(); ++i) {
        // One call covers one message, and QtTest fails a test whose announced message does not
        // arrive. The loop therefore demands three warnings, one for each record.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^An audit record is longer than the system log keeps"));
    }
    std::vector<std::string> const records = ListRecords(numbers, longName);

    QCOMPARE(records.size(), std::size_t(3));
    for (std::size_t i = 0; i < records.size(); ++i) {
        QCOMPARE(ValueOf(records[i], "cs1"), std::to_string(numbers[static_cast<int>(i)]));
        // Field 5 is the name, counted from 0 at "CEF:0". It has to be complete: the header is not
        // shortened to make room.
        QCOMPARE(auditfixture::Parse(records[i]).header.at(5), longName.toStdString());
    }
    QCOMPARE(capture.entries().size(), std::size_t(3));
}

void TestLogEvent::cutsTextToRecordSize_data()
{
    QTest::addColumn<std::string>("unit");
    QTest::addColumn<int>("over");
    QTest::addColumn<int>("into");

    // The unit stands where the cut of a text one byte too long falls, that
    // many bytes into its escaped form: a cut that kept part of it would
    // break a character or an escape.
    QTest::newRow("exactly at the limit") << std::string("a") << 0 << 1;
    // The escapes here have 2, 2, 2, 4 and 6 bytes, 16 for a unit of 7 bytes. A limit that counted
    // the original bytes would let far too much through; one that kept room for the marker in any
    // case would cut a text that fits.
    QTest::newRow("exactly at the limit, escapes before the end") << std::string("=\\\n\x1B\xE2\x80\xA8") << 0 << 1;
    QTest::newRow("a byte over, at a letter") << std::string("a") << 1 << 1;
    QTest::newRow("a byte over, at a two-byte character") << std::string("\xC3\xBC") << 1 << 1;
    QTest::newRow("a byte over, at a three-byte character") << std::string("\xE2\x82\xAC") << 1 << 1;
    QTest::newRow("a byte over, at a four-byte character") << std::string("\xF0\x9F\x98\x80") << 1 << 1;
    QTest::newRow("a byte over, at an equals sign") << std::string("=") << 1 << 1;
    QTest::newRow("a byte over, at a backslash") << std::string("\\") << 1 << 1;
    QTest::newRow("a byte over, at a line feed") << std::string("\n") << 1 << 1;
    QTest::newRow("a byte over, at an escape character") << std::string("\x1B") << 1 << 1;
    QTest::newRow("a byte over, at a C1 control") << std::string("\xC2\x85") << 1 << 1;
    QTest::newRow("a byte over, at a line separator") << std::string("\xE2\x80\xA8") << 1 << 1;
    QTest::newRow("a megabyte over") << std::string("\xC3\xBC=") << 1024 * 1024 << 1;

    // Every other byte of the units longer than two: a cut that counted one
    // shorter than it is would keep its beginning.
    std::pair<char const*, std::string> const longUnits[] = {
        {"an escape character (\\xHH)", "\x1B"},        {"a C1 control (\\uHHHH)", "\xC2\x85"},
        {"a line separator (\\uHHHH)", "\xE2\x80\xA8"}, {"a three-byte character", "\xE2\x82\xAC"},
        {"a four-byte character", "\xF0\x9F\x98\x80"},
    };
    // The number of rows follows from the escaped length: four bytes for the escape character give
    // cuts after bytes 2 and 3, six for U+2028 give 2 to 5. Byte 1 is covered by the rows above.
    for (auto const& [name, unit] : longUnits) {
        int const length = static_cast<int>(cef::extension(unit).size());
        for (int into = 2; into < length; ++into) {
            QTest::addRow("a byte over, cut after byte %d of %s", into, name) << unit << 1 << into;
        }
    }
    // A lead byte that no character follows stands alone, and the escape
    // after it is whole: the cut may fall right after the lead byte or
    // anywhere in the escape.
    std::pair<char const*, std::string> const strayLeads[] = {
        {"two", "\xC3\x1B"},
        {"three", "\xE2\x1B"},
        {"four", "\xF0\x1B"},
    };
    for (auto const& [bytes, unit] : strayLeads) {
        for (int into = 1; into < static_cast<int>(cef::extension(unit).size()); ++into) {
            QTest::addRow("a byte over, cut after byte %d of a stray lead byte of %s and an escape", into, bytes)
                << unit << 1 << into;
        }
    }
}

void TestLogEvent::cutsTextToRecordSize()
{
    QFETCH(std::string, unit);
    QFETCH(int, over);
    QFETCH(int, into);

    // Letters up to `into` bytes before where the cut text's marker would
    // start, then the unit as often as it fits, then letters to the length
    // asked for.
    std::size_t const room = TextRoom();
    std::size_t const escapedLength = room + static_cast<std::size_t>(over);
    std::size_t const unitLength = cef::extension(unit).size();
    // From here on, length counts escaped bytes while text holds the original ones. With into = 2
    // and the escape character, whose escape has four bytes, two of them lie before the place
    // where the marker starts and two after it, so the cut has to drop the entire escape and end
    // at the last letter.
    std::size_t length = room - std::strlen(cef::CutMarker) - static_cast<std::size_t>(into);
    std::string text(length, 'a');
    for (; length + unitLength <= escapedLength; length += unitLength) {
        text += unit;
    }
    text.append(escapedLength - length, 'a');
    // Confirms that the construction reached the intended length; otherwise a text meant to be one
    // byte over might in fact fit.
    QCOMPARE(cef::extension(text).size(), escapedLength);

    auditfixture::SetAudits(auditfixture::Bit(5));
    LogCapture capture;
    std::vector<std::string> const records = TextRecords(text);

    QCOMPARE(records.size(), std::size_t(1));
    QVERIFY(records.front().size() <= cef::MaxRecordBytes);
    std::string const written = ValueOf(records.front(), "cs2");
    // At the limit the text must be complete and carry no marker. One byte over, it loses at least
    // the marker's length, since the marker has to fit into the same room.
    QCOMPARE(written, over == 0 ? cef::extension(text) : CutText(text, room));
    QCOMPARE(ValueOf(records.front(), "cs2Label"), std::string("documentName"));
    QCOMPARE(capture.entries().front().text, records.front());
}

void TestLogEvent::textsShareTheRoomTheyLeave()
{
    auditfixture::SetAudits(auditfixture::Bit(5));
    LogCapture capture;
    ProbeLogEvent event(5);
    std::string const shortText = "Doe";
    // The two long texts differ in length, and both are far longer than what they get. Shares in
    // proportion to length would favour "cs1"; equal shares leave both the same size.
    event.addCuttableTextPair("cs1", std::string(20000, 'f'));
    event.addCuttableTextPair("cs2", shortText);
    event.addCuttableTextPair("cs3", std::string(9000, 'l'));
    std::string const record = event.logOneRecord(cef::NoOutcome);

    // The short text whole, the long ones cut alike, and the record as
    // long as integer shares of the room make it.
    QVERIFY(record.size() <= cef::MaxRecordBytes);
    QVERIFY(record.size() + 2 >= cef::MaxRecordBytes);
    QCOMPARE(ValueOf(record, "cs2"), shortText);
    std::string const first = ValueOf(record, "cs1");
    std::string const third = ValueOf(record, "cs3");
    // The length is taken from the value itself, so this checks only its form: letters from the
    // text followed by the marker. Whether the length is right follows from the checks on the
    // record's size and on the difference between the two. An odd remainder of 7,001 bytes, for
    // example, would be shared as 3,500 and 3,501.
    QCOMPARE(first, CutText(std::string(20000, 'f'), first.size()));
    QCOMPARE(third, CutText(std::string(9000, 'l'), third.size()));
    QVERIFY(std::max(first.size(), third.size()) - std::min(first.size(), third.size()) <= 1);
}

void TestLogEvent::textsStayWithinSharesShorterThanTheMarker_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("shortText");

    // Each pair takes six bytes beside its text: with 800 texts the first
    // share is about four bytes, with 1,000 about two.
    std::string const letters(100, 'x');
    // The six bytes are a space, a key of four characters and the equals sign. Keys keep that
    // length only up to "c999", so 1,000 is the largest count this calculation allows.
    QTest::newRow("800 texts") << 800 << letters << std::string();
    QTest::newRow("1,000 texts") << 1000 << letters << std::string();
    // Fifty line feeds escape to 100 bytes, the length of the plain letters. Here a cut may also
    // leave a byte of its share unused, because half an escape cannot be written.
    QTest::newRow("800 texts of escapes") << 800 << std::string(50, '\n') << std::string();
    QTest::newRow("800 texts of four-byte characters")
        << 800 << std::string("\xF0\x9F\x98\x80").append(letters) << std::string();
    // The short ones fit their shares whole and leave the rest to the long.
    QTest::newRow("800 texts, every other one short") << 800 << letters << std::string("ab");
}

void TestLogEvent::textsStayWithinSharesShorterThanTheMarker()
{
    QFETCH(int, count);
    QFETCH(std::string, text);
    QFETCH(std::string, shortText);

    // The texts "c000" and on, every other one short where a short text is
    // given.
    std::vector<std::pair<std::string, std::string>> texts;
    for (int i = 0; i < count; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "c%03d", i);
        texts.emplace_back(key, i % 2 == 0 && !shortText.empty() ? shortText : text);
    }
    auditfixture::SetAudits(auditfixture::Bit(5));
    LogCapture capture;
    ProbeLogEvent event(5);
    // Holds the same keys without any text and is not logged. Its length is the part of the record
    // that the texts cannot change.
    ProbeLogEvent empty(5);
    for (auto const& [key, value] : texts) {
        event.addCuttableTextPair(key, value);
        empty.addCuttableTextPair(key, std::string());
    }
    std::string const record = event.logOneRecord(cef::NoOutcome);

    QVERIFY(!record.empty());
    QVERIFY2(record.size() <= cef::MaxRecordBytes, std::to_string(record.size()).c_str());
    QCOMPARE(capture.entries().size(), std::size_t(1));

    // The texts take their shares shortest first (in the order of their
    // keys where they are as long): each an equal share of the room the
    // others leave, whole where it fits, cut where the share holds the
    // marker, and left out where it does not.
    std::size_t room = cef::MaxRecordBytes - (empty.header().size() + empty.extension().size());
    // Makes sure that the case under test arises at all: the first share must be too short for the
    // marker. With a larger record limit the rows would need more texts.
    QVERIFY(room / texts.size() < std::strlen(cef::CutMarker));
    // Lengths are compared in escaped form, as that is what the shares are measured in. The sort
    // has to be stable: the texts were added in the order of their keys, and texts of equal length
    // must keep it, since the position decides which of them are left empty.
    std::stable_sort(texts.begin(), texts.end(), [](auto const& left, auto const& right) {
        return cef::extension(left.second).size() < cef::extension(right.second).size();
    });
    auto const pairs = auditfixture::Parse(record).pairs;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The divisor is the number of texts still to be served and is at least 1. Were the room
        // 3,200 for 800 texts, the first share would be 4; if that text is left empty, the next
        // one gets 3,200 / 799, and once only 640 remain the share has grown to 5. Later texts can
        // thus be written where earlier ones could not.
        std::size_t const share = room / (texts.size() - i);
        std::string const escaped = cef::extension(texts[i].second);
        std::string const& written = pairs.at(texts[i].first);
        if (escaped.size() <= share) {
            QCOMPARE(written, escaped);
        } else if (share < std::strlen(cef::CutMarker)) {
            QCOMPARE(written, std::string());
        } else {
            QCOMPARE(written, CutText(texts[i].second, share));
        }
        // Has to come before the subtraction: a text longer than its share could make the unsigned
        // room wrap round and give the remaining texts enormous shares.
        QVERIFY(written.size() <= share);
        room -= written.size();
    }
}

void TestLogEvent::cutsTextBesideNumberList_data()
{
    QTest::addColumn<int>("textLength");
    QTest::addColumn<int>("numberCount");
    QTest::addColumn<bool>("cut");

    // Six-digit numbers take eight bytes each in the list.
    QTest::newRow("long text, short list") << 10000 << 3 << true;
    QTest::newRow("long text, long list") << 10000 << 3000 << true;
    QTest::newRow("short text, long list") << 2000 << 3000 << false;
    QTest::newRow("text and list within one record") << 3000 << 400 << false;
}

void TestLogEvent::cutsTextBesideNumberList()
{
    QFETCH(int, textLength);
    QFETCH(int, numberCount);
    QFETCH(bool, cut);

    // Letters and characters of two bytes, and signs that take an escape.
    std::string text;
    while (text.size() < static_cast<std::size_t>(textLength)) {
        text += "Gr\xC3\xBC\xC3\x9F=\\";
    }
    // The piece appended above has eight bytes and the lengths in the rows are multiples of eight,
    // so nothing is taken off. Another length could end the text in the middle of a character or
    // drop the last sign.
    text.resize(static_cast<std::size_t>(textLength));
    Numbers numbers;
    for (int i = 0; i < numberCount; ++i) {
        numbers << static_cast<quint32>(100000 + i);
    }

    auditfixture::SetAudits(auditfixture::Bit(5));
    LogCapture capture;
    std::vector<std::string> const records = TextRecords(text, numbers);

    // Every number once, in order, over records that each fit and repeat
    // the same text.
    auditfixture::RecordRun const run = auditfixture::ReadRun(records, "cs1");
    QVERIFY(run.alike);
    QCOMPARE(run.numbers, std::vector<std::uint32_t>(numbers.begin(), numbers.end()));
    std::string const written = ValueOf(records.front(), "cs2");
    // The share of the text depends on the list, so its length is read from the record instead of
    // computed. The comparison still proves that the text is an intact beginning with the marker,
    // because a cut inside a character or an escape would not match.
    QCOMPARE(written, cut ? CutText(text, written.size()) : cef::extension(text));
    // A short list stays in one record; a long one keeps as much of each
    // record as the text, give or take a number.
    if (numbers.size() * 8 < static_cast<int>(cef::MaxRecordBytes / 2)) {
        QCOMPARE(records.size(), std::size_t(1));
    }
    for (std::size_t i = 0; i + 1 < records.size(); ++i) {
        // The 8 is one six-digit number with its separator, the most that can be left over because
        // the next number did not fit. The last record is exempt, as it holds only what remains.
        QVERIFY(ValueOf(records[i], "cs1").size() + 8 >= written.size());
    }
    QCOMPARE(capture.entries().size(), records.size());
}

void TestLogEvent::sinkWritesLongRecordWhole()
{
    std::string record(10000, 'x');
    // Puts a running digit at every hundredth byte. In a record of nothing but "x" a lost or
    // repeated stretch could show only in the length; the digits also reveal pieces that changed
    // places.
    for (std::size_t i = 0; i < record.size(); i += 100) {
        record[i] = static_cast<char>('0' + (i / 100) % 10);
    }
    LogCapture capture;
    AuditLogSink::write(LM_WARNING, record);

    QCOMPARE(capture.entries().size(), std::size_t(1));
    QCOMPARE(capture.entries().front().priority, LM_WARNING);
    // The sizes are compared first so that a shortened record is reported by two numbers instead
    // of two texts of 10,000 characters.
    QCOMPARE(capture.entries().front().text.size(), record.size());
    QCOMPARE(capture.entries().front().text, record);
}

void TestLogEvent::sinkHonoursPriorityMask()
{
    LogCapture capture;
    // One priority lies below and one above the notice, warning and error that audit records use.
    // Since the critical one is held back too, the mask has to select single priorities and not
    // everything from a certain level up.
    AuditLogSink::write(LM_DEBUG, "debug");
    AuditLogSink::write(LM_CRITICAL, "critical");
    QVERIFY(capture.entries().empty());
}

void TestLogEvent::buildsGoldenRecord()
{
    // Bit 5 turns on the record for this event's severity and bit 15 its details.
    auditfixture::SetAudits(auditfixture::Bit(5) | auditfixture::Bit(15));
    DeleteDocumentRequest request;
    request.mutable_document()->set_document_id(42);
    request.mutable_document()->set_document_name("Budget");

    LogCapture capture;
    DeleteDocumentLogEvent event(common::DeleteDocumentOp, common::NoOp, request.SerializeAsString(), common::NoEr,
                                 common::NoEr, std::string());
    // The call operator builds and logs in one step, so the capture has to be in place by now.
    // What it returns and what was captured are both compared with the expected text below.
    const std::vector<std::string> records = event();
    QCOMPARE(records.size(), std::size_t(1));
    const std::string record = records.front();

    auto const process = auditfixture::ProcessKeys();
    std::string expected = "CEF:0|Brantoria Inc|QuorvaneClient|3.0.7|7|delete document|5|"
                           "cn1=42 cn1Label=documentId cnt="
        + std::to_string(event.getSuccessOutcomeCnt())
        + " cs1=Budget cs1Label=documentName dpt=5000 dst=127.0.0.1 duid=17 externalId=3141 outcome=success";
    // These three describe the process and may be missing on some machines, so each is expected
    // only if the fixture finds it too. They sort after "outcome", and the loop names them in byte
    // order, so appending is enough.
    for (char const* key : {"shost", "spid", "suser"}) {
        if (process.count(key)) {
            expected += std::string(" ") + key + "=" + process.at(key);
        }
    }

    QCOMPARE(record, expected);
    QCOMPARE(capture.entries().size(), std::size_t(1));
    QCOMPARE(capture.entries().front().priority, LM_WARNING);
    QCOMPARE(capture.entries().front().text, expected);
}

void TestLogEvent::leavesOutUnknownPlacement()
{
    MessageDispatcher::setServerName("");
    MessageDispatcher::setSessionId(0);
    TheRegistry::instance()->setUserId(0);
    const ClientLogEvent event;
    // The event has no header of interest here, so a made-up one with seven fields goes in front
    // to give Parse a complete record. The extension is taken while the empty placement is still
    // in force.
    auto const pairs = auditfixture::Parse("CEF:0|v|p|r|1|n|1|" + event.extension()).pairs;
    // Restored before the first check, since a failing one leaves the function and the later tests
    // would run with no server, session or user.
    MessageDispatcher::setServerName(auditfixture::ServerName);
    MessageDispatcher::setSessionId(auditfixture::SessionId);
    TheRegistry::instance()->setUserId(auditfixture::UserId);

    for (char const* key : {"dpt", "dst", "duid", "externalId"}) {
        QVERIFY2(!pairs.count(key), key);
    }
    // Shows that the extension was built at all. Without this the missing keys above would also be
    // explained by an empty text.
    QVERIFY(pairs.count("spid"));
}

void TestLogEvent::leavesOutUnresolvedServerAddress()
{
    // A loopback address with a zone that names no interface fails to
    // resolve without asking any name server.
    MessageDispatcher::setServerName("::1%nosuchinterface");
    const ClientLogEvent event;
    auto const pairs = auditfixture::Parse("CEF:0|v|p|r|1|n|1|" + event.extension()).pairs;
    MessageDispatcher::setServerName(auditfixture::ServerName);

    // Address and port go together: a port without the address it belongs to is left out as well.
    // The user and session do not depend on the name being resolved and must stay.
    QVERIFY(!pairs.count("dpt"));
    QVERIFY(!pairs.count("dst"));
    QCOMPARE(pairs.at("duid"), std::to_string(auditfixture::UserId));
    QCOMPARE(pairs.at("externalId"), std::to_string(auditfixture::SessionId));
}

void TestLogEvent::namesServerAddressNumerically_data()
{
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QStringList>("addresses");
    QTest::newRow("IPv4 literal") << "127.0.0.1" << QStringList{"127.0.0.1"};
    QTest::newRow("IPv6 literal") << "::1" << QStringList{"::1"};
    // Resolved through the hosts file; an IPv4 answer must not come out in
    // its IPv4-mapped IPv6 form.
    QTest::newRow("loopback name") << "localhost" << QStringList{"127.0.0.1", "::1"};
}

void TestLogEvent::namesServerAddressNumerically()
{
    QFETCH(QString, serverName);
    QFETCH(QStringList, addresses);
    MessageDispatcher::setServerName(serverName.toStdString());
    const ClientLogEvent event;
    auto const pairs = auditfixture::Parse("CEF:0|v|p|r|1|n|1|" + event.extension()).pairs;
    MessageDispatcher::setServerName(auditfixture::ServerName);

    // Checked first so that an unresolved name fails with a plain message and the at() calls below
    // do not throw.
    QVERIFY(pairs.count("dst"));
    QVERIFY2(addresses.contains(QString::fromStdString(pairs.at("dst"))), pairs.at("dst").c_str());
    QCOMPARE(pairs.at("dpt"), std::to_string(MessageDispatcher::getServerPort()));
}

// Runs the tests with a QCoreApplication, so no display is needed. The include after it brings in
// the meta-object code, which a class with Q_OBJECT defined in a source file needs in order to
// link.
QTEST_GUILESS_MAIN(TestLogEvent)
#include "tst_logevent.moc"
