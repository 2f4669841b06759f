#ifndef QUORVANE_CLIENT_WIZARD_RESTOREDOCUMENTQUERIES_H
#define QUORVANE_CLIENT_WIZARD_RESTOREDOCUMENTQUERIES_H

#include "selectdocumentrequest.pb.h"
#include "selectfolderrequest.pb.h"

#include <optional>
#include <string>

// The select requests of the restore-document wizard over the logged-on
// user's rows. Ids go into the SQL as integer literals, names as quoted
// text; a sys_end text taken from a reply goes in only when it is a
// well-formed timestamp, otherwise the request is not built (logged).
namespace restorequeries {

// Current and history rows of the system-versioned document table.
extern char const* const HistoryForClause;

// The user's documents that have history rows but no current row and whose
// last revision ended between the two UTC texts ("yyyy-MM-dd HH:mm:ss.zzz").
SelectDocumentRequest DeletedDocuments(unsigned userId, std::string const& fromUtc, std::string const& toUtc);

// The name and folder of the document's history row that ended at sysEnd.
std::optional<SelectDocumentRequest> LastRevisionNameAndFolder(unsigned userId,
                                                               unsigned documentId,
                                                               std::string const& sysEnd);

// Every revision of the document, newest first.
SelectDocumentRequest Revisions(unsigned userId, unsigned documentId);

// The name and body of the document's history row that ended at sysEnd.
std::optional<SelectDocumentRequest> RevisionBody(unsigned userId, unsigned documentId, std::string const& sysEnd);

// The ids of the documents of that name in the folder (0 = home). Nothing
// when the name cannot be written as a literal.
std::optional<SelectDocumentRequest> DocumentsNamed(unsigned userId,
                                                    unsigned folderId,
                                                    std::string const& documentName);

// The folder of that id.
SelectFolderRequest FolderById(unsigned userId, unsigned folderId);

// The folders directly inside the folder (0 = home), by name.
SelectFolderRequest Subfolders(unsigned userId, unsigned folderId);

} // namespace restorequeries

#endif
