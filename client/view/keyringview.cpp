/*
 * Provides the shared machinery of the document and folder keyring windows. The constructor
 * creates the actions in their menus and connects them to slots that the subclasses implement; the
 * initialize steps then add tips, separators and tool bar buttons. Edits reach the rows in two
 * ways: a changed cell makes the model's dataChanged signal call decorateKeyRow, and the ask
 * methods run a wizard and pass its result to a key writer. Repainting goes through paintKeyRow,
 * whose m_painting flag keeps its own model changes from being taken for edits. Changes leave
 * through sendChange, which collects failures until tellFailedChanges reports them.
 */
#include "view/keyringview.h"

#include "model/abstractitemmodel.h"
#include "model/documentkeyitemmodel.h"
#include "model/folderkeyitemmodel.h"
#include "model/treeitem.h"
#include "wizard/keychoices.h"
#include "wizard/setactivehourswizard.h"
#include "wizard/setexpirationdatewizard.h"
#include "wizard/setpasscodewizard.h"
#include "wizard/setsessiondurationwizard.h"

#include "core/proxy/documentkeywriter.h"
#include "core/proxy/folderkeywriter.h"
#include "gui/abstract/modalchild.h"
#include "gui/log/logger.h"

#include "sqldiagrec.pb.h"

#include <google/protobuf/message_lite.h>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QTreeView>

#include <ace/Log_Msg.h>

#include <initializer_list>
#include <utility>

// Both paintKeyRow and appendKeyRows take their colours from here, so a row added in bulk looks
// the same as one repainted later.
QColor const KeyringView::m_NormalKeyColor(0, 0, 0, 255);
QColor const KeyringView::m_UnusedKeyColor(128, 128, 128, 255);

namespace {

char const* const KeyIcon = ":icons/32x32/key.png";
char const* const EditedKeyIcon = ":icons/32x32/key_edit.png";

// Every action shows its icon in its menu, where it has one.
void showIconsInMenu(std::initializer_list<QAction*> actions)
{
    for (QAction* const action : actions) {
        action->setIconVisibleInMenu(true);
    }
}

void setStatusTips(std::initializer_list<std::pair<QAction*, QString>> tips)
{
    for (auto const& [action, tip] : tips) {
        action->setStatusTip(tip);
    }
}

} // namespace

// The actions are appended to their menus as the members are initialized, and C++ does that in the
// order the header declares them, not the order written here. Reordering the declarations would
// therefore reorder the menus.
KeyringView::KeyringView(QWidget* parent)
    : AbstractMainWindow(parent)
    , m_revertAction(m_fileMenu->addAction(tr("Revert")))
    , m_revertAllAction(m_fileMenu->addAction(tr("RevertAll")))
    , m_saveAction(m_fileMenu->addAction(QIcon(":icons/32x32/floppy_disk.png"), tr("Save")))
    , m_saveAllAction(m_fileMenu->addAction(QIcon(":icons/32x32/floppy_disks.png"), tr("SaveAll")))
    , m_closeAction(m_fileMenu->addAction(QWidget::tr("Close")))
    , m_setActiveHoursAction(m_editMenu->addAction(QIcon(":icons/32x32/clock.png"), tr("SetActiveHours")))
    , m_setSessionDurationAction(m_editMenu->addAction(QIcon(":icons/32x32/stopwatch.png"), tr("SetSessionDuration")))
    , m_setExpirationDateAction(m_editMenu->addAction(QIcon(":icons/32x32/hourglass.png"), tr("SetExpirationDate")))
    , m_setPasscodeAction(m_editMenu->addAction(QIcon(":icons/32x32/lock3.png"), tr("SetPasscode")))
    , m_deleteAction(m_editMenu->addAction(QIcon(":icons/32x32/key_delete.png"), tr("Delete")))
    , m_viewMonthsAction(m_viewMenu->addAction(QIcon(":icons/32x32/calendar.png"), tr("ViewMonths")))
    , m_viewDaysAction(m_viewMenu->addAction(QIcon(":icons/32x32/calendar_7.png"), tr("ViewDays")))
    , m_viewPermissionsAction(m_viewMenu->addAction(QIcon(":icons/32x32/checkbox.png"), tr("ViewPermissions")))
    , m_aboutAction(m_helpMenu->addAction(QWidget::tr("AboutVESK")))
    , m_painting(false)
{
    // The slots are virtual, so these connections made in the base reach the subclass's versions.
    // triggered is emitted when the user activates an action but not by setChecked, so code can
    // set a view action's check mark without running its slot.
    connect(m_revertAction, SIGNAL(triggered(bool)), this, SLOT(revertKey()));
    connect(m_revertAllAction, SIGNAL(triggered(bool)), this, SLOT(revertAllKeys()));
    connect(m_saveAction, SIGNAL(triggered(bool)), this, SLOT(saveKey()));
    connect(m_saveAllAction, SIGNAL(triggered(bool)), this, SLOT(saveAllKeys()));
    connect(m_closeAction, SIGNAL(triggered(bool)), this, SLOT(close()));
    connect(m_setActiveHoursAction, SIGNAL(triggered(bool)), this, SLOT(setActiveHours()));
    connect(m_setSessionDurationAction, SIGNAL(triggered(bool)), this, SLOT(setSessionDuration()));
    connect(m_setExpirationDateAction, SIGNAL(triggered(bool)), this, SLOT(setExpirationDate()));
    connect(m_setPasscodeAction, SIGNAL(triggered(bool)), this, SLOT(setPasscode()));
    connect(m_deleteAction, SIGNAL(triggered(bool)), this, SLOT(deleteKey()));
    connect(m_viewMonthsAction, SIGNAL(triggered(bool)), this, SLOT(viewMonthsToggled(bool)));
    connect(m_viewDaysAction, SIGNAL(triggered(bool)), this, SLOT(viewDaysToggled(bool)));
    connect(m_viewPermissionsAction, SIGNAL(triggered(bool)), this, SLOT(viewPermissionsToggled(bool)));
    connect(m_aboutAction, SIGNAL(triggered(bool)), this, SLOT(helpAbout()));
}

