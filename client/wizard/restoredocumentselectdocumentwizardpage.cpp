/*
 * Finds the user's documents deleted within a time window and lets the user pick one, a revision
 * of it and a destination. Entering the page or changing either end of the window empties both
 * lists and fills the table from the server; a click on a row then fills the revision list. What
 * later steps need travels as item data under the roles below, and choice() gathers it from the
 * two selections. isComplete() and validatePage() build on choice(), the first to enable Next, the
 * second to hand the values to the wizard.
 */
#include "wizard/restoredocumentselectdocumentwizardpage.h"

#include "wizard/restoredestination.h"
#include "wizard/restoredocumentqueries.h"
#include "wizard/restoredocumentwizard.h"

#include "core/lib/registry.h"
#include "gui/dialog/documentrevisiondialog.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/lib/directexchange.h"
#include "gui/lib/qutils.h"

#include "selectdocumentreply.pb.h"

#include <QDateTime>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

// The data of the table's cells and the list's items.
int const DocumentIdRole = 1001;
// The number is also SysEndRole's. Only the widget keeps the two apart, so a table cell must be
// read with this role and a list item with the other.
int const DocumentNameRole = 1002; // table: the document's last name
int const SysEndRole = 1002; // list: the revision's sys_end as received
int const FolderIdRole = 1003;

int const NameColumn = 0;
int const DeletedColumn = 1;

char const* const DateTimeEditFormat = "yyyy-MM-dd HH:mm:ss";
// The window's ends as the server compares them with sys_end.
char const* const WindowEndFormat = "yyyy-MM-dd HH:mm:ss.zzz";

// An item that never got the role holds an invalid variant, whose conversion fails; 0 is refused
// as well, so a value returned here can be used as an id.
std::optional<unsigned> NonZeroUnsigned(QVariant const& value)
{
    bool converted = false;
    unsigned const number = value.toUInt(&converted);
    return converted && number != 0 ? std::optional<unsigned>(number) : std::nullopt;
}

// The edits hold local time while sys_end is compared in UTC, so the conversion comes before the
// formatting: 14:30:00 in a zone two hours ahead of UTC becomes 12:30:00.000. The C locale keeps
// the digits the same whatever the user's language is.
QString WindowEndText(QDateTime const& local)
{
    return QLocale::c().toString(local.toUTC(), QString::fromLatin1(WindowEndFormat));
}

std::string Utf8(QString const& text)
{
    return text.toUtf8().toStdString();
}

// The maximum goes in before the value, because Qt pulls a value beyond the maximum back to it.
// Neither end of the window can therefore pass the maximum.
void SetUpDateTimeEdit(QDateTimeEdit* edit, QDateTime const& value, QDateTime const& maximum)
{
    edit->setMaximumDateTime(maximum);
    edit->setDateTime(value);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QString::fromLatin1(DateTimeEditFormat));
}

// One row of the deleted documents: the document's id, the end of its last
// revision and, when found, its last name and folder.
struct DeletedDocument
{
    unsigned documentId;
    std::string sysEnd;
    std::optional<Document> lastRevision;
};

// Both cells get the same data, so a click on either column, or whichever cell a selection lists
// first, leads to the same document. Without a last revision there is no name or folder to store,
// and the row gets no items.
void SetDeletedDocumentRow(QTableWidget& table, int row, DeletedDocument const& deleted)
{
    if (!deleted.lastRevision) {
        return;
    }
    const QString name = QString::fromStdString(deleted.lastRevision->document_name());
    QTableWidgetItem* const nameItem = new QTableWidgetItem(QIcon(":icons/32x32/document_empty_clock_back.png"), name);
    QTableWidgetItem* const deletedItem = new QTableWidgetItem(
        QIcon(":icons/32x32/clock_back.png"), LocalRevisionText(QString::fromStdString(deleted.sysEnd)));
    for (QTableWidgetItem* const item : {nameItem, deletedItem}) {
        item->setData(DocumentIdRole, deleted.documentId);
        item->setData(DocumentNameRole, name);
        item->setData(FolderIdRole, deleted.lastRevision->document_folder_id());
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    table.setItem(row, NameColumn, nameItem);
    table.setItem(row, DeletedColumn, deletedItem);
}

} // namespace

