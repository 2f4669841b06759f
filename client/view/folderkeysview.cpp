/*
 * Loads and opens the folder keys the logged-on user holds. Construction calls load(), and
 * loadModel then sends the request built by BuildSelectMyFolderKeysRequest, has the reply turned
 * into key entries and fills one model row per entry. Opening goes the other way: openKey rebuilds
 * a key from the current row and emits it as a request for a document browser.
 */
#include "view/folderkeysview.h"

#include "model/folderkeysitemmodel.h"
#include "model/keylistreplies.h"
#include "model/treeitem.h"

#include "core/lib/registry.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/defaultrequests.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/lib/serverexchange.h"

#include "openfolderkeyrequest.pb.h"
#include "selectfolderkeyreply.pb.h"

#include <QIcon>

#include <boost/format.hpp>

#include <optional>

namespace {

QSortFilterProxyModel* CreateFolderKeysProxyModel(QObject* parent)
{
    return new FolderKeysItemProxyModel(parent);
}

KeyListLook const FolderKeysLook{
    "FolderKeysView",
    "FolderKeysViewTitle",
    ":icons/32x32/folder_document_lock.png",
    "OpenFolder",
    FolderKeysItemModel::JanuaryColumn,
    FolderKeysItemModel::SundayColumn,
    FolderKeysItemModel::CreatedColumn,
    &CreateFolderKeysProxyModel,
};

} // namespace

void BuildSelectMyFolderKeysRequest(SelectFolderKeyRequest* request, std::uint32_t userId)
{
    request->add_table_name("vesk_folder_key");
    request->add_table_name("vesk_folder");
    request->add_table_name("vesk_user");
    // The user id column is the holder's, taken from the key, while the three name columns come
    // from the user table, which the last where clause ties to the folder's owner.
    FolderKeyColumns& columns = *request->mutable_folder_key_columns();
    columns.set_folder_key_folder_id("folder_key_folder_id");
    columns.set_folder_key_user_id("folder_key_user_id");
    columns.set_folder_key_user_last_name("user_last_name");
    columns.set_folder_key_user_first_name("user_first_name");
    columns.set_folder_key_user_middle_name("user_middle_name");
    columns.set_folder_key_creation_date("folder_key_creation_date");
    columns.set_folder_key_folder_name("folder_name");
    SelectDescriptorFields(*columns.mutable_folder_key_security_descriptor(), "folder_key_security_descriptor",
                           {"active", "active_region", "active_from", "active_to", "password", "permissions",
                            "session_duration", "expiration_date"});
    SqlClauses& clauses = *request->mutable_sql_clauses();
    clauses.add_where_clause(
        (boost::format("%1% = %2%") % "folder_key_user_id" % db2sql_cast<Db2Type::INTEGER>(userId)).str());
    // In Db2, CURRENT_TIMESTAMP minus CURRENT_TIMEZONE is UTC, so expiration dates are compared as
    // UTC. The comparison is strict: a key that expires at this very instant is left out.
    clauses.add_where_clause((boost::format("%1%..%2% > %3%") % "folder_key_security_descriptor" % "expiration_date"
                              % "CURRENT_TIMESTAMP - CURRENT_TIMEZONE")
                                 .str());
    // These two clauses match a key to its folder and the folder to its owner; without them the
    // three tables would multiply into unrelated combinations.
    clauses.add_where_clause((boost::format("%1% = %2%") % "folder_key_folder_id" % "folder_id").str());
    clauses.add_where_clause((boost::format("%1% = %2%") % "folder_user_id" % "user_id").str());
    clauses.add_order_by_clause("folder_key_creation_date");
}

FolderKeysView::FolderKeysView(QWidget* parent)
    : DocumentKeysView(parent, FolderKeysLook)
{
    // Called here because a virtual call made during the base constructor would not reach this
    // class's loadModel.
    load();
}

FolderKeysView::~FolderKeysView() = default;

// Returns a model on every path. The flag beside it is false when the exchange failed or the reply
// yielded no key list, and true for a list that is merely empty.
DocumentKeysView::LoadedModel FolderKeysView::loadModel()
{
    auto* const model = new FolderKeysItemModel(this);
    std::uint32_t const userId = TheRegistry::instance()->getUserId();
    SelectFolderKeyRequest request;
    BuildSelectMyFolderKeysRequest(&request, userId);
    ServerExchange const outcome = ServerExchange::run(common::SelectFolderKeyOp, common::NewFolderKeysOp, request);
    if (!outcome.succeeded()) {
        LogFailedLookUp(common::SelectFolderKeyOp, outcome);
        outcome.logIfRefused<SelectFolderKeyReply>("folder key list");
        return {model, false};
    }
    std::optional<keylistreplies::KeyEntries> const held = keylistreplies::HeldFolderKeys(outcome.reply, userId);
    if (!held) {
        return {model, false};
    }
    keylistreplies::KeyEntries const& keys = *held;
    if (keys.empty()) {
        return {model, true};
    }
    // The rows must exist before the loop, which dereferences getChild(row) and fills them in
    // place.
    model->insertRows(0, int(keys.size()));
    TreeItem* const root = model->invisibleRootItem();
    QIcon const keyIcon(":icons/32x32/key.png");
    // Each key is read into the same record as its row is filled.
    FolderKey key;
    for (int row = 0; row < int(keys.size()); ++row) {
        TreeItem& item = *root->getChild(row);
        model->fillRow(row, keys[std::size_t(row)], key);
        item.setData(keyIcon, FolderKeysItemModel::FolderColumn, Qt::DecorationRole);
    }
    return {model, true};
}

// Does nothing without a current key row. The key is rebuilt from the row's item, so no copy of
// the loaded keys is kept for it.
void FolderKeysView::openKey()
{
    TreeItem const* const row = currentKeyRow();
    if (!row) {
        return;
    }
    OpenFolderKeyRequest request;
    FolderKeysItemModel::InitializeFolderKeyFromTreeItem(*request.add_folder_key(), *row);
    std::string bytes;
    if (request.SerializeToString(&bytes)) {
        emit deliverRequest(common::NewDocumentBrowserOp, common::OpenFolderKeyOp, bytes);
    }
}
