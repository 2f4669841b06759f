/*
 * Lets the user walk through folders, gather the documents of chosen folders in a middle list and
 * move them to a selected list. selectFolder reads the subfolders of one folder from the server
 * and records the visit for Back and Forward; include reads the documents of the marked folders
 * and adds those not yet listed. PickedLists moves rows between the middle and right lists.
 * Buttons are switched through mode numbers sent by the setMode signal, which the Mode object and
 * a surrounding dialog both hear. The user id must be set before init, or nothing is read.
 */
#include "gui/dialog/selectdocumentswidget.h"

#include "core/proto/db2sql_cast.h"
#include "core/proxy/defaultrequests.h"
#include "gui/dialog/embeddedlayout.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/dialog/modetable.h"
#include "gui/dialog/pickedlists.h"
#include "gui/dialog/pickerlayout.h"
#include "gui/lib/directexchange.h"
#include "gui/lib/itemdata.h"
#include "gui/lib/listfill.h"
#include "gui/lib/mode.h"

#include "selectdocumentreply.pb.h"
#include "selectfolderreply.pb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/format.hpp>

#include <string>
#include <unordered_set>

namespace {

char const* const FolderIcon = ":icons/32x32/folder.png";
char const* const DocumentIcon = ":icons/32x32/document_empty.png";

QString folderText(Folder const& folder)
{
    return QString::fromStdString(folder.folder_name());
}

QString documentText(Document const& document)
{
    return QString::fromStdString(document.document_name());
}

} // namespace

SelectDocumentsWidget::SelectDocumentsWidget(QWidget* parent)
    : QWidget(parent)
    , m_foldersListWidget(new QListWidget)
    , m_includePushButton(new QPushButton(QPushButton::tr("Include")))
    , m_backToolButton(new QToolButton)
    , m_homeToolButton(new QToolButton)
    , m_forwardToolButton(new QToolButton)
    , m_includeAllPushButton(new QPushButton(QPushButton::tr("IncludeAll")))
    , m_unselectedDocumentsLabel(new QLabel(QLabel::tr("UnselectedDocuments")))
    , m_unselectedDocumentsListWidget(new QListWidget)
    , m_addPushButton(new QPushButton(QPushButton::tr("Add")))
    , m_addAllPushButton(new QPushButton(QPushButton::tr("AddAll")))
    , m_selectedDocumentsLabel(new QLabel(QLabel::tr("SelectedDocuments")))
    , m_selectedDocumentsListWidget(new QListWidget)
    , m_removePushButton(new QPushButton(QPushButton::tr("Remove")))
    , m_removeAllPushButton(new QPushButton(QPushButton::tr("RemoveAll")))
    , m_pickedLists(new PickedLists(
          *m_unselectedDocumentsListWidget, *m_selectedDocumentsListWidget, &MoveSelectedItems<Document>, this))
    , m_topLayout(new QHBoxLayout)
    , m_userId(0)
    , m_mode(new Mode(this))
    , m_documentIcon(DocumentIcon)
{
    initializeMode();
    initializeWindow();
    initializeLayout();
}

SelectDocumentsWidget::~SelectDocumentsWidget()
{
    DeleteUnclaimedLayout(m_topLayout);
}

// The widget does not install the layout on itself: the caller does, and the controls then appear
// in the caller's window.
QHBoxLayout* SelectDocumentsWidget::getLayout() const
{
    return m_topLayout;
}

