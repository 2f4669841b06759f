/*
 * Builds the window in which a message is written, with an editor for its body above a read-only
 * panel showing the chain of messages it answers, and boxes for addressees, subject and attached
 * documents. Both text views share one set of menu actions: whichever view last took the focus
 * receives the window's signals, and m_readerFocused records which one that is. While the chain
 * panel holds the actions, copy, export and print depend on the four filter boxes and on
 * m_chainFiltered, which turns false when the chain could not be read again. Text that the views
 * report as copied, exported, printed or pasted leads to an audit request carrying the message and
 * a size. The setup steps run in a fixed order, because later ones use the actions and connections
 * of earlier ones.
 */
#include "view/messageeditorview.h"

#include "core/lib/common.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/defaultrequests.h"
#include "editor/answeraddressees.h"
#include "editor/messagetext.h"
#include "gui/abstract/textdocument.h"
#include "gui/abstract/textreader.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/lib/directexchange.h"
#include "gui/lib/itemdata.h"
#include "gui/lib/qutils.h"
#include "gui/lib/settings.h"
#include "network/messagedispatcher.h"
#include "view/defaultgeometry.h"

#include "logeventcopymessagetoclipboardrequest.pb.h"
#include "logeventexportmessagetopdffilerequest.pb.h"
#include "logeventexportmessagetotextfilerequest.pb.h"
#include "logeventpastemessagefromclipboardrequest.pb.h"
#include "logeventprintmessagerequest.pb.h"
#include "selectdocumentreply.pb.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTextCodec>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/format.hpp>

#include <initializer_list>

namespace {

// The shares of the height between the writing area and the chain panel.
int const EditorStretch = 3;
int const ChainStretch = 1;
// The chain panel may shrink below the height its scroll bars ask for, down
// to these lines, so that the writing area keeps its share in a small window.
int const ChainLeastLines = 3;

QString const AttachmentIcon = QStringLiteral(":icons/32x32/document_attachment.png");

// "A JOIN B ON a = b", the tables of the attached-documents query.
std::string InnerJoin(char const* table, char const* other, char const* column, char const* otherColumn)
{
    // For the attached documents this gives "vesk_message_document JOIN vesk_document ON
    // message_document_document_id = document_id". The names go in unquoted and unchecked, so they
    // must be plain identifiers written in the code.
    return (boost::format("%1% JOIN %2% ON %3% = %4%") % table % other % column % otherColumn).str();
}

} // namespace

// Members are initialized in the order the class declares them, not in the order of this list, so
// m_attachMenu must be declared before m_attachDocumentAction and m_addresseeToolBar before the
// widgets created inside it. m_chainFiltered starts as true because a chain handed over ready-made
// is shown without the lookup that would set it.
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
    // Laid out, and so owned, by the addressee tool bar's container.
    , m_attachDocumentToolButton(new QToolButton(m_addresseeToolBar))
    , m_detachDocumentToolButton(new QToolButton(m_addresseeToolBar))
    , m_verifyDocumentKeysToolButton(new QToolButton(m_addresseeToolBar))
    , m_saving(false)
    , m_documentsListed(false)
    , m_readerFocused(false)
    , m_chainFiltered(true)
{
    connect(m_attachDocumentAction, &QAction::triggered, this, &MessageEditorView::attachDocument);
    // The lambda drops the checked flag that triggered carries, so that it cannot end up as an
    // argument of verifyDocumentKeys.
    connect(m_verifyDocumentKeysAction, &QAction::triggered, this, [this] { verifyDocumentKeys(); });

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

    // These steps need the menus and tool bars from above: the addressee bar is placed relative to
    // the standard tool bar, and initializeMessageEditor switches the shared actions and wires
    // them to the editor.
    initializeAddresseeToolBar();
    initializeMessageEditor();
    initializeDocumentsListWidget();
    initializeMessageReader();

    keepFilterRowWhole(this);
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, DefaultWindowSize, DefaultWindowPosition);
}

