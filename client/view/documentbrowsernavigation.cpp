/*
 * Handles moving through the document browser: opening the home folder, folders, groups, users,
 * documents and keyrings, and searching a folder for documents to open. Each listing resets the
 * pane, builds its request and passes it to selectListed, and a failure ends in listingFailed.
 * Documents and keyrings open in windows of their own, so those paths send the request and then
 * check whether the window exists. This check directly after sendRequest counts on the reply
 * having been handled by then. Searches open several documents in turn and gather the failures
 * into one warning.
 */
#include "view/documentbrowserview.h"

#include "view/documentkeyringview.h"
#include "view/documentopening.h"
#include "view/folderkeyringview.h"
#include "view/openwindow.h"

#include "core/lib/registry.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/defaultrequests.h"
#include "core/proxy/documentkeyreader.h"
#include "core/proxy/documentkeywriter.h"
#include "gui/lib/itemdata.h"
#include "gui/search/folderdocumentsearchdialog.h"
#include "gui/search/folderkeydocumentsearchdialog.h"

#include "selectgroupkeyrequest.pb.h"
#include "selectuserrequest.pb.h"
#include "updatedocumentkeyrequest.pb.h"

#include <QAction>

#include <boost/format.hpp>

#include <initializer_list>

namespace {

std::uint32_t loggedOnUserId()
{
    return TheRegistry::instance()->getUserId();
}

std::string integer(std::uint32_t value)
{
    return db2sql_cast<Db2Type::INTEGER>(value);
}

// The documents as the main pane shows them: the standard projection with
// the terms of their own descriptors, without properties and dates.
SelectDocumentRequest documentItemRequest(std::string const& where, std::string const& orderBy)
{
    SelectDocumentRequest request = DefaultSelectDocumentRequest(where, orderBy, "vesk_document");
    DocumentColumns& columns = *request.mutable_document_columns();
    columns.clear_document_properties();
    columns.clear_document_creation_date();
    columns.clear_document_modification_date();
    // requestDocument fetches a single row and passes an empty order; clearing the clause keeps a
    // blank ordering out of the statement.
    if (orderBy.empty()) {
        request.mutable_sql_clauses()->clear_order_by_clause();
    }
    return request;
}

// "owner = me AND parent = folder", the condition of a folder's listing.
std::string ownedIn(char const* ownerColumn, char const* folderColumn, std::uint32_t folderId)
{
    // For user 12 and folder 0 with the document columns, this selects documents with
    // document_user_id 12 and document_folder_id 0, the user's own top level.
    return (boost::format("%1% = %2% AND %3% = %4%") % ownerColumn % integer(loggedOnUserId()) % folderColumn
            % integer(folderId))
        .str();
}

} // namespace

// The home folder needs no stored record: a Folder with id 0 is enough, because top-level objects
// carry 0 as their parent. openFolder returns no result, so the actions below are set even when
// the listing failed.
void DocumentBrowserView::openHomeFolder()
{
    Folder home;
    home.set_folder_id(0);
    openFolder(home);
    for (QAction* action : {m_newFolderAction, m_newDocumentAction}) {
        action->setEnabled(true);
    }
    for (QAction* action : {m_openItemAction, m_deleteItemAction, m_renameItemAction, m_openItemKeyringAction}) {
        action->setEnabled(false);
    }
}

// Lists only what the logged-on user owns in the folder, subfolders first and then documents, each
// by name. The documents are not requested once the folder listing has failed, and listingFailed
// runs once for either.
void DocumentBrowserView::openFolder(Folder const& folder)
{
    reset();
    bool const listed =
        selectListed(common::SelectFolderOp, common::OpenFolderOp,
                     DefaultSelectFolderRequest(ownedIn("folder_user_id", "folder_parent_id", folder.folder_id()),
                                                "folder_name", "vesk_folder"))
        && selectListed(common::SelectDocumentOp, common::OpenFolderOp,
                        documentItemRequest(ownedIn("document_user_id", "document_folder_id", folder.folder_id()),
                                            "document_name"));
    if (!listed) {
        listingFailed();
    }
}

// Lists the group keys held by the logged-on user. The join is needed for group_name, which fills
// the field that becomes the item's text. All six actions are switched off afterwards, whether or
// not the listing succeeded.
void DocumentBrowserView::openHomeGroups()
{
    reset();
    SelectGroupKeyRequest request;
    request.add_table_name((boost::format("%1% join %2% on %3% = %4%") % "vesk_group_key" % "vesk_group"
                            % "group_key_group_id" % "group_id")
                               .str());
    GroupKeyColumns& columns = *request.mutable_group_key_columns();
    columns.set_group_key_group_id("group_key_group_id");
    columns.set_group_key_user_id("group_key_user_id");
    columns.set_group_key_description("group_key_description");
    columns.set_group_key_properties("group_key_properties");
    columns.set_group_key_group_name("group_name");
    request.mutable_sql_clauses()->add_where_clause(
        (boost::format("%1% = %2%") % "group_key_user_id" % integer(loggedOnUserId())).str());
    request.mutable_sql_clauses()->add_order_by_clause("group_name");
    if (!selectListed(common::SelectGroupKeyOp, common::NoOp, request)) {
        listingFailed();
    }
    for (QAction* action : {m_newFolderAction, m_newDocumentAction, m_openItemAction, m_deleteItemAction,
                            m_renameItemAction, m_openItemKeyringAction}) {
        action->setEnabled(false);
    }
}

