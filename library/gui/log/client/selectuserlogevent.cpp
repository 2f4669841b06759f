/*
 * Reports which users a select reply returned, as a list of ids with no names, following the same
 * path as the other select events.
 */
#include "gui/log/client/selectuserlogevent.h"

#include "selectuserreply.pb.h"

SelectUserLogEvent::SelectUserLogEvent(common::Opcode majorOpcode,
                                       common::Opcode minorOpcode,
                                       std::string const& request,
                                       common::Ercode majorErcode,
                                       common::Ercode minorErcode,
                                       std::string const& reply,
                                       QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // Takes the next number of the outcome at hand; the other outcome's counter stays as it was.
    describe(52, tr("Name"), cef::Severity(1), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

SelectUserLogEvent::~SelectUserLogEvent() = default;

bool SelectUserLogEvent::handleEvent()
{
    // An empty list after a success gives false and so no record; after a failure it gives true.
    return addListedIdKeys(&SelectUserReply::user, &User::user_id, QT_TRANSLATE_NOOP("ClientLogEvent", "userIdList"));
}
