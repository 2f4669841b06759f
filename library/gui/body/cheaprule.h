#ifndef QUORVANE_GUI_BODY_CHEAPRULE_H
#define QUORVANE_GUI_BODY_CHEAPRULE_H

#include "gui/body/boundedbody.h"

namespace bodygate {

// The most UTF-16 code units a body laid out without measuring may hold.
int const MaximumCheapCharacters = 4096;

// Whether a bounded body is so small and so plain that its layout costs
// little whatever it holds, so that a window lays it out at once, without
// asking the layout probe, at whatever width the window has: a few KB
// within the budget, no table (a float, a span or a nesting of cells is
// what multiplies a layout's cost), nothing it would load or float (no
// picture, background, style sheet file or URL), and nothing that could
// make a line or a block tall: its tags are read strictly, and only the
// elements, attributes and styles the editor writes are taken, with sizes,
// margins and indents within small bounds. Its nesting and its own style
// sheet are bounded already. The words are looked for anywhere, in text
// too: a body that merely mentions one, or holds markup the rule does not
// read, is measured, which costs a round trip, never a stall.
bool IsTriviallyCheap(BoundedBody const& body);

} // namespace bodygate

#endif
