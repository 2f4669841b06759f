/*
 * Shows the keys given out for one document, a top-level row for each user, and lets them be
 * edited before anything is sent. The rows hold the keys as shown, while m_documentKeyMap holds,
 * by user id, each key as last saved; a row counts as modified when the two differ. Editing and
 * reverting touch only the row. New, save and delete send requests, and the reply handlers change
 * the map and the rows only after success, taking the key from the echoed request. Replies can
 * arrive while a request is being sent or a dialog is open, so rows are then found again by user
 * id, not by a remembered number.
 */
#include "view/documentkeyringview.h"

#include "model/documentkeyitemmodel.h"
#include "model/treeitem.h"
#include "view/defaultgeometry.h"
#include "wizard/createdocumentkeywizard.h"
#include "wizard/keychoices.h"
#include "wizard/setdocumentversionwizard.h"

#include "core/proxy/documentkeyreader.h"
#include "core/proxy/documentkeywriter.h"
#include "gui/abstract/modalchild.h"
#include "gui/lib/itemdata.h"
#include "gui/lib/settings.h"
#include "network/messagedispatcher.h"

#include "deletedocumentkeyrequest.pb.h"
#include "insertdocumentkeyrequest.pb.h"
#include "updatedocumentkeyreply.pb.h"
#include "updatedocumentkeyrequest.pb.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QToolBar>

#include <ace/Log_Msg.h>

#include <google/protobuf/message_lite.h>

#include <utility>
#include <vector>

namespace {

// A key that can never admit anyone: inactive, or active on no weekday, in
// no month, or granting nothing.
bool IsUnusedDocumentKey(DocumentKey const& key)
{
    DocumentKeyReader const reader(key);
    // One failing condition is enough: a key active on Mondays but in no month counts as unused.
    // The result only serves to append and paint rows; saving does not consult it, so an unused
    // key can still be sent.
    return !reader.active() || !reader.activeDuringWeek() || !reader.activeDuringYear() || reader.noPermissions();
}

// Whether two keys differ in what they grant and to whom.
bool Differ(DocumentKey const& shown, DocumentKey const& saved)
{
    // The readers' own comparison decides, not the bytes of the two messages.
    return DocumentKeyReader(shown) != DocumentKeyReader(saved);
}

// The first top-level row holding a key of that user; -1 when none does.
int FindDocumentKeyRow(DocumentKeyItemModel const* model, quint32 userId)
{
    TreeItem const* const root = model->invisibleRootItem();
    for (int row = 0; row < root->getChildCount(); ++row) {
        DocumentKey key;
        // The key is rebuilt from the row's contents, so the search needs no index that would have
        // to follow inserted and removed rows. Its cost grows with the number of rows.
        DocumentKeyItemModel::InitializeDocumentKeyFromTreeItem(key, *root->getChild(row));
        if (key.document_key_user_id() == userId) {
            return row;
        }
    }
    // The update handler passes this value straight to decorateKeyRow(), where rowKeys() turns it
    // away; the other callers test for it before they touch a row.
    return -1;
}

// The echoed request's key, when the reply succeeded and names a key of
// this document.
template <typename Request>
bool SucceededForDocument(common::Opcode minorOpcode,
                          common::Ercode majorErcode,
                          common::Ercode minorErcode,
                          std::string const& request,
                          unsigned int documentId,
                          DocumentKey& key)
{
    // Both error codes must be clear: a reply with a clean major code but a minor error still
    // counts as failed, and so does one with any minor opcode.
    if (minorOpcode != common::NoOp || majorErcode != common::NoEr || minorErcode != common::NoEr) {
        return false;
    }
    Request parsed;
    // Compared with the window's own document, since user ids alone do not tell the keys of two
    // documents apart. On failure the caller's key is left as it was.
    if (!parsed.ParseFromString(request) || parsed.document_key().document_key_document_id() != documentId) {
        return false;
    }
    key = parsed.document_key();
    return true;
}

} // namespace

// The parent's constructor is still running when it hands over its model here, so the parent must
// have its model member initialized before its pane member, which follows the order of their
// declaration.
DocumentKeyringPaneTreeView::DocumentKeyringPaneTreeView(DocumentKeyringView* parent)
    : KeyringPaneTreeView(parent->getDocumentKeyItemModel(), parent)
{
}

