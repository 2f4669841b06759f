#include "gui/log/client/selectgrouplogevent.h"

#include "selectgroupreply.pb.h"

SelectGroupLogEvent::SelectGroupLogEvent(common::Opcode majorOpcode,
                                         common::Opcode minorOpcode,
                                         const std::string& request,
                                         common::Ercode majorErcode,
                                         common::Ercode minorErcode,
                                         const std::string& reply,
                                         QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    describe(45, tr("Name"), cef::Severity(1), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

SelectGroupLogEvent::~SelectGroupLogEvent() = default;

bool SelectGroupLogEvent::handleEvent()
{
    SelectGroupReply reply;
    return parse(reply, m_reply)
        && addIdListKeys(reply.group(), &Group::group_id, QT_TRANSLATE_NOOP("ClientLogEvent", "groupIdList"));
}
