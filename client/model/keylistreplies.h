#ifndef QUORVANE_CLIENT_MODEL_KEYLISTREPLIES_H
#define QUORVANE_CLIENT_MODEL_KEYLISTREPLIES_H

#include "documentkey.pb.h"
#include "folderkey.pb.h"

#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <optional>
#include <string>

class AbstractItemModel;

// What the key list windows make of the bytes the server sends and of the
// requests other windows echo, apart from the windows: nothing here touches
// a widget, so every reply can be tried on it. A reply or request that does
// not parse gives nothing.
namespace keylistreplies {

template <typename Record>
using Records = google::protobuf::RepeatedPtrField<Record>;

// The keys of a key list reply that the user holds, in the server's order.
// A key naming another holder is never shown as the user's: it is left out
// with a warning in the log.
Records<DocumentKey> HeldDocumentKeys(std::string const& reply, std::uint32_t userId);
Records<FolderKey> HeldFolderKeys(std::string const& reply, std::uint32_t userId);

// The user's document key as an echoed update request carries it, after a
// window opened the document through it; nothing when the request does not
// parse or names another holder.
std::optional<DocumentKey> UpdatedDocumentKey(std::string const& request, std::uint32_t userId);

// The top-level row of a document key list whose unopened mark follows the
// updated key: the first row of that document whose properties differ from
// the key's. -1 when there is none.
int RowFollowingUpdate(AbstractItemModel const& model, DocumentKey const& updated);

} // namespace keylistreplies

#endif // QUORVANE_CLIENT_MODEL_KEYLISTREPLIES_H
