#include "editorframe.h"
#include "gui/abstract/replacedialog.h"
#include "gui/lib/settings.h"
#include "resources/translations/translations.h"
#include "support/applicationidentity.h"
#include "support/gateprobe.h"
#include "support/modalboxcloser.h"
#include "support/textonlybody.h"
#include "support/windowsysteminput.h"

#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTranslator>
#include <QtTest>

namespace {

QString const ChangeTooComplex =
    QStringLiteral("After this change, the text's formatting would be too complex to show: nothing was changed.");

QStringList KeysOf(QString const& keys)
{
    return keys.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Queues `keys` as the window system gives the user's keys while a busy box
// is up: the first to the window that waits, which had the focus until the
// box took it, the others to the box. A key "Commit:TEXT" is an input
// method's text, which the input method sends at once to the focus widget
// it composed in, the window's.
void TypeWhileWaiting(QWidget* box, QWidget* waiting, QStringList const& keys)
{
    QString const commit = QStringLiteral("Commit:");
    for (int i = 0; i < keys.size(); ++i) {
        if (keys.at(i).startsWith(commit)) {
            QInputMethodEvent composed;
            composed.setCommitString(keys.at(i).mid(commit.size()));
            QCoreApplication::sendEvent(waiting->focusWidget(), &composed);
        } else {
            testsupport::QueueKeys((i == 0 ? waiting : box)->windowHandle(), {keys.at(i)});
        }
    }
}

// Runs `input` as the program runs the user's: delivered by an event loop,
// to which the code it calls returns.
void DeliverInput(std::function<void()> const& input)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        input();
        loop.quit();
    });
    loop.exec();
}

// The characters of the editor's text that are bold, in order.
QString BoldText(QTextDocument const& document)
{
    QString bold;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().fontWeight() >= QFont::Bold) {
                bold += it.fragment().text();
            }
        }
    }
    return bold;
}

// Fills the editor with "Hello", a paragraph long enough that its join to
// "Hello" is measured, ending in `marker` for the stand-in probe, and "tail",
// and leaves the cursor after "Hello", where Delete joins the two; returns
// the long paragraph.
QString SetUpJoin(DocumentEditor& editor, QString const& marker)
{
    QString const words = QStringLiteral("word ").repeated(bodygate::MaximumCheapParagraph * 3 / 5) + marker;
    editor.document()->setHtml(QStringLiteral("<p>Hello</p><p>%1</p><p>tail</p>").arg(words));
    editor.setFocus();
    QTextCursor end(editor.document());
    end.setPosition(5);
    editor.setTextCursor(end);
    return words;
}

// Queues each of `steps` as the window system gives it, to the windows
// `windows` names: "NAME:KEY" a key typed on that window, "@NAME" the window
// chosen by the user, which takes the focus, "NAME:Commit:TEXT" an input
// method's text for the focus widget of that window.
void QueueSteps(QMap<QString, QWidget*> const& windows, QStringList const& steps)
{
    for (QString const& step : steps) {
        if (step.startsWith(QLatin1Char('@'))) {
            QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::AsynchronousDelivery>(
                windows.value(step.mid(1))->windowHandle(), Qt::ActiveWindowFocusReason);
            continue;
        }
        QStringList const typed = step.split(QLatin1Char(':'));
        QWidget* const window = windows.value(typed.at(0));
        if (typed.at(1) == QLatin1String("Commit")) {
            // The input method sends its text to the focus widget itself,
            // after the keys the window system gave before.
            QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents);
            QInputMethodEvent composed;
            composed.setCommitString(typed.at(2));
            QCoreApplication::sendEvent(window->focusWidget(), &composed);
        } else {
            testsupport::QueueKeys(window->windowHandle(), {typed.at(1)});
        }
    }
}

// What was typed after "Hello" in an editor SetUpJoin filled, its join made
// or not; its whole text when it no longer has that form.
QString TypedAfterHello(QTextEdit const& editor, QString const& words)
{
    QString const text = editor.toPlainText();
    int const end = text.indexOf(words);
    if (!text.startsWith(QLatin1String("Hello")) || end < 5 || !text.endsWith(words + QStringLiteral("\ntail"))) {
        return text;
    }
    QString typed = text.mid(5, end - 5);
    if (typed.endsWith(QLatin1Char('\n'))) {
        typed.chop(1);
    }
    return typed;
}

