#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/keytesting.h"
#include "support/modalboxcloser.h"
#include "support/textonlybody.h"

#include "component/clockcomponent.h"
#include "editor/documenteditor.h"
#include "editor/messageeditor.h"
#include "gui/abstract/finddialog.h"
#include "gui/abstract/textreader.h"
#include "gui/body/bodygate.h"
#include "view/documenteditorview.h"
#include "view/messageeditorview.h"

#include "core/proxy/documentkeyproxy.h"
#include "core/proxy/documentkeywriter.h"
#include "core/proxy/keyclock.h"
#include "gui/lib/settings.h"
#include "testserver/testserver.h"

#include "openmessagerequest.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectdocumentrequest.pb.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <functional>

using namespace consoletesting;
using testserver::ScriptedReply;

// Every action that changes the text of an editor window, tried in the
// windows as the program opens them: a document opened through a key
// without the update right, where none may change anything, ask to save or
// send an update, and a message whose chain panel holds the editing actions.
namespace {

std::uint32_t const Me = 100001;
std::uint32_t const Owner = 100002;
std::uint32_t const SessionId = 7117;
std::uint32_t const DocumentId = 41;
std::uint32_t const MessageId = 512;

std::uint32_t bit(DocumentKeyProxy::Permission permission)
{
    return 1u << permission;
}

std::uint32_t const ReadOnly =
    bit(DocumentKeyProxy::ViewDocumentContents) | bit(DocumentKeyProxy::CopyDocumentContentsToClipboard);
std::uint32_t const Editable =
    ReadOnly | bit(DocumentKeyProxy::UpdateDocument) | bit(DocumentKeyProxy::CopyDocumentContentsFromClipboard);

// Text before and after a table whose last cell holds a centred, indented
// paragraph and a list item: there every edit has something to change.
char const* const Body = "<p>Hello world</p>"
                         "<table border=\"1\"><tr><td>a1</td><td>b1</td></tr>"
                         "<tr><td>a2</td><td><p align=\"center\" style=\"-qt-block-indent:1;\">target</p>"
                         "<ul><li>item</li></ul></td></tr></table>"
                         "<p>End</p>";

// What an edit tried with the right to update does.
enum class Effect
{
    Changes, // the text
    OpensDialog, // which asks how
    Nothing, // undo and redo with nothing to undo
};

// Tries one edit the way the user's control would, whether or not the
// control is enabled.
using Attempt = std::function<void(QMainWindow*, QTextEdit*)>;

QTextCursor found(QTextEdit const* editor, QString const& word)
{
    return editor->document()->find(word);
}

// Puts the text cursor into `word` with a click, as the user does.
void clickInto(QTextEdit* editor, QString const& word)
{
    QTextCursor cursor = found(editor, word);
    cursor.setPosition(cursor.selectionStart() + 2);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, editor->cursorRect(cursor).center());
}

// A menu of the window by its title, or a tool bar by its title.
QList<QAction*> actionsOf(QMainWindow const* window, QString const& container)
{
    for (QAction* const entry : window->menuBar()->actions()) {
        if (entry->menu() && entry->text() == container) {
            return entry->menu()->actions();
        }
    }
    for (QToolBar const* const toolBar : window->findChildren<QToolBar*>()) {
        if (toolBar->windowTitle() == container) {
            return toolBar->actions();
        }
    }
    return {};
}

// "Menu/Text" or "Tool bar/Text".
QAction* action(QMainWindow const* window, QString const& control)
{
    QString const container = control.section('/', 0, 0);
    QString const text = control.section('/', 1);
    for (QAction* const candidate : actionsOf(window, container)) {
        if (candidate->text() == text) {
            return candidate;
        }
    }
    return nullptr;
}

// The icon picker's button, the one whose menu drops down beside it.
QToolButton* iconSelectionButton(QMainWindow const* window)
{
    for (QToolButton* const button : window->findChildren<QToolButton*>()) {
        if (button->popupMode() == QToolButton::MenuButtonPopup) {
            return button;
        }
    }
    return nullptr;
}

