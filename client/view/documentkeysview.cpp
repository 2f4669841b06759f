/*
 * Shows the document keys granted to the logged-on user as a sorted tree and opens documents
 * through them. A load builds the select request, exchanges it with the server, fills a new source
 * model row by row and puts that model behind a sorting proxy, which the tree displays. The source
 * model and the proxy number rows differently, so code that goes from the tree's current index to
 * a key maps it back to the source first. Replies passing through the window later refresh single
 * rows in place. The texts, column positions and proxy come from a KeyListLook, which lets derived
 * windows reuse the same construction and loading.
 */
#include "view/documentkeysview.h"

#include "view/defaultgeometry.h"
#include "view/documentopening.h"
#include "view/keyringview.h"
#include "view/servernow.h"

#include "model/documentkeysitemmodel.h"
#include "model/keylistreplies.h"
#include "model/treeitem.h"

#include "core/lib/registry.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/defaultrequests.h"
#include "core/proxy/documentkeyreader.h"
#include "gui/dialog/keyaccess.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/lib/qutils.h"
#include "gui/lib/serverexchange.h"
#include "gui/lib/settings.h"
#include "network/messagedispatcher.h"

#include "selectdocumentkeyreply.pb.h"

#include <QAction>
#include <QCoreApplication>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolBar>

#include <boost/format.hpp>

#include <optional>

namespace {

// Matches the plain function pointer in KeyListLook, so each window gets a proxy of its own kind.
// The parent passed in owns the proxy.
QSortFilterProxyModel* NewDocumentKeysProxyModel(QObject* parent)
{
    return new DocumentKeysItemProxyModel(parent);
}

// The values are matched to the fields of KeyListLook by position, so a field added or moved there
// must be added or moved here as well.
KeyListLook const DocumentKeysLook{"DocumentKeysView",
                                   "DocumentKeysViewTitle",
                                   ":icons/32x32/document_text_lock.png",
                                   "OpenDocument",
                                   DocumentKeysItemModel::JanuaryColumn,
                                   DocumentKeysItemModel::SundayColumn,
                                   DocumentKeysItemModel::CreatedColumn,
                                   &NewDocumentKeysProxyModel};

// Together with the first column named in the look, these give the range to show or hide: the
// month columns run from januaryColumn to januaryColumn + 11, the weekdays from sundayColumn to
// sundayColumn + 6.
constexpr int MonthCount = 12;
constexpr int WeekdayCount = 7;

// Starts from the application's default font and changes only the weight.
QFont WeightedFont(int weight)
{
    QFont font;
    font.setWeight(weight);
    return font;
}

// Draws every cell of a key row as the row's name cell is drawn: enabled
// when the key may be used, selected when it is chosen. Only the name cell
// carries the row's flags, and the other cells would otherwise all look
// disabled and never show the selection.
class KeyRowDelegate : public QStyledItemDelegate
{
public:
    // The view is both the delegate's parent and the object it asks about the selection, so the
    // stored pointer stays valid for as long as the delegate lives.
    explicit KeyRowDelegate(QTreeView* view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, QModelIndex const& index) const override
    {
        // The base fills the option from the cell's own flags and data, so it has to run before
        // the changes below, which it would otherwise overwrite.
        QStyledItemDelegate::initStyleOption(option, index);
        QModelIndex const name = index.sibling(index.row(), 0);
        // The name cell already has the right look, and a row whose name cell is disabled keeps
        // the disabled look in all its cells.
        if (index.column() == 0 || !(name.flags() & Qt::ItemIsEnabled)) {
            return;
        }
        // The state flag and the palette's colour group are separate settings; both have to say
        // enabled for the text to be drawn in normal colours.
        option->state |= QStyle::State_Enabled;
        option->palette.setCurrentColorGroup(QPalette::Normal);
        // The question is put about the name cell, not the cell being drawn, because the selection
        // model does not count a cell as selected when its flags forbid it.
        if (m_view->selectionModel() && m_view->selectionModel()->isSelected(name)) {
            option->state |= QStyle::State_Selected;
        }
    }

private:
    QTreeView const* const m_view;
};

} // namespace

DocumentKeysTreeView::DocumentKeysTreeView(QWidget* parent)
    : QTreeView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A view does not take ownership of its delegate; the tree deletes this one because it is the
    // delegate's parent.
    setItemDelegate(new KeyRowDelegate(this));
}