// The two actions are created by adding them to the base class's menus; initializeFileMenu() and
// initializeEditMenu() later move them to their final places.
DocumentKeyringView::DocumentKeyringView(unsigned int documentId, QString const& documentName, QWidget* parent)
    : KeyringView(parent)
    , m_documentId(documentId)
    , m_documentName(documentName)
    , m_documentKeyItemModel(new DocumentKeyItemModel(this))
    , m_documentKeyringPaneTreeView(new DocumentKeyringPaneTreeView(this))
    , m_newAction(m_fileMenu->addAction(QIcon(":icons/32x32/key_add.png"), KeyringView::tr("New")))
    , m_setDocumentVersionAction(
          m_editMenu->addAction(QIcon(":icons/32x32/document_empty_clock_back.png"), tr("SetDocumentVersion")))
{
    connect(m_newAction, SIGNAL(triggered(bool)), this, SLOT(newKey()));
    connect(m_setDocumentVersionAction, SIGNAL(triggered(bool)), this, SLOT(setDocumentVersion()));
    watchKeyEdits(m_documentKeyItemModel);

    // Called from the constructor, these run this class's versions even if a further class
    // overrides them.
    initializeWindow();
    initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeToolsMenu();
    initializeStandardToolBar();
    initializeDocumentKeyringPaneTreeView();
}

DocumentKeyringView::~DocumentKeyringView()
{
    // The geometry is kept under the same Settings::ClassName choice that initializeWindow()
    // restores with; the two must stay alike or the saved position is not found again.
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

unsigned int DocumentKeyringView::getDocumentId() const
{
    return m_documentId;
}

QString DocumentKeyringView::getDocumentName() const
{
    return m_documentName;
}

DocumentKeyItemModel* DocumentKeyringView::getDocumentKeyItemModel()
{
    return m_documentKeyItemModel;
}

void DocumentKeyringView::initializeWindow()
{
    // The text given to tr() is a key without a placeholder, so the translation has to contain %1
    // for the document's name to appear.
    setWindowCaption(tr("DocumentKeyring").arg(m_documentName),
                     QString::fromStdString(MessageDispatcher::getServerName()));
    setWindowIcon(QIcon(":icons/32x32/keys.png"));
    setCentralWidget(m_documentKeyringPaneTreeView);
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, DefaultWindowSize, DefaultWindowPosition);
}

void DocumentKeyringView::initializeFileMenu()
{
    // The base class fills the menu first, since the insertions below are placed relative to its
    // revert action.
    KeyringView::initializeFileMenu();
    m_newAction->setIconVisibleInMenu(true);
    m_newAction->setStatusTip(KeyringView::tr("NewStatusTip"));
    m_fileMenu->removeAction(m_newAction);
    m_fileMenu->insertAction(m_revertAction, m_newAction);
    // Both insertions go directly before the revert action, so the order becomes New, separator,
    // Revert. Swapping the two calls would put the separator above New.
    m_fileMenu->insertSeparator(m_revertAction);
}

void DocumentKeyringView::initializeEditMenu()
{
    KeyringView::initializeEditMenu();
    m_setDocumentVersionAction->setIconVisibleInMenu(true);
    m_setDocumentVersionAction->setStatusTip(tr("SetDocumentVersionStatusTip"));
    m_editMenu->removeAction(m_setDocumentVersionAction);
    m_editMenu->insertAction(m_deleteAction, m_setDocumentVersionAction);
    // As in the file menu, the second insertion lands between the first and the delete action:
    // version, separator, delete.
    m_editMenu->insertSeparator(m_deleteAction);
}

void DocumentKeyringView::initializeStandardToolBar()
{
    KeyringView::initializeStandardToolBar();
    m_newAction->setToolTip(KeyringView::tr("NewToolTip"));
    m_setDocumentVersionAction->setToolTip(tr("SetDocumentVersionToolTip"));
    m_standardToolBar->insertAction(m_saveAction, m_newAction);
    m_standardToolBar->insertSeparator(m_saveAction);
    m_standardToolBar->insertAction(m_deleteAction, m_setDocumentVersionAction);
    m_standardToolBar->insertSeparator(m_deleteAction);
}

