/*
 * Tests the wizard page on which the user picks a document's current version or an earlier
 * revision, against a scripted test server. One log-on serves all the tests; init() then clears
 * the recorded requests, scripts a reply with three revisions and opens the page. Choosing the
 * previous version queries the server before the click returns, so a test can look at once at the
 * recorded request, the list and the wizard's fields. The server outlives each test, so whatever a
 * test changes on it must be put back there or in init().
 */
#include "client/wizard/keypagetesting.h"

#include "core/lib/common.h"
#include "library/gui/dialog/pickertesting.h"
#include "resources/translations/translations.h"
#include "support/modalboxcloser.h"
#include "wizard/selectdocumentversionwizardpage.h"

#include "selectdocumentreply.pb.h"
#include "selectdocumentrequest.pb.h"

#include <QListWidget>
#include <QRadioButton>
#include <QTranslator>
#include <QtTest>

#include <string>
#include <vector>

using namespace keypagetesting;
using pickertesting::Failing;
using pickertesting::LoggedOnUserId;
using pickertesting::Succeeding;
using pickertesting::Texts;

namespace {

std::uint32_t const DocumentId = 7;

// Revisions' starts as the server writes them, newest first.
char const* const Newest = "2019-05-14 09:31:07.123456789012";
char const* const Middle = "2019-05-13 18:00:00.000001000000";
// Shows that the list cuts the twelve decimals to six and does not round them: this one is listed
// as 23:59:59.999999, where rounding would carry into 2019-01-01 00:00:00.
char const* const Oldest = "2018-12-31 23:59:59.999999999999";

// Builds one row per start, in the given order. An empty vector gives a reply without rows, which
// stands for a document that was never revised.
SelectDocumentReply Revisions(std::vector<std::string> const& sysStarts)
{
    SelectDocumentReply reply;
    for (std::string const& sysStart : sysStarts) {
        Document* const document = reply.add_document();
        document->set_document_id(DocumentId);
        document->set_sys_start(sysStart);
        document->set_sys_end("2019-05-15 00:00:00.000000000000");
    }
    return reply;
}

testserver::ScriptedReply Unreadable()
{
    testserver::ScriptedReply scripted;
    // Every byte has its high bit set, so the first protobuf varint never ends and parsing fails.
    // The length is passed along with the bytes, so no terminator is needed.
    scripted.reply = std::string("\xff\xff\xff\xff", 4);
    return scripted;
}

} // namespace

Q_DECLARE_METATYPE(testserver::ScriptedReply)
Q_DECLARE_METATYPE(testserver::ConnectionFault)

// The document version page inside a wizard, against the loopback test
// server: the history query as the server receives it, the revisions it
// lists and the fields of the one chosen, and the return to the current
// version whenever there is no revision to choose.
class TestKeyPagesVersion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newPageChoosesTheCurrentVersion();
    void previousVersionAsksForTheEarlierRevisions();
    void earlierRevisionsAreListedNewestFirstAndChosen();
    void clickedRevisionBecomesTheChoice();
    void noRevisionToChooseFallsBackToCurrent_data();
    void noRevisionToChooseFallsBackToCurrent();
    void revisionThatIsNoTimestampIsLeftOut();
    void currentVersionEmptiesTheListAndPreviousAsksAgain();
    void choiceSurvivesGoingBack();

private:
    void open();
    void choosePrevious();
    QRadioButton* currentRadio() const { return ButtonWithText<QRadioButton>("Current version"); }
    QRadioButton* previousRadio() const { return ButtonWithText<QRadioButton>("Previous version"); }
    QListWidget* list() const { return m_page->findChild<QListWidget*>(); }
    std::vector<SelectDocumentRequest> historyQueries() const;
    template <typename Button>
    Button* ButtonWithText(QString const& text) const;
    void verifyCurrentVersionChosen() const;

    QTranslator m_translator;
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<QWizard> m_wizard;
    SelectDocumentVersionWizardPage* m_page = nullptr;
};

void TestKeyPagesVersion::initTestCase()
{
    testserver::trustTestAuthority();
    QVERIFY(translations::Install(m_translator));
    m_server = pickertesting::LogOnToTestServer();
    QVERIFY(m_server);
}

