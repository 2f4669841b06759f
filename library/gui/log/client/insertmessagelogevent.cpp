#include "gui/log/client/insertmessagelogevent.h"

#include "insertmessagerequest.pb.h"
#include "insertmessagereply.pb.h"

InsertMessageLogEvent::InsertMessageLogEvent(common::Opcode majorOpcode,
                                             common::Opcode minorOpcode,
                                             const std::string& request,
                                             common::Ercode majorErcode,
                                             common::Ercode minorErcode,
                                             const std::string& reply,
                                             QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    describe(30, tr("Name"), cef::Severity(4), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

InsertMessageLogEvent::~InsertMessageLogEvent() = default;

bool InsertMessageLogEvent::handleEvent()
{
    return addNewRecordKeys<vesk::InsertMessageReply, vesk::InsertMessageRequest>(
        [](const auto& message) -> const vesk::Message& { return message.message(); });
}
