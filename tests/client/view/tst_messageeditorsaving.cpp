#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/failedchange.h"
#include "support/hostiletext.h"
#include "support/htmlfilling.h"
#include "support/modalboxcloser.h"
#include "support/textonlybody.h"

#include "editor/messageeditor.h"
#include "view/messageeditorview.h"

#include "core/lib/registry.h"
#include "gui/abstract/textdocument.h"
#include "gui/body/bodygate.h"
#include "gui/body/boundedbody.h"
#include "testserver/testserver.h"

#include "deletemessagereply.pb.h"
#include "deletemessagerequest.pb.h"
#include "openmessagerequest.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectuserreply.pb.h"
#include "updatemessagerequest.pb.h"

#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace consoletesting;
using testserver::ScriptedReply;
using testsupport::MenuAction;

namespace {

std::uint32_t const UserId = 100001;
std::uint32_t const RecipientId = 100002;
std::uint32_t const SessionId = 5252;
std::uint32_t const MessageId = 812;
std::uint32_t const OtherMessageId = 813;
std::uint32_t const FolderId = 3;
std::uint32_t const Permissions = 0x307;
std::uint32_t const Refused = 3;

vesk::Message MakeMessage(std::uint32_t id, std::string const& body)
{
    vesk::Message message;
    message.set_message_id(id);
    message.set_message_user_id(UserId);
    message.set_message_message_folder_id(FolderId);
    message.set_message_subject("Plans");
    message.set_message_properties(0);
    message.set_message_body(body);
    message.mutable_message_security_descriptor()->set_permissions(Permissions);
    return message;
}

ScriptedReply RefusedDelete(char const* sqlState)
{
    vesk::DeleteMessageReply reply;
    reply.mutable_sql_diag_rec()->set_sqlc(-532);
    reply.mutable_sql_diag_rec()->set_sqls(sqlState);
    ScriptedReply scripted;
    scripted.majorErcode = Refused;
    scripted.reply = reply.SerializeAsString();
    return scripted;
}

QPushButton* button(QWidget const* window, QString const& text)
{
    for (QPushButton* found : window->findChildren<QPushButton*>()) {
        if (found->text() == text) {
            return found;
        }
    }
    return nullptr;
}

// The box the window shows the subject in, right of its button.
QLineEdit* subjectBox(QWidget const* window)
{
    QPushButton* const subjectButton = button(window, "Subject...");
    for (QGridLayout* const grid : window->findChildren<QGridLayout*>()) {
        int const index = subjectButton ? grid->indexOf(subjectButton) : -1;
        if (index < 0) {
            continue;
        }
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        QLayoutItem* const item = grid->itemAtPosition(row, column + 1);
        return item ? qobject_cast<QLineEdit*>(item->widget()) : nullptr;
    }
    return nullptr;
}

using Change = std::function<void(vesk::Message&)>;

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(testserver::ScriptedReply)

// Saving, sending, discarding and closing of message editor windows on the
// whole bus, the windows opened as the program opens them: by a request to
// open the message, which the editor manager answers. Every exchange goes
// to the loopback test server.
class TestMessageEditorSaving : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void saveSendsTheWholeRecordWithItsHtml();
    void bodyLimit_data();
    void bodyLimit();
    void sendClosesOnlyWhatIsStored_data();
    void sendClosesOnlyWhatIsStored();
    void discardAsksUnlessEmpty_data();
    void discardAsksUnlessEmpty();
    void closeAsksAboutUnsavedChanges_data();
    void closeAsksAboutUnsavedChanges();
    void updateFromElsewhereKeepsEditsAndIsCarried_data();
    void updateFromElsewhereKeepsEditsAndIsCarried();
    void updateOfAnotherMessageChangesNothing();
    void subjectEditKeepsUnsavedBody();
    void textOnlyBodyIsNeverSaved_data();
    void textOnlyBodyIsNeverSaved();
    void subjectEditKeepsTheStoredBodyOfATextOnlyBody();
    void bodyWithinTheBudgetIsSavedAsShown_data();
    void bodyWithinTheBudgetIsSavedAsShown();
    void refusedChainedDeleteWarnsOnlyItsSender_data();
    void refusedChainedDeleteWarnsOnlyItsSender();
    void closeChecksKeysUnlessDeleted_data();
    void closeChecksKeysUnlessDeleted();

private:
    MessageEditorView* open(vesk::Message const& message);
    static MessageEditor* editor(MessageEditorView const* window);
    static QTextDocument* text(MessageEditorView const* window);
    static void type(MessageEditorView* window, QString const& typed);
    // Closes a window and lets it go, as the event loop would.
    static void closeAndDelete(MessageEditorView* window);
    std::vector<vesk::UpdateMessageRequest> sentUpdates() const;
    std::vector<vesk::DeleteMessageRequest> sentDeletes() const;

