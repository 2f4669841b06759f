#ifndef QUORVANE_GUI_BODY_BODYRESOURCES_H
#define QUORVANE_GUI_BODY_BODYRESOURCES_H

#include <QHash>
#include <QImage>
#include <QSize>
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
// Nor does a body hold pictures without end: a window keeps each picture as
// a pixmap of the screen's depth, 64 MiB for one at the cap whatever the
// picture's own depth (one bit a pixel takes 2 MiB decoded), so what one
// document's pictures hold together is counted (DocumentPictures), and a
// picture past MaximumPictureBytes is the stand-in.
//
// Depends on Qt alone, so that a program which lays a body out on its own
// loads by exactly the same rules as the window that shows it.
namespace bodyresources {

// The largest width and height of a picture decoded as it is: at this size
// it holds 64 MiB.
int const MaximumPictureSide = 4096;

// The most the pictures of one document may hold together, as a window holds
// them (HeldBytes). One picture at MaximumPictureSide fits, so that the cap
// of its sides still says what a single picture may be. A window grows by at
// most 300 MB while it shows a body, layout included, and some windows show
// two documents at once (an editor and a revision of it): their pictures take
// 128 MiB at most, which leaves the rest to the layout of their text.
qint64 const MaximumPictureBytes = 64LL * 1024 * 1024;

// What a decoded picture of this size holds once a window keeps it, as the
// pixmap QPixmap::fromImage makes of it: on the X11 and offscreen platforms
// 32 bits a pixel whatever the picture's own depth, on every screen of 24
// bits or more (the offscreen one included), and fewer on one of 16. Counted
// at 32 everywhere, so that the layout probe, whose screen is offscreen,
// counts as every window does.
qint64 HeldBytes(QSize const& size);

enum class Outcome
{
    // What the name holds, as it is.
    Loaded,
    // A picture larger than the cap, decoded at a size within it.
    Scaled,
    // A picture larger than the cap that its format cannot decode smaller:
    // the stand-in.
    TooLarge,
    // A picture that would take what its document's pictures hold past
    // MaximumPictureBytes: the stand-in.
    OverTotal,
    // A name a body may not use, or one that holds nothing that can be read
    // (or whose size cannot): the stand-in for a picture, nothing otherwise.
    Refused,
};

struct Resource
{
    // For a picture (QTextDocument::ImageResource) the picture decoded, never
    // null, so that nothing downstream decodes or looks for the name again: a
    // QImage from Load, kept as a window keeps it from DocumentPictures; for
    // any other resource its content as bytes, or null.
    QVariant content;
    Outcome outcome;
    // HeldBytes of the picture loaded; nothing for the stand-in, which is
    // one picture shared by every name that shows it, nor for anything else.
    qint64 heldBytes = 0;
};

// What a body's name holds, as a QTextDocument::ResourceType: the policy of
// QTextDocument::loadResource for bodies. The picture directories are those
// a "pictures:NAME" is looked up in, in order. A picture is decoded only when
// it holds no more than `room` bytes (HeldBytes), what is left of its
// document's MaximumPictureBytes.
Resource Load(int type, QUrl const& name, QStringList const& pictureDirectories, qint64 room = MaximumPictureBytes);

// What one document holds of the pictures it loaded, with their total capped:
// the policy of loadResource for a document that shows a body, as in the
// window so in the layout probe, which thereby measures what the window will
// hold. Pictures are counted as the document asks for them, and the first
// ones past the cap are the stand-in: backgrounds as the body is read, then
// pictures of no given size as it is laid out, and the others as they are
// first drawn (in the probe, which lays the body out on a device of its own,
// as it is laid out too).
class DocumentPictures
{
public:
    // What the name holds, by Load within what is left of the cap, and a
    // picture as the window keeps it (a pixmap, where the thread can make
    // one). A name loaded again counts once, by what it holds now: a
    // document keeps one resource a name.
    Resource load(int type, QUrl const& name, QStringList const& pictureDirectories);

    qint64 heldBytes() const { return m_heldBytes; }
    // The names of the pictures loaded since the count started, the stand-ins
    // included.
    QList<QUrl> names() const { return m_held.keys(); }
    // The document let go of its pictures: the count starts again.
    void clear();

private:
    qint64 m_heldBytes = 0;
    QHash<QUrl, qint64> m_held;
};

// Shown in place of a picture that may not or cannot be loaded; small, and
// the same picture (QImage::cacheKey) every time.
QImage const& StandInPicture();

} // namespace bodyresources

#endif
