#include "view/documenteditorview.h"

#include "view/defaultgeometry.h"
#include "view/sessionduration.h"
#include "view/urldockwidget.h"

#include "dialog/documenteditoroptions.h"
#include "dialog/documenteditoroptionsdialog.h"

#include "core/lib/registry.h"
#include "core/proxy/documentkeyreader.h"
#include "gui/abstract/modalchild.h"
#include "gui/abstract/textdocument.h"
#include "gui/dialog/changefailure.h"
#include "gui/lib/qutils.h"
#include "gui/lib/settings.h"
#include "network/messagedispatcher.h"

#include "logeventcopydocumenttoclipboardrequest.pb.h"
#include "logeventexportdocumenttopdffilerequest.pb.h"
#include "logeventexportdocumenttotextfilerequest.pb.h"
#include "logeventpastedocumentfromclipboardrequest.pb.h"
#include "logeventprintdocumentrequest.pb.h"
#include "updatedocumentrequest.pb.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFontComboBox>
#include <QIcon>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QTextCodec>
#include <QToolBar>
#include <QToolButton>

#include <initializer_list>
#include <utility>

namespace {

// What one security descriptor lets the user do with the document.
struct Rights
{
    explicit Rights(SecurityDescriptor const& descriptor)
    {
        DocumentKey key;
        *key.mutable_document_key_security_descriptor() = descriptor;
        DocumentKeyReader const reader(key);
        view = reader.permission(DocumentKeyProxy::ViewDocumentContents);
        update = view && reader.permission(DocumentKeyProxy::UpdateDocument);
        paste = update && reader.permission(DocumentKeyProxy::CopyDocumentContentsFromClipboard);
        copy = view && reader.permission(DocumentKeyProxy::CopyDocumentContentsToClipboard);
        exportToTextFile = view && reader.permission(DocumentKeyProxy::ExportDocumentContentsToTextFile);
        exportToPdfFile = view && reader.permission(DocumentKeyProxy::ExportDocumentContentsToPdfFile);
        print = view && reader.permission(DocumentKeyProxy::PrintDocumentContents);
    }

    bool view;
    bool update;
    bool paste;
    bool copy;
    bool exportToTextFile;
    bool exportToPdfFile;
    bool print;
};

// The descriptor with the rights to change the document's text taken out:
// the text is then only read.
SecurityDescriptor WithoutTextChanges(SecurityDescriptor descriptor)
{
    descriptor.set_permissions(
        descriptor.permissions()
        & ~((1u << DocumentKeyProxy::UpdateDocument) | (1u << DocumentKeyProxy::CopyDocumentContentsFromClipboard)));
    return descriptor;
}

bool isArea(int area)
{
    return area == Qt::LeftToolBarArea || area == Qt::RightToolBarArea || area == Qt::TopToolBarArea
        || area == Qt::BottomToolBarArea;
}

// The layout options as the shared settings hold them now.
template <class Option>
auto option(Option const& which)
{
    return documenteditoroptions::Read(*TheSettings::instance(), which);
}

} // namespace

DocumentEditorView::DocumentEditorView(Document const& document, QWidget* parent)
    : TextEditorView<DocumentEditor>(parent)
    , m_document(document)
    , m_textDocument(new TextDocument(this))
    , m_urlAttachmentsDockWidget(new UrlDockWidget(this))
    , m_revisionHistoryDockWidget(new QDockWidget(this))
    , m_revisionHistoryListWidget(new QListWidget(m_revisionHistoryDockWidget))
    , m_sessionDuration(std::make_unique<SessionDuration>(this))
    , m_revisionTextDocument(new TextDocument(this))
    , m_optionsAction(addAction(this, m_toolsMenu, QWidget::tr("Options"), QString()))
    , m_saving(false)
    , m_sessionEnded(false)
{
    connect(m_optionsAction, &QAction::triggered, this, &DocumentEditorView::options);

    initializeWindow();
    initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeTableMenu();
    initializeInsertMenu();
    initializeFormatMenu();
    initializeToolsMenu();
    initializeStandardToolBar();
    initializeFormattingToolBar();
    initializeIconToolBar();

    initializeDocumentEditor();
    initializeUrlAttachmentsDockWidget();
    initializeRevisionHistoryDockWidget();
    updateDockWidgetTitles();
    initializeRevisionTextSecurityDescriptor();
    updateOptions();
    setSecurity(m_document.document_security_descriptor());
    // The key's session counts down from the window's opening, whichever
    // view of the document it shows later.
    m_sessionDuration->initializeStatus(m_document.document_security_descriptor().session_duration());
    // A body being measured comes back formatted, and editable as the key
    // allows, or as its text only, later.
    connect(m_textEditor, &AbstractTextReader::showingTextOnlyChanged, this,
            [this] { setSecurity(m_shownSecurityDescriptor); });
}

