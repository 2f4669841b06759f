#include "view/documenteditorview.h"

#include "view/sessionduration.h"

#include "gui/abstract/textdocument.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QListWidget>

DocumentEditorView::DocumentEditorView(Document const& document, QWidget* parent)
    : TextEditorView<DocumentEditor>(parent)
    , m_document(document)
    , m_textDocument(new TextDocument(this))
    , m_urlAttachmentsDockWidget(nullptr)
    , m_revisionHistoryDockWidget(new QDockWidget(this))
    , m_revisionHistoryListWidget(new QListWidget(m_revisionHistoryDockWidget))
    , m_sessionDuration(std::make_unique<SessionDuration>(this))
    , m_revisionTextDocument(new TextDocument(this))
    , m_optionsAction(addAction(this, m_toolsMenu, QWidget::tr("Options"), QString(), QString()))
    , m_saving(false)
    , m_sessionEnded(false)
{
}

DocumentEditorView::~DocumentEditorView() = default;

Document const& DocumentEditorView::getDocument() const
{
    return m_document;
}

void DocumentEditorView::saveDocument(common::Opcode)
{
}

void DocumentEditorView::receiveEvent(common::Evcode const, common::Evcode const, std::string const&)
{
}

void DocumentEditorView::receiveReply(common::Opcode const,
                                      common::Opcode const,
                                      std::string const&,
                                      common::Ercode const,
                                      common::Ercode const,
                                      std::string const&)
{
}

void DocumentEditorView::exportDocumentToTextFile()
{
}
void DocumentEditorView::exportDocumentToPdfFile()
{
}
void DocumentEditorView::printDocument()
{
}
void DocumentEditorView::printPreviewDocument()
{
}
void DocumentEditorView::cutDocumentToClipboard()
{
}
void DocumentEditorView::copyDocumentToClipboard()
{
}
void DocumentEditorView::pasteDocumentFromClipboard()
{
}
void DocumentEditorView::exportBytesToTextFile(uint)
{
}
void DocumentEditorView::exportBytesToPdfFile(uint)
{
}
void DocumentEditorView::printBytes(uint)
{
}
void DocumentEditorView::cutBytesToClipboard(uint)
{
}
void DocumentEditorView::copyBytesToClipboard(uint)
{
}
void DocumentEditorView::pasteBytesFromClipboard(uint)
{
}
void DocumentEditorView::modificationChanged(bool)
{
}
void DocumentEditorView::options()
{
}

void DocumentEditorView::closeEvent(QCloseEvent* event)
{
    event->accept();
}

void DocumentEditorView::initializeStandardToolBar()
{
    TextEditorView<DocumentEditor>::initializeStandardToolBar();
}
void DocumentEditorView::initializeFileMenu()
{
    TextEditorView<DocumentEditor>::initializeFileMenu();
}
void DocumentEditorView::initializeEditMenu()
{
    TextEditorView<DocumentEditor>::initializeEditMenu();
}
void DocumentEditorView::initializeViewMenu()
{
    TextEditorView<DocumentEditor>::initializeViewMenu();
}
void DocumentEditorView::initializeToolsMenu()
{
    TextEditorView<DocumentEditor>::initializeToolsMenu();
}
void DocumentEditorView::initializeFormattingToolBar()
{
    TextEditorView<DocumentEditor>::initializeFormattingToolBar();
}
void DocumentEditorView::initializeIconToolBar()
{
    TextEditorView<DocumentEditor>::initializeIconToolBar();
}
void DocumentEditorView::initializeWindow()
{
}
void DocumentEditorView::setDockWidgetsEnabled(bool)
{
}
void DocumentEditorView::initializeDocumentEditor()
{
}
void DocumentEditorView::updateOptions()
{
}
void DocumentEditorView::setSecurity(SecurityDescriptor const&)
{
}
void DocumentEditorView::enableToolBars(SecurityDescriptor const&)
{
}
void DocumentEditorView::enableDockWidgets(SecurityDescriptor const&)
{
}
void DocumentEditorView::enableActions(SecurityDescriptor const&)
{
}
void DocumentEditorView::updateDocumentReplyHandler(
    common::Opcode, common::Opcode, std::string const&, common::Ercode, common::Ercode, std::string const&)
{
}
bool DocumentEditorView::sendRequest(common::Opcode, common::Opcode, google::protobuf::MessageLite const&)
{
    return false;
}
bool DocumentEditorView::ownsDocument() const
{
    return false;
}
void DocumentEditorView::updateCaption(bool)
{
}
void DocumentEditorView::updateDockWidgetTitles()
{
}
void DocumentEditorView::showIfPlaced(QToolBar*, bool)
{
}
void DocumentEditorView::showIfPlaced(QDockWidget*, bool)
{
}
