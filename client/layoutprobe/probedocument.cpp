#include "layoutprobe/probedocument.h"

#include "gui/body/bodyresources.h"

#include <QUrl>

ProbeDocument::ProbeDocument(QStringList pictureDirectories)
    : m_pictureDirectories(std::move(pictureDirectories))
{
}

QVariant ProbeDocument::loadResource(int type, QUrl const& name)
{
    // By the same rules as the windows' documents, so that a picture costs
    // here what it costs there: sized before it is decoded, and decoded
    // smaller or not at all past the cap.
    QVariant const content = bodyresources::Load(type, name, m_pictureDirectories).content;
    // Kept, as the windows' documents keep what they load: the layout asks
    // again at every paint.
    if (!content.isNull()) {
        addResource(type, name, content);
    }
    return content;
}
