#include "gui/body/bodyresources.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>
#include <QtTest>

#include <array>
#include <memory>

Q_DECLARE_METATYPE(bodyresources::Outcome)
Q_DECLARE_METATYPE(QVector<bodyresources::Outcome>)

// What a body may load of the names it holds. A picture is sized before it
// is decoded: the pictures just over the cap are cheap to decode, so one of
// their own size shows that it was decoded all the same; the stand-in is
// told by its identity.
namespace {

using bodyresources::MaximumPictureSide;
using bodyresources::Outcome;

int const Cap = MaximumPictureSide;
qint64 const MiB = 1024 * 1024;
// A picture that holds a quarter of what a document's pictures may hold
// together, and one that holds half of it.
QSize const Quarter(Cap, Cap / 4);
QSize const Half(Cap, Cap / 2);
// A step of a document's loads that is no name: the document lets go of its
// pictures.
QString const Clear = QStringLiteral("(clear)");

// The CRC-32 of PNG chunks and gzip members.
quint32 Crc32(QByteArray const& bytes)
{
    static std::array<quint32, 256> const table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 i = 0; i < entries.size(); ++i) {
            quint32 value = i;
            for (int bit = 0; bit < 8; ++bit) {
                value = (value & 1) != 0 ? 0xEDB88320u ^ (value >> 1) : value >> 1;
            }
            entries[i] = value;
        }
        return entries;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (char const c : bytes) {
        crc = table[(crc ^ static_cast<quint8>(c)) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

// A picture of the size in the file format, its pixels of the given format
// before it is written: one bit a pixel, grey, a palette, colour, colour with
// alpha (translucent), 16 bits a channel.
QByteArray Encoded(QSize const& size, char const* format, QImage::Format pixels = QImage::Format_RGB32)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QImage::toPixelFormat(pixels).alphaUsage() == QPixelFormat::UsesAlpha ? QColor(139, 0, 0, 100)
                                                                                     : QColor(Qt::darkRed));
    image = image.convertToFormat(pixels);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void PutBigEndian(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
    }
}

// A PNG of one pixel whose header says it has the given size: decoded, it
// would take that much memory before its data ran out.
QByteArray PngHeaderOnly(QSize const& size)
{
    QByteArray png = Encoded(QSize(1, 1), "PNG");
    // The signature, then the header chunk: its length, "IHDR", the width,
    // the height, five more bytes and the CRC of its type and data.
    PutBigEndian(png, 16, static_cast<quint32>(size.width()));
    PutBigEndian(png, 20, static_cast<quint32>(size.height()));
    PutBigEndian(png, 29, Crc32(png.mid(12, 17)));
    return png;
}

QByteArray Svg(QSize const& size, QString const& content = QString())
{
    return QString("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
                   " width=\"%1\" height=\"%2\"><rect width=\"%1\" height=\"%2\" fill=\"darkred\"/>%3</svg>")
        .arg(size.width())
        .arg(size.height())
        .arg(content)
        .toUtf8();
}

QByteArray SvgShowing(QString const& href)
{
    return Svg(QSize(20, 20),
               QString("<image width=\"20\" height=\"20\" xlink:href=\"%1\"/>").arg(href.toHtmlEscaped()));
}

// The bytes as a gzip file, as compressed SVG is stored.
QByteArray Gzipped(QByteArray const& bytes)
{
    // qCompress writes the length, a zlib header of two bytes, the deflated
    // data and a checksum of four bytes; gzip wraps the same data.
    QByteArray const zlib = qCompress(bytes, 9);
    QByteArray gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    gzip += zlib.mid(6, zlib.size() - 10);
    for (quint32 const value : {Crc32(bytes), static_cast<quint32>(bytes.size())}) {
        for (int i = 0; i < 4; ++i) {
            gzip += static_cast<char>(value >> (8 * i));
        }
    }
    return gzip;
}

QString DataUrl(QByteArray const& bytes, QString const& type)
{
    return QString("data:%1;base64,%2").arg(type, QString::fromLatin1(bytes.toBase64()));
}

bool WriteFile(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool IsStandIn(QVariant const& content)
{
    return content.userType() == QMetaType::QImage
        && content.value<QImage>().cacheKey() == bodyresources::StandInPicture().cacheKey();
}

// The stand-in as a window keeps it: a pixmap made of the stand-in, which
// shares its pixels.
bool IsKeptStandIn(QVariant const& content)
{
    return content.userType() == QMetaType::QPixmap
        && content.value<QPixmap>().toImage().cacheKey() == bodyresources::StandInPicture().cacheKey();
}

// What a picture as a document keeps it holds: the bytes of its pixels.
qint64 PixelBytes(QVariant const& content)
{
    if (content.userType() == QMetaType::QPixmap) {
        QPixmap const pixmap = content.value<QPixmap>();
        return qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
    }
    return content.value<QImage>().sizeInBytes();
}

} // namespace

class TestBodyResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void picture_data();
    void picture();
    void refused_data();
    void refused();
    void styleSheet_data();
    void styleSheet();
    void dataUrlReadAsTheTextDocumentReadsIt_data();
    void dataUrlReadAsTheTextDocumentReadsIt();
    void pictureHeldAsCounted_data();
    void pictureHeldAsCounted();
    void documentPicturesTotal_data();
    void documentPicturesTotal();

private:
    QString path(QString const& name) const;