// Each row gives a mode's effect on the six buttons, in the order in which they are listed. Modes
// 3 to 6 deal with the include buttons, 7 to 10 with the add buttons and 11 to 14 with the remove
// buttons, with Keep for the rest. Several modes can therefore be sent one after another, each
// adjusting its own part: 5 and then 8 turns Include and Add off and Add All on.
void SelectDocumentsWidget::initializeMode()
{
    const ModeTable table{{{m_includePushButton, "enabled"},
                           {m_includeAllPushButton, "enabled"},
                           {m_addPushButton, "enabled"},
                           {m_addAllPushButton, "enabled"},
                           {m_removePushButton, "enabled"},
                           {m_removeAllPushButton, "enabled"}},
                          {
                              // mode: Include, Include All, Add, Add All, Remove, Remove All
                              {0, {Off, Off, Off, Off, Off, Off}},
                              {1, {Off, Off, Keep, Keep, Keep, Keep}},
                              {2, {Keep, On, Off, Off, Keep, Keep}},
                              {3, {Off, Keep, Keep, Keep, Keep, Keep}},
                              {4, {On, Keep, Keep, Keep, Keep, Keep}},
                              {5, {Off, Keep, Keep, Keep, Keep, Keep}},
                              {6, {Off, Off, Keep, Keep, Keep, Keep}},
                              {7, {Keep, Keep, Off, Off, Keep, Keep}},
                              {8, {Keep, Keep, Off, On, Keep, Keep}},
                              {9, {Keep, Keep, Off, Keep, Keep, Keep}},
                              {10, {Keep, Keep, On, Keep, Keep, Keep}},
                              {11, {Keep, Keep, Keep, Keep, Off, Off}},
                              {12, {Keep, Keep, Keep, Keep, Keep, On}},
                              {13, {Keep, Keep, Keep, Keep, Off, Keep}},
                              {14, {Keep, Keep, Keep, Keep, On, Keep}},
                          }};
    table.registerWith(*m_mode);
    connect(this, &SelectDocumentsWidget::setMode, m_mode, &Mode::setMode);
    connect(m_mode, &Mode::enterMode, this, &SelectDocumentsWidget::enterMode);
    // Sent last, when the table is registered and the signal connected; earlier, nothing would
    // hear it and the buttons would start enabled, as Qt makes them.
    emit setMode(0);
}

void SelectDocumentsWidget::initializeWindow()
{
    for (QListWidget* const list :
         {m_foldersListWidget, m_unselectedDocumentsListWidget, m_selectedDocumentsListWidget}) {
        // A click toggles one row and leaves the others marked, so several folders or documents
        // can be handled in one step.
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        // Rows are ordered by their text, whatever order the records are added in.
        list->setSortingEnabled(true);
        list->sortItems(Qt::AscendingOrder);
    }
    m_backToolButton->setArrowType(Qt::LeftArrow);
    m_forwardToolButton->setArrowType(Qt::RightArrow);
    m_homeToolButton->setIcon(QIcon(":icons/32x32/home.png"));
    m_includePushButton->setIcon(QIcon(":icons/32x32/folder_right.png"));
    m_includeAllPushButton->setIcon(QIcon(":icons/32x32/folders_right.png"));
    m_addPushButton->setIcon(QIcon(":icons/32x32/document_empty_add.png"));
    m_addAllPushButton->setIcon(QIcon(":icons/32x32/documents_empty_add.png"));
    m_removePushButton->setIcon(QIcon(":icons/32x32/document_empty_delete.png"));
    m_removeAllPushButton->setIcon(QIcon(":icons/32x32/documents_empty_delete.png"));

    connect(m_backToolButton, &QToolButton::clicked, this, &SelectDocumentsWidget::undoSelectFolder);
    connect(m_homeToolButton, &QToolButton::clicked, this, &SelectDocumentsWidget::selectHomeFolder);
    connect(m_forwardToolButton, &QToolButton::clicked, this, &SelectDocumentsWidget::redoSelectFolder);
    connect(m_includePushButton, &QPushButton::clicked, this, &SelectDocumentsWidget::include);
    connect(m_includeAllPushButton, &QPushButton::clicked, this, &SelectDocumentsWidget::includeAll);
    connect(m_addPushButton, &QPushButton::clicked, m_pickedLists, &PickedLists::add);
    connect(m_addAllPushButton, &QPushButton::clicked, m_pickedLists, &PickedLists::addAll);
    connect(m_removePushButton, &QPushButton::clicked, m_pickedLists, &PickedLists::remove);
    connect(m_removeAllPushButton, &QPushButton::clicked, m_pickedLists, &PickedLists::removeAll);
    // The modes of the list mover are sent on as this widget's own signal, so the Mode object and
    // a surrounding dialog receive them like the modes sent here.
    connect(m_pickedLists, &PickedLists::setMode, this, &SelectDocumentsWidget::setMode);
    connect(m_foldersListWidget, &QListWidget::itemDoubleClicked, this,
            &SelectDocumentsWidget::folderItemDoubleClicked);
    connect(m_foldersListWidget, &QListWidget::itemSelectionChanged, this,
            &SelectDocumentsWidget::foldersListWidgetItemSelectionChanged);
}