MessageEditorView::~MessageEditorView()
{
    // A refused delete arriving later must not reach a window that is gone.
    setActiveView(false);
    // Saved in the destructor's body, while the window is still whole; Qt deletes the child
    // widgets only later, in the base class destructor. The constructor restores the geometry
    // under the same key.
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

// Returns a reference to the window's own copy of the message, so it reflects later changes to
// that copy and must not be kept longer than the window lives.
vesk::Message const& MessageEditorView::getMessage() const
{
    return m_message;
}

void MessageEditorView::initializeWindow()
{
    updateCaption(false);
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/mail_edit.png")));

    auto* const filterRow = new QHBoxLayout;
    filterRow->addWidget(m_filterContentsLabel);
    for (QCheckBox* const filter : {m_filterContentsCopiedToClipboard, m_filterContentsExportedToTextFile,
                                    m_filterContentsExportedToPdfFile, m_filterContentsPrinted}) {
        filterRow->addWidget(filter);
    }
    filterRow->addStretch();

    // The writing area takes most of the height; the user can move the
    // border to read more of the chain.
    m_messageReader->setMinimumHeight(m_messageReader->fontMetrics().lineSpacing() * ChainLeastLines
                                      + 2 * m_messageReader->frameWidth());
    auto* const splitter = new QSplitter(Qt::Vertical);
    // Without this the user could drag the border until one of the views vanished; now neither
    // gets smaller than its minimum height.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_textEditor);
    splitter->addWidget(m_messageReader);
    splitter->setStretchFactor(0, EditorStretch);
    splitter->setStretchFactor(1, ChainStretch);
    // These values are weights rather than pixels: they are far below a real height, and QSplitter
    // spreads the space it has over both views while respecting their minimum heights.
    splitter->setSizes({EditorStretch, ChainStretch});

    auto* const centralWidget = new QWidget(this);
    auto* const layout = new QVBoxLayout(centralWidget);
    layout->addWidget(splitter);
    layout->addLayout(filterRow);
    setCentralWidget(centralWidget);

    // Read before the boxes are filled.
    std::optional<Users> const to = SelectMessageUsers(m_message, MessageUser::TO, IncludeLoggedOnUser);
    std::optional<Users> const cc = SelectMessageUsers(m_message, MessageUser::CC, IncludeLoggedOnUser);
    std::optional<Users> const bcc = SelectMessageUsers(m_message, MessageUser::BCC, IncludeLoggedOnUser);

    for (QLineEdit* const lineEdit : {m_toLineEdit, m_ccLineEdit, m_bccLineEdit, m_subjectLineEdit}) {
        lineEdit->setReadOnly(true);
    }
    // Called once by hand because textChanged fires only on a real change: with no addressees the
    // boxes stay empty and the slot would not run at all. The connections are made before the
    // boxes are filled, so filling them calls it again.
    addressLineEditTextChanged(QString());
    for (QLineEdit* const lineEdit : {m_toLineEdit, m_ccLineEdit, m_bccLineEdit}) {
        connect(lineEdit, &QLineEdit::textChanged, this, &MessageEditorView::addressLineEditTextChanged);
    }
    connect(m_documentsListWidget, &QListWidget::itemDoubleClicked, this, &MessageEditorView::openDocument);
    connect(m_messageReader, &QWidget::customContextMenuRequested, this,
            &MessageEditorView::messageReaderContextMenuEvent);

    showAddressees(m_toLineEdit, to);
    showAddressees(m_ccLineEdit, cc);
    showAddressees(m_bccLineEdit, bcc);
    utils::SetTextFromStart(*m_subjectLineEdit, subject());

    // A parent id of 0 marks a message that answers nothing. Its chain panel and filters are
    // hidden and left unconnected, so no change of focus hands the shared actions to the panel.
    if (m_message.message_parent_id() != 0) {
        std::pair<QCheckBox*, void (MessageEditorView::*)(int)> const filters[] = {
            {m_filterContentsCopiedToClipboard, &MessageEditorView::filterEditCopyStateChanged},
            {m_filterContentsExportedToTextFile, &MessageEditorView::filterExportToTextFileStateChanged},
            {m_filterContentsExportedToPdfFile, &MessageEditorView::filterExportToPdfFileStateChanged},
            {m_filterContentsPrinted, &MessageEditorView::filterPrintStateChanged}};
        for (auto const& filter : filters) {
            // The chain is redrawn before the box's operation changes.
            connect(filter.first, &QCheckBox::stateChanged, this, &MessageEditorView::filterStateChanged);
            // Qt calls the slots of a signal in the order of their connection, so by the time this
            // one runs filterStateChanged has already updated m_chainFiltered, which the slot
            // reads.
            connect(filter.first, &QCheckBox::stateChanged, this, filter.second);
        }
        connect(m_textEditor, &MessageEditor::focusIn, this, &MessageEditorView::focusInTextEditor);
        connect(m_messageReader, &TextReader::focusIn, this, &MessageEditorView::focusInMessageReader);
    } else {
        m_messageReader->hide();
        m_filterContentsLabel->hide();
        for (QCheckBox* const filter : {m_filterContentsCopiedToClipboard, m_filterContentsExportedToTextFile,
                                        m_filterContentsExportedToPdfFile, m_filterContentsPrinted}) {
            filter->hide();
        }
    }
}

// Keeps a failed lookup apart from a message without addressees: an empty optional means the users
// could not be read, while an empty list is a valid result and is formatted like any other.
void MessageEditorView::showAddressees(QLineEdit* lineEdit, std::optional<Users> const& users)
{
    if (users) {
        utils::SetTextFromStart(*lineEdit, FormatUserNames(*users));
    } else {
        // A placeholder is visible only while the box is empty and is not part of its text, so the
        // failure notice can never be taken for an addressee.
        lineEdit->setPlaceholderText(QCoreApplication::translate("MessageViewer", "RecipientLookUpFailed"));
    }
}

// Puts everything into one container widget, from left to right the send buttons, the addressee
// grid and the documents, because a tool bar would otherwise line up its widgets in a single row.
void MessageEditorView::initializeAddresseeToolBar()
{
    m_documentsListWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    // A new item moves to its sorted place at once, so a row number is no lasting handle to a
    // document; the document travels in the item's own data instead.
    m_documentsListWidget->setSortingEnabled(true);
    QSizePolicy listPolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    listPolicy.setHeightForWidth(true);
    m_documentsListWidget->setSizePolicy(listPolicy);
    m_sendButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);

    struct ToolButton
    {
        QToolButton* button;
        char const* icon;
        QString toolTip;
    };
    ToolButton const toolButtons[] = {
        {m_attachDocumentToolButton, ":icons/32x32/document_attachment_add.png", tr("AddDocument")},
        {m_detachDocumentToolButton, ":icons/32x32/document_attachment_delete.png", tr("RemoveDocument")},
        {m_verifyDocumentKeysToolButton, ":icons/32x32/document_empty_keys_ok.png", tr("VerifyDocuments")}};
    for (ToolButton const& toolButton : toolButtons) {
        toolButton.button->setIcon(QIcon(QString::fromLatin1(toolButton.icon)));
        toolButton.button->setToolTip(toolButton.toolTip);
    }

    // Created without a parent; the tool bar takes it over when it is added below.
    auto* const container = new QWidget;
    auto* const layout = new QHBoxLayout(container);

    auto* const sendLayout = new QVBoxLayout;
    sendLayout->addWidget(m_sendButton);
    sendLayout->addWidget(m_discardButton);
    layout->addLayout(sendLayout);

    auto* const addresseeLayout = new QGridLayout;
    std::pair<QPushButton*, QLineEdit*> const rows[] = {{m_toButton, m_toLineEdit},
                                                        {m_ccButton, m_ccLineEdit},
                                                        {m_bccButton, m_bccLineEdit},
                                                        {m_subjectButton, m_subjectLineEdit}};
    int row = 0;
    // The grid follows the order of the table, so To lands in row 0 and Subject in row 3, each
    // button in column 1 with its box beside it in column 2.
    for (auto const& addressee : rows) {
        addresseeLayout->addWidget(addressee.first, row, 1);
        addresseeLayout->addWidget(addressee.second, row, 2);
        ++row;
    }
    layout->addLayout(addresseeLayout);

    auto* const toolButtonLayout = new QVBoxLayout;
    toolButtonLayout->addStretch();
    toolButtonLayout->addWidget(m_attachDocumentToolButton);
    toolButtonLayout->addStretch();
    toolButtonLayout->addWidget(m_detachDocumentToolButton);
    toolButtonLayout->addStretch();
    // The second stretch in a row doubles the gap here, which sets the verify button apart from
    // the attach and detach buttons.
    toolButtonLayout->addStretch();
    toolButtonLayout->addWidget(m_verifyDocumentKeysToolButton);
    toolButtonLayout->addStretch();
    auto* const documentsLayout = new QHBoxLayout;
    documentsLayout->addWidget(m_documentsListWidget);
    documentsLayout->addLayout(toolButtonLayout);
    layout->addLayout(documentsLayout);

    m_addresseeToolBar->setWindowTitle(tr("AddresseeToolbar"));
    m_addresseeToolBar->setMovable(false);
    m_addresseeToolBar->setFloatable(false);
    m_addresseeToolBar->addWidget(container);
    // The bar goes in front of the standard tool bar, and the break then moves the standard bar to
    // the next row. In the opposite order the break would stand before both bars and leave them in
    // one row.
    insertToolBar(m_standardToolBar, m_addresseeToolBar);
    insertToolBarBreak(m_standardToolBar);

    connect(m_sendButton, &QPushButton::clicked, this, &MessageEditorView::send);
    connect(m_discardButton, &QPushButton::clicked, this, &MessageEditorView::discard);
    connect(m_toButton, &QPushButton::clicked, this, &MessageEditorView::addUsersTo);
    connect(m_ccButton, &QPushButton::clicked, this, &MessageEditorView::addUsersCc);
    connect(m_bccButton, &QPushButton::clicked, this, &MessageEditorView::addUsersBcc);
    connect(m_subjectButton, &QPushButton::clicked, this, &MessageEditorView::editSubject);
    connect(m_attachDocumentToolButton, &QToolButton::clicked, this, &MessageEditorView::attachDocument);
    connect(m_detachDocumentToolButton, &QToolButton::clicked, this, &MessageEditorView::detachDocument);
    connect(m_verifyDocumentKeysToolButton, &QToolButton::clicked, this, [this] { verifyDocumentKeys(); });
}

