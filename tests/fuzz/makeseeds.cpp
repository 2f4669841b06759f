/*
 * Builds sample inputs in memory and writes each as one file, named after its case, into the
 * corpus directory of the target that reads it. Small builders fill protobuf records with fixed
 * values; wrappers then turn the serialized records into whole frames, sealed bodies, or a kind
 * byte followed by length-prefixed parts. Markup seeds skip the wrappers and are written as plain
 * text. Session key, session id, user id and part layout come from the shared header, so a change
 * there reaches writer and readers together. The directories must exist before the first write,
 * and a file or directory that cannot be made ends the run.
 */
#include "fuzz/fuzzinput.h"

#include "testserver/testframe.h"

#include "core/lib/common.h"

#include "authenticateuserreply.pb.h"
#include "authenticateuserrequest.pb.h"
#include "deletedocumentrequest.pb.h"
#include "deletemessagefolderrequest.pb.h"
#include "deletemessagerequest.pb.h"
#include "deletemessageuserreply.pb.h"
#include "insertfolderreply.pb.h"
#include "insertfolderrequest.pb.h"
#include "insertmessagefolderreply.pb.h"
#include "insertmessagereply.pb.h"
#include "securitydescriptor.pb.h"
#include "selectdocumentkeyreply.pb.h"
#include "selectfolderkeyreply.pb.h"
#include "selectfolderreply.pb.h"
#include "selectmessagefolderreply.pb.h"
#include "selectmessagereply.pb.h"
#include "selectmessageuserreply.pb.h"
#include "selectuserreply.pb.h"
#include "updatedocumentkeyrequest.pb.h"
#include "updatedocumentrequest.pb.h"
#include "updatefolderrequest.pb.h"
#include "updatemessagefolderrequest.pb.h"
#include "updatemessagereply.pb.h"
#include "updatemessagerequest.pb.h"
#include "updatemessageuserreply.pb.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/stat.h>

// Writes the seed corpora of the fuzz targets into the directory given,
// one subdirectory per target: real frames and replies, made with the test
// server's frame writer and the wire records, so that fuzzing starts from
// what the client actually reads. The seeds are made afresh by every build
// and never stored in the source tree.

namespace {

// Fixed, so that the seeds are the same on every build.
const std::string Ivec = "\x51\x0a\x93\x2c\xe4\x7b\x18\xd6\x3f\xa2\x65\xc1\x08\xbd\x74\x2e";

// Makes one level only, so the parent must already exist. A path that is already there is
// accepted, which lets the seeds be made again into the same directory.
void MakeDirectory(std::string const& path)
{
    // errno is read only after mkdir has failed, as a successful call need not reset it.
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
        std::cerr << "cannot make " << path << '\n';
        std::exit(1);
    }
}

