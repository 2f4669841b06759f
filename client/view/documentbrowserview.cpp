#include "view/documentbrowserview.h"

#include "view/sessionduration.h"

DocumentBrowserView::DocumentBrowserView(QWidget* parent)
    : AbstractBrowserView(parent)
    , m_newMenu(nullptr)
    , m_newFolderAction(nullptr)
    , m_newDocumentAction(nullptr)
    , m_openItemAction(nullptr)
    , m_closeAction(nullptr)
    , m_copyItemAction(nullptr)
    , m_pasteItemAction(nullptr)
    , m_deleteItemAction(nullptr)
    , m_renameItemAction(nullptr)
    , m_openItemKeyringAction(nullptr)
    , m_folderDocumentSearchAction(nullptr)
    , m_aboutAction(nullptr)
    , m_sessionDuration(std::make_unique<SessionDuration>(this))
{
}

DocumentBrowserView::~DocumentBrowserView() = default;

bool DocumentBrowserView::currentFolderId(unsigned&) const
{
    return false;
}

void DocumentBrowserView::reset()
{
}

void DocumentBrowserView::receiveEvent(common::Evcode const, common::Evcode const, std::string const&)
{
}

void DocumentBrowserView::receiveReply(common::Opcode const,
                                       common::Opcode const,
                                       std::string const&,
                                       common::Ercode const,
                                       common::Ercode const,
                                       std::string const&)
{
}

void DocumentBrowserView::receiveRequest(common::Opcode const, common::Opcode const, std::string const&)
{
}

void DocumentBrowserView::initializeStandardToolBar()
{
}

void DocumentBrowserView::initializeHelpMenu()
{
}

void DocumentBrowserView::openHomeFolder()
{
}

void DocumentBrowserView::openHomeGroups()
{
}

void DocumentBrowserView::openFolder(Folder const&)
{
}

void DocumentBrowserView::openFolderKeyring(Folder const&)
{
}

void DocumentBrowserView::openDocument(Document const&)
{
}

void DocumentBrowserView::openDocumentKeyring(Document const&)
{
}

void DocumentBrowserView::openGroupKey(GroupKey const&)
{
}

void DocumentBrowserView::openUser(User const&)
{
}

void DocumentBrowserView::folderDocumentSearch()
{
}

void DocumentBrowserView::noItemSelected()
{
}

void DocumentBrowserView::folderItemSelected(Folder const&)
{
}

void DocumentBrowserView::folderShortcutItemSelected(Folder const&)
{
}

void DocumentBrowserView::folderKeyShortcutItemSelected(FolderKey const&)
{
}

void DocumentBrowserView::documentItemSelected(Document const&)
{
}

void DocumentBrowserView::groupKeyItemSelected(GroupKey const&)
{
}

void DocumentBrowserView::userItemSelected(User const&)
{
}

void DocumentBrowserView::folderKeyItemSelected(FolderKey const&)
{
}

void DocumentBrowserView::documentKeyItemSelected(DocumentKey const&)
{
}

void DocumentBrowserView::clipboardChanged(QClipboard::Mode)
{
}

void DocumentBrowserView::initializeWindow()
{
}

void DocumentBrowserView::initializeSidePane()
{
}

void DocumentBrowserView::initializeMainPane()
{
}

void DocumentBrowserView::initializeFileMenu()
{
}

void DocumentBrowserView::initializeEditMenu()
{
}

void DocumentBrowserView::initializeViewMenu()
{
}

void DocumentBrowserView::initializeToolsMenu()
{
}

void DocumentBrowserView::folderDocumentSearch(Folder const&)
{
}

void DocumentBrowserView::folderKeyDocumentSearch(FolderKey const&)
{
}

void DocumentBrowserView::selectFolderReplyHandler(
    common::Opcode, common::Opcode, std::string const&, common::Ercode, common::Ercode, std::string const&)
{
}

void DocumentBrowserView::selectDocumentReplyHandler(
    common::Opcode, common::Opcode, std::string const&, common::Ercode, common::Ercode, std::string const&)
{
}

void DocumentBrowserView::selectGroupKeyReplyHandler(
    common::Opcode, common::Opcode, std::string const&, common::Ercode, common::Ercode, std::string const&)
{
}

void DocumentBrowserView::selectUserReplyHandler(
    common::Opcode, common::Opcode, std::string const&, common::Ercode, common::Ercode, std::string const&)
{
}

void DocumentBrowserView::selectFolderKeyReplyHandler(
    common::Opcode, common::Opcode, std::string const&, common::Ercode, common::Ercode, std::string const&)
{
}

void DocumentBrowserView::selectDocumentKeyReplyHandler(
    common::Opcode, common::Opcode, std::string const&, common::Ercode, common::Ercode, std::string const&)
{
}

void DocumentBrowserView::updateDocumentKeyReplyHandler(
    common::Opcode, common::Opcode, std::string const&, common::Ercode, common::Ercode, std::string const&)
{
}

void DocumentBrowserView::insertFolderReplyHandler(
    common::Opcode, common::Opcode, std::string const&, common::Ercode, common::Ercode, std::string const&)
{
}

void DocumentBrowserView::updateFolderReplyHandler(
    common::Opcode, common::Opcode, std::string const&, common::Ercode, common::Ercode, std::string const&)
{
}

void DocumentBrowserView::deleteFolderReplyHandler(
    common::Opcode, common::Opcode, std::string const&, common::Ercode, common::Ercode, std::string const&)
{
}

void DocumentBrowserView::insertDocumentReplyHandler(
    common::Opcode, common::Opcode, std::string const&, common::Ercode, common::Ercode, std::string const&)
{
}

void DocumentBrowserView::updateDocumentReplyHandler(
    common::Opcode, common::Opcode, std::string const&, common::Ercode, common::Ercode, std::string const&)
{
}

void DocumentBrowserView::deleteDocumentReplyHandler(
    common::Opcode, common::Opcode, std::string const&, common::Ercode, common::Ercode, std::string const&)
{
}

void DocumentBrowserView::renameFolderHandler(std::string const&, std::string const&)
{
}

void DocumentBrowserView::moveFolderHandler(std::string const&, std::string const&)
{
}

void DocumentBrowserView::renameDocumentHandler(std::string const&, std::string const&)
{
}

void DocumentBrowserView::moveDocumentHandler(std::string const&, std::string const&)
{
}

void DocumentBrowserView::openFolderHandler(std::string const&, std::string const&)
{
}

void DocumentBrowserView::timeoutEventHandler(common::Evcode, common::Evcode, std::string const&)
{
}
