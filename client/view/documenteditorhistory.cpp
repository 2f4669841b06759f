// The revision history of the document editor window: the list of the
// document's earlier revisions and the read-only view of one of them.
#include "view/documenteditorview.h"

#include "view/directlookup.h"

#include "core/lib/registry.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/documentkeywriter.h"
#include "gui/abstract/textdocument.h"
#include "gui/dialog/documentrevisiondialog.h"

#include "selectdocumentreply.pb.h"
#include "selectdocumentrequest.pb.h"

#include <QDockWidget>
#include <QListWidget>
#include <QMainWindow>
#include <QScrollBar>

#include <boost/format.hpp>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

char const* const CurrentRow = "9999-12-31 00:00:00.000000000000";
char const* const NoDate = "1753-01-01 00:00:00.000000000000";

using IdLiteral = db2sql_cast<Db2Type::INTEGER>;

SelectDocumentRequest RevisionsRequest(unsigned documentId)
{
    SelectDocumentRequest request;
    request.add_table_name("vesk_document");
    DocumentColumns& columns = *request.mutable_document_columns();
    columns.set_document_id("document_id");
    columns.set_document_name("document_name");
    columns.set_document_modification_date("document_modification_date");
    columns.set_sys_start("sys_start");
    columns.set_sys_end("sys_end");
    SqlClauses& clauses = *request.mutable_sql_clauses();
    // Current and history rows alike; the where clause keeps the history.
    clauses.set_for_clause((boost::format("%1% FROM '%2%' TO '%3%'") % "system_time" % NoDate % CurrentRow).str());
    clauses.add_where_clause((boost::format("(%1% = %2%) AND (%3% = %4%) AND (%5% <> '%6%') AND (%7% > '%8%')")
                              % "document_user_id" % IdLiteral(TheRegistry::instance()->getUserId()) % "document_id"
                              % IdLiteral(documentId) % "sys_end" % CurrentRow % "document_modification_date" % NoDate)
                                 .str());
    clauses.add_order_by_clause((boost::format("%1% DESC") % "sys_start").str());
    return request;
}

// The body of the revision that started at sysStart; nothing (logged) when
// the text the server gave is no timestamp, so that it never reaches the SQL
// unchecked.
std::optional<SelectDocumentRequest> RevisionBodyRequest(unsigned documentId, std::string const& sysStart)
{
    std::string instant;
    try {
        instant = db2sql_cast<Db2Type::VARCHAR>(db2sql::requireTimestamp(sysStart));
    } catch (std::invalid_argument const& error) {
        qWarning("The revision of document %u was not read: its start is no timestamp (%s).", documentId, error.what());
        return std::nullopt;
    }
    SelectDocumentRequest request;
    request.add_table_name("vesk_document");
    request.mutable_document_columns()->set_document_body("document_body");
    SqlClauses& clauses = *request.mutable_sql_clauses();
    clauses.set_for_clause((boost::format("%1% BETWEEN %2% AND %2%") % "system_time" % instant).str());
    clauses.add_where_clause((boost::format("%1% = %2% AND %3% = %4% AND %5% <> '%6%'") % "document_user_id"
                              % IdLiteral(TheRegistry::instance()->getUserId()) % "document_id" % IdLiteral(documentId)
                              % "sys_end" % CurrentRow)
                                 .str());
    return request;
}

// A dock at the side is widened to show its longest entry, up to half the
// window.
void fitRevisionHistoryWidth(QMainWindow& window, QDockWidget& dock, QListWidget const& list)
{
    Qt::DockWidgetArea const area = window.dockWidgetArea(&dock);
    if (area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea) {
        return;
    }
    int const wanted = list.sizeHintForColumn(0) + 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width();
    window.resizeDocks({&dock}, {std::min(wanted, window.width() / 2)}, Qt::Horizontal);
}

} // namespace

void DocumentEditorView::initializeRevisionHistoryDockWidget()
{
    m_revisionHistoryDockWidget->setWidget(m_revisionHistoryListWidget);
    m_revisionHistoryDockWidget->setFeatures(QDockWidget::DockWidgetClosable);
    connect(m_revisionHistoryDockWidget->toggleViewAction(), &QAction::toggled, this,
            &DocumentEditorView::toggleRevisionHistory);
    connect(m_revisionHistoryListWidget, &QListWidget::itemClicked, this, &DocumentEditorView::revisionClicked);
}

