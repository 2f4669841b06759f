#ifndef QUORVANE_RESOURCES_IMAGES_IMAGETABLE_H
#define QUORVANE_RESOURCES_IMAGES_IMAGETABLE_H

#include <QColor>
#include <QString>

#include <vector>

// The table of the client's images (icons.csv): how each image is made from
// the theme's pictures, or that it is the client's own artwork.
namespace images {
struct ImageRow
{
    QString path; // resource path, without the leading ':'
    int size = 0; // width and height in pixels
    QString base; // "artwork", a theme picture or the path of a row above
    QString overlay; // empty, a theme picture or the path of a row above
    Qt::Corner corner = Qt::BottomRightCorner;
    QColor tint; // invalid when the base keeps its colours

    bool isArtwork() const;
    // The overlay is drawn at half the row's size.
    int overlaySize() const;
};

// A source of a row names another row when it is a resource path; otherwise
// it names a theme picture "context/name".
bool NamesRow(QString const& source);

// The file of a theme picture at a size, below the vendored theme directory.
QString ThemeFile(QString const& themeDirectory, QString const& picture, int size);

class ImageTable
{
public:
    // Reads the table. A malformed row, a duplicate path or a row source that
    // is not a row listed above gives false and describes the fault in
    // error, so that a broken table stops the build with a readable message.
    bool load(QString const& fileName, QString* error);

    std::vector<ImageRow> const& rows() const;
    // The row of a path, or nullptr.
    ImageRow const* find(QString const& path) const;

private:
    std::vector<ImageRow> m_rows;
};
} // namespace images

#endif
