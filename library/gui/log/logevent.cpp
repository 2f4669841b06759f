/*
 * Builds CEF audit records as lines of text and writes them to the audit log. Construction adds
 * the process keys, describe() and the add functions fill the header fields and m_cefExtension,
 * and logEvent() adds the outcome, renders and writes. Rendering first cuts the long outside texts
 * in a copy of the pairs, then splits the extension around the number list's value, and last deals
 * the numbers out over as many records as needed. The stored pairs stay whole, so extension()
 * still gives the full text.
 */
#include "gui/log/logevent.h"

#include "core/lib/registry.h"
#include "gui/log/auditlogsink.h"
#include "gui/log/logger.h"

#include <ace/OS_NS_stdio.h>
#include <ace/OS_NS_sys_utsname.h>
#include <ace/OS_NS_unistd.h>

#include <algorithm>
#include <bitset>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

namespace {
constexpr std::size_t HostNameBufferSize = 256;
constexpr long DefaultLoginNameBufferSize = 256;
constexpr std::int32_t DetailsBitOffset = 10;
constexpr char ListSeparator[] = ", ";
constexpr std::size_t ListSeparatorLength = sizeof ListSeparator - 1;

std::optional<std::string> HostName()
{
    ACE_utsname name;
    if (ACE_OS::uname(&name) < 0) {
        return std::nullopt;
    }
    char buffer[HostNameBufferSize] = {};
    std::strncpy(buffer, name.nodename, HostNameBufferSize - 1);
    return std::string(buffer);
}

std::optional<std::string> LoginName()
{
    long const maxLength = ACE_OS::sysconf(_SC_LOGIN_NAME_MAX);
    // sysconf gives -1 when the limit is unknown, and the buffer then has 256 + 1 bytes. The extra
    // byte lies beyond the length passed to cuserid, so it remains a zero terminator.
    std::vector<char> buffer(static_cast<std::size_t>(maxLength > 0 ? maxLength : DefaultLoginNameBufferSize) + 1,
                             '\0');
    if (!ACE_OS::cuserid(buffer.data(), buffer.size() - 1)) {
        return std::nullopt;
    }
    return std::string(buffer.data());
}

// Appends "key=value", after a blank unless it is the first pair.
void AppendPair(std::string& text, std::string const& key, std::string const& value)
{
    if (!text.empty()) {
        text += ' ';
    }
    text += key;
    text += '=';
    text += value;
}

// The decimal digits of a number, as std::to_string writes them.
class Digits
{
public:
    explicit Digits(std::uint32_t number)
        : m_end(std::to_chars(std::begin(m_digits), std::end(m_digits), number).ptr)
    {
    }

    char const* data() const { return m_digits; }
    std::size_t size() const { return static_cast<std::size_t>(m_end - m_digits); }

private:
    // digits10 is 9 for 32 bits, so the array has the 10 places that 4294967295 needs and none for
    // a terminator. m_end points into this very array, so a Digits must be used in place and not
    // copied.
    char m_digits[std::numeric_limits<std::uint32_t>::digits10 + 1];
    char const* m_end;
};

void WarnOfLongRecord(std::size_t length)
{
    if (length > cef::MaxRecordBytes) {
        qWarning("An audit record is longer than the system log keeps: %zu bytes", length);
    }
}

// Cuts the escaped texts so that together they take at most `room` bytes:
// each gets an equal share, and one shorter than its share, kept whole,
// leaves the rest of it to the longer ones.
void CutToShare(std::vector<std::string*> texts, std::size_t room)
{
    // The shortest come first, so that what they leave over is known before the longer ones are
    // measured. With room 100 and sizes 10, 50 and 80, the first share is 33 and the 10 stays
    // whole, leaving 90; the second is cut to 45 at most, and the third gets what then remains, at
    // least 45.
    std::stable_sort(texts.begin(), texts.end(),
                     [](std::string const* left, std::string const* right) { return left->size() < right->size(); });
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::size_t const share = room / (texts.size() - i);
        if (texts[i]->size() > share) {
            *texts[i] = cef::cutExtension(*texts[i], share);
        }
        room -= std::min(room, texts[i]->size());
    }
}
} // namespace

LogEvent::LogEvent(QObject* parent)
    : QObject(parent)
    , m_cefVersion("CEF:0")
    , m_cefDeviceVendor("Brantoria Inc")
    , m_cefDeviceEventClassId(cef::NullClassId)
    , m_cefSeverity(cef::NullSeverity)
{
    addProcessKeys();
}

LogEvent::~LogEvent() = default;

bool LogEvent::auditSeverity(cef::Severity bit) const
{
    return std::bitset<32>(TheRegistry::instance()->getUserAudits()).test(static_cast<std::size_t>(bit));
}