void DocumentKeyringView::initializeDocumentKeyringPaneTreeView()
{
    connect(m_documentKeyringPaneTreeView, &QTreeView::activated, this, &DocumentKeyringView::activated);
    connect(m_documentKeyringPaneTreeView, &QTreeView::clicked, this, &DocumentKeyringView::clicked);
    connect(m_documentKeyringPaneTreeView, &QTreeView::expanded, this, &DocumentKeyringView::expanded);
    // The toggle slots are called with false, so that months, weekdays and permissions start out
    // as they are when switched off.
    viewMonthsToggled(false);
    viewDaysToggled(false);
    viewPermissionsToggled(false);
}

void DocumentKeyringView::addDocumentKey(DocumentKey const& key)
{
    // A single key takes the same path as a batch, so that the checks for document and duplicate
    // user and the filling of the map exist only once.
    google::protobuf::RepeatedPtrField<DocumentKey> keys;
    *keys.Add() = key;
    addDocumentKeys(std::move(keys));
}

// Works in two passes. The first picks the keys to add and reserves their users in the map; the
// second, once the rows exist, stores each key as saved. With three rows present and keys for
// users 7, 7 and 9, the first key of 7 and that of 9 are picked, first is 3, and rows 3 and 4
// supply the saved keys. The keys are taken by value, so the pointers collected in the first pass
// stay valid throughout.
void DocumentKeyringView::addDocumentKeys(google::protobuf::RepeatedPtrField<DocumentKey> keys)
{
    std::vector<DocumentKey*> added;
    std::vector<quint32> holders;
    for (DocumentKey& key : keys) {
        if (key.document_key_document_id() != m_documentId) {
            // Saving or deleting it here would change another document's key.
            ACE_DEBUG((LM_WARNING, ACE_TEXT("A key of document %u left out of the keyring of document %u\n"),
                       static_cast<unsigned>(key.document_key_document_id()), m_documentId));
            continue;
        }
        quint32 const userId = key.document_key_user_id();
        // The user is entered in the map at once below, so this also catches a second key for the
        // same user within the batch; the first one wins.
        if (m_documentKeyMap.contains(userId)) {
            continue;
        }
        // Saved as its row holds it, once the row is filled.
        m_documentKeyMap.insert(userId, QVariant());
        added.push_back(&key);
        holders.push_back(userId);
    }
    // Taken before the rows are appended: it is the number of the first new row, and the loop
    // below relies on the new rows standing in the order of holders.
    int const first = m_documentKeyItemModel->rowCount();
    appendKeyRows(*m_documentKeyItemModel, m_documentKeyringPaneTreeView, added, &IsUnusedDocumentKey);
    TreeItem const* const root = m_documentKeyItemModel->invisibleRootItem();
    for (std::size_t index = 0; index < holders.size(); ++index) {
        // Read back from the row instead of copied from the incoming key, so that a value the row
        // stores in another form does not make a fresh row look modified.
        m_documentKeyMap[holders[index]] = root->getChild(first + int(index))->getData(DocumentKeyRole);
    }
}

// The row must exist, since the child is used without a check; rowKeys() is the variant that tests
// the range first.
DocumentKey DocumentKeyringView::rowKey(int row) const
{
    DocumentKey key;
    DocumentKeyItemModel::InitializeDocumentKeyFromTreeItem(
        key, *m_documentKeyItemModel->invisibleRootItem()->getChild(row));
    return key;
}

bool DocumentKeyringView::rowKeys(int row, DocumentKey& shown, DocumentKey& saved) const
{
    // Rejects -1 as well as a row number that has become too large because rows were removed.
    if (row < 0 || row >= m_documentKeyItemModel->rowCount()) {
        return false;
    }
    shown = rowKey(row);
    // The row is tied to its saved key by the user id it shows, so an edit must not change that
    // id. When no saved key is found, shown has already been filled, and callers must go by the
    // return value.
    auto const found = m_documentKeyMap.constFind(shown.document_key_user_id());
    if (found == m_documentKeyMap.constEnd()) {
        return false;
    }
    saved = found->value<DocumentKey>();
    return true;
}

void DocumentKeyringView::atCurrentRow(void (DocumentKeyringView::*operation)(int))
{
    int row = -1;
    if (getCurrentRow(row)) {
        (this->*operation)(row);
    }
}

