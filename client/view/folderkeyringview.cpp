/*
 * Shows the keys of one folder in a tree and lets the user create, edit, save, revert and delete
 * them. Each key is held twice: m_folderKeyMap keeps it by holder as loaded or last accepted by
 * the server, and its row in the model keeps it as edited. A row counts as modified when the two
 * differ. Edits and reverts change only the row; creating, saving and deleting only send requests,
 * and handleReply brings the map and the rows into line once the server has accepted them. Replies
 * can arrive while a wizard or question is open, so row numbers do not outlast one.
 */
#include "view/folderkeyringview.h"

#include "model/folderkeyitemmodel.h"
#include "model/treeitem.h"
#include "wizard/createfolderkeywizard.h"

#include "core/proxy/folderkeyreader.h"
#include "core/proxy/folderkeywriter.h"
#include "gui/abstract/modalchild.h"
#include "gui/lib/settings.h"
#include "network/messagedispatcher.h"

#include "deletefolderkeyrequest.pb.h"
#include "insertfolderkeyrequest.pb.h"
#include "updatefolderkeyreply.pb.h"
#include "updatefolderkeyrequest.pb.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QPoint>
#include <QSize>
#include <QToolBar>

#include <utility>
#include <vector>

namespace {

// A key that can never admit anyone: not active, active on no weekday or in
// no month, or granting nothing. An expired key is not one of them: its
// holder may be given a new expiration date.
bool IsUnusedFolderKey(FolderKey const& key)
{
    FolderKeyReader const reader(key);
    return !reader.active() || !reader.activeDuringWeek() || !reader.activeDuringYear() || reader.noPermissions();
}

// The first top-level row of the holder's key; -1 when there is none.
int FindFolderKeyRow(FolderKeyItemModel const& model, std::uint32_t userId)
{
    // Goes by what the rows hold and not by m_folderKeyMap, so the number returned fits the model
    // as it is now. It goes stale as soon as a row above is removed.
    TreeItem const* const root = model.invisibleRootItem();
    for (int row = 0; row < root->getChildCount(); ++row) {
        FolderKey key;
        FolderKeyItemModel::InitializeFolderKeyFromTreeItem(key, *root->getChild(row));
        if (key.folder_key_user_id() == userId) {
            return row;
        }
    }
    return -1;
}

// Both codes have to be clear: a reply without a major error can still carry a minor one. The
// update handler tests them separately instead, because it reads the server's reasons only on a
// major error.
bool Succeeded(common::Ercode majorErcode, common::Ercode minorErcode)
{
    return majorErcode == common::NoEr && minorErcode == common::NoEr;
}

} // namespace

// Fetches the model from a parent that is still being constructed. FolderKeyringView must
// therefore initialize m_folderKeyItemModel before its tree view; members are initialized in the
// order of their declaration, whatever the order of the initializer list.
FolderKeyringPaneTreeView::FolderKeyringPaneTreeView(FolderKeyringView* parent)
    : KeyringPaneTreeView(parent->getFolderKeyItemModel(), parent)
{
}

FolderKeyringView::FolderKeyringView(unsigned int folderId, QString const& folderName, QWidget* parent)
    : KeyringView(parent)
    , m_folderId(folderId)
    , m_folderName(folderName)
    , m_folderKeyItemModel(new FolderKeyItemModel(this))
    , m_folderKeyringPaneTreeView(new FolderKeyringPaneTreeView(this))
    , m_newAction(m_fileMenu->addAction(QIcon(":icons/32x32/key_add.png"), KeyringView::tr("New")))
{
    connect(m_newAction, &QAction::triggered, this, &FolderKeyringView::newKey);
    // A box toggled by mouse or keyboard marks its row at once.
    watchKeyEdits(m_folderKeyItemModel);
    initializeWindow();
    initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeToolsMenu();
    initializeStandardToolBar();
    initializeFolderKeyringPaneTreeView();
}

