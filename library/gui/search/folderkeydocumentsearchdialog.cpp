/*
 * Searches a folder key's folder for documents the user holds a usable key to, and lists those
 * keys. BuildRequest() joins keys to documents and adds the conditions on permission, holder,
 * folder and expiry to the user's criteria; search() sends the request and fillRows() shows the
 * reply. Each row carries its document key, which selectedDocumentKeys() collects for the caller.
 */
#include "gui/search/folderkeydocumentsearchdialog.h"

#include "core/lib/registry.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/defaultrequests.h"
#include "core/proxy/documentkeyproxy.h"
#include "gui/lib/directexchange.h"
#include "gui/search/searchresults.h"

#include "selectdocumentkeyreply.pb.h"
#include "selectdocumentkeyrequest.pb.h"

#include <QFont>

#include <boost/format.hpp>

namespace {
enum KeyResultColumn
{
    KeyDocumentNameColumn = 0
};

// The key must grant the search permission (bit 6).
unsigned const KeySearchPermission = 64;

SelectDocumentKeyRequest BuildRequest(QString const& where, std::uint32_t folderId)
{
    // The criteria and the folder condition name document columns while the rows wanted are keys,
    // hence the join: each key is paired with the one document it belongs to.
    const std::string tableName = (boost::format("%1% JOIN %2% on %3% = %4%") % "vesk_document_key" % "vesk_document"
                                   % "document_id" % "document_key_document_id")
                                      .str();
    SelectDocumentKeyRequest request = DefaultSelectDocumentKeyRequest(where.toStdString(), "document_name", tableName);
    SqlClauses& clauses = *request.mutable_sql_clauses();
    // Db2 reads an attribute of a structured column with the double dot. The mask leaves only the
    // search bit, whatever else is granted: permissions 65 give 64 and match, permissions 63 give
    // 0 and do not.
    clauses.add_where_clause((boost::format("BITAND(CAST(%1%..%2% AS INTEGER),%3%)=%4%")
                              % "document_key_security_descriptor" % "permissions" % KeySearchPermission
                              % KeySearchPermission)
                                 .str());
    clauses.add_where_clause((boost::format("%1% = %2%") % "document_key_user_id"
                              % db2sql_cast<Db2Type::INTEGER>(TheRegistry::instance()->getUserId()))
                                 .str());
    // Only documents directly in this folder match; unlike the search in the user's own folders,
    // this one has no option for subfolders.
    clauses.add_where_clause(
        (boost::format("%1% = %2%") % "document_folder_id" % db2sql_cast<Db2Type::INTEGER>(folderId)).str());
    // In Db2, subtracting CURRENT_TIMEZONE turns local time into UTC, so the expiry is compared in
    // UTC: at 14:00 on a server two hours ahead, the limit is 12:00. A key expiring at exactly
    // that moment no longer matches.
    clauses.add_where_clause((boost::format("%1%..%2% > %3%") % "document_key_security_descriptor" % "expiration_date"
                              % "CURRENT_TIMESTAMP - CURRENT_TIMEZONE")
                                 .str());
    return request;
}
} // namespace

FolderKeyDocumentSearchDialog::FolderKeyDocumentSearchDialog(FolderKey const& folderKey, QWidget* parent)
    : DocumentSearchDialog(parent)
    , m_folderKey(folderKey)
{
}

DocumentKeys FolderKeyDocumentSearchDialog::selectedDocumentKeys() const
{
    DocumentKeys keys;
    for (DocumentKey const& key : SelectedRecords<DocumentKey>(*resultTable())) {
        *keys.add_document_key() = key;
    }
    return keys;
}

void FolderKeyDocumentSearchDialog::search()
{
    const std::optional<QString> where = criteriaToSend();
    if (where) {
        const SelectDocumentKeyRequest request = BuildRequest(*where, m_folderKey.folder_key_folder_id());
        SelectDocumentKeyReply reply;
        // A failed exchange is reported through failSearch() and the reply is not read.
        if (DirectExchange(common::SelectDocumentKeyOp, common::SearchFolderKeyDocumentsOp, request, reply,
                           LogFailedSearch)) {
            fillRows(reply);
        } else {
            failSearch("SearchFailed");
        }
    }
    resizeResults();
}

void FolderKeyDocumentSearchDialog::fillRows(SelectDocumentKeyReply const& reply)
{
    QTableWidget& table = *resultTable();
    const SortingSuspended sortingSuspended(table);
    table.setRowCount(0);
    table.setRowCount(reply.document_key_size());
    const std::uint32_t userId = TheRegistry::instance()->getUserId();
    for (int row = 0; row < reply.document_key_size(); ++row) {
        DocumentKey const& key = reply.document_key(row);
        // The holder is compared once more on the client, and a key of another user gets no cells.
        if (key.document_key_user_id() != userId) {
            continue;
        }
        const std::optional<ResultDates> dates =
            ResultDatesOf(key.document_key_document_creation_date(), key.document_key_document_modification_date());
        if (!dates) {
            continue;
        }
        QTableWidgetItem* const nameCell = PlaceResultRow(
            table, row,
            {QString::fromStdString(key.document_key_document_name()), dates->creation, dates->modification},
            KeyDocumentNameColumn, DocumentKeyRole, QVariant::fromValue(key));
        // A key its holder has never opened the document through.
        if ((key.document_key_properties() & (1u << DocumentKeyProxy::Unopened)) != 0) {
            // Unopened is a bit number, not a mask: if it were 3, the test above would use 8. The
            // cell's own font is copied, so only the weight changes.
            QFont font = nameCell->font();
            font.setWeight(QFont::Bold);
            nameCell->setFont(font);
        }
    }
}
