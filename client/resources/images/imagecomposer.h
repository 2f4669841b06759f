#ifndef QUORVANE_RESOURCES_IMAGES_IMAGECOMPOSER_H
#define QUORVANE_RESOURCES_IMAGES_IMAGECOMPOSER_H

#include "resources/images/imagetable.h"

#include <QImage>
#include <QString>

namespace images {
// Makes the image of a row of the table: the base picture, tinted when the
// row says so, with the overlay scaled to half size into its corner; an
// artwork row is drawn by the client's own code.
class ImageComposer
{
public:
    ImageComposer(ImageTable const& table, QString const& themeDirectory);

    // A null image, with the fault in error, when a picture is missing.
    QImage compose(ImageRow const& row, QString* error) const;

private:
    // A theme picture at the given size, or the image of the row it names
    // scaled to that size.
    QImage source(QString const& name, int size, QString* error) const;

    ImageTable const& m_table;
    const QString m_themeDirectory;
};
} // namespace images

#endif
