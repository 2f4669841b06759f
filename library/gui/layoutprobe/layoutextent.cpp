#include "gui/layoutprobe/layoutextent.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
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

} // namespace

bool LayoutExtent::isWithin(qreal maximumHeight) const
{
    return pages >= 1 && height > 0 && height <= maximumHeight && lowestLineTop <= height;
}

LayoutDescent::LayoutDescent(QTextDocument const& document)
    : m_layout(document.documentLayout())
{
}

std::optional<qreal> LayoutDescent::follow(QTextFrame::iterator const& item)
{
    qreal const before = m_reached;
    bool placedTop = false;
    qreal top = before;
    if (QTextFrame const* const frame = item.currentFrame()) {
        place(m_layout->frameBoundingRect(item.currentFrame()).top());
        placedTop = !m_lost;
        top = m_reached;
        followFrame(*frame);
    } else {
        QTextBlock const block = item.currentBlock();
        QTextLayout const* const lines = block.layout();
        if (block.isVisible() && lines && lines->lineCount() > 0) {
            place(m_layout->blockBoundingRect(block).top() + lines->lineAt(0).y());
            placedTop = !m_lost;
            top = m_reached;
        }
        followBlock(block);
    }
    if (m_lost && !placedTop) {
        return std::nullopt;
    }
    return top;
}

qreal LayoutDescent::lowest() const
{
    return m_lost ? std::numeric_limits<qreal>::max() : m_lowest;
}

void LayoutDescent::place(qreal place)
{
    if (m_lost) {
        return;
    }
    qreal const step = std::remainder(place - m_placed, WrapPeriod);
    if (qAbs(step) > PaintedHeight) {
        m_lost = true;
        return;
    }
    m_placed = place;
    m_reached += step;
    m_lowest = qMax(m_lowest, m_reached);
}

void LayoutDescent::followFrame(QTextFrame const& frame)
{
    // A table's cells lie in the document row by row, each cell's items in
    // turn: its lines go down a row's cells, back up to the row's top at
    // each cell, and on to the next row.
    for (QTextFrame::iterator item = frame.begin(); !item.atEnd() && !m_lost; ++item) {
        if (QTextFrame const* const inner = item.currentFrame()) {
            place(m_layout->frameBoundingRect(item.currentFrame()).top());
            followFrame(*inner);
        } else {
            followBlock(item.currentBlock());
        }
    }
}

void LayoutDescent::followBlock(QTextBlock const& block)
{
    QTextLayout const* const lines = block.layout();
    if (!block.isVisible() || !lines) {
        return;
    }
    // Where the block's lines are placed from.
    qreal const blockTop = m_layout->blockBoundingRect(block).top();
    for (int index = 0; index < lines->lineCount() && !m_lost; ++index) {
        place(blockTop + lines->lineAt(index).y());
    }
}

LayoutExtent ExtentOf(QTextDocument const& document)
{
    QAbstractTextDocumentLayout* const layout = document.documentLayout();
    LayoutExtent extent;
    extent.pages = document.pageCount();
    qreal const pageHeight = document.pageSize().height();
    extent.height = pageHeight > 0 ? extent.pages * pageHeight : layout->documentSize().height();
    LayoutDescent descent(document);
    for (QTextFrame::iterator item = document.rootFrame()->begin(); !item.atEnd() && descent.follow(item); ++item) {}
    extent.lowestLineTop = descent.lowest();
    return extent;
}

} // namespace layoutprobe
