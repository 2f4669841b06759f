/*
 * Turns a local request into at most one audit record. A subclass constructor calls describe to
 * set the fixed fields and take a number, and calling the object then lets the subclass's
 * handleEvent add its keys, usually through addTransferKeys.
 */
#include "gui/log/client/requestlogevent.h"

#include "gui/log/client/auditedrecord.h"

RequestLogEvent::RequestLogEvent(common::Opcode majorOpcode,
                                 common::Opcode minorOpcode,
                                 std::string const& request,
                                 QObject* parent)
    : ClientLogEvent(parent)
    , m_majorOpcode(majorOpcode)
    , m_minorOpcode(minorOpcode)
    , m_request(request)
{
}

RequestLogEvent::~RequestLogEvent() = default;

std::vector<std::string> RequestLogEvent::operator()()
{
    // auditEvent() comes first, so a request that is not audited is never parsed.
    if (auditEvent() && handleEvent()) {
        return logEvent(cef::NoOutcome);
    }
    return {};
}

void RequestLogEvent::describe(std::int32_t classId, QString const& name, cef::Severity severity, std::uint32_t& cnt)
{
    LogEvent::describe(classId, name, severity);
    // Raised before it is written, so the first event of a class, whose counter starts at 0, gets
    // cnt 1.
    addKeyValuePair("cnt", static_cast<unsigned>(++cnt));
}

// Returns false if the record gives no id keys. With details, an outbound text of size 120 adds
// deviceDirection 1 and out 120; an inbound one adds deviceDirection 0 and in 120.
bool RequestLogEvent::addTransferKeys(AuditedRecord const& record, Direction direction, std::uint32_t size)
{
    if (!addIdKeys(record)) {
        return false;
    }
    if (addEventDetails()) {
        addKeyValuePair("deviceDirection", static_cast<int>(direction));
        addKeyValuePair(direction == Outbound ? "out" : "in", static_cast<unsigned>(size));
        addNameKeys(record);
    }
    return true;
}