// A box over `parent`, its window made at once: the offscreen platform
// delivers what the window system queued whenever it makes a window, so that
// a focus asked for before the box shows would come before it, where under
// X11 it comes after, while it is up.
QMessageBox* PreparedBox(QMessageBox::Icon icon,
                         QString const& text,
                         QMessageBox::StandardButtons buttons,
                         QWidget* parent)
{
    QMessageBox* const box = new QMessageBox(icon, QStringLiteral("Quorvane"), text, buttons, parent);
    box->winId();
    return box;
}

// A document window's close: it asks whether the changes are to be saved,
// and stays open on Cancel. Its question is made with the window, and so is
// every box a test shows after a wait (see PreparedBox).
class AskingEditorView : public AbstractTextEditorView
{
public:
    AskingEditorView()
        : AbstractTextEditorView(nullptr)
        , m_question(PreparedBox(QMessageBox::Question,
                                 QStringLiteral("Save changes?"),
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                 this))
    {
    }

protected:
    void closeEvent(QCloseEvent* event) override { event->setAccepted(m_question->exec() == QMessageBox::Discard); }

private:
    QMessageBox* const m_question;
};

QPushButton* ButtonNamed(QWidget* window, QString const& text)
{
    for (QPushButton* const button : window->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

class TestKeptInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void keysTypedWhileAnEditIsMeasuredFollowIt_data();
    void keysTypedWhileAnEditIsMeasuredFollowIt();
    void keysTypedWhileReplaceAllIsMeasuredReachItsDialog();
    void keysTypedWhileTheTextWaitsFollowIt_data();
    void keysTypedWhileTheTextWaitsFollowIt();
    void keysGoToTheWindowTheyWereTypedOn_data();
    void keysGoToTheWindowTheyWereTypedOn();
    void aWaitElsewhereIsNotHeldBehindKeptKeys();
    void keptKeysOutliveABoxOverTheWindow_data();
    void keptKeysOutliveABoxOverTheWindow();

private:
    QTemporaryDir m_home;
    QTranslator m_translator;
};

void TestKeptInput::initTestCase()
{
    testsupport::SetApplicationIdentity();
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    QVERIFY(translations::Install(m_translator));
}

void TestKeptInput::init()
{
    TheSettings::instance()->clear();
}

void TestKeptInput::keysTypedWhileAnEditIsMeasuredFollowIt_data()
{
    // The keys the user types during each measurement, in turn (the first
    // of each given to the editor's window, the others to the busy box), and
    // those queued once the edit that waited is made or refused, before
    // what was kept is given ("Click" a click at the text's start).
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QStringList>("typedWhileMeasured");
    QTest::addColumn<QString>("typedAfter");
    // The text after, the long paragraph "%1"; the measurements; the boxes
    // that told of an edit refused; the characters made bold.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("measured");
    QTest::addColumn<int>("refused");
    QTest::addColumn<QString>("bold");

    // The stand-in probe holds each verdict, then gives it.
    QString const made = QStringLiteral("probe:wait 300;");
    QString const refused = QStringLiteral("probe:wait 300;probe:not laid out;");
    QTest::newRow("letters, the join made") << made << QStringList{"A B C"} << QString() //
                                            << "Helloabc%1\ntail" << 1 << 0 << QString();
    QTest::newRow("letters, the join refused") << refused << QStringList{"A B C"} << QString() //
                                               << "Helloabc\n%1\ntail" << 1 << 1 << QString();
    QTest::newRow("letters after the verdict, the join made") << made << QStringList{"A B"} << "C D"
                                                              << "Helloabcd%1\ntail" << 1 << 0 << QString();
    QTest::newRow("letters after the verdict, the join refused") << refused << QStringList{"A B"} << "C D"
                                                                 << "Helloabcd\n%1\ntail" << 1 << 1 << QString();
    QTest::newRow("Return, the join made") << made << QStringList{"A Return B"} << QString() //
                                           << "Helloa\nb%1\ntail" << 1 << 0 << QString();
    QTest::newRow("Return, the join refused") << refused << QStringList{"A Return B"} << QString() //
                                              << "Helloa\nb\n%1\ntail" << 1 << 1 << QString();
    // Backspace at the last paragraph's start joins it to the long one: it
    // is measured too, the keys after it kept behind it, and those typed
    // meanwhile behind the ones typed before.
    QTest::newRow("a key measured itself, the joins made")
        << made << QStringList{"A Ctrl+End Home Backspace B", "C"} << "D"
        << "Helloa%1bdctail" << 2 << 0 << QString();
    QTest::newRow("a key measured itself, the joins refused")
        << refused << QStringList{"A Ctrl+End Home Backspace B", "C"} << "D"
        << "Helloa\n%1\nbdctail" << 2 << 2 << QString();
    // The window's shortcut bolds the word at the cursor and the text typed
    // next: in the long paragraph, the word's format is measured too.
    QTest::newRow("a shortcut, the join made")
        << made << QStringList{"A Ctrl+B B"} << QString() << "Helloab%1\ntail" << 2 << 0 << "Helloabword";
    QTest::newRow("a shortcut, the join refused")
        << refused << QStringList{"A Ctrl+B B"} << QString() << "Helloab\n%1\ntail" << 1 << 1 << "Helloab";
    // Escape stops the wait, on the box or on the window behind it: the
    // keys go to the text as it was.
    QTest::newRow("Escape on the box") << made << QStringList{"A Escape B"} << QString() //
                                       << "Helloab\n%1\ntail" << 1 << 0 << QString();
    QTest::newRow("Escape on the window behind the box") << refused << QStringList{"Escape A"} << "B"
                                                         << "Helloab\n%1\ntail" << 1 << 0 << QString();
    QTest::newRow("an input method's text, the join made")
        << made << QStringList{QString::fromUtf8("Commit:\u00e9")} << "B" << QString::fromUtf8("Hello\u00e9b%1\ntail")
        << 1 << 0 << QString();
    QTest::newRow("an input method's text, the join refused")
        << refused << QStringList{QString::fromUtf8("Commit:\u00e9")} << "B"
        << QString::fromUtf8("Hello\u00e9b\n%1\ntail") << 1 << 1 << QString();
    QTest::newRow("a click after the verdict, the join made") << made << QStringList{"A B"} << "Click C"
                                                              << "cHelloab%1\ntail" << 1 << 0 << QString();
    QTest::newRow("a click after the verdict, the join refused") << refused << QStringList{"A B"} << "Click C"
                                                                 << "cHelloab\n%1\ntail" << 1 << 1 << QString();
}

// A fast typist's keys come 30 to 80 ms apart: those typed while an edit is
// measured (a join of a long paragraph) are kept, whichever window the
// window system gives them to, and follow the edit, made or refused, in
// order, as if it had been made at once; each takes the way any key takes,
// the editor measuring it as its own and the window's shortcuts answering
// it. Keys and clicks that come after the verdict go behind them; Escape
// still stops the wait.
void TestKeptInput::keysTypedWhileAnEditIsMeasuredFollowIt()
{
    QFETCH(QString, marker);
    QFETCH(QStringList, typedWhileMeasured);
    QFETCH(QString, typedAfter);
    QFETCH(QString, text);
    QFETCH(int, measured);
    QFETCH(int, refused);
    QFETCH(QString, bold);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setFormattingOffered(true);
    QAction* const boldAction = new QAction(frame.view());
    boldAction->setCheckable(true);
    boldAction->setShortcut(QKeySequence::Bold);
    frame.view()->addAction(boldAction);
    QVERIFY(connect(boldAction, SIGNAL(triggered(bool)), &editor, SLOT(formatBold(bool))));
    QString const words = SetUpJoin(editor, marker);
    QVERIFY(QTest::qWaitForWindowActive(frame.view()));

    int measuring = 0;
    ModalBoxCloser closer([&](QWidget* window) {
        if (window->objectName() == QLatin1String("measuringDialog")) {
            TypeWhileWaiting(window, frame.view(), KeysOf(typedWhileMeasured.value(measuring++)));
            QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 60000);
            return;
        }
        // Read, as the user reads it, before it is closed.
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->close();
    });
    DeliverInput([&] {
        QTest::keyClick(&editor, Qt::Key_Delete);
        for (QString const& key : KeysOf(typedAfter)) {
            if (key == QLatin1String("Click")) {
                testsupport::QueueClick(editor.viewport(), editor.cursorRect(QTextCursor(editor.document())).center());
            } else {
                testsupport::QueueKeys(frame.view()->windowHandle(), {key});
            }
        }
        // Delivered before the event loop gives what was kept.
        QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents);
    });

    QTRY_COMPARE_WITH_TIMEOUT(editor.toPlainText(), text.arg(words), 60000);
    QCOMPARE(measuring, measured);
    QCOMPARE(closer.texts().count(ChangeTooComplex), refused);
    QCOMPARE(BoldText(*editor.document()), bold);
}