    QTranslator m_translator;
    testsupport::BusSession m_session;
};

void TestMessageEditorSaving::initTestCase()
{
    QVERIFY(testsupport::PrepareApplication(m_translator));
    QVERIFY(m_session.start(UserId, SessionId));
    // Every addressee box names the recipient, so Send is enabled.
    SelectUserReply users;
    User* const recipient = users.add_user();
    recipient->set_user_id(RecipientId);
    recipient->set_user_last_name("Berg");
    recipient->set_user_first_name("Ada");
    ScriptedReply scripted;
    scripted.reply = users.SerializeAsString();
    m_session.server().setReply(common::SelectUserOp, scripted);
}

void TestMessageEditorSaving::init()
{
    m_session.server().clearRequests();
    // A body meant to be shown formatted is far inside the limits; a loaded
    // machine gets all the time it needs all the same.
    bodygate::BodyGate::Instance().setTimeScale(10);
}

void TestMessageEditorSaving::cleanup()
{
    for (MessageEditorView* window : openWindows<MessageEditorView>()) {
        delete window;
    }
}

void TestMessageEditorSaving::cleanupTestCase()
{
    m_session.stop();
}

MessageEditorView* TestMessageEditorSaving::open(vesk::Message const& message)
{
    vesk::OpenMessageRequest request;
    *request.mutable_message() = message;
    m_session.window().send(common::OpenMessageOp, common::NoOp, request);
    for (MessageEditorView* window : openWindows<MessageEditorView>()) {
        if (window->isVisible() && window->getMessage().message_id() == message.message_id()) {
            m_session.server().clearRequests();
            return window;
        }
    }
    return nullptr;
}

MessageEditor* TestMessageEditorSaving::editor(MessageEditorView const* window)
{
    return window->findChild<MessageEditor*>();
}

QTextDocument* TestMessageEditorSaving::text(MessageEditorView const* window)
{
    return editor(window)->document();
}

