// The revision history of the document editor window: the list of the
// document's earlier revisions and the read-only view of one of them.
#include "view/documenteditorview.h"

void DocumentEditorView::initializeRevisionHistoryDockWidget()
{
}

void DocumentEditorView::initializeRevisionTextSecurityDescriptor()
{
}

void DocumentEditorView::toggleRevisionHistory(bool)
{
}

void DocumentEditorView::revisionClicked(QListWidgetItem*)
{
}

void DocumentEditorView::selectDocumentRevisionsHandler(std::string const&)
{
}

void DocumentEditorView::displayDocumentRevisionHandler(std::string const&)
{
}