void MessageEditorView::initializeMessageEditor()
{
    // The document must be in place before setHtml, which fills whatever document the editor holds
    // at that moment. mayEditBody later asks this same document.
    m_textEditor->setDocument(m_textDocument);
    // A draft is the author's own: one shown as its text only offers to be
    // measured again, longer, so that no stored draft becomes uneditable.
    m_textEditor->setFormattingOffered(true);
    m_textEditor->setHtml(decodedHtml(m_message.message_body()));
    applyBodyForm();
    // A body being measured comes back formatted, and editable, or as its
    // text only, later.
    connect(m_textEditor, &AbstractTextReader::showingTextOnlyChanged, this, &MessageEditorView::applyBodyForm);
    // The editor's focusIn signal is connected only for a message with a parent. For other
    // messages the direct call to focusInTextEditor below is what wires the shared actions to the
    // editor.
    m_textEditor->setFocus();
    // The editor holds the editing actions from the start, as far as the
    // body it shows allows them.
    focusInTextEditor(nullptr);
    // Connected only after the body is loaded, so that loading does not count as a change by the
    // user. The direct call afterwards sets the unmodified starting state.
    connect(m_textDocument, &QTextDocument::modificationChanged, this, &MessageEditorView::modificationChanged);
    modificationChanged(false);
}

