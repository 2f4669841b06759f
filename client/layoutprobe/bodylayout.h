#ifndef QUORVANE_CLIENT_LAYOUTPROBE_BODYLAYOUT_H
#define QUORVANE_CLIENT_LAYOUTPROBE_BODYLAYOUT_H

#include "gui/layoutprobe/layoutrequest.h"

// Lays one body out as a window does, and says what it cost.
namespace bodylayout {

// Screen: as a reader or editor shows the body, laid out to its end at the
// request's text width and fonts scaled to its dots per inch, and its first
// and its last screen painted (at the top, and as after End). Print: as the
// window prints it (printing::PrintFormatted), into a PDF kept in memory,
// at the printer's page layout and resolution, a body longer than a print
// may reach split into parts as the window splits it
// (layoutprobe::PartitionForPrint). Either way the report tells how far the
// layout reaches (layoutprobe::LayoutExtent; in parts, that of the tallest,
// or of an item that cannot be printed formatted), so that a layout Qt
// could not hold is told apart. On a screen, every screen of the body a
// window may have to paint as its user scrolls that shows much ink is
// painted and timed too (screenpaint.h). An editable request is laid out on
// the screen in the steps Qt's layout takes, timed, and once its screens are
// painted, what an edit costs where it costs most is measured
// (editingcost.h).
//
// The processor time is that of the layout and its first and last screens'
// paints, the other screens' paints and the edits measured after them
// apart, and the peak the most the probe has held resident since it
// started. When memory ran out (an allocation
// threw, or Qt warned that it gave a null object instead) the report says
// so and the layout counts as not done.
layoutprobe::LayoutReport LayOut(layoutprobe::LayoutRequest const& request);

} // namespace bodylayout

#endif
