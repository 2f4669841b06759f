/*
 * Shows one stored message with its chain in a read-only window, from which the user can answer
 * it, open attached documents and, while the matching filter box is checked, copy, export or print
 * the text. Such a use runs from an action to a slot that asks the filter, on by signal to the
 * text reader, and back as a count that becomes an audit request. Replies arrive through
 * processReply while a request is still running; m_sending, set for that time, tells this window's
 * own insertion from another's. The window's copy of the message, m_message, feeds the display,
 * the permission checks and the requests.
 */
#include "view/messagereaderview.h"

#include "editor/messagetext.h"
#include "view/defaultgeometry.h"
#include "view/documentopening.h"
#include "view/servernow.h"

#include "core/lib/registry.h"
#include "core/lib/timezonedatabase.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/defaultrequests.h"
#include "core/proxy/documentkeyreader.h"
#include "core/proxy/documentkeyvalidator.h"
#include "core/proxy/keycondition.h"
#include "core/proxy/messagereader.h"
#include "gui/abstract/textreader.h"
#include "gui/dialog/changefailure.h"
#include "gui/dialog/keyaccess.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/lib/directexchange.h"
#include "gui/lib/itemdata.h"
#include "gui/lib/qutils.h"
#include "gui/lib/settings.h"
#include "model/keylistreplies.h"
#include "network/messagedispatcher.h"

#include "insertmessagereply.pb.h"
#include "logeventcopymessagetoclipboardrequest.pb.h"
#include "logeventexportmessagetopdffilerequest.pb.h"
#include "logeventexportmessagetotextfilerequest.pb.h"
#include "logeventprintmessagerequest.pb.h"
#include "openmessagerequest.pb.h"
#include "selectdocumentkeyreply.pb.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QStringList>
#include <QToolBar>
#include <QVBoxLayout>

#include <google/protobuf/message_lite.h>

#include <boost/format.hpp>

#include <optional>

namespace {

// Looks the key up in the translation context "AbstractTextEditorView" instead of this class's
// own, so tr() would not find these labels. A key without a translation comes back unchanged and
// shows as the label.
QString EditorText(char const* key)
{
    return QCoreApplication::translate("AbstractTextEditorView", key);
}

// The names of one recipient field other than the user's own, or a note
// that they could not be read. The look-up asks the server to leave the user
// out; he is not named should it answer otherwise.
QString OtherRecipientNames(std::optional<Users> const& users, std::uint32_t userId)
{
    // A failed look-up gives text, not an empty string, so initializeWindow lists the note beside
    // the names of the other field instead of passing the field over.
    if (!users) {
        return QCoreApplication::translate("MessageViewer", "RecipientLookUpFailed");
    }
    Users others;
    for (User const& user : users->user()) {
        if (user.user_id() != userId) {
            *others.add_user() = user;
        }
    }
    return FormatUserNames(others);
}

// Changes only the weight on a copy of the item's font and sets it back. Both the filling of the
// list and the later update of a key go through here, so an unopened document looks the same in
// either case.
void SetFontWeight(QListWidgetItem* item, bool unopened)
{
    QFont font = item->font();
    font.setWeight(unopened ? QFont::Bold : QFont::Normal);
    item->setFont(font);
}

// Whether a key the server listed has expired by the client's clock too: the
// select asks the server for unexpired keys only, and an expired key is not
// offered whatever the server's clock says.
bool HasExpired(DocumentKey const& key)
{
    // conditions() is a set of bits and only the expiry bit counts here: a key with some other
    // condition stays in the list, and whether it may be used is left to the attempt to open it.
    return DocumentKeyValidator(key, TheTimeZoneDatabase::instance()->getTimeZoneDatabase()).conditions()
        & HasExpiredDate;
}

} // namespace