void MessageEditorView::initializeDocumentsListWidget()
{
    if (!listAttachedDocuments()) {
        // Said where it is seen, so that a failure never reads as a message
        // without attachments: the window opens while the bus delivers, where
        // no box may open.
        ShowFailedLookUp(statusBar());
    }
}

// Reads the documents in a direct exchange, under a wait cursor. On failure it logs, returns false
// and leaves the list as it was; m_documentsListed keeps the outcome, so an empty list can still
// be told from one that was not read.
bool MessageEditorView::listAttachedDocuments()
{
    // The condition picks the link rows that belong to this message, and the join leads from each
    // of them to its document.
    SelectDocumentRequest const request = DefaultSelectDocumentRequest(
        db2sql::idEquals("message_document_message_id", m_message.message_id()), "document_name",
        InnerJoin("vesk_message_document", "vesk_document", "message_document_document_id", "document_id"));
    SelectDocumentReply reply;
    utils::WaitCursor waitCursor(true);
    m_documentsListed = DirectExchange(common::SelectDocumentOp, common::NoOp, request, reply, LogFailedLookUp);
    waitCursor.restore();
    if (!m_documentsListed) {
        return false;
    }
    // Cleared only once a good reply is there, so a repeated call neither doubles the documents
    // nor loses the shown ones when the exchange fails.
    m_documentsListWidget->clear();
    for (Document const& document : reply.document()) {
        addDocumentItem(document);
    }
    return true;
}

void MessageEditorView::initializeMessageReader()
{
    // Handed over once by the browser that opened the window, already
    // rendered as UTF-8 HTML under no filter.
    if (m_message.has_message_parent_chain_cache()) {
        m_messageReader->clear();
        m_messageReader->setHtml(QString::fromStdString(m_message.message_parent_chain_cache()));
        // Dropped once it is shown, because sendAuditRequest copies the whole of m_message into
        // its request and would otherwise send the rendered chain along. Later redraws read the
        // parent again.
        m_message.clear_message_parent_chain_cache();
        return;
    }
    displayMessageParentChain();
}

// Reads the parent anew and redraws the chain under the present state of the four boxes. It also
// sets m_chainFiltered, so callers that depend on the permissions must look at them after this
// call. Without a parent it changes nothing.
void MessageEditorView::displayMessageParentChain()
{
    if (m_message.message_parent_id() == 0) {
        return;
    }
    utils::WaitCursor waitCursor(true);
    std::optional<vesk::Message> const parent = SelectParentMessage(m_message);
    waitCursor.restore();
    m_chainFiltered = parent.has_value();
    if (!m_chainFiltered) {
        // Never an unfiltered chain behind a checked filter: the panel says
        // only that the messages above could not be read, as the reader
        // does, and its copy, export and print stay off.
        displayChainLookUpFailed();
        return;
    }
    // The boxes that filter the chain are the same ones that unlock copy, export and print, so
    // what is drawn and what is permitted both follow from one state.
    displayMessageChain(*parent, m_filterContentsCopiedToClipboard->isChecked(),
                        m_filterContentsExportedToTextFile->isChecked(), m_filterContentsExportedToPdfFile->isChecked(),
                        m_filterContentsPrinted->isChecked());
}