void TestMessageEditorSaving::type(MessageEditorView* window, QString const& typed)
{
    MessageEditor* const widget = editor(window);
    widget->moveCursor(QTextCursor::End);
    for (QChar const character : typed) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void TestMessageEditorSaving::closeAndDelete(MessageEditorView* window)
{
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::vector<vesk::UpdateMessageRequest> TestMessageEditorSaving::sentUpdates() const
{
    std::vector<vesk::UpdateMessageRequest> sent;
    for (testserver::RecordedRequest const& recorded : m_session.requestsOf(common::UpdateMessageOp)) {
        vesk::UpdateMessageRequest request;
        if (recorded.header.minorOpcode == common::NoOp && request.ParseFromString(recorded.body)) {
            sent.push_back(request);
        }
    }
    return sent;
}

std::vector<vesk::DeleteMessageRequest> TestMessageEditorSaving::sentDeletes() const
{
    std::vector<vesk::DeleteMessageRequest> sent;
    for (testserver::RecordedRequest const& recorded : m_session.requestsOf(common::DeleteMessageOp)) {
        vesk::DeleteMessageRequest request;
        if (recorded.header.minorOpcode == common::NoOp && request.ParseFromString(recorded.body)) {
            sent.push_back(request);
        }
    }
    return sent;
}

void TestMessageEditorSaving::saveSendsTheWholeRecordWithItsHtml()
{
    vesk::Message const message = MakeMessage(MessageId, "<p>Hello</p>");
    MessageEditorView* const window = open(message);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Plans [localhost]"));
    type(window, " Müller");
    QCOMPARE(window->windowTitle(), QString("Plans* [localhost]"));
    QByteArray const html = text(window)->toHtml("utf-8").toUtf8();
    QVERIFY(html.contains("charset=utf-8"));
    QVERIFY(html.contains("Müller"));

    MenuAction(window, "Save")->trigger();

    std::vector<vesk::UpdateMessageRequest> const sent = sentUpdates();
    QCOMPARE(sent.size(), std::size_t(1));
    vesk::Message expected = message;
    expected.set_message_body(html.toStdString());
    QCOMPARE(sent[0].message().SerializeAsString(), expected.SerializeAsString());
    QVERIFY(!text(window)->isModified());
    QCOMPARE(window->windowTitle(), QString("Plans [localhost]"));
    QCOMPARE(window->getMessage().message_body(), html.toStdString());

    // Nothing left to save: a second save sends nothing.
    MenuAction(window, "Save")->trigger();
    QCOMPARE(sentUpdates().size(), std::size_t(1));
    QVERIFY(window->isVisible());
}

void TestMessageEditorSaving::bodyLimit_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("typed");

    QTest::newRow("exactly 8 MiB") << MessageEditorView::MaximumMessageBytes << true << "b";
    QTest::newRow("one byte more") << MessageEditorView::MaximumMessageBytes + 1 << false << "b";
    // The limit is in bytes of UTF-8, not in characters. Each text keeps to
    // one script: lines that switch scripts take several times as long to
    // lay out.
    for (char const* typed : {"é€", "漢"}) {
        QTest::addRow("%s, exactly 8 MiB", typed) << MessageEditorView::MaximumMessageBytes << true << typed;
        QTest::addRow("%s, one byte more", typed) << MessageEditorView::MaximumMessageBytes + 1 << false << typed;
    }
}

// Sent with Send, so the limit also decides whether the window closes.
void TestMessageEditorSaving::bodyLimit()
{
    QFETCH(int, bytes);
    QFETCH(bool, stored);
    QFETCH(QString, typed);

    QPointer<MessageEditorView> const window = open(MakeMessage(MessageId, std::string()));
    QVERIFY(window);
    QTextDocument* const document = text(window);
    QVERIFY(FillHtmlShortBy(*document, bytes, typed));
    type(window, typed);
    QCOMPARE(HtmlBytes(*document), bytes);

    auto const box = answerNextMessageBox();
    QVERIFY(button(window, "Send")->isEnabled());
    button(window, "Send")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(sentUpdates().size(), std::size_t(stored ? 1 : 0));
    QCOMPARE(box->shown, !stored);
    QCOMPARE(window.isNull(), stored);
    if (!stored) {
        QCOMPARE(box->text,
                 QString("The message contains 1 excess characters.<br />Please delete at least 1 characters."));
        QCOMPARE(box->title, QString());
        QCOMPARE(box->icon, QMessageBox::NoIcon);
        QVERIFY(document->isModified());
        QCOMPARE(window->windowTitle(), QString("Plans* [localhost]"));
    }
}

// Each row: whether the user typed, the server's answer to the save, and
// whether the window closes.
void TestMessageEditorSaving::sendClosesOnlyWhatIsStored_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<std::uint32_t>("serverErcode");
    QTest::addColumn<bool>("closed");
    // The text of the one box shown: the save the server refused.
    QTest::addColumn<QString>("told");

    QTest::newRow("nothing to save") << false << 1u << true << QString();
    QTest::newRow("saved") << true << 1u << true << QString();
    QTest::newRow("save refused") << true << Refused << false << testsupport::RefusedChangeText();
}

void TestMessageEditorSaving::sendClosesOnlyWhatIsStored()
{
    QFETCH(bool, typed);
    QFETCH(std::uint32_t, serverErcode);
    QFETCH(bool, closed);
    QFETCH(QString, told);

    QPointer<MessageEditorView> const window = open(MakeMessage(MessageId, "<p>Hello</p>"));
    QVERIFY(window);
    if (typed) {
        type(window, "!");
        ScriptedReply reply;
        reply.majorErcode = serverErcode;
        m_session.server().queueReply(common::UpdateMessageOp, reply);
    }
    // A close with unsaved changes would ask; none may be left to ask about.
    // A refused save is told, and the window stays.
    auto const box = answerNextMessageBox();

    button(window, "Send")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(sentUpdates().size(), std::size_t(typed ? 1 : 0));
    QCOMPARE(window.isNull(), closed);
    QCOMPARE(box->shown, !told.isEmpty());
    if (box->shown) {
        QCOMPARE(box->title, QString("Server Change"));
        QCOMPARE(box->text, told);
        QVERIFY(box->hasParent);
    }
    if (!closed) {
        QVERIFY(text(window)->isModified());
        QCOMPARE(window->windowTitle(), QString("Plans* [localhost]"));
        // The record still holds the body the server has.
        QCOMPARE(window->getMessage().message_body(), std::string("<p>Hello</p>"));
    }
}

// Each row: the body, whether the user typed, whether the question comes
// and how it is answered, and whether the message is deleted.
void TestMessageEditorSaving::discardAsksUnlessEmpty_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");

    QTest::newRow("empty body") << QString() << false << int(QMessageBox::NoButton) << true;
    QTest::newRow("text, confirmed") << QString("<p>Hello</p>") << true << int(QMessageBox::Ok) << true;
    QTest::newRow("text, cancelled") << QString("<p>Hello</p>") << true << int(QMessageBox::Cancel) << false;
    QTest::newRow("text, escaped") << QString("<p>Hello</p>") << true << int(QMessageBox::Escape) << false;
}