// The ten buttons of the icon tool bar that remember inserted icons.
QList<QToolButton*> iconMemoryButtons(QMainWindow const* window)
{
    QToolButton* const selection = iconSelectionButton(window);
    QList<QToolButton*> buttons;
    for (QToolButton* const button : selection->parentWidget()->findChildren<QToolButton*>()) {
        // The tool bar's own extension button is none of them.
        if (button != selection && button->objectName() != "qt_toolbar_ext_button") {
            buttons << button;
        }
    }
    return buttons;
}

// The control's widget or action is enabled for the user: "#Name" names a
// widget by its object name, "@Icon Selection" the icon button, and
// "@Icon Memory" the remembered-icon buttons.
bool controlEnabled(QMainWindow const* window, QString const& control)
{
    if (control.startsWith('#')) {
        QWidget const* const widget = window->findChild<QWidget*>(control.mid(1));
        return widget && widget->isEnabled();
    }
    if (control == "@Icon Selection") {
        return iconSelectionButton(window)->isEnabled();
    }
    if (control == "@Icon Memory") {
        QList<QToolButton*> const buttons = iconMemoryButtons(window);
        return buttons.size() == 10 && std::all_of(buttons.begin(), buttons.end(), [](QToolButton const* button) {
                   return button->isEnabled();
               });
    }
    QAction const* const found = action(window, control);
    return found && found->isEnabled();
}

Attempt triggering(QString const& control)
{
    return [control](QMainWindow* window, QTextEdit*) {
        QAction* const target = action(window, control);
        QVERIFY2(target, qPrintable(control));
        // Emits triggered() whether or not the action is enabled, as a
        // stale state or a shortcut would.
        target->trigger();
    };
}

Attempt choosing(QString const& box, QString const& text)
{
    return [box, text](QMainWindow* window, QTextEdit*) {
        auto* const comboBox = window->findChild<QComboBox*>(box);
        QVERIFY(comboBox);
        emit comboBox->textActivated(text);
    };
}

// Each control that edits: its name, the word the cursor stands in, the
// attempt and what it does where the user may update.
struct Edit
{
    QByteArray name;
    QString control;
    QString target;
    Attempt attempt;
    Effect effect;
};

