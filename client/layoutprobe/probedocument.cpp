#include "layoutprobe/probedocument.h"

#include <QUrl>

ProbeDocument::ProbeDocument(QStringList pictureDirectories)
    : m_pictureDirectories(std::move(pictureDirectories))
{
}

QVariant ProbeDocument::loadResource(int type, QUrl const& name)
{
    // By the same rules as the windows' documents, so that the pictures cost
    // here what they cost there: each sized before it is decoded, decoded
    // smaller or not at all past the cap of its sides, the stand-in past the
    // cap of their total, and kept as a window keeps it.
    QVariant const content = m_pictures.load(type, name, m_pictureDirectories).content;
    // Kept, as the windows' documents keep what they load: the layout asks
    // again at every paint.
    if (!content.isNull()) {
        addResource(type, name, content);
    }
    return content;
}
