#ifndef QUORVANE_GUI_LAYOUTPROBE_PRINTPARTITION_H
#define QUORVANE_GUI_LAYOUTPROBE_PRINTPARTITION_H

#include "gui/layoutprobe/layoutextent.h"

#include <functional>
#include <memory>
#include <vector>

class QTextDocument;

namespace layoutprobe {

// The tallest a body printed formatted is laid out at, in the printer's
// pixels of its pages (their count times the height each is printed on): a
// longer body is printed in parts at most so tall. Printing lays the pages
// out one below the other, at the printer's resolution, and Qt paints no
// line of a paragraph whose top lies past 8,388,607 pixels (QFIXED_MAX:
// QTextLine::draw leaves out a layout placed past it) at any resolution:
// some 613 pages of A4 at 1200 dots per inch, past which every page holds
// its number alone. Half of that, as on a screen. The print and the layout
// probe split a body at it alike.
constexpr qreal MaximumPrintHeight = 4194304;

// How a print makes the documents of its parts (the window's print and the
// layout probe each theirs): as the whole body's was made, and laid out on
// the same pages.
struct PartDocuments
{
    // An empty document as the whole body's was made before its markup was
    // read into it: its default font and options, and the pictures it loads
    // or is given.
    std::function<std::unique_ptr<QTextDocument>()> make;
    // Sets a part filled up to be laid out on the pages, as the whole body
    // was: from then on it lays out there.
    std::function<void(QTextDocument&)> setUp;
    // Told, before each part is laid out, how many of the body's items are
    // done of all; false stops the partition where it is.
    std::function<bool(int done, int items)> goOn;
};

// What a body printed formatted is laid out as, once the whole of it laid
// out on the pages is not within the height a print may reach.
struct PrintPartition
{
    // The parts, in order, each set up and laid out on the pages and within
    // the height, to be printed one after the other, each from a page of its
    // own; none where the body cannot be printed formatted, or where the
    // partition was stopped.
    std::vector<std::unique_ptr<QTextDocument>> parts;
    // What decides it: the extent of the tallest part; where the body
    // cannot be printed formatted, that of an item of it that is not within
    // the height alone, or that Qt could not hold (LayoutExtent::isWithin).
    LayoutExtent extent;
    bool stopped = false;
};

// Splits a body printed formatted, `whole` as laid out on the pages, into
// parts within `maximumHeight` each, at its top-level items: the paragraphs
// and the tables of its root frame (a table with the paragraph its end
// starts). The whole is followed down once (LayoutDescent), its items
// gathered into parts by where they lie, each part made (`documents`), laid
// out alone and checked by its own extent, and split in two again where it
// is not within. Only an item not within on its own cannot be printed
// formatted, and then none is.
//
// A part is a copy of the body from its start to the part's last item,
// which keeps the formats of its first paragraph as Qt makes them for the
// body's first: the items before its own are taken out, each paragraph of
// them that belongs to a list the part goes on with (at the top level or in
// a table) leaving a hidden empty paragraph of that list in its place, so
// that the list goes on numbering its items where it is split. Each item is
// thus printed once, in order, with every format it has in the whole, but
// for a page break before a part's first item or after its last: each part
// begins a page of its own anyway. The work is a layout of the whole and of
// each part, and a copy of the body up to each part's end.
PrintPartition PartitionForPrint(QTextDocument& whole, qreal maximumHeight, PartDocuments const& documents);

} // namespace layoutprobe

#endif
