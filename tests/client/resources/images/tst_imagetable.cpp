#include "resources/images/imagetable.h"

#include <QTemporaryFile>
#include <QtTest>

namespace {
const QByteArray Header = "path,size,base,overlay,corner,tint\n";
}

class TestImageTable : public QObject
{
    Q_OBJECT

private:
    // Writes a table of the header and the given rows, and loads it.
    bool load(QByteArray const& rows, images::ImageTable& table, QString& error)
    {
        QTemporaryFile file;
        if (!file.open()) {
            error = file.errorString();
            return false;
        }
        file.write("# a comment, skipped\n" + Header + rows);
        file.close();
        return table.load(file.fileName(), &error);
    }

private slots:
    void readsEveryColumn()
    {
        images::ImageTable table;
        QString error;
        QVERIFY2(load("icons/32x32/folder.png,32,places/folder,,,\n"
                      "\n"
                      "icons/32x32/folder_add.png,32,icons/32x32/folder.png,actions/list-add,top-left,#2f8f3a\n"
                      "images/login.jpg,128,artwork,,,\n",
                      table, error),
                 qPrintable(error));
        QCOMPARE(table.rows().size(), std::size_t(3));

        images::ImageRow const* plain = table.find("icons/32x32/folder.png");
        QVERIFY(plain);
        QCOMPARE(plain->base, QString("places/folder"));
        QVERIFY(plain->overlay.isEmpty());
        QVERIFY(!plain->tint.isValid());
        QVERIFY(!plain->isArtwork());

        images::ImageRow const* composed = table.find("icons/32x32/folder_add.png");
        QVERIFY(composed);
        QCOMPARE(composed->size, 32);
        QCOMPARE(composed->overlaySize(), 16);
        QVERIFY(images::NamesRow(composed->base));
        QVERIFY(!images::NamesRow(composed->overlay));
        QCOMPARE(composed->overlay, QString("actions/list-add"));
        QCOMPARE(composed->corner, Qt::TopLeftCorner);
        QCOMPARE(composed->tint, QColor(0x2f, 0x8f, 0x3a));

        images::ImageRow const* artwork = table.find("images/login.jpg");
        QVERIFY(artwork);
        QVERIFY(artwork->isArtwork());
        QCOMPARE(artwork->size, 128);

        QVERIFY(!table.find("icons/32x32/missing.png"));
    }

    void rejectsAMalformedTable_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("fault");
        const QByteArray good = "icons/32x32/folder.png,32,places/folder,,,\n";
        QTest::newRow("a column missing") << QByteArray("icons/32x32/a.png,32,places/folder,,\n") << 3 << "columns";
        QTest::newRow("a size that is no number")
            << QByteArray("icons/32x32/a.png,big,places/folder,,,\n") << 3 << "size";
        QTest::newRow("a path outside the resources")
            << QByteArray("pictures/a.png,32,places/folder,,,\n") << 3 << "resource path";
        QTest::newRow("no base") << QByteArray("icons/32x32/a.png,32,,,,\n") << 3 << "no base";
        QTest::newRow("an overlay without corner")
            << QByteArray("icons/32x32/a.png,32,places/folder,actions/list-add,,\n") << 3 << "corner";
        QTest::newRow("a corner without overlay")
            << QByteArray("icons/32x32/a.png,32,places/folder,,top-left,\n") << 3 << "corner";
        QTest::newRow("an unknown corner")
            << QByteArray("icons/32x32/a.png,32,places/folder,actions/list-add,middle,\n") << 3 << "unknown corner";
        QTest::newRow("an unknown colour")
            << QByteArray("icons/32x32/a.png,32,places/folder,,,not-a-colour\n") << 3 << "unknown colour";
        QTest::newRow("artwork with an overlay")
            << QByteArray("images/a.jpg,128,artwork,actions/list-add,top-left,\n") << 3 << "artwork";
        QTest::newRow("a path listed twice") << good + good << 4 << "twice";
        QTest::newRow("a base that is a row below")
            << "icons/32x32/a.png,32,icons/32x32/folder.png,,,\n" + good << 3 << "not a row above";
        QTest::newRow("an overlay that is no row")
            << good + "icons/32x32/a.png,32,places/folder,icons/32x32/b.png,top-left,\n"
            << 4 << "not a row above";
    }

    void rejectsAMalformedTable()
    {
        QFETCH(QByteArray, rows);
        QFETCH(int, line);
        QFETCH(QString, fault);
        images::ImageTable table;
        QString error;
        QVERIFY(!load(rows, table, error));
        QVERIFY2(error.contains(QStringLiteral(":%1: ").arg(line)), qPrintable(error));
        QVERIFY2(error.contains(fault), qPrintable(error));
    }

    void aMissingTableIsAnError()
    {
        images::ImageTable table;
        QString error;
        QVERIFY(!table.load(QStringLiteral("/nonexistent/icons.csv"), &error));
        QVERIFY(error.contains(QStringLiteral("/nonexistent/icons.csv")));
    }
};

QTEST_GUILESS_MAIN(TestImageTable)
#include "tst_imagetable.moc"