RestoreDocumentSelectDocumentWizardPage::RestoreDocumentSelectDocumentWizardPage(QWidget* parent)
    : QWizardPage(parent)
    , m_fromDateTimeEdit(new QDateTimeEdit)
    , m_toDateTimeEdit(new QDateTimeEdit)
    , m_documentsTableWidget(new QTableWidget(0, 2))
    , m_revisionsListWidget(new QListWidget)
    , m_originalFolderRadioButton(new QRadioButton(tr("OriginalFolder")))
    , m_selectedFolderRadioButton(new QRadioButton(tr("SelectedFolder")))
    , m_checkedFolderGone(false)
{
    setTitle(QWizardPage::tr("RestoreDocumentSelectDocumentWizardPageTitle"));
    setSubTitle(QWizardPage::tr("RestoreDocumentSelectDocumentWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/recycle.png"));
    initializeWidgets();
    initializeLayout();

    // Registered with their default properties; going Back from this page
    // returns each control to its value of now.
    registerField("fromDateTimeEdit", m_fromDateTimeEdit);
    registerField("toDateTimeEdit", m_toDateTimeEdit);
    registerField("revisionsListWidget", m_revisionsListWidget);
    registerField("originalFolderRadioButton", m_originalFolderRadioButton);
    registerField("selectedFolderRadioButton", m_selectedFolderRadioButton);
}

void RestoreDocumentSelectDocumentWizardPage::initializeWidgets()
{
    // The latest end stays the moment the wizard opened.
    const QDateTime now = QDateTime::currentDateTime();
    SetUpDateTimeEdit(m_fromDateTimeEdit, now.addDays(-1), now);
    SetUpDateTimeEdit(m_toDateTimeEdit, now, now);
    // Connected only now that both edits hold their first values: with the slots attached, setting
    // them would query the server from within the constructor.
    connect(m_fromDateTimeEdit, &QDateTimeEdit::dateTimeChanged, this,
            &RestoreDocumentSelectDocumentWizardPage::fromDateTimeChanged);
    connect(m_toDateTimeEdit, &QDateTimeEdit::dateTimeChanged, this,
            &RestoreDocumentSelectDocumentWizardPage::toDateTimeChanged);

    m_documentsTableWidget->setHorizontalHeaderLabels({tr("TableWidgetHeader1"), tr("TableWidgetHeader2")});
    // With whole rows and a single selection, selectedItems() holds the cells of at most one row,
    // which is what choice() counts on.
    m_documentsTableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_documentsTableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    m_documentsTableWidget->setSortingEnabled(true);
    m_documentsTableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_documentsTableWidget->horizontalHeader()->show();
    m_documentsTableWidget->verticalHeader()->hide();
    connect(m_documentsTableWidget, &QTableWidget::itemClicked, this,
            &RestoreDocumentSelectDocumentWizardPage::documentsTableWidgetItemClicked);

    connect(m_revisionsListWidget, &QListWidget::itemDoubleClicked, this,
            &RestoreDocumentSelectDocumentWizardPage::revisionsListWidgetItemDoubleClicked);
}

void RestoreDocumentSelectDocumentWizardPage::initializeLayout()
{
    QGroupBox* const searchGroupBox = new QGroupBox(tr("SearchGroupBox"));
    QHBoxLayout* const searchRow = new QHBoxLayout(searchGroupBox);
    // At the wizard's narrowest the sentence takes two lines rather than
    // losing its end.
    QLabel* const searchLabel = new QLabel(tr("SearchGroupLabel"));
    searchLabel->setWordWrap(true);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_fromDateTimeEdit);
    searchRow->addWidget(new QLabel(tr("SearchGroupConjunctionLabel")));
    searchRow->addWidget(m_toDateTimeEdit);
    searchRow->addStretch();

    QGroupBox* const documentGroupBox = new QGroupBox(tr("DocumentGroupBox"));
    QHBoxLayout* const documentRow = new QHBoxLayout(documentGroupBox);
    documentRow->addWidget(m_documentsTableWidget, 7);
    documentRow->addWidget(m_revisionsListWidget, 3);

    QGroupBox* const folderGroupBox = new QGroupBox(tr("DocumentFolderGroupBox"));
    QVBoxLayout* const folderColumn = new QVBoxLayout(folderGroupBox);
    folderColumn->addWidget(m_originalFolderRadioButton);
    folderColumn->addWidget(m_selectedFolderRadioButton);

    QVBoxLayout* const layout = new QVBoxLayout;
    layout->addWidget(searchGroupBox);
    layout->addWidget(documentGroupBox);
    layout->addWidget(folderGroupBox);
    setLayout(layout);
}

