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
#include <vector>

namespace {

// The records of one reply or local request, made by the audit event class
// that the operation names; the event object lives only for this call.
template <typename Event>
std::vector<std::string> ReplyRecords(common::Opcode const majorOpcode,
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
std::vector<std::string> RequestRecords(common::Opcode const majorOpcode,
                                        common::Opcode const minorOpcode,
                                        std::string const& request)
{
    Event event(majorOpcode, minorOpcode, request, nullptr);
    return event();
}

using ReplyRecordMaker = std::vector<std::string> (*)(
    common::Opcode, common::Opcode, std::string const&, common::Ercode, common::Ercode, std::string const&);
using RequestRecordMaker = std::vector<std::string> (*)(common::Opcode, common::Opcode, std::string const&);

template <typename RecordMaker>
struct Audit
{
    common::Evcode auditEventCode;
    RecordMaker records;
};

std::map<common::Opcode, Audit<ReplyRecordMaker>> const& AuditedReplies()
{
    static std::map<common::Opcode, Audit<ReplyRecordMaker>> const audits{
        {common::AuthenticateUserOp, {common::AuthenticateUserEv, &ReplyRecords<AuthenticateUserLogEvent>}},
        {common::DeleteDocumentOp, {common::DeleteDocumentEv, &ReplyRecords<DeleteDocumentLogEvent>}},
        {common::DeleteFolderOp, {common::DeleteFolderEv, &ReplyRecords<DeleteFolderLogEvent>}},
        {common::DeleteMessageDocumentOp,
         {common::DeleteMessageDocumentEv, &ReplyRecords<DeleteMessageDocumentLogEvent>}},
        {common::DeleteMessageOp, {common::DeleteMessageEv, &ReplyRecords<DeleteMessageLogEvent>}},
        {common::DeleteMessageUserOp, {common::DeleteMessageUserEv, &ReplyRecords<DeleteMessageUserLogEvent>}},
        {common::InsertDocumentKeyOp, {common::InsertDocumentKeyEv, &ReplyRecords<InsertDocumentKeyLogEvent>}},
        {common::InsertDocumentOp, {common::InsertDocumentEv, &ReplyRecords<InsertDocumentLogEvent>}},
        {common::InsertFolderKeyOp, {common::InsertFolderKeyEv, &ReplyRecords<InsertFolderKeyLogEvent>}},
        {common::InsertFolderOp, {common::InsertFolderEv, &ReplyRecords<InsertFolderLogEvent>}},
        {common::InsertMessageDocumentOp,
         {common::InsertMessageDocumentEv, &ReplyRecords<InsertMessageDocumentLogEvent>}},
        {common::InsertMessageOp, {common::InsertMessageEv, &ReplyRecords<InsertMessageLogEvent>}},
        {common::InsertMessageUserOp, {common::InsertMessageUserEv, &ReplyRecords<InsertMessageUserLogEvent>}},
        {common::SelectDocumentOp, {common::SelectDocumentEv, &ReplyRecords<SelectDocumentLogEvent>}},
        {common::SelectFolderOp, {common::SelectFolderEv, &ReplyRecords<SelectFolderLogEvent>}},
        {common::SelectMessageOp, {common::SelectMessageEv, &ReplyRecords<SelectMessageLogEvent>}},
        {common::SelectUserOp, {common::SelectUserEv, &ReplyRecords<SelectUserLogEvent>}},
        {common::TerminateUserSessionOp, {common::TerminateUserSessionEv, &ReplyRecords<TerminateUserSessionLogEvent>}},
        {common::UpdateDocumentOp, {common::UpdateDocumentEv, &ReplyRecords<UpdateDocumentLogEvent>}},
        {common::UpdateFolderOp, {common::UpdateFolderEv, &ReplyRecords<UpdateFolderLogEvent>}},
        {common::UpdateMessageOp, {common::UpdateMessageEv, &ReplyRecords<UpdateMessageLogEvent>}},
    };
    return audits;
}

std::map<common::Opcode, Audit<RequestRecordMaker>> const& LocalAuditRequests()
{
    static std::map<common::Opcode, Audit<RequestRecordMaker>> const audits{
        {common::LogEventCopyDocumentToClipboardOp,
         {common::CopyDocumentToClipboardEv, &RequestRecords<CopyDocumentToClipboardLogEvent>}},
        {common::LogEventCopyMessageToClipboardOp,
         {common::CopyMessageToClipboardEv, &RequestRecords<CopyMessageToClipboardLogEvent>}},
        {common::LogEventExportDocumentToPdfFileOp,
         {common::ExportDocumentToPdfFileEv, &RequestRecords<ExportDocumentToPdfFileLogEvent>}},
        {common::LogEventExportDocumentToTextFileOp,
         {common::ExportDocumentToTextFileEv, &RequestRecords<ExportDocumentToTextFileLogEvent>}},
        {common::LogEventExportMessageToPdfFileOp,
         {common::ExportMessageToPdfFileEv, &RequestRecords<ExportMessageToPdfFileLogEvent>}},
        {common::LogEventExportMessageToTextFileOp,
         {common::ExportMessageToTextFileEv, &RequestRecords<ExportMessageToTextFileLogEvent>}},
        {common::LogEventPasteDocumentFromClipboardOp,
         {common::PasteDocumentFromClipboardEv, &RequestRecords<PasteDocumentFromClipboardLogEvent>}},
        {common::LogEventPasteMessageFromClipboardOp,
         {common::PasteMessageFromClipboardEv, &RequestRecords<PasteMessageFromClipboardLogEvent>}},
        {common::LogEventPrintDocumentOp, {common::PrintDocumentEv, &RequestRecords<PrintDocumentLogEvent>}},
        {common::LogEventPrintMessageOp, {common::PrintMessageEv, &RequestRecords<PrintMessageLogEvent>}},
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
        deliverAuditEvents(audit->second.auditEventCode,
                           audit->second.records(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply));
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
    deliverAuditEvents(audit->second.auditEventCode, audit->second.records(majorOpcode, minorOpcode, request));
}

void ServiceRouter::deliverAuditEvents(common::Evcode const auditEventCode, std::vector<std::string> const& records)
{
    if (records.empty()) {
        emit deliverEvent(common::LogEventEv, auditEventCode, std::string());
        return;
    }
    for (std::string const& record : records) {
        emit deliverEvent(common::LogEventEv, auditEventCode, record);
    }
}
