/*
 * Runs the console's restore wizard against the loopback server and checks the insert it sends,
 * the warning after a failure and the silence after a cancel. initTestCase() logs on through a
 * helper, builds the application and enables the menu action by hand. Each test calls
 * scriptWizard() to queue the replies the wizard's pages consume, arms a handler for the modal
 * wizard and triggers the action, which returns once the wizard is done. The server's queue is
 * shared, so a test must queue just what will be read.
 */
#include "support/applicationidentity.h"
#include "support/consoletesting.h"

#include "library/gui/dialog/pickertesting.h"

#include "application/applicationcomponent.h"
#include "view/consoleview.h"
#include "wizard/restoredocumentwizard.h"

#include "resources/translations/translations.h"

#include "insertdocumentreply.pb.h"
#include "insertdocumentrequest.pb.h"
#include "selectdocumentreply.pb.h"

#include <QAbstractButton>
#include <QSettings>
#include <QTableWidget>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace consoletesting;
using pickertesting::Failing;
using pickertesting::Succeeding;

namespace {

const std::uint32_t UserId = pickertesting::LoggedOnUserId;
// Twelve fractional digits, compared later as text. QDateTime keeps only milliseconds, so a value
// passed through it would come back shortened to .123 and fail.
char const* const DeletedAt = "2024-03-05 07:08:09.123456789012";

// An empty list gives a reply without rows, which is how the server says that nothing was found.
SelectDocumentReply DocumentsReply(std::vector<Document> const& documents)
{
    SelectDocumentReply reply;
    for (Document const& document : documents) {
        *reply.add_document() = document;
    }
    return reply;
}

// An empty or zero argument leaves its field unset instead of storing an empty value. Row(345, "",
// DeletedAt) has an id and an end only; Row(0, "Plan's draft", "") has a name and, with it, an
// explicit folder id 0.
Document Row(std::uint32_t id, std::string const& name, std::string const& sysEnd)
{
    Document document;
    if (id != 0) {
        document.set_document_id(id);
    }
    if (!name.empty()) {
        document.set_document_name(name);
        document.set_document_folder_id(0);
    }
    if (!sysEnd.empty()) {
        document.set_sys_end(sysEnd);
    }
    return document;
}

// Takes the wizard from its introduction to its summary: the one deleted
// document, at its deletion, back into the home folder.
void ChooseDeletedDocument(RestoreDocumentWizard* wizard)
{
    wizard->next();
    QTableWidget* const table = wizard->findChild<QTableWidget*>();
    // Item views take mouse events on their viewport, and visualItemRect() is in viewport
    // coordinates, so the click must go there and not to the table.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualItemRect(table->item(0, 0)).center());
    wizard->next();
}

} // namespace

// The console's Restore Document action on the whole bus: the wizard it
// runs, the one insert it sends on Finish, and what it says when the server
// does not restore.
class TestConsoleRestore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void finishSendsOneRestoreOfTheChosenRevision();
    void restoreNotDoneIsTold_data();
    void restoreNotDoneIsTold();
    void cancelSendsNothing();

private:
    void scriptWizard();
    std::vector<testserver::RecordedRequest> inserts() const;

    QTranslator m_translator;
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<ApplicationComponent> m_component;
    QPointer<ConsoleView> m_console;
};

void TestConsoleRestore::initTestCase()
{
    testserver::trustTestAuthority();
    testsupport::SetApplicationIdentity();
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(translations::Install(m_translator));
    QSettings().clear();

    m_server = pickertesting::LogOnToTestServer();
    QVERIFY(m_server);

    m_component = std::make_unique<ApplicationComponent>(nullptr);
    m_console = openWindows<ConsoleView>().value(0);
    QVERIFY(m_console);
    // Enabled by the log-on, which this test leaves out.
    QAction* const restore = findAction(m_console, "Restore Document...");
    QVERIFY(restore);
    restore->setEnabled(true);
}

// Undoes the connection fault of the "no reply" row and starts the request list afresh for each
// test and row.
void TestConsoleRestore::init()
{
    m_server->clearRequests();
    m_server->setConnectionFault(testserver::ConnectionFault::None);
}

// Ends the application part while the server and the translator, destroyed later as members, still
// exist.
void TestConsoleRestore::cleanupTestCase()
{
    m_component.reset();
}

// The four replies share one opcode, so only their order ties them to the wizard's questions. A
// select added to the wizard needs its reply at the same place here.
void TestConsoleRestore::scriptWizard()
{
    // The listing, the row's last revision, the revisions, and the name
    // check in the home folder (no document of the name).
    m_server->queueReply(common::SelectDocumentOp, Succeeding(DocumentsReply({Row(345, "", DeletedAt)})));
    m_server->queueReply(common::SelectDocumentOp, Succeeding(DocumentsReply({Row(0, "Plan's draft", "")})));
    m_server->queueReply(common::SelectDocumentOp, Succeeding(DocumentsReply({Row(345, "", DeletedAt)})));
    m_server->queueReply(common::SelectDocumentOp, Succeeding(DocumentsReply({})));
}

std::vector<testserver::RecordedRequest> TestConsoleRestore::inserts() const
{
    std::vector<testserver::RecordedRequest> found;
    for (testserver::RecordedRequest const& request : m_server->requests()) {
        if (request.header.majorOpcode == common::InsertDocumentOp) {
            found.push_back(request);
        }
    }
    return found;
}

