#ifndef QUORVANE_GUI_ABSTRACT_PAGEPAINTER_H
#define QUORVANE_GUI_ABSTRACT_PAGEPAINTER_H

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <climits>
#include <vector>

class PrintProgress;
class QPagedPaintDevice;
class QPrinter;
class QTextDocument;

namespace printing {

// How a print ended.
enum class Outcome
{
    Printed,
    // Printed, but as the body's text alone: what was laid out formatted on
    // the pages could not be printed (see PrintFormatted).
    PrintedAsText,
    // The user cancelled it: it painted no more pages.
    Cancelled,
    // No page of the print lies in the range chosen: it painted nothing
    // (PrintProgress::pageCount() tells how many pages it has).
    NoPageInRange,
    // The device could not be painted on, or took no new page.
    Failed
};

// Whether a print ended with its pages printed, formatted or as its text.
inline bool IsPrinted(Outcome outcome)
{
    return outcome == Outcome::Printed || outcome == Outcome::PrintedAsText;
}

// The pages a print prints, numbered from 1: those the user chose in the
// print dialog (Of()), or all of them.
struct PageRange
{
    int from = 1;
    int to = INT_MAX;

    static PageRange Of(QPrinter const& printer);
};

// What a print takes of the window that runs it, in the window's thread:
// the font of its text and its page numbers, the pages the user chose, and
// the screen's dots per inch, which a document's lengths are given in.
struct PrintSetup
{
    QFont font;
    PageRange range;
    int screenDotsPerInch = 96;
};

// Paints documents on a device's pages as QTextDocument::print paints one:
// each laid out on the pages within margins of 2 cm (and the device given
// margins of 2 mm where it has none), a number in the print's font at the
// foot of each page, only the pages of the range; the pages of all the
// documents are numbered on from one to the next, and each starts on a page
// of its own. It lives in the thread that prints, which alone uses the
// device meanwhile, paints on it only once the documents are laid out (a
// print that lays out what it finally prints otherwise leaves the device
// as it was), and tells `progress` each page it paints.
class PagePainter
{
public:
    PagePainter(QPagedPaintDevice& device, PrintSetup const& setup, PrintProgress& progress);

    PagePainter(PagePainter const&) = delete;
    PagePainter& operator=(PagePainter const&) = delete;

    PageRange const& range() const { return m_setup.range; }

    // Sets `document` up to be laid out on the pages, at the device's
    // resolution: from then on it lays out what goes into it there.
    void setUp(QTextDocument& document) const;

    // Paints the pages of `documents`, each set up and laid out, in turn,
    // and tells `progress` how many pages they have; stops before a page
    // once the user cancelled. Paints nothing where no page lies in the
    // range (NoPageInRange), and fails, painting nothing, where the device
    // cannot be painted on or a document's page count is below one.
    Outcome paint(std::vector<QTextDocument const*> const& documents);

private:
    void paintPage(QTextDocument const& document, int page, int number);

    QPagedPaintDevice& m_device;
    PrintSetup const m_setup;
    PrintProgress& m_progress;
    QPainter m_painter;
    QRectF m_body;
    QPointF m_pageNumber;
    // 2 cm, in a screen's pixels, which the layout scales to the device's.
    int m_margin = 0;
};

} // namespace printing

#endif
