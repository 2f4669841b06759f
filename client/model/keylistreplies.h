#ifndef QUORVANE_CLIENT_MODEL_KEYLISTREPLIES_H
#define QUORVANE_CLIENT_MODEL_KEYLISTREPLIES_H

#include "documentkey.pb.h"
#include "folderkey.pb.h"

#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AbstractItemModel;

// What the key list windows make of the bytes the server sends and of the
// requests other windows echo, apart from the windows: nothing here touches
// a widget, so every reply can be tried on it. A reply or request that does
// not parse gives nothing.
namespace keylistreplies {

template <typename Record>
using Records = google::protobuf::RepeatedPtrField<Record>;

// The keys of a key list reply that the user holds, in the server's order,
// as the reply carries them: each key's bytes, a view into the reply, which
// parse. Nothing, with a warning in the log, when the reply does not parse,
// so that it never reads as a list without keys. A key naming another holder
// is never shown as the user's: it is left out with a warning in the log.
// The keys are read one at a time into one record: a list of a hundred
// thousand is not held parsed, each text of each key in a block of its own.
using KeyEntries = std::vector<std::string_view>;
std::optional<KeyEntries> HeldDocumentKeys(std::string const& reply, std::uint32_t userId);
std::optional<KeyEntries> HeldFolderKeys(std::string const& reply, std::uint32_t userId);

// The user's document key as an echoed update request carries it, after a
// window opened the document through it; nothing when the request does not
// parse or names another holder.
std::optional<DocumentKey> UpdatedDocumentKey(std::string const& request, std::uint32_t userId);

// Follows the opening of one of the user's keys in any window: the first
// row of a document key list that shows the key's document under other
// properties takes the updated key's properties and is filled again. The
// row, or -1 when no row had to change.
int FollowUpdatedDocumentKey(AbstractItemModel& model, DocumentKey const& updated);

} // namespace keylistreplies

#endif // QUORVANE_CLIENT_MODEL_KEYLISTREPLIES_H
