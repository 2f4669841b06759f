/*
 * Opens message boxes, dialogs and a wizard under answers registered beforehand, and checks how
 * each one closes. A test creates its answer, keeps the handle in a local and only then shows the
 * window; the answer runs from inside the event loop the window starts, or from the next one to
 * run. Many answers record what they see in an Answered, which the test compares once the window
 * has closed. The later tests cover answers nested in answers, which of two answers wins, and
 * windows that nobody closes.
 */
#include "support/consoletesting.h"
#include "support/modalanswer.h"
#include "support/modalboxcloser.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QWizard>
#include <QtTest>

using consoletesting::answerNextModal;

// The one way tests answer modal windows, against the windows the program
// runs: each is answered once per showing, in its own event loop, by the
// newest answer that takes it; a window left open fails the test instead of
// hanging it.
namespace {

// Where and how often a window was answered.
struct Answered
{
    int times = 0;
    // No loop has this level, so an answer that never ran cannot pass for one that ran at level +
    // 1.
    int loopLevel = -1;
    bool visible = false;
    bool activeModal = false;
    bool activated = false;

    // Call this first in an answer, before the window is closed: a closed window is neither
    // visible nor the active modal one. A second call overwrites the flags and adds to the count.
    void note(QWidget* window)
    {
        ++times;
        loopLevel = QThread::currentThread()->loopLevel();
        visible = window->isVisible();
        activeModal = QApplication::activeModalWidget() == window;
        activated = window->isActiveWindow();
    }
};

int LoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

class TestModalAnswer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void messageBoxOfAStaticFunction();
    void fileDialogOfAStaticFunction();
    void inputDialogOfAStaticFunction();
    void wizard();
    void printDialog();
    void dialogOpenedWithoutItsOwnLoop();
    void progressDialogShownBySetValue();
    void eachShowingIsAnsweredOnce();
    void boxOpenedByAnAnswerIsAnsweredInsideIt();
    void newestAnswerTakesTheWindow();
    void nextWindowAnswerStopsWaitingOnceItAnswered();
    void windowLeftOpenByItsAnswerFailsTheTest();
    void windowNoAnswerTakesFailsTheTest();
    void windowsShownWithNoAnswerAliveAreLeftAlone();

private:
    std::unique_ptr<QWidget> m_window;
};

void TestModalAnswer::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->show();
}

// By now the test's own dialogs, locals of its function, are gone, so deleting their parent cannot
// delete them a second time.
void TestModalAnswer::cleanup()
{
    m_window.reset();
}

void TestModalAnswer::messageBoxOfAStaticFunction()
{
    Answered answered;
    // The handle must outlive the call below: an answer whose handle is gone no longer takes
    // windows.
    auto const answering = answerNextModal<QMessageBox>([&](QMessageBox* box) {
        answered.note(box);
        box->button(QMessageBox::No)->click();
    });
    // Read before the box opens. The static function runs one loop of its own, so with level 0
    // here the answer must see level 1.
    int const level = LoopLevel();
    QCOMPARE(QMessageBox::question(m_window.get(), "Title", "Go on?"), QMessageBox::No);
    QCOMPARE(answered.times, 1);
    QCOMPARE(answered.loopLevel, level + 1);
    QVERIFY(answered.visible);
    QVERIFY(answered.activeModal);
    QVERIFY(!answering->isActive());
}

