#ifndef QUORVANE_CLIENT_VIEW_DOCUMENTBROWSERREPLIES_H
#define QUORVANE_CLIENT_VIEW_DOCUMENTBROWSERREPLIES_H

#include "core/lib/common.h"

#include "document.pb.h"
#include "documentkey.pb.h"
#include "folder.pb.h"
#include "folderkey.pb.h"
#include "groupkey.pb.h"
#include "user.pb.h"

#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <optional>
#include <string>

// What the document browser makes of the bytes of a reply and of the request
// it echoes, apart from the panes that show it: nothing here touches a
// widget, so every reply the server could send can be tried on it. A reply
// or request that does not parse gives nothing, with a warning in the log.
namespace browserreplies {

template <typename Record>
using Records = google::protobuf::RepeatedPtrField<Record>;

// Success is the pair (1, 1); anything else, the no-reply code included,
// changes nothing in a browser.
bool Succeeded(common::Ercode majorErcode, common::Ercode minorErcode);

// The rows of a listing, in the server's order. Nothing when the reply does
// not parse, so that it never reads as a listing without rows.
std::optional<Records<Folder>> ListedFolders(std::string const& reply);
std::optional<Records<Document>> ListedDocuments(std::string const& reply);
std::optional<Records<GroupKey>> ListedGroupKeys(std::string const& reply);
std::optional<Records<FolderKey>> ListedFolderKeys(std::string const& reply);
std::optional<Records<DocumentKey>> ListedDocumentKeys(std::string const& reply);
// The members of a group, without the logged-on user even when the server
// returns him.
std::optional<Records<User>> ListedUsers(std::string const& reply, std::uint32_t userId);

// A new folder or document that belongs in the current folder: the record as
// its sender built it, under the id the server gave it. Nothing when there is
// no current folder, the record lies elsewhere, or the reply names no id.
std::optional<Folder> InsertedFolder(std::string const& request,
                                     std::string const& reply,
                                     std::optional<std::uint32_t> currentFolderId);
std::optional<Document> InsertedDocument(std::string const& request,
                                         std::string const& reply,
                                         std::optional<std::uint32_t> currentFolderId);

// A folder or document moved by some window, as the current folder sees it:
// it arrived there, or it is gone from there (which changes nothing where it
// was not listed). Nothing without a current folder, and nothing for the
// folder whose own contents are shown.
template <typename Record>
struct Move
{
    Record record;
    bool intoCurrentFolder;
};
std::optional<Move<Folder>> MovedFolder(std::string const& request, std::optional<std::uint32_t> currentFolderId);
std::optional<Move<Document>> MovedDocument(std::string const& request, std::optional<std::uint32_t> currentFolderId);

// A renamed record: only when the request carries the new name.
std::optional<Folder> RenamedFolder(std::string const& request);
std::optional<Document> RenamedDocument(std::string const& request);

std::optional<Folder> DeletedFolder(std::string const& request);
std::optional<Document> DeletedDocument(std::string const& request);
// A document key whose stored record changed (its new-key mark cleared).
std::optional<DocumentKey> UpdatedDocumentKey(std::string const& request);

} // namespace browserreplies

#endif
