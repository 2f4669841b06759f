#include "application/abstractapplication.h"

#include <QEvent>
#include <QtTest>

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
        Other
    };

    explicit Failing(Failure failure)
        : m_failure(failure)
    {
    }

    bool event(QEvent*) override
    {
        switch (m_failure) {
        case Failure::Length:
            throw std::length_error("too long");
        case Failure::Standard:
            throw std::runtime_error("boom");
        case Failure::Other:
            throw 42;
        case Failure::None:
            break;
        }
        return true;
    }

private:
    const Failure m_failure;
};

} // namespace

class TestAbstractApplication : public QObject
{
    Q_OBJECT

private slots:
    void handledEventKeepsItsResult();
    void standardExceptionIsWarnedAndNotHandled_data();
    void standardExceptionIsWarnedAndNotHandled();
    void otherExceptionsPassThrough();
};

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
    QTest::newRow("length error") << int(Failing::Failure::Length) << "std::length_error: too long";
    QTest::newRow("standard exception") << int(Failing::Failure::Standard) << "std::exception: boom";
}

void TestAbstractApplication::standardExceptionIsWarnedAndNotHandled()
{
    QFETCH(int, failure);
    QFETCH(QString, warning);
    Failing object(static_cast<Failing::Failure>(failure));
    QEvent event(QEvent::User);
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

int main(int argc, char** argv)
{
    AbstractApplication application(argc, argv);
    TestAbstractApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_abstractapplication.moc"
