/*
 * Leads the restore wizard through its four pages against a scripted server: 0 is the start, 1
 * lists deleted documents and their revisions, 2 browses folders, 3 sums up the choice. init()
 * sets the standing replies and opens a new wizard for each row. Queued replies are used up before
 * the standing ones and in the order queued, so each test scripts them in the order in which the
 * wizard asks, before the click that makes it ask. Afterwards the recorded requests are parsed and
 * their clauses compared; clearRequests() cuts off what earlier steps sent.
 */
#include "wizard/restoredocumentwizard.h"

#include "gui/body/boundedbody.h"
#include "gui/dialog/documentrevisiondialog.h"
#include "gui/lib/itemdata.h"
#include "library/gui/dialog/pickertesting.h"
#include "resources/translations/translations.h"
#include "support/consoletesting.h"
#include "support/modalboxcloser.h"
#include "support/nestedmarkup.h"
#include "support/textonlybody.h"

#include "selectdocumentreply.pb.h"
#include "selectdocumentrequest.pb.h"
#include "selectfolderreply.pb.h"
#include "selectfolderrequest.pb.h"

#include <QAbstractItemModelTester>
#include <QAbstractTextDocumentLayout>
#include <QDateTimeEdit>
#include <QDir>
#include <QImage>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextObjectInterface>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <vector>

using namespace pickertesting;
using testserver::RecordedRequest;

namespace {

// The same text serves for a failed look-up of documents, revisions and folders.
char const* const LookUpFailedText = "The list could not be read from the server. Please try again.";
char const* const SameNameText = "The selected folder already contains a document with the same name as the name of "
                                 "the document to be restored.";
// Expected both in the query that lists deleted documents and in the one that lists a document's
// revisions.
char const* const HistoryFor =
    "system_time FROM '1753-01-01 00:00:00.000000000000' TO '9999-12-31 00:00:00.000000000000'";

// Deletion times as the server writes them, and as a user in Asia/Kolkata
// (UTC+05:30, the tests' zone) reads them.
char const* const Monday = "2024-03-04 07:08:09.123456789012";
// 07:08:09 plus 5:30 is 12:38:09. The fraction is not shown to the user, though it has to be sent
// back to the server in full.
char const* const MondayLocal = "2024-03-04 12:38:09";
char const* const Tuesday = "2024-03-05 10:00:00.000000000000";
char const* const TuesdayLocal = "2024-03-05 15:30:00";
char const* const Wednesday = "2024-03-06 23:59:59.999999999999";
// Adding 5:30 to 23:59:59 goes past midnight to the 7th. The fraction .999999999999 is cut off and
// not rounded, or this would read 05:30:00.
char const* const WednesdayLocal = "2024-03-07 05:29:59";

// The largest size at which the text layout shows a picture of the document.
QSizeF LargestPicture(QTextDocument* document)
{
    // A default QSizeF is -1 by -1, so a document without pictures gives a negative height, and
    // any picture is larger.
    QSizeF largest;
    // The layout's own handler for images is asked, so the result is the size the layout would use
    // and not what the HTML says.
    QTextObjectInterface* const pictures = document->documentLayout()->handlerForObject(QTextFormat::ImageObject);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A block's text is split into fragments of one format each. A picture is a fragment whose
        // character format is an image format, so each fragment has to be looked at.
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment const fragment = it.fragment();
            if (fragment.charFormat().isImageFormat()) {
                largest =
                    largest.expandedTo(pictures->intrinsicSize(document, fragment.position(), fragment.charFormat()));
            }
        }
    }
    return largest;
}

// Sets just the two columns that the listing and the revisions query ask for, an id and a sys_end;
// the other fields stay unset.
Document Entry(std::uint32_t id, std::string const& sysEnd)
{
    Document document;
    document.set_document_id(id);
    document.set_sys_end(sysEnd);
    return document;
}

// The reply to a row's own look-up, which asks for the name and the folder and not for the id.
Document LastRevision(std::string const& name, std::uint32_t folderId)
{
    Document document;
    document.set_document_name(name);
    document.set_document_folder_id(folderId);
    return document;
}

// A select reply listing the records in its repeated field.
template <typename Reply, typename Record, typename Field>
Reply ReplyListing(std::vector<Record> const& records, Field field)
{
    // field(reply) returns the repeated field, Add() appends an empty record to it, and the
    // assignment copies into that. An empty vector gives a reply with no records, which stands for
    // "nothing found".
    Reply reply;
    for (Record const& record : records) {
        *field(reply)->Add() = record;
    }
    return reply;
}

SelectDocumentReply Documents(std::vector<Document> const& documents)
{
    return ReplyListing<SelectDocumentReply>(documents,
                                             [](SelectDocumentReply& reply) { return reply.mutable_document(); });
}

Folder MakeFolder(std::uint32_t id, std::string const& name)
{
    Folder folder;
    folder.set_folder_id(id);
    folder.set_folder_user_id(LoggedOnUserId);
    folder.set_folder_name(name);
    return folder;
}

SelectFolderReply Folders(std::vector<Folder> const& folders)
{
    return ReplyListing<SelectFolderReply>(folders, [](SelectFolderReply& reply) { return reply.mutable_folder(); });
}

// One deleted document: the listing's entry and its last revision.
struct Deleted
{
    std::uint32_t id;
    // The time of the deletion, since the last history row of a document ends when the document is
    // deleted.
    std::string sysEnd;
    std::string name;
    // 0 stands for the home folder, which has no record of its own and is never looked up by id.
    std::uint32_t folderId;
};

// Texts from top to bottom as the table shows them. A cell without an item counts as empty text,
// so a gap shows up in the comparison instead of crashing the test.
QStringList Column(QTableWidget const* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem const* const item = table->item(row, column);
        texts << (item ? item->text() : QString());
    }
    return texts;
}

} // namespace

