#include "gui/abstract/printdocument.h"

#include "gui/body/bodyresources.h"

#include <QPixmap>
#include <QSet>
#include <QTextFormat>

#include <functional>

namespace {

// The name Qt's layout asks a document for the picture of an image format
// by: a compiled-in resource's path as a qrc: URL.
QUrl PictureName(QString name)
{
    if (name.startsWith(QLatin1String(":/"))) {
        name.prepend(QLatin1String("qrc"));
    }
    return QUrl(name);
}

// Gathers the pictures `document`'s image formats name, each once, in the
// order of its formats, as `picture` gives them: a QImage or a QPixmap (in
// the window's thread) is kept as an image, anything else is left out.
PrintDocument::Pictures Gathered(QTextDocument const& document, std::function<QVariant(QUrl const&)> const& picture)
{
    PrintDocument::Pictures pictures;
    QSet<QUrl> named;
    for (QTextFormat const& format : document.allFormats()) {
        if (!format.isImageFormat()) {
            continue;
        }
        QUrl const name = PictureName(format.toImageFormat().name());
        if (named.contains(name)) {
            continue;
        }
        named.insert(name);
        QVariant const held = picture(name);
        if (held.userType() == QMetaType::QImage) {
            pictures.insert(name, held.value<QImage>());
        } else if (held.userType() == QMetaType::QPixmap) {
            pictures.insert(name, held.value<QPixmap>().toImage());
        }
    }
    return pictures;
}

} // namespace

PrintDocument::PrintDocument(Pictures pictures)
    : m_pictures(std::move(pictures))
{
}

PrintDocument::Pictures PrintDocument::PicturesOf(QTextDocument const& document)
{
    return Gathered(document,
                    [&document](QUrl const& name) { return document.resource(QTextDocument::ImageResource, name); });
}

PrintDocument::Pictures PrintDocument::PicturesNamedIn(QTextDocument const& document,
                                                       QStringList const& pictureDirectories)
{
    // Counted together, as the window's document counts what it holds.
    bodyresources::DocumentPictures held;
    return Gathered(document, [&held, &pictureDirectories](QUrl const& name) {
        return held.load(QTextDocument::ImageResource, name, pictureDirectories).content;
    });
}

void PrintDocument::readHtml(QString const& html)
{
    m_reading = true;
    setHtml(html);
    m_reading = false;
}

QVariant PrintDocument::loadResource(int type, QUrl const& name)
{
    if (type != ImageResource || m_reading) {
        return QVariant();
    }
    auto const picture = m_pictures.constFind(name);
    return picture != m_pictures.cend() ? *picture : bodyresources::StandInPicture();
}