DocumentEditorView::~DocumentEditorView()
{
    // The base destructors hide the docks, whose toggle actions would then
    // call into this window after its own part is gone.
    m_revisionHistoryDockWidget->toggleViewAction()->disconnect(this);
    m_urlAttachmentsDockWidget->toggleViewAction()->disconnect(this);
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

Document const& DocumentEditorView::getDocument() const
{
    return m_document;
}

void DocumentEditorView::initializeWindow()
{
    updateCaption(false);
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/document_text.png")));
    setCentralWidget(m_textEditor);
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, DefaultWindowSize, DefaultWindowPosition);
}

void DocumentEditorView::initializeFileMenu()
{
    TextEditorView<DocumentEditor>::initializeFileMenu();
    // Triggered's checked state must not reach the save as a minor code.
    connect(m_saveAction, &QAction::triggered, this, [this] { saveDocument(); });
    connect(m_exportToTextFileAction, &QAction::triggered, this, &DocumentEditorView::exportDocumentToTextFile);
    connect(m_exportToPdfFileAction, &QAction::triggered, this, &DocumentEditorView::exportDocumentToPdfFile);
    connect(m_printAction, &QAction::triggered, this, &DocumentEditorView::printDocument);
    connect(m_printPreviewAction, &QAction::triggered, this, &DocumentEditorView::printPreviewDocument);

    connect(this, &DocumentEditorView::exportToTextFile, m_textEditor, &DocumentEditor::exportToTextFile);
    connect(this, &DocumentEditorView::exportToPdfFile, m_textEditor, &DocumentEditor::exportToPdfFile);
    connect(this, &DocumentEditorView::print, m_textEditor, &DocumentEditor::print);
    connect(this, &DocumentEditorView::printPreview, m_textEditor,
            qOverload<QString const&>(&DocumentEditor::printPreview));

    connect(m_textEditor, &DocumentEditor::exportBytesToTextFile, this, &DocumentEditorView::exportBytesToTextFile);
    connect(m_textEditor, &DocumentEditor::exportBytesToPdfFile, this, &DocumentEditorView::exportBytesToPdfFile);
    connect(m_textEditor, &DocumentEditor::printBytes, this, &DocumentEditorView::printBytes);

    // Print dialogs offer printing to a file only with the PDF export right.
    m_textEditor->setExportToPdfFileAction(m_exportToPdfFileAction);
}

void DocumentEditorView::initializeEditMenu()
{
    TextEditorView<DocumentEditor>::initializeEditMenu();
    connect(m_cutAction, &QAction::triggered, this, &DocumentEditorView::cutDocumentToClipboard);
    connect(m_copyAction, &QAction::triggered, this, &DocumentEditorView::copyDocumentToClipboard);
    connect(m_pasteAction, &QAction::triggered, this, &DocumentEditorView::pasteDocumentFromClipboard);

    connect(this, &DocumentEditorView::cutToClipboard, m_textEditor, &DocumentEditor::cutToClipboard);
    connect(this, &DocumentEditorView::copyToClipboard, m_textEditor, &DocumentEditor::copyToClipboard);
    connect(this, &DocumentEditorView::pasteFromClipboard, m_textEditor, &DocumentEditor::pasteFromClipboard);

    connect(m_textEditor, &DocumentEditor::cutBytesToClipboard, this, &DocumentEditorView::cutBytesToClipboard);
    connect(m_textEditor, &DocumentEditor::copyBytesToClipboard, this, &DocumentEditorView::copyBytesToClipboard);
    connect(m_textEditor, &DocumentEditor::pasteBytesFromClipboard, this, &DocumentEditorView::pasteBytesFromClipboard);
}

