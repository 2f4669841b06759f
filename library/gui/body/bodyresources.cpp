#include "gui/body/bodyresources.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTextDocument>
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

// The picture the reader reads, sized before it is decoded.
Resource ReadPicture(QImageReader& reader)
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
    if (size.width() > MaximumPictureSide || size.height() > MaximumPictureSide) {
        QSize const smaller = SmallerSize(format, size);
        if (!smaller.isValid()) {
            return {StandInPicture(), Outcome::TooLarge};
        }
        reader.setScaledSize(smaller);
        outcome = Outcome::Scaled;
    }
    QImage const picture = reader.read();
    if (picture.isNull()) {
        return NotLoaded(QTextDocument::ImageResource);
    }
    return {picture, outcome};
}

Resource ReadFile(int type, QString const& path)
{
    if (IsPicture(type)) {
        QImageReader reader(path);
        return ReadPicture(reader);
    }
    QFile file(path);
    QByteArray const content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return content.isEmpty() ? NotLoaded(type) : Resource{content, Outcome::Loaded};
}

Resource ReadDataUrl(int type, QUrl const& name)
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
    return ReadPicture(reader);
}

} // namespace

Resource Load(int type, QUrl const& name, QStringList const& pictureDirectories)
{
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        return ReadDataUrl(type, name);
    }
    QString path = CompiledInResource(name);
    if (path.isEmpty() && IsPicture(type) && name.scheme() == PicturesScheme) {
        path = FindPicture(name, pictureDirectories);
    }
    return path.isEmpty() ? NotLoaded(type) : ReadFile(type, path);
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
