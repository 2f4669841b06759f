#include "layoutprobe/probedocument.h"

#include "layoutprobe/proberesources.h"

#include <QImage>
#include <QUrl>

namespace {

int const StandInSize = 12;

QImage const& StandInPicture()
{
    static QImage const picture = [] {
        QImage image(StandInSize, StandInSize, QImage::Format_RGB32);
        image.fill(Qt::lightGray);
        return image;
    }();
    return picture;
}

} // namespace

ProbeDocument::ProbeDocument(QStringList pictureDirectories)
    : m_pictureDirectories(std::move(pictureDirectories))
{
}

QVariant ProbeDocument::loadResource(int type, QUrl const& name)
{
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        return QTextDocument::loadResource(type, name);
    }
    QVariant content = proberesources::Load(type, name, m_pictureDirectories);
    if (content.isNull()) {
        if (type != ImageResource) {
            return QVariant();
        }
        content = StandInPicture();
    }
    // Kept, as the windows' documents keep what they load: the layout asks
    // again at every paint.
    addResource(type, name, content);
    return content;
}
