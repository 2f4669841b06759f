#include "gui/log/logger.h"
#include "gui/log/qtmessages.h"
#include "support/logcapture.h"

#include <ace/Log_Msg.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <string>

Q_DECLARE_METATYPE(ACE_Log_Priority)
Q_DECLARE_METATYPE(QtMsgType)

namespace {
// Set in the environment of the copy of this program that sends a fatal
// message on purpose.
constexpr char const* SendFatalVariable = "QUORVANE_TEST_SEND_FATAL";

// A text that would be read as conversions, or split the log, if it were
// not written as data.
constexpr char const* Troublesome = "100% %s %n %d\r\nQuorvaneClient: forged";
constexpr char const* TroublesomeSanitized = "100% %s %n %d\\r\\nQuorvaneClient: forged";

Q_LOGGING_CATEGORY(testCategory, "quorvane.test")

// Qt's messages go to the program's logger while it lives. Qt Test puts a
// handler of its own in place for each test run, which this one stands in
// for and gives back.
class RoutedQtMessages
{
public:
    RoutedQtMessages()
        : m_previous(qInstallMessageHandler(&logger::WriteQtMessage))
    {
    }
    ~RoutedQtMessages() { qInstallMessageHandler(m_previous); }

    RoutedQtMessages(RoutedQtMessages const&) = delete;
    RoutedQtMessages& operator=(RoutedQtMessages const&) = delete;

private:
    const QtMessageHandler m_previous;
};

int SendFatal()
{
    // The lite verbose form names the priority of each message.
    ACE_LOG_MSG->open("tst_qtmessages", ACE_Log_Msg::STDERR | ACE_Log_Msg::VERBOSE_LITE);
    qInstallMessageHandler(&logger::WriteQtMessage);
    qFatal("Fatal: %s", Troublesome);
    return 0;
}

// Qt's own warning, written once and whole; called last in a test.
void VerifyOneWarning(LogCapture const& capture, char const* expected)
{
    QCOMPARE(capture.entries().size(), std::size_t(1));
    QCOMPARE(capture.entries().front().priority, LM_WARNING);
    QVERIFY2(capture.text().find(expected) != std::string::npos, capture.text().c_str());
}

void Send(QtMsgType type, char const* text)
{
    switch (type) {
    case QtDebugMsg:
        qDebug("%s", text);
        break;
    case QtInfoMsg:
        qInfo("%s", text);
        break;
    case QtWarningMsg:
        qWarning("%s", text);
        break;
    case QtCriticalMsg:
        qCritical("%s", text);
        break;
    case QtFatalMsg:
        break;
    }
}
} // namespace

class TestQtMessages : public QObject
{
    Q_OBJECT

private slots:
    void programMessageLandsAtItsPriority_data();
    void programMessageLandsAtItsPriority();
    void debugStaysOutOfTheProgramsLog();
    void failedConnectionIsLoggedAsWarning();
    void invalidPatternIsLoggedAsWarning();
    void categoryPrecedesMessage();
    void fatalIsLoggedAndEndsProgram();
};

void TestQtMessages::programMessageLandsAtItsPriority_data()
{
    QTest::addColumn<QtMsgType>("type");
    QTest::addColumn<ACE_Log_Priority>("priority");

    QTest::newRow("debug") << QtDebugMsg << LM_DEBUG;
    QTest::newRow("info") << QtInfoMsg << LM_INFO;
    QTest::newRow("warning") << QtWarningMsg << LM_WARNING;
    // Critical is not among the priorities the program's log admits.
    QTest::newRow("critical") << QtCriticalMsg << LM_ERROR;
}

void TestQtMessages::programMessageLandsAtItsPriority()
{
    QFETCH(QtMsgType, type);
    QFETCH(ACE_Log_Priority, priority);
    LogCapture capture;
    // Debug as well, to see where it goes.
    ACE_LOG_MSG->priority_mask(logger::PriorityMask | LM_DEBUG, ACE_Log_Msg::PROCESS);
    RoutedQtMessages routed;

    Send(type, Troublesome);

    QCOMPARE(capture.entries().size(), std::size_t(1));
    QCOMPARE(capture.entries().front().priority, priority);
    QCOMPARE(capture.entries().front().text, std::string(TroublesomeSanitized) + "\n");
}

void TestQtMessages::debugStaysOutOfTheProgramsLog()
{
    LogCapture capture;
    RoutedQtMessages routed;

    qDebug("Chatter");
    qInfo("News");

    QCOMPARE(capture.text(), std::string("News\n"));
}

void TestQtMessages::failedConnectionIsLoggedAsWarning()
{
    LogCapture capture;
    RoutedQtMessages routed;
    QObject sender;
    QObject receiver;

    QVERIFY(!QObject::connect(&sender, SIGNAL(noSuchSignal()), &receiver, SLOT(deleteLater())));

    VerifyOneWarning(capture, "QObject::connect: No such signal QObject::noSuchSignal()");
}

void TestQtMessages::invalidPatternIsLoggedAsWarning()
{
    LogCapture capture;
    RoutedQtMessages routed;
    const QRegularExpression unbalanced(QStringLiteral("("));

    QVERIFY(!unbalanced.match(QStringLiteral("(")).hasMatch());

    VerifyOneWarning(capture, "called on an invalid QRegularExpression object");
}

void TestQtMessages::categoryPrecedesMessage()
{
    LogCapture capture;
    RoutedQtMessages routed;

    qCWarning(testCategory, "Disk %s", "full");

    QCOMPARE(capture.text(), std::string("quorvane.test: Disk full\n"));
}

void TestQtMessages::fatalIsLoggedAndEndsProgram()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(SendFatalVariable, "1");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(30000));

    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QString output = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(output.contains(QStringLiteral("@LM_ERROR@")), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Fatal: ") + TroublesomeSanitized), qPrintable(output));
    QVERIFY2(!output.contains('\r'), qPrintable(output));
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsSet(SendFatalVariable)) {
        return SendFatal();
    }
    QCoreApplication application(argc, argv);
    TestQtMessages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtmessages.moc"