void MessageEditorView::initializeFileMenu()
{
    TextEditorView<MessageEditor>::initializeFileMenu();
    // The constructor has already added this menu to the file menu. Inserting it again does not
    // duplicate it but moves it to just before the save action.
    m_fileMenu->insertMenu(m_saveAction, m_attachMenu);
    m_fileMenu->insertSeparator(m_saveAction);

    connect(m_saveAction, &QAction::triggered, this, &MessageEditorView::saveMessage);
    // Export and print do not go straight to a view: these slots check the filters and emit a
    // signal of the window, which reaches the view that is wired at that moment.
    connect(m_exportToTextFileAction, &QAction::triggered, this, &MessageEditorView::exportMessageToTextFile);
    connect(m_exportToPdfFileAction, &QAction::triggered, this, &MessageEditorView::exportMessageToPdfFile);
    connect(m_printAction, &QAction::triggered, this, &MessageEditorView::printMessage);
    connect(m_printPreviewAction, &QAction::triggered, this, &MessageEditorView::printPreviewMessage);

    // Both views report to the same slots, since the audit request names the message being written
    // whichever view the text came from.
    for (AbstractTextReader* const view : std::initializer_list<AbstractTextReader*>{m_textEditor, m_messageReader}) {
        connect(view, &AbstractTextReader::exportBytesToTextFile, this, &MessageEditorView::exportBytesToTextFile);
        connect(view, &AbstractTextReader::exportBytesToPdfFile, this, &MessageEditorView::exportBytesToPdfFile);
        connect(view, &AbstractTextReader::printBytes, this, &MessageEditorView::printBytes);
        // Print dialogs offer printing to a file only while the PDF export
        // is enabled for the text view that prints.
        view->setExportToPdfFileAction(m_exportToPdfFileAction);
    }
}

void MessageEditorView::initializeEditMenu()
{
    TextEditorView<MessageEditor>::initializeEditMenu();
    connect(m_cutAction, &QAction::triggered, this, &MessageEditorView::cutMessageToClipboard);
    connect(m_copyAction, &QAction::triggered, this, &MessageEditorView::copyMessageToClipboard);
    connect(m_pasteAction, &QAction::triggered, this, &MessageEditorView::pasteMessageFromClipboard);

    connect(m_textEditor, &MessageEditor::cutBytesToClipboard, this, &MessageEditorView::cutBytesToClipboard);
    connect(m_textEditor, &MessageEditor::copyBytesToClipboard, this, &MessageEditorView::copyBytesToClipboard);
    connect(m_textEditor, &MessageEditor::pasteBytesFromClipboard, this, &MessageEditorView::pasteBytesFromClipboard);
    connect(m_messageReader, &TextReader::copyBytesToClipboard, this, &MessageEditorView::copyBytesToClipboard);
    // Every way out of the chain panel asks the Copy action, which the copy
    // filter switches while the panel holds the editing actions.
    m_messageReader->setCopyAction(m_copyAction);
}

void MessageEditorView::initializeViewMenu()
{
    TextEditorView<MessageEditor>::initializeViewMenu();
    m_viewMenuAction->setVisible(false);
}

void MessageEditorView::initializeToolsMenu()
{
    TextEditorView<MessageEditor>::initializeToolsMenu();
    m_toolsMenu->insertSeparator(m_verifyDocumentKeysAction);
}