KeyringView::~KeyringView() = default;

// insertSeparator puts the line in front of the given action, which already sits in the menu: the
// groups start at Revert, Save and Close. Revert, RevertAll and Close were created without an icon
// and are left out of showIconsInMenu.
void KeyringView::initializeFileMenu()
{
    m_fileMenu->insertSeparator(m_revertAction);
    setStatusTips({{m_revertAction, tr("RevertStatusTip")}, {m_revertAllAction, tr("RevertAllStatusTip")}});
    m_fileMenu->insertSeparator(m_saveAction);
    setStatusTips({{m_saveAction, tr("SaveStatusTip")}, {m_saveAllAction, tr("SaveAllStatusTip")}});
    m_fileMenu->insertSeparator(m_closeAction);
    m_closeAction->setStatusTip(tr("CloseStatusTip"));
    showIconsInMenu({m_saveAction, m_saveAllAction});
}

void KeyringView::initializeEditMenu()
{
    setStatusTips({{m_setActiveHoursAction, tr("SetActiveHoursStatusTip")},
                   {m_setSessionDurationAction, tr("SetSessionDurationStatusTip")},
                   {m_setExpirationDateAction, tr("SetExpirationDateStatusTip")},
                   {m_setPasscodeAction, tr("SetPasscodeStatusTip")}});
    m_editMenu->insertSeparator(m_deleteAction);
    m_deleteAction->setStatusTip(tr("DeleteStatusTip"));
    showIconsInMenu({m_setActiveHoursAction, m_setSessionDurationAction, m_setExpirationDateAction, m_setPasscodeAction,
                     m_deleteAction});
}

void KeyringView::initializeViewMenu()
{
    for (QAction* const action : {m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction}) {
        // The actions must be checkable for triggered to carry a changing state to the toggled
        // slots; on a plain action its argument would stay false.
        action->setCheckable(true);
        action->setChecked(false);
    }
    setStatusTips({{m_viewMonthsAction, tr("ViewMonthsStatusTip")}, {m_viewDaysAction, tr("ViewDaysStatusTip")}});
    m_viewMenu->insertSeparator(m_viewPermissionsAction);
    m_viewPermissionsAction->setStatusTip(tr("ViewPermissionsStatusTip"));
    showIconsInMenu({m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction});
}

void KeyringView::initializeToolsMenu()
{
    // A keyring has no tools.
    m_toolsMenuAction->setVisible(false);
}