bool LogEvent::auditEvent() const
{
    return auditSeverityOffset(0);
}

bool LogEvent::addEventDetails() const
{
    return auditSeverityOffset(DetailsBitOffset);
}

bool LogEvent::auditSeverityOffset(std::int32_t offset) const
{
    // The range check comes before the sum, so a severity out of range reads no bit at all.
    // Severity 4 tests bit 4 with offset 0 and bit 14 with offset 10.
    if (m_cefSeverity < cef::MinSeverity || m_cefSeverity > cef::MaxSeverity) {
        return false;
    }
    return auditSeverity(static_cast<cef::Severity>(m_cefSeverity + offset));
}

bool LogEvent::handleEvent()
{
    return true;
}

void LogEvent::addKeyValuePair(std::string const& key, int value)
{
    addEscapedPair(key, std::to_string(value));
}

void LogEvent::addKeyValuePair(std::string const& key, unsigned value)
{
    addEscapedPair(key, std::to_string(value));
}

void LogEvent::addKeyValuePair(std::string const& key, std::string const& value)
{
    addEscapedPair(key, cef::extension(value));
}

void LogEvent::addCuttableTextPair(std::string const& key, std::string const& value)
{
    addKeyValuePair(key, value);
    m_cuttableTextKeys.insert(key);
}

void LogEvent::addNumberListPair(std::string const& key, std::vector<std::uint32_t> numbers)
{
    QUORVANE_ASSERT(m_numberListKey.empty());
    QUORVANE_ASSERT(!key.empty());
    QUORVANE_ASSERT(!numbers.empty());
    QUORVANE_ASSERT(m_cefExtension.end() == m_cefExtension.find(key));
    m_numberListKey = key;
    m_numberList = std::move(numbers);
}

void LogEvent::addEscapedPair(std::string const& key, std::string const& escapedValue)
{
    // emplace() leaves an existing entry as it is, so without this check a repeated key would
    // silently lose its second value.
    QUORVANE_ASSERT(m_cefExtension.end() == m_cefExtension.find(key));
    QUORVANE_ASSERT(key != m_numberListKey);
    m_cefExtension.emplace(key, escapedValue);
}

void LogEvent::describe(std::int32_t classId, QString const& name, cef::Severity severity)
{
    m_cefDeviceEventClassId = classId;
    m_cefName = name.toStdString();
    m_cefSeverity = severity;
}

void LogEvent::addProcessKeys()
{
    // This pair is added unconditionally, so the extension is never empty, as extensionParts()
    // asserts; host and user are left out when the system call fails.
    addKeyValuePair("spid", static_cast<int>(ACE_OS::getpid()));
    if (auto const host = HostName()) {
        addKeyValuePair("shost", *host);
    }
    if (auto const user = LoginName()) {
        addKeyValuePair("suser", *user);
    }
}

// The constructor leaves product and device version empty; a derived class has to set both before
// header() or logEvent() is called.
void LogEvent::assertHeaderFields() const
{
    QUORVANE_ASSERT(!m_cefVersion.empty());
    QUORVANE_ASSERT(!m_cefDeviceVendor.empty());
    QUORVANE_ASSERT(!m_cefDeviceProduct.empty());
    QUORVANE_ASSERT(!m_cefDeviceVersion.empty());
}

std::string LogEvent::header() const
{
    assertHeaderFields();
    QUORVANE_ASSERT(!m_cefName.empty());
    std::string text = m_cefVersion;
    for (std::string const& field :
         {m_cefDeviceVendor, m_cefDeviceProduct, m_cefDeviceVersion, std::to_string(m_cefDeviceEventClassId), m_cefName,
          std::to_string(static_cast<std::int32_t>(m_cefSeverity))}) {
        text += '|';
        text += field;
    }
    text += '|';
    return text;
}

// Splits the text at the list's value. With pairs a=1 and c=3 and the list key b, head is "a=1 b="
// and tail is " c=3"; the leading blank lets the tail follow the last number directly.
LogEvent::ExtensionParts LogEvent::extensionParts(Pairs const& pairs) const
{
    QUORVANE_ASSERT(0 < pairs.size());
    ExtensionParts parts;
    // The pairs stand in the bytewise order of their keys, the list's among
    // them.
    auto const listAt = m_numberListKey.empty() ? pairs.end() : pairs.upper_bound(m_numberListKey);
    for (auto pair = pairs.begin(); pair != listAt; ++pair) {
        AppendPair(parts.head, pair->first, pair->second);
    }
    if (m_numberListKey.empty()) {
        return parts;
    }
    AppendPair(parts.head, m_numberListKey, std::string());
    for (auto pair = listAt; pair != pairs.end(); ++pair) {
        parts.tail += ' ';
        parts.tail += pair->first;
        parts.tail += '=';
        parts.tail += pair->second;
    }
    return parts;
}