// The restore-document wizard against the loopback test server: the
// history queries as the server receives them, each page's completeness,
// the look-ups and what their failures do. The tests run in Asia/Kolkata.
class TestRestoreDocumentWizard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void deletedDocumentsAreQueriedFromTheHistory();
    void deletedDocumentsAreListedNewestDeletionFirst();
    void failedListingClearsTableAndWarns_data();
    void failedListingClearsTableAndWarns();
    void clickedDocumentListsItsRevisionsNewestFirst();
    void failedRevisionsLookUpClearsListAndWarns();
    void changingTheWindowRequeriesAndClearsTheChoice();
    void windowStartStaysBeforeItsEnd_data();
    void windowStartStaysBeforeItsEnd();
    void doubleClickedRevisionIsShownReadOnly();
    void revisionOfAnotherUserIsShownSafely_data();
    void revisionOfAnotherUserIsShownSafely();
    void folderGoneMakesTheUserChooseOne();
    void originalFolderIsCheckedForTheName_data();
    void originalFolderIsCheckedForTheName();
    void apostropheInNameIsDoubledInTheLookUp();
    void folderPageWalksBackHomeAndForward();
    void folderPageNeedsSelectionOnceUserHasMoved();
    void failedFolderListingWarnsAndLeavesPageIncomplete();
    void chosenFolderIsCheckedAndNamedInTheSummary();
    void goingBackToAnotherFolderChangesTheSummary();
    void summaryShowsNamesAsTyped();
    void completeRestoreProperties_data();
    void completeRestoreProperties();

private:
    // Opens the wizard and leaves it on page 0. The standing replies must already be set.
    void open();
    // Scripts the listing and each row's look-up, then enters page 1.
    void enterDocumentPage(std::vector<Deleted> const& deleted);
    void scriptListing(std::vector<Deleted> const& deleted);
    void clickRow(int row);
    void next();
    void back();
    void scriptRevisions(std::uint32_t id, std::vector<std::string> const& sysEnds);
    // Page 1 with one document chosen at its deletion revision.
    void chooseDocument(Deleted const& deleted);
    // Returns copies, so the result stays usable after clearRequests().
    std::vector<RecordedRequest> requestsOf(std::uint32_t majorOpcode) const;
    // The parent ids of the folder listings asked for, in order; look-ups of a single folder are
    // left out.
    QStringList folderListings() const;

    QTableWidget* table() const { return m_wizard->findChild<QTableWidget*>(); }
    QListWidget* revisions() const { return m_wizard->page(1)->findChild<QListWidget*>(); }
    QListWidget* folders() const { return m_wizard->page(2)->findChild<QListWidget*>(); }
    // The two ends of the window are found by position: the start comes first and the end second.
    QDateTimeEdit* fromEdit() const { return m_wizard->findChildren<QDateTimeEdit*>().value(0); }
    QDateTimeEdit* toEdit() const { return m_wizard->findChildren<QDateTimeEdit*>().value(1); }
    // 0 restores to the original folder, 1 lets the user choose a folder on page 2.
    QRadioButton* radio(int index) const { return m_wizard->findChildren<QRadioButton*>().value(index); }
    // 0 goes back, 1 returns to the home folder, 2 goes forward.
    QToolButton* folderButton(int index) const { return m_wizard->page(2)->findChildren<QToolButton*>().value(index); }
    QString summary() const { return m_wizard->page(3)->findChild<QTextEdit*>()->toPlainText(); }
    bool nextEnabled() const { return m_wizard->button(QWizard::NextButton)->isEnabled(); }

    QTranslator m_translator;
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<RestoreDocumentWizard> m_wizard;
    // Declared after the wizard, so that the testers are destroyed before the models they watch.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_modelTesters;
};

void TestRestoreDocumentWizard::initTestCase()
{
    testserver::trustTestAuthority();
    QVERIFY(translations::Install(m_translator));
    m_server = LogOnToTestServer();
    QVERIFY(m_server);
}

void TestRestoreDocumentWizard::init()
{
    m_server->clearRequests();
    // The folder that held a document still exists unless a test says not.
    m_server->setReply(common::SelectFolderOp, Succeeding(Folders({MakeFolder(40, "Projects")})));
    // No documents: a window without deletions, and also a name that is still free in the target
    // folder. Tests that only need the name check to pass can therefore queue nothing for it.
    m_server->setReply(common::SelectDocumentOp, Succeeding(Documents({})));
    open();
}

void TestRestoreDocumentWizard::cleanup()
{
    // The testers refer to models owned by the wizard's widgets, so they go before the wizard.
    m_modelTesters.clear();
    m_wizard.reset();
}

void TestRestoreDocumentWizard::open()
{
    m_wizard = std::make_unique<RestoreDocumentWizard>(nullptr);
    m_wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_wizard.get()));
    QCOMPARE(m_wizard->currentId(), 0);
    // The lists of the later pages exist from the start, so their models can be watched before
    // those pages are visited. In QtTest mode a model that breaks its own rules fails the test
    // that is running.
    for (QAbstractItemModel* const model : {table()->model(), revisions()->model(), folders()->model()}) {
        m_modelTesters.push_back(
            std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
}

void TestRestoreDocumentWizard::scriptListing(std::vector<Deleted> const& deleted)
{
    // The listing has to be queued before any row's reply, because the page asks for the list
    // first and then looks up the rows one by one in the listed order. Two documents make three
    // replies.
    std::vector<Document> entries;
    for (Deleted const& document : deleted) {
        entries.push_back(Entry(document.id, document.sysEnd));
    }
    m_server->queueReply(common::SelectDocumentOp, Succeeding(Documents(entries)));
    for (Deleted const& document : deleted) {
        m_server->queueReply(common::SelectDocumentOp,
                             Succeeding(Documents({LastRevision(document.name, document.folderId)})));
    }
}

void TestRestoreDocumentWizard::enterDocumentPage(std::vector<Deleted> const& deleted)
{
    // Scripted before Next, since the page queries the server as it is entered.
    scriptListing(deleted);
    next();
    QCOMPARE(m_wizard->currentId(), 1);
}

void TestRestoreDocumentWizard::next()
{
    Click(m_wizard->button(QWizard::NextButton));
}

void TestRestoreDocumentWizard::back()
{
    Click(m_wizard->button(QWizard::BackButton));
}

void TestRestoreDocumentWizard::clickRow(int row)
{
    QTableWidgetItem* const item = table()->item(row, 0);
    QVERIFY(item);
    // A mouse click needs a position inside the viewport, so a row further down has to be scrolled
    // into view before its rectangle is read.
    table()->scrollToItem(item);
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // table.
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier, table()->visualItemRect(item).center());
}

