/*
 * Builds the select requests behind the restore wizard; nothing is sent from here. Two kinds of
 * source are used: vesk_document with a system-time clause, to span current and past rows, and
 * vesk_document_history, to fetch one past row by its exact end. The sys_end texts returned for
 * DeletedDocuments() or Revisions() serve as keys for the single-row requests. Each where clause
 * names the user, so that only that user's rows match. Builders that return an optional give no
 * value when a text cannot be made into a literal.
 */
#include "wizard/restoredocumentqueries.h"

#include "core/proto/db2sql_cast.h"
#include "core/proxy/defaultrequests.h"

#include <QtGlobal>

#include <boost/format.hpp>

#include <stdexcept>

namespace restorequeries {

// Applied to vesk_document, this range takes in past rows as well as current ones; without it the
// table yields current rows only.
char const* const HistoryForClause =
    "system_time FROM '1753-01-01 00:00:00.000000000000' TO '9999-12-31 00:00:00.000000000000'";

namespace {

using UserLiteral = db2sql_cast<Db2Type::INTEGER>;
using IdLiteral = db2sql_cast<Db2Type::INTEGER>;

// A sys_end text of a reply as a quoted literal, byte for byte as received
// when it is a well-formed timestamp.
std::optional<std::string> SysEndLiteral(std::string const& sysEnd)
{
    try {
        // requireTimestamp() throws on malformed text, which becomes an empty result here, so no
        // request is built from it. The text is not reformatted because the end is compared for
        // equality: losing fractional digits would make the row unfindable.
        return std::string(db2sql_cast<Db2Type::VARCHAR>(db2sql::requireTimestamp(sysEnd)));
    } catch (std::invalid_argument const& error) {
        qWarning("Restore document: a revision's end is not a timestamp (%s); nothing is sent.", error.what());
        return std::nullopt;
    }
}

// Picks one past revision by user, document and end, and leaves the columns to the caller. For
// user 7 and document 42 the clause reads (document_user_id = 7) AND (document_id = 42) AND
// (sys_end = literal).
std::optional<SelectDocumentRequest> HistoryRow(unsigned userId, unsigned documentId, std::string const& sysEnd)
{
    const std::optional<std::string> literal = SysEndLiteral(sysEnd);
    if (!literal) {
        return std::nullopt;
    }
    SelectDocumentRequest request;
    request.add_table_name("vesk_document_history");
    request.mutable_sql_clauses()->add_where_clause((boost::format("(%1% = %2%) %3% (%4% = %5%) %6% (%7% = %8%)")
                                                     % "document_user_id" % UserLiteral(userId) % "AND" % "document_id"
                                                     % IdLiteral(documentId) % "AND" % "sys_end" % *literal)
                                                        .str());
    return request;
}

} // namespace

SelectDocumentRequest DeletedDocuments(unsigned userId, std::string const& fromUtc, std::string const& toUtc)
{
    SelectDocumentRequest request;
    request.add_table_name("vesk_document");
    DocumentColumns* const columns = request.mutable_document_columns();
    columns->set_document_id("document_id");
    // The latest end among a document's revisions is the moment it was deleted, given that the
    // where clause drops documents that still exist.
    columns->set_sys_end((boost::format("%1%(%2%)") % "MAX" % "sys_end").str());
    SqlClauses* const clauses = request.mutable_sql_clauses();
    clauses->set_for_clause(HistoryForClause);
    // The subquery names the table without a time range, so it lists the documents that exist now,
    // and NOT IN keeps the rest. boost::format throws when the number of values differs from the
    // number of places, so change both together.
    clauses->add_where_clause((boost::format("(%1% = %2%) %3% %4% %5% %6% (%7% %8% %9% %10%)") % "document_user_id"
                               % UserLiteral(userId) % "AND" % "document_id" % "NOT" % "IN" % "SELECT" % "document_id"
                               % "FROM" % "vesk_document")
                                  .str());
    clauses->add_group_by_clause("document_id");
    // The window applies to the group's maximum, which a where clause cannot test. A document with
    // revisions ending at 10:00 and 12:00 matches 11:00 to 13:00 but not 09:00 to 11:00. BETWEEN
    // includes both bounds.
    clauses->add_having_clause((boost::format("%1%(%2%) %3% %4% %5% %6%") % "MAX" % "sys_end" % "BETWEEN"
                                % db2sql_cast<Db2Type::VARCHAR>(fromUtc) % "AND" % db2sql_cast<Db2Type::VARCHAR>(toUtc))
                                   .str());
    clauses->add_order_by_clause((boost::format("%1% %2%") % "document_id" % "DESC").str());
    return request;
}

// The end decides which revision is read: it is the last one only if sysEnd is the maximum that
// DeletedDocuments() selects.
std::optional<SelectDocumentRequest> LastRevisionNameAndFolder(unsigned userId,
                                                               unsigned documentId,
                                                               std::string const& sysEnd)
{
    std::optional<SelectDocumentRequest> request = HistoryRow(userId, documentId, sysEnd);
    if (request) {
        request->mutable_document_columns()->set_document_folder_id("document_folder_id");
        request->mutable_document_columns()->set_document_name("document_name");
    }
    return request;
}

SelectDocumentRequest Revisions(unsigned userId, unsigned documentId)
{
    SelectDocumentRequest request;
    request.add_table_name("vesk_document");
    request.mutable_document_columns()->set_document_id("document_id");
    request.mutable_document_columns()->set_sys_end("sys_end");
    SqlClauses* const clauses = request.mutable_sql_clauses();
    clauses->set_for_clause(HistoryForClause);
    clauses->add_where_clause((boost::format("(%1% = %2%) %3% (%4% = %5%)") % "document_user_id" % UserLiteral(userId)
                               % "AND" % "document_id" % IdLiteral(documentId))
                                  .str());
    // Newest revision first. Only id and end are selected, which is enough to ask RevisionBody()
    // for one of them.
    clauses->add_order_by_clause((boost::format("%1% %2%") % "sys_start" % "DESC").str());
    return request;
}

std::optional<SelectDocumentRequest> RevisionBody(unsigned userId, unsigned documentId, std::string const& sysEnd)
{
    std::optional<SelectDocumentRequest> request = HistoryRow(userId, documentId, sysEnd);
    if (request) {
        request->mutable_document_columns()->set_document_name("document_name");
        request->mutable_document_columns()->set_document_body("document_body");
    }
    return request;
}

// There is no time range here, so a deleted document of the same name does not count as a clash.
std::optional<SelectDocumentRequest> DocumentsNamed(unsigned userId, unsigned folderId, std::string const& documentName)
{
    SelectDocumentRequest request;
    request.add_table_name("vesk_document");
    request.mutable_document_columns()->set_document_id("document_id");
    try {
        request.mutable_sql_clauses()->add_where_clause(
            (boost::format("%1% = %2% %3% %4% = %5% %6% %7% = %8%") % "document_user_id" % UserLiteral(userId) % "AND"
             % "document_folder_id" % IdLiteral(folderId) % "AND" % "document_name"
             % db2sql_cast<Db2Type::VARCHAR>(documentName))
                .str());
    } catch (std::invalid_argument const& error) {
        qWarning("Restore document: the document's name cannot be looked up (%s).", error.what());
        // The request has its table but no where clause at this point and would match every
        // document, so it is dropped. Callers must keep this case apart from a request that finds
        // nothing.
        return std::nullopt;
    }
    return request;
}

SelectFolderRequest FolderById(unsigned userId, unsigned folderId)
{
    SelectFolderRequest request;
    request.add_table_name("vesk_folder");
    FolderColumns* const columns = request.mutable_folder_columns();
    columns->set_folder_id("folder_id");
    columns->set_folder_parent_id("folder_parent_id");
    columns->set_folder_name("folder_name");
    request.mutable_sql_clauses()->add_where_clause((boost::format("%1% = %2% %3% %4% = %5%") % "folder_user_id"
                                                     % UserLiteral(userId) % "AND" % "folder_id" % IdLiteral(folderId))
                                                        .str());
    return request;
}

// Matches direct children only, since a grandchild carries another folder_parent_id; walking a
// tree takes one request per folder.
SelectFolderRequest Subfolders(unsigned userId, unsigned folderId)
{
    const std::string where = (boost::format("%1% = %2% AND %3% = %4%") % "folder_user_id" % UserLiteral(userId)
                               % "folder_parent_id" % IdLiteral(folderId))
                                  .str();
    return DefaultSelectFolderRequest(where, "folder_name", "vesk_folder");
}

} // namespace restorequeries
