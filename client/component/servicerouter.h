#ifndef QUORVANE_CLIENT_COMPONENT_SERVICEROUTER_H
#define QUORVANE_CLIENT_COMPONENT_SERVICEROUTER_H

#include "component/abstractservicerouter.h"

#include <string>
#include <vector>

// Turns bus traffic into audit records. Before it passes up the reply of an
// audited server operation it sends that operation's audit record up as an
// event, so every window sees the record before the reply; the local audit
// requests (copies, exports, pastes and prints) end here as audit events and
// go no deeper. The event goes up even when no record is made, with an empty
// text; a select whose id list is spread over several records sends one
// event per record, in order.
class ServiceRouter : public AbstractServiceRouter
{
    Q_OBJECT

public:
    explicit ServiceRouter(QObject* parent = nullptr);

public slots:
    void receiveReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode = common::NoOp,
                      std::string const& request = std::string(),
                      common::Ercode const majorErcode = common::NoEr,
                      common::Ercode const minorErcode = common::NoEr,
                      std::string const& reply = std::string()) override;
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;

private:
    void deliverAuditEvents(common::Evcode const auditEventCode, std::vector<std::string> const& records);
};

#endif