// Answered before the window system activates it: the name field has no
// focus yet, so choosing a file also fills it.
void TestModalAnswer::fileDialogOfAStaticFunction()
{
    QTemporaryDir directory;
    QString const path = QDir(directory.path()).filePath("chosen.txt");
    QFile file(path);
    // getOpenFileName() only accepts a file that exists, so the empty file has to be on disk
    // first.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    Answered answered;
    auto const answering = answerNextModal<QFileDialog>([&](QFileDialog* dialog) {
        answered.note(dialog);
        dialog->selectFile(path);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    int const level = LoopLevel();
    QCOMPARE(QFileDialog::getOpenFileName(m_window.get(), "Open", QDir::tempPath()), path);
    QCOMPARE(answered.times, 1);
    QCOMPARE(answered.loopLevel, level + 1);
    QVERIFY(answered.visible);
    QVERIFY(answered.activeModal);
    QVERIFY(!answered.activated);
}

void TestModalAnswer::inputDialogOfAStaticFunction()
{
    Answered answered;
    auto const answering = answerNextModal<QInputDialog>([&](QInputDialog* dialog) {
        answered.note(dialog);
        dialog->setTextValue("typed");
        dialog->accept();
    });
    int const level = LoopLevel();
    bool accepted = false;
    QCOMPARE(QInputDialog::getText(m_window.get(), "Title", "Label", QLineEdit::Normal, QString(), &accepted),
             QString("typed"));
    QVERIFY(accepted);
    QCOMPARE(answered.times, 1);
    QCOMPARE(answered.loopLevel, level + 1);
    QVERIFY(answered.activeModal);
}

void TestModalAnswer::wizard()
{
    QWizard wizard(m_window.get());
    // Two pages give next() somewhere to go: it moves to the last page, where the Finish button is
    // enabled and its click accepts the wizard. The wizard owns both pages.
    wizard.addPage(new QWizardPage);
    wizard.addPage(new QWizardPage);
    Answered answered;
    auto const answering = answerNextModal<QWizard>([&](QWizard* shown) {
        answered.note(shown);
        shown->next();
        shown->button(QWizard::FinishButton)->click();
    });
    int const level = LoopLevel();
    QCOMPARE(wizard.exec(), int(QDialog::Accepted));
    QCOMPARE(answered.times, 1);
    QCOMPARE(answered.loopLevel, level + 1);
    QVERIFY(answered.activeModal);
}

void TestModalAnswer::printDialog()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, m_window.get());
    Answered answered;
    auto const answering = answerNextModal<QPrintDialog>([&](QPrintDialog* shown) {
        answered.note(shown);
        shown->reject();
    });
    int const level = LoopLevel();
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(answered.times, 1);
    QCOMPARE(answered.loopLevel, level + 1);
    QVERIFY(answered.activeModal);
}

