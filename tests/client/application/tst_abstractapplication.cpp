/*
 * Checks what becomes of an exception that leaves an event handler while AbstractApplication
 * delivers the event. A Failing object throws the chosen kind, and sendEvent() shows the outcome:
 * false and a logged warning for a standard exception, or the exception itself for another type.
 * The message box for the user opens later, from the event loop, so the tests have to let events
 * run before they look for it, and cleanup() closes what is left so that no box is counted in the
 * next test.
 */
#include "application/abstractapplication.h"
#include "resources/translations/translations.h"

#include <QEvent>
#include <QMessageBox>
#include <QTranslator>
#include <QtTest>

#include <new>
#include <stdexcept>

namespace {

// An object whose event handler fails the way the test asks it to.
class Failing : public QObject
{
public:
    enum class Failure
    {
        None,
        Length,
        Standard,
        OutOfMemory,
        Other
    };

    explicit Failing(Failure failure)
        : m_failure(failure)
    {
    }

    // Ignores the event it is given; for None it returns true, which sendEvent() hands back as the
    // sign of a handled event.
    bool event(QEvent*) override
    {
        switch (m_failure) {
        case Failure::Length:
            throw std::length_error("too long");
        case Failure::Standard:
            throw std::runtime_error("boom");
        case Failure::OutOfMemory:
            throw std::bad_alloc();
        case Failure::Other:
            // An int is not derived from std::exception, so a handler for that class does not
            // match it.
            throw 42;
        case Failure::None:
            break;
        }
        return true;
    }

private:
    const Failure m_failure;
};

// The boxes open that tell of a failure.
QList<QMessageBox*> failureBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* const window : QApplication::topLevelWidgets()) {
        // Only visible boxes count, because a closed one can remain a top-level widget until it is
        // deleted.
        if (QMessageBox* const box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
            boxes << box;
        }
    }
    return boxes;
}

} // namespace

class TestAbstractApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void handledEventKeepsItsResult();
    void standardExceptionIsWarnedAndNotHandled_data();
    void standardExceptionIsWarnedAndNotHandled();
    void otherExceptionsPassThrough();
    void failureIsToldOnceItsDeliveryHasReturned();

private:
    QTranslator m_translator;
};

void TestAbstractApplication::initTestCase()
{
    // The translator is a member because a QTranslator removes itself from the application when it
    // is destroyed.
    QVERIFY(translations::Install(m_translator));
}

// The boxes a test's failures left are told and closed.
void TestAbstractApplication::cleanup()
{
    // Lets a box that is still waiting to open appear now, so that it is closed here and not met
    // by the next test.
    QCoreApplication::processEvents();
    for (QMessageBox* const box : failureBoxes()) {
        box->close();
    }
    // processEvents() does not carry out deferred deletions posted at this loop level, so they are
    // sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestAbstractApplication::handledEventKeepsItsResult()
{
    Failing object(Failing::Failure::None);
    QEvent event(QEvent::User);
    QVERIFY(QCoreApplication::sendEvent(&object, &event));
}

void TestAbstractApplication::standardExceptionIsWarnedAndNotHandled_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("warning");
    // std::length_error is also a std::exception; the different prefixes show that the more
    // specific type is told apart.
    QTest::newRow("length error") << int(Failing::Failure::Length) << "std::length_error: too long";
    QTest::newRow("standard exception") << int(Failing::Failure::Standard) << "std::exception: boom";
}

void TestAbstractApplication::standardExceptionIsWarnedAndNotHandled()
{
    QFETCH(int, failure);
    QFETCH(QString, warning);
    Failing object(static_cast<Failing::Failure>(failure));
    QEvent event(QEvent::User);
    // Has to be announced before the event is sent; Qt Test fails the test if the message never
    // comes.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    QVERIFY(!QCoreApplication::sendEvent(&object, &event));
}

void TestAbstractApplication::otherExceptionsPassThrough()
{
    Failing object(Failing::Failure::Other);
    QEvent event(QEvent::User);
    bool caught = false;
    try {
        QCoreApplication::sendEvent(&object, &event);
    } catch (int) {
        caught = true;
    }
    QVERIFY(caught);
}

// The user is told what failed in a box, opened once the failed delivery has
// returned, never within it; failures meanwhile are only logged, and the next
// one after the box is closed is told again. The box claims nothing about
// what changed.
void TestAbstractApplication::failureIsToldOnceItsDeliveryHasReturned()
{
    Failing object(Failing::Failure::OutOfMemory);
    QEvent event(QEvent::User);
    // One expected message for each of the two failures below, since each ignoreMessage() covers a
    // single occurrence.
    QTest::ignoreMessage(QtWarningMsg, "std::exception: std::bad_alloc");
    QTest::ignoreMessage(QtWarningMsg, "std::exception: std::bad_alloc");
    QVERIFY(!QCoreApplication::sendEvent(&object, &event));
    QVERIFY(!QCoreApplication::sendEvent(&object, &event));
    QVERIFY(failureBoxes().isEmpty());

    // Runs the event loop until the box appears or the time limit passes.
    QTRY_COMPARE(failureBoxes().size(), 1);
    // Another round of events gives a second box the chance to open, so that the count of 1 proves
    // there is none.
    QCoreApplication::processEvents();
    QCOMPARE(failureBoxes().size(), 1);
    QMessageBox* const box = failureBoxes().first();
    QCOMPARE(box->windowTitle(), QString("Action Failed"));
    QCOMPARE(box->text(),
             QString("The last action could not be completed: the program ran out of memory. It may have "
                     "been made in part: check what it changed before you go on."));
    // The text can contain the exception's own message, which must not be read as markup.
    QCOMPARE(box->textFormat(), Qt::PlainText);
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Failing later(Failing::Failure::Standard);
    QTest::ignoreMessage(QtWarningMsg, "std::exception: boom");
    QVERIFY(!QCoreApplication::sendEvent(&later, &event));
    QTRY_COMPARE(failureBoxes().size(), 1);
    QCOMPARE(failureBoxes().first()->text(),
             QString("The last action could not be completed: an error occurred "
                     "(boom). It may have been made in part: check what it changed "
                     "before you go on."));
}

// QTEST_MAIN would create a plain QApplication, without the exception handling under test, so the
// application object is built here.
int main(int argc, char** argv)
{
    AbstractApplication application(argc, argv);
    TestAbstractApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_abstractapplication.moc"
