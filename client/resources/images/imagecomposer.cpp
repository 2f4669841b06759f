/*
 * Builds the picture of one table row by painting its sources onto a square transparent canvas.
 * compose asks source for the base and the overlay, and source calls compose again when a name is
 * the path of another row, so images can be stacked. For a loaded table this recursion ends,
 * because ImageTable::load refuses a source that is not an earlier row. When a source fails, its
 * null image is passed back up and nothing is painted.
 */
#include "resources/images/imagecomposer.h"

#include "resources/images/artwork.h"

#include <QPainter>

namespace images {
namespace {
QPoint cornerPosition(Qt::Corner corner, int size, int overlaySize)
{
    // With a size of 32 and an overlay of 16, far is 16, so a bottom-right overlay starts at (16,
    // 16) and ends flush with both edges.
    int const far = size - overlaySize;
    switch (corner) {
    case Qt::TopLeftCorner:
        return QPoint(0, 0);
    case Qt::TopRightCorner:
        return QPoint(far, 0);
    case Qt::BottomLeftCorner:
        return QPoint(0, far);
    case Qt::BottomRightCorner:
        break;
    }
    return QPoint(far, far);
}
} // namespace

ImageComposer::ImageComposer(ImageTable const& table, QString const& themeDirectory)
    : m_table(table)
    , m_themeDirectory(themeDirectory)
{
}

QImage ImageComposer::compose(ImageRow const& row, QString* error) const
{
    if (row.isArtwork()) {
        const QImage artwork = DrawArtwork(row.path, row.size);
        if (artwork.isNull()) {
            *error = QStringLiteral("no artwork is drawn for %1").arg(row.path);
        }
        return artwork;
    }
    const QImage base = source(row.base, row.size, error);
    if (base.isNull()) {
        return QImage();
    }
    QImage overlay;
    // The overlay is fetched before painting starts, so a missing one fails the row instead of
    // yielding a picture without it.
    if (!row.overlay.isEmpty()) {
        overlay = source(row.overlay, row.overlaySize(), error);
        if (overlay.isNull()) {
            return QImage();
        }
    }
    QImage image(row.size, row.size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and SourceAtop below depends on the alpha being
    // zero outside the base.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(0, 0, base);
    if (row.tint.isValid()) {
        // Laid only where the base is drawn, half covering it, so that the
        // picture still shows through the colour.
        QColor tint = row.tint;
        tint.setAlphaF(0.55);
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.fillRect(image.rect(), tint);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (!overlay.isNull()) {
        painter.drawImage(cornerPosition(row.corner, row.size, row.overlaySize()), overlay);
    }
    painter.end();
    return image;
}

QImage ImageComposer::source(QString const& name, int size, QString* error) const
{
    if (NamesRow(name)) {
        ImageRow const* row = m_table.find(name);
        if (!row) {
            *error = QStringLiteral("no row %1").arg(name);
            return QImage();
        }
        const QImage image = compose(*row, error);
        if (image.isNull() || image.width() == size) {
            return image;
        }
        return image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // Theme pictures are not scaled: the overlay of a 48 pixel row needs the file in the 24x24
    // directory.
    const QString fileName = ThemeFile(m_themeDirectory, name, size);
    const QImage picture(fileName);
    if (picture.isNull()) {
        *error = QStringLiteral("the theme picture %1 is missing: run scripts/vendor-icons.sh").arg(fileName);
    } else if (picture.size() != QSize(size, size)) {
        *error = QStringLiteral("the theme picture %1 is not %2 pixels wide and high").arg(fileName).arg(size);
        return QImage();
    }
    return picture;
}
} // namespace images
