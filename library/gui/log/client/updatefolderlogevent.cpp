/*
 * Audits the reply to a folder update, whose record keys come from the folder in the request and
 * not from the reply. Construction fixes the class id, name and severity; the request is parsed
 * only when handleEvent() runs.
 */
#include "gui/log/client/updatefolderlogevent.h"

#include "gui/log/client/auditedrecord.h"

#include "updatefolderrequest.pb.h"

UpdateFolderLogEvent::UpdateFolderLogEvent(common::Opcode majorOpcode,
                                           common::Opcode minorOpcode,
                                           std::string const& request,
                                           common::Ercode majorErcode,
                                           common::Ercode minorErcode,
                                           std::string const& reply,
                                           QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    describe(58, tr("Name"), cef::Severity(4), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

UpdateFolderLogEvent::~UpdateFolderLogEvent() = default;

bool UpdateFolderLogEvent::handleEvent()
{
    UpdateFolderRequest request;
    // If parse() fails, addRecordKeys() is not reached, so no keys are taken from a half-read
    // folder.
    return parse(request, m_request) && addRecordKeys(AuditedRecord::from(request.folder()));
}
