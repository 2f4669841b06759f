#include "resources/images/imagetable.h"

#include <QCoreApplication>
#include <QImage>
#include <QResource>
#include <QtTest>

// Every image the code names, gathered from the sources when the build is
// configured (see CMakeLists.txt).
#include "namedimages.h"

Q_DECLARE_METATYPE(images::ImageRow)

namespace {
// The part of a row's image where its overlay or tint must show.
QRect changedArea(images::ImageRow const& row)
{
    if (row.overlay.isEmpty()) {
        return QRect(0, 0, row.size, row.size);
    }
    int const far = row.size - row.overlaySize();
    int const x = (row.corner == Qt::TopRightCorner || row.corner == Qt::BottomRightCorner) ? far : 0;
    int const y = (row.corner == Qt::BottomLeftCorner || row.corner == Qt::BottomRightCorner) ? far : 0;
    return QRect(x, y, row.overlaySize(), row.overlaySize());
}

// The picture a row starts from: another row's image or the vendored theme
// picture at the row's size.
QImage baseImage(images::ImageRow const& row)
{
    if (images::NamesRow(row.base)) {
        return QImage(QStringLiteral(":") + row.base);
    }
    return QImage(images::ThemeFile(QStringLiteral(QUORVANE_IMAGE_THEME), row.base, row.size));
}

// A difference in a channel that no rounding makes.
int const Plainly = 40;

// Pixels of the area whose colour or opacity is plainly different. They are
// compared premultiplied: the colour of an all but transparent pixel is lost
// to rounding when the image is composed, and counts for as little as it shows.
int plainlyDifferentPixels(QImage const& image, QImage const& base, QRect const& area)
{
    const QImage a = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            int const difference = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (difference > Plainly) {
                ++count;
            }
        }
    }
    return count;
}

int visiblePixels(QImage const& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > Plainly) {
                ++count;
            }
        }
    }
    return count;
}
} // namespace

class TestImages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As start-up registers the resource file beside the program.
        QVERIFY(QResource::registerResource(QUORVANE_CONTENT_RCC));
        QString error;
        QVERIFY2(m_table.load(QStringLiteral(QUORVANE_IMAGE_TABLE), &error), qPrintable(error));
    }

    void everyNamedImageResolves_data()
    {
        QTest::addColumn<QString>("path");
        for (char const* const path : NamedImages) {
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

    void everyRowYieldsAnImageOfItsSize_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        for (images::ImageRow const& row : m_table.rows()) {
            QTest::newRow(qPrintable(row.path)) << QStringLiteral(":") + row.path << QSize(row.size, row.size);
        }
    }

    void everyRowYieldsAnImageOfItsSize()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path + " is not in the resources"));
        QCOMPARE(image.size(), size);
    }

    // An overlay that is forgotten, or put into another corner, leaves the
    // row's corner as the base has it; a forgotten tint leaves the whole base.
    void composedImagesDifferFromTheirBase_data()
    {
        QTest::addColumn<images::ImageRow>("row");
        for (images::ImageRow const& row : m_table.rows()) {
            if (!row.overlay.isEmpty() || row.tint.isValid()) {
                QTest::newRow(qPrintable(row.path)) << row;
            }
        }
    }

    void composedImagesDifferFromTheirBase()
    {
        QFETCH(images::ImageRow, row);
        const QImage image(QStringLiteral(":") + row.path);
        const QImage base = baseImage(row);
        QVERIFY2(!base.isNull(), qPrintable(row.base + " is missing"));
        QCOMPARE(base.size(), image.size());
        const QRect area = changedArea(row);
        int const changed = plainlyDifferentPixels(image, base, area);
        // An overlay covers a good part of its corner; a tint changes most of
        // what the base shows.
        int const enough = row.overlay.isEmpty() ? visiblePixels(base) / 4 : area.width() * area.height() / 8;
        QVERIFY2(changed >= enough,
                 qPrintable(QStringLiteral("only %1 pixels, not %2, where %3 should show differ from %4")
                                .arg(changed)
                                .arg(enough)
                                .arg(row.overlay.isEmpty() ? QStringLiteral("the tint") : row.overlay)
                                .arg(row.base)));
    }

    void theResourceFileHoldsTheLicences_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("the client's") << ":legal/license.txt" << QByteArray("Quorvane Client");
        QTest::newRow("the theme's copyright") << ":legal/oxygen-icons-license.txt" << QByteArray("oxygen-icons5");
        QTest::newRow("the theme's licence")
            << ":legal/oxygen-icons-license.txt" << QByteArray("GNU LESSER GENERAL PUBLIC LICENSE");
        QTest::newRow("the licence it amends")
            << ":legal/oxygen-icons-license.txt" << QByteArray("GNU GENERAL PUBLIC LICENSE");
    }

    void theResourceFileHoldsTheLicences()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, text);
        QFile license(path);
        QVERIFY(license.open(QIODevice::ReadOnly | QIODevice::Text));
        QVERIFY(license.readAll().contains(text));
    }

private:
    images::ImageTable m_table;
};

QTEST_GUILESS_MAIN(TestImages)
#include "tst_images.moc"
