#include "gui/layoutprobe/layoutextent.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace layoutprobe {

namespace {

// Where Qt's lengths wrap round: 2^32 sixty-fourths of a pixel.
qreal const WrapPeriod = 67108864;

// The most Qt paints of a layout, from its top (QFIXED_MAX): a line that
// far below the one before it is left out unpainted, and one that far above
// it was taken round by a wrap.
qreal const PaintedHeight = 8388607;

// Follows the places down a layout, as Qt gives them, each a short step from
// the one before (a line, a margin, a page, a table), wrapped or not: the
// shorter way round the wrap.
class Descent
{
public:
    // False, and nothing followed any more, where the step is as long as
    // Qt paints a layout: that leaves no telling where the place is.
    bool follow(qreal place)
    {
        qreal const step = std::remainder(place - m_placed, WrapPeriod);
        if (!m_lost && qAbs(step) > PaintedHeight) {
            m_lost = true;
        }
        if (m_lost) {
            return false;
        }
        m_placed = place;
        m_reached += step;
        m_lowest = qMax(m_lowest, m_reached);
        return true;
    }

    // The lowest place followed; as low as a number goes, where the places
    // were lost.
    qreal lowest() const { return m_lost ? std::numeric_limits<qreal>::max() : m_lowest; }

private:
    qreal m_placed = 0;
    qreal m_reached = 0;
    qreal m_lowest = 0;
    bool m_lost = false;
};

} // namespace

bool LayoutExtent::isWithin(qreal maximumHeight) const
{
    return pages >= 1 && height > 0 && height <= maximumHeight && lowestLineTop <= height;
}

LayoutExtent ExtentOf(QTextDocument const& document)
{
    QAbstractTextDocumentLayout* const layout = document.documentLayout();
    LayoutExtent extent;
    extent.pages = document.pageCount();
    qreal const pageHeight = document.pageSize().height();
    extent.height = pageHeight > 0 ? extent.pages * pageHeight : layout->documentSize().height();
    // The document's own flow, line by line; a frame in it (a table) by its
    // top, the next line lying past its rows.
    Descent descent;
    for (QTextFrame::iterator part = document.rootFrame()->begin(); !part.atEnd(); ++part) {
        if (QTextFrame* const frame = part.currentFrame()) {
            descent.follow(layout->frameBoundingRect(frame).top());
            continue;
        }
        QTextBlock const block = part.currentBlock();
        QTextLayout const* const lines = block.layout();
        if (!block.isVisible() || !lines) {
            continue;
        }
        // Where the block's lines are placed from.
        qreal const blockTop = layout->blockBoundingRect(block).top();
        for (int index = 0; index < lines->lineCount() && descent.follow(blockTop + lines->lineAt(index).y());
             ++index) {}
    }
    extent.lowestLineTop = descent.lowest();
    return extent;
}

} // namespace layoutprobe
