#include "component/servicerouter.h"

#include "core/lib/common.h"

#include "gui/log/client/authenticateuserlogevent.h"
#include "gui/log/client/copydocumenttoclipboardlogevent.h"
#include "gui/log/client/copymessagetoclipboardlogevent.h"
#include "gui/log/client/deletedocumentlogevent.h"
#include "gui/log/client/deletefolderlogevent.h"
#include "gui/log/client/deletemessagedocumentlogevent.h"
#include "gui/log/client/deletemessagelogevent.h"
#include "gui/log/client/deletemessageuserlogevent.h"
#include "gui/log/client/exportdocumenttopdffilelogevent.h"
#include "gui/log/client/exportdocumenttotextfilelogevent.h"
#include "gui/log/client/exportmessagetopdffilelogevent.h"
#include "gui/log/client/exportmessagetotextfilelogevent.h"
#include "gui/log/client/insertdocumentkeylogevent.h"
#include "gui/log/client/insertdocumentlogevent.h"
#include "gui/log/client/insertfolderkeylogevent.h"
#include "gui/log/client/insertfolderlogevent.h"
#include "gui/log/client/insertmessagedocumentlogevent.h"
#include "gui/log/client/insertmessagelogevent.h"
#include "gui/log/client/insertmessageuserlogevent.h"
#include "gui/log/client/pastedocumentfromclipboardlogevent.h"
#include "gui/log/client/pastemessagefromclipboardlogevent.h"
#include "gui/log/client/printdocumentlogevent.h"
#include "gui/log/client/printmessagelogevent.h"
#include "gui/log/client/selectdocumentlogevent.h"
#include "gui/log/client/selectfolderlogevent.h"
#include "gui/log/client/selectmessagelogevent.h"
#include "gui/log/client/selectuserlogevent.h"
#include "gui/log/client/terminateusersessionlogevent.h"
#include "gui/log/client/updatedocumentlogevent.h"
#include "gui/log/client/updatefolderlogevent.h"
#include "gui/log/client/updatemessagelogevent.h"

#include <map>

