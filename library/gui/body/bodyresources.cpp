#include "gui/body/bodyresources.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QTextDocument>
#include <QThread>
#include <QXmlStreamReader>

namespace bodyresources {
namespace {

// The scheme of the picture names the editor writes.
QString const PicturesScheme = QStringLiteral("pictures");
int const StandInSize = 12;

bool IsPicture(int type)
{
    return type == QTextDocument::ImageResource;
}

Resource NotLoaded(int type)
{
    return {IsPicture(type) ? QVariant(StandInPicture()) : QVariant(), Outcome::Refused};
}

bool IsBareFileName(QString const& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\');
}

// The path of a picture named "pictures:NAME" inside the picture directories,
// or empty when the name is not bare or no directory holds it.
QString FindPicture(QUrl const& name, QStringList const& pictureDirectories)
{
    QString const fileName = name.path(QUrl::FullyDecoded);
    if (!IsBareFileName(fileName) || name.hasQuery() || name.hasFragment()) {
        return QString();
    }
    for (QString const& directory : pictureDirectories) {
        QFileInfo const file(QDir(directory), fileName);
        if (file.isFile()) {
            return file.filePath();
        }
    }
    return QString();
}

// The compiled-in resource a ":/path" or "qrc:/path" name means, or empty.
QString CompiledInResource(QUrl const& name)
{
    if (name.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0) {
        return ':' + name.path(QUrl::FullyDecoded);
    }
    QString const text = name.toString();
    return text.startsWith(':') ? text : QString();
}

// The bytes a data: URL holds, read as the text document reads them:
// everything after the first comma, percent-decoded, then base64-decoded
// where what comes before the comma ends in ";base64" (in small letters
// only). Empty for a URL that
// names a host, which the text document does not read either.
QByteArray DataUrlPayload(QUrl const& name)
{
    if (!name.host().isEmpty()) {
        return QByteArray();
    }
    // toEncoded() is fully encoded already; or-ing the two options here
    // would build a flag value outside either enumeration.
    QByteArray const url = QByteArray::fromPercentEncoding(name.toEncoded(QUrl::RemoveScheme));
    int const comma = url.indexOf(',');
    if (comma < 0) {
        return QByteArray();
    }
    QByteArray const payload = url.mid(comma + 1);
    return url.left(comma).trimmed().endsWith(";base64") ? QByteArray::fromBase64(payload) : payload;
}

// Whether an SVG holds an element the SVG reader decodes as a picture of its
// own while it reads the document for its size: at the full size of that
// picture, and from whatever file it names. One that cannot be read through
// counts as holding one. Leaves the device where it was.
bool HoldsPictures(QIODevice* device)
{
    qint64 const start = device->pos();
    QXmlStreamReader svg(device);
    bool holds = false;
    while (!holds && !svg.atEnd()) {
        holds = svg.readNext() == QXmlStreamReader::StartElement
            && svg.name().compare(QLatin1String("image"), Qt::CaseInsensitive) == 0;
    }
    holds = holds || svg.hasError();
    device->seek(start);
    return holds;
}

// The size within the cap to decode a picture larger than it at, or an
// invalid size where its format cannot decode it smaller without holding it
// whole first. PNG's reader takes a smaller size too, but decodes the whole
// picture before it scales it down.
QSize SmallerSize(QByteArray const& format, QSize const& size)
{
    QSize const cap(MaximumPictureSide, MaximumPictureSide);
    if (format == "svg") {
        // Drawn at the size asked for.
        return size.scaled(cap, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    }
    if (format == "jpeg") {
        // Decoded at a half, a quarter or an eighth of its size only: asked
        // for any other size, the reader decodes at the next of those above
        // it and scales the rest, which holds up to four times the pixels of
        // the cap; asked for one of those, no more than it returns.
        for (int const fraction : {2, 4, 8}) {
            if (size.width() <= cap.width() * fraction && size.height() <= cap.height() * fraction) {
                return QSize(size.width() / fraction, size.height() / fraction).expandedTo(QSize(1, 1));
            }
        }
    }
    return QSize();
}

// The picture the reader reads, sized before it is decoded, if it holds no
// more than `room`.
Resource ReadPicture(QImageReader& reader, qint64 room)
{
    // Told by the first bytes.
    QByteArray const format = reader.format();
    if (format == "svgz" || (format == "svg" && HoldsPictures(reader.device()))) {
        return NotLoaded(QTextDocument::ImageResource);
    }
    QSize const size = reader.size();
    if (size.isEmpty()) {
        return NotLoaded(QTextDocument::ImageResource);
    }
    Outcome outcome = Outcome::Loaded;
    QSize decoded = size;
    if (size.width() > MaximumPictureSide || size.height() > MaximumPictureSide) {
        decoded = SmallerSize(format, size);
        if (!decoded.isValid()) {
            return {StandInPicture(), Outcome::TooLarge};
        }
        reader.setScaledSize(decoded);
        outcome = Outcome::Scaled;
    }
    if (HeldBytes(decoded) > room) {
        return {StandInPicture(), Outcome::OverTotal};
    }
    QImage const picture = reader.read();
    if (picture.isNull()) {
        return NotLoaded(QTextDocument::ImageResource);
    }
    // A format's reader (a plugin's) may decode at another size than it read
    // in the header: the room holds for what is decoded.
    qint64 const held = HeldBytes(picture.size());
    if (held > room) {
        return {StandInPicture(), Outcome::OverTotal};
    }
    return {picture, outcome, held};
}

Resource ReadFile(int type, QString const& path, qint64 room)
{
    if (IsPicture(type)) {
        QImageReader reader(path);
        return ReadPicture(reader, room);
    }
    QFile file(path);
    QByteArray const content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return content.isEmpty() ? NotLoaded(type) : Resource{content, Outcome::Loaded};
}

Resource ReadDataUrl(int type, QUrl const& name, qint64 room)
{
    QByteArray payload = DataUrlPayload(name);
    if (payload.isEmpty()) {
        return NotLoaded(type);
    }
    if (!IsPicture(type)) {
        return {payload, Outcome::Loaded};
    }
    QBuffer buffer(&payload);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return ReadPicture(reader, room);
}

// The picture as a window keeps it: a pixmap, since the text layout draws a
// picture from one and would make one of a picture kept otherwise at every
// paint. Made from the picture in its place, so that a picture as large as
// the cap is not held twice. Only the application's thread can make a
// pixmap; elsewhere the picture takes the pixmap's depth all the same, so
// that it holds what it is counted at.
QVariant Kept(QImage picture)
{
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        return QPixmap::fromImage(std::move(picture));
    }
    QImage::Format const format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return std::move(picture).convertToFormat(format);
}

} // namespace

qint64 HeldBytes(QSize const& size)
{
    return qint64(size.width()) * size.height() * 4;
}

Resource Load(int type, QUrl const& name, QStringList const& pictureDirectories, qint64 room)
{
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        return ReadDataUrl(type, name, room);
    }
    QString path = CompiledInResource(name);
    if (path.isEmpty() && IsPicture(type) && name.scheme() == PicturesScheme) {
        path = FindPicture(name, pictureDirectories);
    }
    return path.isEmpty() ? NotLoaded(type) : ReadFile(type, path, room);
}

Resource DocumentPictures::load(int type, QUrl const& name, QStringList const& pictureDirectories)
{
    if (!IsPicture(type)) {
        return Load(type, name, pictureDirectories);
    }
    // What the name held before goes when the document keeps what it holds
    // now.
    m_heldBytes -= m_held.take(name);
    Resource resource = Load(type, name, pictureDirectories, MaximumPictureBytes - m_heldBytes);
    m_held.insert(name, resource.heldBytes);
    m_heldBytes += resource.heldBytes;
    QImage picture = resource.content.value<QImage>();
    resource.content.clear();
    resource.content = Kept(std::move(picture));
    return resource;
}

void DocumentPictures::clear()
{
    m_held.clear();
    m_heldBytes = 0;
}

QImage const& StandInPicture()
{
    static QImage const picture = [] {
        QImage image(StandInSize, StandInSize, QImage::Format_RGB32);
        image.fill(Qt::lightGray);
        return image;
    }();
    return picture;
}

} // namespace bodyresources