QList<Edit> edits()
{
    QList<Edit> list;
    auto const add = [&list](QByteArray const& name, QString const& control, QString const& target, Effect effect) {
        list.append({name, control, target, triggering(control), effect});
    };
    add("undo", "Edit/Undo", "target", Effect::Nothing);
    add("redo", "Edit/Redo", "target", Effect::Nothing);
    list.append({"cut", "Edit/Cut", "target",
                 [](QMainWindow* window, QTextEdit* editor) {
                     editor->setTextCursor(found(editor, "target"));
                     action(window, "Edit/Cut")->trigger();
                 },
                 Effect::Changes});
    list.append({"paste", "Edit/Paste", "target",
                 [](QMainWindow* window, QTextEdit*) {
                     QApplication::clipboard()->setText("pasted");
                     action(window, "Edit/Paste")->trigger();
                 },
                 Effect::Changes});
    add("replace", "Edit/Replace...", "target", Effect::OpensDialog);
    add("line", "Insert/Line", "target", Effect::Changes);
    add("picture", "Insert/Picture...", "target", Effect::OpensDialog);
    add("table", "Insert/Table...", "target", Effect::OpensDialog);
    for (char const* list : {"Bullet List Circles", "Bullet List Filled Circles", "Bullet List Filled Squares",
                             "Ordered List Decimal Values", "Ordered List Uppercase Latin Characters",
                             "Ordered List Lowercase Latin Characters", "Numbered List Uppercase Roman Numerals",
                             "Numbered List Lowercase Roman Numerals"}) {
        add(QByteArray("insert ") + list, QString("Insert/%1").arg(list), "target", Effect::Changes);
        add(QByteArray("format ") + list, QString("Format/%1").arg(list), "target", Effect::Changes);
    }
    add("bold", "Format/Bold", "target", Effect::Changes);
    add("italic", "Format/Italic", "target", Effect::Changes);
    add("underline", "Format/Underline", "target", Effect::Changes);
    add("align left", "Format/Align Left", "target", Effect::Changes);
    add("align center", "Format/Align Center", "item", Effect::Changes);
    add("align right", "Format/Align Right", "target", Effect::Changes);
    add("align justify", "Format/Align Justify", "target", Effect::Changes);
    add("no text list", "Format/No Text List", "item", Effect::Changes);
    add("increase indent", "Formatting Toolbar/Increase Indent", "target", Effect::Changes);
    add("decrease indent", "Formatting Toolbar/Decrease Indent", "target", Effect::Changes);
    add("insert row", "Table/Insert Row", "target", Effect::Changes);
    add("insert column", "Table/Insert Column", "target", Effect::Changes);
    add("set column width", "Table/Set Column Width...", "target", Effect::OpensDialog);
    add("delete row", "Table/Delete Row", "target", Effect::Changes);
    add("delete column", "Table/Delete Column", "target", Effect::Changes);
    add("check spelling", "Tools/Check Spelling...", "target", Effect::OpensDialog);
    list.append({"font", "#FontName", "target", choosing("FontName", "Courier"), Effect::Changes});
    list.append({"font size", "#FontSize", "target", choosing("FontSize", "24"), Effect::Changes});
    list.append({"font color", "#FontColor", "target", choosing("FontColor", "Red"), Effect::Changes});
    list.append({"icon", "@Icon Selection", "target",
                 [](QMainWindow* window, QTextEdit*) { emit iconSelectionButton(window)->clicked(false); },
                 Effect::Changes});
    list.append({"remembered icon", "@Icon Memory", "target",
                 [](QMainWindow* window, QTextEdit*) {
                     QAction const* const selected = iconSelectionButton(window)->defaultAction();
                     QAction remembered(selected->icon(), selected->text(), nullptr);
                     remembered.setData(selected->data());
                     emit iconMemoryButtons(window).value(0)->triggered(&remembered);
                 },
                 Effect::Changes});
    list.append({"typing", QString(), "target",
                 [](QMainWindow*, QTextEdit* editor) { QTest::keyClicks(editor, "typed"); }, Effect::Changes});
    list.append({"paste key", QString(), "target",
                 [](QMainWindow*, QTextEdit* editor) {
                     QApplication::clipboard()->setText("pasted");
                     QTest::keySequence(editor, QKeySequence::Paste);
                 },
                 Effect::Changes});
    list.append({"drop", QString(), "target",
                 [](QMainWindow*, QTextEdit* editor) {
                     QMimeData payload;
                     payload.setText("dropped");
                     QPoint const at = editor->cursorRect().center();
                     QDragEnterEvent enter(at, Qt::CopyAction, &payload, Qt::LeftButton, Qt::NoModifier);
                     QApplication::sendEvent(editor->viewport(), &enter);
                     QDropEvent drop(at, Qt::CopyAction, &payload, Qt::LeftButton, Qt::NoModifier);
                     QApplication::sendEvent(editor->viewport(), &drop);
                 },
                 Effect::Changes});
    return list;
}

// A body shown as its text only, with the words the edits stand in.
std::string const TextOnlyBody = testsupport::OverBudgetBody("Hello target item End").toStdString();

Document document(std::string const& body)
{
    Document record;
    record.set_document_id(DocumentId);
    record.set_document_user_id(Owner);
    record.set_document_folder_id(7);
    record.set_document_name("Budget");
    record.set_document_body(body);
    *record.mutable_document_security_descriptor() = keytesting::UsableDescriptor();
    return record;
}

} // namespace

Q_DECLARE_METATYPE(Attempt)
Q_DECLARE_METATYPE(Effect)

class TestEditingRights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void everyEditFollowsTheUpdateRight_data();
    void everyEditFollowsTheUpdateRight();
    void findIntoATableEnablesItsActionsOnlyWithTheUpdateRight_data();
    void findIntoATableEnablesItsActionsOnlyWithTheUpdateRight();
    void withoutTheUpdateRightNothingIsSavedWhateverChangedTheText();
    void endedSessionTakesNoUndoOrRedo_data();
    void endedSessionTakesNoUndoOrRedo();
    void chainPanelHoldsNoEditingAction();
    void everyEditLeavesATextOnlyBodyAlone_data();
    void everyEditLeavesATextOnlyBodyAlone();

private:
    // Opens the document through a key with these permissions, as the
    // document editor manager opens the server's reply to a key's select.
    DocumentEditorView* openThroughKey(std::uint32_t permissions, std::string const& body = Body);
    // Opens a message of the user that answers another, as the message
    // editor manager opens it for the message browser.
    MessageEditorView* openAnswer(std::string const& body = Body);
    static void activate(QMainWindow* window);

    QTranslator m_translator;
    testsupport::BusSession m_session;
};