    QTemporaryDir m_root;
};

QString TestBodyResources::path(QString const& name) const
{
    return QDir(m_root.path()).filePath(name);
}

void TestBodyResources::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(QDir(m_root.path()).mkpath("pictures/dir"));
    QVERIFY(QDir(m_root.path()).mkpath("others"));
    QVERIFY(WriteFile(path("pictures/edge.png"), Encoded(QSize(Cap, 1), "PNG")));
    QVERIFY(WriteFile(path("pictures/wide.png"), Encoded(QSize(Cap + 1, 1), "PNG")));
    QVERIFY(WriteFile(path("pictures/wide.jpg"), Encoded(QSize(2 * Cap + 8, 16), "JPEG")));
    QVERIFY(WriteFile(path("pictures/wide.svg"), Svg(QSize(4 * Cap, 2 * Cap))));
    QVERIFY(WriteFile(path("pictures/small.png"), Encoded(QSize(20, 10), "PNG")));
    QVERIFY(WriteFile(path("pictures/dir/x.png"), Encoded(QSize(40, 30), "PNG")));
    QVERIFY(WriteFile(path("others/only.png"), Encoded(QSize(40, 30), "PNG")));
    QVERIFY(WriteFile(path("secret.png"), Encoded(QSize(40, 30), "PNG")));
    QVERIFY(WriteFile(path("secret.css"), "p { text-indent: 300px; }"));
    QByteArray const quarter = Encoded(Quarter, "PNG", QImage::Format_Mono);
    for (int i = 1; i <= 5; ++i) {
        QVERIFY(WriteFile(path(QString("pictures/quarter%1.png").arg(i)), quarter));
    }
    QVERIFY(WriteFile(path("pictures/half.png"), Encoded(Half, "PNG", QImage::Format_Mono)));
    QVERIFY(WriteFile(path("pictures/full.png"), Encoded(QSize(Cap, Cap), "PNG", QImage::Format_Mono)));
    QVERIFY(WriteFile(path("pictures/quarter.jpg"), Encoded(Quarter, "JPEG")));
    QVERIFY(WriteFile(path("pictures/quarter.svg"), Svg(Quarter)));
}