// QWizard runs this when the page is reached with Next, and the two date slots call it directly,
// so it has to clear what an earlier listing left. With both lists empty, choice() finds nothing
// until a row is clicked. A direct caller must emit completeChanged() itself.
void RestoreDocumentSelectDocumentWizardPage::initializePage()
{
    m_documentsTableWidget->clearContents();
    m_documentsTableWidget->setRowCount(0);
    m_revisionsListWidget->clear();
    resetFolderChoice();
    populateDeletedDocumentsTable(WindowEndText(m_fromDateTimeEdit->dateTime()),
                                  WindowEndText(m_toDateTimeEdit->dateTime()));
}

// Dropping the cached folder id makes the next check ask the server again, even for the same
// folder. The buttons are enabled because requireFolderChoiceIfGone() may have switched the
// original-folder one off for the previous document.
void RestoreDocumentSelectDocumentWizardPage::resetFolderChoice()
{
    m_checkedFolderId.reset();
    m_originalFolderRadioButton->setEnabled(true);
    m_selectedFolderRadioButton->setEnabled(true);
    m_originalFolderRadioButton->setChecked(true);
}

// Lists first, then asks once per document for its last name and folder: five deleted documents
// cost six exchanges. A failure warns once and returns before the table is touched, so it stays as
// empty as initializePage() left it.
void RestoreDocumentSelectDocumentWizardPage::populateDeletedDocumentsTable(QString const& fromUtc,
                                                                            QString const& toUtc)
{
    // One wait cursor over the listing and every row's look-up.
    const utils::WaitCursor waitCursor(true);
    unsigned const userId = TheRegistry::instance()->getUserId();
    SelectDocumentReply listing;
    if (!DirectExchange(common::SelectDocumentOp, common::RevisionHistoryOp,
                        restorequeries::DeletedDocuments(userId, Utf8(fromUtc), Utf8(toUtc)), listing,
                        LogFailedLookUp)) {
        WarnFailedLookUp(this);
        return;
    }
    // Every row is looked up before the table shows any, so that one failed
    // look-up fails the whole listing instead of leaving it half true.
    std::vector<DeletedDocument> deletedDocuments;
    deletedDocuments.reserve(static_cast<std::size_t>(listing.document_size()));
    for (Document const& entry : listing.document()) {
        DeletedDocument deleted{entry.document_id(), entry.sys_end(), std::nullopt};
        const std::optional<SelectDocumentRequest> request =
            restorequeries::LastRevisionNameAndFolder(userId, deleted.documentId, deleted.sysEnd);
        SelectDocumentReply lastRevision;
        // The request is empty when sys_end is not a well-formed timestamp; the || then stops
        // before *request is read.
        if (!request
            || !DirectExchange(common::SelectDocumentOp, common::NoOp, *request, lastRevision, LogFailedLookUp)) {
            WarnFailedLookUp(this);
            return;
        }
        if (lastRevision.document_size() == 1) {
            deleted.lastRevision = lastRevision.document(0);
        }
        deletedDocuments.push_back(deleted);
    }

    // Rows keep their places while they are filled, then the newest
    // deletion goes first.
    m_documentsTableWidget->setSortingEnabled(false);
    m_documentsTableWidget->setRowCount(static_cast<int>(deletedDocuments.size()));
    for (std::size_t row = 0; row < deletedDocuments.size(); ++row) {
        SetDeletedDocumentRow(*m_documentsTableWidget, static_cast<int>(row), deletedDocuments[row]);
    }
    // While sorting is off this only records the column and direction; switching sorting on then
    // sorts once by them.
    m_documentsTableWidget->horizontalHeader()->setSortIndicator(DeletedColumn, Qt::DescendingOrder);
    m_documentsTableWidget->setSortingEnabled(true);
}