// Asks for the unexpired keys that one user holds for the documents attached to one message. The
// request is assembled as SQL text, so table, column and attribute names here must match the
// database schema; the compiler checks none of them.
void BuildSelectMessageDocumentKeysRequest(SelectDocumentKeyRequest* request,
                                           std::uint32_t userId,
                                           std::uint32_t messageId)
{
    // Expands to "vesk_document_key JOIN vesk_document ON document_key_document_id = document_id".
    // The join is there for the document's name, which is selected below from the column
    // document_name.
    request->add_table_name((boost::format("%1% JOIN %2% ON %3% = %4%") % "vesk_document_key" % "vesk_document"
                             % "document_key_document_id" % "document_id")
                                .str());

    DocumentKeyColumns& columns = *request->mutable_document_key_columns();
    columns.set_document_key_document_id("document_key_document_id");
    columns.set_document_key_user_id("document_key_user_id");
    columns.set_document_key_properties("document_key_properties");
    columns.set_document_key_creation_date("document_key_creation_date");
    columns.set_document_key_document_revision("document_key_document_revision");
    columns.set_document_key_document_name("document_name");
    // Only the attributes named here are asked for. The expiry check and the opening of a document
    // work on the key as this select returns it, so an attribute they need has to be in this list.
    SelectDescriptorFields(*columns.mutable_document_key_security_descriptor(), "document_key_security_descriptor",
                           {"active_from", "active", "active_to", "active_region", "password", "permissions",
                            "session_duration", "expiration_date"});

    SqlClauses& clauses = *request->mutable_sql_clauses();
    clauses.add_where_clause(
        (boost::format("(%1% = %2%)") % "document_key_user_id" % db2sql_cast<Db2Type::INTEGER>(userId)).str());
    // The two dots are Db2's way to reach an attribute of a structured value, here the expiration
    // date inside the security descriptor. The comparison is strict: a key that expires at exactly
    // the server's current time is already left out.
    clauses.add_where_clause(
        (boost::format("(%1%..%2% > %3%)") % "document_key_security_descriptor" % "expiration_date" % ServerNowUtc)
            .str());
    // The attachments are tested in a subselect and not in a further join, so a key gives one row
    // however many attachment rows name its document.
    clauses.add_where_clause((boost::format("(%1% IN (SELECT %2% FROM %3% WHERE %4% = %5%))")
                              % "document_key_document_id" % "message_document_document_id" % "vesk_message_document"
                              % "message_document_message_id" % db2sql_cast<Db2Type::INTEGER>(messageId))
                                 .str());
}

// The window works on its own copy of the message, which it later changes by dropping the chain
// cache. The export, print, copy and select-all actions are created here but switched off by the
// menu initialisers, until a filter box is checked.
MessageReaderView::MessageReaderView(vesk::Message const& message, QWidget* parent)
    : AbstractMainWindow(parent)
    , m_message(message)
    , m_closeAction(m_fileMenu->addAction(QWidget::tr("Close"), this, &QWidget::close, QKeySequence()))
    , m_exportToTextFileAction(addAction(this, m_fileMenu, EditorText("ExportToTextFile"), QString()))
    , m_exportToPdfFileAction(addAction(this, m_fileMenu, EditorText("ExportToPdfFile"), QString()))
    , m_printAction(addAction(this, m_fileMenu, QIcon(":icons/32x32/printer.png"), EditorText("Print"), QString()))
    , m_printPreviewAction(addAction(this, m_fileMenu, EditorText("PrintPreview"), QString()))
    , m_copyAction(addAction(this, m_editMenu, QIcon(":icons/32x32/copy.png"), EditorText("Copy"), QString()))
    , m_selectAllAction(addAction(this, m_editMenu, EditorText("SelectAll"), QString()))
    , m_findAction(
          addAction(this, m_editMenu, QIcon(":icons/32x32/magnifying_glass.png"), EditorText("Find"), QString()))
    , m_aboutAction(
          m_helpMenu->addAction(QWidget::tr("AboutVESK"), this, &MessageReaderView::helpAbout, QKeySequence()))
    , m_addresseeToolBar(new QToolBar(this))
    , m_replyToButton(new QPushButton(tr("ReplyTo"), m_addresseeToolBar))
    , m_replyToLineEdit(new QLineEdit(m_addresseeToolBar))
    , m_replyToAllButton(new QPushButton(tr("ReplyToAll"), m_addresseeToolBar))
    , m_replyToAllLineEdit(new QLineEdit(m_addresseeToolBar))
    , m_forwardToButton(new QPushButton(tr("ForwardTo"), m_addresseeToolBar))
    , m_subjectLabel(new QLabel(tr("Subject"), m_addresseeToolBar))
    , m_subjectLineEdit(new QLineEdit(m_addresseeToolBar))
    , m_documentsListWidget(new QListWidget(m_addresseeToolBar))
    , m_sending(false)
{
    // Called from a constructor, these run the versions of this class even if a derived class
    // overrides them. The recipients and the document keys are looked up during these calls, so
    // the window is complete, or shows that a look-up failed, before it is first used.
    initializeWindow();
    initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeToolsMenu();
    initializeStandardToolBar();
    initializeAddresseeToolBar();
    initializeMessageReader();
    initializeDocumentsListWidget();

    keepFilterRowWhole(this);
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, DefaultWindowSize, DefaultWindowPosition);
}