void TestEditingRights::initTestCase()
{
    QVERIFY(testsupport::PrepareApplication(m_translator));
    QVERIFY(m_session.start(Me, SessionId));
}

void TestEditingRights::init()
{
    TheSettings::instance()->clear();
    m_session.server().clearRequests();
    QApplication::clipboard()->clear();
    // The body's table is far inside the limits; a loaded machine gets all
    // the time it needs all the same.
    bodygate::BodyGate::Instance().setTimeScale(10);
}

void TestEditingRights::cleanup()
{
    KeyClock::useSystemClock();
    for (DocumentEditorView* window : openWindows<DocumentEditorView>()) {
        delete window;
    }
    for (MessageEditorView* window : openWindows<MessageEditorView>()) {
        delete window;
    }
}

void TestEditingRights::cleanupTestCase()
{
    m_session.stop();
}

DocumentEditorView* TestEditingRights::openThroughKey(std::uint32_t permissions, std::string const& body)
{
    DocumentKey key;
    *key.mutable_document_key_security_descriptor() = keytesting::UsableDescriptor();
    DocumentKeyWriter writer(key);
    writer.setDocumentId(DocumentId);
    writer.setUserId(Me);
    writer.setDocumentName("Budget");
    key.mutable_document_key_security_descriptor()->set_permissions(permissions);
    SelectDocumentRequest request;
    *request.mutable_document_key() = key;
    SelectDocumentReply reply;
    *reply.add_document() = document(body);
    ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    m_session.server().queueReply(common::SelectDocumentOp, scripted);
    m_session.window().send(common::SelectDocumentOp, common::OpenDocumentKeyOp, request);

    DocumentEditorView* const window = openWindows<DocumentEditorView>().value(0);
    // A body with a table is editable once it is shown formatted.
    if (!window || !testsupport::WaitForBodyForm(window->findChild<DocumentEditor*>())) {
        return nullptr;
    }
    activate(window);
    m_session.server().clearRequests();
    return window;
}

MessageEditorView* TestEditingRights::openAnswer(std::string const& body)
{
    vesk::OpenMessageRequest request;
    vesk::Message& message = *request.mutable_message();
    message.set_message_id(MessageId);
    message.set_message_user_id(Me);
    message.set_message_parent_id(77);
    message.set_message_parent_relation(vesk::Message::PARENT_RELATION_REPLY);
    message.set_message_subject("RE: Plans");
    message.set_message_body(body);
    m_session.window().send(common::OpenMessageOp, common::NoOp, request);

    MessageEditorView* const window = openWindows<MessageEditorView>().value(0);
    if (!window || !testsupport::WaitForBodyForm(window->findChild<MessageEditor*>())) {
        return nullptr;
    }
    activate(window);
    return window;
}

void TestEditingRights::activate(QMainWindow* window)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        qWarning("The window did not become active.");
    }
}

void TestEditingRights::everyEditFollowsTheUpdateRight_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("target");
    QTest::addColumn<Attempt>("attempt");
    QTest::addColumn<Effect>("effect");

    for (bool const update : {false, true}) {
        for (Edit const& edit : edits()) {
            QTest::addRow("%s: %s", update ? "update" : "view and copy", edit.name.constData())
                << update << edit.control << edit.target << edit.attempt << edit.effect;
        }
    }
}