void RestoreDocumentSelectDocumentWizardPage::documentsTableWidgetItemClicked(QTableWidgetItem* item)
{
    resetFolderChoice();
    m_revisionsListWidget->clear();
    const std::optional<unsigned> documentId = item ? NonZeroUnsigned(item->data(DocumentIdRole)) : std::nullopt;
    if (documentId) {
        SelectDocumentReply revisions;
        if (DirectExchange(common::SelectDocumentOp, common::RevisionHistoryOp,
                           restorequeries::Revisions(TheRegistry::instance()->getUserId(), *documentId), revisions,
                           LogFailedLookUp)) {
            const QIcon icon(":icons/32x32/clock_forward.png");
            for (Document const& revision : revisions.document()) {
                const QString sysEnd = QString::fromStdString(revision.sys_end());
                QListWidgetItem* const revisionItem =
                    new QListWidgetItem(icon, LocalRevisionText(sysEnd), m_revisionsListWidget);
                revisionItem->setData(DocumentIdRole, revision.document_id());
                // The text as received, not the local one on show: RevisionBody() finds the
                // history row by it, and choice() hands it on.
                revisionItem->setData(SysEndRole, sysEnd);
                revisionItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            }
            // The revision at which the document was deleted, by default.
            if (m_revisionsListWidget->count() > 0) {
                // Revisions() asks for the newest first, so that is row 0. Making it current also
                // selects it, which lets one click on a document complete the page.
                m_revisionsListWidget->setCurrentRow(0);
            }
        } else {
            WarnFailedLookUp(this);
        }
    }
    emit completeChanged();
}

// A preview only: the wizard's properties stay as they are. Missing data, a request that could not
// be built and a reply without exactly one row end it without a message; a failed exchange warns
// the user.
void RestoreDocumentSelectDocumentWizardPage::revisionsListWidgetItemDoubleClicked(QListWidgetItem* item)
{
    if (!item) {
        return;
    }
    const std::optional<unsigned> documentId = NonZeroUnsigned(item->data(DocumentIdRole));
    const QString sysEnd = item->data(SysEndRole).toString();
    if (!documentId || sysEnd.isEmpty()) {
        return;
    }
    const std::optional<SelectDocumentRequest> request =
        restorequeries::RevisionBody(TheRegistry::instance()->getUserId(), *documentId, Utf8(sysEnd));
    SelectDocumentReply reply;
    if (!request) {
        return;
    }
    if (!DirectExchange(common::SelectDocumentOp, common::NoOp, *request, reply, LogFailedLookUp)) {
        WarnFailedLookUp(this);
        return;
    }
    if (reply.document_size() != 1) {
        return;
    }
    DocumentRevisionDialog dialog(QString::fromStdString(reply.document(0).document_name()), sysEnd,
                                  QString::fromStdString(reply.document(0).document_body()), this);
    dialog.exec();
}

// Keeps the start before the end. The end moves to a day after the new start or, when that would
// reach the latest moment allowed, the window becomes the last day before it. With the latest at
// day 10, 12:00, and the end on day 4, a start on day 5 moves the end to day 6 at the same hour; a
// start on day 9, 18:00, would need day 10, 18:00, so the window becomes day 9, 12:00, to day 10,
// 12:00.
void RestoreDocumentSelectDocumentWizardPage::fromDateTimeChanged(QDateTime const& dateTime)
{
    if (dateTime >= m_toDateTimeEdit->dateTime()) {
        // Setting an edit below runs its slot at once through dateTimeChanged. The chain ends
        // because Qt emits nothing when the value is unchanged.
        const QDateTime latest = m_toDateTimeEdit->maximumDateTime();
        if (dateTime.addDays(1) < latest) {
            m_toDateTimeEdit->setDateTime(dateTime.addDays(1));
        } else {
            m_fromDateTimeEdit->setDateTime(latest.addDays(-1));
            m_toDateTimeEdit->setDateTime(latest);
        }
    }
    initializePage();
    emit completeChanged();
}

