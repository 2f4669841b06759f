#ifndef QUORVANE_GUI_ABSTRACT_TEXTFORMFILL_H
#define QUORVANE_GUI_ABSTRACT_TEXTFORMFILL_H

#include "gui/body/textformpieces.h"

#include <QObject>
#include <QString>
#include <QTextBlockFormat>
#include <QTimer>

class QFont;
class QTextDocument;

// What a text-only form (a body's text in paragraphs, BoundedBody::text)
// costs to lay out grows with its length alone, but no more than that: at a
// narrow width its lines are many, and a document taller than Qt's layout
// holds (8,388,607 pixels) never finishes laying out. So the form goes into
// a document a piece at a time, each piece laid out as it goes in, and no
// further than a height limit: every line is given one fixed height, so that
// a piece of so many units adds at most so much height, and the piece that
// could take the document past the limit is left out with all that follows.
namespace textform {

// The block format of the text-only form in a document with `font`, in the
// pixels of a screen, which a layout on a printer scales: lines of one fixed
// height, the font's line spacing, and a gap after each paragraph.
QTextBlockFormat BlockFormat(QFont const& font);

// The most height one UTF-16 unit of a piece may add to a document whose
// blocks have `format` (a line, a paragraph's gap, and what a line moved
// past the foot of a page leaves empty), in the pixels of a device with
// `scale` times a screen's dots per inch.
qreal HeightPerUnit(QTextBlockFormat const& format, qreal scale = 1);

// The units of the pieces that add at most an eighth of `heightLimit`.
int PieceUnits(QTextBlockFormat const& format, qreal heightLimit, qreal scale = 1);

// Puts a piece of the form at the end of `document`, its blocks in `format`,
// in one edit, which the document lays out once.
void Append(QTextDocument& document, QStringRef const& piece, QTextBlockFormat const& format);

// Puts a text-only form into a document (empty, with its width set) from the
// event loop, as many pieces at a time as take a few milliseconds, so that
// a window that shows the document answers between them; the first piece
// goes in at once. The document's undo history and modified state are
// left as they were.
class Fill : public QObject
{
    Q_OBJECT

public:
    Fill(QTextDocument& document, QString const& text, qreal heightLimit);

    // Puts the first piece in now, the others later.
    void start();
    // Stops where it is.
    void stop();

    bool isRunning() const { return m_running; }
    // All the text is in.
    bool isWhole() const { return m_whole; }
    // The text was cut where more would have passed the height limit.
    bool isCut() const { return m_cut; }

signals:
    // Once, when the text is in, whole or cut.
    void finished();

private:
    void step();
    bool putNextPiece();
    void finish(bool cut);

    QTextDocument& m_document;
    bodygate::TextFormPieces m_pieces;
    QTextBlockFormat const m_format;
    qreal const m_heightLimit;
    qreal const m_pieceHeight;
    QTimer m_next;
    bool m_running = false;
    bool m_whole = false;
    bool m_cut = false;
};

} // namespace textform

#endif
