/*
 * Searches the user's own documents in one folder, optionally with the folders below it, and lists
 * the matches. search() takes the criteria from the base class, adds the owner and folder
 * conditions, exchanges the request directly and passes the reply to fillRows(). Each row carries
 * its whole document, from which selectedDocuments() later builds its result without asking the
 * server again.
 */
#include "gui/search/folderdocumentsearchdialog.h"

#include "core/lib/registry.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/defaultrequests.h"
#include "gui/lib/directexchange.h"
#include "gui/lib/qutils.h"
#include "gui/search/searchresults.h"

#include "selectdocumentreply.pb.h"
#include "selectdocumentrequest.pb.h"

#include <QCheckBox>

#include <boost/format.hpp>

namespace {
enum DocumentResultColumn
{
    DocumentNameColumn = 0
};

// The owner and folder conditions of the request, and the common table
// expression that collects every folder below the searched one.
void AddFolderConditions(SelectDocumentRequest& request, std::uint32_t folderId, bool searchSubfolders)
{
    db2sql_cast<Db2Type::INTEGER> const folder(folderId);
    SqlClauses& clauses = *request.mutable_sql_clauses();
    clauses.add_where_clause((boost::format("%1% = %2%") % "document_user_id"
                              % db2sql_cast<Db2Type::INTEGER>(TheRegistry::instance()->getUserId()))
                                 .str());
    if (!searchSubfolders) {
        clauses.add_where_clause((boost::format("%1% = %2%") % "document_folder_id" % folder).str());
        return;
    }
    // Folder 0 is the home folder at the top, so with subfolders included the owner condition
    // alone is enough and no folder condition is added.
    if (folderId == 0) {
        return;
    }
    // The folder itself is named apart from the subquery, because the recursion starts with its
    // children and does not yield the folder.
    clauses.add_where_clause(
        (boost::format("(document_folder_id = %1% OR document_folder_id IN (SELECT folder_id FROM vesk_cte))") % folder)
            .str());
    // The first SELECT takes the direct children at depth 1, and each further round adds the
    // children of the rows found before. If folder 5 holds 8 and 8 holds 9, searching 5 yields (1,
    // 8) and (2, 9). The depth test keeps depth + 1 within a 32-bit INTEGER.
    clauses.set_common_table_expression_clause(
        (boost::format("WITH vesk_cte (depth, folder_id) AS (SELECT 1, folder_id FROM vesk_folder WHERE "
                       "folder_parent_id = %1% UNION ALL SELECT parent.depth + 1, child.folder_id FROM vesk_folder "
                       "AS child, vesk_cte AS parent WHERE child.folder_parent_id = parent.folder_id AND "
                       "parent.depth < 2147483647)")
         % folder)
            .str());
}
} // namespace

FolderDocumentSearchDialog::FolderDocumentSearchDialog(Folder const& folder, QWidget* parent)
    : DocumentSearchDialog(parent)
    , m_folder(folder)
    , m_searchSubfolders(new QCheckBox(translate("SearchSubfolders")))
{
    // The home folder is shown under a translated name instead of the one in its record.
    const QString folderName = m_folder.folder_id() == 0 ? DocumentSearchDialog::tr("HomeFolder")
                                                         : QString::fromStdString(m_folder.folder_name());
    setWindowTitle(utils::LiteralWindowTitle(DocumentSearchDialog::tr("WindowTitle").arg(folderName)));
    choiceLayout()->addWidget(m_searchSubfolders);
}

Documents FolderDocumentSearchDialog::selectedDocuments() const
{
    Documents documents;
    for (Document const& document : SelectedRecords<Document>(*resultTable())) {
        *documents.add_document() = document;
    }
    return documents;
}

void FolderDocumentSearchDialog::search()
{
    const std::optional<QString> where = criteriaToSend();
    if (where) {
        // Reached only with a condition: criteriaToSend() gives nothing for empty criteria, and
        // then no request goes out.
        SelectDocumentRequest request =
            DefaultSelectDocumentRequest(where->toStdString(), "document_name", "vesk_document");
        AddFolderConditions(request, m_folder.folder_id(), m_searchSubfolders->isChecked());
        SelectDocumentReply reply;
        if (DirectExchange(common::SelectDocumentOp, common::NoOp, request, reply, LogFailedSearch)) {
            fillRows(reply);
        } else {
            failSearch("SearchFailed");
        }
    }
    resizeResults();
}

void FolderDocumentSearchDialog::fillRows(SelectDocumentReply const& reply)
{
    QTableWidget& table = *resultTable();
    // With sorting active, a cell set in the sorted column can move its row at once, and the
    // remaining cells would land in another row.
    const SortingSuspended sortingSuspended(table);
    // Going through zero rows deletes the items of the previous search; setting the new count
    // alone would keep those in the rows that remain.
    table.setRowCount(0);
    table.setRowCount(reply.document_size());
    const std::uint32_t userId = TheRegistry::instance()->getUserId();
    for (int row = 0; row < reply.document_size(); ++row) {
        Document const& document = reply.document(row);
        if (document.document_user_id() != userId) {
            continue;
        }
        // A document whose dates give no result gets no cells.
        const std::optional<ResultDates> dates =
            ResultDatesOf(document.document_creation_date(), document.document_modification_date());
        if (!dates) {
            continue;
        }
        PlaceResultRow(table, row,
                       {QString::fromStdString(document.document_name()), dates->creation, dates->modification},
                       DocumentNameColumn, DocumentRole, QVariant::fromValue(document));
    }
}
