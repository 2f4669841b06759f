/*
 * Turns the bytes of key list replies and echoed update requests into keys that a list window can
 * show. Both list readers go through one template, which walks a reply entry by entry and keeps
 * views of the entries whose holder is the given user. The update path has two steps: a request is
 * parsed and its holder checked, and the key it gives can then be matched by document against the
 * rows of a model.
 */
#include "model/keylistreplies.h"

#include "model/abstractitemmodel.h"
#include "model/documentkeysitemmodel.h"
#include "model/treeitem.h"

#include "core/proto/replyentries.h"

#include "selectdocumentkeyreply.pb.h"
#include "selectfolderkeyreply.pb.h"
#include "sqldiagrec.pb.h"
#include "updatedocumentkeyrequest.pb.h"

#include <QtGlobal>

#include <utility>

namespace {

// The entries of the holder's keys in a key list reply, in their order: the
// reply's keys are its field `keyField`.
template <typename Reply, typename Record>
std::optional<keylistreplies::KeyEntries> Held(std::string const& reply,
                                               int keyField,
                                               std::uint32_t userId,
                                               std::uint32_t (Record::*holder)() const,
                                               char const* kind)
{
    Record key;
    SQLDiagRec diagnostics;
    keylistreplies::KeyEntries held;
    bool const read = replyentries::Read(
        reply, {{keyField, &key}, {Reply::kSqlDiagRecFieldNumber, &diagnostics}}, replyentries::OtherFields::Skip,
        [&](int field, std::string_view bytes) {
            // Only for the key field does `key` hold the entry at hand; for a diagnostics entry it
            // would still show an earlier key, or none.
            if (field != keyField) {
                return true;
            }
            if ((key.*holder)() != userId) {
                qWarning("A %s key of another holder (%u) in the user's key list was left out.", kind, (key.*holder)());
            } else {
                // The view points into `reply`, so the caller must keep that string alive and
                // unchanged for as long as it uses the result.
                held.push_back(bytes);
            }
            return true;
        });
    // Entries collected before the failure are dropped as well. A reply that parses but has no key
    // of the user gives an empty vector instead, so callers can tell the two apart.
    if (!read) {
        qWarning("A %s key list reply does not parse.", kind);
        return std::nullopt;
    }
    return held;
}

} // namespace

namespace keylistreplies {

std::optional<KeyEntries> HeldDocumentKeys(std::string const& reply, std::uint32_t userId)
{
    return Held<SelectDocumentKeyReply>(reply, SelectDocumentKeyReply::kDocumentKeyFieldNumber, userId,
                                        &DocumentKey::document_key_user_id, "document");
}

std::optional<KeyEntries> HeldFolderKeys(std::string const& reply, std::uint32_t userId)
{
    return Held<SelectFolderKeyReply>(reply, SelectFolderKeyReply::kFolderKeyFieldNumber, userId,
                                      &FolderKey::folder_key_user_id, "folder");
}

std::optional<DocumentKey> UpdatedDocumentKey(std::string const& request, std::uint32_t userId)
{
    UpdateDocumentKeyRequest parsed;
    if (!parsed.ParseFromString(request)) {
        qWarning("An echoed document key update does not parse.");
        return std::nullopt;
    }
    // A request without a document key reads as protobuf's default record here and goes through
    // the same check.
    if (parsed.document_key().document_key_user_id() != userId) {
        qWarning("An echoed document key update names another holder (%u).",
                 parsed.document_key().document_key_user_id());
        return std::nullopt;
    }
    return parsed.document_key();
}

int FollowUpdatedDocumentKey(AbstractItemModel& model, DocumentKey const& updated)
{
    TreeItem* const root = model.invisibleRootItem();
    for (int row = 0; row < root->getChildCount(); ++row) {
        TreeItem& item = *root->getChild(row);
        DocumentKey shown;
        DocumentKeysItemModel::InitializeDocumentKeyFromTreeItem(shown, item);
        // A row that shows the document with equal properties does not end the search: if the
        // document stands in rows 0 and 3 and row 0 is up to date, row 3 is changed and returned.
        if (shown.document_key_document_id() == updated.document_key_document_id()
            && shown.document_key_properties() != updated.document_key_properties()) {
            // Only the properties come from the update. The other fields stay as the row held
            // them, and the whole row is then filled from the merged key.
            shown.set_document_key_properties(updated.document_key_properties());
            DocumentKeysItemModel::InitializeTreeItemFromDocumentKey(item, shown);
            return row;
        }
    }
    return -1;
}

} // namespace keylistreplies