void TestConsoleRestore::finishSendsOneRestoreOfTheChosenRevision()
{
    scriptWizard();
    InsertDocumentReply restored;
    restored.mutable_document()->set_document_id(345);
    m_server->queueReply(common::InsertDocumentOp, Succeeding(restored));
    QString summary;
    auto const answering = answerNextModal<RestoreDocumentWizard>([&](RestoreDocumentWizard* wizard) {
        ChooseDeletedDocument(wizard);
        // Read inside the handler, because the page is only sure to exist while the wizard is
        // open.
        summary = wizard->currentPage()->findChild<QTextEdit*>()->toPlainText();
        wizard->button(QWizard::FinishButton)->click();
    });
    // Armed although no box is expected, so that one which does appear is recorded in noBox.
    auto const noBox = answerNextMessageBox();
    findAction(m_console, "Restore Document...")->trigger();

    QVERIFY(summary.endsWith("in the 'Home' folder."));
    const std::vector<testserver::RecordedRequest> sent = inserts();
    QCOMPARE(sent.size(), std::size_t(1));
    // A restore goes out under the insert opcode and is told from a plain insert by the minor
    // opcode.
    QCOMPARE(sent[0].header.minorOpcode, common::RestoreDocumentOp);
    InsertDocumentRequest request;
    QVERIFY(request.ParseFromString(sent[0].body));
    Document const& document = request.document();
    // ListFields() returns only the fields that are set, so a count of 5 proves that nothing
    // beyond the five checked below was sent.
    std::vector<google::protobuf::FieldDescriptor const*> fields;
    document.GetReflection()->ListFields(document, &fields);
    QCOMPARE(fields.size(), std::size_t(5));
    QCOMPARE(document.document_id(), 345u);
    QCOMPARE(document.document_user_id(), UserId);
    QCOMPARE(document.document_name(), std::string("Plan's draft"));
    // The home folder's id is 0, which is also what an unset field reads as, so the value alone
    // could not show that the folder was sent.
    QVERIFY(document.has_document_folder_id());
    QCOMPARE(document.document_folder_id(), 0u);
    QCOMPARE(document.sys_end(), std::string(DeletedAt));
    // Lets the event loop run for 50 ms, so a box that opens late is still noticed.
    QTest::qWait(50);
    QVERIFY(!noBox->shown);
}

void TestConsoleRestore::restoreNotDoneIsTold_data()
{
    QTest::addColumn<bool>("refused"); // refused by the database, else no reply at all
    // The reply ends after its header: the bus answers nothing at all.
    QTest::addColumn<bool>("brokenOff");

    QTest::newRow("refused") << true << false;
    QTest::newRow("no reply") << false << false;
    // The request is read and answered here, so refused is true, but the answer is cut off.
    QTest::newRow("broken off after the header") << true << true;
}

// Told once the bus has returned, over the console.
void TestConsoleRestore::restoreNotDoneIsTold()
{
    QFETCH(bool, refused);
    QFETCH(bool, brokenOff);

    scriptWizard();
    // Scripted only when the server reads the request: a reply left over
    // would answer the next one.
    if (refused) {
        testserver::ScriptedReply failing = Failing(common::DatabaseEr);
        if (brokenOff) {
            failing.fault = testserver::ReplyFault::ShortCode;
        }
        m_server->queueReply(common::InsertDocumentOp, failing);
    }
    // Matches the start of the warning, with the opcode's number in place of %1. The message is
    // required in all three rows, as an announced message that does not come fails the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Change %1 ").arg(common::InsertDocumentOp)));
    auto const answering = answerNextModal<RestoreDocumentWizard>([&](RestoreDocumentWizard* wizard) {
        ChooseDeletedDocument(wizard);
        // The fault is set only now, after the wizard's selects have been answered; set earlier,
        // it would stop the wizard before its summary.
        if (!refused) {
            m_server->setConnectionFault(testserver::ConnectionFault::CloseBeforeHandshake);
        }
        wizard->button(QWizard::FinishButton)->click();
    });
    auto const box = answerNextMessageBox();
    findAction(m_console, "Restore Document...")->trigger();

    QVERIFY(box->shown);
    QCOMPARE(box->icon, QMessageBox::Warning);
    QCOMPARE(box->title, QString("Restore Document"));
    QCOMPARE(box->text, QString("The server did not restore the document."));
    QVERIFY(box->hasParent);
    // A broken-off reply still counts 1, since the server had read the insert. With the connection
    // closed before the handshake it is 0.
    QCOMPARE(inserts().size(), std::size_t(refused ? 1 : 0));
}

void TestConsoleRestore::cancelSendsNothing()
{
    scriptWizard();
    auto const answering = answerNextModal<RestoreDocumentWizard>([&](RestoreDocumentWizard* wizard) {
        ChooseDeletedDocument(wizard);
        // Cancelled on the summary, with everything chosen, so only Finish separates this case
        // from a restore.
        wizard->reject();
    });
    findAction(m_console, "Restore Document...")->trigger();
    // Shows that the wizard really asked the server, so the missing insert is not due to the
    // wizard having failed to run.
    QVERIFY(!m_server->requests().empty());
    QVERIFY(inserts().empty());
}

QTEST_MAIN(TestConsoleRestore)
#include "tst_consolerestore.moc"
