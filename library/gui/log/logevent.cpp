#include "gui/log/logevent.h"

#include "core/lib/registry.h"
#include "gui/log/auditlogsink.h"
#include "gui/log/logger.h"

#include <ace/OS_NS_stdio.h>
#include <ace/OS_NS_sys_utsname.h>
#include <ace/OS_NS_unistd.h>

#include <bitset>
#include <cstring>
#include <optional>
#include <vector>

namespace {
constexpr std::size_t HostNameBufferSize = 256;
constexpr long DefaultLoginNameBufferSize = 256;
constexpr std::int32_t DetailsBitOffset = 10;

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
    std::vector<char> buffer(static_cast<std::size_t>(maxLength > 0 ? maxLength : DefaultLoginNameBufferSize) + 1,
                             '\0');
    if (!ACE_OS::cuserid(buffer.data(), buffer.size() - 1)) {
        return std::nullopt;
    }
    return std::string(buffer.data());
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

void LogEvent::addEscapedPair(std::string const& key, std::string const& escapedValue)
{
    QUORVANE_ASSERT(m_cefExtension.end() == m_cefExtension.find(key));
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
    addKeyValuePair("spid", static_cast<int>(ACE_OS::getpid()));
    if (auto const host = HostName()) {
        addKeyValuePair("shost", *host);
    }
    if (auto const user = LoginName()) {
        addKeyValuePair("suser", *user);
    }
}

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

std::string LogEvent::extension() const
{
    QUORVANE_ASSERT(0 < m_cefExtension.size());
    std::string text;
    for (auto const& [key, value] : m_cefExtension) {
        if (!text.empty()) {
            text += ' ';
        }
        text += key;
        text += '=';
        text += value;
    }
    return text;
}

std::string LogEvent::logEvent(cef::Outcome outcome)
{
    assertHeaderFields();
    QUORVANE_ASSERT(cef::NullClassId != m_cefDeviceEventClassId);
    QUORVANE_ASSERT(!m_cefName.empty());
    QUORVANE_ASSERT(cef::NullSeverity != m_cefSeverity);
    QUORVANE_ASSERT(auditEvent());

    if (outcome == cef::SuccessOutcome) {
        addKeyValuePair("outcome", std::string("success"));
    } else if (outcome == cef::FailureOutcome) {
        addKeyValuePair("outcome", std::string("failure"));
    }

    const std::string record = header() + extension();
    if (auto const priority = cef::logPriority(m_cefSeverity)) {
        AuditLogSink::write(*priority, record);
    }
    return record;
}