// The text cursor stands in the table, where a click of the user puts it;
// every edit is tried, and counts only with the update right.
void TestEditingRights::everyEditFollowsTheUpdateRight()
{
    QFETCH(bool, update);
    QFETCH(QString, control);
    QFETCH(QString, target);
    QFETCH(Attempt, attempt);
    QFETCH(Effect, effect);

    QPointer<DocumentEditorView> window = openThroughKey(update ? Editable : ReadOnly);
    QVERIFY(window);
    auto* const editor = window->findChild<DocumentEditor*>();
    QCOMPARE(editor->isReadOnly(), !update);
    clickInto(editor, target);
    QVERIFY(editor->textCursor().currentTable());
    QString const before = editor->toHtml();

    if (!control.isEmpty()) {
        QCOMPARE(controlEnabled(window, control), update);
    }
    {
        // A table's rows or columns added are measured first, under a
        // dialog that ends by itself.
        int measured = 0;
        ModalBoxCloser closer(LettingMeasurementsEnd(measured));
        attempt(window, editor);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(closer.seen().size() - measured, update && effect == Effect::OpensDialog ? 1 : 0);
    }
    if (update) {
        if (effect == Effect::Changes) {
            QVERIFY(editor->toHtml() != before);
        }
        return;
    }

    QCOMPARE(editor->toHtml(), before);
    QVERIFY(!editor->document()->isModified());
    QCOMPARE(window->windowTitle(), QString("Budget [localhost]"));
    // Nothing is asked and nothing is sent: the window just closes.
    ModalBoxCloser closer;
    QVERIFY(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    QCOMPARE(closer.texts(), QStringList());
    QCOMPARE(m_session.requestsOf(common::UpdateDocumentOp).size(), std::size_t(0));
}

void TestEditingRights::findIntoATableEnablesItsActionsOnlyWithTheUpdateRight_data()
{
    QTest::addColumn<std::uint32_t>("permissions");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("view and copy") << ReadOnly << false;
    QTest::newRow("update") << Editable << true;
}

void TestEditingRights::findIntoATableEnablesItsActionsOnlyWithTheUpdateRight()
{
    QFETCH(std::uint32_t, permissions);
    QFETCH(bool, enabled);

    DocumentEditorView* const window = openThroughKey(permissions);
    QVERIFY(window);
    auto* const editor = window->findChild<DocumentEditor*>();
    bool inTable = false;
    QStringList enabledWhileFound;
    auto const finding = answerNextModal<FindDialog>([&](FindDialog* dialog) {
        dialog->findChild<QLineEdit*>()->setText("b1");
        for (QPushButton* const button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == "Find") {
                button->click();
            }
        }
        inTable = editor->textCursor().currentTable() != nullptr;
        for (char const* const table : {"Table/Insert Row", "Table/Insert Column", "Table/Set Column Width...",
                                        "Table/Delete Row", "Table/Delete Column"}) {
            if (controlEnabled(window, table)) {
                enabledWhileFound << table;
            }
        }
        dialog->reject();
    });
    action(window, "Edit/Find...")->trigger();
    QVERIFY(!finding->isActive());
    QVERIFY(inTable);
    QCOMPARE(enabledWhileFound.size(), enabled ? 5 : 0);
}

// Whatever edit a window without the update right might have let through,
// it sends no update and asks nothing when it closes.
void TestEditingRights::withoutTheUpdateRightNothingIsSavedWhateverChangedTheText()
{
    QPointer<DocumentEditorView> window = openThroughKey(ReadOnly);
    QVERIFY(window);
    auto* const editor = window->findChild<DocumentEditor*>();
    QTextCursor cursor(editor->document());
    cursor.insertText("changed ");
    QVERIFY(editor->document()->isModified());

    ModalBoxCloser closer;
    window->saveDocument();
    QVERIFY(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    QCOMPARE(closer.texts(), QStringList());
    QCOMPARE(m_session.requestsOf(common::UpdateDocumentOp).size(), std::size_t(0));
}

void TestEditingRights::endedSessionTakesNoUndoOrRedo_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("undoneFirst");

    QTest::newRow("undo") << "Edit/Undo" << false;
    QTest::newRow("redo") << "Edit/Redo" << true;
}

// Once the key's session has ended the text stays as the user left it.
void TestEditingRights::endedSessionTakesNoUndoOrRedo()
{
    QFETCH(QString, control);
    QFETCH(bool, undoneFirst);

    using namespace boost::posix_time;
    ptime const opened = time_from_string("2026-03-02 10:00:00");
    KeyClock::setUniversalTime(opened);
    Document limited = document(Body);
    limited.mutable_document_security_descriptor()->set_permissions(Editable);
    limited.mutable_document_security_descriptor()->set_session_duration(120);
    auto* const window = new DocumentEditorView(limited, nullptr);
    QVERIFY(ConnectView(m_session.component(), window));
    window->show();
    auto* const editor = window->findChild<DocumentEditor*>();
    QVERIFY(testsupport::WaitForBodyForm(editor));
    clickInto(editor, "target");
    QTest::keyClicks(editor, "typed");
    if (undoneFirst) {
        action(window, "Edit/Undo")->trigger();
    }
    QString const before = editor->toHtml();

    KeyClock::setUniversalTime(opened + seconds(90));
    auto const finding = answerNextModal<FindDialog>([this](FindDialog*) {
        // The session ends while the window is in use: the dialog goes, the
        // window stays open until the next tick.
        emit m_session.component()->findChild<ClockComponent*>()->deliverEvent(common::ClockTickEv, 1, std::string());
    });
    action(window, "Edit/Find...")->trigger();
    QTRY_VERIFY(!finding->isActive());
    QVERIFY(editor->isReadOnly());
    QVERIFY(!controlEnabled(window, control));
    action(window, control)->trigger();
    QCOMPARE(editor->toHtml(), before);
}

