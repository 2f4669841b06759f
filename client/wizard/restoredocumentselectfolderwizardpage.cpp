/*
 * Lets the user browse the folders level by level and pick the one that takes the document.
 * selectFolder() does the listing for every move, and it alone adds to m_backHistory, once the
 * listing has arrived; Home, Back and Forward first take entries off the histories and then call
 * it. Each listing and each click emits completeChanged(), so that isComplete() is asked again.
 * validatePage() reads the folder from the list's selection, not from the histories.
 */
#include "wizard/restoredocumentselectfolderwizardpage.h"

#include "wizard/restoredestination.h"
#include "wizard/restoredocumentqueries.h"
#include "wizard/restoredocumentwizard.h"

#include "core/lib/registry.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/lib/directexchange.h"
#include "gui/lib/itemdata.h"
#include "gui/lib/listfill.h"

#include "selectfolderreply.pb.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

RestoreDocumentSelectFolderWizardPage::RestoreDocumentSelectFolderWizardPage(QWidget* parent)
    : QWizardPage(parent)
    , m_foldersListWidget(new QListWidget)
    , m_backToolButton(new QToolButton)
    , m_homeToolButton(new QToolButton)
    , m_forwardToolButton(new QToolButton)
{
    setTitle(QWizardPage::tr("RestoreDocumentSelectFolderWizardPageTitle"));
    setSubTitle(QWizardPage::tr("RestoreDocumentSelectFolderWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/folder.png"));
    initializeWindow();
    initializeLayout();
}

void RestoreDocumentSelectFolderWizardPage::initializeWindow()
{
    m_backToolButton->setArrowType(Qt::LeftArrow);
    m_homeToolButton->setIcon(QIcon(":icons/32x32/home.png"));
    m_forwardToolButton->setArrowType(Qt::RightArrow);
    connect(m_backToolButton, &QToolButton::clicked, this, &RestoreDocumentSelectFolderWizardPage::undoSelectFolder);
    connect(m_homeToolButton, &QToolButton::clicked, this, &RestoreDocumentSelectFolderWizardPage::selectHomeFolder);
    connect(m_forwardToolButton, &QToolButton::clicked, this, &RestoreDocumentSelectFolderWizardPage::redoSelectFolder);
    connect(m_foldersListWidget, &QListWidget::itemClicked, this,
            &RestoreDocumentSelectFolderWizardPage::folderItemClicked);
    connect(m_foldersListWidget, &QListWidget::itemDoubleClicked, this,
            &RestoreDocumentSelectFolderWizardPage::folderItemDoubleClicked);
}

void RestoreDocumentSelectFolderWizardPage::initializeLayout()
{
    // The buttons sit as a group a little left of the middle.
    QHBoxLayout* const buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addStretch();
    for (QToolButton* const button : {m_backToolButton, m_homeToolButton, m_forwardToolButton}) {
        buttonRow->addStretch();
        buttonRow->addWidget(button);
    }
    for (int stretch = 0; stretch < 3; ++stretch) {
        buttonRow->addStretch();
    }
    QVBoxLayout* const layout = new QVBoxLayout;
    layout->addLayout(buttonRow);
    layout->addWidget(m_foldersListWidget);
    setLayout(layout);
}

void RestoreDocumentSelectFolderWizardPage::initializePage()
{
    selectHomeFolder();
}

// A caller that goes back to a folder must take its old entry off m_backHistory first, or the
// folder would be there twice. A failed exchange leaves the list empty, warns the user and adds
// nothing to the history.
void RestoreDocumentSelectFolderWizardPage::selectFolder(unsigned folderId)
{
    m_foldersListWidget->clear();
    SelectFolderReply reply;
    if (DirectExchange(common::SelectFolderOp, common::NoOp,
                       restorequeries::Subfolders(TheRegistry::instance()->getUserId(), folderId), reply,
                       LogFailedLookUp)) {
        {
            const ListFill fill(*m_foldersListWidget);
            const QIcon icon(":icons/32x32/folder.png");
            for (Folder const& folder : reply.folder()) {
                // The item carries the folder record, which ItemRecord<Folder>() reads back on a
                // double click and in validatePage().
                AddRecordItem(*m_foldersListWidget, folder, FolderType, QString::fromStdString(folder.folder_name()),
                              icon);
            }
        }
        m_backHistory.push_back(folderId);
    } else {
        WarnFailedLookUp(this);
    }
    emit completeChanged();
}

// Entering folder 7 from home and pressing Back leaves 0 in one history and 7 in the other, so
// this is false although home is listed. Pressing Home empties both and, once home is listed,
// makes it true again.
bool RestoreDocumentSelectFolderWizardPage::isHomeFolderSelected() const
{
    return m_backHistory.size() == 1 && m_forwardHistory.empty();
}

void RestoreDocumentSelectFolderWizardPage::selectHomeFolder()
{
    m_backHistory.clear();
    m_forwardHistory.clear();
    selectFolder(0);
}

void RestoreDocumentSelectFolderWizardPage::folderItemClicked(QListWidgetItem*)
{
    emit completeChanged();
}

void RestoreDocumentSelectFolderWizardPage::folderItemDoubleClicked(QListWidgetItem* item)
{
    if (!item) {
        return;
    }
    if (const std::optional<Folder> folder = ItemRecord<Folder>(*item)) {
        selectFolder(folder->folder_id());
    }
}

// With 0, 7, 9 in m_backHistory, 9 goes to m_forwardHistory, 7 comes off too, and selectFolder(7)
// puts it back, leaving 0, 7. With fewer than two entries there is nothing to return to.
void RestoreDocumentSelectFolderWizardPage::undoSelectFolder()
{
    if (m_backHistory.size() < 2) {
        return;
    }
    unsigned const browsed = m_backHistory.back();
    m_backHistory.pop_back();
    unsigned const previous = m_backHistory.back();
    m_backHistory.pop_back();
    m_forwardHistory.push_back(browsed);
    selectFolder(previous);
}

// The reverse of Back: with 0, 7 browsed and 9 in m_forwardHistory, 9 moves over and the history
// is 0, 7, 9 again.
void RestoreDocumentSelectFolderWizardPage::redoSelectFolder()
{
    if (m_forwardHistory.empty()) {
        return;
    }
    unsigned const next = m_forwardHistory.back();
    m_forwardHistory.pop_back();
    selectFolder(next);
}

// An empty selection is enough only while isHomeFolderSelected() holds. The revision must already
// be with the wizard, where the document page's validatePage() puts it.
bool RestoreDocumentSelectFolderWizardPage::isComplete() const
{
    RestoreDocumentWizard const* const restoreWizard = RestoreWizardOf(wizard());
    if (!restoreWizard || (!isHomeFolderSelected() && m_foldersListWidget->selectedItems().isEmpty())) {
        return false;
    }
    return restoreWizard->hasChosenRevision();
}

bool RestoreDocumentSelectFolderWizardPage::validatePage()
{
    unsigned folderId = 0;
    QList<QListWidgetItem*> const selected = m_foldersListWidget->selectedItems();
    if (!selected.isEmpty()) {
        const std::optional<Folder> folder = ItemRecord<Folder>(*selected.first());
        // A selected item without a readable record stops the page; going on would take the home
        // folder, as folderId is still 0.
        if (!folder) {
            return false;
        }
        folderId = folder->folder_id();
    }
    return AcceptRestoreDestination(this, wizard(), folderId);
}
