#ifndef QUORVANE_GUI_LAYOUTPROBE_LAYOUTEXTENT_H
#define QUORVANE_GUI_LAYOUTPROBE_LAYOUTEXTENT_H

#include <QTextFrame>
#include <QtGlobal>

#include <optional>

class QAbstractTextDocumentLayout;
class QTextDocument;

namespace layoutprobe {

// How far Qt's layout of a document reaches, in the pixels of the device it
// is laid out for, and whether Qt could hold it. Qt keeps its lengths in
// 26.6 fixed point: a layout that grows past 33,554,431 pixels wraps round
// to a negative height and page count, and past twice that back to positive
// ones, short of where its lines are; its print is blank, or holds some of
// its text. A table whose cells grow that tall is collapsed by Qt to a
// sliver, its page count and height those of a short document, its cells'
// lines laid out far below them. Each line lies a short way below the one
// before it however long the layout, so the lines, followed from one to
// the next (LayoutDescent), tell where the lowest of them really is,
// wrapped or not. The body gate judges the probe's layouts by it, on a
// screen or on pages, and a print its own.
struct LayoutExtent
{
    // Qt's height of the document: on pages, that of its pages (their
    // count times the height of one); otherwise its layout's.
    qreal height = 0;
    // Qt's count of the document's pages: one without pages.
    int pages = 1;
    // The top of the document's lowest line, in its own flow and in the
    // cells of its tables, nested ones too, followed from line to line; as
    // low as a number goes where a step from one line to the next is as
    // long as Qt paints a layout (8,388,607 pixels), which leaves no telling
    // where they are.
    qreal lowestLineTop = 0;

    // Whether Qt held the layout and it is at most `maximumHeight` tall
    // (far within what Qt holds): a page at least, and a height above
    // nothing, within the most, that reaches the lowest line.
    bool isWithin(qreal maximumHeight) const;
};

// Follows a document's layout down, place by place, as Qt gives them: the
// lines of each paragraph, and a frame (a table) by its top, then the lines
// of its cells, row by row, and the frames within them. Each place lies a
// short step from the one before (a line, a margin, a page, a row, back up
// to the top of the next cell of a row), wrapped or not, so that following
// the shorter way round the wrap tells where each really lies. Costs a look
// at each line once.
class LayoutDescent
{
public:
    explicit LayoutDescent(QTextDocument const& document);

    // Follows an item of a frame (a paragraph, or a frame and all it
    // holds), the items before it followed first. Where its top really
    // lies (for an item that places nothing, such as a hidden paragraph,
    // where the last place followed lies), or nothing once the places are
    // lost: a step as long as Qt paints a layout leaves no telling where
    // they are, and nothing after it is followed.
    std::optional<qreal> follow(QTextFrame::iterator const& item);

    // The lowest place followed; as low as a number goes, where the places
    // were lost.
    qreal lowest() const;

private:
    void place(qreal place);
    void followFrame(QTextFrame const& frame);
    void followBlock(QTextBlock const& block);

    QAbstractTextDocumentLayout* const m_layout;
    qreal m_placed = 0;
    qreal m_reached = 0;
    qreal m_lowest = 0;
    bool m_lost = false;
};

// The extent of `document`, laid out whole (it is, if it was not).
LayoutExtent ExtentOf(QTextDocument const& document);

} // namespace layoutprobe

#endif