// The rows are sent in the order given, and the page is expected to keep it, because its query
// asks the server to sort. Pass the newest first.
void TestRestoreDocumentWizard::scriptRevisions(std::uint32_t id, std::vector<std::string> const& sysEnds)
{
    std::vector<Document> rows;
    for (std::string const& sysEnd : sysEnds) {
        rows.push_back(Entry(id, sysEnd));
    }
    m_server->queueReply(common::SelectDocumentOp, Succeeding(Documents(rows)));
}

void TestRestoreDocumentWizard::chooseDocument(Deleted const& deleted)
{
    enterDocumentPage({deleted});
    // The deletion's revision comes first and an older one from Monday second. The tests that open
    // a revision double-click the older one.
    scriptRevisions(deleted.id, {deleted.sysEnd, Monday});
    clickRow(0);
    // No revision has been clicked: the page selects the first one by itself, which makes it
    // complete.
    QVERIFY(nextEnabled());
}

std::vector<RecordedRequest> TestRestoreDocumentWizard::requestsOf(std::uint32_t majorOpcode) const
{
    std::vector<RecordedRequest> found;
    for (RecordedRequest const& request : m_server->requests()) {
        if (request.header.majorOpcode == majorOpcode) {
            found.push_back(request);
        }
    }
    return found;
}

QStringList TestRestoreDocumentWizard::folderListings() const
{
    QStringList parents;
    for (SelectFolderRequest const& request : Received<SelectFolderRequest>(*m_server, common::SelectFolderOp)) {
        const QString where = QString::fromStdString(request.sql_clauses().where_clause(0));
        // Only listings filter by folder_parent_id; a look-up by folder_id fetches one folder's
        // name and is no step of the walk.
        if (where.contains("folder_parent_id")) {
            // The last word is the parent: "folder_user_id = 100001 AND folder_parent_id = 7"
            // gives "7".
            parents << where.section(' ', -1);
        }
    }
    return parents;
}

void TestRestoreDocumentWizard::deletedDocumentsAreQueriedFromTheHistory()
{
    enterDocumentPage({{345, Monday, "Plan", 0}, {346, Tuesday, "Budget", 40}});

    const std::vector<RecordedRequest> sent = requestsOf(common::SelectDocumentOp);
    // One request for the listing and one for each of the two documents.
    QCOMPARE(sent.size(), std::size_t(3));
    QCOMPARE(sent[0].header.minorOpcode, common::RevisionHistoryOp);
    SelectDocumentRequest listing;
    QVERIFY(listing.ParseFromString(sent[0].body));
    QCOMPARE(listing.table_name_size(), 1);
    QCOMPARE(listing.table_name(0), std::string("vesk_document"));
    QCOMPARE(listing.document_columns().document_id(), std::string("document_id"));
    // Grouped by document, the greatest sys_end is the end of the last revision, which is the
    // moment of deletion.
    QCOMPARE(listing.document_columns().sys_end(), std::string("MAX(sys_end)"));
    QVERIFY(!listing.document_columns().has_document_name());
    SqlClauses const& clauses = listing.sql_clauses();
    QCOMPARE(clauses.for_clause(), std::string(HistoryFor));
    QCOMPARE(clauses.where_clause_size(), 1);
    // A document that still exists has history rows too, so those whose id is still in the current
    // table are excluded.
    QCOMPARE(clauses.where_clause(0),
             std::string("(document_user_id = 100001) AND document_id NOT IN (SELECT document_id FROM vesk_document)"));
    QCOMPARE(clauses.group_by_clause_size(), 1);
    QCOMPARE(clauses.group_by_clause(0), std::string("document_id"));
    // The window's ends in UTC, with milliseconds, in the C locale.
    const QString format = "yyyy-MM-dd HH:mm:ss.zzz";
    // The edits show local time while the server compares UTC, so the expected text is converted
    // first. The C locale keeps the digits independent of the user's language.
    const QString from = QLocale::c().toString(fromEdit()->dateTime().toUTC(), format);
    const QString to = QLocale::c().toString(toEdit()->dateTime().toUTC(), format);
    QCOMPARE(fromEdit()->dateTime().secsTo(toEdit()->dateTime()), qint64(24 * 3600));
    QCOMPARE(clauses.having_clause_size(), 1);
    // The limits apply to MAX(sys_end), which exists only after grouping, hence a having clause.
    // In a where clause, older revisions that ended within the window would count.
    QCOMPARE(QString::fromStdString(clauses.having_clause(0)),
             QString("MAX(sys_end) BETWEEN '%1' AND '%2'").arg(from, to));
    QCOMPARE(clauses.order_by_clause_size(), 1);
    QCOMPARE(clauses.order_by_clause(0), std::string("document_id DESC"));

    // Each row's last name and folder, from the history row that ended at
    // the deletion, its sys_end sent back byte for byte.
    char const* const expected[] = {
        "(document_user_id = 100001) AND (document_id = 345) AND (sys_end = '2024-03-04 07:08:09.123456789012')",
        "(document_user_id = 100001) AND (document_id = 346) AND (sys_end = '2024-03-05 10:00:00.000000000000')"};
    for (int index = 0; index < 2; ++index) {
        // The listing is sent as a history operation; the rows' look-ups are plain selects that
        // name the history table themselves and carry no for clause.
        QCOMPARE(sent[index + 1].header.minorOpcode, common::NoOp);
        SelectDocumentRequest row;
        QVERIFY(row.ParseFromString(sent[index + 1].body));
        QCOMPARE(row.table_name(0), std::string("vesk_document_history"));
        QCOMPARE(row.document_columns().document_folder_id(), std::string("document_folder_id"));
        QCOMPARE(row.document_columns().document_name(), std::string("document_name"));
        QVERIFY(!row.document_columns().has_document_id());
        QCOMPARE(row.sql_clauses().where_clause_size(), 1);
        QCOMPARE(row.sql_clauses().where_clause(0), std::string(expected[index]));
        QVERIFY(!row.sql_clauses().has_for_clause());
    }
}