void DocumentEditorView::initializeViewMenu()
{
    TextEditorView<DocumentEditor>::initializeViewMenu();
    std::pair<QAction*, QString> const toggles[] = {
        {m_standardToolBar->toggleViewAction(), tr("ViewStandardToolBarStatusTip")},
        {m_formattingToolBar->toggleViewAction(), tr("ViewFormattingToolBarStatusTip")},
        {m_iconToolBar->toggleViewAction(), tr("ViewIconToolBarStatusTip")},
        {m_urlAttachmentsDockWidget->toggleViewAction(), tr("ViewUrlAttachmentsDockWidgetStatusTip")},
        {m_revisionHistoryDockWidget->toggleViewAction(), tr("ViewRevisionHistoryDockWidgetStatusTip")},
    };
    for (auto const& [action, statusTip] : toggles) {
        action->setStatusTip(statusTip);
        m_viewMenu->addAction(action);
    }
}

void DocumentEditorView::initializeToolsMenu()
{
    TextEditorView<DocumentEditor>::initializeToolsMenu();
    m_toolsMenu->insertSeparator(m_optionsAction);
}

void DocumentEditorView::initializeStandardToolBar()
{
    TextEditorView<DocumentEditor>::initializeStandardToolBar();
}

void DocumentEditorView::initializeFormattingToolBar()
{
    TextEditorView<DocumentEditor>::initializeFormattingToolBar();
}

void DocumentEditorView::initializeIconToolBar()
{
    TextEditorView<DocumentEditor>::initializeIconToolBar();
}

void DocumentEditorView::initializeDocumentEditor()
{
    m_textEditor->setDocument(m_textDocument);
    m_textEditor->setHtml(decodedHtml(m_document.document_body()));
    m_textEditor->setFocus();
    connect(m_textDocument, &QTextDocument::modificationChanged, this, &DocumentEditorView::modificationChanged);
}

void DocumentEditorView::updateDockWidgetTitles()
{
    QString const name = documentName();
    m_urlAttachmentsDockWidget->setWindowTitle(
        utils::LiteralWindowTitle(QStringLiteral("%1 %2 %3").arg(tr("UrlAttachments"), QObject::tr("for"), name)));
    m_revisionHistoryDockWidget->setWindowTitle(
        utils::LiteralWindowTitle(QStringLiteral("%1 %2 %3").arg(tr("RevisionHistory"), QObject::tr("for"), name)));
}

void DocumentEditorView::updateOptions()
{
    struct Placed
    {
        QToolBar* toolBar;
        int area;
        bool lineBreak;
        bool display;
    };
    Placed const toolBars[] = {
        {m_standardToolBar, option(documenteditoroptions::StandardToolBarArea),
         option(documenteditoroptions::StandardToolBarBreak), option(documenteditoroptions::StandardToolBarDisplay)},
        {m_formattingToolBar, option(documenteditoroptions::FormattingToolBarArea),
         option(documenteditoroptions::FormattingToolBarBreak),
         option(documenteditoroptions::FormattingToolBarDisplay)},
        {m_iconToolBar, option(documenteditoroptions::IconToolBarArea), option(documenteditoroptions::IconToolBarBreak),
         option(documenteditoroptions::IconToolBarDisplay)},
    };
    int const urlAttachmentsArea = option(documenteditoroptions::UrlAttachmentsDockWidgetArea);
    int const revisionHistoryArea = option(documenteditoroptions::RevisionHistoryDockWidgetArea);

    for (Placed const& placed : toolBars) {
        removeToolBar(placed.toolBar);
    }
    removeDockWidget(m_urlAttachmentsDockWidget);
    removeDockWidget(m_revisionHistoryDockWidget);

    // A tool bar or dock whose area is not one of the four edges stays out
    // of the window, and hidden.
    for (Placed const& placed : toolBars) {
        if (isArea(placed.area)) {
            addToolBar(Qt::ToolBarArea(placed.area), placed.toolBar);
            if (placed.lineBreak) {
                addToolBarBreak(Qt::ToolBarArea(placed.area));
            }
        }
    }
    if (isArea(urlAttachmentsArea)) {
        addDockWidget(Qt::DockWidgetArea(urlAttachmentsArea), m_urlAttachmentsDockWidget);
        // The attachment list is a short one: the document keeps most of
        // the window.
        bool const acrossTheWindow =
            urlAttachmentsArea == Qt::TopDockWidgetArea || urlAttachmentsArea == Qt::BottomDockWidgetArea;
        resizeDocks({m_urlAttachmentsDockWidget}, {(acrossTheWindow ? height() : width()) / 4},
                    acrossTheWindow ? Qt::Vertical : Qt::Horizontal);
    }
    if (isArea(revisionHistoryArea)) {
        addDockWidget(Qt::DockWidgetArea(revisionHistoryArea), m_revisionHistoryDockWidget);
    }

    for (Placed const& placed : toolBars) {
        showIfPlaced(placed.toolBar, placed.display);
    }
    showIfPlaced(m_urlAttachmentsDockWidget, option(documenteditoroptions::UrlAttachmentsDockWidgetDisplay));
    // Hiding the revision history ends the revision view.
    m_revisionHistoryDockWidget->hide();
}