namespace {

// A heading row as high as a button row: a disabled, transparent button
// stands beside the heading. It is hidden but keeps its room, since a
// transparent fill shows black where windows are not composited.
QHBoxLayout* headingRow(QLabel* heading)
{
    QToolButton* const spacer = new QToolButton;
    spacer->setEnabled(false);
    spacer->setStyleSheet(QStringLiteral("background-color: transparent;"));
    QSizePolicy policy = spacer->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    spacer->setSizePolicy(policy);
    spacer->hide();
    QHBoxLayout* const row = new QHBoxLayout;
    row->addWidget(heading);
    row->addWidget(spacer);
    return row;
}

} // namespace

void SelectDocumentsWidget::initializeLayout()
{
    QHBoxLayout* const navigationRow = new QHBoxLayout;
    // Three stretches at either end against one between the buttons keep the buttons together in
    // the middle. Of 80 spare pixels, about 30 go to each side and 10 to each gap, apart from the
    // layout's spacing.
    for (int stretch = 0; stretch < 3; ++stretch) {
        navigationRow->addStretch();
    }
    navigationRow->addWidget(m_backToolButton);
    navigationRow->addStretch();
    navigationRow->addWidget(m_homeToolButton);
    navigationRow->addStretch();
    navigationRow->addWidget(m_forwardToolButton);
    for (int stretch = 0; stretch < 3; ++stretch) {
        navigationRow->addStretch();
    }
    QVBoxLayout* const left = new QVBoxLayout;
    left->addLayout(navigationRow);
    left->addWidget(m_foldersListWidget);
    left->addLayout(ButtonRow(m_includePushButton, m_includeAllPushButton));

    QVBoxLayout* const middle = new QVBoxLayout;
    middle->addLayout(headingRow(m_unselectedDocumentsLabel));
    middle->addWidget(m_unselectedDocumentsListWidget);
    middle->addLayout(ButtonRow(m_addPushButton, m_addAllPushButton));

    QVBoxLayout* const right = new QVBoxLayout;
    right->addLayout(headingRow(m_selectedDocumentsLabel));
    right->addWidget(m_selectedDocumentsListWidget);
    right->addLayout(ButtonRow(m_removePushButton, m_removeAllPushButton));

    m_topLayout->addLayout(left);
    m_topLayout->addLayout(middle);
    m_topLayout->addLayout(right);
}

// An id of 0 means that no user is set, and selectFolder then does nothing. Setting another id
// does not refresh the lists; that takes a call of init.
void SelectDocumentsWidget::setUserId(unsigned int userId)
{
    m_userId = userId;
}

// The ids go into the condition of the next document query. Rows already listed stay, and
// addDocument does not look at the exclusions.
void SelectDocumentsWidget::addExcludedDocument(unsigned int documentId)
{
    m_excludedDocumentIds.insert(documentId);
}

// Puts a document straight into the selected list, without a query. One whose id is already there
// is ignored, so the caller may pass the same document twice.
void SelectDocumentsWidget::addDocument(Document const& document)
{
    if (isDocumentAdded(document)) {
        return;
    }
    AddRecordItem(*m_selectedDocumentsListWidget, document, DocumentType, documentText(document), m_documentIcon);
    emit setMode(12);
}

QList<QListWidgetItem*> SelectDocumentsWidget::selectedItems() const
{
    return AllItems(*m_selectedDocumentsListWidget);
}

// Returns copies of the records stored with the rows when they were added; the server is not asked
// again.
Documents SelectDocumentsWidget::selectedDocuments() const
{
    Documents documents;
    for (Document const& document : ItemRecords<Document>(selectedItems())) {
        *documents.add_document() = document;
    }
    return documents;
}

