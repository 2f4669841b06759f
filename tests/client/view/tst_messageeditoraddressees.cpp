/*
 * Each test opens a real MessageEditorView on a bus session of its own, with a loopback server
 * that answers from scripted replies. The replies are queued first, in the order in which the
 * window will ask for them, and then the window is connected to the bus. Modal dialogs block the
 * click that opens them, so a callback that answers the dialog is armed before the click.
 * Afterwards the tests compare the requests the server recorded, the boxes that were shown and the
 * texts in the widgets. The scripted queues and the request log are the shared state: a reply
 * queued out of turn is read by the wrong look-up.
 */
#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/failedchange.h"
#include "support/keytesting.h"
#include "support/modalboxcloser.h"

#include "view/documenteditorview.h"
#include "view/messageeditorview.h"
#include "wizard/createdocumentkeywizard.h"
#include "wizard/selectdocumentkeyuserwizardpage.h"

#include "client/wizard/keywizardtesting.h"
#include "gui/dialog/selectuserswidget.h"
#include "gui/lib/itemdata.h"
#include "gui/lib/settings.h"
#include "library/gui/dialog/pickertesting.h"
#include "resources/data/dataresources.h"

#include "deletemessagedocumentrequest.pb.h"
#include "deletemessageuserrequest.pb.h"
#include "insertdocumentkeyrequest.pb.h"
#include "insertmessagedocumentrequest.pb.h"
#include "insertmessageuserrequest.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectdocumentrequest.pb.h"
#include "selectfolderreply.pb.h"
#include "selectgroupreply.pb.h"
#include "selectuserreply.pb.h"
#include "selectuserrequest.pb.h"
#include "updatemessagerequest.pb.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <google/protobuf/util/message_differencer.h>

#include <functional>
#include <memory>
#include <vector>

using namespace consoletesting;
using keytesting::Parsed;
using pickertesting::ButtonWithText;
using pickertesting::ClickItem;
using pickertesting::Texts;
using testserver::ScriptedReply;

// The addressees, subject and attachments of the message editor on the whole
// bus: what the user is offered and asked, and the exact requests the
// loopback test server receives.
namespace {

// The logged-on user, who also owns the message and the documents below. As 100001 this id turns
// up in the picker's exclusion lists.
std::uint32_t const Me = 100001;
std::uint32_t const SessionId = 6160;
std::uint32_t const MessageId = 512;

// The last name comes before the first name, as in the displayed form: MakeUser(100003, "Baker",
// "Ann") is listed as "Baker, Ann".
User MakeUser(std::uint32_t id, char const* last, char const* first)
{
    return keywizardtesting::MakeUser(id, last, first, "");
}

// Listed alphabetically, which is not the order of their ids.
User const Baker = MakeUser(100003, "Baker", "Ann");
User const Ford = MakeUser(100004, "Ford", "Cleo");
User const Kline = MakeUser(100005, "Kline", "Eve");
User const Moss = MakeUser(100006, "Moss", "Dan");
User const Young = MakeUser(100007, "Young", "Carl");
// Adams has the highest id but the first name in the alphabet. Together with Kline (100005) this
// separates the two orders: a picker shows Adams before Kline, while the requests go out with
// 100005 before 100009.
User const Adams = MakeUser(100009, "Adams", "Zoe");

Document MakeDocument(std::uint32_t id, char const* name)
{
    Document document;
    document.set_document_id(id);
    document.set_document_user_id(Me);
    // The same id as the "Plans" folder that the attachment test offers in its picker.
    document.set_document_folder_id(5);
    document.set_document_name(name);
    return document;
}

// The angle brackets are deliberate: shown unescaped in rich text, "<2027>" would be taken for a
// tag and vanish.
Document const Budget = MakeDocument(61, "Budget <2027>");
Document const Roadmap = MakeDocument(62, "Roadmap");
// Notes sorts before Roadmap but has the higher id (63 against 62), so a test can tell the
// picker's order from the order of the ids.
Document const Notes = MakeDocument(63, "Notes");

// The message as the editor loads it. The subject test builds it a second time, changes the
// subject and compares the whole record, so a field set here must come back unchanged in the
// update.
vesk::Message MakeMessage()
{
    vesk::Message message;
    message.set_message_id(MessageId);
    message.set_message_user_id(Me);
    message.set_message_user_first_name("Ada");
    message.set_message_user_last_name("Lovelace");
    message.set_message_parent_id(0);
    message.set_message_subject("Plans");
    message.set_message_creation_date("2026-05-01 09:00:00.000000000000");
    message.set_message_body("<p>Draft</p>");
    SecurityDescriptor& descriptor = *message.mutable_message_security_descriptor();
    descriptor.set_active(1);
    descriptor.set_permissions(0x387);
    descriptor.set_expiration_date("9999-12-31 00:00:00.000000000000");
    return message;
}

// Wraps a protobuf reply in its serialized form. The error code and the fault keep their defaults,
// which the tests count as success.
template <typename Reply>
ScriptedReply Answer(Reply const& reply)
{
    ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    return scripted;
}

// A complete answer that carries an error code and no reply body. The editor reports it as
// refused, unlike a missing answer, which has its own log line and its own text for the user.
ScriptedReply Refusal()
{
    ScriptedReply scripted;
    scripted.majorErcode = 3;
    return scripted;
}

// Keeps the order of the vector, which matters where a line edit has to follow the server. An
// empty vector is still a successful answer, one that finds nobody.
ScriptedReply UsersAnswer(std::vector<User> const& users)
{
    SelectUserReply reply;
    for (User const& user : users) {
        *reply.add_user() = user;
    }
    return Answer(reply);
}

// Successful even when empty: a message without attachments is a different case from an attachment
// list that could not be read.
ScriptedReply DocumentsAnswer(std::vector<Document> const& documents)
{
    SelectDocumentReply reply;
    for (Document const& document : documents) {
        *reply.add_document() = document;
    }
    return Answer(reply);
}

// Keeps the order given. Where the result is compared with sorted ids, the users must already be
// passed in ascending order of id.
QVector<std::uint32_t> Ids(std::vector<User> const& users)
{
    QVector<std::uint32_t> ids;
    for (User const& user : users) {
        ids << user.user_id();
    }
    return ids;
}

// One entry for each box in the order shown, so a comparison checks the number and the sequence of
// the boxes along with their texts.
QStringList InformativeTexts(QList<ModalBoxCloser::Seen> const& seen)
{
    QStringList texts;
    for (ModalBoxCloser::Seen const& box : seen) {
        texts << box.informativeText;
    }
    return texts;
}

// The document name as a box shows it below its question.
QString Named(Document const& document)
{
    // The conversion escapes the angle brackets of a name such as Budget's, so the expected text
    // is the escaped form and not the raw name.
    return Qt::convertFromPlainText(QString::fromStdString(document.document_name()));
}

// These three texts are compared whole with what the window shows, so a change of wording in the
// window has to be made here too.
char const* const AllVerified = "All document keys have been verified.";
char const* const ListNotRead = "The list could not be read from the server. Please try again.";
char const* const AttachmentsNotRead = "The documents attached to this message could not be read from the server, so "
                                       "their document keys have not been verified. Please try again.";

// An exchange that fails in the given way.
ScriptedReply Broken(testserver::ReplyFault fault)
{
    // Only the fault is set. Unlike Refusal, this stands for an exchange that yields no usable
    // reply at all.
    ScriptedReply scripted;
    scripted.fault = fault;
    return scripted;
}

} // namespace

// Qt Test keeps the table cells in QVariants, so a type of our own must be declared before
// addColumn and QFETCH can use it. The macro specialises a template of Qt's and therefore stands
// outside the unnamed namespace. QList<ScriptedReply> needs no line of its own, since Qt derives
// it from its element type.
Q_DECLARE_METATYPE(std::vector<User>)
Q_DECLARE_METATYPE(testserver::ScriptedReply)

