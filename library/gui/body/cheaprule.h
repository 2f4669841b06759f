#ifndef QUORVANE_GUI_BODY_CHEAPRULE_H
#define QUORVANE_GUI_BODY_CHEAPRULE_H

#include "gui/body/boundedbody.h"

namespace bodygate {

// The most UTF-16 code units a body laid out without measuring may hold.
int const MaximumCheapCharacters = 4096;

// The longest paragraph, in UTF-16 units, of a body laid out without
// measuring where its user may edit it, and that any paragraph an edit made
// at once changes may end up as (EditedUnits, gui/abstract/documentedit.h).
// At each key and each blink Qt lays out again, whole, the paragraph the
// cursor is in, in a time that grows with its units times its lines: each
// line is broken from runs of the whole paragraph, and a line may hold as
// little as one letter at any width, letters of 72 points wider than half
// the line, of scripts written either way or of alternating fonts. Such a
// paragraph of this many units costs a key 20 to 26 ms, whatever the width;
// of twice as many, 70 to 95 ms, and with the widest letters of DejaVu Sans
// still 50 ms at 400 pixels and 30 ms at 624, more in fonts of wider
// letters: no width of an editor bounds it.
int const MaximumCheapParagraph = 512;

// Whether the markup of a bounded body asks for nothing beyond what its
// text costs to lay out, however long: what IsTriviallyCheap() asks of a
// body but its size. No table, nothing it would load or float, and every
// tag, attribute and style one the editor writes, within the bounds on
// sizes, margins and indents. An edit of a few short paragraphs is made at
// once only where the formats they end up with pass it.
bool HasCheapFormats(BoundedBody const& body);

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

// Whether a bounded body is so cheap that an edit of it costs little too,
// so that a widget that lets the user edit it lays it out at once, at
// whatever width it has: trivially cheap, and none of its paragraphs, as
// the layout reads them, longer than MaximumCheapParagraph. Its markup is
// read into a document that loads nothing and is laid out nowhere.
bool IsTriviallyCheapToEdit(BoundedBody const& body);

} // namespace bodygate

#endif