// Counterpart of the restore at the end of the constructor. Both use Settings::ClassName, so a
// change to the one needs the same change to the other, or the saved geometry is not found again.
MessageReaderView::~MessageReaderView()
{
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

// The reference is good only as long as the window lives. The message it gives no longer carries a
// chain cache, since the constructor has used and cleared it.
vesk::Message const& MessageReaderView::getMessage() const
{
    return m_message;
}

void MessageReaderView::closeDeleted()
{
    close();
}

// Lays out the reader above its filter boxes and fills the addressee fields. The two recipient
// fields are looked up on the server here; the writer's name and the subject come from the message
// itself.
void MessageReaderView::initializeWindow()
{
    setWindowCaption(subject(), QString::fromStdString(MessageDispatcher::getServerName()));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/mail.png")));

    auto* const central = new QWidget(this);
    auto* const layout = new QVBoxLayout(central);
    layout->addWidget(m_messageReader);
    auto* const filterRow = new QHBoxLayout;
    filterRow->addWidget(m_filterContentsLabel);
    for (QCheckBox* const box : {m_filterContentsCopiedToClipboard, m_filterContentsExportedToTextFile,
                                 m_filterContentsExportedToPdfFile, m_filterContentsPrinted}) {
        filterRow->addWidget(box);
        // The chain is shown anew before the box's own operation changes.
        connect(box, &QCheckBox::stateChanged, this, &MessageReaderView::filterStateChanged);
    }
    filterRow->addStretch();
    layout->addLayout(filterRow);
    setCentralWidget(central);

    // Qt runs the slots of a signal in the order they were connected, so these connections must
    // stay below the loop. Made earlier, they would enable an operation while the chain was still
    // shown under the previous filters.
    connect(m_filterContentsCopiedToClipboard, &QCheckBox::stateChanged, this,
            &MessageReaderView::filterEditCopyStateChanged);
    connect(m_filterContentsExportedToTextFile, &QCheckBox::stateChanged, this,
            &MessageReaderView::filterExportToTextFileStateChanged);
    connect(m_filterContentsExportedToPdfFile, &QCheckBox::stateChanged, this,
            &MessageReaderView::filterExportToPdfFileStateChanged);
    connect(m_filterContentsPrinted, &QCheckBox::stateChanged, this, &MessageReaderView::filterPrintStateChanged);
    connect(m_messageReader, &TextReader::customContextMenuRequested, this,
            &MessageReaderView::messageReaderContextMenuEvent);

    m_replyToLineEdit->setReadOnly(true);
    utils::SetTextFromStart(*m_replyToLineEdit,
                            utils::GetAlphabeticalName(m_message.message_user_first_name(),
                                                       m_message.message_user_middle_name(),
                                                       m_message.message_user_last_name()));

    // Neither the user himself nor the blind-copy recipients are named.
    QStringList recipients;
    // A field without names adds no entry, so the joined text has no stray separator: with nobody
    // in To and "Ann" in Cc the line reads "Ann", not "; Ann".
    for (MessageUser_ufield const field : {MessageUser::TO, MessageUser::CC}) {
        QString const names = OtherRecipientNames(SelectMessageUsers(m_message, field, ExcludeLoggedOnUser),
                                                  TheRegistry::instance()->getUserId());
        if (!names.isEmpty()) {
            recipients << names;
        }
    }
    m_replyToAllLineEdit->setReadOnly(true);
    utils::SetTextFromStart(*m_replyToAllLineEdit, recipients.join(QStringLiteral("; ")));

    m_subjectLabel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_subjectLineEdit->setReadOnly(true);
    utils::SetTextFromStart(*m_subjectLineEdit, subject());

    // The permissions are read once, when the window is built. The slots behind these buttons test
    // the same permissions again before they store anything.
    MessageReader const reader(m_message);
    m_replyToButton->setEnabled(reader.permission(MessageProxy::Reply));
    m_replyToAllButton->setEnabled(reader.permission(MessageProxy::ReplyAll));
    m_forwardToButton->setEnabled(reader.permission(MessageProxy::Forward));
}

// Each output takes the same round: the action triggers a slot of this window, the slot emits a
// signal if the filter allows, the reader does the work and reports an amount, and that amount
// goes into an audit request. The four groups of connections must stay complete, or a use fails
// silently or goes unrecorded.
void MessageReaderView::initializeFileMenu()
{
    m_fileMenu->insertSeparator(m_exportToTextFileAction);
    m_fileMenu->insertSeparator(m_printAction);
    // All four start disabled, in step with a chain first shown with all filter flags false. The
    // state slots of the filter boxes enable them.
    utils::SetEnabled({m_exportToTextFileAction, m_exportToPdfFileAction, m_printAction, m_printPreviewAction}, false);
    // The actions go to this window's slots and not straight to the reader, since the slots ask
    // the filter and supply the subject as the name.
    connect(m_exportToTextFileAction, &QAction::triggered, this, &MessageReaderView::exportMessageToTextFile);
    connect(m_exportToPdfFileAction, &QAction::triggered, this, &MessageReaderView::exportMessageToPdfFile);
    connect(m_printAction, &QAction::triggered, this, &MessageReaderView::printMessage);
    connect(m_printPreviewAction, &QAction::triggered, this, &MessageReaderView::printPreviewMessage);

    connect(this, &MessageReaderView::exportToTextFile, m_messageReader, &TextReader::exportToTextFile);
    connect(this, &MessageReaderView::exportToPdfFile, m_messageReader, &TextReader::exportToPdfFile);
    connect(this, &MessageReaderView::print, m_messageReader, &TextReader::print);
    // TextReader has more than one printPreview, so the address of the slot is ambiguous until
    // qOverload names the one that takes a string.
    connect(this, &MessageReaderView::printPreview, m_messageReader,
            qOverload<QString const&>(&TextReader::printPreview));

    connect(m_messageReader, &TextReader::exportBytesToTextFile, this, &MessageReaderView::exportBytesToTextFile);
    connect(m_messageReader, &TextReader::exportBytesToPdfFile, this, &MessageReaderView::exportBytesToPdfFile);
    connect(m_messageReader, &TextReader::printBytes, this, &MessageReaderView::printBytes);

    // Print dialogs offer printing to a file only while the filter allows
    // exporting to PDF.
    m_messageReader->setExportToPdfFileAction(m_exportToPdfFileAction);
}

void MessageReaderView::initializeEditMenu()
{
    m_editMenu->insertSeparator(m_selectAllAction);
    m_editMenu->insertSeparator(m_findAction);
    utils::SetEnabled({m_copyAction, m_selectAllAction}, false);
    // Find stays enabled whatever the filters say: filterEditCopyStateChanged switches only Copy
    // and Select all.
    m_findAction->setEnabled(true);
    connect(m_copyAction, &QAction::triggered, this, &MessageReaderView::copyMessageToClipboard);
    connect(this, &MessageReaderView::copyToClipboard, m_messageReader, &TextReader::copyToClipboard);
    connect(m_messageReader, &TextReader::copyBytesToClipboard, this, &MessageReaderView::copyBytesToClipboard);
    // Select all and Find go directly to the reader. No slot asks the filter for Select all, so
    // its enabled state is what ties it to the copy filter.
    connect(m_selectAllAction, &QAction::triggered, m_messageReader, &TextReader::selectAll);
    connect(m_findAction, &QAction::triggered, m_messageReader, &TextReader::findText);

    // Every way out for the selection asks the filter through this action.
    m_messageReader->setCopyAction(m_copyAction);
}

void MessageReaderView::initializeViewMenu()
{
    // The constructor puts no action into this menu, so its entry is hidden instead of opening an
    // empty menu. The same holds for the Tools menu below.
    m_viewMenuAction->setVisible(false);
}

void MessageReaderView::initializeToolsMenu()
{
    m_toolsMenuAction->setVisible(false);
}

void MessageReaderView::initializeStandardToolBar()
{
}

void MessageReaderView::initializeAddresseeToolBar()
{
    QSizePolicy documentsPolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    documentsPolicy.setHeightForWidth(true);
    m_documentsListWidget->setSizePolicy(documentsPolicy);

    auto* const grid = new QGridLayout;
    grid->addWidget(m_replyToButton, 0, 0);
    grid->addWidget(m_replyToLineEdit, 0, 1);
    grid->addWidget(m_replyToAllButton, 1, 0);
    grid->addWidget(m_replyToAllLineEdit, 1, 1);
    // Forward has no line beside it because it starts without addressees: forwardTo stores no
    // recipient rows, and the user adds them in the editor.
    grid->addWidget(m_forwardToButton, 2, 0);
    grid->addWidget(m_subjectLabel, 3, 0);
    grid->addWidget(m_subjectLineEdit, 3, 1);

    // A tool bar takes widgets, not layouts, so the grid and the document list are wrapped in one
    // widget. Adding them to its layout also makes that widget the parent of the buttons and lines
    // created under the tool bar.
    auto* const addressees = new QWidget(m_addresseeToolBar);
    auto* const row = new QHBoxLayout(addressees);
    row->addLayout(grid);
    row->addWidget(m_documentsListWidget);
    m_addresseeToolBar->addWidget(addressees);

    m_addresseeToolBar->setWindowTitle(tr("AddresseeToolbar"));
    m_addresseeToolBar->setMovable(false);
    m_addresseeToolBar->setFloatable(false);
    addToolBar(m_addresseeToolBar);

    connect(m_replyToButton, &QPushButton::clicked, this, &MessageReaderView::replyTo);
    connect(m_replyToAllButton, &QPushButton::clicked, this, &MessageReaderView::replyToAll);
    connect(m_forwardToButton, &QPushButton::clicked, this, &MessageReaderView::forwardTo);
}

// Fills the reader for the first time. Later changes of a filter do not come through here but
// build the chain anew in filterStateChanged.
void MessageReaderView::initializeMessageReader()
{
    if (m_message.has_message_chain_cache()) {
        // The chain the message browser has just shown, used once.
        m_messageReader->clear();
        m_messageReader->setHtml(QString::fromStdString(m_message.message_chain_cache()));
        // The audit requests carry a full copy of m_message, so a cache left in place would travel
        // with each of them. It would also keep the chain in memory twice.
        m_message.clear_message_chain_cache();
        return;
    }
    // The flags stand for copy, text export, PDF export and print, in the order filterStateChanged
    // passes them.
    displayMessageChain(m_message, false, false, false, false);
}

// Fills the list with the keys through which this user can open the attached documents. An
// attachment for which he holds no usable key does not appear at all.
void MessageReaderView::initializeDocumentsListWidget()
{
    // With sorting on, a row number says nothing about the order of the server's reply, so keys
    // are found again by document id and not by row.
    m_documentsListWidget->setSortingEnabled(true);
    connect(m_documentsListWidget, &QListWidget::itemDoubleClicked, this,
            &MessageReaderView::documentItemDoubleClicked);

    std::uint32_t const userId = TheRegistry::instance()->getUserId();
    SelectDocumentKeyRequest request;
    BuildSelectMessageDocumentKeysRequest(&request, userId, m_message.message_id());
    SelectDocumentKeyReply reply;
    if (!DirectExchange(common::SelectDocumentKeyOp, common::NoOp, request, reply, LogFailedLookUp)) {
        // Said where it is seen, so that a failure never reads as a message
        // without attachments.
        ShowFailedLookUp(m_statusBar);
        return;
    }
    QIcon const keyIcon(QStringLiteral(":icons/32x32/document_empty_key.png"));
    for (DocumentKey const& key : reply.document_key()) {
        // The select already asks for this user's keys only. Checking the holder again keeps a key
        // of somebody else from being offered if the server answers otherwise; the rest of the
        // list is still shown.
        if (key.document_key_user_id() != userId) {
            qWarning("A key of document %u listed for another holder was left out.", key.document_key_document_id());
            continue;
        }
        if (HasExpired(key)) {
            continue;
        }
        // Created without a parent, the item enters the list only at addItem, once its key and
        // font are set; from then on the list owns it. The type DocumentKeyType marks it as
        // carrying a key, which the double-click slot checks.
        auto* const item = new QListWidgetItem(keyIcon, QString::fromStdString(key.document_key_document_name()),
                                               nullptr, DocumentKeyType);
        item->setData(DocumentKeyRole, QVariant::fromValue(key));
        SetFontWeight(item, DocumentKeyReader(key).property(DocumentKeyProxy::Unopened));
        m_documentsListWidget->addItem(item);
    }
}

// Takes no action on errors. Failures are told where the request was made: ConfirmChange gets the
// outcome of an answer, and openDocument warns when the document did not open.
void MessageReaderView::receiveError(common::Opcode const,
                                     common::Opcode const,
                                     std::string const&,
                                     common::Ercode const,
                                     common::Ercode const,
                                     std::string const&)
{
}

void MessageReaderView::processReply(common::Opcode const majorOpcode,
                                     common::Opcode const minorOpcode,
                                     std::string const& request,
                                     std::string const& reply)
{
    // No events are processed here: the bus is still delivering, and input
    // taken now would start requests inside this one.
    if (majorOpcode == common::UpdateDocumentKeyOp && minorOpcode == common::OpenDocumentKeyOp) {
        // The changed key is taken from the request, not the reply. Updates of a key with another
        // minor opcode are passed over.
        handleUpdateDocumentKey(request);
    } else if (majorOpcode == common::InsertMessageOp) {
        handleInsertMessage(reply);
    }
}

// Brings the list up to date after a document has been opened, so that its entry loses the bold
// type without a new look-up.
void MessageReaderView::handleUpdateDocumentKey(std::string const& request)
{
    std::optional<DocumentKey> const updated =
        keylistreplies::UpdatedDocumentKey(request, TheRegistry::instance()->getUserId());
    if (!updated) {
        return;
    }
    // Searches by document id and stops at the first match. With documents 12 and 30 listed, an
    // update for 30 passes row 0 and changes row 1; an update for a document not listed changes
    // nothing.
    for (int row = 0; row < m_documentsListWidget->count(); ++row) {
        QListWidgetItem* const item = m_documentsListWidget->item(row);
        if (item->data(DocumentKeyRole).value<DocumentKey>().document_key_document_id()
            == updated->document_key_document_id()) {
            SetFontWeight(item, DocumentKeyReader(*updated).property(DocumentKeyProxy::Unopened));
            // The stored key must be replaced along with the font, because the next double click
            // opens the document through the key held in the item.
            item->setData(DocumentKeyRole, QVariant::fromValue(*updated));
            return;
        }
    }
}

// Runs inside sendAnswer, before its request has returned: sendAnswer sets m_sending, the reply
// arrives through processReply, and the request to open the new message goes out from here. An
// insertion made by another window finds m_sending false and is ignored.
void MessageReaderView::handleInsertMessage(std::string const& reply)
{
    // Only the answer this window asked for opens from here.
    if (!m_sending) {
        return;
    }
    vesk::InsertMessageReply inserted;
    if (!inserted.ParseFromString(reply)) {
        qWarning("An inserted message was not opened: the reply does not parse.");
        return;
    }
    // An unset number reads as 0 in protobuf, so this also stops a reply that parses but holds no
    // message. Nothing is opened then.
    if (inserted.message().message_id() == 0 || inserted.message().message_user_id() == 0) {
        return;
    }
    vesk::OpenMessageRequest request;
    *request.mutable_message() = inserted.message();
    sendRequest(common::OpenMessageOp, common::NoOp, request);
}

void MessageReaderView::messageReaderContextMenuEvent(QPoint const& position)
{
    // The context menu gets the very actions of the Edit menu, so an entry the copy filter has
    // disabled is disabled here too.
    execMessageReaderContextMenu(this, position, m_copyAction, m_selectAllAction, m_findAction);
}

// Like the four slots after it, this asks the filter box at the moment of use and does not rely on
// the action being disabled. With the box unchecked no signal leaves, so the reader does nothing
// and no audit request follows.
void MessageReaderView::exportMessageToTextFile()
{
    if (isChecked(m_filterContentsExportedToTextFile)) {
        emit exportToTextFile(subject());
    }
}

void MessageReaderView::exportMessageToPdfFile()
{
    if (isChecked(m_filterContentsExportedToPdfFile)) {
        emit exportToPdfFile(subject());
    }
}

void MessageReaderView::printMessage()
{
    if (isChecked(m_filterContentsPrinted)) {
        emit print(subject());
    }
}

void MessageReaderView::printPreviewMessage()
{
    // Preview shares the print filter; filterPrintStateChanged switches both actions together.
    if (isChecked(m_filterContentsPrinted)) {
        emit printPreview(subject());
    }
}

void MessageReaderView::copyMessageToClipboard()
{
    if (isChecked(m_filterContentsCopiedToClipboard)) {
        emit copyToClipboard();
    }
}

// Works for any request type that has a message and a size. The type and the opcode are passed
// separately and nothing checks that they belong together, so a new caller must pair them
// correctly.
template <class LogEventRequest>
void MessageReaderView::sendAuditRequest(common::Opcode majorOpcode, uint size)
{
    LogEventRequest request;
    *request.mutable_message() = m_message;
    request.set_size(size);
    sendRequest(majorOpcode, common::NoOp, request);
}

void MessageReaderView::exportBytesToTextFile(uint bytesOut)
{
    sendAuditRequest<vesk::LogEventExportMessageToTextFileRequest>(common::LogEventExportMessageToTextFileOp, bytesOut);
}

void MessageReaderView::exportBytesToPdfFile(uint bytesOut)
{
    sendAuditRequest<vesk::LogEventExportMessageToPdfFileRequest>(common::LogEventExportMessageToPdfFileOp, bytesOut);
}

void MessageReaderView::printBytes(uint bytesOut)
{
    sendAuditRequest<vesk::LogEventPrintMessageRequest>(common::LogEventPrintMessageOp, bytesOut);
}

void MessageReaderView::copyBytesToClipboard(uint bytesOut)
{
    sendAuditRequest<vesk::LogEventCopyMessageToClipboardRequest>(common::LogEventCopyMessageToClipboardOp, bytesOut);
}

// The state passed in is ignored because the display depends on all four boxes together. If copy
// is already checked and print has just been checked, the flags are true, false, false, true.
void MessageReaderView::filterStateChanged(int)
{
    displayMessageChain(m_message, isChecked(m_filterContentsCopiedToClipboard),
                        isChecked(m_filterContentsExportedToTextFile), isChecked(m_filterContentsExportedToPdfFile),
                        isChecked(m_filterContentsPrinted));
}

void MessageReaderView::filterEditCopyStateChanged(int state)
{
    // Only a full check counts: a partly checked box, which Qt reports as a state of its own,
    // leaves the operation off. The other filter slots and isChecked make the same test.
    bool const allowed = state == Qt::Checked;
    utils::SetEnabled({m_copyAction, m_selectAllAction}, allowed);
    // Disabling the actions alone would still let the mouse select text in the reader, so
    // selection itself is switched with the filter.
    m_messageReader->setTextInteractionFlags(allowed ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

void MessageReaderView::filterExportToTextFileStateChanged(int state)
{
    m_exportToTextFileAction->setEnabled(state == Qt::Checked);
}

void MessageReaderView::filterExportToPdfFileStateChanged(int state)
{
    m_exportToPdfFileAction->setEnabled(state == Qt::Checked);
}

void MessageReaderView::filterPrintStateChanged(int state)
{
    utils::SetEnabled({m_printAction, m_printPreviewAction}, state == Qt::Checked);
}

void MessageReaderView::documentItemDoubleClicked(QListWidgetItem* item)
{
    // An item of another type has no key in its data; value() would then give an empty key with
    // document id 0.
    if (!item || item->type() != DocumentKeyType) {
        return;
    }
    // value() gives a copy of the key. That matters because opening the document can bring an
    // update that rewrites the item's data while the call is still running.
    openDocument(item->data(DocumentKeyRole).value<DocumentKey>());
}

// There are three outcomes: a key refused beforehand skips the second test, a sent request that
// opened the document ends quietly, and a sent request without an open document brings the
// warning.
void MessageReaderView::openDocument(DocumentKey const& documentKey)
{
    // A key refused before anything is sent has told the user why.
    if (OpenDocumentThroughKey(this, documentKey) && !DocumentOpened(documentKey.document_key_document_id())) {
        WarnDocumentNotOpened(this);
    }
}

// Marks the request as this window's own for as long as it runs. The old value is restored, not
// simply false: the request to open a new message is sent inside sendAnswer, and m_sending must
// still be true when control returns there.
bool MessageReaderView::sendRequest(common::Opcode majorOpcode,
                                    common::Opcode minorOpcode,
                                    google::protobuf::MessageLite const& request)
{
    QScopedValueRollback<bool> const sending(m_sending, true);
    return AbstractViewWindow::sendRequest(majorOpcode, minorOpcode, request);
}

// Goes through sendChange and not through sendRequest above, so it has to set m_sending itself;
// without it handleInsertMessage would ignore the reply and the new message would not open. It
// returns no result, and its callers close the window in either case.
void MessageReaderView::sendAnswer(vesk::InsertMessageRequest const& request)
{
    QScopedValueRollback<bool> const sending(m_sending, true);
    ConfirmChange(this, common::InsertMessageOp, sendChange(common::InsertMessageOp, common::NoOp, request));
}

// Compares the full state because QCheckBox::isChecked() is also true for a partly checked box.
bool MessageReaderView::isChecked(QCheckBox const* box)
{
    return box->checkState() == Qt::Checked;
}

// Reads the stored bytes as UTF-8. The same text serves as caption, as subject line and as the
// name handed to export and print, so it may be empty or hold characters that a file name cannot.
QString MessageReaderView::subject() const
{
    return QString::fromStdString(m_message.message_subject());
}
