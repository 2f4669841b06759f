#ifndef QUORVANE_GUI_ABSTRACT_CHANGENOTING_H
#define QUORVANE_GUI_ABSTRACT_CHANGENOTING_H

#include <QAbstractTextDocumentLayout>

// The layout of a copy of a document, on which an edit is made to learn what
// of its result a window lays out again: it lays nothing out, and notes
// where the document changed, as a document tells its layout once each edit
// ends. Qt lays out again every paragraph from the first position the
// document tells changed to the last, a table among them whole, whatever
// made them change: the text, a format, or a list that took a paragraph in
// or let one go.
class ChangeNoting : public QAbstractTextDocumentLayout
{
public:
    // What Qt lays out again, from the start of the first paragraph changed
    // (or of the frame of its outermost table) to the end of the last (or
    // just after its outermost table).
    struct Span
    {
        int start = 0;
        int end = 0;

        int units() const { return end - start; }
    };

    // The layout of `document`, once it gives it this one.
    explicit ChangeNoting(QTextDocument* document);

    // Notes only what changes from now on: a document given a layout has it
    // lay out all of it.
    void noteFromNow();

    // The first and the last position changed, in the document as it is
    // now; none for a document not changed.
    int from() const { return m_from; }
    int to() const { return m_to; }
    // The paragraphs from the first position changed to the last, a table
    // whole, in the document as it is now; none (empty) where it did not
    // change.
    Span span() const;

    void draw(QPainter*, PaintContext const&) override {}
    int hitTest(QPointF const&, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return QSizeF(); }
    QRectF frameBoundingRect(QTextFrame*) const override { return QRectF(); }
    QRectF blockBoundingRect(QTextBlock const&) const override { return QRectF(); }

protected:
    void documentChanged(int from, int, int added) override;

private:
    int m_from = -1;
    int m_to = -1;
};

#endif
