#ifndef QUORVANE_CLIENT_COMPONENT_AUDITEVENTCODES_H
#define QUORVANE_CLIENT_COMPONENT_AUDITEVENTCODES_H

#include "core/lib/common.h"

// The audit event codes: the minor of a LogEventEv event names the audit
// event class whose record the event carries. Counted down from 0x7FFFFFFD,
// one per class; only the classes the service router builds are here.
namespace common {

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

} // namespace common

#endif