class TestMessageEditorAddressees : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these three by name: initTestCase runs once before the tests, init and cleanup
    // run around each test function and again for each of its data rows.
    void initTestCase();
    void init();
    void cleanup();

    // A slot ending in _data is not a test. It fills the table for the slot of the same name,
    // which then runs once per row.
    void sendNeedsAnAddressee_data();
    void sendNeedsAnAddressee();
    void cancelledPickerSendsNothing();
    void confirmedPickerSendsTheDifferences_data();
    void confirmedPickerSendsTheDifferences();
    void failedAddresseeLookUpOpensNoPicker();
    void refusedAddresseesShowWhatTheServerHolds_data();
    void refusedAddresseesShowWhatTheServerHolds();
    void subjectIsTrimmedAndSentWhole_data();
    void subjectIsTrimmedAndSentWhole();
    void attachOffersOnlyUnattachedDocuments_data();
    void attachOffersOnlyUnattachedDocuments();
    void detachRemovesOnlyOnSuccess_data();
    void detachRemovesOnlyOnSuccess();
    void detachOfAnotherMessageLeavesTheList();
    void doubleClickOpensTheDocument();
    void verifyWithoutAttachmentsShowsNothing();
    void verifyReportsOnlyWhenAsked_data();
    void verifyReportsOnlyWhenAsked();
    void verifyAsksOncePerDocument();
    void verifyCreatesTheKeysOfTheWizard_data();
    void verifyCreatesTheKeysOfTheWizard();
    void failedKeyLookUpWarns();
    void unusableKeysCountAsMissing();
    void unreadAttachmentsAreNoneToVerify_data();
    void unreadAttachmentsAreNoneToVerify();

private:
    // Opens the editor on the bus after the server was told the addressees
    // of its three fields and its attached documents.
    MessageEditorView* openWindow(std::vector<User> const& to,
                                  std::vector<User> const& cc,
                                  std::vector<User> const& bcc,
                                  std::vector<Document> const& documents,
                                  std::function<void(MessageEditorView*)> const& beforeConnecting = {});
    // The same with the server's answer to the attachments' look-up.
    MessageEditorView* openWindowAnswering(std::vector<User> const& to,
                                           std::vector<User> const& cc,
                                           std::vector<User> const& bcc,
                                           ScriptedReply const& attachments,
                                           std::function<void(MessageEditorView*)> const& beforeConnecting = {});
    // The three look-ups of the fields that a picker starts with.
    void queueFields(std::vector<User> const& to, std::vector<User> const& cc, std::vector<User> const& bcc);
    // The picker's one home group, "Staff", and its users when included.
    void queueStaff(std::vector<User> const& users);

    // These finders look widgets up by what the user sees and return null when nothing matches.
    static QLineEdit* lineEdit(MessageEditorView const* window, char const* button);
    static QPushButton* pushButton(MessageEditorView const* window, char const* text);
    static QToolButton* toolButton(MessageEditorView const* window, char const* toolTipStart);
    static QListWidget* documents(MessageEditorView const* window);

    // A member, so that it lives as long as the fixture and is there for the whole run.
    QTranslator m_translator;
    // Set in init and released in cleanup, so it is valid only while a test or one of these two
    // runs.
    std::unique_ptr<testsupport::BusSession> m_session;
};

void TestMessageEditorAddressees::initTestCase()
{
    // A failed check in initTestCase keeps Qt Test from running the test functions, so they can
    // count on the application, the locale and the time zones being ready.
    QVERIFY(testsupport::PrepareApplication(m_translator));
    // Fixes the default locale, so that formatted text does not depend on the machine the tests
    // run on.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(resources::LoadTimeZoneDatabase());
}

void TestMessageEditorAddressees::init()
{
    // Settings outlive a window. Clearing them keeps what one test's windows stored from reaching
    // the next test.
    TheSettings::instance()->clear();
    // A server of its own for each test: no scripted reply outlives it.
    m_session = std::make_unique<testsupport::BusSession>();
    QVERIFY(m_session->start(Me, SessionId));
}

void TestMessageEditorAddressees::cleanup()
{
    // The windows go first, while the session they are connected to is still running. Stopping the
    // session before this would leave them on a bus that is gone.
    for (QWidget* window : openWindows<MessageEditorView>()) {
        delete window;
    }
    // Opening a document from the attachment list leaves a document editor behind that no test
    // function deletes.
    for (QWidget* window : openWindows<DocumentEditorView>()) {
        delete window;
    }
    m_session->stop();
    m_session.reset();
}

MessageEditorView* TestMessageEditorAddressees::openWindow(
    std::vector<User> const& to,
    std::vector<User> const& cc,
    std::vector<User> const& bcc,
    std::vector<Document> const& attached,
    std::function<void(MessageEditorView*)> const& beforeConnecting)
{
    // The attachment look-up succeeds here even for an empty list. A test that needs it to fail
    // calls openWindowAnswering with its own reply.
    return openWindowAnswering(to, cc, bcc, DocumentsAnswer(attached), beforeConnecting);
}

MessageEditorView* TestMessageEditorAddressees::openWindowAnswering(
    std::vector<User> const& to,
    std::vector<User> const& cc,
    std::vector<User> const& bcc,
    ScriptedReply const& attachments,
    std::function<void(MessageEditorView*)> const& beforeConnecting)
{
    // The answers have to be waiting before ConnectView, because the window's look-ups follow from
    // being connected. The three fields and the attachments use different opcodes, so only the
    // order among the three fields matters.
    queueFields(to, cc, bcc);
    m_session->server().queueReply(common::SelectDocumentOp, attachments);
    auto* const window = new MessageEditorView(MakeMessage(), nullptr);
    // The hook runs while the window is not yet on the bus. Qt calls slots in the order they were
    // connected, so a slot connected here sees a request before the bus handles it.
    if (beforeConnecting) {
        beforeConnecting(window);
    }
    // On failure the window is deleted here and null is returned, which is why the tests check the
    // result before using it.
    if (!ConnectView(m_session->component(), window)) {
        delete window;
        return nullptr;
    }
    window->show();
    // Drops the look-ups made while opening, so a test counts just the requests its own actions
    // cause. Without this, an expected count of one document look-up would come out as two.
    m_session->server().clearRequests();
    return window;
}

// The replies are taken in turn by look-ups of the same opcode, so they are queued as the window
// asks: To, Cc, Bcc. Each opening of the picker reads the fields afresh and needs another call.
void TestMessageEditorAddressees::queueFields(std::vector<User> const& to,
                                              std::vector<User> const& cc,
                                              std::vector<User> const& bcc)
{
    // The loop goes over pointers because a braced list of the vectors themselves would copy each
    // one.
    for (std::vector<User> const* const field : {&to, &cc, &bcc}) {
        m_session->server().queueReply(common::SelectUserOp, UsersAnswer(*field));
    }
}

// Call this after queueFields. Both queue user look-ups, and the group's users must come fourth,
// behind the three fields. If the group is never included in the picker, that last reply simply
// stays unused.
void TestMessageEditorAddressees::queueStaff(std::vector<User> const& users)
{
    SelectGroupReply groups;
    Group& staff = *groups.add_group();
    staff.set_group_id(7);
    staff.set_group_name("Staff");
    m_session->server().queueReply(common::SelectGroupOp, Answer(groups));
    m_session->server().queueReply(common::SelectUserOp, UsersAnswer(users));
}

// Takes the caption of the button, for example "Cc...", and returns the line edit beside it, or
// null if the button, the grid or the neighbour is not found.
QLineEdit* TestMessageEditorAddressees::lineEdit(MessageEditorView const* window, char const* button)
{
    // Each line edit stands right of its button in the addressee grid.
    QPushButton* const labelButton = pushButton(window, button);
    if (!labelButton) {
        return nullptr;
    }
    QWidget* const container = labelButton->parentWidget();
    // A layout is a child object of the widget it manages, so the grid can be searched for from
    // the button's parent.
    auto* const grid = container ? container->findChild<QGridLayout*>() : nullptr;
    if (!grid) {
        return nullptr;
    }
    int const index = grid->indexOf(labelButton);
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // The neighbour is one column further on, which holds as long as the button itself spans a
    // single column.
    QLayoutItem* const item = grid->itemAtPosition(row, column + 1);
    return item ? qobject_cast<QLineEdit*>(item->widget()) : nullptr;
}