void TestBodyResources::picture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Outcome>("outcome");
    // The size of the picture loaded; none for the stand-in.
    QTest::addColumn<QSize>("size");

    QString const png = QStringLiteral("image/png");
    QString const jpeg = QStringLiteral("image/jpeg");
    QString const svg = QStringLiteral("image/svg+xml");
    QTest::newRow("png") << DataUrl(Encoded(QSize(7, 5), "PNG"), png) << Outcome::Loaded << QSize(7, 5);
    QTest::newRow("png as wide as the cap")
        << DataUrl(Encoded(QSize(Cap, 1), "PNG"), png) << Outcome::Loaded << QSize(Cap, 1);
    QTest::newRow("png as tall as the cap")
        << DataUrl(Encoded(QSize(1, Cap), "PNG"), png) << Outcome::Loaded << QSize(1, Cap);
    QTest::newRow("png wider than the cap")
        << DataUrl(Encoded(QSize(Cap + 1, 1), "PNG"), png) << Outcome::TooLarge << QSize();
    QTest::newRow("png taller than the cap")
        << DataUrl(Encoded(QSize(1, Cap + 1), "PNG"), png) << Outcome::TooLarge << QSize();
    QTest::newRow("png header of 20000 a side")
        << DataUrl(PngHeaderOnly(QSize(20000, 20000)), png) << Outcome::TooLarge << QSize();
    QTest::newRow("bmp wider than the cap")
        << DataUrl(Encoded(QSize(Cap + 1, 1), "BMP"), "image/bmp") << Outcome::TooLarge << QSize();
    QTest::newRow("jpeg as wide as the cap")
        << DataUrl(Encoded(QSize(Cap, 16), "JPEG"), jpeg) << Outcome::Loaded << QSize(Cap, 16);
    // Decoded at a half, a quarter or an eighth of its size.
    QTest::newRow("jpeg twice as wide as the cap")
        << DataUrl(Encoded(QSize(2 * Cap, 16), "JPEG"), jpeg) << Outcome::Scaled << QSize(Cap, 8);
    QTest::newRow("jpeg over twice as wide as the cap")
        << DataUrl(Encoded(QSize(2 * Cap + 8, 16), "JPEG"), jpeg) << Outcome::Scaled << QSize(Cap / 2 + 2, 4);
    QTest::newRow("jpeg eight times as tall as the cap")
        << DataUrl(Encoded(QSize(16, 8 * Cap), "JPEG"), jpeg) << Outcome::Scaled << QSize(2, Cap);
    QTest::newRow("jpeg over eight times as wide as the cap")
        << DataUrl(Encoded(QSize(8 * Cap + 8, 16), "JPEG"), jpeg) << Outcome::TooLarge << QSize();
    QTest::newRow("svg as wide as the cap") << DataUrl(Svg(QSize(Cap, 10)), svg) << Outcome::Loaded << QSize(Cap, 10);
    // A gigabyte, drawn whole.
    QTest::newRow("svg of 16000 a side") << DataUrl(Svg(QSize(16000, 16000)), svg) << Outcome::Scaled
                                         << QSize(Cap, Cap);
    QTest::newRow("svg taller than the cap") << DataUrl(Svg(QSize(10, 5000)), svg) << Outcome::Scaled << QSize(8, Cap);
    QTest::newRow("svg showing a picture")
        << DataUrl(SvgShowing(DataUrl(Encoded(QSize(4, 4), "PNG"), png)), svg) << Outcome::Refused << QSize();
    QTest::newRow("svg showing a file") << DataUrl(SvgShowing(path("secret.png")), svg) << Outcome::Refused << QSize();
    QTest::newRow("compressed svg") << DataUrl(Gzipped(Svg(QSize(20, 10))), svg) << Outcome::Refused << QSize();
    // Read all the same by the SVG reader, which reads no namespaces.
    QTest::newRow("svg showing a file by an undeclared prefix")
        << DataUrl(SvgShowing(path("secret.png")).replace("<image", "<x:image"), svg) << Outcome::Refused << QSize();
    QTest::newRow("garbage") << DataUrl("\x89PNG and then nothing of a picture", png) << Outcome::Refused << QSize();
    QTest::newRow("text") << QString("data:image/png,not%20a%20picture") << Outcome::Refused << QSize();
    QTest::newRow("empty") << QString("data:image/png;base64,") << Outcome::Refused << QSize();

    QTest::newRow("picture directory") << "pictures:small.png" << Outcome::Loaded << QSize(20, 10);
    QTest::newRow("picture directory as wide as the cap") << "pictures:edge.png" << Outcome::Loaded << QSize(Cap, 1);
    QTest::newRow("picture directory wider than the cap") << "pictures:wide.png" << Outcome::TooLarge << QSize();
    QTest::newRow("picture directory jpeg wider than the cap")
        << "pictures:wide.jpg" << Outcome::Scaled << QSize(Cap / 2 + 2, 4);
    QTest::newRow("picture directory svg wider than the cap")
        << "pictures:wide.svg" << Outcome::Scaled << QSize(Cap, Cap / 2);
    // The text layout names a compiled-in ":/path" so.
    QTest::newRow("compiled in as wide as the cap") << "qrc:/fixtures/edge.png" << Outcome::Loaded << QSize(Cap, 1);
    QTest::newRow("compiled in wider than the cap") << "qrc:/fixtures/wide.png" << Outcome::TooLarge << QSize();
}