void TestKeyPagesVersion::init()
{
    // Runs before every data row too. The requests are cleared before the page opens, so whatever
    // a test finds recorded was sent by its own page.
    m_server->clearRequests();
    m_server->setReply(common::SelectDocumentOp, Succeeding(Revisions({Newest, Middle, Oldest})));
    open();
}

void TestKeyPagesVersion::cleanup()
{
    m_wizard.reset();
    // The page belongs to the wizard and was deleted with it, so the pointer must not be kept.
    m_page = nullptr;
}

void TestKeyPagesVersion::open()
{
    // The second factory also stores the page in m_page, since WizardOf() hands back just the
    // wizard.
    m_wizard =
        WizardOf([](QWizard* wizard) { return new QWizardPage(wizard); },
                 [this](QWizard* wizard) { return m_page = new SelectDocumentVersionWizardPage(wizard, DocumentId); });
    GoTo(*m_wizard, 1);
}

template <typename Button>
Button* TestKeyPagesVersion::ButtonWithText(QString const& text) const
{
    // The radio buttons' texts mark their shortcut letters.
    for (Button* const button : m_page->findChildren<Button*>()) {
        // text() returns a copy, so removing the marks leaves the button unchanged: "&Previous
        // version" is found as "Previous version".
        if (button->text().remove('&') == text) {
            return button;
        }
    }
    return nullptr;
}

void TestKeyPagesVersion::choosePrevious()
{
    Click(previousRadio());
}

// Requests with other opcodes are passed over, and so is a body that was not opened or does not
// parse. A test that counts the queries thereby also checks that they were readable.
std::vector<SelectDocumentRequest> TestKeyPagesVersion::historyQueries() const
{
    std::vector<SelectDocumentRequest> queries;
    for (testserver::RecordedRequest const& recorded : m_server->requests()) {
        if (recorded.header.majorOpcode != common::SelectDocumentOp
            || recorded.header.minorOpcode != common::RevisionHistoryOp) {
            continue;
        }
        SelectDocumentRequest request;
        if (recorded.opened && request.ParseFromString(recorded.body)) {
            queries.push_back(request);
        }
    }
    return queries;
}

// The state expected of a new page, after a return to the current version and after each fallback.
// A check that fails in here ends this function alone: the calling test is marked as failed but
// runs on.
void TestKeyPagesVersion::verifyCurrentVersionChosen() const
{
    QVERIFY(currentRadio()->isChecked());
    QCOMPARE(m_wizard->field("currentVersion"), QVariant(true));
    QCOMPARE(m_wizard->field("previousVersion"), QVariant(false));
    QCOMPARE(m_wizard->field("revisionDateTime"), QVariant(QString()));
    QCOMPARE(m_wizard->field("revisionSysStart"), QVariant(QString()));
    QVERIFY(!list()->isVisible());
    QCOMPARE(list()->count(), 0);
    QVERIFY(!m_page->revisionHistoryListWidgetItem());
    QVERIFY(m_wizard->button(QWizard::NextButton)->isEnabled());
}

void TestKeyPagesVersion::newPageChoosesTheCurrentVersion()
{
    QCOMPARE(m_page->title(), QString("Select Document Version"));
    QCOMPARE(m_page->subTitle(),
             QString("Please select the version of the document that this key will be associated with."));
    QVERIFY(ShowsLogo(*m_page, ":icons/32x32/document_empty_clock_back.png"));
    QCOMPARE(currentRadio()->text(), QString("&Current version"));
    QCOMPARE(previousRadio()->text(), QString("&Previous version"));
    verifyCurrentVersionChosen();
    QCOMPARE(list()->selectionMode(), QAbstractItemView::SingleSelection);
    // The record was emptied just before the page opened, so this shows that opening it asks the
    // server nothing.
    QVERIFY(m_server->requests().empty());
}

