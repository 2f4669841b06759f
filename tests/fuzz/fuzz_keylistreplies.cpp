#include "fuzz/fuzzinput.h"

#include "model/documentkeysitemmodel.h"
#include "model/folderkeysitemmodel.h"
#include "model/keylistreplies.h"
#include "model/treeitem.h"

#include "core/lib/timezonedatabase.h"
#include "core/proxy/documentkeyvalidator.h"
#include "core/proxy/folderkeyvalidator.h"
#include "core/proxy/keycondition.h"
#include "gui/lib/itemdata.h"
#include "resources/data/dataresources.h"

#include "selectdocumentkeyreply.pb.h"
#include "selectfolderkeyreply.pb.h"
#include "updatedocumentkeyrequest.pb.h"

#include <QtGlobal>

#include <cstdlib>
#include <optional>
#include <vector>

// The key list windows' reading of the server's key list replies and of the
// key updates other windows echo, as far as the rows of their models: every
// key the user holds becomes one row that gives back the very key, selectable
// exactly when its validator lets it be used, and an update changes only the
// properties of the one row it names. The fuzz input names what is read (see
// fuzzinput.h).

namespace {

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

bool Same(google::protobuf::MessageLite const& lhs, google::protobuf::MessageLite const& rhs)
{
    return lhs.SerializeAsString() == rhs.SerializeAsString();
}

template <typename Validator, typename Record>
Qt::ItemFlags ExpectedNameFlags(Record const& key)
{
    unsigned const conditions = Validator(key, TheTimeZoneDatabase::instance()->getTimeZoneDatabase()).conditions();
    return (conditions & UnusableKeyConditions) == 0 ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

// Fills the model with the held keys as the windows do, and checks each row
// against its key.
template <typename Model, typename Validator, typename Record, typename Reply>
void Fill(Model& model,
          std::optional<keylistreplies::KeyEntries> const& keys,
          std::string const& reply,
          keylistreplies::Records<Record> const& (Reply::*listed)() const,
          std::uint32_t (Record::*holder)() const,
          void (*toRow)(TreeItem&, Record const&),
          void (*fromRow)(Record&, TreeItem const&))
{
    Reply parsed;
    // A reply that does not parse is no list at all, not an empty one.
    Require(keys.has_value() == parsed.ParseFromString(reply));
    if (!keys) {
        return;
    }
    int expected = 0;
    for (Record const& key : (parsed.*listed)()) {
        expected += (key.*holder)() == fuzzinput::UserId ? 1 : 0;
    }
    keylistreplies::KeyEntries const& held = *keys;
    Require(int(held.size()) == expected);
    if (held.empty()) {
        return;
    }
    model.insertRows(0, int(held.size()));
    TreeItem* const root = model.invisibleRootItem();
    Require(root->getChildCount() == int(held.size()));
    for (int row = 0; row < int(held.size()); ++row) {
        // Each entry parses as the whole reply read it.
        Record key;
        std::string_view const entry = held[std::size_t(row)];
        Require(key.ParseFromArray(entry.data(), int(entry.size())));
        Require((key.*holder)() == fuzzinput::UserId);
        TreeItem& item = *root->getChild(row);
        toRow(item, key);
        Record back;
        fromRow(back, item);
        Require(Same(back, key));
        Require(model.flags(model.index(row, 0)) == ExpectedNameFlags<Validator>(key));
        for (int column = 1; column < model.columnCount(); ++column) {
            Require(model.flags(model.index(row, column)) == Qt::NoItemFlags);
        }
    }
}

void DocumentKeys(DocumentKeysItemModel& model, std::string const& reply)
{
    Fill<DocumentKeysItemModel, DocumentKeyValidator>(
        model, keylistreplies::HeldDocumentKeys(reply, fuzzinput::UserId), reply, &SelectDocumentKeyReply::document_key,
        &DocumentKey::document_key_user_id, &DocumentKeysItemModel::InitializeTreeItemFromDocumentKey,
        &DocumentKeysItemModel::InitializeDocumentKeyFromTreeItem);
}

std::vector<DocumentKey> RowKeys(DocumentKeysItemModel const& model)
{
    std::vector<DocumentKey> keys;
    TreeItem const* const root = model.invisibleRootItem();
    for (int row = 0; row < root->getChildCount(); ++row) {
        keys.emplace_back();
        DocumentKeysItemModel::InitializeDocumentKeyFromTreeItem(keys.back(), *root->getChild(row));
    }
    return keys;
}

// Only the first row of the key's document whose properties differ takes the
// key's properties; every other row, and every other field, stays.
void UpdateDocumentKey(std::string const& reply, std::string const& request)
{
    DocumentKeysItemModel model(nullptr);
    DocumentKeys(model, reply);
    std::vector<DocumentKey> const before = RowKeys(model);
    std::optional<DocumentKey> const updated = keylistreplies::UpdatedDocumentKey(request, fuzzinput::UserId);
    UpdateDocumentKeyRequest parsed;
    Require(updated.has_value()
            == (parsed.ParseFromString(request) && parsed.document_key().document_key_user_id() == fuzzinput::UserId));
    if (!updated) {
        return;
    }
    int const changed = keylistreplies::FollowUpdatedDocumentKey(model, *updated);
    std::vector<DocumentKey> const after = RowKeys(model);
    Require(after.size() == before.size());
    for (int row = 0; row < static_cast<int>(before.size()); ++row) {
        bool const follows = before[row].document_key_document_id() == updated->document_key_document_id()
            && before[row].document_key_properties() != updated->document_key_properties();
        if (row < changed || changed < 0) {
            Require(!follows);
        }
        if (row != changed) {
            Require(Same(after[row], before[row]));
            continue;
        }
        Require(follows);
        DocumentKey expected = before[row];
        expected.set_document_key_properties(updated->document_key_properties());
        Require(Same(after[row], expected));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(Quiet);
    RegisterRecordTypes();
    if (!resources::LoadTimeZoneDatabase()) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0 || data[0] >= static_cast<std::uint8_t>(fuzzinput::KeyListReplyKind::Count)) {
        return 0;
    }
    fuzzinput::Parts parts(data + 1, size - 1);
    std::string const reply = parts.next();
    switch (static_cast<fuzzinput::KeyListReplyKind>(data[0])) {
    case fuzzinput::KeyListReplyKind::DocumentKeys: {
        DocumentKeysItemModel model(nullptr);
        DocumentKeys(model, reply);
        break;
    }
    case fuzzinput::KeyListReplyKind::FolderKeys: {
        FolderKeysItemModel model(nullptr);
        Fill<FolderKeysItemModel, FolderKeyValidator>(
            model, keylistreplies::HeldFolderKeys(reply, fuzzinput::UserId), reply, &SelectFolderKeyReply::folder_key,
            &FolderKey::folder_key_user_id, &FolderKeysItemModel::InitializeTreeItemFromFolderKey,
            &FolderKeysItemModel::InitializeFolderKeyFromTreeItem);
        break;
    }
    case fuzzinput::KeyListReplyKind::UpdateDocumentKey:
        UpdateDocumentKey(reply, parts.next());
        break;
    case fuzzinput::KeyListReplyKind::Count:
        break;
    }
    return 0;
}
