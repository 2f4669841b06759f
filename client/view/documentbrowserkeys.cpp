/*
 * Builds and sends the key queries of the document browser: the keys the logged-on user holds
 * inside a folder or at another user's top level, and the holders of keys to one folder or
 * document. Small helpers write the SQL conditions, the Held functions put them into requests, and
 * the two list functions add the descriptor columns and pass the request to selectListed. Those
 * listings report success as a bool, so that a failure in either leads to a single listingFailed.
 * Keyring requests go through sendRequest instead and return nothing.
 */
#include "view/documentbrowserview.h"

#include "view/documentopening.h"
#include "view/servernow.h"
#include "view/sessionduration.h"

#include "core/lib/registry.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/defaultrequests.h"
#include "core/proxy/folderkeyreader.h"
#include "gui/dialog/keyaccess.h"

#include <QAction>
#include <QScopedValueRollback>

#include <boost/format.hpp>

#include <string>

namespace {

// "table join other on column = otherColumn".
std::string Join(char const* table, char const* other, char const* column, char const* otherColumn)
{
    // Column names go in without a table prefix, so neither may occur in both tables. The folder
    // key listing gets "vesk_folder_key join vesk_folder on folder_key_folder_id = folder_id",
    // which then stands where a plain table name would.
    return (boost::format("%1% join %2% on %3% = %4%") % table % other % column % otherColumn).str();
}

// A keyring lists the holders alphabetically.
std::string HolderOrder()
{
    return (boost::format("%1%, %2%, %3%") % "user_last_name" % "user_middle_name" % "user_first_name").str();
}

// Unexpired keys that the logged-on user holds on the objects directly
// inside a parent.
std::string HeldInside(char const* parentColumn,
                       unsigned parentId,
                       char const* holderColumn,
                       char const* descriptorColumn)
{
    // For parent 7 and user 12 this asks for parent column 7, holder column 12 and an expiration
    // date after ServerNowUtc. The two dots are Db2's notation for an attribute of a structured
    // column. The comparison is strict: a key that expires at exactly that moment is left out, and
    // so is one whose expiration date is null.
    return (boost::format("%1% = %2% AND %3% = %4% AND %5%..%6% > %7%") % parentColumn
            % db2sql_cast<Db2Type::INTEGER>(parentId) % holderColumn
            % db2sql_cast<Db2Type::INTEGER>(TheRegistry::instance()->getUserId()) % descriptorColumn % "expiration_date"
            % ServerNowUtc)
        .str();
}

// The same on the top-level objects of one owner.
std::string HeldAtTopLevel(char const* ownerColumn,
                           unsigned ownerId,
                           char const* parentColumn,
                           char const* holderColumn,
                           char const* descriptorColumn)
{
    // Parent 0 stands for the top level of every user, as in openHomeFolder, so it takes the owner
    // condition to narrow the result to one user's objects. The owner is the user being browsed,
    // while the holder inside HeldInside stays the logged-on user.
    return (boost::format("%1% AND %2%") % db2sql::idEquals(ownerColumn, ownerId)
            % HeldInside(parentColumn, 0, holderColumn, descriptorColumn))
        .str();
}

// The descriptor fields that every key listing asks for.
void SelectKeyDescriptorFields(SecurityDescriptorColumns& columns, char const* descriptorColumn)
{
    SelectDescriptorFields(columns, descriptorColumn,
                           {"active_from", "active", "active_to", "active_region", "password", "permissions",
                            "session_duration", "expiration_date"});
}

// The columns that every folder key listing asks for beside its own.
void AskForKeyColumns(SelectFolderKeyRequest& request)
{
    SelectKeyDescriptorFields(*request.mutable_folder_key_columns()->mutable_folder_key_security_descriptor(),
                              "folder_key_security_descriptor");
}

// The same for document keys.
void AskForKeyColumns(SelectDocumentKeyRequest& request)
{
    // The mutable accessor returns the columns message already in the request, so the columns a
    // caller set earlier are kept and these are added to them.
    DocumentKeyColumns& columns = *request.mutable_document_key_columns();
    columns.set_document_key_properties("document_key_properties");
    columns.set_document_key_document_revision("document_key_document_revision");
    SelectKeyDescriptorFields(*columns.mutable_document_key_security_descriptor(), "document_key_security_descriptor");
}

// Folder keys the user holds, with their folders' names, by name.
SelectFolderKeyRequest HeldFolderKeys(std::string const& where)
{
    // The name comes from the joined vesk_folder and lands in folder_key_folder_name, the field
    // that BrowserItemLook shows as the item's text. The request is not complete yet:
    // listFolderKeys still adds the descriptor columns.
    SelectFolderKeyRequest request;
    FolderKeyColumns& columns = *request.mutable_folder_key_columns();
    columns.set_folder_key_folder_id("folder_key_folder_id");
    columns.set_folder_key_user_id("folder_key_user_id");
    columns.set_folder_key_folder_name("folder_name");
    request.add_table_name(Join("vesk_folder_key", "vesk_folder", "folder_key_folder_id", "folder_id"));
    request.mutable_sql_clauses()->add_where_clause(where);
    request.mutable_sql_clauses()->add_order_by_clause("folder_name");
    return request;
}

// Document keys the user holds, with their documents' names, by name.
SelectDocumentKeyRequest HeldDocumentKeys(std::string const& where)
{
    SelectDocumentKeyRequest request;
    DocumentKeyColumns& columns = *request.mutable_document_key_columns();
    columns.set_document_key_document_id("document_key_document_id");
    columns.set_document_key_user_id("document_key_user_id");
    columns.set_document_key_document_name("document_name");
    request.add_table_name(Join("vesk_document_key", "vesk_document", "document_key_document_id", "document_id"));
    request.mutable_sql_clauses()->add_where_clause(where);
    request.mutable_sql_clauses()->add_order_by_clause("document_name");
    return request;
}

} // namespace

