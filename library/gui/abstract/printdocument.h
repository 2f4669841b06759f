#ifndef QUORVANE_GUI_ABSTRACT_PRINTDOCUMENT_H
#define QUORVANE_GUI_ABSTRACT_PRINTDOCUMENT_H

#include "gui/layoutprobe/linearlistdocument.h"

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>

// The document a print lays out in a thread of its own. It loads nothing a
// body names and never calls back into the window's document: it is given,
// as images, the pictures the window's document holds, loaded there by the
// rules every body is (bodyresources::Load), or, for a body the window
// shows as its text alone, the pictures loaded for the print by the same
// rules (PicturesNamedIn); and it shows the stand-in picture for any other
// name (a picture it could not find, Qt's layout would read from the file
// the name gives). While it reads its markup it gives no picture at all:
// the pictures read then are backgrounds, which Qt's reader keeps as
// pixmaps, and a pixmap is the window's thread's alone; a print leaves them
// out.
class PrintDocument : public LinearListDocument
{
public:
    using Pictures = QHash<QUrl, QImage>;

    explicit PrintDocument(Pictures pictures = Pictures());

    // The pictures `document` names, as it holds them, or loads them now:
    // in the window's thread.
    static Pictures PicturesOf(QTextDocument const& document);
    // The pictures `document` names, loaded now from `pictureDirectories` as
    // a window's document loads a body's (bodyresources::DocumentPictures):
    // each sized before it is decoded, and all of them together within what
    // a window's document may hold, those past it the stand-in. For a body
    // whose formatting the window never laid out, so that it holds none of
    // its pictures; in any thread.
    static Pictures PicturesNamedIn(QTextDocument const& document, QStringList const& pictureDirectories);

    // Reads the markup of a body (see the class).
    void readHtml(QString const& html);
    // Gives the document the pictures it shows, before it is laid out.
    void setPictures(Pictures pictures) { m_pictures = std::move(pictures); }

protected:
    QVariant loadResource(int type, QUrl const& name) override;

private:
    Pictures m_pictures;
    bool m_reading = false;
};

#endif
