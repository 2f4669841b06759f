#include "gui/log/client/selectuserlogevent.h"

#include "selectuserreply.pb.h"

SelectUserLogEvent::SelectUserLogEvent(common::Opcode majorOpcode,
                                       common::Opcode minorOpcode,
                                       const std::string& request,
                                       common::Ercode majorErcode,
                                       common::Ercode minorErcode,
                                       const std::string& reply,
                                       QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    describe(52, tr("Name"), cef::Severity(1), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

SelectUserLogEvent::~SelectUserLogEvent() = default;

bool SelectUserLogEvent::handleEvent()
{
    SelectUserReply reply;
    return parse(reply, m_reply)
        && addIdListKeys(reply.user(), &User::user_id, QT_TRANSLATE_NOOP("ClientLogEvent", "userIdList"));
}