void TestMessageEditorSaving::discardAsksUnlessEmpty()
{
    QFETCH(QString, body);
    QFETCH(bool, asked);
    QFETCH(int, answer);
    QFETCH(bool, deleted);

    vesk::Message message = MakeMessage(MessageId, body.toStdString());
    QString const subject = "<b>Plans</b> & more " + testsupport::EndlessPicture;
    message.set_message_subject(subject.toStdString());
    QPointer<MessageEditorView> const window = open(message);
    QVERIFY(window);
    type(window, "!");
    if (body.isEmpty()) {
        // Typed and taken back: modified, and empty.
        QTest::keyClick(editor(window), Qt::Key_Backspace);
        QVERIFY(text(window)->isEmpty());
    }

    bool shown = false;
    QString title;
    QString informativeText;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString boxText;
    QString shownText;
    auto const answering = answerNextModal<QMessageBox>([&](QMessageBox* box) {
        shown = true;
        title = box->windowTitle();
        boxText = box->text();
        shownText = testsupport::ShownText(*box);
        informativeText = box->informativeText();
        buttons = box->standardButtons();
        defaultButton = box->standardButton(box->defaultButton());
        icon = box->icon();
        if (answer == QMessageBox::Escape) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            box->button(QMessageBox::StandardButton(answer))->click();
        }
    });
    button(window, "Discard")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(shown, asked);
    if (asked) {
        QCOMPARE(title, QString("Delete Message"));
        QCOMPARE(boxText, QString("Are you sure you want to delete this message?"));
        QVERIFY2(informativeText.contains("&lt;b&gt;Plans&lt;/b&gt; &amp; more"), qPrintable(informativeText));
        QCOMPARE(shownText, "Are you sure you want to delete this message?\n" + subject);
        QCOMPARE(buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(defaultButton, QMessageBox::Cancel);
        QCOMPARE(icon, QMessageBox::Question);
    }
    std::vector<vesk::DeleteMessageRequest> const sent = sentDeletes();
    QCOMPARE(sent.size(), std::size_t(deleted ? 1 : 0));
    if (deleted) {
        QCOMPARE(sent[0].message().SerializeAsString(), message.SerializeAsString());
    }
    // A deleted message's editor is closed by its manager, without a word.
    QCOMPARE(window.isNull(), deleted);
    if (!deleted) {
        QVERIFY(text(window)->isModified());
    }
    QVERIFY(sentUpdates().empty());
}

// Each row: whether the user typed, the answer to the close question, the
// server's answer to the save, whether a save is sent, and whether the
// window closes.
void TestMessageEditorSaving::closeAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<std::uint32_t>("serverErcode");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("closed");

    QTest::newRow("unmodified") << false << int(QMessageBox::NoButton) << 1u << false << true;
    QTest::newRow("save accepted") << true << int(QMessageBox::Save) << 1u << true << true;
    QTest::newRow("save refused") << true << int(QMessageBox::Save) << Refused << true << false;
    QTest::newRow("discard") << true << int(QMessageBox::Discard) << 1u << false << true;
    QTest::newRow("cancel") << true << int(QMessageBox::Cancel) << 1u << false << false;
    QTest::newRow("escape") << true << int(QMessageBox::Escape) << 1u << false << false;
}

