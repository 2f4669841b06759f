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
    QString const words = QStringLiteral("word ").repeated(bodygate::MaximumCheapParagraph * 3 / 5) + marker;
    editor.document()->setHtml(QStringLiteral("<p>Hello</p><p>%1</p><p>tail</p>").arg(words));
    editor.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(frame.view()));
    QTextCursor end(editor.document());
    end.setPosition(5);
    editor.setTextCursor(end);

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

QTEST_MAIN(TestKeptInput)
#include "tst_keptinput.moc"
