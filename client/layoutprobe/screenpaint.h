#ifndef QUORVANE_CLIENT_LAYOUTPROBE_SCREENPAINT_H
#define QUORVANE_CLIENT_LAYOUTPROBE_SCREENPAINT_H

#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <vector>

class QImage;
class QRectF;
class QTextDocument;

// What a window pays to paint the screens of a body laid out, wherever its
// user scrolls or types: a window paints each screen as it comes into view,
// and around the cursor at every key.
namespace screenpaint {

// The ink (screenink.h) two screens that follow each other may show before
// each is painted and timed. On the machine the probe was measured on, a
// screen takes about 1 ms to paint and at most some 0.6 µs a letter of its
// ink more, among the shapes of stacked ink measured (tiny letters and huge
// ones, lines of no height, negative spacing and margins, lines of a letter,
// runs of formats and backgrounds of their own, tables and their borders,
// lists and their marks, pictures large and small, drawn from large ones),
// the dearest a screen of letters a hundred pixels high drawn from their
// outlines; 2 µs a letter where each letter's direction alternates, which has
// each drawn apart, and 6 µs a letter the first time the window draws it at
// its size. Two screens below this take about 12 ms to paint, and 35 ms
// where every letter alternates its direction: within what an edit may take;
// up to 100 ms where every letter is new to the window: within what a
// screen's paint may take. Ordinary text, ten points high, shows some 1,500 a
// screen.
double const DenseScreenInk = 16384;

// Paints what `clip` holds of the document, the cursor at `cursor` (none
// for -1), on the screen, whose top is at `top`, as the text edit paints
// its viewport.
void Paint(QTextDocument& document, QImage& screen, qreal top, QRectF const& clip, int cursor);

// The screens of a body laid out, one below the other from its top, each of
// the viewport's height, with the processor time each one that shows much
// ink takes to paint.
class DenseScreens
{
public:
    // Paints, on `screen`, a canvas of the viewport's size, each screen of
    // `document` that shows with the next or the one before it more than
    // DenseScreenInk, from the top, until the processor time reaches `end` or
    // two that follow each other took more than `limit` together: the rest
    // are left unpainted.
    DenseScreens(QTextDocument& document, QImage& screen, int dotsPerInch, double limit, double end);

    // The processor time screen `index` took to paint: 0 for one that shows
    // little ink, or one past the document's end; `unpainted` for one left
    // unpainted.
    double at(std::size_t index, double unpainted) const;

    // The most two screens that follow each other took together, as a
    // window scrolled anywhere shows parts of two: what a screen of the body
    // may take to paint.
    double costliestPair(double unpainted) const;

private:
    std::vector<std::optional<double>> m_paints;
};

} // namespace screenpaint

#endif