// Replaces a file of the same name, so two seeds written to one directory need different names.
void Write(std::string const& directory, std::string const& name, std::string const& bytes)
{
    // Binary mode keeps the bytes as they are; the seeds hold zero bytes, line feeds and
    // ciphertext.
    std::ofstream file(directory + "/" + name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state and turns the write into a no-op, so this
    // one test covers both.
    if (!file) {
        std::cerr << "cannot write " << directory << "/" << name << '\n';
        std::exit(1);
    }
}

// Gives the shared session key in the type that the test server's Seal takes. The destination
// needs room for all 16 bytes, since std::copy checks no bounds.
testserver::Key SessionKey()
{
    testserver::Key key;
    std::copy(fuzzinput::SessionKey.begin(), fuzzinput::SessionKey.end(), key.begin());
    return key;
}

// The request half of the log-on seed. The server replies target demands a user name in the
// request whenever a session is made, so the name here must not be empty.
std::string LogOnRequest()
{
    AuthenticateUserRequest request;
    request.mutable_user()->set_user_name("ada.lovelace");
    request.mutable_user()->mutable_user_security_descriptor()->set_password(
        "2C26B46B68FFC68FF99B453C1D30413413422D706483BFA0F98A5E886266E7AE");
    return request.SerializeAsString();
}

// The reply half of the log-on seed, also used as the record inside a frame and a sealed body. It
// meets what the server replies target demands of an accepted log-on: a user id other than 0 and
// exactly 16 key elements.
std::string LogOnReply()
{
    AuthenticateUserReply reply;
    reply.mutable_user()->set_user_id(fuzzinput::UserId);
    reply.mutable_user()->mutable_user_security_descriptor()->set_password(
        "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08");
    reply.mutable_user()->mutable_user_security_descriptor()->set_audits(0x8030);
    // The key is a repeated field with one element per byte. Reading the bytes as unsigned keeps
    // the high ones positive: 0xd7 is added as 215.
    for (unsigned char const byte : fuzzinput::SessionKey) {
        reply.add_ekey(byte);
    }
    return reply.SerializeAsString();
}

// A recipient row reply that carries the SQL diagnostics of "no row".
template <typename RowReply>
std::string NoRowReply()
{
    // The row reply type is the template's parameter because the update and delete replies are
    // distinct types with the same diagnostics field. The record pointer below belongs to this
    // reply and is used only while it lives.
    RowReply reply;
    SQLDiagRec* const record = reply.mutable_sql_diag_rec();
    record->set_sqlc(100);
    record->set_sqls("02000");
    record->set_sqlm("no row was found");
    return reply.SerializeAsString();
}

// One message of the user's own and one of another author's.
std::string SelectMessageReply()
{
    // The vesk qualifier is needed, as the function bears the same name as the record type.
    vesk::SelectMessageReply reply;
    vesk::Message* const own = reply.add_message();
    own->set_message_id(301);
    own->set_message_user_id(fuzzinput::UserId);
    own->set_message_message_folder_id(12);
    own->set_message_subject("Quarterly figures");
    own->set_message_properties(3);
    // Message 302 has author 9, not user 7, so the server replies target lets it through a merge
    // only with a recipient row. RecipientRows names the same id; change both together.
    vesk::Message* const received = reply.add_message();
    received->set_message_id(302);
    received->set_message_user_id(9);
    received->set_message_message_folder_id(40);
    received->set_message_subject("Re: Quarterly figures");
    received->set_message_properties(1);
    return reply.SerializeAsString();
}

// Makes count rows that all belong to message 302 and user 7 and differ only in their folder: a
// count of 2 gives folders 13 and 14. A count of 1 is the plain case, and 2 makes the recipient
// row ambiguous.
std::string RecipientRows(int count)
{
    SelectMessageUserReply reply;
    for (int i = 0; i < count; ++i) {
        MessageUser* const row = reply.add_message_user();
        row->set_message_user_message_id(302);
        row->set_message_user_user_id(fuzzinput::UserId);
        row->set_message_user_message_folder_id(13 + i);
        row->set_message_user_properties(5);
    }
    return reply.SerializeAsString();
}

// A reply frame as the server writes it: header, HMAC, IV, tag and the
// record sealed under the session key.
std::string ReplyFrame(std::uint32_t majorOpcode, std::string const& record, bool swapped, std::string const& hmac)
{
    // For an empty record the ciphertext stays empty and the tag stays 16 zero bytes. IV and tag
    // are still written, so the fixed part of the frame keeps its size.
    std::string code;
    std::string atag(16, '\0');
    if (!record.empty()) {
        testserver::Seal(SessionKey(), Ivec, record, code, atag);
    }
    testserver::FrameHeader header;
    // The id must be other than 0 for a log-on to make a session, and it is the one the server
    // replies target passes along with its log-on parts.
    header.sessionId = fuzzinput::SessionId;
    header.majorOpcode = majorOpcode;
    header.majorErcode = common::NoEr;
    header.minorErcode = common::NoEr;
    // A fixed time instead of the clock keeps the frame's bytes equal from build to build.
    header.year = 2024;
    header.month = 3;
    header.day = 14;
    header.hour = 9;
    header.minute = 26;
    header.second = 53;
    // The header counts only the two parts of varying length; the IV and tag, 16 bytes each, are
    // in neither number. The seed with a 40-character HMAC and no record thus has an hmacLength of
    // 40 and a codeLength of 0.
    header.hmacLength = static_cast<std::uint32_t>(hmac.size());
    header.codeLength = static_cast<std::uint32_t>(code.size());
    // Only the header's encoding depends on the swapped flag. The lengths have to be set before
    // this point, because encode writes them out.
    return header.encode(swapped) + hmac + Ivec + atag + code;
}

// Gives the part of a frame that follows the HMAC, without any header. Unlike ReplyFrame, it calls
// Seal whatever the record holds, even when it is empty.
std::string SealedBody(std::string const& record)
{
    std::string code;
    std::string atag(16, '\0');
    testserver::Seal(SessionKey(), Ivec, record, code, atag);
    // The order must match the shared offsets: IV at 0, tag at 16, ciphertext from 32 on.
    return Ivec + atag + code;
}

// Puts the kind byte first and the parts after it in the order given, which is the order in which
// the reader takes them. A part of 300 bytes is preceded by the length bytes 0x2C 0x01; AppendPart
// cuts a part at 65535 bytes.
std::string ReplyInput(fuzzinput::ReplyKind kind, std::initializer_list<std::string> parts)
{
    std::string input(1, static_cast<char>(kind));
    for (std::string const& part : parts) {
        fuzzinput::AppendPart(input, part);
    }
    return input;
}

// All three parts are always written. An empty one still takes two zero length bytes, without
// which the reader would take the next part in its place.
std::string BrowserInput(fuzzinput::BrowserReplyKind kind,
                         std::string const& request,
                         std::string const& reply,
                         std::string const& currentFolder)
{
    std::string input(1, static_cast<char>(kind));
    for (std::string const& part : {request, reply, currentFolder}) {
        fuzzinput::AppendPart(input, part);
    }
    return input;
}

// Makes a folder owned by the user the replies are read for. An id of 0 serves for a folder that
// has not been inserted yet, and a parent id of 0 for one at the top.
Folder BrowserFolder(std::uint32_t id, std::uint32_t parentId, char const* name)
{
    Folder folder;
    folder.set_folder_id(id);
    folder.set_folder_user_id(fuzzinput::UserId);
    folder.set_folder_parent_id(parentId);
    folder.set_folder_name(name);
    folder.set_folder_description("A folder");
    return folder;
}

// Makes a document owned by the same user; the move seed gives the new folder through folderId, so
// the record describes the state after the change.
Document BrowserDocument(std::uint32_t id, std::uint32_t folderId, char const* name)
{
    Document document;
    document.set_document_id(id);
    document.set_document_user_id(fuzzinput::UserId);
    document.set_document_folder_id(folderId);
    document.set_document_name(name);
    SecurityDescriptor& descriptor = *document.mutable_document_security_descriptor();
    descriptor.set_active(0xFFFFF);
    descriptor.set_permissions(0xFFF);
    descriptor.set_expiration_date("9999-12-31 00:00:00.000000000000");
    return document;
}

// The listings and changes a browser window reads, as the server sends them.
void WriteBrowserSeeds(std::string const& directory)
{
    using Kind = fuzzinput::BrowserReplyKind;
    // Four zero bytes name folder 0 as the current folder. That differs from an empty part, which
    // means that the window has no current folder.
    std::string const home = fuzzinput::FolderIdPart(0);

    // The folders are out of order both by id (3, 2) and by name (Projects, Archive), so the order
    // in the reply differs from a sorted one.
    SelectFolderReply folders;
    *folders.add_folder() = BrowserFolder(3, 0, "Projects");
    *folders.add_folder() = BrowserFolder(2, 0, "Archive");
    Write(directory, "folders", BrowserInput(Kind::Folders, std::string(), folders.SerializeAsString(), home));

    SelectUserReply users;
    // The ids come as 8, 7, 9: the user's own record sits between two others and out of order. All
    // share one name, so only the id tells them apart.
    for (std::uint32_t id : {fuzzinput::UserId + 1, fuzzinput::UserId, fuzzinput::UserId + 2}) {
        User& user = *users.add_user();
        user.set_user_id(id);
        user.set_user_first_name("Ada");
        user.set_user_last_name("Lovelace");
    }
    Write(directory, "users", BrowserInput(Kind::Users, std::string(), users.SerializeAsString(), std::string()));

    // Folder 9 is not among the folders of the listing above; the user only holds a key to it.
    SelectFolderKeyReply folderKeys;
    FolderKey& folderKey = *folderKeys.add_folder_key();
    folderKey.set_folder_key_folder_id(9);
    folderKey.set_folder_key_user_id(fuzzinput::UserId);
    folderKey.set_folder_key_folder_name("Shared");
    folderKey.mutable_folder_key_security_descriptor()->set_permissions(0x41);
    folderKey.mutable_folder_key_security_descriptor()->set_session_duration(3600);
    Write(directory, "folder-keys",
          BrowserInput(Kind::FolderKeys, std::string(), folderKeys.SerializeAsString(), std::string()));

    SelectDocumentKeyReply documentKeys;
    // This reference points into documentKeys and is read again for the update further down, so
    // the reply has to outlive both uses.
    DocumentKey& documentKey = *documentKeys.add_document_key();
    documentKey.set_document_key_document_id(5);
    documentKey.set_document_key_user_id(fuzzinput::UserId);
    documentKey.set_document_key_properties(1);
    documentKey.set_document_key_document_name("Plan");
    documentKey.set_document_key_document_revision("9999-12-31 00:00:00.000000000000");
    Write(directory, "document-keys",
          BrowserInput(Kind::DocumentKeys, std::string(), documentKeys.SerializeAsString(), std::string()));

    // The request has id 0 and the reply carries nothing but the new id 43, so name and parent can
    // be had only from the echoed request. Its parent 0 is also the window's current folder.
    InsertFolderRequest insertFolder;
    *insertFolder.mutable_folder() = BrowserFolder(0, 0, "New");
    InsertFolderReply insertedFolder;
    insertedFolder.mutable_folder()->set_folder_id(43);
    Write(directory, "insert-folder",
          BrowserInput(Kind::InsertFolder, insertFolder.SerializeAsString(), insertedFolder.SerializeAsString(), home));

    // Document 5 goes to folder 3 while the window shows folder 0, so it leaves what is shown. The
    // reply is an empty string, which parses as a record with no field set; the echoed request
    // alone describes the change.
    UpdateDocumentRequest moveDocument;
    *moveDocument.mutable_document() = BrowserDocument(5, 3, "Plan");
    Write(directory, "move-document",
          BrowserInput(Kind::MoveDocument, moveDocument.SerializeAsString(), std::string(), home));

    // Folder 3 is in the folder listing seed under the name Projects; here it keeps its id and
    // parent and changes only its name.
    UpdateFolderRequest renameFolder;
    *renameFolder.mutable_folder() = BrowserFolder(3, 0, "Renamed");
    Write(directory, "rename-folder",
          BrowserInput(Kind::RenameFolder, renameFolder.SerializeAsString(), std::string(), std::string()));

    DeleteDocumentRequest deleteDocument;
    *deleteDocument.mutable_document() = BrowserDocument(5, 0, "Plan");
    Write(directory, "delete-document",
          BrowserInput(Kind::DeleteDocument, deleteDocument.SerializeAsString(), std::string(), std::string()));

    // A copy of the listed key with its properties taken from 1 to 0, so the request differs from
    // the listing in that field alone.
    UpdateDocumentKeyRequest updateKey;
    *updateKey.mutable_document_key() = documentKey;
    updateKey.mutable_document_key()->set_document_key_properties(0);
    Write(directory, "update-document-key",
          BrowserInput(Kind::UpdateDocumentKey, updateKey.SerializeAsString(), std::string(), std::string()));
}

// Takes its own kind type because the same name has different byte values in different layouts:
// UpdateDocumentKey is 2 here and 14 in a browser input. Reading a seed with the wrong target
// would therefore select another case.
std::string KeyListInput(fuzzinput::KeyListReplyKind kind, std::initializer_list<std::string> parts)
{
    std::string input(1, static_cast<char>(kind));
    for (std::string const& part : parts) {
        fuzzinput::AppendPart(input, part);
    }
    return input;
}

// The key lists of the user's keys, with a key of another holder among
// them, and an opened key's update, as the key list windows read them.
void WriteKeyListSeeds(std::string const& directory)
{
    using Kind = fuzzinput::KeyListReplyKind;
    // One descriptor is copied into each key below, so the keys do not differ in their
    // restrictions.
    SecurityDescriptor descriptor;
    descriptor.set_active(0xFFFFF);
    descriptor.set_active_region("Europe/Berlin");
    descriptor.set_active_from("08:00:00");
    descriptor.set_active_to("17:30:00");
    descriptor.set_permissions(0xFC3);
    descriptor.set_session_duration(5400);
    descriptor.set_expiration_date("2031-05-01 00:00:00.000000000000");

    SelectDocumentKeyReply documentKeys;
    // Document 5 comes twice with the user as holder, and document 6 once with user 8 as holder.
    // The list thus has both a duplicate and a key that is not the user's.
    for (std::uint32_t id : {5u, 6u, 5u}) {
        DocumentKey& key = *documentKeys.add_document_key();
        key.set_document_key_document_id(id);
        key.set_document_key_user_id(id == 6 ? fuzzinput::UserId + 1 : fuzzinput::UserId);
        key.set_document_key_user_first_name("Ann");
        key.set_document_key_user_middle_name("B.");
        key.set_document_key_user_last_name("Lee");
        // The key has already been added when the size is read, so the size is 1 for the first key
        // only. The two keys to document 5 therefore differ just in their properties, 1 and then
        // 0.
        key.set_document_key_properties(documentKeys.document_key_size() == 1 ? 1 : 0);
        key.set_document_key_creation_date("2026-07-01 09:15:00.000000000000");
        key.set_document_key_document_name("Plan");
        key.set_document_key_document_revision("2026-06-30 18:00:00.123456789012");
        *key.mutable_document_key_security_descriptor() = descriptor;
    }
    Write(directory, "document-keys", KeyListInput(Kind::DocumentKeys, {documentKeys.SerializeAsString()}));

    // The holder has no middle name here, unlike in the document keys, so a full name is also put
    // together from two parts.
    SelectFolderKeyReply folderKeys;
    FolderKey& folderKey = *folderKeys.add_folder_key();
    folderKey.set_folder_key_folder_id(9);
    folderKey.set_folder_key_user_id(fuzzinput::UserId);
    folderKey.set_folder_key_user_first_name("Ann");
    folderKey.set_folder_key_user_last_name("Lee");
    folderKey.set_folder_key_creation_date("2026-07-01 09:15:00.000000000000");
    folderKey.set_folder_key_folder_name("Shared");
    *folderKey.mutable_folder_key_security_descriptor() = descriptor;
    Write(directory, "folder-keys", KeyListInput(Kind::FolderKeys, {folderKeys.SerializeAsString()}));

    // Copies the first key and clears its properties, while the list in the other part still says
    // 1. Document 5 and user 7 fit two entries of that list, so the update meets the duplicate as
    // well.
    UpdateDocumentKeyRequest opened;
    *opened.mutable_document_key() = documentKeys.document_key(0);
    opened.mutable_document_key()->set_document_key_properties(0);
    Write(directory, "update-document-key",
          KeyListInput(Kind::UpdateDocumentKey, {documentKeys.SerializeAsString(), opened.SerializeAsString()}));
}

// Lays out its parts like BrowserInput, but the last one says what the window lists instead of
// naming a current folder.
std::string MessageInput(fuzzinput::MessageReplyKind kind,
                         std::string const& request,
                         std::string const& reply,
                         std::string const& listing)
{
    std::string input(1, static_cast<char>(kind));
    for (std::string const& part : {request, reply, listing}) {
        fuzzinput::AppendPart(input, part);
    }
    return input;
}

// Mode byte 2, then the folder id: folder 3 gives the bytes 02 03 00 00 00. All four id bytes are
// needed, since a shorter part is read as a listing of all messages.
std::string FolderListing(std::uint32_t folderId)
{
    return std::string(1, '\x02') + fuzzinput::FolderIdPart(folderId);
}

// Makes a message folder of the user's own at the top level; only id and name vary between the
// seeds.
MessageFolder BrowserMessageFolder(std::uint32_t id, char const* name)
{
    MessageFolder folder;
    folder.set_message_folder_id(id);
    folder.set_message_folder_user_id(fuzzinput::UserId);
    folder.set_message_folder_parent_id(0);
    folder.set_message_folder_name(name);
    SecurityDescriptor& descriptor = *folder.mutable_message_folder_security_descriptor();
    descriptor.set_active(1);
    descriptor.set_expiration_date("9999-12-31 00:00:00.000000000000");
    return folder;
}

// Author and folder are parameters because the seeds turn on them: whether the message is the
// user's own, and whether the window's listing takes it in. The author's name is the same for
// every author id.
vesk::Message BrowserMessage(std::uint32_t id, std::uint32_t authorId, std::uint32_t folderId, char const* subject)
{
    vesk::Message message;
    message.set_message_id(id);
    message.set_message_user_id(authorId);
    message.set_message_user_first_name("Ada");
    message.set_message_user_last_name("Lovelace");
    message.set_message_message_folder_id(folderId);
    message.set_message_parent_id(0);
    message.set_message_parent_relation(vesk::Message::PARENT_RELATION_REPLY);
    message.set_message_subject(subject);
    message.set_message_properties(1);
    message.set_message_creation_date("2026-12-14 20:15:00.000000000000");
    message.set_message_body("<p>Hello</p>");
    message.mutable_message_security_descriptor()->set_permissions(0x387);
    return message;
}

// The listings and changes a message browser window reads, as the server
// component passes them on.
void WriteMessageSeeds(std::string const& directory)
{
    using Kind = fuzzinput::MessageReplyKind;
    // The count constructor is needed for the zero byte; a string made from the literal alone
    // would end at that byte and be empty.
    std::string const all(1, '\x00');

    SelectMessageFolderReply folders;
    *folders.add_message_folder() = BrowserMessageFolder(3, "Projects");
    *folders.add_message_folder() = BrowserMessageFolder(4, "Archive");
    Write(directory, "folders", MessageInput(Kind::MessageFolders, std::string(), folders.SerializeAsString(), all));

    // One reply is written under three listings. Messages 512 and 514 are in folder 3 and 513 has
    // folder id 0, so the listing of folder 3 fits two of them and the unfiled listing fits one.
    vesk::SelectMessageReply messages;
    *messages.add_message() = BrowserMessage(512, fuzzinput::UserId, 3, "Plan");
    *messages.add_message() = BrowserMessage(513, fuzzinput::UserId + 1, 0, "Budget");
    *messages.add_message() = BrowserMessage(514, fuzzinput::UserId + 2, 3, "Minutes");
    Write(directory, "messages-all", MessageInput(Kind::Messages, std::string(), messages.SerializeAsString(), all));
    Write(directory, "messages-unfiled",
          MessageInput(Kind::Messages, std::string(), messages.SerializeAsString(), std::string(1, '\x01')));
    Write(directory, "messages-folder",
          MessageInput(Kind::Messages, std::string(), messages.SerializeAsString(), FolderListing(3)));

    // Here the reply carries the whole new folder and the request part is empty, the reverse of
    // the document browser's insert seed, where the reply has only an id.
    InsertMessageFolderReply insertedFolder;
    *insertedFolder.mutable_message_folder() = BrowserMessageFolder(5, "New");
    Write(directory, "insert-folder",
          MessageInput(Kind::InsertMessageFolder, std::string(), insertedFolder.SerializeAsString(), all));

    vesk::InsertMessageReply insertedMessage;
    *insertedMessage.mutable_message() = BrowserMessage(515, fuzzinput::UserId, 0, "New");
    Write(directory, "insert-message",
          MessageInput(Kind::InsertMessage, std::string(), insertedMessage.SerializeAsString(), all));

    UpdateMessageFolderRequest renameFolder;
    *renameFolder.mutable_message_folder() = BrowserMessageFolder(3, "Renamed");
    Write(directory, "rename-folder",
          MessageInput(Kind::UpdateMessageFolder, renameFolder.SerializeAsString(), std::string(), all));

    // The window lists the very folder that is deleted, so its own listing loses its subject. The
    // request sets just the folder's id.
    DeleteMessageFolderRequest deleteFolder;
    deleteFolder.mutable_message_folder()->set_message_folder_id(3);
    Write(directory, "delete-folder",
          MessageInput(Kind::DeleteMessageFolder, deleteFolder.SerializeAsString(), std::string(), FolderListing(3)));

    // The message is by user 8, not by the user reading it. The request is used again at the end
    // for the recipient row update.
    vesk::DeleteMessageRequest deleteMessage;
    *deleteMessage.mutable_message() = BrowserMessage(513, fuzzinput::UserId + 1, 0, "Budget");
    Write(directory, "delete-message",
          MessageInput(Kind::DeleteMessage, deleteMessage.SerializeAsString(), std::string(), all));

    // The request already holds the new folder, 4, and the window lists that folder, so the
    // message comes into the listing instead of leaving it.
    vesk::UpdateMessageRequest moveMessage;
    *moveMessage.mutable_message() = BrowserMessage(512, fuzzinput::UserId, 4, "Plan");
    Write(directory, "move-message",
          MessageInput(Kind::MoveMessage, moveMessage.SerializeAsString(), std::string(), FolderListing(4)));

    // The modification date is the only field the reply sets; the other values come from the
    // echoed request.
    vesk::UpdateMessageReply updated;
    updated.set_message_modification_date("2026-12-14 21:00:00.000000000000");
    Write(directory, "update-message",
          MessageInput(Kind::UpdateMessage, moveMessage.SerializeAsString(), updated.SerializeAsString(), all));
    // An update of another author's message whose reply has no field set, so it serializes to an
    // empty string. Unlike the seed before it, it offers no modification date.
    Write(directory, "update-recipient-row",
          MessageInput(Kind::UpdateMessage, deleteMessage.SerializeAsString(),
                       vesk::UpdateMessageReply().SerializeAsString(), all));
}
// Joins count copies of the text; a count of 0 or less gives an empty string. Used for opening
// tags alone, it makes nesting as deep as the count.
std::string Repeated(std::string const& text, int count)
{
    std::string repeated;
    for (int i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}

// Bodies as the editor writes them and as another user may write them: tables
// nested past the bound, elements the reader closes by itself, and the markup
// the reader reads by quirks of its own.
void WriteBodySeeds(std::string const& directory)
{
    // A full document in the form that Qt's rich text export writes, with the qrichtext mark, a
    // table, a list, an entity, a picture and a link.
    Write(directory, "editor-body",
          "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
          "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
          "p, li { white-space: pre-wrap; }\n</style></head><body style=\" font-family:'Verdana'; font-size:10pt;\">\n"
          "<table border=\"1\" cellspacing=\"2\" cellpadding=\"0\">\n<tr>\n<td>\n"
          "<p style=\" margin-top:0px;\"><span style=\" font-weight:600;\">Budget</span> &amp; plan</p></td>\n"
          "<td>\n<ul style=\"margin-top: 0px;\"><li>one</li><li>two</li></ul></td></tr></table>\n"
          "<p><img src=\"pictures:chart.png\" /><br /><a href=\"https://a.example/\">link</a></p></body></html>");
    // Twelve tables, each in the cell of the one before, all properly closed. The next seed does
    // the same with 24 pairs of inline and block elements and no table.
    Write(directory, "nested-tables", Repeated("<table><tr><td>", 12) + "deepest" + Repeated("</td></tr></table>", 12));
    Write(directory, "nested-inline", Repeated("<div><b>", 24) + "x" + Repeated("</b></div>", 24));
    // Each copy begins with a cell, the first of them outside any table, and nothing is ever
    // closed.
    Write(directory, "implied-tables", Repeated("<td><table><tr>", 10) + "x");
    // Paragraphs, list items, rows, cells and definition entries have no end tags; only the
    // containers around them do.
    Write(directory, "closed-by-reader",
          Repeated("<p><b>a", 5) + "<ul>" + Repeated("<li>b", 5) + "</ul><table>" + Repeated("<tr><td>c", 5)
              + "</table><dl><dd>d<dt>e</dl>");
    // Each piece hides or disguises a tag: in a comment, in a quoted attribute, or in a name
    // spelled with a character reference, where t&#97;ble stands for table. A reader that counts
    // tables by plain text search would come to a different number.
    Write(directory, "quirks",
          "<!-- <table> --><!-x><table><p title='a\\'<table>'>x</p><p title=\"<td>\" class=<b>>y</p>"
          "<t&#97;ble><tr><td>z</td></tr></t&#97;ble><\"table\"><tr><td>q</table><t&eacute;ble>w</t&eacute;ble>"
          "<br></br><x-note>n</x-note><p/>");
}

// Bodies of the shapes whose layout costs more than their size says, small
// enough for a fuzz input: tables in tables, a table's grid wider than its
// cells, spans, unbroken runs, long lists, style sheets read again at every
// end tag, changes of writing direction, tall pictures and wide margins.
void WriteCostlyBodySeeds(std::string const& directory)
{
    Write(directory, "text-in-nested-tables", Repeated("<table><tr><td>", 8) + Repeated("lorem ipsum ", 200));
    // One row of 100 cells and then 100 rows of one cell: 200 cells in the text, but a grid of 101
    // rows by 100 columns, or 10100 places.
    Write(directory, "grid", "<table><tr>" + Repeated("<td>x", 100) + Repeated("<tr><td>y", 100) + "</table>");
    // Two cells claim 100000 columns and 99999 rows, so the cost comes from the numbers and not
    // from the length of the text.
    Write(directory, "spans", "<table><tr><td colspan=\"100000\">x<td rowspan=\"99999\">y</table>");
    // With no space in 3000 letters there is no ordinary place to break the line. The next seed
    // spreads such a run over 400 small elements.
    Write(directory, "run-in-a-cell", "<table><tr><td>" + std::string(3000, 'x') + "</td></tr></table>");
    Write(directory, "run-in-inline-elements", Repeated("<b>x</b><i>y</i>", 200));
    Write(directory, "long-list", "<ol>" + Repeated("<li>x", 800) + "</ol>");
    Write(directory, "deep-lists", Repeated("<ul><li>x", 30));
    // Rules and end tags multiply: 100 rules read again at 200 end tags come to 20000 rule
    // readings.
    Write(directory, "style-sheet",
          "<style>" + Repeated("*{color:red}", 100) + "</style>" + Repeated("<b>x</b> ", 200));
    // Here 300 end tags stand inside the style element itself, in the middle of the sheet's text.
    Write(directory, "style-sheet-read-again",
          "<style>" + Repeated("*{color:red}", 16) + Repeated("</x>", 300) + "</style>" + Repeated("<b>x</b>", 50));
    // Braces appear in a comment, in a quoted string and as the escape \7b, so counting braces
    // does not give the number of rules. A further sheet comes in through a data link.
    Write(directory, "style-sheet-quirks",
          "<style>/* } */p, li{white-space:pre-wrap}@import url(x.css);*{color:red}</style><link rel=stylesheet "
          "href=\"data:text/css,*{color:red}\"><style>a{b:'}'}\\7b{}&amp;{}</style>x");
    Write(directory, "direction-marks",
          Repeated("ab\u200f"
                   "cd\u200e"
                   "\u202b"
                   "ef\u202a"
                   "gh\u202c\u202c \u2067ij\u2069 ",
                   80));
    Write(directory, "mixed-scripts", Repeated("word \u05e9\u05dc\u05d5\u05dd 12 \u03b1\u03b2 \u6f22 ", 100));
    // The height comes from the attributes, so no picture has to be loaded for it: 60 pictures of
    // 30000 pixels make 1800000 if they stand one below another.
    Write(directory, "tall-pictures", Repeated("<img width=\"30000\" height=\"30000\" src=\"pictures:a.png\">", 60));
    Write(directory, "large-lengths",
          "<p style=\"margin-left:100000px; font-size:2000pt; line-height:3000px\">" + Repeated("lorem ", 300)
              + "</p><table cellpadding=\"5000\" width=\"900%\"><tr><td height=\"20cm\">x</table>");
    Write(directory, "breaks-and-rules", Repeated("x<br>", 300) + Repeated("<hr>", 300));
}

// Bodies at the bounds of what a window lays out without measuring it, and
// past them: lines in the largest font, margins and indents as large as
// they may be, sizes of fonts that do not add up through nesting, and lines
// made tall by a font or a line height named once for many lines.
void WriteCheapBodySeeds(std::string const& directory)
{
    // Combines the largest margins, indents and font with nested elements that each alter the font
    // size, so that several limits are met in one body.
    Write(directory, "cheap-at-the-bounds",
          "<p style=\" margin-top:64px; margin-bottom:64px; -qt-block-indent:16; text-indent:64px;\">"
          "<span style=\" font-family:'DejaVu Serif'; font-size:72pt; font-weight:600;\">"
              + Repeated("W ", 300) + "</span></p><ul style=\"-qt-list-indent: 16;\"><li>"
              + Repeated("<h1><font size=\"+7\"><big><sup>W</sup></big></font></h1>", 10) + "</li></ul>"
              + Repeated("W<br>", 100));
    // The font size and the line height are each given once, on the paragraph, and then hold for
    // 130 words and for 500 lines.
    Write(directory, "tall-lines",
          "<p style=font-size:60000px>" + Repeated("W ", 130) + "</p><p style=\"line-height:999\">"
              + Repeated("W<br>", 500));
}

} // namespace

// Returns 2 for a wrong call; a failure to make or write anything exits with 1 from within the
// helpers. A run that stops early leaves the seeds written so far.
int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " DIRECTORY\n";
        return 2;
    }
    std::string const root = argv[1];
    // The root has to come first, since MakeDirectory does not make missing parents.
    MakeDirectory(root);
    std::string const frames = root + "/fuzz_framereader";
    std::string const bodies = root + "/fuzz_sealedbody";
    std::string const replies = root + "/fuzz_serverreplies";
    std::string const browser = root + "/fuzz_browserreplies";
    std::string const keyList = root + "/fuzz_keylistreplies";
    std::string const messages = root + "/fuzz_messagereplies";
    std::string const markup = root + "/fuzz_boundedbody";
    std::string const budget = root + "/fuzz_layoutbudget";
    // All the directories are made before any seed is written, because opening a file for writing
    // does not create its directory.
    for (std::string const& directory : {frames, bodies, replies, browser, keyList, messages, markup, budget}) {
        MakeDirectory(directory);
    }

    // The three frames cover a plain header, a swapped one, and a frame with an HMAC but no
    // record.
    Write(frames, "logon", ReplyFrame(common::AuthenticateUserOp, LogOnReply(), false, std::string()));
    Write(frames, "select-swapped", ReplyFrame(common::SelectMessageOp, SelectMessageReply(), true, std::string()));
    Write(frames, "empty-with-hmac",
          ReplyFrame(common::SelectMessageOp, std::string(), false, "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"));

    Write(bodies, "logon", SealedBody(LogOnReply()));
    Write(bodies, "select", SealedBody(SelectMessageReply()));

    // These parts hold the records unsealed: the server replies target parses them directly,
    // without a header or a key.
    Write(replies, "logon", ReplyInput(fuzzinput::ReplyKind::LogOn, {LogOnReply(), LogOnRequest()}));
    // The second part answers the row lookup for message 302. The seed after it puts two rows into
    // that same single part, not into two parts.
    Write(replies, "select", ReplyInput(fuzzinput::ReplyKind::SelectMessage, {SelectMessageReply(), RecipientRows(1)}));
    Write(replies, "select-two-rows",
          ReplyInput(fuzzinput::ReplyKind::SelectMessage, {SelectMessageReply(), RecipientRows(2)}));
    // The row type must be the one the target uses for this kind, as the kind byte alone decides
    // how the part is parsed.
    Write(replies, "update", ReplyInput(fuzzinput::ReplyKind::UpdateRecipient, {NoRowReply<UpdateMessageUserReply>()}));
    Write(replies, "delete", ReplyInput(fuzzinput::ReplyKind::DeleteRecipient, {NoRowReply<DeleteMessageUserReply>()}));

    WriteBrowserSeeds(browser);
    WriteKeyListSeeds(keyList);
    WriteMessageSeeds(messages);
    WriteBodySeeds(markup);
    // The layout budget target gets the general bodies as well as its own two sets. All three go
    // into one directory, so their file names must stay distinct, or a later seed would overwrite
    // an earlier one.
    WriteBodySeeds(budget);
    WriteCostlyBodySeeds(budget);
    WriteCheapBodySeeds(budget);
    return 0;
}
