/*
 * Checks the logger's setup, its assertion macro and its text sanitizing, and the installing of
 * the English translation. The executable has two roles, chosen in main by an environment
 * variable: normally QtTest runs the slots, but with the variable set the program only fails an
 * assertion. The assertion test starts this same executable in the second role and inspects its
 * exit status and standard error, so the crash stays outside the test run.
 */
#include "gui/log/logger.h"
#include "resources/translations/translations.h"

#include <ace/Log_Msg.h>

#include <QCoreApplication>
#include <QProcess>
#include <QResource>
#include <QTranslator>
#include <QtTest>

#include <string>

// QtTest carries data columns in QVariant, which needs std::string registered as a metatype.
Q_DECLARE_METATYPE(std::string)

namespace {
// Set in the environment of the copy of this program that fails its
// assertion on purpose.
constexpr char const* FailAssertionVariable = "QUORVANE_TEST_FAIL_ASSERTION";
// The offset reaches the QUORVANE_ASSERT in FailAssertion. Adding or removing a line in between,
// even a comment, means changing the 7, or the test's search for the line number fails.
constexpr int FailingLine = __LINE__ + 7;

int FailAssertion()
{
    // The lite verbose form names the priority of each message.
    ACE_LOG_MSG->open("tst_logger", ACE_Log_Msg::STDERR | ACE_Log_Msg::VERBOSE_LITE);
    int const answer = 41;
    QUORVANE_ASSERT(answer == 42);
    return 0;
}
} // namespace

class TestLogger : public QObject
{
    Q_OBJECT

private slots:
    void opensOnSystemLogWithPriorityMask();
    void assertionLogsAndEndsProgram();
    void passingAssertionDoesNothing();
    void sanitizedTextReplacesControlCharacters_data();
    void sanitizedTextReplacesControlCharacters();
    void installsEnglishTranslation();
};

void TestLogger::opensOnSystemLogWithPriorityMask()
{
    QVERIFY(logger::Open("QuorvaneClient"));
    ACE_Log_Msg* const log = ACE_LOG_MSG;
    QVERIFY(log->flags() & ACE_Log_Msg::SYSLOG);
    QCOMPARE(QString(ACE_Log_Msg::program_name()), QString("QuorvaneClient"));
    QCOMPARE(log->priority_mask(ACE_Log_Msg::PROCESS), u_long(LM_INFO | LM_NOTICE | LM_WARNING | LM_ERROR));
    for (const ACE_Log_Priority priority : {LM_INFO, LM_NOTICE, LM_WARNING, LM_ERROR}) {
        QVERIFY(log->log_priority_enabled(priority));
    }
    // The mask is a set of bits, not a threshold, so priorities more severe than LM_ERROR are off
    // too.
    for (const ACE_Log_Priority priority : {LM_TRACE, LM_DEBUG, LM_CRITICAL, LM_ALERT, LM_EMERGENCY}) {
        QVERIFY(!log->log_priority_enabled(priority));
    }
}

void TestLogger::assertionLogsAndEndsProgram()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(FailAssertionVariable, "1");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(30000));

    // Had the assertion let FailAssertion return 0, this would be NormalExit.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QString output = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(output.contains("tst_logger.cpp"), qPrintable(output));
    QVERIFY2(output.contains(QString("line %1").arg(FailingLine)), qPrintable(output));
    QVERIFY2(output.contains("answer == 42"), qPrintable(output));
    QVERIFY2(output.contains("@LM_ERROR@"), qPrintable(output));
}

void TestLogger::passingAssertionDoesNothing()
{
    int evaluations = 0;
    // The side effect shows that the condition is evaluated exactly once: dropping it would leave
    // 0, repeating it would give 2.
    QUORVANE_ASSERT(++evaluations == 1);
    QCOMPARE(evaluations, 1);
}

void TestLogger::sanitizedTextReplacesControlCharacters_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("sanitized");

    QTest::newRow("plain") << std::string("Duplicate key") << std::string("Duplicate key");
    QTest::newRow("empty") << std::string() << std::string();
    QTest::newRow("percent and backslash kept") << std::string("100% %s %n C:\\x") << std::string("100% %s %n C:\\x");
    QTest::newRow("forged entry") << std::string("23505\r\nQuorvaneClient: log-on succeeded")
                                  << std::string("23505\\r\\nQuorvaneClient: log-on succeeded");
    QTest::newRow("tab") << std::string("a\tb") << std::string("a\\tb");
    // The explicit length keeps the NUL; without it the string would end after "a".
    QTest::newRow("nul in the middle") << std::string("a\0b", 3) << std::string("a\\x00b");
    QTest::newRow("escape sequence") << std::string("\x1B[31mred") << std::string("\\x1B[31mred");
    QTest::newRow("unit separator and delete") << std::string("\x1F\x7F") << std::string("\\x1F\\x7F");
    // The literal is split because a hex escape takes every hex digit that follows, so "\x85b"
    // would be read as one escape.
    QTest::newRow("next line") << std::string("a\xC2\x85"
                                              "b")
                               << std::string("a\\u0085b");
    QTest::newRow("last c1 control") << std::string("\xC2\x9F") << std::string("\\u009F");
    QTest::newRow("line and paragraph separators")
        << std::string("\xE2\x80\xA8|\xE2\x80\xA9") << std::string("\\u2028|\\u2029");
    // Bytes can't be judged singly: C3 9F is a letter although 9F also ends the last C1 control,
    // and E2 80 A6 differs from the line separator only in its last byte.
    QTest::newRow("utf-8 letters kept") << std::string("Gr\xC3\xBC\xC3\x9F"
                                                       "e \xC2\xA0\xE2\x80\xA6 \xE2\x82\xAC")
                                        << std::string("Gr\xC3\xBC\xC3\x9F"
                                                       "e \xC2\xA0\xE2\x80\xA6 \xE2\x82\xAC");
    QTest::newRow("cut sequence at the end") << std::string("a\xC2") << std::string("a\xC2");
}

void TestLogger::sanitizedTextReplacesControlCharacters()
{
    QFETCH(std::string, text);
    QFETCH(std::string, sanitized);
    QCOMPARE(logger::SanitizedText(text), sanitized);
}

void TestLogger::installsEnglishTranslation()
{
    QTranslator translator;
    QVERIFY(translations::Install(translator));
    QVERIFY(QResource(translations::TranslationsResourceFileName).isValid());
    QVERIFY(!translator.isEmpty());
    // A failed lookup returns the source text, here "DatabaseErMsg", so a match proves that the
    // translation was used.
    QCOMPARE(QCoreApplication::translate("ReplyLogEvent", "DatabaseErMsg"), QString("database error"));
    QCOMPARE(QCoreApplication::translate("SelectGroupLogEvent", "Name"), QString("select group"));
}

int main(int argc, char* argv[])
{
    // Tested before any slot runs; otherwise the child would run the tests and start another child
    // in turn.
    if (qEnvironmentVariableIsSet(FailAssertionVariable)) {
        return FailAssertion();
    }
    QCoreApplication application(argc, argv);
    TestLogger test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logger.moc"