void KeyringView::initializeStandardToolBar()
{
    // The base's part runs first, so the keyring buttons are added after whatever it puts on the
    // tool bar.
    AbstractMainWindow::initializeStandardToolBar();
    std::pair<QAction*, QString> const tips[] = {
        {m_saveAction, tr("SaveToolTip")},
        {m_saveAllAction, tr("SaveAllToolTip")},
        {m_setActiveHoursAction, tr("SetActiveHoursToolTip")},
        {m_setSessionDurationAction, tr("SetSessionDurationToolTip")},
        {m_setExpirationDateAction, tr("SetExpirationDateToolTip")},
        {m_setPasscodeAction, tr("SetPasscodeToolTip")},
        {m_deleteAction, tr("DeleteToolTip")},
        {m_viewMonthsAction, tr("ViewMonthsToolTip")},
        {m_viewDaysAction, tr("ViewDaysToolTip")},
        {m_viewPermissionsAction, tr("ViewPermissionsToolTip")},
    };
    for (auto const& [action, tip] : tips) {
        action->setToolTip(tip);
    }
    m_standardToolBar->addAction(m_saveAction);
    m_standardToolBar->addAction(m_saveAllAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_setActiveHoursAction);
    m_standardToolBar->addAction(m_setSessionDurationAction);
    m_standardToolBar->addAction(m_setExpirationDateAction);
    m_standardToolBar->addAction(m_setPasscodeAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_deleteAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_viewMonthsAction);
    m_standardToolBar->addAction(m_viewDaysAction);
    m_standardToolBar->addAction(m_viewPermissionsAction);
}

// Closes at once when nothing is unsaved. Otherwise the event is accepted only after Discard, or
// after a Save that leaves no modified row.
void KeyringView::closeEvent(QCloseEvent* event)
{
    if (!isModified()) {
        event->accept();
        return;
    }
    ModalChild<QMessageBox> box(new QMessageBox(
        QMessageBox::NoIcon, QCoreApplication::applicationName(),
        QStringLiteral("%1%2").arg(QObject::tr("DoYouWantToSaveYourChanges"), QObject::tr("QuestionMark")),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this));
    box->setDefaultButton(QMessageBox::Save);
    int const answer = box->exec();
    // exec runs a nested event loop, during which the box can be destroyed. The answer counts only
    // if the box still exists; otherwise it is taken as Cancel and the window stays open.
    switch (box.get() ? answer : QMessageBox::Cancel) {
    case QMessageBox::Save:
        // Every reply is applied before the save returns: a refused save
        // leaves its row modified and keeps the window open.
        saveAllKeys();
        event->setAccepted(!isModified());
        break;
    case QMessageBox::Discard:
        event->accept();
        break;
    default:
        event->ignore();
        break;
    }
}

// Sets row to -1 whenever it returns false. A view without a selection model, no current index, or
// an index belonging to another model all end there, because an invalid index has a null model and
// so never matches.
bool KeyringView::currentKeyRow(QTreeView const* view, AbstractItemModel const* model, int& row)
{
    QModelIndex const current = view->selectionModel() ? view->selectionModel()->currentIndex() : QModelIndex();
    row = current.model() == model ? model->rowAncestor(current) : -1;
    return row >= 0;
}

void KeyringView::paintKeyRow(AbstractItemModel* model, int row, bool modified, bool unused)
{
    QModelIndex const first = model->index(row, 0);
    // A row that is out of range, such as -1, gives an invalid index and is ignored.
    if (!first.isValid()) {
        return;
    }
    // Each setData below can emit dataChanged, which watchKeyEdits would answer with
    // decorateKeyRow and so possibly with another call to this method, without end. The rollback
    // restores the flag's previous value however the scope is left.
    QScopedValueRollback<bool> const painting(m_painting, true);
    model->setData(first, QIcon(modified ? EditedKeyIcon : KeyIcon), Qt::DecorationRole);
    model->setData(first, unused ? m_UnusedKeyColor : m_NormalKeyColor, Qt::ForegroundRole);
    // The row's cells and its permission rows may have been rewritten in the
    // items, which the model does not announce.
    model->notifyRowChanged(row);
}

// The handler runs synchronously in the thread of the window, so it sees m_painting as it was when
// the change was announced. Only the top left index is examined: one signal redecorates one key
// row, and a change in a permission row is mapped up to its key by rowAncestor.
void KeyringView::watchKeyEdits(AbstractItemModel* model)
{
    connect(model, &QAbstractItemModel::dataChanged, this, [this, model](QModelIndex const& topLeft) {
        if (!m_painting) {
            decorateKeyRow(model->rowAncestor(topLeft));
        }
    });
}