FolderKeyringView::~FolderKeyringView()
{
    // Counterpart of the restore in initializeWindow. Both pass Settings::ClassName and have to go
    // on agreeing, or the saved geometry would not be found again.
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

unsigned int FolderKeyringView::getFolderId() const
{
    return m_folderId;
}

QString FolderKeyringView::getFolderName() const
{
    return m_folderName;
}

FolderKeyItemModel* FolderKeyringView::getFolderKeyItemModel() const
{
    return m_folderKeyItemModel;
}

void FolderKeyringView::initializeWindow()
{
    setWindowCaption(tr("FolderKeyring").arg(m_folderName), QString::fromStdString(MessageDispatcher::getServerName()));
    setWindowIcon(QIcon(":icons/32x32/keys.png"));
    setCentralWidget(m_folderKeyringPaneTreeView);
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, QSize(640, 480), QPoint(64, 48));
}

void FolderKeyringView::initializeFileMenu()
{
    KeyringView::initializeFileMenu();
    m_newAction->setIconVisibleInMenu(true);
    m_newAction->setStatusTip(KeyringView::tr("NewStatusTip"));
    // The constructor put New into the menu before the base class set the menu up, so it is taken
    // out and placed again. Both insertions go directly before Revert, the separator second, which
    // gives New, separator, Revert.
    m_fileMenu->removeAction(m_newAction);
    m_fileMenu->insertAction(m_revertAction, m_newAction);
    m_fileMenu->insertSeparator(m_revertAction);
}

void FolderKeyringView::initializeStandardToolBar()
{
    KeyringView::initializeStandardToolBar();
    m_newAction->setToolTip(KeyringView::tr("NewToolTip"));
    // As in the file menu, both insertions go directly before the same action, so the order
    // becomes New, separator, Save.
    m_standardToolBar->insertAction(m_saveAction, m_newAction);
    m_standardToolBar->insertSeparator(m_saveAction);
}

void FolderKeyringView::initializeFolderKeyringPaneTreeView()
{
    connect(m_folderKeyringPaneTreeView, &QTreeView::activated, this, &FolderKeyringView::activated);
    connect(m_folderKeyringPaneTreeView, &QTreeView::clicked, this, &FolderKeyringView::clicked);
    connect(m_folderKeyringPaneTreeView, &QTreeView::expanded, this, &FolderKeyringView::expanded);
    // The window starts with the month and day columns hidden and the permissions collapsed.
    viewMonthsToggled(false);
    viewDaysToggled(false);
    viewPermissionsToggled(false);
}

void FolderKeyringView::addFolderKey(FolderKey const& key)
{
    // A single key takes the same path as a whole list, so the check for a holder already present
    // also covers keys that arrive with an insert reply.
    google::protobuf::RepeatedPtrField<FolderKey> keys;
    *keys.Add() = key;
    addFolderKeys(std::move(keys));
}

// Adds each key to the map and to the rows unless its holder is already there, so a holder has at
// most one key here. With holder 9 present, a list for holders 7, 9, 7 adds one row: 9 is known,
// and the second 7 is skipped because the first has just entered the map. A skipped key does not
// update the one already held.
void FolderKeyringView::addFolderKeys(google::protobuf::RepeatedPtrField<FolderKey> keys)
{
    // Points into keys, which was passed by value and so lives until the rows have been appended.
    // Nothing may be added to or removed from keys in between.
    std::vector<FolderKey*> added;
    for (FolderKey& key : keys) {
        std::uint32_t const userId = key.folder_key_user_id();
        if (m_folderKeyMap.contains(userId)) {
            continue;
        }
        m_folderKeyMap.insert(userId, key);
        added.push_back(&key);
    }
    appendKeyRows(*m_folderKeyItemModel, m_folderKeyringPaneTreeView, added, &IsUnusedFolderKey);
}

void FolderKeyringView::handleReply(common::Opcode majorOpcode,
                                    common::Opcode minorOpcode,
                                    std::string const& request,
                                    common::Ercode majorErcode,
                                    common::Ercode minorErcode,
                                    std::string const& reply)
{
    // Only the three changes to folder keys matter here. Each handler checks the folder id in the
    // request itself, since the reply may belong to the keyring of another folder.
    switch (majorOpcode) {
    case common::DeleteFolderKeyOp:
        deleteFolderKeyReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    case common::UpdateFolderKeyOp:
        updateFolderKeyReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    case common::InsertFolderKeyOp:
        insertFolderKeyReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    default:
        break;
    }
}