// A window shown with a modality but no loop of its own is answered by
// whatever loop runs next.
void TestModalAnswer::dialogOpenedWithoutItsOwnLoop()
{
    // open() shows the dialog window modal, show() here application modal; both return at once
    // instead of waiting for a result.
    for (bool const opened : {true, false}) {
        QDialog dialog(m_window.get());
        Answered answered;
        auto const answering = answerNextModal<QDialog>([&](QDialog* shown) {
            answered.note(shown);
            shown->reject();
        });
        if (opened) {
            dialog.open();
        } else {
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.show();
        }
        // Still zero because no event loop has run since the dialog was shown. QTRY_COMPARE then
        // keeps running events until the answer has come or its timeout passes.
        QCOMPARE(answered.times, 0);
        QTRY_COMPARE(answered.times, 1);
        QVERIFY(answered.visible);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
}

// A modal progress dialog shows in setValue() and delivers events in the
// calls that follow.
void TestModalAnswer::progressDialogShownBySetValue()
{
    QProgressDialog progress("Working", "Cancel", 0, 10, m_window.get());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    Answered answered;
    auto const answering = answerNextModal<QProgressDialog>([&](QProgressDialog* shown) {
        answered.note(shown);
        shown->cancel();
    });
    // The first call only shows the dialog; the second finds it visible and modal and processes
    // events, and there the answer cancels it.
    progress.setValue(1);
    QVERIFY(progress.isVisible());
    QCOMPARE(answered.times, 0);
    progress.setValue(2);
    QCOMPARE(answered.times, 1);
    QVERIFY(answered.visible);
    QVERIFY(progress.wasCanceled());
}

void TestModalAnswer::eachShowingIsAnsweredOnce()
{
    QDialog dialog(m_window.get());
    QStringList answers;
    // Unlike an answer from answerNextModal(), this closer goes on answering while it lives, so it
    // serves both showings.
    ModalBoxCloser const closer([&](QWidget* window) {
        answers << window->windowTitle();
        static_cast<QDialog*>(window)->accept();
    });
    dialog.setWindowTitle("first");
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    dialog.setWindowTitle("second");
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // Gives a second answer to the same showing a chance to arrive before the titles are compared.
    QCoreApplication::processEvents();
    QCOMPARE(answers, QStringList({"first", "second"}));
    QCOMPARE(closer.seen().size(), 2);
}

// What an answer's click opens is answered on its own showing, inside the
// answer; the answer then goes on with the window it answers.
void TestModalAnswer::boxOpenedByAnAnswerIsAnsweredInsideIt()
{
    QDialog dialog(m_window.get());
    QPushButton* const check = new QPushButton("Check", &dialog);
    QObject::connect(check, &QPushButton::clicked, &dialog,
                     [&dialog] { QMessageBox::warning(&dialog, "Check", "Not yet."); });
    int const level = LoopLevel();
    int boxLevel = -1;
    QStringList order;
    auto const answering = answerNextModal<QDialog>([&](QDialog* shown) {
        // Created before the click, because click() returns only once the warning box has closed.
        auto const box = answerNextModal<QMessageBox>([&](QMessageBox* warning) {
            boxLevel = LoopLevel();
            order << warning->text();
            warning->accept();
        });
        check->click();
        order << "after the box";
        shown->reject();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(order, QStringList({"Not yet.", "after the box"}));
    // One loop for the dialog and one inside it for the box: with level 0 outside, the box is
    // answered at level 2.
    QCOMPARE(boxLevel, level + 2);
}

void TestModalAnswer::newestAnswerTakesTheWindow()
{
    QStringList answeredBy;
    auto const answerAs = [&answeredBy](QString const& name) {
        // The name is copied into the answer because the string passed to answerAs() is a
        // temporary, gone by the time a window is shown.
        return [&answeredBy, name](QWidget* window) {
            answeredBy << name;
            static_cast<QDialog*>(window)->reject();
        };
    };
    QDialog dialog(m_window.get());
    QMessageBox box(QMessageBox::Information, "Box", "Text", QMessageBox::Ok, m_window.get());
    {
        ModalBoxCloser const older(answerAs("older closer"));
        auto const newer = answerNextModal<QMessageBox>(answerAs("newer box answer"));
        // The newer answer takes the first box and is spent. The closer then gets the dialog, and
        // the second box falls to it as well.
        box.exec();
        dialog.exec();
        box.exec();
    }
    {
        auto const older = answerNextModal<QMessageBox>(answerAs("older box answer"));
        ModalBoxCloser const newer(answerAs("newer closer"));
        // With the creation order turned round, the closer wins although the other answer names
        // the box's exact type: age decides, not how closely the type fits.
        box.exec();
    }
    QCOMPARE(answeredBy, QStringList({"newer box answer", "older closer", "older closer", "newer closer"}));
}

void TestModalAnswer::nextWindowAnswerStopsWaitingOnceItAnswered()
{
    QDialog first(m_window.get());
    QDialog second(m_window.get());
    QList<QDialog*> answered;
    auto const once = answerNextModal<QDialog>([&](QDialog* shown) {
        answered << shown;
        shown->reject();
    });
    auto const again = answerNextModal<QDialog>([&](QDialog* shown) {
        answered << shown;
        shown->reject();
    });
    QVERIFY(once->isActive() && again->isActive());
    first.exec();
    QVERIFY(once->isActive());
    QVERIFY(!again->isActive());
    second.exec();
    QVERIFY(!once->isActive());
    QCOMPARE(answered, (QList<QDialog*>{&first, &second}));
    QCOMPARE(once->answered(), 1);
    QCOMPARE(again->answered(), 1);
}

void TestModalAnswer::windowLeftOpenByItsAnswerFailsTheTest()
{
    QDialog dialog(m_window.get());
    auto const answering = answerNextModal<QDialog>([](QDialog*) {});
    // The failure has to be reported while exec() runs. If it were not, the expectation would meet
    // the comparison below, which passes, and QtTest counts an unexpected pass as a failure.
    QEXPECT_FAIL("", "the answer leaves the dialog open", Continue);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void TestModalAnswer::windowNoAnswerTakesFailsTheTest()
{
    QMessageBox box(QMessageBox::Information, "Box", "Text", QMessageBox::Ok, m_window.get());
    // A QMessageBox is no QInputDialog, so this answer passes the box over and, as the last check
    // shows, stays active.
    auto const answering = answerNextModal<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); });
    QEXPECT_FAIL("", "no answer takes the box", Continue);
    box.exec();
    QVERIFY(!box.isVisible());
    QVERIFY(answering->isActive());
}

void TestModalAnswer::windowsShownWithNoAnswerAliveAreLeftAlone()
{
    {
        // The handle dies with this block, before the dialog is shown, and takes its answer with
        // it.
        auto const gone = answerNextModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
    }
    QDialog dialog(m_window.get());
    dialog.open();
    QTest::qWait(20);
    QVERIFY(dialog.isVisible());
    dialog.reject();
}

QTEST_MAIN(TestModalAnswer)
#include "tst_modalanswer.moc"
