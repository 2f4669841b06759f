#include "gui/abstract/printdocument.h"

#include "gui/body/bodyresources.h"

#include <QPixmap>
#include <QTextFormat>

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

} // namespace

PrintDocument::PrintDocument(Pictures pictures)
    : m_pictures(std::move(pictures))
{
}

PrintDocument::Pictures PrintDocument::PicturesOf(QTextDocument const& document)
{
    Pictures pictures;
    for (QTextFormat const& format : document.allFormats()) {
        if (!format.isImageFormat()) {
            continue;
        }
        QUrl const name = PictureName(format.toImageFormat().name());
        if (pictures.contains(name)) {
            continue;
        }
        QVariant const picture = document.resource(QTextDocument::ImageResource, name);
        if (picture.userType() == QMetaType::QImage) {
            pictures.insert(name, picture.value<QImage>());
        } else if (picture.userType() == QMetaType::QPixmap) {
            pictures.insert(name, picture.value<QPixmap>().toImage());
        }
    }
    return pictures;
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