// Leaves the selected list alone, so the user's choice survives a change of folder.
void SelectDocumentsWidget::clear()
{
    m_unselectedDocumentsListWidget->clear();
    m_foldersListWidget->clear();
}

// Starts at the folders whose parent id is 0. The history is emptied first, so that after the read
// the back stack holds just that 0 and Back has nowhere to go. The Home button comes here too.
void SelectDocumentsWidget::init()
{
    m_backStack.clear();
    m_forwardStack.clear();
    selectFolder(0);
}

void SelectDocumentsWidget::folderItemDoubleClicked(QListWidgetItem* item)
{
    if (!item) {
        return;
    }
    // A row whose record cannot be read back is ignored.
    if (const std::optional<Folder> folder = ItemRecord<Folder>(*item)) {
        selectFolder(folder->folder_id());
    }
}

// Mode 2 follows a read that found folders, so the keyboard can be used on the list at once.
void SelectDocumentsWidget::enterMode(int mode)
{
    if (mode == 2) {
        m_foldersListWidget->setFocus(Qt::OtherFocusReason);
    }
}

// The top of the back stack is the folder on show, so going back takes two entries. With 0, 5, 9
// on it, 9 moves to the forward stack and 5 is taken off as well, because selectFolder puts it
// back when it has been read: the stack ends as 0, 5.
void SelectDocumentsWidget::undoSelectFolder()
{
    if (m_backStack.size() < 2) {
        return;
    }
    const std::uint32_t shown = m_backStack.back();
    m_backStack.pop_back();
    const std::uint32_t previous = m_backStack.back();
    m_backStack.pop_back();
    m_forwardStack.push_back(shown);
    selectFolder(previous);
}

void SelectDocumentsWidget::selectHomeFolder()
{
    init();
}

// Takes the folder off the forward stack, and selectFolder adds it to the back stack. After the
// step back from 9 to 5, this shows 9 again and leaves the back stack as 0, 5, 9.
void SelectDocumentsWidget::redoSelectFolder()
{
    if (m_forwardStack.empty()) {
        return;
    }
    const std::uint32_t next = m_forwardStack.back();
    m_forwardStack.pop_back();
    selectFolder(next);
}

// Both modes touch Include alone, which needs at least one marked folder.
void SelectDocumentsWidget::foldersListWidgetItemSelectionChanged()
{
    emit setMode(m_foldersListWidget->selectedItems().isEmpty() ? 3 : 4);
}

// Shows the direct subfolders of one folder, 0 being the top level. The folder and middle lists
// are emptied before the read, so after a failure they stay empty and the include buttons go off
// with mode 1.
void SelectDocumentsWidget::selectFolder(unsigned int folderId)
{
    // Returns before anything is cleared, so without a user the lists stay as they are.
    if (m_userId == 0) {
        return;
    }
    clear();

    // For user 7 and folder 0 this asks for rows with folder_user_id equal to 7 and
    // folder_parent_id equal to 0.
    const std::string where =
        (boost::format("%1% = %2% AND %3% = %4%") % "folder_user_id" % db2sql_cast<Db2Type::INTEGER>(m_userId)
         % "folder_parent_id" % db2sql_cast<Db2Type::INTEGER>(folderId))
            .str();
    SelectFolderReply reply;
    if (DirectExchange(common::SelectFolderOp, common::NoOp,
                       DefaultSelectFolderRequest(where, "folder_name", "vesk_folder"), reply, LogFailedLookUp)) {
        {
            const ListFill fill(*m_foldersListWidget);
            const QIcon icon(FolderIcon);
            for (Folder const& folder : reply.folder()) {
                AddRecordItem(*m_foldersListWidget, folder, FolderType, folderText(folder), icon);
            }
        }
        // Recorded after a successful read, so a folder that could not be read does not enter the
        // history. A folder without subfolders is recorded like the others.
        m_backStack.push_back(folderId);
    } else {
        WarnFailedLookUp(m_foldersListWidget->window());
    }
    emit setMode(m_foldersListWidget->count() > 0 ? 2 : 1);
}