void TestRestoreDocumentWizard::deletedDocumentsAreListedNewestDeletionFirst()
{
    // The reply is in neither order of time, and the query sorts by document_id, so the order of
    // the rows must come from the page.
    enterDocumentPage({{345, Monday, "Plan", 0}, {346, Wednesday, "Budget", 40}, {347, Tuesday, "Notes", 41}});

    QCOMPARE(Column(table(), 0), QStringList({"Budget", "Notes", "Plan"}));
    QCOMPARE(Column(table(), 1), QStringList({WednesdayLocal, TuesdayLocal, MondayLocal}));
    // Both cells of a row carry the id, the name and the folder, so the choice does not depend on
    // which column is clicked.
    for (int column = 0; column < 2; ++column) {
        QTableWidgetItem const* const item = table()->item(1, column);
        QCOMPARE(item->data(1001).toUInt(), 347u);
        // In this table role 1002 holds the name; in the list of revisions the same number holds
        // the sys_end.
        QCOMPARE(item->data(1002).toString(), QString("Notes"));
        QCOMPARE(item->data(1003).toUInt(), 41u);
        // The flags lack Qt::ItemIsEditable, so a double click cannot change a cell.
        QCOMPARE(item->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    QVERIFY(!nextEnabled());
}

void TestRestoreDocumentWizard::failedListingClearsTableAndWarns_data()
{
    QTest::addColumn<QString>("failure");
    // The number of document requests the server must see, which shows where the wizard stopped
    // asking.
    QTest::addColumn<int>("lookUps");

    QTest::newRow("listing refused") << "listing" << 1;
    // The listing, the first row and the refused second row make three; the third document is not
    // asked for any more.
    QTest::newRow("second row's look-up refused") << "row" << 3;
    // The listing and the first row make two. The malformed value is noticed before a request for
    // the second row is built.
    QTest::newRow("malformed sys_end") << "sysEnd" << 2;
}

void TestRestoreDocumentWizard::failedListingClearsTableAndWarns()
{
    QFETCH(QString, failure);
    QFETCH(int, lookUps);

    // A first listing that succeeds, so that the table has a row for the failure to clear.
    enterDocumentPage({{345, Monday, "Plan", 0}});
    QCOMPARE(table()->rowCount(), 1);
    m_server->clearRequests();

    if (failure == "listing") {
        m_server->queueReply(common::SelectDocumentOp, Failing(common::DatabaseEr));
    } else if (failure == "row") {
        m_server->queueReply(common::SelectDocumentOp,
                             Succeeding(Documents({Entry(345, Monday), Entry(346, Tuesday), Entry(347, Wednesday)})));
        // The first row succeeds, so the test also shows that rows already looked up are dropped
        // when a later one fails.
        m_server->queueReply(common::SelectDocumentOp, Succeeding(Documents({LastRevision("Plan", 0)})));
        m_server->queueReply(common::SelectDocumentOp, Failing(common::DatabaseEr));
    } else {
        // A sys_end that would end the literal is never sent back.
        m_server->queueReply(common::SelectDocumentOp,
                             Succeeding(Documents({Entry(345, Monday), Entry(346, "2024-03-05') OR (1 = 1")})));
        m_server->queueReply(common::SelectDocumentOp, Succeeding(Documents({LastRevision("Plan", 0)})));
    }
    // Made before the window changes, because the change itself starts the query that ends in a
    // message box.
    const ModalBoxCloser closer;
    // Moving the start back by an hour makes the page query again without leaving it.
    fromEdit()->setDateTime(fromEdit()->dateTime().addSecs(-3600));

    QCOMPARE(table()->rowCount(), 0);
    QVERIFY(!nextEnabled());
    // A single box, however many rows were still to be looked up.
    QCOMPARE(closer.texts(), QStringList(LookUpFailedText));
    QCOMPARE(int(requestsOf(common::SelectDocumentOp).size()), lookUps);
    // The count of requests would not show a value sent in some other query, so each body is
    // searched for the text.
    for (RecordedRequest const& request : m_server->requests()) {
        QVERIFY(request.body.find("OR (1 = 1") == std::string::npos);
    }
}

void TestRestoreDocumentWizard::clickedDocumentListsItsRevisionsNewestFirst()
{
    enterDocumentPage({{345, Wednesday, "Plan", 40}});
    m_server->clearRequests();
    scriptRevisions(345, {Wednesday, Tuesday, Monday});
    clickRow(0);

    const std::vector<RecordedRequest> sent = requestsOf(common::SelectDocumentOp);
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent[0].header.minorOpcode, common::RevisionHistoryOp);
    SelectDocumentRequest request;
    QVERIFY(request.ParseFromString(sent[0].body));
    QCOMPARE(request.table_name(0), std::string("vesk_document"));
    QCOMPARE(request.document_columns().document_id(), std::string("document_id"));
    // Here the plain column is asked for, without MAX or grouping, because each revision is wanted
    // and not just the last.
    QCOMPARE(request.document_columns().sys_end(), std::string("sys_end"));
    QCOMPARE(request.sql_clauses().for_clause(), std::string(HistoryFor));
    QCOMPARE(request.sql_clauses().where_clause(0), std::string("(document_user_id = 100001) AND (document_id = 345)"));
    QCOMPARE(request.sql_clauses().order_by_clause(0), std::string("sys_start DESC"));

    QCOMPARE(Texts(revisions()), QStringList({WednesdayLocal, TuesdayLocal, MondayLocal}));
    // The item keeps the server's text with all twelve decimals, though the list shows whole
    // seconds. A revision is looked up by an exact sys_end, so a value rebuilt from the shown text
    // would find nothing.
    QCOMPARE(revisions()->item(2)->data(1002).toString(), QString(Monday));
    QCOMPARE(revisions()->item(2)->data(1001).toUInt(), 345u);
    // The newest revision is chosen without a click, which is why Next is enabled straight away.
    QCOMPARE(revisions()->currentRow(), 0);
    QVERIFY(revisions()->item(0)->isSelected());
    QVERIFY(nextEnabled());
    // The standing reply still has folder 40, so restoring to the original folder is possible and
    // is the default.
    QVERIFY(radio(0)->isEnabled() && radio(0)->isChecked());
}

void TestRestoreDocumentWizard::failedRevisionsLookUpClearsListAndWarns()
{
    enterDocumentPage({{345, Wednesday, "Plan", 40}, {346, Tuesday, "Budget", 40}});
    scriptRevisions(346, {Wednesday});
    clickRow(0);
    // The list has to hold something first, or the failure below would have nothing to clear.
    QCOMPARE(revisions()->count(), 1);

    m_server->queueReply(common::SelectDocumentOp, Failing(common::DatabaseEr));
    const ModalBoxCloser closer;
    clickRow(1);
    // The first document's revisions must not stay behind beside the second document, where they
    // could be taken for its own.
    QCOMPARE(revisions()->count(), 0);
    QCOMPARE(closer.texts(), QStringList(LookUpFailedText));
    QVERIFY(!nextEnabled());
}

void TestRestoreDocumentWizard::changingTheWindowRequeriesAndClearsTheChoice()
{
    chooseDocument({345, Wednesday, "Plan", 40});
    m_server->clearRequests();
    scriptListing({{346, Tuesday, "Budget", 0}});
    // Any change of the window starts a new listing, so the replies for it are queued just above.
    toEdit()->setDateTime(toEdit()->dateTime().addSecs(-60));

    QCOMPARE(Column(table(), 0), QStringList("Budget"));
    // The chosen document may lie outside the new window, so its revisions go together with the
    // selection.
    QCOMPARE(revisions()->count(), 0);
    QVERIFY(!nextEnabled());
    QCOMPARE(requestsOf(common::SelectDocumentOp).front().header.minorOpcode, common::RevisionHistoryOp);
}

void TestRestoreDocumentWizard::windowStartStaysBeforeItsEnd_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<qint64>("offset"); // seconds from the latest allowed end
    QTest::addColumn<qint64>("from"); // expected, seconds from the latest end
    QTest::addColumn<qint64>("to");

    const qint64 day = 24 * 3600;
    // The end stands at -4 days when the start is set to -3 days. The start would lie after it, so
    // the end becomes -3 + 1 = -2 days.
    QTest::newRow("start moved past the end takes the end a day later") << "from" << -3 * day << -3 * day << -2 * day;
    // A start one hour before the latest end would need an end 23 hours past it. The window stops
    // at the limit instead: start at -1 day, end at 0.
    QTest::newRow("start too near the latest end gives the last day") << "from" << -3600LL << -day << 0LL;
    // The default start, a day before the default end, lies after an end of -2 days, so it moves
    // to -2 - 1 = -3 days.
    QTest::newRow("end moved before the start takes the start a day earlier")
        << "to" << -2 * day << -3 * day << -2 * day;
}