void FolderKeyringView::receiveRequest(common::Opcode const, common::Opcode const, std::string const&)
{
}

// Keeps no flag: every call compares the rows with the map and stops at the first difference. An
// edit that was undone by hand therefore no longer counts, and a row without a saved key is passed
// over.
bool FolderKeyringView::isModified()
{
    for (int row = 0; row < m_folderKeyItemModel->rowCount(); ++row) {
        FolderKey const key = rowKey(row);
        auto const saved = m_folderKeyMap.constFind(key.folder_key_user_id());
        if (saved != m_folderKeyMap.constEnd() && FolderKeyReader(key) != FolderKeyReader(*saved)) {
            return true;
        }
    }
    return false;
}

void FolderKeyringView::newKey()
{
    ModalChild<CreateFolderKeyWizard> wizard(new CreateFolderKeyWizard(m_folderId, m_folderName, this));
    if (!wizard.exec()) {
        return;
    }
    // Sends one request per key and adds no rows: insertFolderKeyReplyHandler does that for each
    // key the server accepts. Failures are told after the loop and not key by key.
    for (FolderKey const& key : wizard->folderKeys()) {
        InsertFolderKeyRequest request;
        *request.mutable_folder_key() = key;
        sendChange(common::InsertFolderKeyOp, request);
    }
    tellFailedChanges();
}

void FolderKeyringView::revertKey()
{
    int row = -1;
    if (getCurrentRow(row)) {
        revertKeyAtRow(row);
    }
}

void FolderKeyringView::revertAllKeys()
{
    // Reverting rewrites rows in place and sends nothing, so the row numbers hold throughout the
    // loop.
    for (int row = 0; row < m_folderKeyItemModel->rowCount(); ++row) {
        revertKeyAtRow(row);
    }
}

void FolderKeyringView::saveKey()
{
    int row = -1;
    if (getCurrentRow(row)) {
        saveKeyAtRow(row);
    }
    tellFailedChanges();
}

void FolderKeyringView::saveAllKeys()
{
    // Each reply is applied before the next row is looked at; the row count
    // is read again every time.
    for (int row = 0; row < m_folderKeyItemModel->rowCount(); ++row) {
        saveKeyAtRow(row);
    }
    tellFailedChanges();
}

void FolderKeyringView::deleteKey()
{
    int row = -1;
    if (getCurrentRow(row)) {
        deleteKeyAtRow(row);
    }
    tellFailedChanges();
}

void FolderKeyringView::viewMonthsToggled(bool checked)
{
    // Gives only the first and last column, so the model has to keep the month columns together,
    // with January first and December last.
    showColumns(m_folderKeyringPaneTreeView, FolderKeyItemModel::JanuaryColumn, FolderKeyItemModel::DecemberColumn,
                checked);
}

void FolderKeyringView::viewDaysToggled(bool checked)
{
    showColumns(m_folderKeyringPaneTreeView, FolderKeyItemModel::SundayColumn, FolderKeyItemModel::SaturdayColumn,
                checked);
}

void FolderKeyringView::viewPermissionsToggled(bool checked)
{
    // Permissions are not columns like the months and days; they appear when the rows of the keys
    // are expanded.
    expandKeyRows(m_folderKeyringPaneTreeView, checked);
}

void FolderKeyringView::activated(QModelIndex)
{
}

void FolderKeyringView::clicked(QModelIndex index)
{
    // The click may land on an item below a key, so the key's own top-level row is looked up and
    // painted.
    decorateKeyRow(m_folderKeyItemModel->rowAncestor(index));
}

void FolderKeyringView::expanded(QModelIndex)
{
    ResizeColumnsToContents(m_folderKeyringPaneTreeView);
}

void FolderKeyringView::setActiveHours()
{
    editCurrentKey([this](FolderKeyWriter& writer, QString const& userName) {
        return askActiveHours(writer, m_folderName, userName);
    });
}

void FolderKeyringView::setSessionDuration()
{
    editCurrentKey([this](FolderKeyWriter& writer, QString const& userName) {
        return askSessionDuration(writer, m_folderName, userName);
    });
}

void FolderKeyringView::setExpirationDate()
{
    editCurrentKey([this](FolderKeyWriter& writer, QString const& userName) {
        return askExpirationDate(writer, m_folderName, userName);
    });
}

