#include <QCoreApplication>
#include <QImage>
#include <QResource>
#include <QtTest>

// Every image the code names, gathered from the sources when the build is
// configured (see CMakeLists.txt).
#include "namedimages.h"

class TestImages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As start-up registers the resource file beside the program.
        QVERIFY(QResource::registerResource(QUORVANE_CONTENT_RCC));
    }

    void everyNamedImageResolves_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* const path : NamedImages) {
            QTest::newRow(path) << QString::fromLatin1(path);
        }
    }

    void everyNamedImageResolves()
    {
        QFETCH(QString, path);
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path + " does not resolve to an image"));
    }

    void theScanFindsTheDialogsImages()
    {
        const QStringList named(std::begin(NamedImages), std::end(NamedImages));
        QVERIFY(named.contains(":images/login.jpg"));
        QVERIFY(named.contains(":icons/256x256/magic_wand_password_field.png"));
    }

    void imagesHaveTheirSize_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("icon") << ":icons/32x32/log_in.png" << QSize(32, 32);
        QTest::newRow("watermark") << ":icons/256x256/magic_wand_password_field.png" << QSize(256, 256);
        QTest::newRow("resource file icon") << ":icons/32x32/edit.png" << QSize(32, 32);
    }

    void imagesHaveTheirSize()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QCOMPARE(QImage(path).size(), size);
    }

    void theResourceFileHoldsTheLicence()
    {
        QFile license(":legal/license.txt");
        QVERIFY(license.open(QIODevice::ReadOnly | QIODevice::Text));
        QVERIFY(license.readAll().startsWith("Quorvane Client"));
    }
};

QTEST_GUILESS_MAIN(TestImages)
#include "tst_images.moc"