QPushButton* TestMessageEditorAddressees::pushButton(MessageEditorView const* window, char const* text)
{
    return ButtonWithText<QPushButton>(*window, text);
}

// Compares only the start of the tool tip, which may go on with further text. The first match in
// child order is returned, so the start given must be long enough to tell the buttons apart.
QToolButton* TestMessageEditorAddressees::toolButton(MessageEditorView const* window, char const* toolTipStart)
{
    for (QToolButton* const button : window->findChildren<QToolButton*>()) {
        if (button->toolTip().startsWith(toolTipStart)) {
            return button;
        }
    }
    return nullptr;
}

QListWidget* TestMessageEditorAddressees::documents(MessageEditorView const* window)
{
    // The attachments stand in the addressee tool bar.
    for (QToolBar* const toolBar : window->findChildren<QToolBar*>()) {
        // The title is compared letter for letter with the one the view sets. A window has other
        // tool bars, and taking any list widget in it could pick the wrong one.
        if (toolBar->windowTitle() == "Addresse Toolbar") {
            return toolBar->findChild<QListWidget*>();
        }
    }
    return nullptr;
}

void TestMessageEditorAddressees::sendNeedsAnAddressee_data()
{
    QTest::addColumn<std::vector<User>>("to");
    QTest::addColumn<std::vector<User>>("cc");
    QTest::addColumn<std::vector<User>>("bcc");
    QTest::addColumn<bool>("enabled");

    // One row without addressees and one for each field filled alone, so each field is shown to be
    // enough by itself.
    QTest::newRow("no addressee") << std::vector<User>{} << std::vector<User>{} << std::vector<User>{} << false;
    QTest::newRow("to") << std::vector<User>{Baker} << std::vector<User>{} << std::vector<User>{} << true;
    QTest::newRow("cc") << std::vector<User>{} << std::vector<User>{Ford} << std::vector<User>{} << true;
    QTest::newRow("bcc") << std::vector<User>{} << std::vector<User>{} << std::vector<User>{Moss} << true;
}

