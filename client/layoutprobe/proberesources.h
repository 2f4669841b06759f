#ifndef QUORVANE_CLIENT_LAYOUTPROBE_PROBERESOURCES_H
#define QUORVANE_CLIENT_LAYOUTPROBE_PROBERESOURCES_H

#include <QStringList>
#include <QUrl>
#include <QVariant>

// What a body may load in the probe, by the program's rules for the
// documents of its windows, so that the probe loads what a window would and
// no more.
namespace proberesources {

// The content of a resource a body names, other than a data: URL: a
// picture of the picture directories ("pictures:NAME"), or nothing. Null
// for a name that loads nothing; the document shows a stand-in picture
// instead.
QVariant Load(int type, QUrl const& name, QStringList const& pictureDirectories);

} // namespace proberesources

#endif
