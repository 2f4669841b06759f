#ifndef QUORVANE_CLIENT_LAYOUTPROBE_EDITINGCOST_H
#define QUORVANE_CLIENT_LAYOUTPROBE_EDITINGCOST_H

#include "gui/layoutprobe/layoutrequest.h"

#include <QtGlobal>

#include <vector>

class QImage;
class QString;
class QTextDocument;

namespace screenpaint {
class DenseScreens;
}

// What editing a body costs in a window, where its user may edit it. At a
// keystroke Qt lays out again, at once, the whole block the cursor is in
// (for a cell of a table, the whole outermost table) and moves every block
// after it, then paints the screen; at each blink of the cursor, twice a
// second, it paints the cursor's place, which shapes again the whole run of
// text of the cursor's line. Neither depends on the body's length alone: a
// long unbroken run costs many times what as many words do, a paragraph
// that mixes scripts many times what as many letters of one script do, and
// a table of short cells as much as its whole text.
namespace editingcost {

// One of the items the document's root frame lays out in turn: a block, or
// a table (or another frame), which Qt lays out whole.
struct Item
{
    // The positions Qt lays out again when the item changes: from its first
    // to its last character (a block's separator left out, which belongs to
    // the next block's layout as much).
    int from = 0;
    int to = 0;
    // Where the cursor stands for an edit of it: the middle of a block, the
    // first cell of a table.
    int cursor = 0;
    // Where it is in the document, from its top to its bottom, in pixels.
    qreal top = 0;
    qreal bottom = 0;
};

// A step of the layout: the processor time it took and the items it laid
// out, in the document's order.
struct Step
{
    double milliseconds = 0;
    std::vector<Item> items;
};

// Gives `document`, given its width, the body `html` and lays it out to its
// end in the steps Qt's own layout takes (each up to a point some 2,000
// pixels further down, a table whole), as a window's layout does, timing
// each.
std::vector<Step> LayOutInSteps(QTextDocument& document, QString const& html);

// The processor time of the costliest edit of the document laid out in
// `steps`, or a bound of it: a character typed and the screen painted
// around it, a second of the cursor's blinking there, and the character
// undone and the screen painted again. Every item is bounded, by what its
// own layout costs as a key pays it, not by its length: the costliest are
// measured, the rest bounded from what their layout took. It gives the
// first cost or bound found over `request.editingTimeLimit`. It takes about
// the time the edits of a body within that limit take to measure
// (MaximumEditedPlaces places of EditsAPlace edits), or, after a layout
// that took `layoutMilliseconds`, longer than that, up to as long again
// (and never more than twice that time), which the body gate gives beyond
// the layout's limit: what it could not bound within that time counts at
// what it was bounded by so far. `screen` is a canvas of the request's
// viewport, and `denseScreens` the screens of the document painted and timed
// where they show much ink.
double CostliestEdit(QTextDocument& document,
                     std::vector<Step> const& steps,
                     double layoutMilliseconds,
                     layoutprobe::LayoutRequest const& request,
                     QImage& screen,
                     screenpaint::DenseScreens const& denseScreens);

} // namespace editingcost

#endif