// Replace All's result is measured under a box of the dialog's own, which
// is not modal: keys typed on the box (a space there pressed its Cancel) or
// on the dialog reach the dialog in order once the result is made.
void TestKeptInput::keysTypedWhileReplaceAllIsMeasuredReachItsDialog()
{
    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    // The stand-in probe holds the verdict on the result, then gives it.
    QString const text = QStringLiteral("probe:wait 300; ") + QStringLiteral("x ").repeated(3000);
    editor.setPlainText(text);
    QVERIFY(QTest::qWaitForWindowActive(frame.view()));
    QString typedInDialog;
    MeasuringBoxAnswer const measuring([](QWidget* box) {
        testsupport::QueueKeys(box->windowHandle(), {"Space", "A"});
        testsupport::QueueKeys(box->parentWidget()->windowHandle(), {"B"});
        QTRY_VERIFY_WITH_TIMEOUT(!box->isVisible(), 60000);
    });
    ModalBoxCloser closer([&](QWidget* window) {
        if (!qobject_cast<ReplaceDialog*>(window)) {
            window->close();
            return;
        }
        QList<QLineEdit*> const edits = window->findChildren<QLineEdit*>();
        edits.value(0)->setText("x");
        edits.value(1)->setText("y");
        edits.value(0)->setFocus();
        // Clicked from the event loop, as a click is, the focus left where
        // the user typed.
        QMetaObject::invokeMethod(ButtonNamed(window, "Replace All"), &QPushButton::click, Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(edits.value(0)->text(), QString("x ab"), 60000);
        typedInDialog = edits.value(0)->text();
        window->close();
    });
    frame.trigger(SLOT(replaceText()));

    QCOMPARE(measuring.answered(), 1);
    QCOMPARE(typedInDialog, QString("x ab"));
    QCOMPARE(editor.toPlainText(), QString(text).replace("x", "y"));
}

void TestKeptInput::keysTypedWhileTheTextWaitsFollowIt_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<double>("timeScale");
    // What waits: Show Formatting or the PDF export, and the busy box the
    // keys are typed on.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("box");

    // Too slow for a tenth of the window's limit, then measured under the
    // longer one and laid out at once.
    QTest::newRow("Show Formatting measured") << testsupport::ProbedBody(
        testsupport::ProbeMarker(QStringLiteral("wait 1500")) + testsupport::ProbeMarker(QStringLiteral("cpu 5")))
                                              << 0.1 << "showFormatting"
                                              << "measuringDialog";
    // Laid out in the probe longer than a body shown at once may take: the
    // window lays it out behind a box.
    QTest::newRow("Show Formatting laid out")
        << testsupport::ProbedBody(testsupport::ProbeMarker(QStringLiteral("cpu 5000"))) << 1.0 << "showFormatting"
        << "layingOutDialog";
    // The marker in the text, which the print's document holds.
    QString const printed = testsupport::ProbedBody(QStringLiteral("<p>probe:print wait 300;</p>"));
    QTest::newRow("a print checked") << printed << 1.0 << "exportToPdfFile"
                                     << "measuringDialog";
    // A space there pressed the Cancel of the print under way.
    QTest::newRow("a print painted") << printed << 1.0 << "exportToPdfFile"
                                     << "printProgressDialog";
}