void TestRestoreDocumentWizard::windowStartStaysBeforeItsEnd()
{
    QFETCH(QString, edit);
    QFETCH(qint64, offset);
    QFETCH(qint64, from);
    QFETCH(qint64, to);

    // An empty listing is enough; the queries that the changes below set off get the standing
    // reply, also empty.
    enterDocumentPage({});
    const QDateTime latest = toEdit()->maximumDateTime();
    // Both edits share one upper limit, so a single reference serves for both when offsets are
    // measured.
    QCOMPARE(fromEdit()->maximumDateTime(), latest);
    if (edit == "from") {
        // The end first moves back four days, taking the start with it.
        toEdit()->setDateTime(latest.addSecs(-4 * 24 * 3600));
        // The default start would lie after an end of -4 days, so it moves to a day before it, at
        // -5 days.
        QCOMPARE(latest.secsTo(fromEdit()->dateTime()), qint64(-5 * 24 * 3600));
    }
    (edit == "from" ? fromEdit() : toEdit())->setDateTime(latest.addSecs(offset));
    QCOMPARE(latest.secsTo(fromEdit()->dateTime()), from);
    QCOMPARE(latest.secsTo(toEdit()->dateTime()), to);
}

void TestRestoreDocumentWizard::doubleClickedRevisionIsShownReadOnly()
{
    chooseDocument({345, Wednesday, "Plan", 40});
    m_server->clearRequests();
    Document revision;
    // Differs from the name in the table, so the title shows whether the dialog uses the
    // revision's own name.
    revision.set_document_name("Plan (old)");
    revision.set_document_body("<p>Old <b>text</b></p>");
    m_server->queueReply(common::SelectDocumentOp, Succeeding(Documents({revision})));

    QString title;
    QString body;
    // Set up before the double click, because the dialog is modal and the click returns only when
    // it has been closed. What is to be checked is copied out, since the dialog is not available
    // afterwards.
    auto const answering = consoletesting::answerNextModal<DocumentRevisionDialog>([&](DocumentRevisionDialog* dialog) {
        title = dialog->windowTitle();
        body = dialog->findChild<QTextEdit*>()->toPlainText();
        dialog->close();
    });
    // The older revision, and not the one selected by default, so the request shows that the item
    // under the mouse counts.
    DoubleClickItem(revisions(), MondayLocal);

    QCOMPARE(title, QString("Document 'Plan (old)' (revision %1)").arg(MondayLocal));
    QCOMPARE(body, QString("Old text"));
    const std::vector<SelectDocumentRequest> sent =
        Received<SelectDocumentRequest>(*m_server, common::SelectDocumentOp);
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent[0].table_name(0), std::string("vesk_document_history"));
    QCOMPARE(sent[0].document_columns().document_name(), std::string("document_name"));
    QCOMPARE(sent[0].document_columns().document_body(), std::string("document_body"));
    // The sys_end of Monday in full, although the item was found by its local time in seconds.
    QCOMPARE(sent[0].sql_clauses().where_clause(0),
             std::string("(document_user_id = 100001) AND (document_id = 345) AND "
                         "(sys_end = '2024-03-04 07:08:09.123456789012')"));
    // Looking at a revision neither moves the wizard on nor makes the page incomplete.
    QCOMPARE(m_wizard->currentId(), 1);
    QVERIFY(nextEnabled());
}

// Each row: a revision body as another user may have written it. The
// preview shows its text, loads no file it names (a picture on the disk
// would show; /dev/zero would be read for seconds into gigabytes), lays out
// tables nested thirty deep, which would take hours, flattened to the bound,
// and shows a body whose layout would cost seconds as its text only, under
// the line that says so.
void TestRestoreDocumentWizard::revisionOfAnotherUserIsShownSafely_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("text");
    // The nesting depth of tables in the shown document, not their number.
    QTest::addColumn<int>("tables");
    // Whether the preview must carry the line saying that only text is shown.
    QTest::addColumn<bool>("textOnly");

    QTest::newRow("tables nested thirty deep")
        << testsupport::NestedTables(30, "Deepest words") << "Deepest words" << bodygate::MaximumTableDepth << false;
    // The %1 is filled in by the test, since the temporary directory has a new path on each run.
    QTest::newRow("a picture on the disk") << "<p>Old text</p><img src=\"%1\">"
                                           << "Old text" << 0 << false;
    QTest::newRow("an endless file") << "<p>Old text</p><img src=\"/dev/zero\">"
                                     << "Old text" << 0 << false;
    QTest::newRow("words in eight nested tables")
        << testsupport::OverBudgetBody("Costly words") << "Costly words lorem ipsum" << 0 << true;
}

