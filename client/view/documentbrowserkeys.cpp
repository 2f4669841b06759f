#include "view/documentbrowserview.h"

void DocumentBrowserView::openFolderKey(FolderKey const&)
{
}

void DocumentBrowserView::openDocumentKey(DocumentKey const&)
{
}

void DocumentBrowserView::selectFolderKey(Folder const&)
{
}

void DocumentBrowserView::selectFolderKey(User const&)
{
}

void DocumentBrowserView::selectFolderKey(FolderKey const&)
{
}

void DocumentBrowserView::selectFolderKey(SelectFolderKeyRequest&, unsigned)
{
}

void DocumentBrowserView::selectDocumentKey(Document const&)
{
}

void DocumentBrowserView::selectDocumentKey(User const&)
{
}

void DocumentBrowserView::selectDocumentKey(FolderKey const&)
{
}

void DocumentBrowserView::selectDocumentKey(SelectDocumentKeyRequest&, unsigned)
{
}
