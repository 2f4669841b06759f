#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The program started as a user starts it, as a process of its own.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void withoutResourceFileExitsWithMinusOne();
    void withResourceFileKeepsRunning();
    void startsWithoutTheWebEngine();
    void holdsEverythingTheWebBrowserModuleCalls();

private:
    static QProcessEnvironment environment(QString const& configDir);
    // What the dynamic loader reports when it only loads the program, with
    // `variables` added to the environment, binding every symbol and
    // naming each that nothing defines, without running it.
    static QString loaderReport(QStringList const& variables);
};

QProcessEnvironment TestStartup::environment(QString const& configDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", configDir);
    return environment;
}

void TestStartup::withoutResourceFileExitsWithMinusOne()
{
    // The program alone in a bin/ directory without a Resources/ sibling.
    QTemporaryDir installation;
    QVERIFY(QDir(installation.path()).mkpath("bin"));
    const QString program = installation.filePath("bin/QuorvaneClient");
    QVERIFY(QFile::copy(QUORVANE_CLIENT_PROGRAM, program));

    QProcess process;
    process.setProcessEnvironment(environment(installation.filePath("config")));
    process.start(program, QStringList());
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 255);
}

void TestStartup::withResourceFileKeepsRunning()
{
    QTemporaryDir config;
    QProcess process;
    process.setProcessEnvironment(environment(config.path()));
    process.start(QUORVANE_CLIENT_PROGRAM, QStringList());
    QVERIFY(process.waitForStarted());
    // Start-up loads the zone table and the full dictionary, then waits in
    // the event loop with the console open until the user leaves.
    QVERIFY2(!process.waitForFinished(5000), process.readAllStandardError().constData());
    process.kill();
    process.waitForFinished();
}

QString TestStartup::loaderReport(QStringList const& variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_TRACE_LOADED_OBJECTS", "1");
    environment.insert("LD_BIND_NOW", "1");
    environment.insert("LD_WARN", "1");
    for (QString const& variable : variables) {
        environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QUORVANE_CLIENT_PROGRAM, QStringList());
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        return QString();
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
}

void TestStartup::startsWithoutTheWebEngine()
{
    // Mapping the web engine's libraries would take about as long as the
    // rest of start-up; the first browser window loads them.
    const QString report = loaderReport({});
    QVERIFY2(report.contains("libQt5Widgets"), qPrintable(report));
    QVERIFY2(!report.contains("libQt5WebEngine"), qPrintable(report));
}

void TestStartup::holdsEverythingTheWebBrowserModuleCalls()
{
    // The module calls into the program's own code, which the program
    // holds only as far as it uses it itself: anything the module calls
    // that the program left out would fail the first browser window.
    const QString report = loaderReport({"LD_PRELOAD=" QUORVANE_WEBBROWSER_MODULE_FILE});
    QVERIFY2(report.contains("libQt5WebEngineCore"), qPrintable(report));
    QVERIFY2(!report.contains("undefined symbol"), qPrintable(report));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
