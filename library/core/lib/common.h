/*
 * Gives every operation, event and error a fixed number as a plain 32-bit constant, with no logic
 * of its own. Low numbers are those the server also reads, high ones stay in the client, so the
 * range shows where a code belongs. A code means something only together with its kind: 0x7FFFFFFE
 * is CloseDocumentEditorOp, ApplicationStartEv and ServiceNoReplyEr at once. In each kind the
 * neutral value is 1, and 0 names nothing.
 */
#ifndef QUORVANE_CORE_LIB_COMMON_H
#define QUORVANE_CORE_LIB_COMMON_H

#include <cstdint>

// Operation, event and error codes. They travel in pairs (major, minor) on
// the component bus and in the message header, so the server reads the very
// same numbers: never renumber a value.
//
// Server operations count up from 1; client-local values (local requests,
// purpose tags, client-local events, the no-reply error) count down from
// 0x7FFFFFFE. The three kinds are separate spaces: one number can name an
// operation and, independently, an event.
namespace common {

// The three names are aliases of one integer type, so the compiler accepts an event where an
// operation is expected, and functions cannot be overloaded on them. The Op, Ev and Er endings are
// the only guard against a mix-up.
typedef std::uint32_t Opcode;
typedef std::uint32_t Evcode;
typedef std::uint32_t Ercode;

// Server operations.
const Opcode NoOp = 1;
const Opcode AuthenticateUserOp = 2;
// The delete operations run from 3 to 15, and the insert operations follow in the same order 13
// higher: DeleteDictionaryOp 3 and InsertDictionaryOp 16, DeleteUserOp 15 and InsertUserOp 28.
const Opcode DeleteDictionaryOp = 3;
const Opcode DeleteDocumentKeyOp = 4;
const Opcode DeleteDocumentOp = 5;
const Opcode DeleteFolderKeyOp = 6;
const Opcode DeleteFolderOp = 7;
const Opcode DeleteGroupKeyOp = 8;
const Opcode DeleteGroupOp = 9;
const Opcode DeleteMessageDocumentOp = 10;
const Opcode DeleteMessageFolderOp = 11;
const Opcode DeleteMessageOp = 12;
const Opcode DeleteMessageUserOp = 13;
const Opcode DeleteUserGroupOp = 14;
const Opcode DeleteUserOp = 15;
const Opcode InsertDictionaryOp = 16;
const Opcode InsertDocumentKeyOp = 17;
const Opcode InsertDocumentOp = 18;
const Opcode InsertFolderKeyOp = 19;
const Opcode InsertFolderOp = 20;
const Opcode InsertGroupKeyOp = 21;
const Opcode InsertGroupOp = 22;
const Opcode InsertMessageDocumentOp = 23;
const Opcode InsertMessageFolderOp = 24;
const Opcode InsertMessageOp = 25;
const Opcode InsertMessageUserOp = 26;
const Opcode InsertUserGroupOp = 27;
const Opcode InsertUserOp = 28;
const Opcode SelectDictionaryOp = 29;
const Opcode SelectDocumentKeyOp = 30;
const Opcode SelectDocumentOp = 31;
const Opcode SelectFolderKeyOp = 32;
const Opcode SelectFolderOp = 33;
const Opcode SelectGroupKeyOp = 34;
const Opcode SelectGroupOp = 35;
// Has no counterpart among the inserts, deletes and updates, so it shifts what follows:
// InsertGroupOp 22 and SelectGroupOp 35 are 13 apart, but InsertMessageDocumentOp 23 and
// SelectMessageDocumentOp 37 are 14 apart. Never compute one code from another; use the names.
const Opcode SelectMessageChainOp = 36;
const Opcode SelectMessageDocumentOp = 37;
const Opcode SelectMessageFolderOp = 38;
const Opcode SelectMessageOp = 39;
const Opcode SelectMessageUserOp = 40;
const Opcode SelectUserGroupOp = 41;
const Opcode SelectUserOp = 42;
const Opcode TerminateUserSessionOp = 43;
const Opcode UpdateDictionaryOp = 44;
const Opcode UpdateDocumentKeyOp = 45;
const Opcode UpdateDocumentOp = 46;
const Opcode UpdateFolderKeyOp = 47;
const Opcode UpdateFolderOp = 48;
const Opcode UpdateGroupKeyOp = 49;
const Opcode UpdateGroupOp = 50;
const Opcode UpdateMessageDocumentOp = 51;
const Opcode UpdateMessageFolderOp = 52;
const Opcode UpdateMessageOp = 53;
const Opcode UpdateMessageUserOp = 54;
const Opcode UpdateUserGroupOp = 55;
const Opcode UpdateUserOp = 56;
// The webpage operations stand after the alphabetical run, in an order of their own, so that 2 to
// 56 keep their numbers. A later server operation has to be appended in the same way, as inserting
// it by name would shift the codes behind it.
const Opcode InsertDocumentWebpageOp = 57;
const Opcode UpdateDocumentWebpageOp = 58;
const Opcode DeleteDocumentWebpageOp = 59;
const Opcode SelectDocumentWebpageOp = 60;

// Client-local operations and purpose tags (minors of other operations),
// counted down; the gaps are values the client does not use.
const Opcode CloseDocumentEditorOp = 0x7FFFFFFE;
const Opcode CloseMessageEditorOp = 0x7FFFFFFD;
const Opcode CopyDocumentOp = 0x7FFFFFFC;
const Opcode DisplayDocumentRevisionOp = 0x7FFFFFFB;
const Opcode ListDocumentKeysOp = 0x7FFFFFFA;
const Opcode ListFolderKeysOp = 0x7FFFFFF9;
const Opcode LoadUrlOp = 0x7FFFFFF6;
// These ten tags have their own numbers, different from those of the audit events with similar
// names. LogEventPrintDocumentOp is 0x7FFFFFEB, while PrintDocumentEv is 0x7FFFFFDC; read as an
// event, 0x7FFFFFEB would be ExportMessageToPdfFileEv.
const Opcode LogEventCopyDocumentToClipboardOp = 0x7FFFFFF3;
const Opcode LogEventCopyMessageToClipboardOp = 0x7FFFFFF2;
const Opcode LogEventExportDocumentToPdfFileOp = 0x7FFFFFF1;
const Opcode LogEventExportDocumentToTextFileOp = 0x7FFFFFF0;
const Opcode LogEventExportMessageToPdfFileOp = 0x7FFFFFEF;
const Opcode LogEventExportMessageToTextFileOp = 0x7FFFFFEE;
const Opcode LogEventPasteDocumentFromClipboardOp = 0x7FFFFFED;
const Opcode LogEventPasteMessageFromClipboardOp = 0x7FFFFFEC;
const Opcode LogEventPrintDocumentOp = 0x7FFFFFEB;
const Opcode LogEventPrintMessageOp = 0x7FFFFFEA;
const Opcode MoveDocumentOp = 0x7FFFFFE9;
const Opcode MoveFolderOp = 0x7FFFFFE8;
const Opcode MoveMessageOp = 0x7FFFFFE6;
const Opcode NewDocumentBrowserOp = 0x7FFFFFE5;
const Opcode NewDocumentKeysOp = 0x7FFFFFE4;
const Opcode NewFolderKeysOp = 0x7FFFFFE3;
const Opcode NewMessageBrowserOp = 0x7FFFFFE2;
const Opcode NewUserGroupBrowserOp = 0x7FFFFFE0;
const Opcode NewWebBrowserOp = 0x7FFFFFDF;
const Opcode OpenDocumentKeyOp = 0x7FFFFFDE;
const Opcode OpenDocumentKeyringOp = 0x7FFFFFDD;
// The server has no operation called open; its nearest relative by name, SelectDocumentOp, is 31.
// The two are separate codes and cannot stand in for each other.
const Opcode OpenDocumentOp = 0x7FFFFFDC;
const Opcode OpenFolderKeyOp = 0x7FFFFFDB;
const Opcode OpenFolderKeyringOp = 0x7FFFFFDA;
const Opcode OpenFolderOp = 0x7FFFFFD9;
const Opcode OpenGroupKeyOp = 0x7FFFFFD8;
const Opcode OpenMessageOp = 0x7FFFFFD5;
const Opcode OpenUserOp = 0x7FFFFFD4;
const Opcode RenameDocumentOp = 0x7FFFFFD3;
const Opcode RenameFolderOp = 0x7FFFFFD2;
const Opcode RestoreDocumentOp = 0x7FFFFFD0;
const Opcode RevisionHistoryOp = 0x7FFFFFCF;
const Opcode StartClockOp = 0x7FFFFFCE;
const Opcode StopClockOp = 0x7FFFFFCD;
const Opcode SearchFolderKeyDocumentsOp = 0x7FFFFFCC;
// The event with the same stem has another number, 0x7FFFFFD0, which as an operation is
// RestoreDocumentOp. Pick the constant by its ending when an operation leads to an event.
const Opcode UpdateDocumentEditorOptionsOp = 0x7FFFFFCA;
const Opcode UpdateWebBrowserOptionsOp = 0x7FFFFFC1;

// Events.
const Evcode NoEv = 1;
// These events share one number space with the audit codes below: AuthenticateUserEv, 0x7FFFFFFD,
// lies between this value and ClockTickEv. A new event must be checked against both lists, since a
// duplicate compiles unless both values meet as case labels in one switch.
const Evcode ApplicationStartEv = 0x7FFFFFFE;
const Evcode ClockTickEv = 0x7FFFFFFC;
// As a major this says only that an audit record is carried; which one is known from the minor, so
// a receiver has to look at both.
const Evcode LogEventEv = 0x7FFFFFDF;
const Evcode UpdateDocumentEditorOptionsEv = 0x7FFFFFD0;
const Evcode UpdateWebBrowserOptionsEv = 0x7FFFFFBF;

// Audit event codes: the minor of a LogEventEv event names the audit event
// class whose record the event carries.
const Evcode AuthenticateUserEv = 0x7FFFFFFD;
const Evcode CopyDocumentToClipboardEv = 0x7FFFFFF9;
const Evcode CopyMessageToClipboardEv = 0x7FFFFFF8;
const Evcode DeleteDocumentEv = 0x7FFFFFF7;
const Evcode DeleteFolderEv = 0x7FFFFFF4;
const Evcode DeleteMessageDocumentEv = 0x7FFFFFF1;
const Evcode DeleteMessageEv = 0x7FFFFFF0;
const Evcode DeleteMessageUserEv = 0x7FFFFFEF;
const Evcode ExportDocumentToPdfFileEv = 0x7FFFFFED;
const Evcode ExportDocumentToTextFileEv = 0x7FFFFFEC;
const Evcode ExportMessageToPdfFileEv = 0x7FFFFFEB;
const Evcode ExportMessageToTextFileEv = 0x7FFFFFEA;
// Audit codes are not the codes of the operations they resemble: InsertDocumentOp is 18, and
// 0x7FFFFFE9 read as an operation is MoveDocumentOp. Going from one to the other needs an explicit
// mapping.
const Evcode InsertDocumentEv = 0x7FFFFFE9;
const Evcode InsertDocumentKeyEv = 0x7FFFFFE8;
const Evcode InsertFolderEv = 0x7FFFFFE7;
const Evcode InsertFolderKeyEv = 0x7FFFFFE6;
const Evcode InsertMessageDocumentEv = 0x7FFFFFE3;
const Evcode InsertMessageEv = 0x7FFFFFE2;
const Evcode InsertMessageUserEv = 0x7FFFFFE1;
const Evcode PasteDocumentFromClipboardEv = 0x7FFFFFDE;
const Evcode PasteMessageFromClipboardEv = 0x7FFFFFDD;
const Evcode PrintDocumentEv = 0x7FFFFFDC;
const Evcode PrintMessageEv = 0x7FFFFFDB;
const Evcode SelectDocumentEv = 0x7FFFFFDA;
const Evcode SelectFolderEv = 0x7FFFFFD8;
const Evcode SelectMessageEv = 0x7FFFFFD4;
const Evcode SelectUserEv = 0x7FFFFFD3;
const Evcode TerminateUserSessionEv = 0x7FFFFFD2;
const Evcode UpdateDocumentEv = 0x7FFFFFCF;
const Evcode UpdateFolderEv = 0x7FFFFFCB;
const Evcode UpdateMessageEv = 0x7FFFFFC3;

// Errors. 1 to 44 come from the server in the reply header (2 has no name);
// ServiceNoReplyEr is made by the client, with minor 0, when an exchange
// brought no reply.
const Ercode NoEr = 1;
// Success is NoEr, which is 1, so a result must be compared with NoEr and not tested for being
// nonzero.
const Ercode DatabaseEr = 3;
const Ercode DatabaseExecuteStatementEr = 4;
const Ercode DatabasePrepareStatementEr = 5;
const Ercode ProtoParseFromStringEr = 6;
const Ercode ProtoSerializeToStringEr = 7;
const Ercode ServiceBadDocumentIdEr = 8;
const Ercode ServiceBadDocumentKeyIdEr = 9;
const Ercode ServiceBadDocumentSysEndEr = 10;
const Ercode ServiceBadFolderIdEr = 11;
const Ercode ServiceBadFolderKeyIdEr = 12;
const Ercode ServiceBadGroupIdEr = 13;
const Ercode ServiceBadGroupKeyIdEr = 14;
const Ercode ServiceBadIdEr = 15;
const Ercode ServiceBadMessageDocumentDocumentIdEr = 16;
const Ercode ServiceBadMessageDocumentMessageIdEr = 17;
const Ercode ServiceBadMessageFolderIdEr = 18;
const Ercode ServiceBadMessageFolderNameEr = 19;
const Ercode ServiceBadMessageFolderParentIdEr = 20;
const Ercode ServiceBadMessageFolderUserIdEr = 21;
const Ercode ServiceBadMessageIdEr = 22;
const Ercode ServiceBadMessageSubjectEr = 23;
const Ercode ServiceBadMessageTimeDifferentialEr = 24;
const Ercode ServiceBadMessageUserIdEr = 25;
const Ercode ServiceBadMessageUserMessageIdEr = 26;
const Ercode ServiceBadMessageUserUserIdEr = 27;
const Ercode ServiceBadNameEr = 28;
const Ercode ServiceBadPasswordEr = 29;
const Ercode ServiceBadSequenceValueEr = 30;
const Ercode ServiceBadServerTimezoneEr = 31;
const Ercode ServiceBadSessionIdEr = 32;
const Ercode ServiceBadUserGroupGroupIdEr = 33;
const Ercode ServiceBadUserGroupIdEr = 34;
const Ercode ServiceBadUserIdEr = 35;
const Ercode ServiceCannotAllocateMessageBlockEr = 36;
const Ercode ServiceDecryptionAuthenticationEr = 37;
const Ercode ServiceEncryptionAuthenticationEr = 38;
const Ercode ServiceInsertSessionRecordEr = 39;
const Ercode ServiceInvalidMajorProtocolEr = 40;
const Ercode ServiceInvalidMinorProtocolEr = 41;
const Ercode ServiceNoDataFoundEr = 42;
const Ercode ServiceNoUserFoundEr = 43;
const Ercode ServiceVerifyMessageDatabaseEr = 44;
// Lies far above the server's 1 to 44, so a missing reply cannot be confused with an error that
// the server reported.
const Ercode ServiceNoReplyEr = 0x7FFFFFFE;

// The highest id of a system user; ordinary users have higher ids.
const std::uint32_t MaximumSystemUserId = 99999;

} // namespace common

#endif // QUORVANE_CORE_LIB_COMMON_H