// The pointers must not be null, and no key may appear twice, since each is moved from as its row
// is filled. With 3 rows in the model and 2 keys, first is 3 and the keys land in rows 3 and 4.
template <typename Model, typename Key>
void KeyringView::appendKeyRows(Model& model,
                                QTreeView* view,
                                std::vector<Key*> const& keys,
                                bool (*unused)(Key const&))
{
    // Leaves before inserting zero rows and before a column fitting that would change nothing.
    if (keys.empty()) {
        return;
    }
    // Written into the new rows' items, which no view has shown yet: each
    // row shares these values.
    QVariant const icon = QIcon(KeyIcon);
    QVariant const normal = m_NormalKeyColor;
    QVariant const greyed = m_UnusedKeyColor;
    int const first = model.rowCount();
    model.insertRows(first, int(keys.size()));
    for (std::size_t index = 0; index < keys.size(); ++index) {
        Key& key = *keys[index];
        // This must be asked before the std::move below, after which the key's contents can no
        // longer be relied on.
        bool const neverAdmits = unused(key);
        int const row = first + int(index);
        model.fillRow(row, std::move(key));
        TreeItem& item = *model.invisibleRootItem()->getChild(row);
        item.setData(icon, 0, Qt::DecorationRole);
        item.setData(neverAdmits ? greyed : normal, 0, Qt::ForegroundRole);
    }
    // Done once after the loop, because fitting measures many rows and would be far too slow if
    // repeated for each key.
    ResizeColumnsToContents(view);
}

// The range includes last: first 4 and last 6 covers columns 4, 5 and 6. The fitting has to follow
// the loop, since ResizeColumnsToContents skips columns that are still hidden.
void KeyringView::showColumns(QTreeView* view, int first, int last, bool shown)
{
    for (int column = first; column <= last; ++column) {
        view->setColumnHidden(column, !shown);
    }
    ResizeColumnsToContents(view);
}

void KeyringView::expandKeyRows(QTreeView* view, bool expanded)
{
    QAbstractItemModel* const model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QModelIndex const keyRow = model->index(row, 0);
        // This is the first child of the key row. The tree view remembers its expanded state even
        // while the parent is collapsed, so it can be set first; if a row has no child, the index
        // is invalid and the call has no effect.
        view->setExpanded(model->index(0, 0, keyRow), expanded);
        view->setExpanded(keyRow, expanded);
    }
    ResizeColumnsToContents(view);
}

// Returns false without touching the writer when the wizard is cancelled or the hours do not pass
// the check, so the caller can take false to mean that the key is unchanged.
template <typename Writer>
bool KeyringView::askActiveHours(Writer& writer, QString const& objectName, QString const& userName)
{
    ModalChild<SetActiveHoursWizard> wizard(new SetActiveHoursWizard(objectName, userName, this));
    if (!wizard.exec()) {
        return false;
    }
    if (!wizard->restrictedHours()) {
        // Unrestricted hours keep the region the key had.
        writer.setActiveFrom("00:00:00");
        // Equal bounds of midnight express the unrestricted choice; both must be written, or an
        // old limit would survive on one side.
        writer.setActiveTo("00:00:00");
        return true;
    }
    QTime const from = wizard->activeFrom();
    QTime const to = wizard->activeTo();
    QString const region = wizard->activeRegion();
    // Hours and region are checked together before the first setter, so a rejected choice cannot
    // leave the key half changed.
    if (!keychoices::AreHoursValid(from, to, region)) {
        return false;
    }
    writer.setActiveFrom(keychoices::KeyTime(from));
    writer.setActiveTo(keychoices::KeyTime(to));
    writer.setActiveRegion(region.toStdString());
    return true;
}

// Once the wizard is accepted this always writes and returns true, even if the chosen duration
// equals the old one.
template <typename Writer>
bool KeyringView::askSessionDuration(Writer& writer, QString const& objectName, QString const& userName)
{
    ModalChild<SetSessionDurationWizard> wizard(new SetSessionDurationWizard(objectName, userName, this));
    if (!wizard.exec()) {
        return false;
    }
    int const count = wizard->durationSpinBox();
    // A negative count is turned into 0 before the conversion; cast directly, -1 would become
    // 4294967295 with a 32-bit unsigned.
    writer.setSessionDuration(keychoices::SessionDurationSeconds(
        wizard->restrictedDuration(), count > 0 ? unsigned(count) : 0u, wizard->durationComboBox()));
    return true;
}

template <typename Writer>
bool KeyringView::askExpirationDate(Writer& writer, QString const& objectName, QString const& userName)
{
    ModalChild<SetExpirationDateWizard> wizard(new SetExpirationDateWizard(objectName, userName, this));
    if (!wizard.exec()) {
        return false;
    }
    QDate const date = wizard->expirationDate();
    // An invalid date is treated like a cancelled wizard, so the key keeps its former expiration
    // date.
    if (!date.isValid()) {
        return false;
    }
    writer.setExpirationDate(keychoices::ExpirationTimestamp(date));
    return true;
}

