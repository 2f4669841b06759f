/*
 * Runs one fuzz input through one browserreplies function and aborts the process when the result
 * breaks a rule, so that the fuzzer records the input as a failure. The first byte picks the case
 * in LLVMFuzzerTestOneInput, and the rest is split into request, reply and current folder. Listing
 * cases parse the same reply a second time and compare the two readings, insert and move cases
 * check the result against the current folder, and renames must carry a name. The delete and key
 * update cases check no result, so they only exercise the call itself. No state passes from one
 * input to the next.
 */
#include "fuzz/fuzzinput.h"

#include "view/documentbrowserreplies.h"

#include "selectdocumentkeyreply.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectfolderkeyreply.pb.h"
#include "selectfolderreply.pb.h"
#include "selectgroupkeyreply.pb.h"
#include "selectuserreply.pb.h"

#include <QtGlobal>

#include <cstdlib>
#include <optional>

// The document browser's reading of replies and of the requests they echo:
// the listings and key listings as the server may send them, and the
// changes every browser window applies. The fuzz input names the reply and
// carries the echoed request, the reply and the window's current folder
// (see fuzzinput.h).

namespace {

// Calls abort itself instead of using assert, so the checks also hold in builds that define
// NDEBUG.
void Require(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

// The refusals are logged as warnings; a run would print millions.
void Quiet(QtMsgType, QMessageLogContext const&, QString const&)
{
}

// Reads the first four bytes as a little-endian number and ignores any after them: 2A 01 00 00
// gives 298. Fewer than four bytes mean no current folder, which is distinct from a folder id of
// 0.
std::optional<std::uint32_t> CurrentFolder(std::string const& part)
{
    if (part.size() < 4) {
        return std::nullopt;
    }
    std::uint32_t folderId = 0;
    for (int index = 3; index >= 0; --index) {
        // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed and
        // overwrite the higher bits already read.
        folderId = (folderId << 8) | static_cast<unsigned char>(part[static_cast<std::size_t>(index)]);
    }
    return folderId;
}

// A listing shows every row the server sent, in its order; a reply that
// does not parse is no listing at all.
template <typename Reply, typename Record>
void Listing(std::string const& reply,
             std::optional<browserreplies::Records<Record>> (*listed)(std::string const&),
             browserreplies::Records<Record> const& (Reply::*rows)() const)
{
    std::optional<browserreplies::Records<Record>> const listing = listed(reply);
    Reply parsed;
    // The comparison also fills parsed, which the checks below read.
    Require(listing.has_value() == parsed.ParseFromString(reply));
    if (!listing) {
        return;
    }
    browserreplies::Records<Record> const& records = *listing;
    // Equal sizes are required first, so that Get(index) stays in range on both sides.
    Require(records.size() == (parsed.*rows)().size());
    for (int index = 0; index < records.size(); ++index) {
        Require(records.Get(index).SerializeAsString() == (parsed.*rows)().Get(index).SerializeAsString());
    }
}

// The listing must leave out the rows of the user's own id and keep the count of the others: three
// rows, one of them the user's own, must give two. Order and contents are not compared here.
void Users(std::string const& reply)
{
    std::optional<browserreplies::Records<User>> const listing = browserreplies::ListedUsers(reply, fuzzinput::UserId);
    SelectUserReply parsed;
    Require(listing.has_value() == parsed.ParseFromString(reply));
    if (!listing) {
        return;
    }
    int others = 0;
    for (User const& user : parsed.user()) {
        others += user.user_id() != fuzzinput::UserId ? 1 : 0;
    }
    browserreplies::Records<User> const& users = *listing;
    Require(users.size() == others);
    for (User const& user : users) {
        Require(user.user_id() != fuzzinput::UserId);
    }
}

// An empty record passes, so a refused insert is accepted whatever the reason; only a record that
// was returned is checked.
template <typename Record>
void Inserted(std::optional<Record> const& record,
              std::optional<std::uint32_t> currentFolderId,
              std::uint32_t (Record::*folderId)() const,
              std::uint32_t (Record::*id)() const)
{
    if (record) {
        Require(currentFolderId && ((*record).*folderId)() == *currentFolderId);
        Require(((*record).*id)() != 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(Quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // The size test must come first, because data[0] does not exist in an empty input.
    if (size == 0 || data[0] >= static_cast<std::uint8_t>(fuzzinput::BrowserReplyKind::Count)) {
        return 0;
    }
    fuzzinput::Parts parts(data + 1, size - 1);
    // The order of the next() calls decides which part is which. All three are taken for every
    // kind, so the input layout stays the same even where a part goes unused.
    std::string const request = parts.next();
    std::string const reply = parts.next();
    std::optional<std::uint32_t> const current = CurrentFolder(parts.next());
    switch (static_cast<fuzzinput::BrowserReplyKind>(data[0])) {
    case fuzzinput::BrowserReplyKind::Folders:
        Listing(reply, &browserreplies::ListedFolders, &SelectFolderReply::folder);
        break;
    case fuzzinput::BrowserReplyKind::Documents:
        Listing(reply, &browserreplies::ListedDocuments, &SelectDocumentReply::document);
        break;
    case fuzzinput::BrowserReplyKind::GroupKeys:
        Listing(reply, &browserreplies::ListedGroupKeys, &SelectGroupKeyReply::group_key);
        break;
    case fuzzinput::BrowserReplyKind::Users:
        Users(reply);
        break;
    case fuzzinput::BrowserReplyKind::FolderKeys:
        Listing(reply, &browserreplies::ListedFolderKeys, &SelectFolderKeyReply::folder_key);
        break;
    case fuzzinput::BrowserReplyKind::DocumentKeys:
        Listing(reply, &browserreplies::ListedDocumentKeys, &SelectDocumentKeyReply::document_key);
        break;
    case fuzzinput::BrowserReplyKind::InsertFolder:
        Inserted(browserreplies::InsertedFolder(request, reply, current), current, &Folder::folder_parent_id,
                 &Folder::folder_id);
        break;
    case fuzzinput::BrowserReplyKind::InsertDocument:
        Inserted(browserreplies::InsertedDocument(request, reply, current), current, &Document::document_folder_id,
                 &Document::document_id);
        break;
    case fuzzinput::BrowserReplyKind::MoveFolder:
        if (auto const move = browserreplies::MovedFolder(request, current)) {
            // Also guards the next line, which dereferences current: without a current folder the
            // process has already aborted.
            Require(current && move->record.folder_id() != *current);
            // With current folder 5, a new parent of 5 must set the flag and a parent of 9 must
            // clear it.
            Require(move->intoCurrentFolder == (move->record.folder_parent_id() == *current));
        }
        break;
    case fuzzinput::BrowserReplyKind::MoveDocument:
        if (auto const move = browserreplies::MovedDocument(request, current)) {
            Require(current && move->intoCurrentFolder == (move->record.document_folder_id() == *current));
        }
        break;
    case fuzzinput::BrowserReplyKind::RenameFolder:
        if (auto const folder = browserreplies::RenamedFolder(request)) {
            // Tests that the field is present, not that it has text, so a name explicitly set to
            // empty passes.
            Require(folder->has_folder_name());
        }
        break;
    case fuzzinput::BrowserReplyKind::RenameDocument:
        if (auto const document = browserreplies::RenamedDocument(request)) {
            Require(document->has_document_name());
        }
        break;
    case fuzzinput::BrowserReplyKind::DeleteFolder:
        browserreplies::DeletedFolder(request);
        break;
    case fuzzinput::BrowserReplyKind::DeleteDocument:
        browserreplies::DeletedDocument(request);
        break;
    case fuzzinput::BrowserReplyKind::UpdateDocumentKey:
        browserreplies::UpdatedDocumentKey(request);
        break;
    // Already turned away by the range check at the top.
    case fuzzinput::BrowserReplyKind::Count:
        break;
    }
    return 0;
}
