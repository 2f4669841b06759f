/*
 * Builds the audit entry for storing a new folder, handing the shared addNewRecordKeys helper the
 * reply type, the request type and a way to reach the folder.
 */
#include "gui/log/client/insertfolderlogevent.h"

#include "insertfolderreply.pb.h"
#include "insertfolderrequest.pb.h"

InsertFolderLogEvent::InsertFolderLogEvent(common::Opcode majorOpcode,
                                           common::Opcode minorOpcode,
                                           std::string const& request,
                                           common::Ercode majorErcode,
                                           common::Ercode minorErcode,
                                           std::string const& reply,
                                           QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    describe(26, tr("Name"), cef::Severity(4), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

InsertFolderLogEvent::~InsertFolderLogEvent() = default;

bool InsertFolderLogEvent::handleEvent()
{
    // Both types must offer folder() for this one lambda to compile. Returning Folder const& hands
    // back the message's own folder instead of a copy.
    return addNewRecordKeys<InsertFolderReply, InsertFolderRequest>(
        [](auto const& message) -> Folder const& { return message.folder(); });
}