void FolderKeyringView::setPasscode()
{
    editCurrentKey([this](FolderKeyWriter& writer, QString const& userName) {
        return askPasscode(writer, m_folderName, userName);
    });
}

// Shared course of the four edits above; ask puts the question and writes the answer through the
// writer into a local copy of the key. When it returns false the copy is dropped and the row stays
// as it was. Otherwise only the row changes, not the map, so the key shows as modified until it is
// saved or reverted.
template <typename Ask>
void FolderKeyringView::editCurrentKey(Ask ask)
{
    int row = -1;
    if (!getCurrentRow(row)) {
        return;
    }
    FolderKey key = rowKey(row);
    QString const userName = QString::fromStdString(FolderKeyReader(key).userDisplayName());
    FolderKeyWriter writer(key);
    if (!ask(writer, userName)) {
        return;
    }
    // While the wizard ran, a reply may have removed or moved the row.
    int const current = FindFolderKeyRow(*m_folderKeyItemModel, key.folder_key_user_id());
    // If the key was in row 4 and row 1 was deleted meanwhile, it is now in row 3; writing to row
    // 4 would overwrite another holder's key. With the key itself gone the result is -1 and the
    // edit is dropped.
    if (current >= 0) {
        showEditedKey(current, key);
    }
}

void FolderKeyringView::revertKeyAtRow(int row)
{
    if (row < 0 || row >= m_folderKeyItemModel->rowCount()) {
        return;
    }
    FolderKey const key = rowKey(row);
    auto const saved = m_folderKeyMap.constFind(key.folder_key_user_id());
    // An unmodified row is left alone, which lets revertAllKeys call this for every row.
    if (saved != m_folderKeyMap.constEnd() && FolderKeyReader(key) != FolderKeyReader(*saved)) {
        showEditedKey(row, *saved);
    }
}

void FolderKeyringView::saveKeyAtRow(int row)
{
    if (row < 0 || row >= m_folderKeyItemModel->rowCount()) {
        return;
    }
    FolderKey const key = rowKey(row);
    auto const saved = m_folderKeyMap.constFind(key.folder_key_user_id());
    // An unchanged row causes no request, which lets saveAllKeys call this for every row.
    if (saved == m_folderKeyMap.constEnd() || FolderKeyReader(key) == FolderKeyReader(*saved)) {
        return;
    }
    // The map is not touched here. It takes over the key in updateFolderKeyReplyHandler, so after
    // a refused save the row still differs from it and can be saved again or reverted.
    UpdateFolderKeyRequest request;
    *request.mutable_folder_key() = key;
    sendChange(common::UpdateFolderKeyOp, request);
}

void FolderKeyringView::deleteKeyAtRow(int row)
{
    if (row < 0 || row >= m_folderKeyItemModel->rowCount()) {
        return;
    }
    auto const saved = m_folderKeyMap.constFind(rowKey(row).folder_key_user_id());
    if (saved == m_folderKeyMap.constEnd()) {
        return;
    }
    // The saved key, copied before the question's event loop can change the
    // map; the server finds the key by its folder and holder, not by edits.
    DeleteFolderKeyRequest request;
    *request.mutable_folder_key() = *saved;
    // Cancel is the default button, so pressing Return does not delete. After Ok the row and the
    // map entry stay until deleteFolderKeyReplyHandler sees that the server has deleted the key.
    QMessageBox::StandardButton const answer =
        QMessageBox::question(this, QDialog::tr("ConfirmationDialogTitle"), tr("ConfirmDeleteFolderKey"),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Ok) {
        sendChange(common::DeleteFolderKeyOp, request);
    }
}

bool FolderKeyringView::getCurrentRow(int& row)
{
    return currentKeyRow(m_folderKeyringPaneTreeView, m_folderKeyItemModel, row);
}

void FolderKeyringView::insertFolderKeyReplyHandler(common::Opcode,
                                                    common::Opcode minorOpcode,
                                                    std::string const& request,
                                                    common::Ercode majorErcode,
                                                    common::Ercode minorErcode,
                                                    std::string const&)
{
    InsertFolderKeyRequest inserted;
    // The key is taken from the request that the reply answers. The order of the tests matters:
    // the folder id can be read only after the request has been parsed.
    if (minorOpcode != common::NoOp || !Succeeded(majorErcode, minorErcode) || !inserted.ParseFromString(request)
        || inserted.folder_key().folder_key_folder_id() != m_folderId) {
        return;
    }
    addFolderKey(inserted.folder_key());
}

