#include "view/messageeditorview.h"

#include "gui/abstract/textdocument.h"
#include "gui/lib/settings.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

MessageEditorView::MessageEditorView(vesk::Message const& message, QWidget* parent)
    : TextEditorView<MessageEditor>(parent)
    , m_message(message)
    , m_textDocument(new TextDocument(this))
    , m_attachMenu(m_fileMenu->addMenu(tr("Attach")))
    , m_attachDocumentAction(addAction(this,
                                       m_attachMenu,
                                       QIcon(QStringLiteral(":icons/32x32/document_empty_add.png")),
                                       tr("AttachDocument"),
                                       QString()))
    , m_verifyDocumentKeysAction(addAction(this,
                                           m_toolsMenu,
                                           QIcon(QStringLiteral(":icons/32x32/document_empty_keys_ok.png")),
                                           tr("VerifyDocumentKeys"),
                                           QString()))
    , m_addresseeToolBar(new QToolBar(this))
    , m_sendButton(new QPushButton(tr("Send"), m_addresseeToolBar))
    , m_discardButton(new QPushButton(tr("Discard"), m_addresseeToolBar))
    , m_toButton(new QPushButton(tr("To"), m_addresseeToolBar))
    , m_toLineEdit(new QLineEdit(m_addresseeToolBar))
    , m_ccButton(new QPushButton(tr("Cc"), m_addresseeToolBar))
    , m_ccLineEdit(new QLineEdit(m_addresseeToolBar))
    , m_bccButton(new QPushButton(tr("Bcc"), m_addresseeToolBar))
    , m_bccLineEdit(new QLineEdit(m_addresseeToolBar))
    , m_subjectButton(new QPushButton(tr("Subject"), m_addresseeToolBar))
    , m_subjectLineEdit(new QLineEdit(m_addresseeToolBar))
    , m_documentsListWidget(new QListWidget(m_addresseeToolBar))
    , m_attachDocumentToolButton(new QToolButton)
    , m_detachDocumentToolButton(new QToolButton)
    , m_verifyDocumentKeysToolButton(new QToolButton)
    , m_saving(false)
    , m_readerFocused(false)
    , m_chainFiltered(true)
{
}

MessageEditorView::~MessageEditorView()
{
    setActiveView(false);
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

vesk::Message const& MessageEditorView::getMessage() const
{
    return m_message;
}

void MessageEditorView::initializeWindow()
{
}

void MessageEditorView::initializeFileMenu()
{
    TextEditorView<MessageEditor>::initializeFileMenu();
}

void MessageEditorView::initializeEditMenu()
{
    TextEditorView<MessageEditor>::initializeEditMenu();
}

void MessageEditorView::initializeViewMenu()
{
    TextEditorView<MessageEditor>::initializeViewMenu();
}

void MessageEditorView::initializeToolsMenu()
{
    TextEditorView<MessageEditor>::initializeToolsMenu();
}

void MessageEditorView::initializeAddresseeToolBar()
{
}

void MessageEditorView::initializeMessageEditor()
{
}

void MessageEditorView::initializeDocumentsListWidget()
{
}

void MessageEditorView::initializeMessageReader()
{
}

void MessageEditorView::displayMessageParentChain()
{
}

void MessageEditorView::connectTextEditor(bool)
{
}

void MessageEditorView::connectMessageReader(bool)
{
}

void MessageEditorView::enableMessageReaderWidgets(bool)
{
}

void MessageEditorView::filterMessageReader()
{
}

bool MessageEditorView::readerPermits(QCheckBox const*) const
{
    return false;
}

void MessageEditorView::focusInTextEditor(QFocusEvent*)
{
}

void MessageEditorView::focusInMessageReader(QFocusEvent*)
{
}

void MessageEditorView::filterStateChanged(int)
{
}

void MessageEditorView::filterEditCopyStateChanged(int)
{
}

void MessageEditorView::filterExportToTextFileStateChanged(int)
{
}

void MessageEditorView::filterExportToPdfFileStateChanged(int)
{
}

void MessageEditorView::filterPrintStateChanged(int)
{
}

void MessageEditorView::messageReaderContextMenuEvent(QPoint const&)
{
}

void MessageEditorView::exportMessageToTextFile()
{
}

void MessageEditorView::exportMessageToPdfFile()
{
}

void MessageEditorView::printMessage()
{
}

void MessageEditorView::printPreviewMessage()
{
}

void MessageEditorView::cutMessageToClipboard()
{
}

void MessageEditorView::copyMessageToClipboard()
{
}

void MessageEditorView::pasteMessageFromClipboard()
{
}

void MessageEditorView::exportBytesToTextFile(uint)
{
}

void MessageEditorView::exportBytesToPdfFile(uint)
{
}

void MessageEditorView::printBytes(uint)
{
}

void MessageEditorView::cutBytesToClipboard(uint)
{
}

void MessageEditorView::copyBytesToClipboard(uint)
{
}

void MessageEditorView::pasteBytesFromClipboard(uint)
{
}

void MessageEditorView::addDocumentItem(Document const&)
{
}

Document MessageEditorView::itemDocument(QListWidgetItem const*)
{
    return Document();
}

bool MessageEditorView::sendRequest(common::Opcode, common::Opcode, google::protobuf::MessageLite const&)
{
    return false;
}

QString MessageEditorView::subject() const
{
    return QString::fromStdString(m_message.message_subject());
}

void MessageEditorView::updateCaption(bool)
{
}

QString MessageEditorView::decodedHtml(std::string const&)
{
    return QString();
}
