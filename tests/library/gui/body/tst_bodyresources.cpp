#include "gui/body/bodyresources.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <array>

Q_DECLARE_METATYPE(bodyresources::Outcome)

// What a body may load of the names it holds. A picture is sized before it
// is decoded: the pictures just over the cap are cheap to decode, so one of
// their own size shows that it was decoded all the same; the stand-in is
// told by its identity.
namespace {

using bodyresources::MaximumPictureSide;
using bodyresources::Outcome;

int const Cap = MaximumPictureSide;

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

QByteArray Encoded(QSize const& size, char const* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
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

QTEST_MAIN(TestBodyResources)

#include "tst_bodyresources.moc"