// Makes the editor the receiver of the window's signals and of the select all, find and replace
// actions, or with false leaves them without a receiver. Old connections are dropped first, so
// repeated calls do not pile up; a doubled connection would, for example, export the text twice.
void MessageEditorView::connectTextEditor(bool connect)
{
    disconnect(this, &MessageEditorView::exportToTextFile, nullptr, nullptr);
    disconnect(this, &MessageEditorView::exportToPdfFile, nullptr, nullptr);
    disconnect(this, &MessageEditorView::print, nullptr, nullptr);
    disconnect(this, &MessageEditorView::printPreview, nullptr, nullptr);
    disconnect(this, &MessageEditorView::cutToClipboard, nullptr, nullptr);
    disconnect(this, &MessageEditorView::copyToClipboard, nullptr, nullptr);
    disconnect(this, &MessageEditorView::pasteFromClipboard, nullptr, nullptr);
    // This removes every receiver of triggered on these actions, not only the two views. A slot
    // connected to them elsewhere would be lost at the next change of focus.
    for (QAction* const action : {m_selectAllAction, m_findAction, m_replaceAction}) {
        disconnect(action, &QAction::triggered, nullptr, nullptr);
    }
    if (!connect) {
        return;
    }
    MessageEditor* const editor = m_textEditor;
    // The parameter named connect hides the inherited function, hence the qualified calls.
    QObject::connect(this, &MessageEditorView::exportToTextFile, editor, &MessageEditor::exportToTextFile);
    QObject::connect(this, &MessageEditorView::exportToPdfFile, editor, &MessageEditor::exportToPdfFile);
    QObject::connect(this, &MessageEditorView::print, editor, &MessageEditor::print);
    QObject::connect(this, &MessageEditorView::printPreview, editor,
                     qOverload<QString const&>(&MessageEditor::printPreview));
    QObject::connect(this, &MessageEditorView::cutToClipboard, editor, &MessageEditor::cutToClipboard);
    QObject::connect(this, &MessageEditorView::copyToClipboard, editor, &MessageEditor::copyToClipboard);
    QObject::connect(this, &MessageEditorView::pasteFromClipboard, editor, &MessageEditor::pasteFromClipboard);
    QObject::connect(m_selectAllAction, &QAction::triggered, editor, &MessageEditor::selectAll);
    QObject::connect(m_findAction, &QAction::triggered, editor, &MessageEditor::findText);
    QObject::connect(m_replaceAction, &QAction::triggered, editor, &MessageEditor::replaceText);
}

void MessageEditorView::connectMessageReader(bool connect)
{
    // The same disconnections; cut, paste and replace then have no receiver.
    connectTextEditor(false);
    if (!connect) {
        return;
    }
    TextReader* const reader = m_messageReader;
    QObject::connect(this, &MessageEditorView::exportToTextFile, reader, &TextReader::exportToTextFile);
    QObject::connect(this, &MessageEditorView::exportToPdfFile, reader, &TextReader::exportToPdfFile);
    QObject::connect(this, &MessageEditorView::print, reader, &TextReader::print);
    QObject::connect(this, &MessageEditorView::printPreview, reader,
                     qOverload<QString const&>(&TextReader::printPreview));
    QObject::connect(this, &MessageEditorView::copyToClipboard, reader, &TextReader::copyToClipboard);
    QObject::connect(m_selectAllAction, &QAction::triggered, reader, &TextReader::selectAll);
    QObject::connect(m_findAction, &QAction::triggered, reader, &TextReader::findText);
}

// Switches the filter label and boxes, which can be used only while the chain panel holds the
// shared actions.
void MessageEditorView::enableMessageReaderWidgets(bool enabled)
{
    m_filterContentsLabel->setEnabled(enabled);
    for (QCheckBox* const filter : {m_filterContentsCopiedToClipboard, m_filterContentsExportedToTextFile,
                                    m_filterContentsExportedToPdfFile, m_filterContentsPrinted}) {
        filter->setEnabled(enabled);
    }
    // Find is switched on here but never off: when the editor takes over, enableTextEditorActions
    // has already decided about it, and a false written here would undo that.
    if (enabled) {
        m_findAction->setEnabled(true);
    }
}

// The event is not used, so initializeMessageEditor may pass a null pointer. The flag is set first
// so that the filter slots stop touching the shared actions.
void MessageEditorView::focusInTextEditor(QFocusEvent*)
{
    m_readerFocused = false;
    enableTextEditorActions();
    enableMessageReaderWidgets(false);
    connectTextEditor(true);
}

// Brings the editor in line with the form its body has now, which may change after loading. The
// read-only state and the tool bars follow at once, whichever view has the focus.
void MessageEditorView::applyBodyForm()
{
    bool const editable = mayEditBody();
    m_textEditor->setReadOnly(!editable);
    setToolBarsEnabled(editable);
    // While the chain panel holds the actions they follow the filters, and switching them here
    // would overrule an unchecked box. The editor catches up in focusInTextEditor.
    if (!m_readerFocused) {
        enableTextEditorActions();
    }
}

void MessageEditorView::enableTextEditorActions()
{
    bool const editable = mayEditBody();
    // Everything is switched first and the exceptions come after it; in the opposite order this
    // call would turn them off again.
    setActionsEnabled(editable);
    if (!editable) {
        // What reads the text stays, as for any text of the author's own.
        utils::SetEnabled({m_copyAction, m_selectAllAction, m_findAction, m_exportToTextFileAction,
                           m_exportToPdfFileAction, m_printAction, m_printPreviewAction},
                          true);
    }
}