// Here the start gives way: an end set to day 3, 09:00, while the start is on day 4 moves the
// start to day 2, 09:00.
void RestoreDocumentSelectDocumentWizardPage::toDateTimeChanged(QDateTime const& dateTime)
{
    if (m_fromDateTimeEdit->dateTime() >= dateTime) {
        m_fromDateTimeEdit->setDateTime(dateTime.addDays(-1));
    }
    initializePage();
    emit completeChanged();
}

std::optional<RestoreDocumentSelectDocumentWizardPage::Choice> RestoreDocumentSelectDocumentWizardPage::choice() const
{
    QList<QTableWidgetItem*> const documents = m_documentsTableWidget->selectedItems();
    QList<QListWidgetItem*> const revisions = m_revisionsListWidget->selectedItems();
    if (documents.isEmpty() || revisions.isEmpty()) {
        return std::nullopt;
    }
    QTableWidgetItem const* const document = documents.first();
    const std::optional<unsigned> documentId = NonZeroUnsigned(document->data(DocumentIdRole));
    const QString documentName = document->data(DocumentNameRole).toString();
    bool folderConverted = false;
    unsigned const folderId = document->data(FolderIdRole).toUInt(&folderConverted);
    const QString sysEnd = revisions.first()->data(SysEndRole).toString();
    // The folder is judged by its conversion and not by its value, because 0 is the home folder
    // and a valid answer.
    if (!documentId || documentName.isEmpty() || !folderConverted || sysEnd.isEmpty()) {
        return std::nullopt;
    }
    return Choice{*documentId, documentName, folderId, sysEnd};
}

// QWizard asks this to enable Next, and although it is const it can query the server and switch
// the radio buttons. A folder that is gone does not make the page incomplete; it sends the user
// through the folder page instead.
bool RestoreDocumentSelectDocumentWizardPage::isComplete() const
{
    const std::optional<Choice> chosen = choice();
    if (!chosen) {
        return false;
    }
    if (chosen->folderId != 0) {
        requireFolderChoiceIfGone(chosen->folderId);
    }
    return true;
}

void RestoreDocumentSelectDocumentWizardPage::requireFolderChoiceIfGone(unsigned folderId) const
{
    // An empty optional differs from every id, so the first call after resetFolderChoice() asks
    // the server.
    if (m_checkedFolderId != folderId) {
        // A failed look-up (logged) counts as a folder gone: the folder
        // page then checks whatever the user picks.
        const std::optional<Folder> folder = RestoreDocumentWizard::GetFolder(folderId);
        m_checkedFolderId = folderId;
        // GetFolder() returns an empty optional for a failed exchange and a Folder with id 0 when
        // none was found.
        m_checkedFolderGone = !folder || folder->folder_id() == 0;
    }
    if (m_checkedFolderGone) {
        m_originalFolderRadioButton->setEnabled(false);
        m_selectedFolderRadioButton->setChecked(true);
    }
}

bool RestoreDocumentSelectDocumentWizardPage::validatePage()
{
    RestoreDocumentWizard* const restoreWizard = RestoreWizardOf(wizard());
    if (!restoreWizard) {
        return false;
    }
    // The earlier choice is cleared before the new one is stored, so values of two documents
    // cannot mix.
    restoreWizard->clearRestoreProperties();
    const std::optional<Choice> chosen = choice();
    if (!chosen) {
        return false;
    }
    // These names must match the ones RestoreDocumentWizard::hasChosenRevision() reads back.
    restoreWizard->setProperty("documentId", chosen->documentId);
    restoreWizard->setProperty("documentName", chosen->documentName);
    restoreWizard->setProperty("documentSysEnd", chosen->sysEnd);
    if (m_selectedFolderRadioButton->isChecked()) {
        return true;
    }
    return AcceptRestoreDestination(this, wizard(), chosen->folderId);
}

// Follows the same pair of buttons as validatePage(): with the original folder the destination is
// settled there, so the folder page is skipped.
int RestoreDocumentSelectDocumentWizardPage::nextId() const
{
    return m_originalFolderRadioButton->isChecked() ? RestoreDocumentWizard::ConfirmationPage
                                                    : RestoreDocumentWizard::SelectFolderPage;
}