void TestKeyPagesVersion::previousVersionAsksForTheEarlierRevisions()
{
    choosePrevious();

    // Counts requests of any kind; together with the count of queries below it shows that the
    // click sent the history query and nothing else.
    QCOMPARE(m_server->requests().size(), std::size_t(1));
    std::vector<SelectDocumentRequest> const queries = historyQueries();
    QCOMPARE(queries.size(), std::size_t(1));
    SelectDocumentRequest const& query = queries.front();
    QCOMPARE(query.table_name_size(), 1);
    QCOMPARE(query.table_name(0), std::string("vesk_document"));

    // Only the id and the two ends of each revision come back.
    DocumentColumns expectedColumns;
    expectedColumns.set_document_id("document_id");
    expectedColumns.set_sys_start("sys_start");
    expectedColumns.set_sys_end("sys_end");
    // The whole message is compared, so a column requested beyond these three fails the test too.
    QCOMPARE(query.document_columns().SerializeAsString(), expectedColumns.SerializeAsString());

    SqlClauses expectedClauses;
    expectedClauses.set_for_clause(
        "system_time FROM '1753-01-01 00:00:00.000000000000' TO '9999-12-31 00:00:00.000000000000'");
    // The 7 is written out and must follow DocumentId. The condition on sys_end leaves out the
    // revision whose end is the far maximum, which is the one still current.
    expectedClauses.add_where_clause("document_user_id = " + std::to_string(LoggedOnUserId)
                                     + " AND document_id = 7 AND sys_end <> '9999-12-31 00:00:00.000000000000'");
    expectedClauses.add_order_by_clause("sys_start DESC");
    QCOMPARE(query.sql_clauses().DebugString(), expectedClauses.DebugString());
    QVERIFY(!query.has_document_key());
}

void TestKeyPagesVersion::earlierRevisionsAreListedNewestFirstAndChosen()
{
    choosePrevious();

    QVERIFY(list()->isVisible());
    QVERIFY(list()->hasFocus());
    QCOMPARE(Texts(list()),
             (QStringList{"2019-05-14 09:31:07.123456", "2019-05-13 18:00:00.000001", "2018-12-31 23:59:59.999999"}));
    QCOMPARE(m_wizard->field("previousVersion"), QVariant(true));
    QCOMPARE(m_wizard->field("currentVersion"), QVariant(false));
    QCOMPARE(m_wizard->field("revisionDateTime"), QVariant(QString("2019-05-14 09:31:07.123456")));
    // The list and revisionDateTime show six decimals, but this field keeps all twelve, ending in
    // .123456789012, so the start stays exactly as the server sent it.
    QCOMPARE(m_wizard->field("revisionSysStart"), QVariant(QString(Newest)));
    // Checked first, because with an empty list both sides of the next comparison would be null
    // and so equal.
    QVERIFY(m_page->revisionHistoryListWidgetItem());
    QCOMPARE(m_page->revisionHistoryListWidgetItem(), list()->item(0));
    QVERIFY(m_wizard->button(QWizard::NextButton)->isEnabled());
}

void TestKeyPagesVersion::clickedRevisionBecomesTheChoice()
{
    choosePrevious();
    pickertesting::ClickItem(list(), "2018-12-31 23:59:59.999999");

    // The newest revision was chosen when the list arrived, so a single selected item means that
    // the click replaced that choice.
    QCOMPARE(list()->selectedItems().size(), 1);
    QCOMPARE(m_wizard->field("revisionDateTime"), QVariant(QString("2018-12-31 23:59:59.999999")));
    QCOMPARE(m_wizard->field("revisionSysStart"), QVariant(QString(Oldest)));
    QCOMPARE(m_page->revisionHistoryListWidgetItem(), list()->item(2));
}

void TestKeyPagesVersion::noRevisionToChooseFallsBackToCurrent_data()
{
    QTest::addColumn<testserver::ScriptedReply>("reply");
    QTest::addColumn<testserver::ConnectionFault>("fault");
    // Whether the user is told that the revisions could not be read: a
    // failure must not read as a document without earlier revisions.
    QTest::addColumn<bool>("warned");

    QTest::newRow("never revised") << Succeeding(Revisions({})) << testserver::ConnectionFault::None << false;
    QTest::newRow("server error") << Failing(3) << testserver::ConnectionFault::None << true;
    QTest::newRow("refused with rows") <<
        [] {
            testserver::ScriptedReply refused = Succeeding(Revisions({Newest}));
            // The row itself is good, but the error code must win: a refused reply may not offer
            // any revision.
            refused.majorErcode = 3;
            return refused;
        }() << testserver::ConnectionFault::None
                                       << true;
    QTest::newRow("unreadable reply") << Unreadable() << testserver::ConnectionFault::None << true;
    // The scripted reply is good in this row and the next, so the connection fault alone must lead
    // to the fallback.
    QTest::newRow("no reply") << Succeeding(Revisions({Newest})) << testserver::ConnectionFault::CloseAfterHeader
                              << true;
    QTest::newRow("no connection") << Succeeding(Revisions({Newest}))
                                   << testserver::ConnectionFault::CloseBeforeHandshake << true;
}