void FolderKeyringView::updateFolderKeyReplyHandler(common::Opcode,
                                                    common::Opcode minorOpcode,
                                                    std::string const& request,
                                                    common::Ercode majorErcode,
                                                    common::Ercode minorErcode,
                                                    std::string const& reply)
{
    UpdateFolderKeyRequest updated;
    if (minorOpcode != common::NoOp || !updated.ParseFromString(request)
        || updated.folder_key().folder_key_folder_id() != m_folderId) {
        return;
    }
    if (majorErcode != common::NoEr) {
        // The row stays modified; the server's reasons go to the log.
        UpdateFolderKeyReply refusal;
        if (refusal.ParseFromString(reply)) {
            logRefusedUpdate(refusal.sql_diag_rec());
        }
        return;
    }
    if (minorErcode != common::NoEr) {
        return;
    }
    FolderKey const& key = updated.folder_key();
    // Looked up, not inserted: a reply for a key that has left the keyring meanwhile must not
    // bring it back into the map.
    auto const saved = m_folderKeyMap.find(key.folder_key_user_id());
    if (saved == m_folderKeyMap.end()) {
        return;
    }
    *saved = key;
    // The row is compared with the key just saved. If it was edited again after the request went
    // out, it still differs and stays marked as modified. A missing row gives -1, which
    // decorateKeyRow ignores.
    decorateKeyRow(FindFolderKeyRow(*m_folderKeyItemModel, key.folder_key_user_id()));
}

void FolderKeyringView::deleteFolderKeyReplyHandler(common::Opcode,
                                                    common::Opcode minorOpcode,
                                                    std::string const& request,
                                                    common::Ercode majorErcode,
                                                    common::Ercode minorErcode,
                                                    std::string const&)
{
    DeleteFolderKeyRequest deleted;
    if (minorOpcode != common::NoOp || !Succeeded(majorErcode, minorErcode) || !deleted.ParseFromString(request)
        || deleted.folder_key().folder_key_folder_id() != m_folderId) {
        return;
    }
    std::uint32_t const userId = deleted.folder_key().folder_key_user_id();
    // Removing the entry also tells whether the key was known here; if it was not, there is no row
    // to look for.
    if (m_folderKeyMap.remove(userId) == 0) {
        return;
    }
    int const row = FindFolderKeyRow(*m_folderKeyItemModel, userId);
    if (row >= 0) {
        m_folderKeyItemModel->removeRows(row, 1);
    }
}

FolderKey FolderKeyringView::rowKey(int row) const
{
    // Gives the key as the row shows it, unsaved edits included. The row number is not checked
    // here, so callers must pass one within rowCount.
    FolderKey key;
    FolderKeyItemModel::InitializeFolderKeyFromTreeItem(key, *m_folderKeyItemModel->invisibleRootItem()->getChild(row));
    return key;
}

void FolderKeyringView::showEditedKey(int row, FolderKey const& key)
{
    FolderKeyItemModel::InitializeTreeItemFromFolderKey(*m_folderKeyItemModel->invisibleRootItem()->getChild(row), key);
    // Must follow the write above, because it reads the key back from the row to compare it with
    // the saved one.
    decorateKeyRow(row);
    ResizeColumnsToContents(m_folderKeyringPaneTreeView);
}

void FolderKeyringView::decorateKeyRow(int row)
{
    if (row < 0 || row >= m_folderKeyItemModel->rowCount()) {
        return;
    }
    FolderKey const key = rowKey(row);
    auto const saved = m_folderKeyMap.constFind(key.folder_key_user_id());
    if (saved == m_folderKeyMap.constEnd()) {
        return;
    }
    // Both marks go by the row as edited, so clearing a key's last weekday marks it as unused
    // before it is saved.
    paintKeyRow(m_folderKeyItemModel, row, FolderKeyReader(key) != FolderKeyReader(*saved), IsUnusedFolderKey(key));
}