void TestRestoreDocumentWizard::revisionOfAnotherUserIsShownSafely()
{
    QFETCH(QString, body);
    QFETCH(QString, text);
    QFETCH(int, tables);
    QFETCH(bool, textOnly);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QString const path = QDir(directory.path()).filePath("large.png");
    QImage large(300, 300, QImage::Format_RGB32);
    large.fill(Qt::darkGreen);
    // The file must really exist: without it no picture could be shown, and the check of the size
    // would pass for the wrong reason.
    QVERIFY(large.save(path));
    // Only one row has a place for the path; QString::arg() would print a warning for the others.
    if (body.contains("%1")) {
        body = body.arg(path);
    }

    chooseDocument({345, Wednesday, "Plan", 40});
    Document revision;
    revision.set_document_name("Plan (old)");
    revision.set_document_body(body.toStdString());
    m_server->queueReply(common::SelectDocumentOp, Succeeding(Documents({revision})));

    QString shown;
    // No row expects -1, and "formed" below starts as false, so the test fails if the dialog never
    // opens.
    int shownTables = -1;
    QSizeF picture;
    bool notice = false;
    bool formed = false;
    auto const answering = consoletesting::answerNextModal<DocumentRevisionDialog>([&](DocumentRevisionDialog* dialog) {
        QTextEdit const* const preview = dialog->findChild<QTextEdit*>();
        // The body may not have its final form when the dialog appears, so the test waits for that
        // before it reads the text and the tables.
        formed = testsupport::WaitForBodyForm(preview);
        QTextDocument* const document = preview->document();
        shown = document->toPlainText();
        shownTables = testsupport::TableDepth(*document);
        picture = LargestPicture(document);
        notice = testsupport::ShowsTextOnlyNotice(preview);
        dialog->close();
    });
    DoubleClickItem(revisions(), MondayLocal);

    // Checked here and not in the handler, where a failing QVERIFY would leave only the lambda and
    // not the test.
    QVERIFY(formed);
    QVERIFY(shown.contains(text));
    QCOMPARE(shownTables, tables);
    // The picture is 300 pixels high. Anything smaller, or the -1 of a document without pictures,
    // means that the file was not loaded.
    QVERIFY(picture.height() < large.height());
    QCOMPARE(notice, textOnly);
}

void TestRestoreDocumentWizard::folderGoneMakesTheUserChooseOne()
{
    // Set before the document is chosen, because choosing it is what looks up its folder.
    m_server->setReply(common::SelectFolderOp, Succeeding(Folders({})));
    chooseDocument({345, Wednesday, "Plan", 40});
    QVERIFY(!radio(0)->isEnabled());
    // With the original folder gone, the other choice is made for the user, and Next leads to page
    // 2 instead of the summary.
    QVERIFY(radio(1)->isChecked());

    // Queued only now, for the listing that page 2 asks for as it opens.
    m_server->queueReply(common::SelectFolderOp, Succeeding(Folders({MakeFolder(7, "Archive")})));
    next();
    QCOMPARE(m_wizard->currentId(), 2);
    QCOMPARE(Texts(folders()), QStringList("Archive"));
    QCOMPARE(m_wizard->getDocumentId(), 345u);
    // The sys_end reaches the wizard exactly as the server sent it, ready to be used in a look-up.
    QCOMPARE(m_wizard->getDocumentSysEnd(), QString(Wednesday));
}

void TestRestoreDocumentWizard::originalFolderIsCheckedForTheName_data()
{
    QTest::addColumn<std::uint32_t>("folderId");
    QTest::addColumn<QString>("answer"); // the duplicate look-up's outcome
    // Where Next leads: 3 is the summary, with the folder page skipped, and 1 means that the
    // wizard stays.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("warning");

    QTest::newRow("home folder, name free") << 0u << "none" << 3 << QString();
    QTest::newRow("folder, name free") << 40u << "none" << 3 << QString();
    QTest::newRow("one document of the name") << 40u << "one" << 1 << SameNameText;
    // More than one match must block as well, so a check for exactly one record would not do.
    QTest::newRow("two documents of the name") << 0u << "two" << 1 << SameNameText;
    QTest::newRow("look-up refused") << 40u << "failed" << 1 << LookUpFailedText;
}

void TestRestoreDocumentWizard::originalFolderIsCheckedForTheName()
{
    QFETCH(std::uint32_t, folderId);
    QFETCH(QString, answer);
    QFETCH(int, page);
    QFETCH(QString, warning);

    chooseDocument({345, Wednesday, "Plan", folderId});
    m_server->clearRequests();
    Document same;
    same.set_document_id(9);
    if (answer == "failed") {
        m_server->queueReply(common::SelectDocumentOp, Failing(common::DatabaseEr));
    } else {
        // Builds a vector of one, two or no copies of the same record; no copies means that the
        // name is free.
        m_server->queueReply(common::SelectDocumentOp,
                             Succeeding(Documents(std::vector<Document>(answer == "one"       ? 1
                                                                            : answer == "two" ? 2
                                                                                              : 0,
                                                                        same))));
    }
    const ModalBoxCloser closer;
    next();

    QCOMPARE(m_wizard->currentId(), page);
    QCOMPARE(closer.texts(), warning.isEmpty() ? QStringList() : QStringList(warning));
    if (warning == SameNameText) {
        QCOMPARE(closer.seen().first().title, QString("Restore Document"));
    }
    const std::vector<SelectDocumentRequest> checks =
        Received<SelectDocumentRequest>(*m_server, common::SelectDocumentOp);
    // One check for each press of Next. The page asks only for ids, as it matters just whether any
    // document is found.
    QCOMPARE(checks.size(), std::size_t(1));
    QCOMPARE(checks[0].table_name(0), std::string("vesk_document"));
    QCOMPARE(checks[0].document_columns().document_id(), std::string("document_id"));
    QCOMPARE(QString::fromStdString(checks[0].sql_clauses().where_clause(0)),
             QString("document_user_id = 100001 AND document_folder_id = %1 AND document_name = 'Plan'").arg(folderId));
    if (page == 3) {
        QCOMPARE(m_wizard->getDocumentFolderId(), folderId);
        // The home folder has no name in the wizard; "Home" is put in only by the summary.
        QCOMPARE(m_wizard->getDocumentFolderName(), folderId == 0 ? QString() : QString("Projects"));
        QCOMPARE(summary(),
                 QString("Click Finish to restore 'Plan' (revision %1) in the '%2' folder.")
                     .arg(WednesdayLocal, folderId == 0 ? "Home" : "Projects"));
        // The home folder needs no look-up of its name, so only the rows with folder 40 have a
        // request to check.
        if (folderId != 0) {
            const std::vector<SelectFolderRequest> lookUp =
                Received<SelectFolderRequest>(*m_server, common::SelectFolderOp);
            QCOMPARE(lookUp.back().sql_clauses().where_clause(0),
                     std::string("folder_user_id = 100001 AND folder_id = 40"));
            QCOMPARE(lookUp.back().folder_columns().folder_name(), std::string("folder_name"));
        }
    }
}

