#include "application/webenginestart.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtTest>

namespace {

char const* const DisableSandboxVariable = "QTWEBENGINE_DISABLE_SANDBOX";
char const* const ChromiumFlagsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";

QStringList Warnings;

void RecordWarning(QtMsgType type, QMessageLogContext const&, QString const& message)
{
    if (type == QtWarningMsg) {
        Warnings << message;
    }
}

void SetOrUnset(char const* variable, QByteArray const& value)
{
    if (value.isNull()) {
        qunsetenv(variable);
    } else {
        qputenv(variable, value);
    }
}

} // namespace

// Runs without an application object: the preparation must come before it.
class TestWebEngineStart : public QObject
{
    Q_OBJECT

private slots:
    void sandboxIsSwitchedOffOnlyForRoot_data();
    void sandboxIsSwitchedOffOnlyForRoot();
};

void TestWebEngineStart::sandboxIsSwitchedOffOnlyForRoot_data()
{
    QTest::addColumn<bool>("root");
    QTest::addColumn<QByteArray>("disableSandbox");
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<QByteArray>("disableSandboxAfter");

    QByteArray const unset;
    QTest::newRow("user keeps the sandbox") << false << unset << unset << unset;
    QTest::newRow("user with other flags") << false << unset << QByteArray("--disable-gpu") << unset;
    QTest::newRow("root without a setting") << true << unset << unset << QByteArray("1");
    QTest::newRow("root with other flags") << true << unset << QByteArray("--disable-gpu") << QByteArray("1");
    QTest::newRow("root with the variable already set") << true << QByteArray("0") << unset << QByteArray("0");
    QTest::newRow("root who switched it off by flag")
        << true << unset << QByteArray("--disable-gpu --no-sandbox") << unset;
}

void TestWebEngineStart::sandboxIsSwitchedOffOnlyForRoot()
{
    QFETCH(bool, root);
    QFETCH(QByteArray, disableSandbox);
    QFETCH(QByteArray, flags);
    QFETCH(QByteArray, disableSandboxAfter);

    SetOrUnset(DisableSandboxVariable, disableSandbox);
    SetOrUnset(ChromiumFlagsVariable, flags);
    Warnings.clear();
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false);
    QtMessageHandler const previous = qInstallMessageHandler(&RecordWarning);
    application::PrepareWebEngine(root);
    qInstallMessageHandler(previous);

    // Shared GL contexts would load the OpenGL driver at start-up; they are
    // set up when the web engine is loaded.
    QVERIFY(!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    // So would windows able to hold GL widgets: until then every window
    // draws without OpenGL, whoever runs the program.
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets));
    QCOMPARE(qEnvironmentVariableIsSet(DisableSandboxVariable), !disableSandboxAfter.isNull());
    QCOMPARE(qgetenv(DisableSandboxVariable), disableSandboxAfter);
    QCOMPARE(qgetenv(ChromiumFlagsVariable), flags);
    // Switching the sandbox off is never silent.
    bool const switchedOff = disableSandbox.isNull() && !disableSandboxAfter.isNull();
    QCOMPARE(Warnings.size(), switchedOff ? 1 : 0);
}

QTEST_APPLESS_MAIN(TestWebEngineStart)
#include "tst_webenginestart.moc"
