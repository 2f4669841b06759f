/*
 * Reports which groups a select reply returned: the constructor counts the reply as a success or a
 * failure, and handleEvent lists the group ids through the shared template.
 */
#include "gui/log/client/selectgrouplogevent.h"

#include "selectgroupreply.pb.h"

SelectGroupLogEvent::SelectGroupLogEvent(common::Opcode majorOpcode,
                                         common::Opcode minorOpcode,
                                         std::string const& request,
                                         common::Ercode majorErcode,
                                         common::Ercode minorErcode,
                                         std::string const& reply,
                                         QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // Severity 1 is shared by the select events, below the 4 of a terminated session.
    describe(45, tr("Name"), cef::Severity(1), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

SelectGroupLogEvent::~SelectGroupLogEvent() = default;

bool SelectGroupLogEvent::handleEvent()
{
    // The label is marked for translation here but passed on as the plain key.
    return addListedIdKeys(&SelectGroupReply::group, &Group::group_id,
                           QT_TRANSLATE_NOOP("ClientLogEvent", "groupIdList"));
}
