#include "model/keylistreplies.h"

#include "model/abstractitemmodel.h"
#include "model/documentkeysitemmodel.h"
#include "model/treeitem.h"

#include "selectdocumentkeyreply.pb.h"
#include "selectfolderkeyreply.pb.h"
#include "updatedocumentkeyrequest.pb.h"

#include <QtGlobal>

#include <utility>

namespace {

// The listed keys of the holder, in their order. Kept in place: a list of a
// hundred thousand keys is not moved key by key into another.
template <typename Record>
keylistreplies::Records<Record> Held(keylistreplies::Records<Record>&& listed,
                                     std::uint32_t userId,
                                     std::uint32_t (Record::*holder)() const,
                                     char const* kind)
{
    keylistreplies::Records<Record> held(std::move(listed));
    int kept = 0;
    for (int index = 0; index < held.size(); ++index) {
        Record const& key = held.Get(index);
        if ((key.*holder)() != userId) {
            qWarning("A %s key of another holder (%u) in the user's key list was left out.", kind, (key.*holder)());
            continue;
        }
        if (index != kept) {
            held.SwapElements(index, kept);
        }
        ++kept;
    }
    held.DeleteSubrange(kept, held.size() - kept);
    return held;
}

} // namespace

namespace keylistreplies {

std::optional<Records<DocumentKey>> HeldDocumentKeys(std::string const& reply, std::uint32_t userId)
{
    SelectDocumentKeyReply parsed;
    if (!parsed.ParseFromString(reply)) {
        qWarning("A document key list reply does not parse.");
        return std::nullopt;
    }
    return Held(std::move(*parsed.mutable_document_key()), userId, &DocumentKey::document_key_user_id, "document");
}

std::optional<Records<FolderKey>> HeldFolderKeys(std::string const& reply, std::uint32_t userId)
{
    SelectFolderKeyReply parsed;
    if (!parsed.ParseFromString(reply)) {
        qWarning("A folder key list reply does not parse.");
        return std::nullopt;
    }
    return Held(std::move(*parsed.mutable_folder_key()), userId, &FolderKey::folder_key_user_id, "folder");
}

std::optional<DocumentKey> UpdatedDocumentKey(std::string const& request, std::uint32_t userId)
{
    UpdateDocumentKeyRequest parsed;
    if (!parsed.ParseFromString(request)) {
        qWarning("An echoed document key update does not parse.");
        return std::nullopt;
    }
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
        if (shown.document_key_document_id() == updated.document_key_document_id()
            && shown.document_key_properties() != updated.document_key_properties()) {
            shown.set_document_key_properties(updated.document_key_properties());
            DocumentKeysItemModel::InitializeTreeItemFromDocumentKey(item, shown);
            return row;
        }
    }
    return -1;
}

} // namespace keylistreplies
