/*
 * Paints laid-out text documents page by page on a paged device, with a running number at the foot
 * of each page. The constructor fixes the geometry, setUp() gives it to a document before its
 * layout, and paint() relies on it to cut the layout into pages. paint() first counts the pages
 * that fall in the range, and only then opens the painter, so that a print without pages leaves
 * the device unpainted. The painter is not ended in paint(): painting ends when this object goes,
 * so one object serves one print.
 */
#include "gui/abstract/pagepainter.h"

#include "gui/abstract/printprogress.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>

namespace printing {

// QPrinter gives 0 for a page that was not set; the defaults then stand, so a range without an end
// runs to the last page.
PageRange PageRange::Of(QPrinter const& printer)
{
    PageRange range;
    if (printer.fromPage() > 0) {
        range.from = printer.fromPage();
    }
    if (printer.toPage() > 0) {
        range.to = printer.toPage();
    }
    return range;
}

PagePainter::PagePainter(QPagedPaintDevice& device, PrintSetup const& setup, PrintProgress& progress)
    : m_device(device)
    , m_setup(setup)
    , m_progress(progress)
{
    // Comes before m_body is measured, since the device's width and height can shrink with its
    // margins.
    if (device.pageLayout().margins(QPageLayout::Millimeter).isNull()) {
        device.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    }
    // Where QTextDocument::print puts its margins and page numbers.
    qreal const sourceDotsPerInch = setup.screenDotsPerInch;
    qreal const scaleX = device.logicalDpiX() / sourceDotsPerInch;
    qreal const scaleY = device.logicalDpiY() / sourceDotsPerInch;
    // At 96 dots per inch this is 75 pixels; on a 1200 dpi device the scale of 12.5 makes it 937.5
    // dots.
    m_margin = int((2 / 2.54) * sourceDotsPerInch);
    m_body = QRectF(0, 0, device.width(), device.height());
    m_pageNumber = QPointF(m_body.width() - m_margin * scaleX,
                           m_body.height() - m_margin * scaleY + QFontMetrics(setup.font, &device).ascent()
                               + 5 * device.logicalDpiY() / 72.0);
}

void PagePainter::setUp(QTextDocument& document) const
{
    // Makes the layout measure text with the device's metrics, so that its line breaks fit the
    // page as printed.
    document.documentLayout()->setPaintDevice(&m_device);
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setMargin(m_margin);
    document.rootFrame()->setFrameFormat(frame);
    document.setPageSize(m_body.size());
}

Outcome PagePainter::paint(std::vector<QTextDocument const*> const& documents)
{
    // The pages printed, numbered on from one document to the next.
    auto const printedOf = [this](int before, int pages) {
        // For the range 3 to 5, a document of 4 pages after 2 others gives 5 - 3 + 1 = 3; after 10
        // others it gives 5 - 11 + 1, below zero, hence the qMax.
        return qMax(0, qMin(m_setup.range.to, before + pages) - qMax(m_setup.range.from, before + 1) + 1);
    };
    int pages = 0;
    int before = 0;
    for (QTextDocument const* const document : documents) {
        // A page count Qt could not hold (below one) would print nothing
        // of the document and number the pages after it wrong.
        if (document->pageCount() < 1) {
            return Outcome::Failed;
        }
        pages += printedOf(before, document->pageCount());
        before += document->pageCount();
    }
    m_progress.setPageCount(before);
    // Nothing of the text on the pages of the range: a blank print, which
    // is none.
    if (pages == 0) {
        return Outcome::NoPageInRange;
    }
    if (!m_painter.begin(&m_device)) {
        return Outcome::Failed;
    }
    int printed = 0;
    before = 0;
    for (QTextDocument const* const document : documents) {
        int const count = document->pageCount();
        for (int page = 1; page <= count; ++page) {
            int const number = before + page;
            if (number < m_setup.range.from || number > m_setup.range.to) {
                continue;
            }
            if (m_progress.isCancelled()) {
                return Outcome::Cancelled;
            }
            // begin() has already opened the first page, so a new one is asked for only from the
            // second page printed, whatever its number.
            if (printed > 0 && !m_device.newPage()) {
                return Outcome::Failed;
            }
            m_progress.painting(++printed, pages);
            paintPage(*document, page, number);
        }
        before += count;
    }
    return Outcome::Printed;
}

void PagePainter::paintPage(QTextDocument const& document, int page, int number)
{
    m_painter.save();
    // The layout stacks a document's pages downwards: with a body 1000 high, page 3 starts at 2000
    // and is moved up by that much. `page` counts within the document, `number` across all of
    // them.
    QRectF const view(0, (page - 1) * m_body.height(), m_body.width(), m_body.height());
    m_painter.translate(m_body.left(), m_body.top() - view.top());
    m_painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&m_painter, context);
    m_painter.setClipping(false);
    m_painter.setFont(m_setup.font);
    QString const numberText = QString::number(number);
    // Right-aligned by its width; view.top() makes up for the translation still in force.
    m_painter.drawText(qRound(m_pageNumber.x() - m_painter.fontMetrics().horizontalAdvance(numberText)),
                       qRound(m_pageNumber.y() + view.top()), numberText);
    // Without this the next page's translation would add to this one's.
    m_painter.restore();
}

} // namespace printing
