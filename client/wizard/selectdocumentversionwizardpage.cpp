/*
 * Lets the user pick the current version or an earlier revision, with the revisions fetched on
 * demand. The toggled signal of the current-version button drives the page: unchecking it runs
 * toggleCurrentVersion, which calls listRevisions, which sends the EarlierRevisions request and
 * lists the starts that pass IsTimestamp. With nothing to list, the slot checks the current
 * version again. The outcome leaves the page through the registered fields and
 * revisionHistoryListWidgetItem.
 */
#include "wizard/selectdocumentversionwizardpage.h"

#include "wizard/restoredocumentqueries.h"
#include "wizard/revisionhistorylistwidget.h"

#include "core/lib/registry.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/timestamp.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/lib/directexchange.h"

#include "selectdocumentreply.pb.h"
#include "selectdocumentrequest.pb.h"

#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

#include <boost/format.hpp>

#include <stdexcept>

namespace {

// The user's earlier revisions of the document, newest first: the current
// row, whose sys_end is still open, is left out.
SelectDocumentRequest EarlierRevisions(unsigned userId, unsigned documentId)
{
    SelectDocumentRequest request;
    request.add_table_name("vesk_document");
    DocumentColumns* const columns = request.mutable_document_columns();
    columns->set_document_id("document_id");
    columns->set_sys_start("sys_start");
    columns->set_sys_end("sys_end");
    SqlClauses* const clauses = request.mutable_sql_clauses();
    clauses->set_for_clause(restorequeries::HistoryForClause);
    // Six placeholders take six arguments; boost::format throws when the counts differ. The first
    // two pairs keep to this user's rows of this document, and the last drops the row whose
    // sys_end equals timestamp::Never.
    clauses->add_where_clause((boost::format("%1% = %2% AND %3% = %4% AND %5% <> '%6%'") % "document_user_id"
                               % db2sql_cast<Db2Type::INTEGER>(userId) % "document_id"
                               % db2sql_cast<Db2Type::INTEGER>(documentId) % "sys_end" % timestamp::Never)
                                  .str());
    // Descending start order puts the latest earlier revision first, the row toggleCurrentVersion
    // selects.
    clauses->add_order_by_clause((boost::format("%1% DESC") % "sys_start").str());
    return request;
}

// A revision's start goes into the key and from there into later queries,
// so only a well-formed timestamp is offered.
bool IsTimestamp(std::string const& text)
{
    try {
        db2sql::requireTimestamp(text);
        return true;
    } catch (std::invalid_argument const& error) {
        qWarning("Document version: a revision's start is not a timestamp (%s); it is not listed.", error.what());
        return false;
    }
}

} // namespace

SelectDocumentVersionWizardPage::SelectDocumentVersionWizardPage(QWidget* parent, unsigned int documentId)
    : QWizardPage(parent)
    , m_documentId(documentId)
    , m_currentVersionRadioButton(new QRadioButton)
    , m_previousVersionRadioButton(new QRadioButton)
    , m_revisionHistoryListWidget(new RevisionHistoryListWidget)
{
    initializeWindow();
    initializeWidgets();
}

void SelectDocumentVersionWizardPage::initializeWindow()
{
    setTitle(QWizardPage::tr("SelectDocumentVersionWizardPageTitle"));
    setSubTitle(QWizardPage::tr("SelectDocumentVersionWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/document_empty_clock_back.png"));
}

void SelectDocumentVersionWizardPage::initializeWidgets()
{
    m_revisionHistoryListWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    m_revisionHistoryListWidget->hide();
    registerField("revisionDateTime", m_revisionHistoryListWidget, "revisionDateTime");
    registerField("revisionSysStart", m_revisionHistoryListWidget, "revisionSysStart");

    m_currentVersionRadioButton->setText(QWizardPage::tr("CurrentVersion"));
    // Checked before toggled is connected, so building the page sends no request.
    m_currentVersionRadioButton->setChecked(true);
    registerField("currentVersion", m_currentVersionRadioButton);
    m_previousVersionRadioButton->setText(QWizardPage::tr("PreviousVersion"));
    registerField("previousVersion", m_previousVersionRadioButton);

    QLabel* const line = new QLabel;
    line->setFrameStyle(QFrame::HLine | QFrame::Raised);

    QVBoxLayout* const layout = new QVBoxLayout;
    layout->addWidget(m_currentVersionRadioButton);
    layout->addWidget(m_previousVersionRadioButton);
    layout->addWidget(line);
    layout->addWidget(m_revisionHistoryListWidget);
    // setLayout makes this page the parent of the widgets. Sharing a parent is what makes the two
    // radio buttons exclude each other, and toggleCurrentVersion relies on that.
    setLayout(layout);

    // Checking the previous version unchecks this one, which does the work.
    connect(m_currentVersionRadioButton, &QRadioButton::toggled, this,
            &SelectDocumentVersionWizardPage::toggleCurrentVersion);
}

// Replaces QWizardPage's version, which would reset the fields to their initial values on Back;
// the choice made here stays.
void SelectDocumentVersionWizardPage::cleanupPage()
{
}

QListWidgetItem* SelectDocumentVersionWizardPage::revisionHistoryListWidgetItem() const
{
    // The item remains the list's own. toggleCurrentVersion clears the list at each switch, so the
    // pointer should not be kept beyond that.
    QList<QListWidgetItem*> const selectedItems = m_revisionHistoryListWidget->selectedItems();
    Q_ASSERT_X(selectedItems.count() <= 1, "revisionHistoryListWidgetItem", "1 == selectedItems.count()");
    return selectedItems.isEmpty() ? nullptr : selectedItems.first();
}

void SelectDocumentVersionWizardPage::toggleCurrentVersion(bool state)
{
    // Cleared on both paths: no chosen revision lingers behind the current version, and a new
    // listing does not repeat old rows.
    m_revisionHistoryListWidget->clear();
    if (state) {
        m_revisionHistoryListWidget->hide();
        return;
    }
    if (listRevisions()) {
        m_revisionHistoryListWidget->scrollToTop();
        m_revisionHistoryListWidget->setCurrentRow(0);
        m_revisionHistoryListWidget->show();
        m_revisionHistoryListWidget->setFocus();
    } else {
        m_revisionHistoryListWidget->hide();
        // This fires toggled(true) and so runs this slot again from within itself; the inner call
        // takes the early return above, so it does not loop.
        m_currentVersionRadioButton->setChecked(true);
        m_currentVersionRadioButton->setFocus();
    }
}

bool SelectDocumentVersionWizardPage::listRevisions()
{
    SelectDocumentReply reply;
    if (!DirectExchange(common::SelectDocumentOp, common::RevisionHistoryOp,
                        EarlierRevisions(TheRegistry::instance()->getUserId(), m_documentId), reply, LogFailedLookUp)) {
        // Said, so that the failure does not read as a document without
        // earlier revisions.
        WarnFailedLookUp(this);
        return false;
    }
    for (Document const& revision : reply.document()) {
        if (IsTimestamp(revision.sys_start())) {
            m_revisionHistoryListWidget->addRevision(QString::fromStdString(revision.sys_start()));
        }
    }
    // Counts the rows listed, not the rows received: of three revisions with one malformed start,
    // two are listed and the result is true.
    return m_revisionHistoryListWidget->count() > 0;
}
