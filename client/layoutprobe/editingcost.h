#ifndef QUORVANE_CLIENT_LAYOUTPROBE_EDITINGCOST_H
#define QUORVANE_CLIENT_LAYOUTPROBE_EDITINGCOST_H

#include "gui/layoutprobe/layoutrequest.h"

#include <vector>

class QImage;
class QString;
class QTextDocument;

// What editing a body costs in a window, where its user may edit it. At a
// keystroke Qt lays out again, at once, the whole block the cursor is in
// (for a cell of a table, the whole outermost table) and moves every block
// after it, then paints the screen; at each blink of the cursor, twice a
// second, it paints the cursor's place, which shapes again the whole run of
// text of the cursor's line. Neither depends on the body's length alone: a
// long unbroken run costs many times what as many words do, and a table of
// short cells as much as its whole text.
namespace editingcost {

// Where an edit may cost much: a document position, and the processor time
// the layout took in the step that laid it out (0 where it was not noted).
struct Place
{
    int position = 0;
    double layoutMilliseconds = 0;
    // The step laid out nothing else: an edit there lays all of it out
    // again.
    bool alone = false;
};

// Gives `document`, given its width, the body `html` and lays it out to its
// end in the steps Qt's own layout takes (each up to a point some 2,000 pixels further
// down, a table whole), as a window's layout does, and gives the places an
// edit costs most, by the time the steps took: the start of the document,
// whose edits move every block after it, then, costliest step first, each
// top-level table and the longest block of each step that took over
// `noticedMilliseconds`.
std::vector<Place> LayOutInSteps(QTextDocument& document, QString const& html, double noticedMilliseconds);

// The processor time of the costliest edit at `places`, taken in turn: a
// character typed and the screen painted around it, a second of the
// cursor's blinking there, and the character undone and the screen painted
// again. It stops at the first place over `request.editingTimeLimit`, and
// measures at most a few places: past them, a place laid out alone in a
// step that took longer than the limit counts at that time, the least an
// edit there costs. `screen` is a canvas of the request's viewport.
double CostliestEdit(QTextDocument& document,
                     std::vector<Place> const& places,
                     layoutprobe::LayoutRequest const& request,
                     QImage& screen);

} // namespace editingcost

#endif
