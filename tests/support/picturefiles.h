#ifndef QUORVANE_TESTS_SUPPORT_PICTUREFILES_H
#define QUORVANE_TESTS_SUPPORT_PICTUREFILES_H

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QSize>
#include <QString>
#include <QTest>

// Picture files of every format Qt reads here, as a body's picture directory
// holds them, small and large: those Qt writes made by the test, the others
// (interlaced PNG, CMYK JPEG, GIF) from the files of pictures/. Large ones
// hold more than the 64 KiB from which Qt converts a picture to another
// format, or scales it, on threads of its pool: 16-bit, grey, of a palette
// or with alpha, and a JPEG wider than a body's pictures are decoded at.
namespace testsupport {

struct PictureFile
{
    // The file's name, its extension telling its format.
    QString name;
    // The size a body's document decodes it at.
    QSize size;
};

namespace picturefiles {

struct Written
{
    char const* kind;
    char const* format;
    QImage::Format pixels;
    bool progressive;
};

// Each kind of picture the test writes, in the name "<size>-<kind>.<format>".
inline QList<Written> const& WrittenKinds()
{
    static QList<Written> const kinds{
        {"rgb8", "png", QImage::Format_RGB32, false},       {"rgba8", "png", QImage::Format_ARGB32, false},
        {"rgb16", "png", QImage::Format_RGBX64, false},     {"rgba16", "png", QImage::Format_RGBA64, false},
        {"grey8", "png", QImage::Format_Grayscale8, false}, {"grey16", "png", QImage::Format_Grayscale16, false},
        {"palette", "png", QImage::Format_Indexed8, false}, {"mono", "png", QImage::Format_Mono, false},
        {"baseline", "jpg", QImage::Format_RGB32, false},   {"progressive", "jpg", QImage::Format_RGB32, true},
        {"grey", "jpg", QImage::Format_Grayscale8, false},  {"rgb", "bmp", QImage::Format_RGB32, false},
        {"palette", "bmp", QImage::Format_Indexed8, false}, {"mono", "bmp", QImage::Format_Mono, false},
        {"rgb", "ppm", QImage::Format_RGB32, false},        {"grey", "pgm", QImage::Format_Grayscale8, false},
        {"mono", "pbm", QImage::Format_Mono, false},        {"palette", "xpm", QImage::Format_Indexed8, false},
        {"mono", "xbm", QImage::Format_Mono, false},        {"rgba", "ico", QImage::Format_ARGB32, false},
    };
    return kinds;
}

// Colours that change across the picture, with alpha that does too.
inline QImage Pattern(QSize const& size, QImage::Format format)
{
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            picture.setPixel(x, y,
                             qRgba(x * 255 / size.width(), y * 255 / size.height(), 128, (x + y) % 2 ? 255 : 100));
        }
    }
    return picture.convertToFormat(format);
}

inline QString Svg(QSize const& size)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<rect width=\"%1\" height=\"%2\" fill=\"teal\"/><circle cx=\"10\" cy=\"10\" r=\"8\"/></svg>")
        .arg(size.width())
        .arg(size.height());
}

QSize const Small(30, 20);
QSize const Large(1200, 800);
// An icon is at most 256 pixels a side.
QSize const LargeIcon(256, 256);
// Wider than a body's pictures are decoded at (MaximumPictureSide), by an
// odd number of pixels: decoded at half its size, a pixel wider than asked,
// and scaled down to it.
QSize const Wider(4097, 301);
QSize const WiderDecoded(2048, 150);

QString const Fixtures = QStringLiteral(QUORVANE_PICTURE_FIXTURES);

} // namespace picturefiles

inline QList<PictureFile> PictureFilesOfEveryFormat()
{
    using namespace picturefiles;
    QList<PictureFile> files;
    for (Written const& kind : WrittenKinds()) {
        bool const icon = QLatin1String(kind.format) == QLatin1String("ico");
        for (auto const& [size, name] : {std::pair{Small, "small"}, std::pair{icon ? LargeIcon : Large, "large"}}) {
            files.append({QStringLiteral("%1-%2.%3").arg(name, kind.kind, kind.format), size});
        }
    }
    files.append({QStringLiteral("wider-baseline.jpg"), WiderDecoded});
    for (QString const& name : {QStringLiteral("small-picture.svg"), QStringLiteral("large-picture.svg")}) {
        files.append({name, name.startsWith(QLatin1String("small")) ? Small : Large});
    }
    // The files of pictures/.
    QSize const fixture(200, 100);
    for (char const* name :
         {"interlaced-rgb8.png", "interlaced-rgba16.png", "cmyk.jpg", "picture.gif", "interlaced.gif"}) {
        files.append({QString::fromLatin1(name), fixture});
    }
    // 4097 × 131, decoded at half that.
    files.append({QStringLiteral("cmyk-wide.jpg"), QSize(2048, 65)});
    return files;
}

// The rows of a test's data, one a picture of PictureFilesOfEveryFormat(),
// in the columns "name" and "size".
inline void AddPictureFileRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    for (PictureFile const& file : PictureFilesOfEveryFormat()) {
        QTest::newRow(qPrintable(file.name)) << file.name << file.size;
    }
}

// Writes the picture named so by PictureFilesOfEveryFormat() into
// `directory`.
inline bool WritePictureFile(QString const& directory, PictureFile const& file)
{
    using namespace picturefiles;
    QString const path = QDir(directory).filePath(file.name);
    QString const fixture = QDir(Fixtures).filePath(file.name);
    if (QFile::exists(fixture)) {
        return QFile::copy(fixture, path);
    }
    if (file.name.endsWith(QLatin1String(".svg"))) {
        QFile svg(path);
        QByteArray const text = Svg(file.size).toUtf8();
        return svg.open(QIODevice::WriteOnly) && svg.write(text) == text.size();
    }
    QString const kind = file.name.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0);
    QString const format = file.name.section(QLatin1Char('.'), -1);
    for (Written const& written : WrittenKinds()) {
        if (kind == QLatin1String(written.kind) && format == QLatin1String(written.format)) {
            QImageWriter writer(path, written.format);
            writer.setProgressiveScanWrite(written.progressive);
            QSize const size = file.name.startsWith(QLatin1String("wider")) ? Wider : file.size;
            return writer.write(Pattern(size, written.pixels));
        }
    }
    return false;
}

} // namespace testsupport

#endif