// Every other wait under a busy box keeps what the user types meanwhile,
// and gives it to the text once it is over: Show Formatting, measured and
// then laid out, and a print, checked and then painted.
void TestKeptInput::keysTypedWhileTheTextWaitsFollowIt()
{
    QFETCH(QString, body);
    QFETCH(double, timeScale);
    QFETCH(QString, operation);
    QFETCH(QString, box);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe(), bodygate::BodyGate::DefaultMemoryLimit, timeScale);
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setFormattingOffered(operation == QLatin1String("showFormatting"));
    editor.setHtml(body);
    QVERIFY(testsupport::WaitForBodyForm(&editor));
    editor.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(frame.view()));
    QTemporaryDir directory;
    QString const pdf = directory.filePath(QStringLiteral("typed.pdf"));

    int typedOn = 0;
    ModalBoxCloser closer([&](QWidget* window) {
        if (QFileDialog* const files = qobject_cast<QFileDialog*>(window)) {
            files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(pdf);
            QMetaObject::invokeMethod(files, "accept");
            return;
        }
        if (window->objectName() == box) {
            ++typedOn;
            TypeWhileWaiting(window, frame.view(), {"A", "Space", "B"});
            // Given to the box now, while it is up.
            QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 60000);
    });
    bool const printing = operation == QLatin1String("exportToPdfFile");
    QString expected;
    DeliverInput([&] {
        if (printing) {
            QMetaObject::invokeMethod(&editor, "exportToPdfFile", Q_ARG(QString, pdf));
        } else {
            editor.showFormatting();
        }
        // What was kept is given once the event loop runs again.
        expected = editor.toPlainText().insert(editor.textCursor().position(), QStringLiteral("a b"));
    });

    QVERIFY(!editor.isShowingTextOnly());
    QCOMPARE(typedOn, 1);
    QTRY_COMPARE_WITH_TIMEOUT(editor.toPlainText(), expected, 60000);
    // Printed whole: a space on its box did not cancel it.
    QCOMPARE(QFileInfo::exists(pdf), printing);
}

