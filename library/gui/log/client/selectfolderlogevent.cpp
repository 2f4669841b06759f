/*
 * Reports which folders a select reply returned, counting the reply at construction and collecting
 * the ids from its rows when the event is called.
 */
#include "gui/log/client/selectfolderlogevent.h"

#include "selectfolderreply.pb.h"

SelectFolderLogEvent::SelectFolderLogEvent(common::Opcode majorOpcode,
                                           common::Opcode minorOpcode,
                                           std::string const& request,
                                           common::Ercode majorErcode,
                                           common::Ercode minorErcode,
                                           std::string const& reply,
                                           QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // The base constructor has stored the error code by now, which describe needs to choose
    // between the two counters.
    describe(43, tr("Name"), cef::Severity(1), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

SelectFolderLogEvent::~SelectFolderLogEvent() = default;

bool SelectFolderLogEvent::handleEvent()
{
    // Rows with ids 7 and 9 are listed as 7, 9 in the reply's own order.
    return addListedIdKeys(&SelectFolderReply::folder, &Folder::folder_id,
                           QT_TRANSLATE_NOOP("ClientLogEvent", "folderIdList"));
}