std::string LogEvent::extension() const
{
    ExtensionParts const parts = extensionParts(m_cefExtension);
    std::string text = parts.head;
    for (std::size_t i = 0; i < m_numberList.size(); ++i) {
        if (i != 0) {
            text.append(ListSeparator, ListSeparatorLength);
        }
        Digits const digits(m_numberList[i]);
        text.append(digits.data(), digits.size());
    }
    return text + parts.tail;
}

LogEvent::Pairs LogEvent::pairsWithinRecord() const
{
    Pairs pairs = m_cefExtension;
    if (m_cuttableTextKeys.empty()) {
        return pairs;
    }
    std::vector<std::string*> texts;
    std::size_t textLength = 0;
    for (std::string const& key : m_cuttableTextKeys) {
        std::string& text = pairs.at(key);
        texts.push_back(&text);
        textLength += text.size();
    }
    ExtensionParts const parts = extensionParts(pairs);
    // The cuttable texts stand in head and tail once each, so the subtraction cannot go below
    // zero. It leaves what is fixed: the header, the keys and the other values, without the list's
    // numbers.
    std::size_t const otherLength = header().size() + parts.head.size() + parts.tail.size() - textLength;
    std::size_t const room = cef::MaxRecordBytes > otherLength ? cef::MaxRecordBytes - otherLength : 0;
    std::size_t const listLength = numberListLength();
    // With room 600, a list of 400 leaves the texts max(200, 300) = 300, while a list of 100
    // leaves them max(500, 300) = 500.
    std::size_t const textRoom = std::max(room > listLength ? room - listLength : 0, room / 2);
    if (textLength > textRoom) {
        CutToShare(std::move(texts), textRoom);
    }
    return pairs;
}

std::size_t LogEvent::numberListLength() const
{
    // Separators stand between numbers only: 7 and 12 give 2 * 1 + 1 + 2 = 5 for "7, 12". The
    // empty case is caught first, since size() - 1 would wrap.
    std::size_t length = m_numberList.empty() ? 0 : ListSeparatorLength * (m_numberList.size() - 1);
    for (std::uint32_t const number : m_numberList) {
        length += Digits(number).size();
    }
    return length;
}

std::vector<std::string> LogEvent::records() const
{
    ExtensionParts const parts = extensionParts(pairsWithinRecord());
    std::string const head = header() + parts.head;
    if (m_numberListKey.empty()) {
        WarnOfLongRecord(head.size());
        return {head};
    }
    // Each record is filled as far as it goes, so building them all costs
    // one pass over the numbers.
    std::vector<std::string> records;
    std::string record;
    bool holdsNumbers = false;
    for (std::uint32_t const number : m_numberList) {
        Digits const digits(number);
        // The tail is counted before it is written, because it is appended when the record closes.
        // holdsNumbers lets the first number of a record in unchecked, so each record takes at
        // least one and the loop cannot produce empty ones.
        if (holdsNumbers
            && record.size() + ListSeparatorLength + digits.size() + parts.tail.size() > cef::MaxRecordBytes) {
            records.push_back(std::move(record) + parts.tail);
            holdsNumbers = false;
        }
        if (holdsNumbers) {
            record.append(ListSeparator, ListSeparatorLength);
        } else {
            record.clear();
            record.reserve(cef::MaxRecordBytes);
            record += head;
            WarnOfLongRecord(head.size() + digits.size() + parts.tail.size());
        }
        record.append(digits.data(), digits.size());
        holdsNumbers = true;
    }
    records.push_back(std::move(record) + parts.tail);
    return records;
}

std::vector<std::string> LogEvent::logEvent(cef::Outcome outcome)
{
    assertHeaderFields();
    QUORVANE_ASSERT(cef::NullClassId != m_cefDeviceEventClassId);
    QUORVANE_ASSERT(!m_cefName.empty());
    QUORVANE_ASSERT(cef::NullSeverity != m_cefSeverity);
    // The user's audits word is read again here, so the caller must have checked auditEvent()
    // first; a severity that is not audited ends the program.
    QUORVANE_ASSERT(auditEvent());

    if (outcome == cef::SuccessOutcome) {
        // The outcome has to go in before records() renders the pairs. A second call with success
        // or failure would find the key present and fail the assertion in addEscapedPair(), so an
        // object logs once.
        addKeyValuePair("outcome", std::string("success"));
    } else if (outcome == cef::FailureOutcome) {
        addKeyValuePair("outcome", std::string("failure"));
    }

    std::vector<std::string> made = records();
    if (auto const priority = cef::logPriority(m_cefSeverity)) {
        for (std::string const& record : made) {
            AuditLogSink::write(*priority, record);
        }
    }
    return made;
}