void DocumentKeyringView::atEveryRow(void (DocumentKeyringView::*operation)(int))
{
    // The row count is read again after each row: every request's reply
    // arrives inside its emission and may remove a row.
    for (int row = 0; row < m_documentKeyItemModel->rowCount(); ++row) {
        (this->*operation)(row);
    }
}

void DocumentKeyringView::decorateKeyRow(int row)
{
    DocumentKey shown;
    DocumentKey saved;
    if (rowKeys(row, shown, saved)) {
        // Both states are worked out anew on each call, so a row that was saved or reverted loses
        // its modified look in the same way as an edited one gains it.
        paintKeyRow(m_documentKeyItemModel, row, Differ(shown, saved), IsUnusedDocumentKey(shown));
    }
}

bool DocumentKeyringView::getCurrentRow(int& row)
{
    return currentKeyRow(m_documentKeyringPaneTreeView, m_documentKeyItemModel, row);
}

bool DocumentKeyringView::isModified()
{
    DocumentKey shown;
    DocumentKey saved;
    // There is no modified flag: the rows are compared with the saved keys, so an edit that is
    // changed back by hand no longer counts. The search ends at the first difference.
    for (int row = 0; row < m_documentKeyItemModel->rowCount(); ++row) {
        if (rowKeys(row, shown, saved) && Differ(shown, saved)) {
            return true;
        }
    }
    return false;
}

void DocumentKeyringView::newKey()
{
    ModalChild<CreateDocumentKeyWizard> wizard(new CreateDocumentKeyWizard(m_documentId, m_documentName, this));
    if (!wizard.exec()) {
        return;
    }
    // One request goes out for each key. No row is added here; insertDocumentKeyReplyHandler()
    // does that for each accepted key, so a refused one never shows.
    for (DocumentKey const& key : wizard->documentKeys()) {
        InsertDocumentKeyRequest request;
        *request.mutable_document_key() = key;
        sendChange(common::InsertDocumentKeyOp, request);
    }
    // Called once after the whole batch, not after each key.
    tellFailedChanges();
}

void DocumentKeyringView::closeKeyring()
{
    close();
}

void DocumentKeyringView::saveKey()
{
    atCurrentRow(&DocumentKeyringView::saveKeyAtRow);
    tellFailedChanges();
}

void DocumentKeyringView::saveAllKeys()
{
    atEveryRow(&DocumentKeyringView::saveKeyAtRow);
    tellFailedChanges();
}

void DocumentKeyringView::saveKeyAtRow(int row)
{
    DocumentKey shown;
    DocumentKey saved;
    // An unmodified row sends nothing, which is what lets Save All visit each row.
    if (rowKeys(row, shown, saved) && Differ(shown, saved)) {
        UpdateDocumentKeyRequest request;
        *request.mutable_document_key() = shown;
        // The saved key in the map is left alone until the reply: if the server refuses, the row
        // still differs from it and can be saved again or reverted.
        sendChange(common::UpdateDocumentKeyOp, request);
    }
}

void DocumentKeyringView::revertKey()
{
    atCurrentRow(&DocumentKeyringView::revertKeyAtRow);
}

void DocumentKeyringView::revertAllKeys()
{
    atEveryRow(&DocumentKeyringView::revertKeyAtRow);
}

void DocumentKeyringView::revertKeyAtRow(int row)
{
    DocumentKey shown;
    DocumentKey saved;
    if (rowKeys(row, shown, saved) && Differ(shown, saved)) {
        // Reverting is purely local. The saved key is written back into the row, which is then
        // repainted and no longer differs.
        showEditedKey(row, saved);
    }
}

void DocumentKeyringView::deleteKey()
{
    atCurrentRow(&DocumentKeyringView::deleteKeyAtRow);
    tellFailedChanges();
}

void DocumentKeyringView::deleteKeyAtRow(int row)
{
    DocumentKey shown;
    DeleteDocumentKeyRequest request;
    // The saved key, taken before the question's event loop lets replies
    // change the rows.
    if (!rowKeys(row, shown, *request.mutable_document_key())) {
        return;
    }
    // Cancel is the default button, so pressing Enter without reading deletes nothing.
    QMessageBox::StandardButton const answer =
        QMessageBox::question(this, QDialog::tr("ConfirmationDialogTitle"), tr("ConfirmDeleteDocumentKey"),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Ok) {
        // The request carries the saved key, not unsaved edits in the row. The row stays until
        // deleteDocumentKeyReplyHandler() hears of success.
        sendChange(common::DeleteDocumentKeyOp, request);
    }
}

