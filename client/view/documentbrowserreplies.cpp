/*
 * Turns the bytes of server replies, and of the requests they echo, into the records a browser
 * window should add, rename or remove. The functions keep no state, so the caller passes in the
 * current folder or the user id. Parsing goes through one template, and the listing functions
 * share a second one built on it; a parse failure becomes an empty optional. The insert and move
 * functions also weigh the record against the current folder, while the rename and delete
 * functions leave finding the item to the receiver.
 */
#include "view/documentbrowserreplies.h"

#include "deletedocumentrequest.pb.h"
#include "deletefolderrequest.pb.h"
#include "insertdocumentreply.pb.h"
#include "insertdocumentrequest.pb.h"
#include "insertfolderreply.pb.h"
#include "insertfolderrequest.pb.h"
#include "selectdocumentkeyreply.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectfolderkeyreply.pb.h"
#include "selectfolderreply.pb.h"
#include "selectgroupkeyreply.pb.h"
#include "selectuserreply.pb.h"
#include "updatedocumentkeyrequest.pb.h"
#include "updatedocumentrequest.pb.h"
#include "updatefolderrequest.pb.h"

#include <QtGlobal>

#include <algorithm>

namespace browserreplies {

namespace {

// Parses the bytes as one message type. The warning names only that type, so the contents stay out
// of the log.
template <typename Message>
std::optional<Message> Parsed(std::string const& bytes)
{
    Message message;
    if (!message.ParseFromString(bytes)) {
        qWarning("The document browser dropped a %s that does not parse.", message.GetTypeName().c_str());
        return std::nullopt;
    }
    return message;
}

// The repeated record field of a select reply, taken out of the parsed reply
// without copying a row.
template <typename Reply, typename Record>
std::optional<Records<Record>> Listed(std::string const& reply, Records<Record>* (Reply::*rows)())
{
    std::optional<Reply> parsed = Parsed<Reply>(reply);
    if (!parsed) {
        return std::nullopt;
    }
    Records<Record> records;
    // Swap exchanges the two lists, so the rows outlive the parsed reply, which is destroyed on
    // return.
    records.Swap(((*parsed).*rows)());
    return records;
}

// Whether an insert reply's record goes into the current folder's list:
// there must be one, the record must lie in it, and the server must have
// given the record an id. An item without an id would stand for no record:
// renaming or deleting it would name record 0.
bool BelongsInCurrentFolder(std::uint32_t recordFolderId,
                            std::uint32_t newId,
                            std::optional<std::uint32_t> currentFolderId)
{
    // The test for a current folder must come first, since the comparison dereferences it. With
    // folder 7 current, a record in folder 3 is refused without a warning.
    if (!currentFolderId || recordFolderId != *currentFolderId) {
        return false;
    }
    // Tested last, so the warning is kept for a record that would otherwise have been shown.
    if (newId == 0) {
        qWarning("The document browser dropped an insert reply that names no new record.");
        return false;
    }
    return true;
}

} // namespace

bool Succeeded(common::Ercode majorErcode, common::Ercode minorErcode)
{
    // Both codes must match: NoEr as the major code with another minor code is still a failure.
    return majorErcode == common::NoEr && minorErcode == common::NoEr;
}

std::optional<Records<Folder>> ListedFolders(std::string const& reply)
{
    // The accessor alone settles which reply type is parsed, because both template arguments are
    // deduced from it.
    return Listed(reply, &SelectFolderReply::mutable_folder);
}

std::optional<Records<Document>> ListedDocuments(std::string const& reply)
{
    return Listed(reply, &SelectDocumentReply::mutable_document);
}

std::optional<Records<GroupKey>> ListedGroupKeys(std::string const& reply)
{
    return Listed(reply, &SelectGroupKeyReply::mutable_group_key);
}

std::optional<Records<FolderKey>> ListedFolderKeys(std::string const& reply)
{
    return Listed(reply, &SelectFolderKeyReply::mutable_folder_key);
}

std::optional<Records<DocumentKey>> ListedDocumentKeys(std::string const& reply)
{
    return Listed(reply, &SelectDocumentKeyReply::mutable_document_key);
}

std::optional<Records<User>> ListedUsers(std::string const& reply, std::uint32_t userId)
{
    std::optional<Records<User>> users = Listed(reply, &SelectUserReply::mutable_user);
    if (users) {
        // remove_if moves the kept users to the front and erase cuts off the rest, in unchanged
        // order. With users 3, 5 and 8 and userId 5, the list becomes 3 and 8.
        users->erase(std::remove_if(users->begin(), users->end(),
                                    [userId](User const& user) { return user.user_id() == userId; }),
                     users->end());
    }
    return users;
}

std::optional<Folder> InsertedFolder(std::string const& request,
                                     std::string const& reply,
                                     std::optional<std::uint32_t> currentFolderId)
{
    // Both messages are parsed before either is tested, so each one that fails leaves its own
    // warning.
    std::optional<InsertFolderRequest> const parsedRequest = Parsed<InsertFolderRequest>(request);
    std::optional<InsertFolderReply> const parsedReply = Parsed<InsertFolderReply>(reply);
    if (!parsedRequest || !parsedReply
        || !BelongsInCurrentFolder(parsedRequest->folder().folder_parent_id(), parsedReply->folder().folder_id(),
                                   currentFolderId)) {
        return std::nullopt;
    }
    // With folder 7 current, a request for parent 7 answered with id 42 yields the requested
    // folder under id 42.
    Folder folder = parsedRequest->folder();
    folder.set_folder_id(parsedReply->folder().folder_id());
    return folder;
}

std::optional<Document> InsertedDocument(std::string const& request,
                                         std::string const& reply,
                                         std::optional<std::uint32_t> currentFolderId)
{
    std::optional<InsertDocumentRequest> const parsedRequest = Parsed<InsertDocumentRequest>(request);
    std::optional<InsertDocumentReply> const parsedReply = Parsed<InsertDocumentReply>(reply);
    if (!parsedRequest || !parsedReply
        || !BelongsInCurrentFolder(parsedRequest->document().document_folder_id(),
                                   parsedReply->document().document_id(), currentFolderId)) {
        return std::nullopt;
    }
    // Only the id is taken from the reply; other fields the server may fill in there are not
    // carried over.
    Document document = parsedRequest->document();
    document.set_document_id(parsedReply->document().document_id());
    return document;
}

std::optional<Move<Folder>> MovedFolder(std::string const& request, std::optional<std::uint32_t> currentFolderId)
{
    if (!currentFolderId) {
        return std::nullopt;
    }
    std::optional<UpdateFolderRequest> const parsed = Parsed<UpdateFolderRequest>(request);
    // With folder 7 current, moving folder 7 itself gives nothing, moving folder 9 under 7 gives
    // true, and moving 9 under 3 gives false.
    if (!parsed || parsed->folder().folder_id() == *currentFolderId) {
        return std::nullopt;
    }
    return Move<Folder>{parsed->folder(), parsed->folder().folder_parent_id() == *currentFolderId};
}

std::optional<Move<Document>> MovedDocument(std::string const& request, std::optional<std::uint32_t> currentFolderId)
{
    if (!currentFolderId) {
        return std::nullopt;
    }
    std::optional<UpdateDocumentRequest> const parsed = Parsed<UpdateDocumentRequest>(request);
    if (!parsed) {
        return std::nullopt;
    }
    // A document cannot be the folder on show, so MovedFolder's test for that has no counterpart
    // here.
    return Move<Document>{parsed->document(), parsed->document().document_folder_id() == *currentFolderId};
}

std::optional<Folder> RenamedFolder(std::string const& request)
{
    std::optional<UpdateFolderRequest> const parsed = Parsed<UpdateFolderRequest>(request);
    // This tests presence, not content: a name that is set but empty still counts as carried.
    if (!parsed || !parsed->folder().has_folder_name()) {
        return std::nullopt;
    }
    return parsed->folder();
}

std::optional<Document> RenamedDocument(std::string const& request)
{
    std::optional<UpdateDocumentRequest> const parsed = Parsed<UpdateDocumentRequest>(request);
    if (!parsed || !parsed->document().has_document_name()) {
        return std::nullopt;
    }
    return parsed->document();
}

std::optional<Folder> DeletedFolder(std::string const& request)
{
    std::optional<DeleteFolderRequest> const parsed = Parsed<DeleteFolderRequest>(request);
    // The explicit optional gives both branches of the conditional a common type.
    return parsed ? std::optional<Folder>(parsed->folder()) : std::nullopt;
}

std::optional<Document> DeletedDocument(std::string const& request)
{
    std::optional<DeleteDocumentRequest> const parsed = Parsed<DeleteDocumentRequest>(request);
    return parsed ? std::optional<Document>(parsed->document()) : std::nullopt;
}

std::optional<DocumentKey> UpdatedDocumentKey(std::string const& request)
{
    std::optional<UpdateDocumentKeyRequest> const parsed = Parsed<UpdateDocumentKeyRequest>(request);
    // No error code is seen here, so the caller must have checked Succeeded before it acts on the
    // record.
    return parsed ? std::optional<DocumentKey>(parsed->document_key()) : std::nullopt;
}

} // namespace browserreplies
