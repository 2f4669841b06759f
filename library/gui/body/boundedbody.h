#ifndef QUORVANE_GUI_BODY_BOUNDEDBODY_H
#define QUORVANE_GUI_BODY_BOUNDEDBODY_H

#include <QString>

// What a body passes before it is laid out: the bounds on its nesting and
// its style sheets, the layout's budget, and Bounded(), which applies them.
//
// The bound on how deeply the markup of a body may nest before it is laid
// out. The text layout's time doubles and more with every table nested in
// a table cell, and its reader of HTML takes time in proportion to the depth
// of every element it reads: a message of a few hundred bytes would stall a
// window for hours.
//
// The markup is read by the rules of the text layout's own reader of HTML
// (Qt 5.15's), which decide where each tag ends and which element an
// element ends up in: it closes some elements by itself (a paragraph ends
// one before it, a cell goes into the nearest row) and adds a table and a
// row around a cell that has none. What the reading cannot follow exactly
// is left out, so that it never takes markup for shallower than the layout
// will.
namespace bodygate {

// Tables nested in more tables than this are flattened into the cell that
// holds them: their own table, row and cell tags are left out, their content
// stays.
int const MaximumTableDepth = 8;

// Elements nested deeper than this (table rows and cells not counted, the
// table itself counted once) are flattened into the element that holds them.
int const MaximumElementDepth = 32;

// Style sheets keep their first rules up to these many selectors and
// characters, over all sheets of a body: every rule is tried on every
// element.
int const MaximumSheetSelectors = 16;
int const MaximumSheetCharacters = 1024;

// The most a body may cost to be laid out as it is, in the unit of
// LayoutCostOf(): about what eight MiB of text in paragraphs costs.
double const LayoutBudget = 26e6;

// What the estimate alone keeps out of a measured layout: the estimate
// counts what is known to cost, and is exact within a small factor for
// those shapes, so a body estimated at many budgets is not worth a probe.
double const FarOverBudget = 8 * LayoutBudget;

// What laying the markup out costs, as estimated from one reading of it,
// in a unit of about 75 nanoseconds of a reader's time on a desktop
// processor of 2020.
double LayoutCostOf(QString const& html);

// A body made ready to be laid out.
struct BoundedBody
{
    // The markup to lay out.
    QString html;
    // True when laying the body out as it is would cost more than the
    // budget: `html` then holds the body's text only, in its paragraphs
    // (but see Layout::Measured).
    bool textOnly = false;
    // True when the body most likely lays out taller than a window, so
    // that a reader needs its vertical scroll bar.
    bool tall = false;
    // The body's text alone, in its paragraphs, whatever its cost: what a
    // window shows while it waits to learn what the formatting costs.
    QString text;
    // What the estimate says laying `html` out costs, and whether the
    // layout's reader finds a table in it (around a stray cell too).
    double cost = 0;
    bool hasTables = false;
};

// The markup with the tags of every element past the bounds left out, and
// their end tags with them; everything else stays as it is. Markup within
// the bounds comes back unchanged, character for character, unless it holds
// tags no body written by this program has, which are left out as well:
// tags of elements the layout does not know, end tags of elements that hold
// nothing ("</br>") and tags named with named character entities.
// Where the text ended in a tag followed by left-out tags only, an empty
// comment after it keeps the layout reading that tag as before.
// Should the layout's reader still nest the tables of the result past the
// bound (it adds tables around stray cells by rules not all followed here),
// every tag is left out and the text alone comes back.
//
// With Layout::Measured, the caller measures the layout of what comes back
// before a window lays it out (BodyGate): `html` is then the bounded markup
// in any case, `textOnly` says only that the estimate finds it far over the
// budget (FarOverBudget), not worth measuring unless the user asks, and the
// depth to which the layout's reader nests the tables is left to that
// measurement, which reads them as the layout does.
enum class Layout
{
    Trusted,
    Measured
};
BoundedBody Bounded(QString const& html, Layout layout = Layout::Trusted);

} // namespace bodygate

#endif