void DocumentEditorView::showIfPlaced(QToolBar* toolBar, bool visible)
{
    toolBar->setVisible(visible && toolBarArea(toolBar) != Qt::NoToolBarArea);
}

void DocumentEditorView::showIfPlaced(QDockWidget* dockWidget, bool visible)
{
    dockWidget->setVisible(visible && dockWidgetArea(dockWidget) != Qt::NoDockWidgetArea);
}

void DocumentEditorView::setSecurity(SecurityDescriptor const& descriptor)
{
    m_shownSecurityDescriptor = descriptor;
    // Once the key's session has ended the document is only read.
    SecurityDescriptor const applied = m_sessionEnded ? WithoutTextChanges(descriptor) : descriptor;
    // A document the user may edit, shown as its text only, offers to be
    // measured again, longer, and shown formatted, so that no stored
    // document becomes uneditable.
    m_textEditor->setFormattingOffered(Rights(applied).update && m_textEditor->document() == m_textDocument);
    // So is a body shown as its text only, whose flattened text must never
    // be saved over the stored body. Its web pages, stored apart from the
    // body, stay as the key allows.
    SecurityDescriptor const forText = m_textDocument->isTextOnly() ? WithoutTextChanges(applied) : applied;
    Rights const rights(forText);
    m_textEditor->setVisible(rights.view);
    m_textEditor->setReadOnly(!rights.update);
    if (rights.update) {
        m_textEditor->setTextInteractionFlags(Qt::TextEditorInteraction);
    } else {
        m_textEditor->setTextInteractionFlags(rights.copy ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    }

    setToolBarsEnabled(false);
    enableToolBars(forText);
    setDockWidgetsEnabled(false);
    enableDockWidgets(applied);
    setActionsEnabled(false);
    enableActions(forText);
}

void DocumentEditorView::enableToolBars(SecurityDescriptor const& descriptor)
{
    if (!Rights(descriptor).update) {
        return;
    }
    std::pair<QToolBar*, bool> const toolBars[] = {
        {m_standardToolBar, option(documenteditoroptions::StandardToolBarDisplay)},
        {m_formattingToolBar, option(documenteditoroptions::FormattingToolBarDisplay)},
        {m_iconToolBar, option(documenteditoroptions::IconToolBarDisplay)},
    };
    for (auto const& [toolBar, display] : toolBars) {
        toolBar->setEnabled(true);
        showIfPlaced(toolBar, display);
    }
}

void DocumentEditorView::setDockWidgetsEnabled(bool enabled)
{
    for (QDockWidget* const dockWidget :
         std::initializer_list<QDockWidget*>{m_urlAttachmentsDockWidget, m_revisionHistoryDockWidget}) {
        dockWidget->setEnabled(enabled);
        dockWidget->toggleViewAction()->setEnabled(enabled);
    }
}

void DocumentEditorView::enableDockWidgets(SecurityDescriptor const& descriptor)
{
    bool const owner = ownsDocument();
    m_revisionHistoryDockWidget->setEnabled(owner);
    m_revisionHistoryDockWidget->toggleViewAction()->setEnabled(owner);

    Rights const rights(descriptor);
    m_urlAttachmentsDockWidget->setButtonEnabled(UrlDockWidget::AllButtons, false);
    m_urlAttachmentsDockWidget->setButtonEnabled(UrlDockWidget::CloseButton, true);
    m_urlAttachmentsDockWidget->toggleViewAction()->setEnabled(rights.view);
    m_urlAttachmentsDockWidget->setEnabled(rights.view);
    if (!rights.view) {
        m_urlAttachmentsDockWidget->hide();
        return;
    }
    showIfPlaced(m_urlAttachmentsDockWidget, option(documenteditoroptions::UrlAttachmentsDockWidgetDisplay));
    m_urlAttachmentsDockWidget->setButtonEnabled(UrlDockWidget::LoadButton, true);
    for (UrlDockWidget::Buttons const button :
         {UrlDockWidget::AddButton, UrlDockWidget::EditButton, UrlDockWidget::RemoveButton}) {
        m_urlAttachmentsDockWidget->setButtonEnabled(button, rights.update);
    }
}

void DocumentEditorView::enableActions(SecurityDescriptor const& descriptor)
{
    Rights const rights(descriptor);
    // Whatever edits the text, the formatting boxes, the icon buttons and
    // the table actions (inside a table) included, follows the update right;
    // the actions with rules of their own are set after it.
    setActionsEnabled(rights.update);
    m_optionsAction->setEnabled(ownsDocument());
    m_findAction->setEnabled(rights.view);
    utils::SetEnabled({m_selectAllAction, m_copyAction}, rights.copy);
    m_exportToTextFileAction->setEnabled(rights.exportToTextFile);
    m_exportToPdfFileAction->setEnabled(rights.exportToPdfFile);
    utils::SetEnabled({m_printAction, m_printPreviewAction}, rights.print);
    m_cutAction->setEnabled(rights.update && rights.copy);
    m_pasteAction->setEnabled(rights.paste);
}

void DocumentEditorView::saveDocument(common::Opcode minorOpcode)
{
    // The edited document is saved, also while the revision history shows
    // another text; never without the update right or when its body is
    // shown as its text only, whatever changed it.
    if (!mayUpdateDocument() || !m_textDocument->isModified()) {
        return;
    }
    QByteArray const body = m_textDocument->toHtml("utf-8").toUtf8();
    qint64 const excess = qint64(body.size()) - MaximumDocumentBytes;
    if (excess > 0) {
        // A child of the window, so that the end of the key's session rejects
        // it before the window closes.
        ModalChild<QMessageBox> box(new QMessageBox(
            QMessageBox::NoIcon, QString(), tr("DocumentContainsExcessCharacters").arg(excess), QMessageBox::Ok, this));
        box->exec();
        return;
    }
    UpdateDocumentRequest request;
    Document* const document = request.mutable_document();
    document->set_document_id(m_document.document_id());
    document->set_document_name(m_document.document_name());
    // Copied once, straight into the request: the body may be megabytes.
    document->mutable_document_body()->assign(body.constData(), std::size_t(body.size()));
    QScopedValueRollback<bool> const saving(m_saving, true);
    SentChange const saved = sendChange(common::UpdateDocumentOp, minorOpcode, request);
    if (saved.made()) {
        return;
    }
    // The text stays modified. Once the key's session has ended the window
    // is closing on the clock's tick, while the bus delivers it, where no
    // box may open.
    if (m_sessionEnded) {
        LogFailedChange(common::UpdateDocumentOp, saved);
        ShowFailedChange(statusBar(), saved);
    } else {
        ConfirmChange(this, common::UpdateDocumentOp, saved);
    }
}

bool DocumentEditorView::settleChangesBeforeDeletion()
{
    if (!mayUpdateDocument() || !m_textDocument->isModified()) {
        return true;
    }
    utils::BringToFront(*this);
    return settleChanges(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, common::NoOp);
}

void DocumentEditorView::closeDeleted()
{
    m_deleted = true;
    close();
}

void DocumentEditorView::closeEvent(QCloseEvent* event)
{
    // Without the update right, or with a body shown as its text only,
    // there is nothing the window could save, so it asks nothing; nor once
    // the document is deleted, which closes the window while the bus
    // delivers the delete's reply, where no box may open.
    if (m_deleted || !mayUpdateDocument() || !m_textDocument->isModified()) {
        event->accept();
        return;
    }
    // Once the key's session has ended the window may not stay open.
    QMessageBox::StandardButtons const buttons = m_sessionEnded
        ? QMessageBox::Save | QMessageBox::Discard
        : QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    event->setAccepted(settleChanges(buttons, common::CloseDocumentEditorOp));
}

bool DocumentEditorView::settleChanges(QMessageBox::StandardButtons buttons, common::Opcode saveMinorOpcode)
{
    switch (askToSaveChanges(QMessageBox::Question, documentName(), buttons)) {
    case QMessageBox::Save:
        saveDocument(saveMinorOpcode);
        return !m_textDocument->isModified();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void DocumentEditorView::handleReply(common::Opcode majorOpcode,
                                     common::Opcode minorOpcode,
                                     std::string const& request,
                                     common::Ercode majorErcode,
                                     common::Ercode minorErcode,
                                     std::string const& reply)
{
    if (majorOpcode == common::UpdateDocumentOp) {
        updateDocumentReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    }
}

void DocumentEditorView::updateDocumentReplyHandler(common::Opcode majorOpcode,
                                                    common::Opcode minorOpcode,
                                                    std::string const& request,
                                                    common::Ercode majorErcode,
                                                    common::Ercode minorErcode,
                                                    std::string const&)
{
    if (majorOpcode != common::UpdateDocumentOp || majorErcode != common::NoEr || minorErcode != common::NoEr) {
        return;
    }
    UpdateDocumentRequest updated;
    if (!updated.ParseFromString(request)) {
        qWarning("An answered document update was ignored: its request does not parse.");
        return;
    }
    if (updated.document().document_id() != m_document.document_id()) {
        return;
    }
    switch (minorOpcode) {
    case common::NoOp:
    case common::CloseDocumentEditorOp:
        // Only this window's own save says that what it shows is stored.
        if (!m_saving) {
            return;
        }
        m_textDocument->setModified(false);
        updateCaption(false);
        if (minorOpcode == common::CloseDocumentEditorOp) {
            close();
        }
        break;
    case common::RenameDocumentOp:
    case common::MoveDocumentOp:
        // Renamed or moved elsewhere: the next save keeps the new name.
        if (updated.document().has_document_name()) {
            m_document.set_document_name(updated.document().document_name());
        }
        if (updated.document().has_document_folder_id()) {
            m_document.set_document_folder_id(updated.document().document_folder_id());
        }
        updateCaption(m_textDocument->isModified());
        updateDockWidgetTitles();
        break;
    default:
        break;
    }
}

void DocumentEditorView::receiveEvent(common::Evcode const majorEvcode,
                                      common::Evcode const minorEvcode,
                                      std::string const& event)
{
    if (majorEvcode == common::UpdateDocumentEditorOptionsEv) {
        if (ownsDocument()) {
            updateOptions();
        }
    } else if (majorEvcode == common::ClockTickEv) {
        if (!m_sessionEnded && m_sessionDuration->isOver()) {
            // From here on the document is only read, whatever view of it the
            // window shows, and the window closes.
            m_sessionEnded = true;
            bool const revisionShown = m_textEditor->document() == m_revisionTextDocument;
            setSecurity(revisionShown ? m_revisionTextSecurityDescriptor : m_document.document_security_descriptor());
        }
        m_sessionDuration->timeoutEventHandler(minorEvcode, event);
    }
}

void DocumentEditorView::exportDocumentToTextFile()
{
    emit exportToTextFile(documentName());
}

void DocumentEditorView::exportDocumentToPdfFile()
{
    emit exportToPdfFile(documentName());
}

void DocumentEditorView::printDocument()
{
    emit print(documentName());
}

void DocumentEditorView::printPreviewDocument()
{
    emit printPreview(documentName());
}

void DocumentEditorView::cutDocumentToClipboard()
{
    emit cutToClipboard();
}

void DocumentEditorView::copyDocumentToClipboard()
{
    emit copyToClipboard();
}

void DocumentEditorView::pasteDocumentFromClipboard()
{
    emit pasteFromClipboard();
}

template <class LogEventRequest>
void DocumentEditorView::sendAuditRequest(common::Opcode majorOpcode, uint size)
{
    LogEventRequest request;
    *request.mutable_document() = m_document;
    request.set_size(size);
    sendRequest(majorOpcode, common::NoOp, request);
}

void DocumentEditorView::exportBytesToTextFile(uint bytesOut)
{
    sendAuditRequest<LogEventExportDocumentToTextFileRequest>(common::LogEventExportDocumentToTextFileOp, bytesOut);
}

void DocumentEditorView::exportBytesToPdfFile(uint bytesOut)
{
    sendAuditRequest<LogEventExportDocumentToPdfFileRequest>(common::LogEventExportDocumentToPdfFileOp, bytesOut);
}

void DocumentEditorView::printBytes(uint bytesOut)
{
    sendAuditRequest<LogEventPrintDocumentRequest>(common::LogEventPrintDocumentOp, bytesOut);
}

void DocumentEditorView::cutBytesToClipboard(uint bytesOut)
{
    // A cut is recorded as the copy it also is.
    copyBytesToClipboard(bytesOut);
}

void DocumentEditorView::copyBytesToClipboard(uint bytesOut)
{
    sendAuditRequest<LogEventCopyDocumentToClipboardRequest>(common::LogEventCopyDocumentToClipboardOp, bytesOut);
}

void DocumentEditorView::pasteBytesFromClipboard(uint bytesIn)
{
    sendAuditRequest<LogEventPasteDocumentFromClipboardRequest>(common::LogEventPasteDocumentFromClipboardOp, bytesIn);
}

void DocumentEditorView::modificationChanged(bool changed)
{
    updateCaption(changed);
}

void DocumentEditorView::updateCaption(bool changed)
{
    setWindowCaption(QStringLiteral("%1%2").arg(documentName(), changed ? QStringLiteral("*") : QString()),
                     QString::fromStdString(MessageDispatcher::getServerName()));
}

void DocumentEditorView::options()
{
    // A child of the window, so that the end of the key's session rejects it
    // before the window closes.
    ModalChild<DocumentEditorOptionsDialog> dialog(new DocumentEditorOptionsDialog(this));
    if (!dialog.exec()) {
        return;
    }
    ModalChild<QMessageBox> question(new QMessageBox(QMessageBox::Question, windowTitle(), tr("ApplyUpdatedOptions?"),
                                                     QMessageBox::Yes | QMessageBox::No, this));
    question->setDefaultButton(QMessageBox::No);
    int const answer = question->exec();
    if (question.get() && answer == QMessageBox::Yes) {
        emit deliverRequest(common::UpdateDocumentEditorOptionsOp, common::NoOp, std::string());
    }
}

QString DocumentEditorView::documentName() const
{
    return QString::fromStdString(m_document.document_name());
}

QString DocumentEditorView::decodedHtml(std::string const& body)
{
    QByteArray const bytes = QByteArray::fromRawData(body.data(), int(body.size()));
    return QTextCodec::codecForHtml(bytes, QTextCodec::codecForName("ISO-8859-1"))->toUnicode(bytes);
}

bool DocumentEditorView::mayUpdateDocument() const
{
    // The document's own descriptor: the end of the key's session takes the
    // right from the editor, not from the edits made while it was held.
    return Rights(m_document.document_security_descriptor()).update && !m_textDocument->isTextOnly();
}

bool DocumentEditorView::ownsDocument() const
{
    return TheRegistry::instance()->getUserId() == m_document.document_user_id();
}