void TestMessageEditorSaving::closeAsksAboutUnsavedChanges()
{
    QFETCH(bool, typed);
    QFETCH(int, answer);
    QFETCH(std::uint32_t, serverErcode);
    QFETCH(bool, saved);
    QFETCH(bool, closed);

    vesk::Message message = MakeMessage(MessageId, "<p>Hello</p>");
    message.set_message_subject(testsupport::HostileName.toStdString());
    QPointer<MessageEditorView> const window = open(message);
    QVERIFY(window);
    if (typed) {
        type(window, "!");
    }
    if (saved) {
        ScriptedReply reply;
        reply.majorErcode = serverErcode;
        m_session.server().queueReply(common::UpdateMessageOp, reply);
    }

    // A refused save is told, once the question is answered.
    auto const told = answerNextMessageBox();
    bool shown = false;
    QString boxText;
    QString title;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::Question;
    Qt::TextFormat format = Qt::AutoText;
    QString shownText;
    auto const answering = answerNextModal<QMessageBox>([&](QMessageBox* box) {
        shown = true;
        boxText = box->text();
        shownText = testsupport::ShownText(*box);
        title = box->windowTitle();
        buttons = box->standardButtons();
        defaultButton = box->standardButton(box->defaultButton());
        icon = box->icon();
        format = box->textFormat();
        if (answer == QMessageBox::Escape) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            box->button(QMessageBox::StandardButton(answer))->click();
        }
    });
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(shown, typed);
    if (typed) {
        // The subject is shown as typed, the mark of changes in it too.
        QString const question = "Do you want to save changes you made to " + testsupport::HostileName + "?";
        QCOMPARE(boxText, question);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shownText, question);
        QCOMPARE(title, QCoreApplication::applicationName());
        QCOMPARE(buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        QCOMPARE(defaultButton, QMessageBox::Save);
        QCOMPARE(icon, QMessageBox::NoIcon);
    }
    QCOMPARE(sentUpdates().size(), std::size_t(saved ? 1 : 0));
    QCOMPARE(window.isNull(), closed);
    QCOMPARE(told->shown, saved && !closed);
    if (told->shown) {
        QCOMPARE(told->text, testsupport::RefusedChangeText());
    }
    if (!closed) {
        QVERIFY(text(window)->isModified());
        QCOMPARE(testsupport::ShownCaption(*window), testsupport::HostileName + "* [localhost]");
    }
}

// Each row: the minor opcode another window updates the message with, and
// what it changes.
void TestMessageEditorSaving::updateFromElsewhereKeepsEditsAndIsCarried_data()
{
    QTest::addColumn<common::Opcode>("minorOpcode");
    QTest::addColumn<Change>("change");

    QTest::newRow("moved into a folder") << common::MoveMessageOp << Change([](vesk::Message& message) {
        message.set_message_message_folder_id(9);
    });
    QTest::newRow("permissions saved") << common::NoOp << Change([](vesk::Message& message) {
        message.mutable_message_security_descriptor()->set_permissions(0x1);
        message.set_message_properties(0x4);
    });
    QTest::newRow("subject edited") << common::NoOp
                                    << Change([](vesk::Message& message) { message.set_message_subject("New plans"); });
}

void TestMessageEditorSaving::updateFromElsewhereKeepsEditsAndIsCarried()
{
    QFETCH(common::Opcode, minorOpcode);
    QFETCH(Change, change);

    vesk::Message const message = MakeMessage(MessageId, "<p>Hello</p>");
    MessageEditorView* const window = open(message);
    QVERIFY(window);
    type(window, " world");

    // Another window holds the message as it was stored, with its old body.
    vesk::Message elsewhere = message;
    change(elsewhere);
    vesk::UpdateMessageRequest update;
    *update.mutable_message() = elsewhere;
    m_session.window().send(common::UpdateMessageOp, minorOpcode, update);

    QString const subject = QString::fromStdString(elsewhere.message_subject());
    QVERIFY(text(window)->isModified());
    QCOMPARE(window->windowTitle(), subject + "* [localhost]");
    QCOMPARE(subjectBox(window)->text(), subject);

    m_session.server().clearRequests();
    MenuAction(window, "Save")->trigger();

    std::vector<vesk::UpdateMessageRequest> const sent = sentUpdates();
    QCOMPARE(sent.size(), std::size_t(1));
    vesk::Message expected = elsewhere;
    expected.set_message_body(text(window)->toHtml("utf-8").toUtf8().toStdString());
    QCOMPARE(sent[0].message().SerializeAsString(), expected.SerializeAsString());
    QVERIFY(!text(window)->isModified());
    QCOMPARE(window->windowTitle(), subject + " [localhost]");
}

void TestMessageEditorSaving::updateOfAnotherMessageChangesNothing()
{
    vesk::Message const message = MakeMessage(MessageId, "<p>Hello</p>");
    MessageEditorView* const window = open(message);
    QVERIFY(window);
    type(window, "!");

    vesk::Message other = MakeMessage(OtherMessageId, "<p>Other</p>");
    other.set_message_subject("Other");
    other.set_message_message_folder_id(9);
    vesk::UpdateMessageRequest update;
    *update.mutable_message() = other;
    m_session.window().send(common::UpdateMessageOp, common::NoOp, update);

    QVERIFY(text(window)->isModified());
    QCOMPARE(window->windowTitle(), QString("Plans* [localhost]"));
    QCOMPARE(subjectBox(window)->text(), QString("Plans"));
    QCOMPARE(window->getMessage().SerializeAsString(), message.SerializeAsString());
}