void DocumentKeyringView::viewMonthsToggled(bool checked)
{
    // A range is shown or hidden, so the twelve month columns must stay adjacent in the model,
    // January first; the weekday columns below need the same from Sunday to Saturday.
    showColumns(m_documentKeyringPaneTreeView, DocumentKeyItemModel::JanuaryColumn,
                DocumentKeyItemModel::DecemberColumn, checked);
}

void DocumentKeyringView::viewDaysToggled(bool checked)
{
    showColumns(m_documentKeyringPaneTreeView, DocumentKeyItemModel::SundayColumn, DocumentKeyItemModel::SaturdayColumn,
                checked);
}

void DocumentKeyringView::viewPermissionsToggled(bool checked)
{
    expandKeyRows(m_documentKeyringPaneTreeView, checked);
}

void DocumentKeyringView::activated(QModelIndex)
{
}

void DocumentKeyringView::clicked(QModelIndex index)
{
    // The clicked cell may lie below the key's own row, so its ancestor row is the one compared
    // and repainted. The click may have changed a value there.
    decorateKeyRow(m_documentKeyItemModel->rowAncestor(index));
}

void DocumentKeyringView::expanded(QModelIndex)
{
    ResizeColumnsToContents(m_documentKeyringPaneTreeView);
}

void DocumentKeyringView::showEditedKey(int row, DocumentKey const& key)
{
    // The row is filled before it is decorated, because decorateKeyRow() reads the shown key back
    // from the row to compare it with the saved one.
    DocumentKeyItemModel::InitializeTreeItemFromDocumentKey(*m_documentKeyItemModel->invisibleRootItem()->getChild(row),
                                                            key);
    decorateKeyRow(row);
    ResizeColumnsToContents(m_documentKeyringPaneTreeView);
}

// The shared course of the edit commands: ask is the member function that runs one wizard and
// writes the answer through the writer. Nothing is sent; the row merely becomes modified until it
// is saved.
void DocumentKeyringView::editCurrentKey(Ask ask)
{
    int row = -1;
    if (!getCurrentRow(row)) {
        return;
    }
    // The wizard works on a copy, so cancelling leaves the row as it was.
    DocumentKey key = rowKey(row);
    QString const userName = QString::fromStdString(DocumentKeyReader(key).userDisplayName());
    DocumentKeyWriter writer(key);
    if (!(this->*ask)(writer, m_documentName, userName)) {
        return;
    }
    // The wizard's event loop may have let a reply remove the row.
    int const current = FindDocumentKeyRow(m_documentKeyItemModel, key.document_key_user_id());
    // If the key in row 4 was being edited and row 1 went away meanwhile, the key is now found in
    // row 3. If its own row is gone, the edit is dropped.
    if (current >= 0) {
        showEditedKey(current, key);
    }
}

void DocumentKeyringView::setActiveHours()
{
    // The template is instantiated for DocumentKeyWriter to fit the Ask pointer that
    // editCurrentKey() takes.
    editCurrentKey(&DocumentKeyringView::askActiveHours<DocumentKeyWriter>);
}

void DocumentKeyringView::setSessionDuration()
{
    editCurrentKey(&DocumentKeyringView::askSessionDuration<DocumentKeyWriter>);
}

void DocumentKeyringView::setExpirationDate()
{
    editCurrentKey(&DocumentKeyringView::askExpirationDate<DocumentKeyWriter>);
}

void DocumentKeyringView::setPasscode()
{
    editCurrentKey(&DocumentKeyringView::askPasscode<DocumentKeyWriter>);
}

void DocumentKeyringView::setDocumentVersion()
{
    editCurrentKey(&DocumentKeyringView::askDocumentVersion);
}

bool DocumentKeyringView::askDocumentVersion(DocumentKeyWriter& writer,
                                             QString const& objectName,
                                             QString const& userName)
{
    ModalChild<SetDocumentVersionWizard> wizard(new SetDocumentVersionWizard(objectName, userName, this, m_documentId));
    // False makes editCurrentKey() return before it touches the row.
    if (!wizard.exec()) {
        return false;
    }
    // No revision chosen is read as the current version: an empty one would
    // look current to the owner and open nothing for the holder.
    std::string const revision = wizard->currentVersion() ? std::string() : wizard->revisionSysStart();
    // With a past revision chosen, its start time is written; with the current version chosen, or
    // with neither, revision is empty and keychoices::CurrentVersion is written.
    writer.setDocumentRevision(revision.empty() ? keychoices::CurrentVersion : revision);
    return true;
}