void TestKeyPagesVersion::noRevisionToChooseFallsBackToCurrent()
{
    QFETCH(testserver::ScriptedReply, reply);
    QFETCH(testserver::ConnectionFault, fault);
    QFETCH(bool, warned);

    m_server->setReply(common::SelectDocumentOp, reply);
    m_server->setConnectionFault(fault);
    // Must exist before the click, because the warning box opens while the click is being handled.
    ModalBoxCloser const closer;
    choosePrevious();
    // Cleared before the first check: a failed check returns at once, and init() does not reset
    // the fault, so it would carry over into the next row.
    m_server->setConnectionFault(testserver::ConnectionFault::None);

    QCOMPARE(closer.texts(),
             warned ? QStringList{"The list could not be read from the server. Please try again."} : QStringList());
    verifyCurrentVersionChosen();
    if (warned) {
        // The box took the activation: the radio has the focus once the
        // wizard is active again.
        QCOMPARE(m_wizard->focusWidget(), static_cast<QWidget*>(currentRadio()));
    } else {
        QVERIFY(currentRadio()->hasFocus());
    }
}

void TestKeyPagesVersion::revisionThatIsNoTimestampIsLeftOut()
{
    // Two of the four rows are no timestamps: one goes on with other text after the date, one is
    // empty. Each is dropped on its own, and the good rows keep their order.
    m_server->setReply(common::SelectDocumentOp,
                       Succeeding(Revisions({Newest, "2019-05-13' OR '1' = '1", "", Oldest})));
    choosePrevious();

    QCOMPARE(Texts(list()), (QStringList{"2019-05-14 09:31:07.123456", "2018-12-31 23:59:59.999999"}));

    // A start without decimals does not count as a timestamp either. It is the only row, so
    // nothing is left to choose and the page returns to the current version.
    m_server->setReply(common::SelectDocumentOp, Succeeding(Revisions({"2019-05-13 18:00:00"})));
    Click(currentRadio());
    choosePrevious();
    verifyCurrentVersionChosen();
}

void TestKeyPagesVersion::currentVersionEmptiesTheListAndPreviousAsksAgain()
{
    choosePrevious();
    Click(currentRadio());
    verifyCurrentVersionChosen();

    // A different reply, so that the one line listed below can come only from a second query and
    // not from the three revisions read before.
    m_server->setReply(common::SelectDocumentOp, Succeeding(Revisions({Middle})));
    choosePrevious();
    QCOMPARE(historyQueries().size(), std::size_t(2));
    QCOMPARE(Texts(list()), QStringList{"2019-05-13 18:00:00.000001"});
    QCOMPARE(m_wizard->field("revisionSysStart"), QVariant(QString(Middle)));
}

void TestKeyPagesVersion::choiceSurvivesGoingBack()
{
    choosePrevious();
    // Not the first item, so a page that made its automatic choice again on return would be
    // caught.
    pickertesting::ClickItem(list(), "2019-05-13 18:00:00.000001");

    // Leaves the page in both directions: from page 1 to 0 and back, then on to 2 and back. Unlike
    // a click on the current version, this must keep the list and the choice.
    m_wizard->back();
    m_wizard->next();
    m_wizard->next();
    m_wizard->back();

    QCOMPARE(m_wizard->currentPage(), m_page);
    QCOMPARE(m_wizard->field("previousVersion"), QVariant(true));
    QCOMPARE(m_wizard->field("revisionSysStart"), QVariant(QString(Middle)));
    QCOMPARE(Texts(list()).size(), 3);
    // Nothing was asked again.
    QCOMPARE(historyQueries().size(), std::size_t(1));
}

QTEST_MAIN(TestKeyPagesVersion)
#include "tst_keypagesversion.moc"