void TestBodyResources::picture()
{
    QFETCH(QString, name);
    QFETCH(Outcome, outcome);
    QFETCH(QSize, size);

    bodyresources::Resource const resource =
        bodyresources::Load(QTextDocument::ImageResource, QUrl(name), {path("pictures")});
    QCOMPARE(resource.outcome, outcome);
    QCOMPARE(resource.content.userType(), int(QMetaType::QImage));
    if (size.isValid()) {
        QImage const picture = resource.content.value<QImage>();
        QCOMPARE(picture.size(), size);
        QVERIFY(!IsStandIn(resource.content));
    } else {
        QVERIFY(IsStandIn(resource.content));
    }
}

void TestBodyResources::refused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");

    int const picture = QTextDocument::ImageResource;
    int const styleSheet = QTextDocument::StyleSheetResource;
    QString const secret = path("secret.png");
    QTest::newRow("relative") << picture << "small.png";
    QTest::newRow("parent") << picture << "../secret.png";
    QTest::newRow("absolute") << picture << secret;
    QTest::newRow("subdirectory") << picture << "pictures/dir/x.png";
    QTest::newRow("file url") << picture << QUrl::fromLocalFile(secret).toString();
    QTest::newRow("picture parent") << picture << "pictures:../secret.png";
    QTest::newRow("picture parent encoded") << picture << "pictures:..%2Fsecret.png";
    QTest::newRow("picture subdirectory") << picture << "pictures:dir/x.png";
    QTest::newRow("picture absolute") << picture << "pictures:" + secret;
    QTest::newRow("picture with a query") << picture << "pictures:small.png?x";
    QTest::newRow("picture missing") << picture << "pictures:missing.png";
    // Only the directories given are searched.
    QTest::newRow("picture in another directory") << picture << "pictures:only.png";
    QTest::newRow("compiled in missing") << picture << "qrc:/fixtures/missing.png";
    QTest::newRow("style sheet absolute") << styleSheet << path("secret.css");
    QTest::newRow("style sheet file url") << styleSheet << QUrl::fromLocalFile(path("secret.css")).toString();
    QTest::newRow("style sheet as a picture name") << styleSheet << "pictures:small.png";
    QTest::newRow("data url of a host") << styleSheet << "data://host/text/css,p{}";
}

// A name a body may not use: the stand-in for a picture, nothing for
// anything else, and never the file it would reach.
void TestBodyResources::refused()
{
    QFETCH(int, type);
    QFETCH(QString, name);

    bodyresources::Resource const resource = bodyresources::Load(type, QUrl(name), {path("pictures")});
    QCOMPARE(resource.outcome, Outcome::Refused);
    if (type == QTextDocument::ImageResource) {
        QVERIFY(IsStandIn(resource.content));
    } else {
        QVERIFY(resource.content.isNull());
    }
}

void TestBodyResources::styleSheet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");

    QByteArray const sheet("p { text-indent: 300px; }\n");
    QTest::newRow("data url") << "data:text/css,p%20%7B%20text-indent%3A%20300px%3B%20%7D%0A" << sheet;
    QTest::newRow("compiled in") << "qrc:/fixtures/sheet.css" << sheet;
}

void TestBodyResources::styleSheet()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);

    bodyresources::Resource const resource = bodyresources::Load(QTextDocument::StyleSheetResource, QUrl(name), {});
    QCOMPARE(resource.outcome, Outcome::Loaded);
    QCOMPARE(resource.content.toByteArray(), content);
}

void TestBodyResources::dataUrlReadAsTheTextDocumentReadsIt_data()
{
    QTest::addColumn<QString>("name");

    QByteArray const sheet("p { color: red }");
    QTest::newRow("percent-encoded") << "data:text/css,p%20%7B%20color%3A%20red%20%7D";
    QTest::newRow("base64") << DataUrl(sheet, "text/css");
    QTest::newRow("base64 in capitals") << "data:text/css;BASE64," + QString::fromLatin1(sheet.toBase64());
    QTest::newRow("base64 and a space") << "data:text/css;base64%20," + QString::fromLatin1(sheet.toBase64());
    QTest::newRow("base64 percent-encoded")
        << "data:text/css;base64," + QString::fromLatin1(QUrl::toPercentEncoding(sheet.toBase64()));
    QTest::newRow("no type") << "data:,p%7Bcolor:red%7D";
    QTest::newRow("character set") << "data:;charset=utf-8,p%7Bcolor:red%7D";
    QTest::newRow("query and fragment") << "data:text/css,p%7Bcolor:red%7D?a=b#c";
    QTest::newRow("comma in the data") << "data:text/css,p,q%7Bcolor:red%7D";
    QTest::newRow("scheme in capitals") << "DATA:text/css,p%7Bcolor:red%7D";
}