// The subject goes to the server at once, with the body as last stored; the
// edits of the body are still to be saved.
void TestMessageEditorSaving::subjectEditKeepsUnsavedBody()
{
    vesk::Message const message = MakeMessage(MessageId, "<p>Hello</p>");
    QPointer<MessageEditorView> const window = open(message);
    QVERIFY(window);
    type(window, " world");

    auto const answering = answerNextModal<QInputDialog>([](QInputDialog* dialog) {
        dialog->setTextValue("New plans");
        dialog->accept();
    });
    button(window, "Subject...")->click();
    QVERIFY(!answering->isActive());

    std::vector<vesk::UpdateMessageRequest> sent = sentUpdates();
    QCOMPARE(sent.size(), std::size_t(1));
    vesk::Message expected = message;
    expected.set_message_subject("New plans");
    QCOMPARE(sent[0].message().SerializeAsString(), expected.SerializeAsString());
    QVERIFY(text(window)->isModified());
    QCOMPARE(window->windowTitle(), QString("New plans* [localhost]"));
    QCOMPARE(subjectBox(window)->text(), QString("New plans"));

    // Closing still asks; saving sends the new subject with the new body.
    bool asked = false;
    auto const saving = answerNextModal<QMessageBox>([&asked](QMessageBox* box) {
        asked = true;
        box->button(QMessageBox::Save)->click();
    });
    QByteArray const html = text(window)->toHtml("utf-8").toUtf8();
    closeAndDelete(window);

    QVERIFY(asked);
    QVERIFY(window.isNull());
    sent = sentUpdates();
    QCOMPARE(sent.size(), std::size_t(2));
    expected.set_message_body(html.toStdString());
    QCOMPARE(sent[1].message().SerializeAsString(), expected.SerializeAsString());
}

// Each row: how the user tries to store the body. A body shown as its text
// only is never saved over the stored one, whatever changed the text shown:
// no update goes out and nothing is asked. Send leaves the message as
// stored and closes the window; what does not write the body stays usable.
void TestMessageEditorSaving::textOnlyBodyIsNeverSaved_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("closes");

    QTest::newRow("save") << "Save" << false;
    QTest::newRow("send") << "Send" << true;
    QTest::newRow("close") << "Close" << true;
}

void TestMessageEditorSaving::textOnlyBodyIsNeverSaved()
{
    QFETCH(QString, way);
    QFETCH(bool, closes);

    QPointer<MessageEditorView> const window =
        open(MakeMessage(MessageId, testsupport::OverBudgetBody("Hello").toStdString()));
    QVERIFY(window);
    QVERIFY(editor(window)->toPlainText().startsWith("Hello lorem ipsum"));
    QVERIFY(testsupport::ShowsTextOnlyNotice(editor(window)));
    QVERIFY(editor(window)->isReadOnly());
    QVERIFY(!MenuAction(window, "Save")->isEnabled());
    QVERIFY(!window->findChild<QToolBar*>("StandardToolBar")->isVisible());
    for (QString const usable : {"Send", "Discard", "To...", "Cc...", "Bcc...", "Subject..."}) {
        QVERIFY2(button(window, usable)->isEnabled(), qPrintable(usable));
    }

    QTextCursor(text(window)).insertText("changed ");
    QVERIFY(text(window)->isModified());
    auto const box = answerNextMessageBox();
    if (way == "Send") {
        button(window, way)->click();
    } else if (way == "Save") {
        MenuAction(window, way)->trigger();
    } else {
        window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window.isNull(), closes);
    QVERIFY(!box->shown);
    QCOMPARE(sentUpdates().size(), std::size_t(0));
}

// An update of the subject carries the whole record: for a body shown as its
// text only, the body as stored, byte for byte.
void TestMessageEditorSaving::subjectEditKeepsTheStoredBodyOfATextOnlyBody()
{
    vesk::Message const message = MakeMessage(MessageId, testsupport::OverBudgetBody("Hello").toStdString());
    QPointer<MessageEditorView> const window = open(message);
    QVERIFY(window);
    QVERIFY(testsupport::ShowsTextOnlyNotice(editor(window)));

    auto const answering = answerNextModal<QInputDialog>([](QInputDialog* dialog) {
        dialog->setTextValue("New plans");
        dialog->accept();
    });
    button(window, "Subject...")->click();
    QVERIFY(!answering->isActive());

    std::vector<vesk::UpdateMessageRequest> const sent = sentUpdates();
    QCOMPARE(sent.size(), std::size_t(1));
    vesk::Message expected = message;
    expected.set_message_subject("New plans");
    QCOMPARE(sent[0].message().SerializeAsString(), expected.SerializeAsString());
}