// Moves the documents of the marked folders into the middle list and takes those folders out of
// the left one.
void SelectDocumentsWidget::include()
{
    QList<QListWidgetItem*> const selected = m_foldersListWidget->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    // Every folder is read before any row is shown: one that cannot be read
    // fails the whole include, which leaves both lists as they were, so that
    // no part passes for all the chosen folders hold and the user can try
    // again.
    std::vector<Document> found;
    for (Folder const& folder : ItemRecords<Folder>(selected)) {
        if (!readFolderDocuments(folder, found)) {
            WarnFailedLookUp(m_foldersListWidget->window());
            return;
        }
    }
    includeDocuments(found);
    {
        const ListFill fill(*m_foldersListWidget);
        DeleteSelectedItems(*m_foldersListWidget);
    }
    // Called directly, so that Include goes off whether or not the deletion reports a change of
    // selection.
    foldersListWidgetItemSelectionChanged();
    // The counts are taken after both lists have changed. If the last folder was included, mode 6
    // turns both include buttons off. The second line looks at the whole middle list, so Add All
    // stays on for documents from an earlier include even if these folders held none.
    emit setMode(m_foldersListWidget->count() > 0 ? 5 : 6);
    emit setMode(m_unselectedDocumentsListWidget->count() > 0 ? 8 : 7);
}

// Works through the selection, so after a failed read the folders stay marked and Include can be
// tried again. With an empty list include returns at once.
void SelectDocumentsWidget::includeAll()
{
    m_foldersListWidget->selectAll();
    include();
}

// Appends the documents lying directly in the folder; those in its subfolders are not read. On
// failure found is left as it was.
bool SelectDocumentsWidget::readFolderDocuments(Folder const& folder, std::vector<Document>& found) const
{
    db2sql_cast<Db2Type::INTEGER> const userId(m_userId);
    db2sql_cast<Db2Type::INTEGER> const folderId(folder.folder_id());
    // The exclusion part is added just when there are ids to exclude, because an empty NOT IN list
    // is not valid SQL.
    const std::string where = m_excludedDocumentIds.empty()
        ? (boost::format("(%1% = %2%) AND (%3% = %4%)") % "document_user_id" % userId % "document_folder_id" % folderId)
              .str()
        : (boost::format("(%1% = %2%) AND (%3% = %4%) AND (%5% NOT IN (%6%))") % "document_user_id" % userId
           % "document_folder_id" % folderId % "document_id" % IdList(m_excludedDocumentIds))
              .str();
    SelectDocumentReply reply;
    if (!DirectExchange(common::SelectDocumentOp, common::NoOp,
                        DefaultSelectDocumentRequest(where, "document_name", "vesk_document"), reply,
                        LogFailedLookUp)) {
        return false;
    }
    found.insert(found.end(), reply.document().begin(), reply.document().end());
    return true;
}

// Adds the documents that neither list holds yet. The ids are gathered once, before the loop, and
// not again for each document.
void SelectDocumentsWidget::includeDocuments(std::vector<Document> const& documents)
{
    std::unordered_set<std::uint32_t> listed = ListedIds<Document>(*m_unselectedDocumentsListWidget);
    const std::unordered_set<std::uint32_t> added = ListedIds<Document>(*m_selectedDocumentsListWidget);
    const ListFill fill(*m_unselectedDocumentsListWidget);
    for (Document const& document : documents) {
        // The insert into listed fails for an id already in the middle list and for a second copy
        // within documents. With 4 in the middle list and 7 selected, the ids 4, 7, 9, 9 add a
        // single row, for 9.
        if (added.count(document.document_id()) == 0 && listed.insert(document.document_id()).second) {
            includeDocument(document);
        }
    }
}

// Does not look for duplicates; includeDocuments has filtered them out by then.
void SelectDocumentsWidget::includeDocument(Document const& document)
{
    AddRecordItem(*m_unselectedDocumentsListWidget, document, DocumentType, documentText(document), m_documentIcon);
}

// Compares by id, so a document renamed since it was added still counts as the same. The ids are
// collected from the list on each call, which suits the single additions made by addDocument.
bool SelectDocumentsWidget::isDocumentAdded(Document const& document) const
{
    return ListedIds<Document>(*m_selectedDocumentsListWidget).count(document.document_id()) > 0;
}