// Read-only, with text that may be selected, found and copied, and nothing
// else; no session limit of its own.
void DocumentEditorView::initializeRevisionTextSecurityDescriptor()
{
    DocumentKey key;
    DocumentKeyWriter writer(key);
    writer.setPermission(DocumentKeyProxy::ViewDocumentContents, true);
    writer.setPermission(DocumentKeyProxy::UpdateDocument, false);
    writer.setPermission(DocumentKeyProxy::CopyDocumentContentsFromClipboard, false);
    writer.setPermission(DocumentKeyProxy::CopyDocumentContentsToClipboard, true);
    writer.setPermission(DocumentKeyProxy::ExportDocumentContentsToTextFile, false);
    writer.setPermission(DocumentKeyProxy::ExportDocumentContentsToPdfFile, false);
    writer.setPermission(DocumentKeyProxy::PrintDocumentContents, false);
    m_revisionTextSecurityDescriptor = key.document_key_security_descriptor();
}

// Shown, the window becomes a viewer of the revision picked in the list;
// the edited document stays as it is, unsaved changes included, and is
// shown again under its own descriptor when the list is hidden.
void DocumentEditorView::toggleRevisionHistory(bool checked)
{
    if (!checked) {
        // A window that is closing hides its docks with it; there is no
        // editing to go back to.
        if (isHidden()) {
            return;
        }
        m_textEditor->setDocument(m_textDocument);
        // The editor measures and holds the body of one text at a time: a
        // revision shown since took the place of the document's, whose own
        // measurement it ended. A document not shown formatted was never
        // edited, so its stored body is given again, to be shown, measured
        // and offered as itself: once the editor is the document's again,
        // so that it is measured for editing where the key allows it.
        setSecurity(m_document.document_security_descriptor());
        if (m_textDocument->isTextOnly()) {
            m_textEditor->setHtml(decodedHtml(m_document.document_body()));
        }
        m_revisionHistoryListWidget->clear();
        m_revisionTextDocument->clear();
        return;
    }
    setSecurity(m_revisionTextSecurityDescriptor);
    m_textEditor->setDocument(m_revisionTextDocument);
    m_revisionHistoryDockWidget->activateWindow();
    m_revisionHistoryDockWidget->raise();
    if (std::optional<std::string> const reply = LookUpDirectly(common::SelectDocumentOp, common::RevisionHistoryOp,
                                                                RevisionsRequest(m_document.document_id()), this)) {
        selectDocumentRevisionsHandler(*reply);
    }
}

void DocumentEditorView::revisionClicked(QListWidgetItem* item)
{
    m_revisionTextDocument->clear();
    std::optional<SelectDocumentRequest> const request =
        RevisionBodyRequest(m_document.document_id(), item->data(Qt::UserRole).toString().toStdString());
    if (!request) {
        return;
    }
    if (std::optional<std::string> const reply =
            LookUpDirectly(common::SelectDocumentOp, common::DisplayDocumentRevisionOp, *request, this)) {
        displayDocumentRevisionHandler(*reply);
    }
}

void DocumentEditorView::selectDocumentRevisionsHandler(std::string const& reply)
{
    SelectDocumentReply revisions;
    if (!revisions.ParseFromString(reply)) {
        return;
    }
    QIcon const icon(":icons/32x32/document_empty_clock_back.png");
    QString const revised = QObject::tr("revised");
    for (Document const& revision : revisions.document()) {
        QString const text = QString("%1 %2 %3")
                                 .arg(QString::fromStdString(revision.document_name()), revised,
                                      LocalRevisionText(QString::fromStdString(revision.document_modification_date())));
        QListWidgetItem* const item = new QListWidgetItem(icon, text, m_revisionHistoryListWidget);
        item->setData(Qt::UserRole, QString::fromStdString(revision.sys_start()));
    }
    if (m_revisionHistoryListWidget->count() > 0) {
        m_revisionHistoryListWidget->scrollToTop();
        fitRevisionHistoryWidth(*this, *m_revisionHistoryDockWidget, *m_revisionHistoryListWidget);
    }
}

void DocumentEditorView::displayDocumentRevisionHandler(std::string const& reply)
{
    m_revisionTextDocument->clear();
    SelectDocumentReply revision;
    if (!revision.ParseFromString(reply) || revision.document_size() != 1) {
        return;
    }
    m_textEditor->setHtml(decodedHtml(revision.document(0).document_body()));
}
