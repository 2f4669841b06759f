#ifndef QUORVANE_GUI_ABSTRACT_PRINTDOCUMENT_H
#define QUORVANE_GUI_ABSTRACT_PRINTDOCUMENT_H

#include <QHash>
#include <QImage>
#include "gui/layoutprobe/linearlistdocument.h"

#include <QTextDocument>
#include <QUrl>

// The document a print lays out in a thread of its own. It loads nothing a
// body names and never calls back into the window's document: it is given,
// as images, the pictures the window's document holds, loaded there by the
// rules every body is (bodyresources::Load), and shows the stand-in picture
// for any other name (a picture it could not find, Qt's layout would read
// from the file the name gives). While it reads its markup it gives no
// picture at all: the pictures read then are backgrounds, which Qt's reader
// keeps as pixmaps, and a pixmap is the window's thread's alone; a print
// leaves them out.
class PrintDocument : public LinearListDocument
{
public:
    using Pictures = QHash<QUrl, QImage>;

    explicit PrintDocument(Pictures pictures = Pictures());

    // The pictures `document` names, as it holds them, or loads them now:
    // in the window's thread.
    static Pictures PicturesOf(QTextDocument const& document);

    // Reads the markup of a body (see the class).
    void readHtml(QString const& html);

protected:
    QVariant loadResource(int type, QUrl const& name) override;

private:
    Pictures const m_pictures;
    bool m_reading = false;
};

#endif