namespace {

// The record of one reply or local request, made by the audit event class
// that the operation names; the event object lives only for this call.
template <typename Event>
std::string ReplyRecord(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode,
                        std::string const& request,
                        common::Ercode const majorErcode,
                        common::Ercode const minorErcode,
                        std::string const& reply)
{
    Event event(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, nullptr);
    return event();
}

template <typename Event>
std::string RequestRecord(common::Opcode const majorOpcode,
                          common::Opcode const minorOpcode,
                          std::string const& request)
{
    Event event(majorOpcode, minorOpcode, request, nullptr);
    return event();
}

using ReplyRecordMaker = std::string (*)(
    common::Opcode, common::Opcode, std::string const&, common::Ercode, common::Ercode, std::string const&);
using RequestRecordMaker = std::string (*)(common::Opcode, common::Opcode, std::string const&);

template <typename RecordMaker>
struct Audit
{
    common::Evcode auditEventCode;
    RecordMaker record;
};

std::map<common::Opcode, Audit<ReplyRecordMaker>> const& AuditedReplies()
{
    static std::map<common::Opcode, Audit<ReplyRecordMaker>> const audits{
        {common::AuthenticateUserOp, {common::AuthenticateUserEv, &ReplyRecord<AuthenticateUserLogEvent>}},
        {common::DeleteDocumentOp, {common::DeleteDocumentEv, &ReplyRecord<DeleteDocumentLogEvent>}},
        {common::DeleteFolderOp, {common::DeleteFolderEv, &ReplyRecord<DeleteFolderLogEvent>}},
        {common::DeleteMessageDocumentOp,
         {common::DeleteMessageDocumentEv, &ReplyRecord<DeleteMessageDocumentLogEvent>}},
        {common::DeleteMessageOp, {common::DeleteMessageEv, &ReplyRecord<DeleteMessageLogEvent>}},
        {common::DeleteMessageUserOp, {common::DeleteMessageUserEv, &ReplyRecord<DeleteMessageUserLogEvent>}},
        {common::InsertDocumentKeyOp, {common::InsertDocumentKeyEv, &ReplyRecord<InsertDocumentKeyLogEvent>}},
        {common::InsertDocumentOp, {common::InsertDocumentEv, &ReplyRecord<InsertDocumentLogEvent>}},
        {common::InsertFolderKeyOp, {common::InsertFolderKeyEv, &ReplyRecord<InsertFolderKeyLogEvent>}},
        {common::InsertFolderOp, {common::InsertFolderEv, &ReplyRecord<InsertFolderLogEvent>}},
        {common::InsertMessageDocumentOp,
         {common::InsertMessageDocumentEv, &ReplyRecord<InsertMessageDocumentLogEvent>}},
        {common::InsertMessageOp, {common::InsertMessageEv, &ReplyRecord<InsertMessageLogEvent>}},
        {common::InsertMessageUserOp, {common::InsertMessageUserEv, &ReplyRecord<InsertMessageUserLogEvent>}},
        {common::SelectDocumentOp, {common::SelectDocumentEv, &ReplyRecord<SelectDocumentLogEvent>}},
        {common::SelectFolderOp, {common::SelectFolderEv, &ReplyRecord<SelectFolderLogEvent>}},
        {common::SelectMessageOp, {common::SelectMessageEv, &ReplyRecord<SelectMessageLogEvent>}},
        {common::SelectUserOp, {common::SelectUserEv, &ReplyRecord<SelectUserLogEvent>}},
        {common::TerminateUserSessionOp, {common::TerminateUserSessionEv, &ReplyRecord<TerminateUserSessionLogEvent>}},
        {common::UpdateDocumentOp, {common::UpdateDocumentEv, &ReplyRecord<UpdateDocumentLogEvent>}},
        {common::UpdateFolderOp, {common::UpdateFolderEv, &ReplyRecord<UpdateFolderLogEvent>}},
        {common::UpdateMessageOp, {common::UpdateMessageEv, &ReplyRecord<UpdateMessageLogEvent>}},
    };
    return audits;
}

std::map<common::Opcode, Audit<RequestRecordMaker>> const& LocalAuditRequests()
{
    static std::map<common::Opcode, Audit<RequestRecordMaker>> const audits{
        {common::LogEventCopyDocumentToClipboardOp,
         {common::CopyDocumentToClipboardEv, &RequestRecord<CopyDocumentToClipboardLogEvent>}},
        {common::LogEventCopyMessageToClipboardOp,
         {common::CopyMessageToClipboardEv, &RequestRecord<CopyMessageToClipboardLogEvent>}},
        {common::LogEventExportDocumentToPdfFileOp,
         {common::ExportDocumentToPdfFileEv, &RequestRecord<ExportDocumentToPdfFileLogEvent>}},
        {common::LogEventExportDocumentToTextFileOp,
         {common::ExportDocumentToTextFileEv, &RequestRecord<ExportDocumentToTextFileLogEvent>}},
        {common::LogEventExportMessageToPdfFileOp,
         {common::ExportMessageToPdfFileEv, &RequestRecord<ExportMessageToPdfFileLogEvent>}},
        {common::LogEventExportMessageToTextFileOp,
         {common::ExportMessageToTextFileEv, &RequestRecord<ExportMessageToTextFileLogEvent>}},
        {common::LogEventPasteDocumentFromClipboardOp,
         {common::PasteDocumentFromClipboardEv, &RequestRecord<PasteDocumentFromClipboardLogEvent>}},
        {common::LogEventPasteMessageFromClipboardOp,
         {common::PasteMessageFromClipboardEv, &RequestRecord<PasteMessageFromClipboardLogEvent>}},
        {common::LogEventPrintDocumentOp, {common::PrintDocumentEv, &RequestRecord<PrintDocumentLogEvent>}},
        {common::LogEventPrintMessageOp, {common::PrintMessageEv, &RequestRecord<PrintMessageLogEvent>}},
    };
    return audits;
}

} // namespace

ServiceRouter::ServiceRouter(QObject* parent)
    : AbstractServiceRouter(parent)
{
}

void ServiceRouter::receiveReply(common::Opcode const majorOpcode,
                                 common::Opcode const minorOpcode,
                                 std::string const& request,
                                 common::Ercode const majorErcode,
                                 common::Ercode const minorErcode,
                                 std::string const& reply)
{
    auto const audit = AuditedReplies().find(majorOpcode);
    if (audit != AuditedReplies().end()) {
        emit deliverEvent(common::LogEventEv, audit->second.auditEventCode,
                          audit->second.record(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply));
    }
    emit deliverReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void ServiceRouter::receiveRequest(common::Opcode const majorOpcode,
                                   common::Opcode const minorOpcode,
                                   std::string const& request)
{
    auto const audit = LocalAuditRequests().find(majorOpcode);
    if (audit == LocalAuditRequests().end()) {
        emit deliverRequest(majorOpcode, minorOpcode, request);
        return;
    }
    emit deliverEvent(common::LogEventEv, audit->second.auditEventCode,
                      audit->second.record(majorOpcode, minorOpcode, request));
}