template <typename Writer>
bool KeyringView::askPasscode(Writer& writer, QString const& objectName, QString const& userName)
{
    ModalChild<SetPasscodeWizard> wizard(new SetPasscodeWizard(objectName, userName, this));
    if (!wizard.exec()) {
        return false;
    }
    // Tested before the validity check, so choosing no passcode clears the password whatever the
    // passcode fields hold.
    if (wizard->noPasscode()) {
        writer.setPassword(std::string());
        return true;
    }
    if (!wizard->passcodeIsValid()) {
        return false;
    }
    writer.setPassword(wizard->passcode());
    return true;
}

// The two keyrings' models and keys.
template void KeyringView::appendKeyRows(DocumentKeyItemModel&,
                                         QTreeView*,
                                         std::vector<DocumentKey*> const&,
                                         bool (*)(DocumentKey const&));
// The template bodies are in this source file, so other files can link only to the instantiations
// listed here. A further model and key type needs its own line, and leaving it out shows up as a
// link error rather than a compile error.
template void KeyringView::appendKeyRows(FolderKeyItemModel&,
                                         QTreeView*,
                                         std::vector<FolderKey*> const&,
                                         bool (*)(FolderKey const&));

// The two keyrings' writers.
template bool KeyringView::askActiveHours(DocumentKeyWriter&, QString const&, QString const&);
// A new writer type needs all four of the ask methods instantiated if its window offers all four
// wizards.
template bool KeyringView::askSessionDuration(DocumentKeyWriter&, QString const&, QString const&);
template bool KeyringView::askExpirationDate(DocumentKeyWriter&, QString const&, QString const&);
template bool KeyringView::askPasscode(DocumentKeyWriter&, QString const&, QString const&);
template bool KeyringView::askActiveHours(FolderKeyWriter&, QString const&, QString const&);
template bool KeyringView::askSessionDuration(FolderKeyWriter&, QString const&, QString const&);
template bool KeyringView::askExpirationDate(FolderKeyWriter&, QString const&, QString const&);
template bool KeyringView::askPasscode(FolderKeyWriter&, QString const&, QString const&);

void KeyringView::logRefusedUpdate(SQLDiagRec const& diagnostics)
{
    // A code of 0 means there is no SQL error to describe, so nothing is logged.
    if (diagnostics.sqlc() == 0) {
        return;
    }
    ACE_DEBUG((LM_INFO, ACE_TEXT("SQLC: %d\n"), static_cast<int>(diagnostics.sqlc())));
    // %C takes a narrow string whatever character width ACE is built with. The server's text is an
    // argument and never the format, so a percent sign in it is not read as a directive. The
    // temporary returned by SanitizedText lives until the end of the statement, which keeps its
    // c_str() valid for the call.
    ACE_DEBUG((LM_INFO, ACE_TEXT("SQLS: %C\n"), logger::SanitizedText(diagnostics.sqls()).c_str()));
    ACE_DEBUG((LM_INFO, ACE_TEXT("SQLM: %C\n"), logger::SanitizedText(diagnostics.sqlm()).c_str()));
}

// The view does not take ownership of the model, so the model must be kept alive elsewhere for as
// long as the view uses it.
KeyringPaneTreeView::KeyringPaneTreeView(QAbstractItemModel* model, QWidget* parent)
    : QTreeView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setModel(model);
}

// Both the selection and the current index are cleared, because currentKeyRow reads the current
// index: clearing the highlight alone would leave the key actions working on a row that no longer
// looks chosen. The base handler still runs for every press.
void KeyringPaneTreeView::mousePressEvent(QMouseEvent* event)
{
    if (!indexAt(event->pos()).isValid()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
    }
    QTreeView::mousePressEvent(event);
}

// The view must already have a model, as it is dereferenced unchecked. columnCount() without a
// parent counts the top-level columns only.
void ResizeColumnsToContents(QTreeView* treeView)
{
    int const columns = treeView->model()->columnCount();
    for (int column = 0; column < columns; ++column) {
        // A hidden column is fitted when it is shown: each fitting measures
        // up to a thousand rows.
        if (!treeView->isColumnHidden(column)) {
            treeView->resizeColumnToContents(column);
        }
    }
}

void KeyringView::sendChange(common::Opcode majorOpcode, google::protobuf::MessageLite const& request)
{
    std::string bytes;
    if (!request.SerializeToString(&bytes)) {
        return;
    }
    // The base's method is named in full because this class's own sendChange hides it. Its result
    // goes straight into the report under the operation's code, so a failure is remembered without
    // interrupting a caller that is sending changes for several rows.
    m_changeReport.note(majorOpcode, AbstractViewWindow::sendChange(majorOpcode, common::NoOp, bytes));
}

// Belongs after the last sendChange of an action; called inside a loop over rows, it could stop
// the user with a box in the middle of the work.
void KeyringView::tellFailedChanges()
{
    m_changeReport.tell(this);
}
