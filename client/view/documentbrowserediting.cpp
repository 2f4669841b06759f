#include "view/documentbrowserview.h"

void DocumentBrowserView::newFolder()
{
}

void DocumentBrowserView::newDocument()
{
}

void DocumentBrowserView::renameFolder(Folder const&)
{
}

void DocumentBrowserView::renameDocument(Document const&)
{
}

void DocumentBrowserView::moveFolder(Folder const&)
{
}

void DocumentBrowserView::moveFolder(Folder const&, std::uint32_t)
{
}

void DocumentBrowserView::moveDocument(Document const&)
{
}

void DocumentBrowserView::moveDocument(Document const&, std::uint32_t)
{
}

void DocumentBrowserView::deleteFolder(Folder const&)
{
}

void DocumentBrowserView::deleteDocument(Document const&)
{
}

void DocumentBrowserView::copyDocument(Document const&)
{
}

void DocumentBrowserView::pasteItem()
{
}
