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

private:
    static QProcessEnvironment environment(QString const& configDir);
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

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