void TestRestoreDocumentWizard::apostropheInNameIsDoubledInTheLookUp()
{
    chooseDocument({345, Wednesday, "O'Brien", 40});
    m_server->clearRequests();
    next();
    const std::vector<SelectDocumentRequest> checks =
        Received<SelectDocumentRequest>(*m_server, common::SelectDocumentOp);
    QCOMPARE(checks.size(), std::size_t(1));
    // Doubled, the apostrophe stays part of the SQL literal; single, it would end the literal
    // after the O.
    QCOMPARE(checks[0].sql_clauses().where_clause(0),
             std::string("document_user_id = 100001 AND document_folder_id = 40 AND document_name = 'O''Brien'"));
    // The name check was answered by the standing empty reply, so the wizard goes straight to the
    // summary.
    QCOMPARE(m_wizard->currentId(), 3);
}

void TestRestoreDocumentWizard::folderPageWalksBackHomeAndForward()
{
    chooseDocument({345, Wednesday, "Plan", 40});
    radio(1)->click();
    // Choosing the document looked up its folder as well; clearing here leaves only what page 2
    // asks.
    m_server->clearRequests();
    // Every listing shows the same two folders, so a walk can go anywhere.
    m_server->setReply(common::SelectFolderOp, Succeeding(Folders({MakeFolder(7, "X"), MakeFolder(8, "Y")})));
    next();
    QCOMPARE(m_wizard->currentId(), 2);
    QCOMPARE(Texts(folders()), QStringList({"X", "Y"}));
    QVERIFY(nextEnabled());

    // The arrows are found by position, so their types are compared before any click relies on
    // them.
    QToolButton* const backButton = folderButton(0);
    QToolButton* const forwardButton = folderButton(2);
    QCOMPARE(backButton->arrowType(), Qt::LeftArrow);
    QCOMPARE(forwardButton->arrowType(), Qt::RightArrow);
    // Neither click may send a request: the expected list has a single "0" before the first folder
    // is opened.
    Click(backButton); // nothing to go back to
    Click(forwardButton); // nothing to go forward to
    DoubleClickItem(folders(), "X");
    DoubleClickItem(folders(), "Y");
    Click(backButton);
    Click(backButton);
    Click(forwardButton);
    Click(backButton);
    // From home, Back has just left 7 ahead. Opening 8 does not clear that, so Forward then leads
    // to 7.
    DoubleClickItem(folders(), "Y");
    Click(forwardButton); // the folder left with Back is still ahead
    // 0 on entry, 7 and 8 by double click, 7 and 0 by Back, 7 by Forward, 0 by Back, 8 by double
    // click, and 7 by Forward.
    QCOMPARE(folderListings(), QStringList({"0", "7", "8", "7", "0", "7", "0", "8", "7"}));
    for (SelectFolderRequest const& request : Received<SelectFolderRequest>(*m_server, common::SelectFolderOp)) {
        QCOMPARE(request.table_name(0), std::string("vesk_folder"));
        QVERIFY(QString::fromStdString(request.sql_clauses().where_clause(0))
                    .startsWith("folder_user_id = 100001 AND folder_parent_id = "));
        QCOMPARE(request.sql_clauses().order_by_clause(0), std::string("folder_name"));
    }
}

void TestRestoreDocumentWizard::folderPageNeedsSelectionOnceUserHasMoved()
{
    chooseDocument({345, Wednesday, "Plan", 40});
    radio(1)->click();
    m_server->setReply(common::SelectFolderOp, Succeeding(Folders({MakeFolder(7, "X")})));
    next();
    QVERIFY(nextEnabled()); // the home folder, browsed with nothing selected
    // Inside a folder with nothing selected there is no target yet, unlike on the home folder at
    // the start.
    DoubleClickItem(folders(), "X");
    QVERIFY(!nextEnabled());
    Click(folderButton(0));
    QVERIFY(!nextEnabled()); // home again, but with a folder ahead
    ClickItem(folders(), "X");
    QVERIFY(nextEnabled());
    // Leads home afresh with no folder ahead, so the page is complete again without a selection.
    Click(folderButton(1));
    QVERIFY(nextEnabled());
}

void TestRestoreDocumentWizard::failedFolderListingWarnsAndLeavesPageIncomplete()
{
    chooseDocument({345, Wednesday, "Plan", 40});
    radio(1)->click();
    m_server->queueReply(common::SelectFolderOp, Failing(common::DatabaseEr));
    {
        // The inner block ends the closer's life before the second listing, which must succeed
        // without any box.
        const ModalBoxCloser closer;
        next();
        QCOMPARE(m_wizard->currentId(), 2);
        QCOMPARE(closer.texts(), QStringList(LookUpFailedText));
    }
    QCOMPARE(folders()->count(), 0);
    // The home folder with nothing selected normally counts as a choice, but not while its listing
    // has failed.
    QVERIFY(!nextEnabled());
    m_server->queueReply(common::SelectFolderOp, Succeeding(Folders({MakeFolder(7, "X")})));
    // Asks for the home folder again, so the user can try once more without leaving the page.
    Click(folderButton(1));
    QCOMPARE(Texts(folders()), QStringList("X"));
    QVERIFY(nextEnabled());
}