// Checks Send twice: as the window opens, and again after a picker has turned the state round. In
// the row "cc", Send starts enabled, Ford is removed from Cc, no addressee is left, and Send must
// be disabled.
void TestMessageEditorAddressees::sendNeedsAnAddressee()
{
    QFETCH(std::vector<User>, to);
    QFETCH(std::vector<User>, cc);
    QFETCH(std::vector<User>, bcc);
    QFETCH(bool, enabled);

    MessageEditorView* const window = openWindow(to, cc, bcc, {});
    QVERIFY(window);
    QPushButton* const send = pushButton(window, "Send");
    QVERIFY(send);
    // The subject, always filled, plays no part.
    QCOMPARE(lineEdit(window, "Subject...")->text(), QString("Plans"));
    QCOMPARE(send->isEnabled(), enabled);

    // Emptying the one filled field through its picker disables Send again;
    // filling the empty To field enables it.
    char const* const field = !cc.empty() ? "Cc..." : !bcc.empty() ? "Bcc..." : "To...";
    // The picker reads the three fields again when it opens, so the answers given at opening are
    // queued a second time.
    queueFields(to, cc, bcc);
    // Used only in the row without addressees, where the picker includes the group to get at
    // Adams. The other rows just empty a field.
    queueStaff({Adams});
    // Armed before the click below, because the click does not return until the dialog has closed.
    auto const answering = answerNextModal<QDialog>([enabled](QDialog* dialog) {
        if (enabled) {
            ButtonWithText<QPushButton>(*dialog, QStringLiteral("Remove All"))->click();
        } else {
            // The picker's first list holds the groups. A group's users are offered only after it
            // has been included, so Add All has nothing to move before that.
            ClickItem(dialog->findChildren<QListWidget*>().at(0), "Staff");
            ButtonWithText<QPushButton>(*dialog, QStringLiteral("Include"))->click();
            ButtonWithText<QPushButton>(*dialog, QStringLiteral("Add All"))->click();
        }
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    pushButton(window, field)->click();
    QCOMPARE(send->isEnabled(), !enabled);
}

// The callback empties the selection before it cancels. Cancelling an untouched choice would prove
// nothing, since it has no differences to send anyway.
void TestMessageEditorAddressees::cancelledPickerSendsNothing()
{
    MessageEditorView* const window = openWindow({Young, Baker}, {Ford}, {}, {});
    QVERIFY(window);
    QString const before = lineEdit(window, "To...")->text();
    queueFields({Young, Baker}, {Ford}, {});
    // Records that the picker really appeared. Without it the checks for zero requests would also
    // pass if no dialog had opened.
    bool shown = false;
    auto const answering = answerNextModal<QDialog>([&shown](QDialog* dialog) {
        shown = true;
        ButtonWithText<QPushButton>(*dialog, QStringLiteral("Remove All"))->click();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    pushButton(window, "To...")->click();
    QVERIFY(shown);
    QCOMPARE(m_session->requestsOf(common::InsertMessageUserOp).size(), std::size_t(0));
    QCOMPARE(m_session->requestsOf(common::DeleteMessageUserOp).size(), std::size_t(0));
    QCOMPARE(lineEdit(window, "To...")->text(), before);
}

// The columns give what is done in the picker and what must follow: "removed" is in the order of
// the clicks, "preselected" and "line" in the picker's order, "inserted" and "deleted" in the
// order the requests are sent.
void TestMessageEditorAddressees::confirmedPickerSendsTheDifferences_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("addNew");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("preselected");
    QTest::addColumn<QString>("excluded");
    QTest::addColumn<QVector<std::uint32_t>>("inserted");
    QTest::addColumn<QVector<std::uint32_t>>("deleted");
    QTest::addColumn<QString>("line");

    // To: Young, Baker; Cc: Ford; Bcc: Moss. The new users are Adams and
    // Kline, whose ids are in the reverse of their alphabetical order.
    QVector<std::uint32_t> const added{Kline.user_id(), Adams.user_id()};
    // Baker is kept and so causes no request; Young is deleted, Kline and Adams are inserted. The
    // exclusion names Ford (100004) and Moss (100006) from the other fields, but not Baker or
    // Young, who belong to the field being edited.
    QTest::newRow("to: one kept, one removed, two added")
        << "To..." << int(MessageUser::TO) << true << QStringList{"Young, Carl"}
        << QStringList{"Baker, Ann", "Young, Carl"} << "(user_id NOT IN (0, 1, 100001, 100004, 100006))" << added
        << QVector<std::uint32_t>{Young.user_id()} << "Adams, Zoe; Baker, Ann; Kline, Eve";
    // Confirming an unchanged choice sends nothing, yet the line changes from "Young, Carl; Baker,
    // Ann" to "Baker, Ann; Young, Carl", because it is now built from the picker.
    QTest::newRow("to: unchanged, the line in the picker's order")
        << "To..." << int(MessageUser::TO) << false << QStringList{} << QStringList{"Baker, Ann", "Young, Carl"}
        << "(user_id NOT IN (0, 1, 100001, 100004, 100006))" << QVector<std::uint32_t>{} << QVector<std::uint32_t>{}
        << "Baker, Ann; Young, Carl";
    // Young is removed first in the picker, but Baker is deleted first on the server (100003
    // before 100007), so the order of the clicks does not matter.
    QTest::newRow("to: all removed in id order")
        << "To..." << int(MessageUser::TO) << false << QStringList{"Young, Carl", "Baker, Ann"}
        << QStringList{"Baker, Ann", "Young, Carl"} << "(user_id NOT IN (0, 1, 100001, 100004, 100006))"
        << QVector<std::uint32_t>{} << QVector<std::uint32_t>{Baker.user_id(), Young.user_id()} << "";
    // For Cc the exclusion holds both users of To, 100003 and 100007, and Moss from Bcc. Ford,
    // whose field this is, does not appear in it.
    QTest::newRow("cc") << "Cc..." << int(MessageUser::CC) << true << QStringList{"Ford, Cleo"}
                        << QStringList{"Ford, Cleo"} << "(user_id NOT IN (0, 1, 100001, 100003, 100006, 100007))"
                        << added << QVector<std::uint32_t>{Ford.user_id()} << "Adams, Zoe; Kline, Eve";
    // Moss stays and sorts behind the two added users, which shows that old and new users are
    // merged into one order.
    QTest::newRow("bcc") << "Bcc..." << int(MessageUser::BCC) << true << QStringList{} << QStringList{"Moss, Dan"}
                         << "(user_id NOT IN (0, 1, 100001, 100003, 100004, 100007))" << added
                         << QVector<std::uint32_t>{} << "Adams, Zoe; Kline, Eve; Moss, Dan";
}

// Runs one choice through the picker and checks it at each stage: what was preselected, what was
// chosen, the line shown afterwards, the users excluded from the offer, and the requests sent.
void TestMessageEditorAddressees::confirmedPickerSendsTheDifferences()
{
    QFETCH(QString, button);
    QFETCH(int, field);
    QFETCH(bool, addNew);
    QFETCH(QStringList, removed);
    QFETCH(QStringList, preselected);
    QFETCH(QString, excluded);
    QFETCH(QVector<std::uint32_t>, inserted);
    QFETCH(QVector<std::uint32_t>, deleted);
    QFETCH(QString, line);

    // The server lists Young before Baker: the line made at opening follows
    // the server, the line made by the picker follows the picker.
    std::vector<User> const to{Young, Baker};
    MessageEditorView* const window = openWindow(to, {Ford}, {Moss}, {});
    QVERIFY(window);
    QCOMPARE(lineEdit(window, "To...")->text(), QString("Young, Carl; Baker, Ann"));

    queueFields(to, {Ford}, {Moss});
    // Answered as Kline, then Adams. The line expects Adams first, so the picker must have done
    // the sorting itself.
    queueStaff({Kline, Adams});

    // The callback carries its findings out to be compared later. A failed QCOMPARE inside the
    // lambda would return from the lambda alone and leave the dialog open.
    QStringList shownAtOpening;
    QStringList chosen;
    auto const answering = answerNextModal<QDialog>([&](QDialog* dialog) {
        // The picker's lists are told apart by their order among its children: groups, users on
        // offer, users selected.
        QList<QListWidget*> const lists = dialog->findChildren<QListWidget*>();
        QListWidget* const groupList = lists.at(0);
        QListWidget* const unselected = lists.at(1);
        QListWidget* const selected = lists.at(2);
        // Read before any click, so it shows what the picker started with.
        shownAtOpening = Texts(selected);
        if (addNew) {
            ClickItem(groupList, "Staff");
            ButtonWithText<QPushButton>(*dialog, QStringLiteral("Include"))->click();
            unselected->selectAll();
            ButtonWithText<QPushButton>(*dialog, QStringLiteral("Add"))->click();
        }
        for (QString const& name : removed) {
            // Remove acts on what is selected. Clearing first makes sure that just the named user
            // goes, not one left selected by an earlier step.
            selected->clearSelection();
            ClickItem(selected, name);
            ButtonWithText<QPushButton>(*dialog, QStringLiteral("Remove"))->click();
        }
        // Taken just before OK, to be compared with the line the window makes of the choice.
        chosen = Texts(selected);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    pushButton(window, qPrintable(button))->click();

    QCOMPARE(shownAtOpening, preselected);
    QCOMPARE(chosen.join("; "), line);
    QCOMPARE(lineEdit(window, qPrintable(button))->text(), line);

    // The picker never offers the logged-on user nor the other fields' users.
    if (addNew) {
        std::vector<SelectUserRequest> const offers =
            pickertesting::Received<SelectUserRequest>(m_session->server(), common::SelectUserOp);
        QVERIFY(!offers.empty());
        // The last user look-up is the one for the included group; those before it read the three
        // fields. The exclusion is the last of its conditions.
        SqlClauses const& clauses = offers.back().sql_clauses();
        QCOMPARE(QString::fromStdString(clauses.where_clause(clauses.where_clause_size() - 1)), excluded);
    }

    // Every insert before any delete, each group in id order.
    QVector<std::uint32_t> sentInserts;
    QVector<std::uint32_t> sentDeletes;
    bool deleteSeen = false;
    // Walks the one recorded sequence instead of asking for each opcode separately, since the
    // order between inserts and deletes would be lost that way.
    for (testserver::RecordedRequest const& recorded : m_session->server().requests()) {
        if (recorded.header.majorOpcode == common::InsertMessageUserOp) {
            QVERIFY2(!deleteSeen, "an insert after a delete");
            MessageUser const row = Parsed<InsertMessageUserRequest>(recorded.body).message_user();
            QCOMPARE(row.message_user_message_id(), MessageId);
            QCOMPARE(int(row.message_user_field()), field);
            // The folder id must be set explicitly to zero. Reading the value alone would not show
            // this, as an unset field reads as zero too.
            QVERIFY(row.has_message_user_message_folder_id());
            QCOMPARE(row.message_user_message_folder_id(), 0u);
            sentInserts << row.message_user_user_id();
        } else if (recorded.header.majorOpcode == common::DeleteMessageUserOp) {
            deleteSeen = true;
            MessageUser const row = Parsed<DeleteMessageUserRequest>(recorded.body).message_user();
            QCOMPARE(row.message_user_message_id(), MessageId);
            // A delete names the message and the user and leaves the field unset, unlike an
            // insert, which must say which field the user joins.
            QVERIFY(!row.has_message_user_field());
            sentDeletes << row.message_user_user_id();
        }
    }
    QCOMPARE(sentInserts, inserted);
    QCOMPARE(sentDeletes, deleted);
}

// Covers a field read that breaks off half way: To is answered and Cc is refused, so the state of
// the three fields is known only in part.
void TestMessageEditorAddressees::failedAddresseeLookUpOpensNoPicker()
{
    MessageEditorView* const window = openWindow({Baker}, {}, {}, {});
    QVERIFY(window);
    m_session->server().queueReply(common::SelectUserOp, UsersAnswer({Baker}));
    m_session->server().queueReply(common::SelectUserOp, Refusal());
    ModalBoxCloser closer;
    pushButton(window, "To...")->click();
    // One warning, no picker: without the Cc field the picker could offer
    // its users and the diff would be made against a wrong state.
    QCOMPARE(closer.texts(), QStringList{"The list could not be read from the server. Please try again."});
    // The group look-up is the picker's own first step, so its absence shows that the picker was
    // never started.
    QCOMPARE(m_session->requestsOf(common::SelectGroupOp).size(), std::size_t(0));
    QCOMPARE(m_session->requestsOf(common::InsertMessageUserOp).size(), std::size_t(0));
    QCOMPARE(lineEdit(window, "To...")->text(), QString("Baker, Ann"));
}

// When the server refuses some of the changes of a choice, or leaves them
// unanswered, the user is told of the first once, and the line shows the
// field as the server holds it, read again, not the choice.
void TestMessageEditorAddressees::refusedAddresseesShowWhatTheServerHolds_data()
{
    // Each row holds exactly three answers, in the order of the requests: the insert of Kline, the
    // insert of Adams, the delete of Young.
    QTest::addColumn<QList<ScriptedReply>>("answers");
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<QString>("told");

    // The answers to the two additions, in id order (Kline, then Adams), and
    // to the removal of Young.
    ScriptedReply const made;
    ScriptedReply const refused = Refusal();
    ScriptedReply const none = testsupport::NoReply();
    // The pattern is anchored at the start and contains the opcode, so a failed insert cannot pass
    // for a failed delete.
    QString const insertRefused = QStringLiteral("^Change %1 refused by the server").arg(common::InsertMessageUserOp);
    QString const insertUnanswered =
        QStringLiteral("^Change %1 got no answer from the server").arg(common::InsertMessageUserOp);
    QString const deleteUnanswered =
        QStringLiteral("^Change %1 got no answer from the server").arg(common::DeleteMessageUserOp);
    QTest::newRow("an addition refused") << QList<ScriptedReply>{made, refused, made} << QStringList{insertRefused}
                                         << testsupport::RefusedChangeText();
    // Two failures give two log lines but one box, and its text goes by the first failure. The
    // next row swaps the two kinds, and the text swaps with them.
    QTest::newRow("an addition refused, then one unanswered")
        << QList<ScriptedReply>{refused, none, made} << QStringList{insertRefused, insertUnanswered}
        << testsupport::RefusedChangeText();
    QTest::newRow("an addition unanswered, then one refused")
        << QList<ScriptedReply>{none, refused, made} << QStringList{insertUnanswered, insertRefused}
        << testsupport::UnansweredChangeText();
    // The failures lie in different kinds of request here, an insert and a delete, and still lead
    // to a single box.
    QTest::newRow("an addition refused, then the removal unanswered")
        << QList<ScriptedReply>{made, refused, none} << QStringList{insertRefused, deleteUnanswered}
        << testsupport::RefusedChangeText();
}

// The same choice is made in each row: Kline and Adams are added and Young is removed. The rows
// differ only in how the server answers these three changes.
void TestMessageEditorAddressees::refusedAddresseesShowWhatTheServerHolds()
{
    QFETCH(QList<ScriptedReply>, answers);
    QFETCH(QStringList, logged);
    QFETCH(QString, told);

    std::vector<User> const to{Young, Baker};
    MessageEditorView* const window = openWindow(to, {Ford}, {Moss}, {});
    QVERIFY(window);
    queueFields(to, {Ford}, {Moss});
    queueStaff({Kline, Adams});
    // Kline and Adams are added, Young removed.
    m_session->server().queueReply(common::InsertMessageUserOp, answers.at(0));
    m_session->server().queueReply(common::InsertMessageUserOp, answers.at(1));
    m_session->server().queueReply(common::DeleteMessageUserOp, answers.at(2));
    // The fifth user answer, read after the three fields and the group. It differs from the
    // choice, which would read "Adams, Zoe; Baker, Ann; Kline, Eve", so the line below can come
    // only from this second reading.
    m_session->server().queueReply(common::SelectUserOp, UsersAnswer({Baker, Adams}));
    // Besides silencing the expected warnings, this makes the test fail if one of them is never
    // logged.
    for (QString const& line : logged) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(line));
    }

    // Both answers are armed before the click, since the picker and the box that follows it appear
    // within that one call.
    auto const box = answerNextMessageBox();
    auto const answering = answerNextModal<QDialog>([](QDialog* dialog) {
        QList<QListWidget*> const lists = dialog->findChildren<QListWidget*>();
        ClickItem(lists.at(0), "Staff");
        ButtonWithText<QPushButton>(*dialog, QStringLiteral("Include"))->click();
        lists.at(1)->selectAll();
        ButtonWithText<QPushButton>(*dialog, QStringLiteral("Add"))->click();
        ClickItem(lists.at(2), "Young, Carl");
        ButtonWithText<QPushButton>(*dialog, QStringLiteral("Remove"))->click();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    pushButton(window, "To...")->click();

    // The full counts show that a failure does not stop the changes after it: both inserts and the
    // delete are sent in each row.
    QCOMPARE(m_session->requestsOf(common::InsertMessageUserOp).size(), std::size_t(2));
    QCOMPARE(m_session->requestsOf(common::DeleteMessageUserOp).size(), std::size_t(1));
    QVERIFY(box->shown);
    QCOMPARE(box->title, QString("Server Change"));
    QCOMPARE(box->text, told);
    QVERIFY(box->hasParent);
    // In the server's order, Baker before Adams, and not in the alphabetical order of the picker.
    QCOMPARE(lineEdit(window, "To...")->text(), QString("Baker, Ann; Adams, Zoe"));
}

void TestMessageEditorAddressees::subjectIsTrimmedAndSentWhole_data()
{
    // An empty "sent" means that no update may be sent at all, not that an empty subject is
    // expected.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("sent");

    QTest::newRow("trimmed") << "  Plans for 2027 \t" << true << "Plans for 2027";
    QTest::newRow("non-ASCII") << "Müller’s plan" << true << "Müller’s plan";
    // Nothing is left after trimming, so accepting the dialog has the same effect as cancelling
    // it.
    QTest::newRow("blank") << "   " << true << QString();
    QTest::newRow("cancelled") << "New" << false << QString();
}

void TestMessageEditorAddressees::subjectIsTrimmedAndSentWhole()
{
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QString, sent);

    MessageEditorView* const window = openWindow({Baker}, {}, {}, {});
    QVERIFY(window);
    QString proposed;
    auto const answering = answerNextModal<QInputDialog>([&](QInputDialog* dialog) {
        // The text is read before it is overwritten, to check that the dialog starts with the
        // current subject.
        proposed = dialog->textValue();
        dialog->setTextValue(typed);
        if (accept) {
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    pushButton(window, "Subject...")->click();
    QCOMPARE(proposed, QString("Plans"));

    std::vector<testserver::RecordedRequest> const updates = m_session->requestsOf(common::UpdateMessageOp);
    if (sent.isEmpty()) {
        QCOMPARE(updates.size(), std::size_t(0));
        return;
    }
    QCOMPARE(updates.size(), std::size_t(1));
    // The whole record with the new subject, the body as it was loaded.
    vesk::Message expected = MakeMessage();
    expected.set_message_subject(sent.toStdString());
    vesk::Message const received = Parsed<vesk::UpdateMessageRequest>(updates.front().body).message();
    QCOMPARE(QString::fromStdString(received.ShortDebugString()), QString::fromStdString(expected.ShortDebugString()));
}

// The second refusal is combined only with accepting, because a cancelled picker sends no
// attachment that could be refused.
void TestMessageEditorAddressees::attachOffersOnlyUnattachedDocuments_data()
{
    QTest::addColumn<bool>("accept");
    // Whether the server refuses the second attachment, Roadmap.
    QTest::addColumn<bool>("secondRefused");

    QTest::newRow("confirmed") << true << false;
    QTest::newRow("cancelled") << false << false;
    QTest::newRow("confirmed, the second refused") << true << true;
}

// Budget is attached already, and the picker then offers Roadmap and Notes. The test follows the
// choice through to the requests and watches how the list grows between them.
void TestMessageEditorAddressees::attachOffersOnlyUnattachedDocuments()
{
    QFETCH(bool, accept);
    QFETCH(bool, secondRefused);

    // What the list holds at the moment each attachment is sent, seen
    // before the bus answers it.
    QList<QStringList> listedWhenSent;
    MessageEditorView* const window =
        openWindow({Baker}, {}, {}, {Budget}, [&listedWhenSent](MessageEditorView* opened) {
            // Connected in the hook, ahead of the bus, so the list is read while the request is
            // still on its way. Connected later, this slot would run after the reply had already
            // changed the list.
            connect(opened, &AbstractViewWindow::deliverRequest, opened,
                    [opened, &listedWhenSent](common::Opcode majorOpcode, common::Opcode, std::string const&) {
                        if (majorOpcode == common::InsertMessageDocumentOp) {
                            listedWhenSent << Texts(documents(opened));
                        }
                    });
        });
    QVERIFY(window);
    QListWidget* const list = documents(window);
    QVERIFY(list);
    QCOMPARE(Texts(list), QStringList{"Budget <2027>"});

    SelectFolderReply folders;
    Folder& plans = *folders.add_folder();
    plans.set_folder_id(5);
    plans.set_folder_user_id(Me);
    plans.set_folder_name("Plans");
    m_session->server().queueReply(common::SelectFolderOp, Answer(folders));
    // Answered as Roadmap, then Notes, while the requests are expected the other way round, in the
    // picker's order.
    m_session->server().queueReply(common::SelectDocumentOp, DocumentsAnswer({Roadmap, Notes}));
    if (accept) {
        // One reply for each attachment in the order sent: the first is for Notes, the second for
        // Roadmap.
        m_session->server().queueReply(common::InsertMessageDocumentOp, ScriptedReply());
        m_session->server().queueReply(common::InsertMessageDocumentOp, secondRefused ? Refusal() : ScriptedReply());
    }
    // The warning is announced only in the row that causes it, since an announced message that
    // never comes fails the test.
    if (secondRefused) {
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(
                QStringLiteral("^Change %1 refused by the server").arg(common::InsertMessageDocumentOp)));
    }
    // A refusal is told once the picker is closed.
    auto const told = answerNextMessageBox();
    bool shown = false;
    auto const answering = answerNextModal<QDialog>([&](QDialog* dialog) {
        shown = true;
        QList<QListWidget*> const lists = dialog->findChildren<QListWidget*>();
        ClickItem(lists.at(0), "Plans");
        ButtonWithText<QPushButton>(*dialog, QStringLiteral("Include"))->click();
        ButtonWithText<QPushButton>(*dialog, QStringLiteral("Add All"))->click();
        dialog->findChild<QDialogButtonBox*>()
            ->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
            ->click();
    });
    toolButton(window, "Add Document")->click();
    QVERIFY(shown);

    std::vector<SelectDocumentRequest> const offers =
        pickertesting::Received<SelectDocumentRequest>(m_session->server(), common::SelectDocumentOp);
    QCOMPARE(offers.size(), std::size_t(1));
    // Searches within the condition instead of comparing it whole, because only the exclusion of
    // Budget (61) matters here.
    QVERIFY2(offers.front().sql_clauses().where_clause(0).find("(document_id NOT IN (61))") != std::string::npos,
             offers.front().sql_clauses().where_clause(0).c_str());

    std::vector<testserver::RecordedRequest> const sent = m_session->requestsOf(common::InsertMessageDocumentOp);
    if (!accept) {
        QCOMPARE(sent.size(), std::size_t(0));
        QCOMPARE(Texts(list), QStringList{"Budget <2027>"});
        return;
    }
    // In the picker's order, each listed once the server has stored it: a
    // document it refused would read as attached.
    QCOMPARE(sent.size(), std::size_t(2));
    QVector<std::uint32_t> sentIds;
    for (testserver::RecordedRequest const& request : sent) {
        MessageDocument const attachment = Parsed<InsertMessageDocumentRequest>(request.body).message_document();
        QCOMPARE(attachment.message_document_message_id(), MessageId);
        sentIds << attachment.message_document_document_id();
    }
    // 63 before 62: the name decides the order, not the id.
    QCOMPARE(sentIds, (QVector<std::uint32_t>{Notes.document_id(), Roadmap.document_id()}));
    // At the first request the list holds Budget alone, at the second Budget and Notes. So Notes
    // was listed after its own reply and before Roadmap was sent.
    QCOMPARE(listedWhenSent, (QList<QStringList>{{"Budget <2027>"}, {"Budget <2027>", "Notes"}}));
    QCOMPARE(told->shown, secondRefused);
    if (secondRefused) {
        QCOMPARE(told->text, testsupport::RefusedChangeText());
        QVERIFY(told->hasParent);
        QCOMPARE(Texts(list), (QStringList{"Budget <2027>", "Notes"}));
        return;
    }
    QCOMPARE(Texts(list), (QStringList{"Budget <2027>", "Notes", "Roadmap"}));
    QListWidgetItem const* const added = list->item(2);
    // The new item must carry the document itself and not just its name, like an item that stands
    // for a document elsewhere in the lists.
    QCOMPARE(added->type(), int(DocumentType));
    QCOMPARE(added->data(DocumentRole).value<Document>().document_id(), Roadmap.document_id());
}

void TestMessageEditorAddressees::detachRemovesOnlyOnSuccess_data()
{
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QStringList>("left");

    // Without a selection nothing may be sent, so the list stays whole although the server would
    // have agreed.
    QTest::newRow("nothing selected") << false << true << QStringList{"Budget <2027>", "Roadmap"};
    QTest::newRow("detached") << true << true << QStringList{"Budget <2027>"};
    QTest::newRow("refused") << true << false << QStringList{"Budget <2027>", "Roadmap"};
}

void TestMessageEditorAddressees::detachRemovesOnlyOnSuccess()
{
    QFETCH(bool, select);
    QFETCH(bool, succeeds);
    QFETCH(QStringList, left);

    // The server answers Roadmap, then Budget, but the list is expected as Budget, Roadmap: it has
    // an order of its own.
    MessageEditorView* const window = openWindow({Baker}, {}, {}, {Roadmap, Budget});
    QVERIFY(window);
    QListWidget* const list = documents(window);
    if (select) {
        ClickItem(list, "Roadmap");
    }
    if (!succeeds) {
        m_session->server().setReply(common::DeleteMessageDocumentOp, Refusal());
    }
    // Only a request that is really sent can be refused and logged, hence both conditions.
    if (select && !succeeds) {
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(
                QStringLiteral("^Change %1 refused by the server").arg(common::DeleteMessageDocumentOp)));
    }
    ModalBoxCloser closer;
    toolButton(window, "Remove Document")->click();

    // A refusal is told over the window.
    QCOMPARE(closer.texts(), select && !succeeds ? QStringList{testsupport::RefusedChangeText()} : QStringList());

    std::vector<testserver::RecordedRequest> const sent = m_session->requestsOf(common::DeleteMessageDocumentOp);
    // With nothing selected the button must not fall back on some default item, such as the first
    // in the list.
    QCOMPARE(sent.size(), std::size_t(select ? 1 : 0));
    if (select) {
        MessageDocument const detached = Parsed<DeleteMessageDocumentRequest>(sent.front().body).message_document();
        QCOMPARE(detached.message_document_message_id(), MessageId);
        QCOMPARE(detached.message_document_document_id(), Roadmap.document_id());
    }
    QCOMPARE(Texts(list), left);
}

// The request is sent by the session's own window, so the editor learns of the removal from the
// reply and not from its own button. It has to compare the message id as well as the document id.
void TestMessageEditorAddressees::detachOfAnotherMessageLeavesTheList()
{
    MessageEditorView* const window = openWindow({Baker}, {}, {}, {Roadmap});
    QVERIFY(window);
    DeleteMessageDocumentRequest request;
    // Message 513 in place of 512, with a document that this editor does list, so only the message
    // id can tell the two cases apart.
    request.mutable_message_document()->set_message_document_message_id(MessageId + 1);
    request.mutable_message_document()->set_message_document_document_id(Roadmap.document_id());
    m_session->window().send(common::DeleteMessageDocumentOp, common::NoOp, request);
    // Makes sure that the exchange took place; otherwise an unchanged list would say nothing.
    QCOMPARE(m_session->requestsOf(common::DeleteMessageDocumentOp).size(), std::size_t(1));
    QCOMPARE(Texts(documents(window)), QStringList{"Roadmap"});

    // The same reply for this message removes it.
    request.mutable_message_document()->set_message_document_message_id(MessageId);
    m_session->window().send(common::DeleteMessageDocumentOp, common::NoOp, request);
    QCOMPARE(Texts(documents(window)), QStringList{});
}

void TestMessageEditorAddressees::doubleClickOpensTheDocument()
{
    MessageEditorView* const window = openWindow({Baker}, {}, {}, {Roadmap, Budget});
    QVERIFY(window);
    // A copy of Budget with a body and an active descriptor, which the entry in the attachment
    // list lacks, as the full document comes from a second look-up.
    Document opened = Budget;
    opened.set_document_body("<p>Figures</p>");
    opened.mutable_document_security_descriptor()->set_active(1);
    m_session->server().queueReply(common::SelectDocumentOp, DocumentsAnswer({opened}));
    pickertesting::DoubleClickItem(documents(window), "Budget <2027>");

    std::vector<testserver::RecordedRequest> const sent = m_session->requestsOf(common::SelectDocumentOp);
    QCOMPARE(sent.size(), std::size_t(1));
    // The minor opcode marks this look-up as one that opens a document, though its major opcode is
    // the same as that of the attachment list.
    QCOMPARE(sent.front().header.minorOpcode, std::uint32_t(common::OpenDocumentOp));
    SelectDocumentRequest const request = Parsed<SelectDocumentRequest>(sent.front().body);
    QCOMPARE(request.table_name_size(), 1);
    QCOMPARE(QString::fromStdString(request.table_name(0)), QString("vesk_document"));
    // One condition on the id and no sorting, since the look-up is for a single document.
    QCOMPARE(request.sql_clauses().where_clause_size(), 1);
    QCOMPARE(QString::fromStdString(request.sql_clauses().where_clause(0)), QString("document_id = 61"));
    QCOMPARE(request.sql_clauses().order_by_clause_size(), 0);
    // A column is requested by putting its name in the field of the same name. The body is asked
    // for here, while the properties must stay unset.
    QCOMPARE(QString::fromStdString(request.document_columns().document_body()), QString("document_body"));
    QVERIFY(!request.document_columns().has_document_properties());
    QCOMPARE(QString::fromStdString(request.document_columns().document_security_descriptor().password()),
             QString("document_security_descriptor..password"));
    // The document editor manager opened it.
    QTRY_COMPARE_WITH_TIMEOUT(openWindows<DocumentEditorView>().size(), 1, 10000);
}

void TestMessageEditorAddressees::verifyWithoutAttachmentsShowsNothing()
{
    MessageEditorView* const window = openWindow({Baker}, {}, {}, {});
    QVERIFY(window);
    ModalBoxCloser closer;
    // The command is reached in two ways, by tool button and by menu, and neither may show a box
    // or look up users when there is nothing to check.
    toolButton(window, "Verify Documents")->click();
    testsupport::MenuAction(window, "Verify Document Keys...")->trigger();
    QCOMPARE(closer.seen().size(), 0);
    QCOMPARE(m_session->requestsOf(common::SelectUserOp).size(), std::size_t(0));
}

void TestMessageEditorAddressees::verifyReportsOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("closing");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("asked") << false << QStringList{AllVerified};
    // On closing, a good result is kept quiet, because the user asked to close and not for a
    // report.
    QTest::newRow("on closing") << true << QStringList{};
}

void TestMessageEditorAddressees::verifyReportsOnlyWhenAsked()
{
    QFETCH(bool, closing);
    QFETCH(QStringList, shown);

    // No answer is queued for the key look-ups. The server's unscripted reply then names nobody
    // who lacks a key.
    MessageEditorView* const window = openWindow({Baker}, {}, {}, {Roadmap, Budget});
    QVERIFY(window);
    // Every addressee holds a usable key to both documents.
    ModalBoxCloser closer;
    if (closing) {
        // The body is unchanged: the close asks nothing else.
        QVERIFY(window->close());
    } else {
        toolButton(window, "Verify Documents")->click();
    }
    QCOMPARE(closer.texts(), shown);
    if (!shown.isEmpty()) {
        QCOMPARE(closer.seen().front().title, QString("Verify Document Keys"));
    }
    // One look-up per document, in both rows: closing shows less but checks just as much.
    QCOMPARE(m_session->requestsOf(common::SelectUserOp).size(), std::size_t(2));
}

void TestMessageEditorAddressees::verifyAsksOncePerDocument()
{
    MessageEditorView* const window = openWindow({Baker}, {Ford}, {}, {Roadmap, Budget});
    QVERIFY(window);
    // The answers follow the order of the list, so this one is for Budget and the next for
    // Roadmap. For Roadmap two users lack a key, and still a single question is expected.
    m_session->server().queueReply(common::SelectUserOp, UsersAnswer({Baker}));
    m_session->server().queueReply(common::SelectUserOp, UsersAnswer({Ford, Baker}));
    // Called for each box as it appears. A check that fails in here leaves only this callback, so
    // the number and the contents of the boxes are compared again after the click.
    ModalBoxCloser closer([](QWidget* shown) {
        auto* const box = qobject_cast<QMessageBox*>(shown);
        QVERIFY(box);
        // No is the default button, so pressing Enter without reading creates no keys.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::No)->click();
    });
    toolButton(window, "Verify Documents")->click();

    // Two questions, each naming its document, in the list's order; no
    // report that all keys were verified.
    QCOMPARE(closer.seen().size(), 2);
    QCOMPARE(InformativeTexts(closer.seen()), (QStringList{Named(Budget), Named(Roadmap)}));
    for (ModalBoxCloser::Seen const& seen : closer.seen()) {
        QCOMPARE(seen.title, QString("Create Document Keys"));
        QVERIFY(seen.text.startsWith("One or more users to whom this message is addressed lack document keys"));
    }
    // Both questions were answered with No, so no key may have been created.
    QCOMPARE(m_session->requestsOf(common::InsertDocumentKeyOp).size(), std::size_t(0));
}

void TestMessageEditorAddressees::verifyCreatesTheKeysOfTheWizard_data()
{
    QTest::addColumn<bool>("finish");

    QTest::newRow("finished") << true;
    QTest::newRow("cancelled") << false;
}

// Follows the whole path from the question through the wizard to the inserted keys. The addressees
// come from two fields, and the wizard has to start with those of them who lack a key.
void TestMessageEditorAddressees::verifyCreatesTheKeysOfTheWizard()
{
    QFETCH(bool, finish);

    MessageEditorView* const window = openWindow({Baker, Young}, {Ford}, {}, {Budget});
    QVERIFY(window);
    // Listed in ascending order of id (100003, 100004, 100007), because the expected ids are taken
    // from it unsorted and compared with sorted ones.
    std::vector<User> const lacking{Baker, Ford, Young};
    m_session->server().queueReply(common::SelectUserOp, UsersAnswer(lacking));
    // The wizard's user page asks who holds a key already: no one.
    m_session->server().queueReply(common::SelectUserOp, UsersAnswer({}));

    QVector<std::uint32_t> preselected;
    unsigned wizardDocument = 0;
    QWidget* wizardParent = nullptr;
    // The question and the wizard both arrive here, one after the other. The type of the widget
    // tells which it is.
    ModalBoxCloser closer([&](QWidget* shown) {
        if (auto* const box = qobject_cast<QMessageBox*>(shown)) {
            box->button(QMessageBox::Yes)->click();
            return;
        }
        auto* const wizard = qobject_cast<CreateDocumentKeyWizard*>(shown);
        QVERIFY(wizard);
        wizardDocument = wizard->getDocumentId();
        wizardParent = wizard->parentWidget();
        // Read before the wizard moves on, so these are the users it was opened with and not a
        // later choice.
        Users const selected = wizard->getSelectDocumentKeyUserWizardPage()->getSelectUsersWidget()->selectedUsers();
        for (User const& user : selected.user()) {
            preselected << user.user_id();
        }
        if (!finish) {
            // Cancelling the wizard after saying Yes must leave no key behind, just as if the
            // question had been declined.
            wizard->reject();
            return;
        }
        keywizardtesting::GoToPage(*wizard, "CreateDocumentKeyConfirmationWizardPage");
        keywizardtesting::Click(wizard->button(QWizard::FinishButton));
    });
    toolButton(window, "Verify Documents")->click();

    // The question and the wizard, and nothing more: no report that all keys were verified may
    // follow in either row.
    QCOMPARE(closer.seen().size(), 2);
    QCOMPARE(wizardDocument, Budget.document_id());
    QCOMPARE(wizardParent, window);
    QVector<std::uint32_t> expected = Ids(lacking);
    // Sorted because the test is about which users were preselected, not about the order in which
    // the widget lists them.
    std::sort(preselected.begin(), preselected.end());
    QCOMPARE(preselected, expected);

    std::vector<testserver::RecordedRequest> const sent = m_session->requestsOf(common::InsertDocumentKeyOp);
    // One request for each user, so three for Baker, Ford and Young when the wizard is finished.
    QCOMPARE(sent.size(), std::size_t(finish ? 3 : 0));
    QVector<std::uint32_t> keyHolders;
    for (testserver::RecordedRequest const& request : sent) {
        DocumentKey const key = Parsed<InsertDocumentKeyRequest>(request.body).document_key();
        QCOMPARE(key.document_key_document_id(), Budget.document_id());
        keyHolders << key.document_key_user_id();
    }
    std::sort(keyHolders.begin(), keyHolders.end());
    QCOMPARE(keyHolders, finish ? expected : QVector<std::uint32_t>{});
}

// A failed look-up must not pass for a good result. The warning names the document concerned, and
// the report that all keys are verified is left out, although nobody was found lacking one.
void TestMessageEditorAddressees::failedKeyLookUpWarns()
{
    MessageEditorView* const window = openWindow({Baker}, {}, {}, {Roadmap, Budget});
    QVERIFY(window);
    // Budget's look-up is refused, Roadmap's finds no one lacking a key.
    m_session->server().queueReply(common::SelectUserOp, Refusal());
    ModalBoxCloser closer;
    toolButton(window, "Verify Documents")->click();

    QCOMPARE(closer.seen().size(), 1);
    QCOMPARE(closer.seen().front().informativeText, Named(Budget));
    QVERIFY(!closer.texts().contains(AllVerified));
    // The refusal for Budget does not end the check: Roadmap is still looked up, which makes two.
    QCOMPARE(m_session->requestsOf(common::SelectUserOp).size(), std::size_t(2));
}

void TestMessageEditorAddressees::unusableKeysCountAsMissing()
{
    MessageEditorView* const window = openWindow({Baker}, {}, {}, {Budget});
    QVERIFY(window);
    ModalBoxCloser closer;
    toolButton(window, "Verify Documents")->click();

    std::vector<SelectUserRequest> const lookUps =
        pickertesting::Received<SelectUserRequest>(m_session->server(), common::SelectUserOp);
    QCOMPARE(lookUps.size(), std::size_t(1));
    // The condition is compared word for word. It selects the addressees of message 512 who are
    // not among the holders of a usable key to document 61. BITAND tests the lowest bit of
    // "active", so 1 and 3 count as switched on and 2 does not. Subtracting CURRENT_TIMEZONE turns
    // the server's local time into UTC before the expiry is compared.
    SelectUserRequest const& request = lookUps.front();
    QCOMPARE(request.sql_clauses().where_clause_size(), 1);
    // Only a key that is switched on and has not expired counts as held.
    QCOMPARE(QString::fromStdString(request.sql_clauses().where_clause(0)),
             QString("(user_id IN (SELECT message_user_user_id FROM vesk_message_user"
                     " WHERE message_user_message_id = 512))"
                     " AND (user_id NOT IN (SELECT document_key_user_id FROM vesk_document_key"
                     " WHERE document_key_document_id = 61"
                     " AND BITAND(INTEGER(document_key_security_descriptor..active), 1) = 1"
                     " AND document_key_security_descriptor..expiration_date"
                     " > CURRENT_TIMESTAMP - CURRENT_TIMEZONE))"));
    QCOMPARE(QString::fromStdString(request.sql_clauses().order_by_clause(0)), QString("user_last_name"));
    QCOMPARE(QString::fromStdString(request.table_name(0)), QString("vesk_user"));
    // The unscripted answer names no one, so the only box is the report of success.
    QCOMPARE(closer.texts(), QStringList{AllVerified});
}

// The rows pair different failures with the two ways into the check, the command and the close,
// since neither may take an unread list for an empty one.
void TestMessageEditorAddressees::unreadAttachmentsAreNoneToVerify_data()
{
    QTest::addColumn<ScriptedReply>("failure");
    QTest::addColumn<bool>("closing");

    QTest::newRow("refused, verified") << Refusal() << false;
    QTest::newRow("refused, closed") << Refusal() << true;
    QTest::newRow("no reply, verified") << Broken(testserver::ReplyFault::NoReply) << false;
    QTest::newRow("broken off after the header, closed") << Broken(testserver::ReplyFault::ShortCode) << true;
}

// An attachment list that could not be read says so, and neither Verify
// Document Keys nor the close takes it for a message without attachments:
// each reads the list again, and checks the keys of what it finds.
void TestMessageEditorAddressees::unreadAttachmentsAreNoneToVerify()
{
    QFETCH(ScriptedReply, failure);
    QFETCH(bool, closing);

    // In place before the window opens, so that a box shown during opening would be recorded and
    // fail the check below.
    ModalBoxCloser closer;
    // Each call covers a single message, so the second failure further down has to be announced
    // again.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Look-up 31 failed"));
    MessageEditorView* const window = openWindowAnswering({Baker}, {}, {}, failure);
    QVERIFY(window);
    // The widget looks just as it would for a message without attachments. The count alone
    // therefore cannot tell the editor whether there is anything to verify.
    QCOMPARE(documents(window)->count(), 0);
    // The window opens while the bus delivers: the warning stands in its
    // status bar, not in a box.
    QCOMPARE(window->statusBar()->currentMessage(), QString(ListNotRead));
    QVERIFY(closer.seen().isEmpty());

    // The list fails again: the keys are not checked, and the user is told.
    m_session->server().queueReply(common::SelectDocumentOp, failure);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Look-up 31 failed"));
    if (closing) {
        // The close goes through even though the keys could not be checked; the user is told but
        // not held back.
        QVERIFY(window->close());
    } else {
        toolButton(window, "Verify Documents")->click();
    }
    QCOMPARE(closer.texts(), QStringList{AttachmentsNotRead});
    QCOMPARE(closer.seen().front().title, QString("Verify Document Keys"));
    // Opening is not counted, as its requests were cleared, so this is the one repeated reading.
    // No user look-up follows, because there are no known documents to check.
    QCOMPARE(m_session->requestsOf(common::SelectDocumentOp).size(), std::size_t(1));
    QCOMPARE(m_session->requestsOf(common::SelectUserOp).size(), std::size_t(0));
    // The window has been closed in these rows, so there is nothing left to verify again.
    if (closing) {
        return;
    }

    // Read at last: Budget is listed, and Baker, who lacks its key, is
    // offered one.
    m_session->server().queueReply(common::SelectDocumentOp, DocumentsAnswer({Budget}));
    m_session->server().queueReply(common::SelectUserOp, UsersAnswer({Baker}));
    toolButton(window, "Verify Documents")->click();
    // The repeated reading also fills the list, so the user sees the attachments that are being
    // checked.
    QCOMPARE(Texts(documents(window)), QStringList{"Budget <2027>"});
    // The closer keeps what it has seen: the earlier warning is the first box, and the question
    // about Budget's key is the second.
    QCOMPARE(closer.seen().size(), 2);
    QCOMPARE(closer.seen().back().title, QString("Create Document Keys"));
    QCOMPARE(closer.seen().back().informativeText, Named(Budget));
    QCOMPARE(m_session->requestsOf(common::SelectUserOp).size(), std::size_t(1));

    // The list now stands for the server's: it is not read again.
    toolButton(window, "Verify Documents")->click();
    // Still two readings, the failed one and the successful one. Once a reading has succeeded, a
    // further check works from the list itself.
    QCOMPARE(m_session->requestsOf(common::SelectDocumentOp).size(), std::size_t(2));
}

// Supplies main with an application object and runs the slots. The moc output is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestMessageEditorAddressees)
#include "tst_messageeditoraddressees.moc"