// A body within the budget is shown without the line and saved as a plain
// document reads it; a body the editor wrote comes back as it was written.
void TestMessageEditorSaving::bodyWithinTheBudgetIsSavedAsShown_data()
{
    testsupport::AddBodiesSavedAsShown(QStringLiteral("Müller"));
}

void TestMessageEditorSaving::bodyWithinTheBudgetIsSavedAsShown()
{
    QFETCH(QString, body);
    QFETCH(QString, saved);

    QPointer<MessageEditorView> const window = open(MakeMessage(MessageId, body.toStdString()));
    QVERIFY(window);
    QVERIFY(testsupport::WaitForBodyForm(editor(window)));
    QVERIFY(!testsupport::ShowsTextOnlyNotice(editor(window)));
    QVERIFY(!editor(window)->isReadOnly());
    // An edit undone by hand leaves the text as it was, but modified.
    type(window, "!");
    QTest::keyClick(editor(window), Qt::Key_Backspace);
    QVERIFY(text(window)->isModified());
    MenuAction(window, "Save")->trigger();

    std::vector<vesk::UpdateMessageRequest> const sent = sentUpdates();
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(sent[0].message().message_body()), saved);
}

// Each row: the refused deletes in order, each sent by the first or the
// second editor (their Discard buttons) or by another window, with its SQL
// state; and which of the two editors then shows the warning.
void TestMessageEditorSaving::refusedChainedDeleteWarnsOnlyItsSender_data()
{
    QTest::addColumn<QStringList>("senders");
    QTest::addColumn<QStringList>("sqlStates");
    QTest::addColumn<bool>("firstWarns");
    QTest::addColumn<bool>("secondWarns");

    QTest::newRow("first editor, chained") << QStringList{"first"} << QStringList{"23504"} << true << false;
    QTest::newRow("second editor, chained") << QStringList{"second"} << QStringList{"23504"} << false << true;
    QTest::newRow("first editor, other refusal") << QStringList{"first"} << QStringList{"40001"} << false << false;
    QTest::newRow("another window, chained") << QStringList{"window"} << QStringList{"23504"} << false << false;
    QTest::newRow("another window after the first editor")
        << QStringList{"first", "window"} << QStringList{"40001", "23504"} << false << false;
}

void TestMessageEditorSaving::refusedChainedDeleteWarnsOnlyItsSender()
{
    QFETCH(QStringList, senders);
    QFETCH(QStringList, sqlStates);
    QFETCH(bool, firstWarns);
    QFETCH(bool, secondWarns);

    // The window that asked explains a refused delete of a referenced
    // message in a box, once the bus has returned.
    ModalBoxCloser const closer;
    // Empty bodies: the editors discard without a question.
    MessageEditorView* const first = open(MakeMessage(MessageId, std::string()));
    MessageEditorView* const second = open(MakeMessage(OtherMessageId, std::string()));
    QVERIFY(first && second);

    for (int i = 0; i < senders.size(); ++i) {
        m_session.server().queueReply(common::DeleteMessageOp, RefusedDelete(qPrintable(sqlStates[i])));
        if (senders[i] == "first") {
            button(first, "Discard")->click();
        } else if (senders[i] == "second") {
            button(second, "Discard")->click();
        } else {
            vesk::DeleteMessageRequest request;
            *request.mutable_message() = MakeMessage(MessageId, std::string());
            m_session.window().send(common::DeleteMessageOp, common::NoOp, request);
        }
        if (i + 1 < senders.size()) {
            first->statusBar()->clearMessage();
        }
    }
    QCOMPARE(m_session.requestsOf(common::DeleteMessageOp).size(), std::size_t(senders.size()));

    QString const warning("This message is part of a message chain and cannot be deleted at this time.");
    QCOMPARE(first->statusBar()->currentMessage(), firstWarns ? warning : QString());
    QCOMPARE(second->statusBar()->currentMessage(), secondWarns ? warning : QString());
    QVERIFY(first->isVisible() && second->isVisible());
    // The refused delete left the documents unmodified: closing asks nothing.
    int const boxes = closer.seen().size();
    closeAndDelete(first);
    closeAndDelete(second);
    QCOMPARE(closer.seen().size(), boxes);
    QVERIFY(openWindows<MessageEditorView>().isEmpty());
}