// The pane is reset before access is confirmed, so a refused key leaves it as reset left it, with
// no listing, no change to the search action and no session status.
void DocumentBrowserView::openFolderKey(FolderKey const& folderKey)
{
    reset();
    if (!ConfirmKeyAccess(this, folderKey)) {
        return;
    }
    FolderKeyReader const reader(folderKey);
    m_folderDocumentSearchAction->setEnabled(reader.permission(FolderKeyProxy::SearchFolderContents));
    // Document keys are requested only after the folder keys were listed; if either step fails,
    // listingFailed runs once. The session status below is set in both cases.
    if (!selectFolderKey(folderKey) || !selectDocumentKey(folderKey)) {
        listingFailed();
    }
    m_sessionDuration->initializeStatus(reader.sessionDuration());
}

// Failures met during the call are reported according to FailureNotice::StatusBar. The rollback
// object restores the earlier setting on every way out, including an exception, so later calls are
// not affected.
void DocumentBrowserView::openFolderKeyInDelivery(FolderKey const& folderKey)
{
    QScopedValueRollback<FailureNotice> const notice(m_failureNotice, FailureNotice::StatusBar);
    openFolderKey(folderKey);
}

void DocumentBrowserView::openDocumentKey(DocumentKey const& documentKey)
{
    if (!requestDocumentThroughKey(documentKey)) {
        WarnDocumentNotOpened(this);
    }
}

// False means that the key was accepted but its document is not open afterwards. A refused key
// gives true, which keeps callers from adding a second message, and DocumentOpened is not asked
// about it.
bool DocumentBrowserView::requestDocumentThroughKey(DocumentKey const& documentKey)
{
    // A key refused before anything is sent has told the user why.
    return !OpenDocumentThroughKey(this, documentKey) || DocumentOpened(documentKey.document_key_document_id());
}