// Asks the document each time instead of keeping a flag, because the answer can change while the
// window is open.
bool MessageEditorView::mayEditBody() const
{
    return !m_textDocument->isTextOnly();
}

// Takes all shared actions away first and then gives back only what the filters permit.
// m_readerFocused must be set before filterMessageReader, whose slots leave the shared actions
// alone while it is false. Moving on to a filter box keeps the panel in charge, since only the
// editor's focus signal hands the actions back.
void MessageEditorView::focusInMessageReader(QFocusEvent*)
{
    m_readerFocused = true;
    setActionsEnabled(false);
    enableMessageReaderWidgets(true);
    connectMessageReader(true);
    filterMessageReader();
}

// Applies all four boxes by calling their slots directly. The state passed along is ignored, as
// each slot reads its own box.
void MessageEditorView::filterMessageReader()
{
    filterEditCopyStateChanged(m_filterContentsCopiedToClipboard->checkState());
    filterExportToTextFileStateChanged(m_filterContentsExportedToTextFile->checkState());
    filterExportToPdfFileStateChanged(m_filterContentsExportedToPdfFile->checkState());
    filterPrintStateChanged(m_filterContentsPrinted->checkState());
}

// Decides whether the view in charge may give its text away. With the editor in charge the answer
// is true whatever the boxes say, as the text is the author's own. With the panel in charge a
// checked box is not enough: after a failed lookup m_chainFiltered is false and so is the answer.
bool MessageEditorView::readerPermits(QCheckBox const* filter) const
{
    return !m_readerFocused || (m_chainFiltered && filter->isChecked());
}

// Redraws the chain before any permission is looked at. If copy and print are checked and checking
// a third box makes the lookup fail, copy and print are switched off too; a later change that
// succeeds brings them back.
void MessageEditorView::filterStateChanged(int)
{
    displayMessageParentChain();
    // A failed redisplay also takes back what the other checked boxes
    // unlocked.
    if (m_readerFocused) {
        filterMessageReader();
    }
}

void MessageEditorView::filterEditCopyStateChanged(int)
{
    // readerPermits would be wrong here: it returns true while the editor is in charge, and the
    // chain would then become selectable with its box unchecked. The panel's own text flags must
    // follow the box at all times, the shared actions only while the panel holds them.
    bool const permitted = m_chainFiltered && m_filterContentsCopiedToClipboard->isChecked();
    m_messageReader->setTextInteractionFlags(permitted ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                                       : Qt::NoTextInteraction);
    if (m_readerFocused) {
        utils::SetEnabled({m_selectAllAction, m_copyAction}, permitted);
    }
}

// Leaves the action alone while the editor is in charge, because its state then belongs to
// enableTextEditorActions. The PDF and print slots keep to the same rule.
void MessageEditorView::filterExportToTextFileStateChanged(int)
{
    if (m_readerFocused) {
        m_exportToTextFileAction->setEnabled(readerPermits(m_filterContentsExportedToTextFile));
    }
}

void MessageEditorView::filterExportToPdfFileStateChanged(int)
{
    if (m_readerFocused) {
        m_exportToPdfFileAction->setEnabled(readerPermits(m_filterContentsExportedToPdfFile));
    }
}

void MessageEditorView::filterPrintStateChanged(int)
{
    if (m_readerFocused) {
        // One box covers both actions, so a preview is not offered where printing is refused.
        utils::SetEnabled({m_printAction, m_printPreviewAction}, readerPermits(m_filterContentsPrinted));
    }
}

void MessageEditorView::messageReaderContextMenuEvent(QPoint const& point)
{
    // Hands over the shared actions rather than separate ones for the panel, so their enabled
    // state already follows the filters.
    execMessageReaderContextMenu(this, point, m_copyAction, m_selectAllAction, m_findAction);
}

void MessageEditorView::exportMessageToTextFile()
{
    // Asked again although the action is switched off without permission, so that the export does
    // not hang on the state of a menu entry alone. The signal then goes to whichever view is
    // wired.
    if (readerPermits(m_filterContentsExportedToTextFile)) {
        emit exportToTextFile(subject());
    }
}

void MessageEditorView::exportMessageToPdfFile()
{
    if (readerPermits(m_filterContentsExportedToPdfFile)) {
        emit exportToPdfFile(subject());
    }
}

void MessageEditorView::printMessage()
{
    if (readerPermits(m_filterContentsPrinted)) {
        emit print(subject());
    }
}

void MessageEditorView::printPreviewMessage()
{
    if (readerPermits(m_filterContentsPrinted)) {
        emit printPreview(subject());
    }
}

