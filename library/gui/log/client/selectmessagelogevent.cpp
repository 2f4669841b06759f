/*
 * Reports which messages a select reply returned, by id and without subject or text. The reply is
 * counted at construction and parsed only when the event is called and audited.
 */
#include "gui/log/client/selectmessagelogevent.h"

#include "selectmessagereply.pb.h"

SelectMessageLogEvent::SelectMessageLogEvent(common::Opcode majorOpcode,
                                             common::Opcode minorOpcode,
                                             std::string const& request,
                                             common::Ercode majorErcode,
                                             common::Ercode minorErcode,
                                             std::string const& reply,
                                             QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    describe(48, tr("Name"), cef::Severity(1), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

SelectMessageLogEvent::~SelectMessageLogEvent() = default;

bool SelectMessageLogEvent::handleEvent()
{
    // Reply and row types come from namespace vesk, unlike those of the other selects. The id
    // accessor is applied to each row in turn.
    return addListedIdKeys(&vesk::SelectMessageReply::message, &vesk::Message::message_id,
                           QT_TRANSLATE_NOOP("ClientLogEvent", "messageIdList"));
}