// Anything but a picture is what the text document itself reads of a data:
// URL, so that a body reads the same in every program that shows it.
void TestBodyResources::dataUrlReadAsTheTextDocumentReadsIt()
{
    QFETCH(QString, name);

    QUrl const url(name);
    QTextDocument document;
    QByteArray const expected = document.resource(QTextDocument::StyleSheetResource, url).toByteArray();
    QVERIFY(!expected.isEmpty());
    bodyresources::Resource const resource = bodyresources::Load(QTextDocument::StyleSheetResource, url, {});
    QCOMPARE(resource.outcome, Outcome::Loaded);
    QCOMPARE(resource.content.toByteArray(), expected);
}

void TestBodyResources::pictureHeldAsCounted_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("otherThread");

    QSize const size(40, 24);
    struct Kind
    {
        char const* tag;
        char const* format;
        QImage::Format pixels;
        QString type;
    };
    QString const png = QStringLiteral("image/png");
    for (Kind const& kind : {
             Kind{"png of one bit", "PNG", QImage::Format_Mono, png},
             Kind{"png of grey", "PNG", QImage::Format_Grayscale8, png},
             Kind{"png with a palette", "PNG", QImage::Format_Indexed8, png},
             Kind{"png of colour", "PNG", QImage::Format_RGB32, png},
             Kind{"translucent png", "PNG", QImage::Format_ARGB32, png},
             Kind{"png of 16 bits a channel", "PNG", QImage::Format_RGBA64, png},
             Kind{"jpeg", "JPEG", QImage::Format_RGB32, "image/jpeg"},
             Kind{"jpeg of grey", "JPEG", QImage::Format_Grayscale8, "image/jpeg"},
             Kind{"bmp of one bit", "BMP", QImage::Format_Mono, "image/bmp"},
         }) {
        QString const name = DataUrl(Encoded(size, kind.format, kind.pixels), kind.type);
        QTest::addRow("%s", kind.tag) << name << size << false;
        QTest::addRow("%s, off the application's thread", kind.tag) << name << size << true;
    }
    QString const svg = DataUrl(Svg(size), "image/svg+xml");
    QTest::newRow("svg") << svg << size << false;
    QTest::newRow("svg, off the application's thread") << svg << size << true;
}

// A document keeps each picture as a window draws it, which holds the bytes
// it is counted at whatever the picture's own depth: a picture of one bit a
// pixel, counted as it is decoded, would leave a window 32 times what was
// counted.
void TestBodyResources::pictureHeldAsCounted()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, otherThread);

    bodyresources::DocumentPictures pictures;
    bodyresources::Resource resource;
    auto const load = [&] { resource = pictures.load(QTextDocument::ImageResource, QUrl(name), {}); };
    if (otherThread) {
        std::unique_ptr<QThread> const thread(QThread::create(load));
        thread->start();
        QVERIFY(thread->wait());
    } else {
        load();
    }
    QCOMPARE(resource.outcome, Outcome::Loaded);
    // Only the application's thread can make a pixmap.
    QCOMPARE(resource.content.userType(), int(otherThread ? QMetaType::QImage : QMetaType::QPixmap));
    QCOMPARE(otherThread ? resource.content.value<QImage>().size() : resource.content.value<QPixmap>().size(), size);
    QCOMPARE(resource.heldBytes, qint64(size.width()) * size.height() * 4);
    QCOMPARE(PixelBytes(resource.content), resource.heldBytes);
    QCOMPARE(pictures.heldBytes(), resource.heldBytes);
}

