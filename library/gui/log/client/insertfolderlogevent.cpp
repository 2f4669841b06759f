#include "gui/log/client/insertfolderlogevent.h"

#include "insertfolderrequest.pb.h"
#include "insertfolderreply.pb.h"

InsertFolderLogEvent::InsertFolderLogEvent(common::Opcode majorOpcode,
                                           common::Opcode minorOpcode,
                                           const std::string& request,
                                           common::Ercode majorErcode,
                                           common::Ercode minorErcode,
                                           const std::string& reply,
                                           QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    describe(26, tr("Name"), cef::Severity(4), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

InsertFolderLogEvent::~InsertFolderLogEvent() = default;

bool InsertFolderLogEvent::handleEvent()
{
    return addNewRecordKeys<InsertFolderReply, InsertFolderRequest>(
        [](const auto& message) -> const Folder& { return message.folder(); });
}