// The Folder overload asks for the keyring, meaning the keys of all holders of this one folder.
// Unlike the other two overloads it tests neither the holder nor the expiration date, so expired
// keys are included. openFolderKeyring checks afterwards whether the window is there.
void DocumentBrowserView::selectFolderKey(Folder const& folder)
{
    SelectFolderKeyRequest request;
    request.set_folder_id(folder.folder_id());
    request.set_folder_name(folder.folder_name());
    FolderKeyColumns& columns = *request.mutable_folder_key_columns();
    columns.set_folder_key_folder_id("folder_key_folder_id");
    columns.set_folder_key_user_id("folder_key_user_id");
    columns.set_folder_key_user_last_name("user_last_name");
    columns.set_folder_key_user_first_name("user_first_name");
    columns.set_folder_key_user_middle_name("user_middle_name");
    request.add_table_name(Join("vesk_folder_key", "vesk_user", "folder_key_user_id", "user_id"));
    request.mutable_sql_clauses()->add_where_clause(db2sql::idEquals("folder_key_folder_id", folder.folder_id()));
    request.mutable_sql_clauses()->add_order_by_clause(HolderOrder());
    AskForKeyColumns(request);
    sendRequest(common::SelectFolderKeyOp, common::OpenFolderKeyringOp, request);
}

// For user 5 this finds folders with owner 5 and parent 0 to which the logged-on user holds an
// unexpired key.
bool DocumentBrowserView::selectFolderKey(User const& user)
{
    SelectFolderKeyRequest request = HeldFolderKeys(HeldAtTopLevel(
        "folder_user_id", user.user_id(), "folder_parent_id", "folder_key_user_id", "folder_key_security_descriptor"));
    return listFolderKeys(request);
}

bool DocumentBrowserView::selectFolderKey(FolderKey const& folderKey)
{
    SelectFolderKeyRequest request = HeldFolderKeys(HeldInside("folder_parent_id", folderKey.folder_key_folder_id(),
                                                               "folder_key_user_id", "folder_key_security_descriptor"));
    return listFolderKeys(request);
}

// Takes the request by non-const reference because it completes it with the descriptor columns
// before sending. Both pane listings of folder keys pass through here, so they ask for the same
// columns.
bool DocumentBrowserView::listFolderKeys(SelectFolderKeyRequest& request)
{
    AskForKeyColumns(request);
    return selectListed(common::SelectFolderKeyOp, common::ListFolderKeysOp, request);
}

// The counterpart of the folder keyring request: the join with vesk_user supplies the holders'
// names, and the only condition is the document's id.
void DocumentBrowserView::selectDocumentKey(Document const& document)
{
    SelectDocumentKeyRequest request;
    request.set_document_id(document.document_id());
    request.set_document_name(document.document_name());
    DocumentKeyColumns& columns = *request.mutable_document_key_columns();
    columns.set_document_key_document_id("document_key_document_id");
    columns.set_document_key_user_id("document_key_user_id");
    columns.set_document_key_user_last_name("user_last_name");
    columns.set_document_key_user_first_name("user_first_name");
    columns.set_document_key_user_middle_name("user_middle_name");
    request.add_table_name(Join("vesk_document_key", "vesk_user", "document_key_user_id", "user_id"));
    request.mutable_sql_clauses()->add_where_clause(
        db2sql::idEquals("document_key_document_id", document.document_id()));
    request.mutable_sql_clauses()->add_order_by_clause(HolderOrder());
    AskForKeyColumns(request);
    sendRequest(common::SelectDocumentKeyOp, common::OpenDocumentKeyringOp, request);
}

bool DocumentBrowserView::selectDocumentKey(User const& user)
{
    SelectDocumentKeyRequest request =
        HeldDocumentKeys(HeldAtTopLevel("document_user_id", user.user_id(), "document_folder_id",
                                        "document_key_user_id", "document_key_security_descriptor"));
    return listDocumentKeys(request);
}

bool DocumentBrowserView::selectDocumentKey(FolderKey const& folderKey)
{
    SelectDocumentKeyRequest request =
        HeldDocumentKeys(HeldInside("document_folder_id", folderKey.folder_key_folder_id(), "document_key_user_id",
                                    "document_key_security_descriptor"));
    return listDocumentKeys(request);
}

// The type of the request picks the AskForKeyColumns overload, which for documents also asks for
// the key's properties and document revision.
bool DocumentBrowserView::listDocumentKeys(SelectDocumentKeyRequest& request)
{
    AskForKeyColumns(request);
    return selectListed(common::SelectDocumentKeyOp, common::ListDocumentKeysOp, request);
}