void DocumentKeyringView::receiveRequest(common::Opcode const, common::Opcode const, std::string const&)
{
}

void DocumentKeyringView::handleReply(common::Opcode majorOpcode,
                                      common::Opcode minorOpcode,
                                      std::string const& request,
                                      common::Ercode majorErcode,
                                      common::Ercode minorErcode,
                                      std::string const& reply)
{
    // Sorted by major opcode alone; the handlers themselves check the minor opcode, the error
    // codes and the document, and other replies are ignored.
    switch (majorOpcode) {
    case common::DeleteDocumentKeyOp:
        deleteDocumentKeyReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    case common::UpdateDocumentKeyOp:
        updateDocumentKeyReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    case common::InsertDocumentKeyOp:
        insertDocumentKeyReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    default:
        break;
    }
}

void DocumentKeyringView::insertDocumentKeyReplyHandler(common::Opcode,
                                                        common::Opcode minorOpcode,
                                                        std::string const& request,
                                                        common::Ercode majorErcode,
                                                        common::Ercode minorErcode,
                                                        std::string const&)
{
    DocumentKey key;
    if (SucceededForDocument<InsertDocumentKeyRequest>(minorOpcode, majorErcode, minorErcode, request, m_documentId,
                                                       key)) {
        // If the user already has a row, addDocumentKeys() skips the key, so a repeated reply adds
        // no second row.
        addDocumentKey(key);
    }
}

void DocumentKeyringView::updateDocumentKeyReplyHandler(common::Opcode,
                                                        common::Opcode minorOpcode,
                                                        std::string const& request,
                                                        common::Ercode majorErcode,
                                                        common::Ercode minorErcode,
                                                        std::string const& reply)
{
    // Parsed here instead of through SucceededForDocument(), which would drop a refused update
    // before its reasons could be logged.
    UpdateDocumentKeyRequest sent;
    if (minorOpcode != common::NoOp || !sent.ParseFromString(request)
        || sent.document_key().document_key_document_id() != m_documentId) {
        return;
    }
    if (majorErcode != common::NoEr) {
        // The row stays modified; the server's reasons go to the log.
        UpdateDocumentKeyReply refusal;
        if (refusal.ParseFromString(reply)) {
            logRefusedUpdate(refusal.sql_diag_rec());
        }
        return;
    }
    DocumentKey const& key = sent.document_key();
    auto const saved = m_documentKeyMap.find(key.document_key_user_id());
    // A minor error also leaves the row modified, but without a log entry. A user without a saved
    // key is ignored, so an update reply cannot bring back a deleted key.
    if (minorErcode != common::NoEr || saved == m_documentKeyMap.end()) {
        return;
    }
    *saved = QVariant::fromValue(key);
    // The saved key is now what was sent, not what the row shows. If the row was edited again in
    // between, the comparison still finds a difference and keeps it marked as modified.
    decorateKeyRow(FindDocumentKeyRow(m_documentKeyItemModel, key.document_key_user_id()));
}

void DocumentKeyringView::deleteDocumentKeyReplyHandler(common::Opcode,
                                                        common::Opcode minorOpcode,
                                                        std::string const& request,
                                                        common::Ercode majorErcode,
                                                        common::Ercode minorErcode,
                                                        std::string const&)
{
    DocumentKey key;
    if (!SucceededForDocument<DeleteDocumentKeyRequest>(minorOpcode, majorErcode, minorErcode, request, m_documentId,
                                                        key)
        || !m_documentKeyMap.remove(key.document_key_user_id())) {
        return;
    }
    // The map entry is removed first, and a reply for a user without one stops there, so a
    // repeated reply has no effect. With the entry gone, a new key for the same user can be added
    // later.
    int const row = FindDocumentKeyRow(m_documentKeyItemModel, key.document_key_user_id());
    if (row >= 0) {
        m_documentKeyItemModel->removeRows(row, 1);
    }
}
