#ifndef QUORVANE_GUI_BODY_BODYRESOURCES_H
#define QUORVANE_GUI_BODY_BODYRESOURCES_H

#include <QImage>
#include <QStringList>
#include <QUrl>
#include <QVariant>

// What a body (a document, a message) may load of the resources it names:
// the pictures, and the style sheets of a text document. A body may come
// from another user, so a name is not read from disk as it stands: a picture
// is the editor's "pictures:NAME", a bare file name looked up in the picture
// directories only; compiled-in resources (":/path", "qrc:/path") and data:
// URLs are embedded and load as usual. Any other name is refused.
//
// Nor is a picture decoded at any size: its size is read from its header
// first, and one wider or taller than MaximumPictureSide is decoded at a
// size within that only where its format draws it smaller as it decodes
// (SVG, JPEG); otherwise it is not decoded at all. A picture whose size
// cannot be read so is not decoded either: that of a compressed SVG, and
// that of an SVG which holds pictures of its own, which the SVG reader
// decodes at their full size, or reads from any file they name, to learn
// it. The stand-in picture shows in place of every picture not loaded.
//
// Depends on Qt alone, so that a program which lays a body out on its own
// loads by exactly the same rules as the window that shows it.
namespace bodyresources {

// The largest width and height of a picture decoded as it is: at this size
// it holds 64 MiB.
int const MaximumPictureSide = 4096;

enum class Outcome
{
    // What the name holds, as it is.
    Loaded,
    // A picture larger than the cap, decoded at a size within it.
    Scaled,
    // A picture larger than the cap that its format cannot decode smaller:
    // the stand-in.
    TooLarge,
    // A name a body may not use, or one that holds nothing that can be read
    // (or whose size cannot): the stand-in for a picture, nothing otherwise.
    Refused,
};

struct Resource
{
    // For a picture (QTextDocument::ImageResource) a decoded QImage, never
    // null, so that nothing downstream decodes or looks for the name again;
    // for any other resource its content as bytes, or null.
    QVariant content;
    Outcome outcome;
};

// What a body's name holds, as a QTextDocument::ResourceType: the policy of
// QTextDocument::loadResource for bodies. The picture directories are those
// a "pictures:NAME" is looked up in, in order.
Resource Load(int type, QUrl const& name, QStringList const& pictureDirectories);

// Shown in place of a picture that may not or cannot be loaded; small, and
// the same picture (QImage::cacheKey) every time.
QImage const& StandInPicture();

} // namespace bodyresources

#endif
