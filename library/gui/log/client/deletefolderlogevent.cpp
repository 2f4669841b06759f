/*
 * Builds the audit entry for a folder deletion: the constructor describes the event, and
 * handleEvent later decodes the request to name the folder.
 */
#include "gui/log/client/deletefolderlogevent.h"

#include "gui/log/client/auditedrecord.h"

#include "deletefolderrequest.pb.h"

DeleteFolderLogEvent::DeleteFolderLogEvent(common::Opcode majorOpcode,
                                           common::Opcode minorOpcode,
                                           std::string const& request,
                                           common::Ercode majorErcode,
                                           common::Ercode minorErcode,
                                           std::string const& reply,
                                           QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // The two counters are static per event class, so every DeleteFolderLogEvent passes the same
    // pair.
    describe(9, tr("Name"), cef::Severity(5), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

DeleteFolderLogEvent::~DeleteFolderLogEvent() = default;

bool DeleteFolderLogEvent::handleEvent()
{
    DeleteFolderRequest request;
    // If the request does not parse, && stops before any record keys are added and the event
    // reports false.
    return parse(request, m_request) && addRecordKeys(AuditedRecord::from(request.folder()));
}