void TestRestoreDocumentWizard::chosenFolderIsCheckedAndNamedInTheSummary()
{
    chooseDocument({345, Wednesday, "Plan", 40});
    radio(1)->click();
    // Used up by the listing on page 2; the reply for the look-up of the chosen folder's name is
    // queued after the click.
    m_server->queueReply(common::SelectFolderOp, Succeeding(Folders({MakeFolder(7, "X"), MakeFolder(8, "Y")})));
    next();
    ClickItem(folders(), "Y");
    m_server->clearRequests();
    m_server->queueReply(common::SelectFolderOp, Succeeding(Folders({MakeFolder(8, "Y")})));
    next();

    QCOMPARE(m_wizard->currentId(), 3);
    // The name is checked against the chosen folder 8 and no longer against the original folder
    // 40.
    QCOMPARE(Received<SelectDocumentRequest>(*m_server, common::SelectDocumentOp).front().sql_clauses().where_clause(0),
             std::string("document_user_id = 100001 AND document_folder_id = 8 AND document_name = 'Plan'"));
    QCOMPARE(Received<SelectFolderRequest>(*m_server, common::SelectFolderOp).front().sql_clauses().where_clause(0),
             std::string("folder_user_id = 100001 AND folder_id = 8"));
    QCOMPARE(m_wizard->getDocumentFolderId(), 8u);
    QCOMPARE(summary(), QString("Click Finish to restore 'Plan' (revision %1) in the 'Y' folder.").arg(WednesdayLocal));
}

void TestRestoreDocumentWizard::goingBackToAnotherFolderChangesTheSummary()
{
    chooseDocument({345, Wednesday, "Plan", 40});
    radio(1)->click();
    // A standing reply, so the page can list its folders as often as it needs when the user comes
    // back.
    m_server->setReply(common::SelectFolderOp, Succeeding(Folders({MakeFolder(7, "X"), MakeFolder(8, "Y")})));
    next();
    ClickItem(folders(), "X");
    // Goes ahead of the standing reply and answers the look-up of the chosen folder with that
    // folder alone.
    m_server->queueReply(common::SelectFolderOp, Succeeding(Folders({MakeFolder(7, "X")})));
    next();
    QVERIFY(summary().endsWith("in the 'X' folder."));
    back();
    QCOMPARE(m_wizard->currentId(), 2);
    ClickItem(folders(), "Y");
    m_server->queueReply(common::SelectFolderOp, Succeeding(Folders({MakeFolder(8, "Y")})));
    next();
    QVERIFY(summary().endsWith("in the 'Y' folder."));

    // A folder deleted since it was listed keeps the wizard on the page.
    back();
    ClickItem(folders(), "X");
    m_server->queueReply(common::SelectFolderOp, Succeeding(Folders({})));
    const ModalBoxCloser closer;
    next();
    QCOMPARE(m_wizard->currentId(), 2);
    // The folder's disappearance is not reported in a box; the wizard just does not move on.
    QVERIFY(closer.texts().isEmpty());
}

void TestRestoreDocumentWizard::summaryShowsNamesAsTyped()
{
    // Both HTML tags and place markers: a summary taking the name as HTML would lose the tags, and
    // one filling in its values one after another could replace the %2 within the name.
    chooseDocument({345, Wednesday, "<b>%3</b> & %2", 40});
    // The folder's name in the summary comes from the look-up made by Next, so changing the reply
    // after the document was chosen is early enough.
    m_server->setReply(common::SelectFolderOp, Succeeding(Folders({MakeFolder(40, "%1 <i>x</i>")})));
    next();
    QCOMPARE(m_wizard->currentId(), 3);
    // Joined with + because arg() would take the markers inside the names for its own.
    QCOMPARE(summary(),
             QString("Click Finish to restore '<b>%3</b> & %2' (revision ") + WednesdayLocal
                 + ") in the '%1 <i>x</i>' folder.");
    QVERIFY(m_wizard->validateCurrentPage());
}

void TestRestoreDocumentWizard::completeRestoreProperties_data()
{
    QTest::addColumn<unsigned>("documentId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sysEnd");
    QTest::addColumn<unsigned>("folderId");
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<bool>("complete");

    // Completeness needs a document id other than 0, a name and a sys_end, and also a folder name
    // unless the folder is 0. Each row marked false lacks just one of these.
    QTest::newRow("home folder needs no name") << 5u << "Plan" << Monday << 0u << "" << true;
    QTest::newRow("named folder") << 5u << "Plan" << Monday << 40u << "Projects" << true;
    QTest::newRow("folder without a name") << 5u << "Plan" << Monday << 40u << "" << false;
    QTest::newRow("no document") << 0u << "Plan" << Monday << 0u << "" << false;
    QTest::newRow("no name") << 5u << "" << Monday << 0u << "" << false;
    QTest::newRow("no revision") << 5u << "Plan"
                                 << "" << 0u << "" << false;
}

void TestRestoreDocumentWizard::completeRestoreProperties()
{
    QFETCH(unsigned, documentId);
    QFETCH(QString, name);
    QFETCH(QString, sysEnd);
    QFETCH(unsigned, folderId);
    QFETCH(QString, folderName);
    QFETCH(bool, complete);

    // The starting values of a new wizard: no document, and an empty folder name.
    QCOMPARE(m_wizard->getDocumentId(), 0u);
    QCOMPARE(m_wizard->getDocumentFolderName(), QString());
    // Sets the choice directly through the wizard's properties, so that combinations the pages
    // would not allow can be tried.
    m_wizard->setProperty("documentId", documentId);
    m_wizard->setProperty("documentName", name);
    m_wizard->setProperty("documentSysEnd", sysEnd);
    m_wizard->setProperty("documentFolderId", folderId);
    m_wizard->setProperty("documentFolderName", folderName);
    QCOMPARE(m_wizard->hasCompleteRestoreProperties(), complete);
    QCOMPARE(m_wizard->getDocumentSysEnd(), sysEnd);

    // The summary page refuses Finish while the choice is incomplete.
    m_wizard->setStartId(3);
    m_wizard->restart();
    QCOMPARE(m_wizard->currentId(), 3);
    // An incomplete choice leaves the summary empty, so no sentence with gaps is shown.
    QCOMPARE(summary().isEmpty(), !complete);
    QCOMPARE(m_wizard->validateCurrentPage(), complete);
}

QTEST_MAIN(TestRestoreDocumentWizard)
#include "tst_restoredocumentwizard.moc"
