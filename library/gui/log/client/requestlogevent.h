#ifndef QUORVANE_GUI_LOG_CLIENT_REQUESTLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_REQUESTLOGEVENT_H

#include "core/lib/common.h"
#include "gui/log/client/clientlogevent.h"

#include <cstdint>
#include <string>
#include <vector>

// An audit event made from a local request that never reaches the server:
// text of a document or message leaving or entering the client's keeping.
// Its records carry no outcome.
class RequestLogEvent : public ClientLogEvent
{
    Q_OBJECT

public:
    RequestLogEvent(common::Opcode majorOpcode,
                    common::Opcode minorOpcode,
                    std::string const& request,
                    QObject* parent = nullptr);
    ~RequestLogEvent() override;

    // The record, or none.
    virtual std::vector<std::string> operator()();

protected:
    // The way the text travels, as deviceDirection writes it.
    enum Direction
    {
        Inbound = 0,
        Outbound = 1
    };

    // Fixes the class id, name and severity, then counts the request and
    // adds cnt.
    void describe(std::int32_t classId, QString const& name, cef::Severity severity, std::uint32_t& cnt);

    // The record's id and, with the details bit, the direction, the size of
    // the text (out or in) and the record's name.
    bool addTransferKeys(AuditedRecord const& record, Direction direction, std::uint32_t size);

    common::Opcode m_majorOpcode;
    common::Opcode m_minorOpcode;
    std::string m_request;
};

#endif