// The editing actions work on the message being written: while the chain
// panel above it is focused, none is on; back in the editor, every one is,
// the table actions only inside a table. Reading enabled states changes
// nothing, so one window serves every control.
void TestEditingRights::chainPanelHoldsNoEditingAction()
{
    MessageEditorView* const window = openAnswer();
    QVERIFY(window);
    auto* const editor = window->findChild<MessageEditor*>();
    auto* const chain = window->findChild<TextReader*>();
    QVERIFY(chain && chain->isVisible());

    for (Edit const& edit : edits()) {
        QString const& control = edit.control;
        if (control.isEmpty()) {
            continue;
        }
        clickInto(editor, "target");
        QVERIFY2(editor->textCursor().currentTable(), qPrintable(control));
        QVERIFY2(controlEnabled(window, control), qPrintable(control));

        QTest::mouseClick(chain->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY2(chain->hasFocus(), qPrintable(control));
        QVERIFY2(!controlEnabled(window, control), qPrintable(control));

        clickInto(editor, "Hello");
        QVERIFY2(editor->hasFocus(), qPrintable(control));
        QVERIFY2(controlEnabled(window, control) == !control.startsWith("Table/"), qPrintable(control));
    }
}

void TestEditingRights::everyEditLeavesATextOnlyBodyAlone_data()
{
    QTest::addColumn<bool>("message");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("target");
    QTest::addColumn<Attempt>("attempt");

    for (bool const message : {false, true}) {
        for (Edit const& edit : edits()) {
            QTest::addRow("%s: %s", message ? "message" : "document", edit.name.constData())
                << message << edit.control << edit.target << edit.attempt;
        }
    }
}

// A body shown as its text only is only read, in a document opened with
// every right and in the user's own message alike, whose editor gets the
// editing actions back each time it takes the focus from the chain panel:
// no edit changes it, none opens a dialog, and closing the window asks
// nothing and sends no update.
void TestEditingRights::everyEditLeavesATextOnlyBodyAlone()
{
    QFETCH(bool, message);
    QFETCH(QString, control);
    QFETCH(QString, target);
    QFETCH(Attempt, attempt);

    QPointer<QMainWindow> window;
    if (message) {
        window = openAnswer(TextOnlyBody);
    } else {
        window = openThroughKey(Editable, TextOnlyBody);
    }
    QVERIFY(window);
    auto* const editor = window->findChild<TextEditor*>();
    QVERIFY(testsupport::ShowsTextOnlyNotice(editor));
    QVERIFY(editor->isReadOnly());
    if (message) {
        auto* const chain = window->findChild<TextReader*>();
        QTest::mouseClick(chain->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(chain->hasFocus());
    }
    clickInto(editor, target);
    QVERIFY(editor->hasFocus());
    QString const before = editor->toHtml();

    if (!control.isEmpty()) {
        QVERIFY(!controlEnabled(window, control));
    }
    {
        ModalBoxCloser closer;
        attempt(window, editor);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(closer.texts(), QStringList());
    }
    QCOMPARE(editor->toHtml(), before);
    QVERIFY(!editor->document()->isModified());

    ModalBoxCloser closer;
    QVERIFY(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    QCOMPARE(closer.texts(), QStringList());
    QCOMPARE(m_session.requestsOf(common::UpdateDocumentOp).size(), std::size_t(0));
    QCOMPARE(m_session.requestsOf(common::UpdateMessageOp).size(), std::size_t(0));
}

QTEST_MAIN(TestEditingRights)
#include "tst_editingrights.moc"