void DocumentKeysTreeView::mousePressEvent(QMouseEvent* event)
{
    // Clearing the selection leaves the current index where it was, and currentKeyRow reads the
    // current index. It is therefore reset too, with NoUpdate so that only the current index
    // changes. Otherwise the Open action would still act on a row that no longer looks chosen. The
    // selection model can be null while the tree has no model.
    if (!indexAt(event->pos()).isValid()) {
        clearSelection();
        if (selectionModel()) {
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
    }
    QTreeView::mousePressEvent(event);
}

// Joins each key to its document and that document to its owner. The user table is joined on
// document_user_id, so the names selected into the document_key_user_..._name columns are those of
// the document's owner, while document_key_user_id remains the holder's id.
void BuildSelectMyDocumentKeysRequest(SelectDocumentKeyRequest* request, std::uint32_t userId)
{
    request->add_table_name("vesk_document_key");
    request->add_table_name("vesk_document");
    request->add_table_name("vesk_user");

    DocumentKeyColumns& columns = *request->mutable_document_key_columns();
    columns.set_document_key_document_id("document_key_document_id");
    columns.set_document_key_user_id("document_key_user_id");
    columns.set_document_key_user_last_name("user_last_name");
    columns.set_document_key_user_first_name("user_first_name");
    columns.set_document_key_user_middle_name("user_middle_name");
    columns.set_document_key_properties("document_key_properties");
    columns.set_document_key_creation_date("document_key_creation_date");
    columns.set_document_key_document_revision("document_key_document_revision");
    columns.set_document_key_document_name("document_name");
    SelectDescriptorFields(*columns.mutable_document_key_security_descriptor(), "document_key_security_descriptor",
                           {"active", "active_region", "active_from", "active_to", "password", "permissions",
                            "session_duration", "expiration_date"});

    SqlClauses& clauses = *request->mutable_sql_clauses();
    clauses.add_where_clause(
        (boost::format("%1% = %2%") % "document_key_user_id" % db2sql_cast<Db2Type::INTEGER>(userId)).str());
    // Yields "document_key_security_descriptor..expiration_date > " followed by ServerNowUtc; the
    // two dots reach an attribute inside a structured Db2 column. The comparison is strict, so a
    // key expiring at exactly that moment is left out.
    clauses.add_where_clause(
        (boost::format("%1%..%2% > %3%") % "document_key_security_descriptor" % "expiration_date" % ServerNowUtc)
            .str());
    clauses.add_where_clause((boost::format("%1% = %2%") % "document_key_document_id" % "document_id").str());
    clauses.add_where_clause((boost::format("%1% = %2%") % "document_user_id" % "user_id").str());
    // The order of the rows on screen is set separately, by the descending sort in
    // initializeWindow.
    clauses.add_order_by_clause("document_key_creation_date");
}

// Loading is kept out of the protected constructor because virtual calls made during construction
// reach only the class being constructed. Here loadModel and initializeWindow are this class's
// own; a derived window has to call load() from its own constructor for its overrides to run.
DocumentKeysView::DocumentKeysView(QWidget* parent)
    : DocumentKeysView(parent, DocumentKeysLook)
{
    load();
}

// The text() calls in the initializer list read m_look, so m_look must stay declared ahead of the
// actions. The look is copied, but its strings are only pointed to and must outlive the window.
DocumentKeysView::DocumentKeysView(QWidget* parent, KeyListLook const& look)
    : AbstractMainWindow(parent)
    , m_look(look)
    , m_openAction(
          addAction(this, m_fileMenu, QIcon(":icons/32x32/keyhole.png"), QObject::tr(look.open), QString(), QString()))
    , m_refreshAction(
          addAction(this, m_viewMenu, QIcon(":icons/32x32/refresh.png"), QObject::tr("Refresh"), QString(), QString()))
    , m_viewMonthsAction(
          addAction(this, m_viewMenu, QIcon(":icons/32x32/calendar.png"), text("ViewMonths"), QString(), QString()))
    , m_viewDaysAction(
          addAction(this, m_viewMenu, QIcon(":icons/32x32/calendar_7.png"), text("ViewDays"), QString(), QString()))
    , m_viewPermissionsAction(addAction(
          this, m_viewMenu, QIcon(":icons/32x32/checkbox.png"), text("ViewPermissions"), QString(), QString()))
    , m_aboutAction(addAction(this, m_helpMenu, QWidget::tr("AboutVESK"), QString(), QString()))
    , m_proxyModel(look.createProxyModel(this))
    , m_treeView(new DocumentKeysTreeView(this))
{
    // The slot is virtual, so the action runs a derived window's openKey where there is one.
    connect(m_openAction, &QAction::triggered, this, &DocumentKeysView::openKey);
    connect(m_refreshAction, &QAction::triggered, this, &DocumentKeysView::refresh);
    connect(m_viewMonthsAction, &QAction::triggered, this, &DocumentKeysView::viewMonthsToggled);
    connect(m_viewDaysAction, &QAction::triggered, this, &DocumentKeysView::viewDaysToggled);
    connect(m_viewPermissionsAction, &QAction::triggered, this, &DocumentKeysView::viewPermissionsToggled);
    connect(m_aboutAction, &QAction::triggered, this, &DocumentKeysView::helpAbout);

    // The geometry is kept under the name of the window's own class, which
    // the base's destructor could no longer tell.
    setObjectName(QString::fromLatin1(look.context));
    Settings().restoreWidgetGeometrySettings(this, Settings::ObjectName, DefaultWindowSize, DefaultWindowPosition);
    setWindowCaption(text(look.title), QString::fromStdString(MessageDispatcher::getServerName()));
    setWindowIcon(QIcon(QString::fromLatin1(look.windowIcon)));
    setCentralWidget(m_treeView);

    // These are virtual, but called from a constructor they run this class's versions, even when a
    // derived window is being built.
    initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeToolsMenu();
    initializeStandardToolBar();
}

DocumentKeysView::~DocumentKeysView()
{
    // Saves under the object name set in the constructor, the same one the geometry was restored
    // by.
    Settings().saveWidgetGeometrySettings(this, Settings::ObjectName);
}

QString DocumentKeysView::text(char const* key) const
{
    // Looks the key up in the look's context rather than the class's own, so a derived window
    // finds its texts under its own name. A key with no translation comes back unchanged.
    return QCoreApplication::translate(m_look.context, key);
}

void DocumentKeysView::initializeFileMenu()
{
    m_openAction->setIconVisibleInMenu(true);
    // The key is put together from the look: "OpenDocument" gives "OpenDocumentStatusTip". The
    // temporary string lives until the whole statement ends, so the pointer is valid during the
    // call.
    m_openAction->setStatusTip(text((std::string(m_look.open) + "StatusTip").c_str()));
}

void DocumentKeysView::initializeEditMenu()
{
    m_editMenuAction->setVisible(false);
}

void DocumentKeysView::initializeViewMenu()
{
    m_refreshAction->setIconVisibleInMenu(true);
    m_refreshAction->setStatusTip(text("RefreshStatusTip"));
    // The separator goes in before the given action. With the one placed before the permissions
    // action below, the menu falls into three groups: Refresh, then months and days, then
    // permissions.
    m_viewMenu->insertSeparator(m_viewMonthsAction);
    for (QAction* const action : {m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction}) {
        action->setCheckable(true);
        action->setChecked(false);
        action->setIconVisibleInMenu(true);
    }
    m_viewMonthsAction->setStatusTip(text("ViewMonthsStatusTip"));
    m_viewDaysAction->setStatusTip(text("ViewDaysStatusTip"));
    m_viewMenu->insertSeparator(m_viewPermissionsAction);
    m_viewPermissionsAction->setStatusTip(text("ViewPermissionsStatusTip"));
}

void DocumentKeysView::initializeToolsMenu()
{
    m_toolsMenuAction->setVisible(false);
}

void DocumentKeysView::initializeStandardToolBar()
{
    AbstractMainWindow::initializeStandardToolBar();
    m_openAction->setToolTip(text((std::string(m_look.open) + "ToolTip").c_str()));
    m_refreshAction->setToolTip(text("RefreshToolTip"));
    m_viewMonthsAction->setToolTip(text("ViewMonthsToolTip"));
    m_viewDaysAction->setToolTip(text("ViewDaysToolTip"));
    m_viewPermissionsAction->setToolTip(text("ViewPermissionsToolTip"));
    m_standardToolBar->addAction(m_openAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_refreshAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_viewMonthsAction);
    m_standardToolBar->addAction(m_viewDaysAction);
    m_standardToolBar->addAction(m_viewPermissionsAction);
}

// Runs after the model has been attached, since a column can be hidden only once the tree has it.
// As reload calls it every time, a refresh also drops the user's choice of columns and sorting.
void DocumentKeysView::initializeWindow()
{
    // As the three View actions unchecked leave it, with the columns fitted
    // once rather than after each: a fitting measures up to a thousand rows
    // of every column.
    showMonths(false);
    showDays(false);
    showPermissions(false);
    ResizeColumnsToContents(m_treeView);
    // Enabling sorting sorts at once by the header's current indicator, so the indicator is first
    // set to the creation column, descending.
    m_treeView->sortByColumn(m_look.createdColumn, Qt::DescendingOrder);
    m_treeView->setSortingEnabled(true);
}

void DocumentKeysView::load()
{
    reload(FailureNotice::StatusBar);
}

void DocumentKeysView::refresh()
{
    reload(FailureNotice::Box);
}

void DocumentKeysView::reload(FailureNotice notice)
{
    // From the request to the rows laid out: a list of a hundred thousand
    // keys takes a while to fill and sort.
    utils::WaitCursor waiting(true);
    // The last listing's rows go before the new ones are read, which then
    // take the memory they leave: two lists of a hundred thousand keys are
    // never held at once.
    QPointer<QAbstractItemModel> const previous = m_proxyModel->sourceModel();
    // There is no source model before the first load, so the pointer can be null here.
    if (previous != nullptr && previous->rowCount() > 0) {
        previous->removeRows(0, previous->rowCount());
    }
    LoadedModel const loaded = loadModel();
    // The proxy moves to the new model before the old one is deleted below, so it never refers to
    // a destroyed source. On later loads the tree already has this proxy, and setModel changes
    // nothing.
    m_proxyModel->setSourceModel(loaded.model);
    m_treeView->setModel(m_proxyModel);
    initializeWindow();
    // The old model is a child of the window, so without this each refresh would keep another one
    // until the window closed. The QPointer turns null if the model has been destroyed in the
    // meantime, and deleting null does nothing.
    delete previous.data();
    // The normal cursor comes back before a failure is told, so a message box does not appear
    // under the wait cursor.
    waiting.restore();
    if (loaded.listed) {
        // Removes a failure message that an earlier load may have left in the status bar.
        m_statusBar->clearMessage();
    } else {
        TellFailedLookUp(this, notice);
    }
}

// The model is returned even when listing fails, and is then still empty, because initializeModel
// gives up before inserting rows. The window owns it until reload replaces it.
DocumentKeysView::LoadedModel DocumentKeysView::loadModel()
{
    auto* const model = new DocumentKeysItemModel(this);
    return {model, initializeModel(model)};
}

bool DocumentKeysView::initializeModel(DocumentKeysItemModel* model)
{
    SelectDocumentKeyRequest request;
    BuildSelectMyDocumentKeysRequest(&request, TheRegistry::instance()->getUserId());
    ServerExchange const outcome = ServerExchange::run(common::SelectDocumentKeyOp, common::NewDocumentKeysOp, request);
    if (!outcome.succeeded()) {
        LogFailedLookUp(common::SelectDocumentKeyOp, outcome);
        outcome.logIfRefused<SelectDocumentKeyReply>("document key list");
        return false;
    }
    std::optional<keylistreplies::KeyEntries> const held =
        keylistreplies::HeldDocumentKeys(outcome.reply, TheRegistry::instance()->getUserId());
    // No value means that the reply gave no usable list, which counts as a failure. A list with no
    // entries is a success: the user simply holds no keys.
    if (!held) {
        return false;
    }
    keylistreplies::KeyEntries const& keys = *held;
    if (keys.empty()) {
        return true;
    }
    // All rows are inserted in one step and then filled in place: three keys make rows 0 to 2. The
    // model is not yet behind the proxy, so the direct writes to the items need no change signal.
    model->insertRows(0, int(keys.size()));
    TreeItem* const root = model->invisibleRootItem();
    QIcon const keyIcon(":icons/32x32/key.png");
    QFont const unopenedFont = WeightedFont(QFont::Bold);
    // Each key is read into the same record as its row is filled.
    DocumentKey key;
    for (int row = 0; row < int(keys.size()); ++row) {
        TreeItem& item = *root->getChild(row);
        model->fillRow(row, keys[std::size_t(row)], key);
        item.setData(keyIcon, DocumentKeysItemModel::DocumentColumn, Qt::DecorationRole);
        // Read only after fillRow, which puts this row's key into the shared record. Rows of
        // opened keys get no font of their own.
        if (DocumentKeyReader(key).property(DocumentKeyProxy::Unopened)) {
            item.setData(unopenedFont, DocumentKeysItemModel::DocumentColumn, Qt::FontRole);
        }
    }
    return true;
}

void DocumentKeysView::processReply(common::Opcode const majorOpcode,
                                    common::Opcode const minorOpcode,
                                    std::string const& request,
                                    std::string const&)
{
    // Of the updates, only those made by opening a key matter here. The key's new state is taken
    // from the request, so the reply text is not used.
    if (majorOpcode == common::UpdateDocumentKeyOp && minorOpcode == common::OpenDocumentKeyOp) {
        handleUpdateDocumentKey(request);
    }
}

void DocumentKeysView::handleUpdateDocumentKey(std::string const& request)
{
    // The cast gives null when nothing has been loaded yet, or when a derived window shows another
    // kind of model; the update is then ignored.
    auto* const model = qobject_cast<DocumentKeysItemModel*>(sourceModel());
    if (!model) {
        return;
    }
    std::optional<DocumentKey> const updated =
        keylistreplies::UpdatedDocumentKey(request, TheRegistry::instance()->getUserId());
    if (!updated) {
        return;
    }
    // The result is a row of the source model, so it can be used on the model's items directly,
    // without mapping through the proxy. A negative value means there is no row to update.
    int const row = keylistreplies::FollowUpdatedDocumentKey(*model, *updated);
    if (row < 0) {
        return;
    }
    bool const unopened = DocumentKeyReader(*updated).property(DocumentKeyProxy::Unopened);
    // The normal weight is set explicitly, because the row may still carry the bold font given to
    // it when the list was loaded.
    model->invisibleRootItem()->getChild(row)->setData(WeightedFont(unopened ? QFont::Bold : QFont::Normal),
                                                       DocumentKeysItemModel::DocumentColumn, Qt::FontRole);
    // The whole row, should the filling have made the key usable again.
    emit model->dataChanged(model->index(row, 0), model->index(row, DocumentKeysItemModel::ColumnCount - 1), {});
}

AbstractItemModel* DocumentKeysView::sourceModel() const
{
    // Null until the first load has given the proxy a source model.
    return qobject_cast<AbstractItemModel*>(m_proxyModel->sourceModel());
}

QTreeView* DocumentKeysView::treeView() const
{
    return m_treeView;
}

// The pointer refers to an item inside the source model, so it must not be kept across a reload,
// which removes the rows.
TreeItem const* DocumentKeysView::currentKeyRow() const
{
    AbstractItemModel const* const model = sourceModel();
    QItemSelectionModel const* const selection = m_treeView->selectionModel();
    if (!model || !selection) {
        return nullptr;
    }
    // The tree's index belongs to the proxy. After sorting, its first row may be, say, row 7 of
    // the source, so the index is mapped back before the item is looked up.
    QModelIndex const current = m_proxyModel->mapToSource(selection->currentIndex());
    if (!current.isValid()) {
        return nullptr;
    }
    int const row = model->rowAncestor(current);
    return row < 0 ? nullptr : model->invisibleRootItem()->getChild(row);
}

void DocumentKeysView::openKey()
{
    TreeItem const* const row = currentKeyRow();
    if (!row) {
        return;
    }
    // The key is copied into a record of its own, and the row is not touched again once opening
    // starts.
    DocumentKey key;
    DocumentKeysItemModel::InitializeDocumentKeyFromTreeItem(key, *row);
    // A key refused before anything is sent has told the user why.
    if (OpenDocumentThroughKey(this, key) && !DocumentOpened(key.document_key_document_id())) {
        WarnDocumentNotOpened(this);
    }
}

// Covers first up to but not including first + count: first 4 with count 7 gives columns 4 to 10.
// Fitting the widths is left to the caller, so that several ranges can change with a single
// fitting.
void DocumentKeysView::showColumns(int first, int count, bool shown)
{
    for (int column = first; column < first + count; ++column) {
        m_treeView->setColumnHidden(column, !shown);
    }
}

void DocumentKeysView::showMonths(bool shown)
{
    // Setting the check mark from code does not emit triggered, the signal the slots are connected
    // to, so this cannot call itself again through viewMonthsToggled.
    m_viewMonthsAction->setChecked(shown);
    showColumns(m_look.januaryColumn, MonthCount, shown);
}

void DocumentKeysView::showDays(bool shown)
{
    m_viewDaysAction->setChecked(shown);
    showColumns(m_look.sundayColumn, WeekdayCount, shown);
}

void DocumentKeysView::showPermissions(bool shown)
{
    m_viewPermissionsAction->setChecked(shown);
    // Every key row and its "Permissions" row, the only rows with children.
    if (shown) {
        // Depth 0 is the key rows and depth 1 their children, so this opens both levels and brings
        // the individual permissions into view.
        m_treeView->expandToDepth(1);
    } else {
        m_treeView->collapseAll();
    }
}

// Shows or hides and then fits the columns once; initializeWindow calls the show functions
// directly to avoid a fitting after each.
void DocumentKeysView::viewMonthsToggled(bool checked)
{
    showMonths(checked);
    ResizeColumnsToContents(m_treeView);
}

void DocumentKeysView::viewDaysToggled(bool checked)
{
    showDays(checked);
    ResizeColumnsToContents(m_treeView);
}

void DocumentKeysView::viewPermissionsToggled(bool checked)
{
    showPermissions(checked);
    ResizeColumnsToContents(m_treeView);
}