void TestKeptInput::keysGoToTheWindowTheyWereTypedOn_data()
{
    // What the window system gives while an edit is measured in window B
    // (see QueueSteps; "box" is B's busy box); the window that has the focus
    // once the wait is over; the keys typed there then; and what is given to
    // B and to window A of the keys typed meanwhile.
    QTest::addColumn<QStringList>("whileWaiting");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("typedAfter");
    QTest::addColumn<QString>("keptForB");
    QTest::addColumn<QString>("keptForA");

    QTest::newRow("A chosen during the wait") << QStringList{"B:A", "box:B", "@A", "A:C", "A:D"} << "A"
                                              << "E F"
                                              << "ab"
                                              << "cd";
    // Qt sends it at once to A's focus widget, which the box blocks for keys
    // only: it goes behind the keys typed before, all after the wait.
    QTest::newRow("an input method's text on A")
        << QStringList{"B:A", "@A", "A:C", QString::fromUtf8("A:Commit:\u00e9"), "A:D"} << "A"
        << "E"
        << "a" << QString::fromUtf8("c\u00e9d");
    // The last window chosen was B's box, which the wait took down: B takes
    // the focus back.
    QTest::newRow("A chosen, then the box again") << QStringList{"B:A", "@A", "A:C", "@box", "box:B"} << "B"
                                                  << "E F"
                                                  << "ab"
                                                  << "c";
}

// Two windows: while an edit waits in B, the user moves to A and types
// there. The keys go to the window they were typed on, each in order: A's
// are kept for A (Qt drops a key for a window the busy box blocks), and B's
// for B until B has the focus again; B does not take the focus from the
// window the user chose, where the keys typed after go.
void TestKeptInput::keysGoToTheWindowTheyWereTypedOn()
{
    QFETCH(QStringList, whileWaiting);
    QFETCH(QString, focused);
    QFETCH(QString, typedAfter);
    QFETCH(QString, keptForB);
    QFETCH(QString, keptForA);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame other;
    QString const otherWords = SetUpJoin(*other.editor(), QString());
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    QString const words = SetUpJoin(editor, QStringLiteral("probe:wait 300;"));
    frame.view()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame.view()));
    QMap<QString, QWidget*> windows{{"A", other.view()}, {"B", frame.view()}};
    ModalBoxCloser closer([&](QWidget* window) {
        if (window->objectName() == QLatin1String("measuringDialog")) {
            windows.insert("box", window);
            QueueSteps(windows, whileWaiting);
            QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 60000);
            return;
        }
        window->close();
    });
    DeliverInput([&] { QTest::keyClick(&editor, Qt::Key_Delete); });

    QMap<QString, QString> const kept{{"A", keptForA}, {"B", keptForB}};
    auto const typedIn = [&](QString const& name) {
        return name == QLatin1String("A") ? TypedAfterHello(*other.editor(), otherWords)
                                          : TypedAfterHello(editor, words);
    };
    QString const unfocused = focused == QLatin1String("A") ? "B" : "A";
    QTRY_COMPARE_WITH_TIMEOUT(typedIn(focused), kept.value(focused), 60000);
    // Whatever the giving asked of the window system is delivered first.
    QCoreApplication::processEvents();
    QCOMPARE(QGuiApplication::focusWindow(), windows.value(focused)->windowHandle());
    QCOMPARE(typedIn(unfocused), QString());

    testsupport::QueueKeys(QGuiApplication::focusWindow(), KeysOf(typedAfter));
    QString const after = KeysOf(typedAfter).join(QString()).toLower();
    QTRY_COMPARE(typedIn(focused), kept.value(focused) + after);
    QueueSteps(windows, {"@" + unfocused});
    QTRY_COMPARE(typedIn(unfocused), kept.value(unfocused));
    QCOMPARE(typedIn(focused), kept.value(focused) + after);
}

