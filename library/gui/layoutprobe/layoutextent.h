#ifndef QUORVANE_GUI_LAYOUTPROBE_LAYOUTEXTENT_H
#define QUORVANE_GUI_LAYOUTPROBE_LAYOUTEXTENT_H

#include <QtGlobal>

class QTextDocument;

namespace layoutprobe {

// How far Qt's layout of a document reaches, in the pixels of the device it
// is laid out for, and whether Qt could hold it. Qt keeps its lengths in
// 26.6 fixed point: a layout that grows past 33,554,431 pixels wraps round
// to a negative height and page count, and past twice that back to positive
// ones, short of where its lines are; its print is blank, or holds some of
// its text. Each line lies a short way below the one before it however
// long the layout, so the lines, followed from one to the next, tell where
// the lowest of them really is, wrapped or not. The body gate judges the
// probe's layouts by it, on a screen or on pages, and a print its own.
struct LayoutExtent
{
    // Qt's height of the document: on pages, that of its pages (their
    // count times the height of one); otherwise its layout's.
    qreal height = 0;
    // Qt's count of the document's pages: one without pages.
    int pages = 1;
    // The top of the document's lowest line (the top of a table in it
    // counted as one), followed from line to line; as low as a number goes
    // where a step from one line to the next is as long as Qt paints a
    // layout (8,388,607 pixels), which leaves no telling where they are.
    qreal lowestLineTop = 0;

    // Whether Qt held the layout and it is at most `maximumHeight` tall
    // (far within what Qt holds): a page at least, and a height above
    // nothing, within the most, that reaches the lowest line.
    bool isWithin(qreal maximumHeight) const;
};

// The extent of `document`, laid out whole (it is, if it was not).
LayoutExtent ExtentOf(QTextDocument const& document);

} // namespace layoutprobe

#endif
