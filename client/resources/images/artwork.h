#ifndef QUORVANE_RESOURCES_IMAGES_ARTWORK_H
#define QUORVANE_RESOURCES_IMAGES_ARTWORK_H

#include <QImage>
#include <QString>

namespace images {
// Draws the client's own artwork, the pictures that are not icons: the
// log-on dialog's picture and the wizards' watermarks. A path that has no
// drawing gives a null image.
QImage DrawArtwork(QString const& path, int size);
} // namespace images

#endif
