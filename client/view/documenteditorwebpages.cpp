// The web-page attachments of the document editor window.
#include "view/documenteditorview.h"

void DocumentEditorView::initializeUrlAttachmentsDockWidget()
{
}

void DocumentEditorView::toggleUrlAttachments(bool)
{
}

void DocumentEditorView::selectDocumentUrlsHandler(std::string const&)
{
}

void DocumentEditorView::loadUrl(Url const&)
{
}

void DocumentEditorView::newUrl(Url const&)
{
}

void DocumentEditorView::editUrl(Url const&)
{
}

void DocumentEditorView::removeUrl(Url const&)
{
}