// The user moved from window B, which waited, to A, and an edit in A waits
// in turn while B's keys are kept for it: the keys typed during each wait go
// to their own window, A's as soon as its wait is over, not held behind
// those B keeps until the user chooses it again.
void TestKeptInput::aWaitElsewhereIsNotHeldBehindKeptKeys()
{
    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame other;
    QString const otherWords = SetUpJoin(*other.editor(), QStringLiteral("probe:wait 300;"));
    EditorFrame frame;
    QString const words = SetUpJoin(*frame.editor(), QStringLiteral("probe:wait 300;"));
    frame.view()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame.view()));
    QMap<QString, QWidget*> windows{{"A", other.view()}, {"B", frame.view()}};
    QList<QStringList> const whileWaiting{{"B:A", "box:B", "@A", "A:C"}, {"A:D", "box:E"}};
    int waits = 0;
    ModalBoxCloser closer([&](QWidget* window) {
        if (window->objectName() == QLatin1String("measuringDialog")) {
            windows.insert("box", window);
            QueueSteps(windows, whileWaiting.value(waits++));
            QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 60000);
            return;
        }
        window->close();
    });
    DeliverInput([&] { QTest::keyClick(frame.editor(), Qt::Key_Delete); });
    QTRY_COMPARE_WITH_TIMEOUT(TypedAfterHello(*other.editor(), otherWords), QString("c"), 60000);

    DeliverInput([&] { QTest::keyClick(other.editor(), Qt::Key_Delete); });

    QTRY_COMPARE_WITH_TIMEOUT(TypedAfterHello(*other.editor(), otherWords), QString("cde"), 60000);
    QCOMPARE(other.editor()->toPlainText(), "Hellocde" + otherWords + "\ntail");
    QCOMPARE(waits, 2);
    QCOMPARE(TypedAfterHello(*frame.editor(), words), QString());
    QueueSteps(windows, {"@B"});
    QTRY_COMPARE(TypedAfterHello(*frame.editor(), words), QString("ab"));
    QCOMPARE(frame.editor()->toPlainText(), "Helloab" + words + "\ntail");
}

void TestKeptInput::keptKeysOutliveABoxOverTheWindow_data()
{
    // Whether the box is the close question, or one that tells something.
    QTest::addColumn<bool>("closing");

    QTest::newRow("the close question, cancelled") << true;
    QTest::newRow("a box told, closed") << false;
}

// A box over the window that waited, just as the busy box goes and before
// what was kept is given (the window's close, which asks whether to save,
// or a box that tells something): the keys typed during the wait are given
// once it is answered, in order, before those typed after.
void TestKeptInput::keptKeysOutliveABoxOverTheWindow()
{
    QFETCH(bool, closing);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame(std::make_unique<AskingEditorView>());
    DocumentEditor& editor = *frame.editor();
    QString const words = SetUpJoin(editor, QStringLiteral("probe:wait 300;"));
    QVERIFY(QTest::qWaitForWindowActive(frame.view()));
    QMessageBox* const told =
        PreparedBox(QMessageBox::Information, QStringLiteral("Told"), QMessageBox::Ok, frame.view());
    int boxes = 0;
    ModalBoxCloser closer([&](QWidget* window) {
        if (window->objectName() == QLatin1String("measuringDialog")) {
            TypeWhileWaiting(window, frame.view(), KeysOf("A B C D"));
            QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 60000);
            return;
        }
        ++boxes;
        // The window system gives the focus back to the window the busy box
        // went from only now, the box over it already shown, as under X11;
        // the key after is typed on the window once the box is answered.
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::AsynchronousDelivery>(
            frame.view()->windowHandle(), Qt::ActiveWindowFocusReason);
        QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents);
        window->close();
        testsupport::QueueKeys(frame.view()->windowHandle(), {"E"});
    });
    DeliverInput([&] {
        QTest::keyClick(&editor, Qt::Key_Delete);
        // Delivered by the event loop right after the code that waited has
        // returned to it, before what was kept is given.
        if (closing) {
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                frame.view()->windowHandle());
        } else {
            QMetaObject::invokeMethod(
                frame.view(), [told] { told->exec(); }, Qt::QueuedConnection);
        }
    });

    QTRY_COMPARE_WITH_TIMEOUT(editor.toPlainText(), "Helloabcde" + words + "\ntail", 60000);
    QCOMPARE(boxes, 1);
    QVERIFY(frame.view()->isVisible());
}

QTEST_MAIN(TestKeptInput)
#include "tst_keptinput.moc"
