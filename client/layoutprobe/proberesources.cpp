#include "layoutprobe/proberesources.h"

namespace proberesources {

QVariant Load(int type, QUrl const& name, QStringList const& pictureDirectories)
{
    // The one place where the program's rules for the resources a body names
    // come into the probe: return bodyresources::Load(type, name,
    // pictureDirectories, ...) here. Until then no name loads anything.
    Q_UNUSED(type)
    Q_UNUSED(name)
    Q_UNUSED(pictureDirectories)
    return QVariant();
}

} // namespace proberesources