void MessageEditorView::cutMessageToClipboard()
{
    // Cut needs no filter check, and neither does paste below: while the chain panel is in charge
    // these two signals have no receiver, so they cannot touch the editor's text.
    emit cutToClipboard();
}

void MessageEditorView::copyMessageToClipboard()
{
    if (readerPermits(m_filterContentsCopiedToClipboard)) {
        emit copyToClipboard();
    }
}

void MessageEditorView::pasteMessageFromClipboard()
{
    emit pasteFromClipboard();
}

// Fills and sends one audit request. The request types are separate generated classes, so a
// template stands in for a common base; a type fits if it has mutable_message and set_size.
// Nothing ties the opcode to the type, so each caller must pass a matching pair.
template <class LogEventRequest>
void MessageEditorView::sendAuditRequest(common::Opcode majorOpcode, uint size)
{
    LogEventRequest request;
    *request.mutable_message() = m_message;
    request.set_size(size);
    sendRequest(majorOpcode, common::NoOp, request);
}

void MessageEditorView::exportBytesToTextFile(uint bytesOut)
{
    sendAuditRequest<vesk::LogEventExportMessageToTextFileRequest>(common::LogEventExportMessageToTextFileOp, bytesOut);
}

void MessageEditorView::exportBytesToPdfFile(uint bytesOut)
{
    sendAuditRequest<vesk::LogEventExportMessageToPdfFileRequest>(common::LogEventExportMessageToPdfFileOp, bytesOut);
}

void MessageEditorView::printBytes(uint bytesOut)
{
    sendAuditRequest<vesk::LogEventPrintMessageRequest>(common::LogEventPrintMessageOp, bytesOut);
}

// The editor must report a cut through this slot only; if it also reported the same bytes as a
// copy, the cut would be recorded twice.
void MessageEditorView::cutBytesToClipboard(uint bytesOut)
{
    // A cut is recorded as the copy it also is.
    copyBytesToClipboard(bytesOut);
}

void MessageEditorView::copyBytesToClipboard(uint bytesOut)
{
    sendAuditRequest<vesk::LogEventCopyMessageToClipboardRequest>(common::LogEventCopyMessageToClipboardOp, bytesOut);
}

// Here the size counts bytes coming into the message, while the other reports count bytes leaving
// it.
void MessageEditorView::pasteBytesFromClipboard(uint bytesIn)
{
    sendAuditRequest<vesk::LogEventPasteMessageFromClipboardRequest>(common::LogEventPasteMessageFromClipboardOp,
                                                                     bytesIn);
}

void MessageEditorView::addDocumentItem(Document const& document)
{
    // Naming the list in the constructor already inserts the item, and the list owns it from then
    // on. DocumentType marks the item as one that itemDocument may read.
    auto* const item = new QListWidgetItem(QIcon(AttachmentIcon), QString::fromStdString(document.document_name()),
                                           m_documentsListWidget, DocumentType);
    // The whole document is kept in the item, so it can be read back without another exchange.
    item->setData(DocumentRole, QVariant::fromValue(document));
}

// Gives back a copy of the document that addDocumentItem stored; changing it does not change the
// item. The item must not be null. The assertions vanish in release builds, where an item holding
// something else would yield an empty document.
Document MessageEditorView::itemDocument(QListWidgetItem const* item)
{
    Q_ASSERT_X(DocumentType == item->type(), "view/messageeditorview", "DocumentType == item->type()");
    Q_ASSERT_X(item->data(DocumentRole).canConvert<Document>(), "view/messageeditorview",
               "item->data(DocumentRole).canConvert<Document>()");
    return item->data(DocumentRole).value<Document>();
}

QString MessageEditorView::subject() const
{
    return QString::fromStdString(m_message.message_subject());
}

void MessageEditorView::updateCaption(bool changed)
{
    // A changed message with the subject "Plan" gets the caption text "Plan*". Both values go into
    // a single arg call, which replaces the markers in one pass, so a subject that itself contains
    // "%2" stays as it is; two chained calls would put the star inside it.
    setWindowCaption(QStringLiteral("%1%2").arg(subject(), changed ? QStringLiteral("*") : QString()),
                     QString::fromStdString(MessageDispatcher::getServerName()));
}

// Uses the encoding the HTML itself declares and falls back to UTF-8. A body whose meta tag names
// iso-8859-1 is decoded as that, and one without a declaration as UTF-8.
QString MessageEditorView::decodedHtml(std::string const& body)
{
    // The byte array only points into body and copies nothing, so it must not outlive the call.
    // The returned string has its own memory.
    QByteArray const bytes = QByteArray::fromRawData(body.data(), int(body.size()));
    return QTextCodec::codecForHtml(bytes, QTextCodec::codecForName("UTF-8"))->toUnicode(bytes);
}
