/*
 * Builds the audit entry for adding a folder key: the constructor describes the event, and
 * handleEvent decodes the request to identify the key's record and user.
 */
#include "gui/log/client/insertfolderkeylogevent.h"

#include "gui/log/client/auditedkey.h"

#include "insertfolderkeyrequest.pb.h"

InsertFolderKeyLogEvent::InsertFolderKeyLogEvent(common::Opcode majorOpcode,
                                                 common::Opcode minorOpcode,
                                                 std::string const& request,
                                                 common::Ercode majorErcode,
                                                 common::Ercode minorErcode,
                                                 std::string const& reply,
                                                 QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // Passes 27, next to the 26 of the folder insert itself.
    describe(27, tr("Name"), cef::Severity(4), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

InsertFolderKeyLogEvent::~InsertFolderKeyLogEvent() = default;

bool InsertFolderKeyLogEvent::handleEvent()
{
    InsertFolderKeyRequest request;
    // AuditedKey::from sees the folder key only after parse has succeeded; otherwise the result is
    // false.
    return parse(request, m_request) && addKeyKeys(AuditedKey::from(request.folder_key()));
}
