#include "support/logcapture.h"

#include "core/lib/timezonedatabase.h"
#include "resources/data/dataresources.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

// The zone table of start-up: the compiled-in one loads; one that cannot be
// read ends in a logged error, not in an exception.
class TestTimeZoneTable : public QObject
{
    Q_OBJECT

private slots:
    void compiledInTableLoads();
    void unreadableTableIsLoggedAsError();
};

void TestTimeZoneTable::compiledInTableLoads()
{
    resources::InitializeDataResources();
    // The temporary copy goes into a directory of the test's own.
    const QTemporaryDir temporary;
    const QByteArray previousTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    const LogCapture log;
    bool const loaded = resources::LoadTimeZoneTable(":resources/resource.tmz");
    qputenv("TMPDIR", previousTemporary);

    QVERIFY(loaded);
    QVERIFY(log.entries().empty());
    QVERIFY(TheTimeZoneDatabase::instance()->setDefaultTimeZone("America/New_York"));
    QVERIFY(QDir(temporary.path()).isEmpty());
}

void TestTimeZoneTable::unreadableTableIsLoggedAsError()
{
    const QTemporaryDir directory;
    const QString table = directory.filePath("broken.tmz");
    QFile file(table);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\"ID\",\"STD ABBR\"\n\"Europe/Nowhere\",\"XT\"\n");
    file.close();

    const LogCapture log;
    bool loaded = true;
    try {
        loaded = resources::LoadTimeZoneTable(table);
    } catch (...) {
        QFAIL("an exception escaped");
    }
    QVERIFY(!loaded);
    auto const error = std::find_if(log.entries().begin(), log.entries().end(), [](LogCapture::Entry const& entry) {
        return entry.priority == LM_ERROR && entry.text.find("cannot load the time-zone table") != std::string::npos;
    });
    QVERIFY(error != log.entries().end());
}

QTEST_GUILESS_MAIN(TestTimeZoneTable)
#include "tst_timezonetable.moc"