void TestBodyResources::documentPicturesTotal_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QVector<Outcome>>("outcomes");
    QTest::addColumn<qint64>("held");

    auto const quarters = [](QVector<int> const& numbers) {
        QStringList names;
        for (int const number : numbers) {
            names << QString("pictures:quarter%1.png").arg(number);
        }
        return names;
    };
    Outcome const L = Outcome::Loaded;
    Outcome const S = Outcome::Scaled;
    Outcome const O = Outcome::OverTotal;
    qint64 const total = bodyresources::MaximumPictureBytes;
    QCOMPARE(total, 64 * MiB);
    QCOMPARE(bodyresources::HeldBytes(Quarter), total / 4);

    QTest::newRow("four quarters fill it") << quarters({1, 2, 3, 4}) << QVector<Outcome>{L, L, L, L} << total;
    QTest::newRow("a fifth is past it") << quarters({1, 2, 3, 4, 5}) << QVector<Outcome>{L, L, L, L, O} << total;
    QTest::newRow("a picture as large as the cap of its sides fills it")
        << QStringList{"pictures:full.png"} << QVector<Outcome>{L} << total;
    QTest::newRow("a small picture past it")
        << QStringList{"pictures:full.png", "pictures:small.png"} << QVector<Outcome>{L, O} << total;
    // Decoded, it would hold nothing: its data ends after its header.
    QTest::newRow("a picture past it is not decoded")
        << QStringList{"pictures:quarter1.png", DataUrl(PngHeaderOnly(QSize(Cap, Cap)), "image/png")}
        << QVector<Outcome>{L, O} << total / 4;
    QTest::newRow("a picture past it leaves its room to the next")
        << quarters({1, 2, 3}) + QStringList{"pictures:half.png"} + quarters({4}) << QVector<Outcome>{L, L, L, O, L}
        << total;
    QTest::newRow("stand-ins hold nothing")
        << QStringList{"pictures:missing.png", "pictures:wide.png", "pictures:quarter1.png?x", "pictures:full.png"}
        << QVector<Outcome>{Outcome::Refused, Outcome::TooLarge, Outcome::Refused, L} << total;
    QTest::newRow("a name again counts once")
        << quarters({1, 1, 2, 1, 3, 4, 4}) << QVector<Outcome>{L, L, L, L, L, L, L} << total;
    // Decoded at a quarter of the cap each.
    QTest::newRow("pictures decoded smaller count at the size decoded")
        << QStringList{DataUrl(Encoded(QSize(2 * Cap, Cap / 2), "JPEG"), "image/jpeg"),
                       DataUrl(Svg(QSize(4 * Cap, Cap)), "image/svg+xml")}
            + quarters({1, 2, 3})
        << QVector<Outcome>{S, S, L, L, O} << total;
    QTest::newRow("every format and source alike")
        << QStringList{DataUrl(Encoded(Quarter, "PNG", QImage::Format_Mono), "image/png"), "pictures:quarter.jpg",
                       "pictures:quarter.svg", "qrc:/fixtures/quarter.png", "pictures:quarter1.png"}
        << QVector<Outcome>{L, L, L, L, O} << total;
    QTest::newRow("cleared, it starts again")
        << quarters({1, 2, 3, 4}) + QStringList{Clear} + quarters({5, 1}) + QStringList{"pictures:full.png"}
        << QVector<Outcome>{L, L, L, L, L, L, O} << total / 2;
}

// What a document's pictures hold together is counted as they load, and a
// picture that would take it past the cap is the stand-in, however small.
void TestBodyResources::documentPicturesTotal()
{
    QFETCH(QStringList, steps);
    QFETCH(QVector<Outcome>, outcomes);
    QFETCH(qint64, held);

    bodyresources::DocumentPictures pictures;
    QList<QUrl> loaded;
    QVector<Outcome> seen;
    for (QString const& step : steps) {
        if (step == Clear) {
            pictures.clear();
            loaded.clear();
            continue;
        }
        QUrl const name(step);
        bodyresources::Resource const resource = pictures.load(QTextDocument::ImageResource, name, {path("pictures")});
        seen << resource.outcome;
        bool const shown = resource.outcome == Outcome::Loaded || resource.outcome == Outcome::Scaled;
        QVERIFY2(shown != IsKeptStandIn(resource.content), qPrintable(step.left(80)));
        if (!loaded.contains(name)) {
            loaded << name;
        }
    }
    QCOMPARE(seen, outcomes);
    QCOMPARE(pictures.heldBytes(), held);
    // What the document lets go of when the count starts again.
    QList<QUrl> names = pictures.names();
    std::sort(names.begin(), names.end());
    std::sort(loaded.begin(), loaded.end());
    QCOMPARE(names, loaded);
}

QTEST_MAIN(TestBodyResources)

#include "tst_bodyresources.moc"