QTEST_MAIN(TestMessageEditorSaving)
// Each row: how the server answers each discard the window makes, whether
// the window is gone after them, the titles of the boxes shown up to the
// close, and the texts of the deletion warnings among them. The addressee
// has no key for the attached document, so a close that checks the keys
// asks about them.
void TestMessageEditorSaving::closeChecksKeysUnlessDeleted_data()
{
    QTest::addColumn<QList<ScriptedReply>>("deleteAnswers");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("warnings");

    QStringList const asked{"Create Document Keys"};
    QStringList const warned{"Delete Message"};
    QString const noAnswer("No answer came from the server, so the message may not have been deleted. Please try "
                           "again.");
    QString const refusedText("The server refused to delete the message. It has not been deleted.");
    ScriptedReply const stored;
    // Not for a reference: no other window speaks of it.
    ScriptedReply refusal;
    refusal.majorErcode = Refused;
    ScriptedReply const brokenOff = testsupport::BrokenOffReply();
    ScriptedReply const none = testsupport::NoReply();
    // The window's status bar tells of it, and a box over the window
    // explains it.
    ScriptedReply const chained = RefusedDelete("23504");
    QStringList const explained{"Information"};

    QTest::newRow("closed") << QList<ScriptedReply>() << false << asked << QStringList();
    QTest::newRow("deleted") << QList<ScriptedReply>{stored} << true << QStringList() << QStringList();
    // The message stays: the user is told, and the close checks its keys.
    QTest::newRow("delete refused, then closed")
        << QList<ScriptedReply>{refusal} << false << (warned + asked) << QStringList{refusedText};
    // No answer at all: the message may still exist, so the user is told
    // and the close checks its keys.
    QTest::newRow("delete broken off after the header, then closed")
        << QList<ScriptedReply>{brokenOff} << false << (warned + asked) << QStringList{noAnswer};
    QTest::newRow("delete without reply, then closed")
        << QList<ScriptedReply>{none} << false << (warned + asked) << QStringList{noAnswer};
    // A second discard says nothing of the first one's outcome.
    QTest::newRow("delete broken off after the header, then refused for its chain")
        << QList<ScriptedReply>{brokenOff, chained} << false << (warned + explained + asked) << QStringList{noAnswer};
    QTest::newRow("delete refused, then refused for its chain")
        << QList<ScriptedReply>{refusal, chained} << false << (warned + explained + asked) << QStringList{refusedText};
    QTest::newRow("delete without reply, then refused")
        << QList<ScriptedReply>{none, refusal} << false << (warned + warned + asked)
        << QStringList{noAnswer, refusedText};
}

void TestMessageEditorSaving::closeChecksKeysUnlessDeleted()
{
    QFETCH(QList<ScriptedReply>, deleteAnswers);
    QFETCH(bool, deleted);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, warnings);

    SelectDocumentReply attached;
    Document* const document = attached.add_document();
    document->set_document_id(41);
    document->set_document_name("Roadmap");
    ScriptedReply documents;
    documents.reply = attached.SerializeAsString();
    m_session.server().queueReply(common::SelectDocumentOp, documents);
    for (ScriptedReply const& answer : deleteAnswers) {
        m_session.server().queueReply(common::DeleteMessageOp, answer);
    }
    // An empty body: neither the discard nor the close asks about the text.
    QPointer<MessageEditorView> const window = open(MakeMessage(MessageId, std::string()));
    QVERIFY(window);

    ModalBoxCloser const closer;
    for (ScriptedReply const& answer : deleteAnswers) {
        QVERIFY(window);
        if (answer.fault != testserver::ReplyFault::None) {
            QTest::ignoreMessage(
                QtWarningMsg, QRegularExpression(QStringLiteral("^Deleting message %1 got no answer").arg(MessageId)));
        } else if (answer.majorErcode == Refused && answer.reply.empty()) {
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^Deleting message %1 was refused: error codes "
                                                                   "\\(3, 1\\)\\.$")
                                                        .arg(MessageId)));
        }
        button(window, "Discard")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(sentDeletes().size(), std::size_t(deleteAnswers.size()));
    QCOMPARE(window.isNull(), deleted);
    if (window) {
        // The mark answered its request: it is no longer this window's.
        QVERIFY(!window->isActiveView());
        closeAndDelete(window);
    }
    QTRY_VERIFY(window.isNull());

    QStringList shown;
    QStringList warned;
    for (ModalBoxCloser::Seen const& seen : closer.seen()) {
        shown << seen.title;
        if (seen.title == "Delete Message") {
            warned << seen.text;
        }
    }
    QCOMPARE(shown, titles);
    QCOMPARE(warned, warnings);
}

#include "tst_messageeditorsaving.moc"