void DocumentBrowserView::openGroupKey(GroupKey const& groupKey)
{
    reset();
    SelectUserRequest request;
    request.add_table_name("vesk_user");
    UserColumns& columns = *request.mutable_user_columns();
    columns.set_user_id("user_id");
    columns.set_user_last_name("user_last_name");
    columns.set_user_first_name("user_first_name");
    columns.set_user_description("user_description");
    // Leaves out the logged-on user and keeps users whose active value has its lowest bit set: 1
    // and 3 pass, 0 and 2 do not.
    request.mutable_sql_clauses()->add_where_clause(
        (boost::format("%1% = %2% AND %3% <> %4% AND BITAND(INTEGER(user_security_descriptor..active), 1) = 1")
         % "user_group_id" % integer(groupKey.group_key_group_id()) % "user_id" % integer(loggedOnUserId()))
            .str());
    request.mutable_sql_clauses()->add_order_by_clause("user_last_name");
    if (!selectListed(common::SelectUserOp, common::NoOp, request)) {
        listingFailed();
    }
}

// Shows the other user's top-level folders and documents through the keys that the logged-on user
// holds to them, not everything that user owns.
void DocumentBrowserView::openUser(User const& user)
{
    reset();
    if (!selectFolderKey(user) || !selectDocumentKey(user)) {
        listingFailed();
    }
}

void DocumentBrowserView::openDocument(Document const& document)
{
    if (!requestDocument(document)) {
        WarnDocumentNotOpened(this);
    }
}

// Adds the body and its format to the columns used for listings, which leave them unset. It
// reports failure only through its result, so that openDocument can warn at once while a search
// warns after its last document.
bool DocumentBrowserView::requestDocument(Document const& document)
{
    SelectDocumentRequest request = documentItemRequest(
        (boost::format("%1% = %2%") % "document_id" % integer(document.document_id())).str(), std::string());
    request.mutable_document_columns()->set_document_body("document_body");
    request.mutable_document_columns()->set_document_body_format("document_body_format");
    sendRequest(common::SelectDocumentOp, common::OpenDocumentOp, request);
    return DocumentOpened(document.document_id());
}

// The Folder overload of selectFolderKey returns nothing, so success is judged by looking for a
// keyring window with this folder's id. A window that was open already counts as well.
void DocumentBrowserView::openFolderKeyring(Folder const& folder)
{
    selectFolderKey(folder);
    std::uint32_t const folderId = folder.folder_id();
    bool const open = FindOpenWindow<FolderKeyringView>(
                          [folderId](FolderKeyringView const& view) { return view.getFolderId() == folderId; })
        != nullptr;
    keyringOpened(open, "folder", folderId);
}

void DocumentBrowserView::openDocumentKeyring(Document const& document)
{
    selectDocumentKey(document);
    std::uint32_t const documentId = document.document_id();
    bool const open = FindOpenWindow<DocumentKeyringView>(
                          [documentId](DocumentKeyringView const& view) { return view.getDocumentId() == documentId; })
        != nullptr;
    keyringOpened(open, "document", documentId);
}

void DocumentBrowserView::keyringOpened(bool open, char const* kind, std::uint32_t id)
{
    // Its manager opens or raises the keyring's window from the reply, or
    // writes to the log why it could not.
    if (!open) {
        qWarning("The keyring of %s %u did not open.", kind, id);
        TellFailedLookUp(this, m_failureNotice);
    }
}

// Home and ordinary folder items both hold a Folder record and share one search; folder key items
// use the search that yields document keys. Without a selection, with another item type or with an
// item that yields no record, nothing happens.
void DocumentBrowserView::folderDocumentSearch()
{
    QListWidgetItem const* const item = m_sidePane->getSelectedListWidgetItem();
    if (!item) {
        return;
    }
    if (item->type() == HomeFolderType || item->type() == FolderType) {
        if (std::optional<Folder> const folder = ItemRecord<Folder>(*item)) {
            folderDocumentSearch(*folder);
        }
    } else if (item->type() == FolderKeyType) {
        if (std::optional<FolderKey> const folderKey = ItemRecord<FolderKey>(*item)) {
            folderKeyDocumentSearch(*folderKey);
        }
    }
}

void DocumentBrowserView::folderDocumentSearch(Folder const& folder)
{
    FolderDocumentSearchDialog dialog(folder, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    Documents const chosen = dialog.selectedDocuments();
    bool allOpened = true;
    for (Document const& document : chosen.document()) {
        // The request stands to the left of && so that it runs for every document. With three
        // chosen and the second failing, the third is still requested and allOpened stays false;
        // the other way round, the third would be skipped.
        allOpened = requestDocument(document) && allOpened;
    }
    if (!allOpened) {
        WarnDocumentNotOpened(this);
    }
}

void DocumentBrowserView::folderKeyDocumentSearch(FolderKey const& folderKey)
{
    FolderKeyDocumentSearchDialog dialog(folderKey, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    DocumentKeys const chosen = dialog.selectedDocumentKeys();
    bool allOpened = true;
    for (DocumentKey const& documentKey : chosen.document_key()) {
        // A key the user was refused counts as true here, so it does not cause the closing
        // warning.
        allOpened = requestDocumentThroughKey(documentKey) && allOpened;
        // The key counts as seen once the user chose it, whether or not it
        // then opened.
        if (DocumentKeyReader(documentKey).property(DocumentKeyProxy::Unopened)) {
            // The flag is cleared in the request's copy of the key, so the chosen key itself stays
            // unchanged. The update has no bearing on allOpened, which tracks only the opening of
            // documents.
            UpdateDocumentKeyRequest request;
            *request.mutable_document_key() = documentKey;
            DocumentKeyWriter(*request.mutable_document_key()).setProperty(DocumentKeyProxy::Unopened, false);
            sendRequest(common::UpdateDocumentKeyOp, common::OpenDocumentKeyOp, request);
        }
    }
    if (!allOpened) {
        WarnDocumentNotOpened(this);
    }
}
