/*
 * Finds which screens of a laid-out document are worth timing and measures them. The DenseScreens
 * constructor gets each screen's ink, paints the dense ones through Paint and stores their times
 * in m_paints. The two readers work from those stored times and paint nothing.
 */
#include "layoutprobe/screenpaint.h"

#include "layoutprobe/processortime.h"
#include "layoutprobe/screenink.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

namespace screenpaint {

void Paint(QTextDocument& document, QImage& screen, qreal top, QRectF const& clip, int cursor)
{
    QPainter painter(&screen);
    // `top` and `clip` are in document coordinates: with `top` 1200, what lies at 1250 lands on
    // row 50 of the image.
    painter.translate(0, -top);
    painter.fillRect(clip, Qt::white);
    QAbstractTextDocumentLayout::PaintContext context;
    context.cursorPosition = cursor;
    context.clip = clip;
    document.documentLayout()->draw(&painter, context);
}

DenseScreens::DenseScreens(QTextDocument& document, QImage& screen, int dotsPerInch, double limit, double end)
{
    std::vector<double> const ink = screenink::InkOfScreens(document, screen.size(), dotsPerInch);
    m_paints.assign(ink.size(), 0.0);
    qreal const height = screen.height();
    bool over = false;
    // With inks of 10000, 7000 and 2000, the first two screens make 17000 and are both painted;
    // the third reaches only 9000 and keeps its 0.
    for (std::size_t index = 0; index < ink.size(); ++index) {
        double const withBefore = ink[index] + (index > 0 ? ink[index - 1] : 0);
        double const withAfter = ink[index] + (index + 1 < ink.size() ? ink[index + 1] : 0);
        if (std::max(withBefore, withAfter) <= DenseScreenInk) {
            continue;
        }
        // The loop goes on after stopping to paint, so that later dense screens become empty
        // rather than keep a 0.
        if (over || processortime::Milliseconds() > end) {
            m_paints[index].reset();
            continue;
        }
        qreal const top = index * height;
        double const start = processortime::Milliseconds();
        Paint(document, screen, top, QRectF(0, top, screen.width(), height), -1);
        m_paints[index] = processortime::Milliseconds() - start;
        // Over the limit, the body is: what the screens after it take does
        // not change that.
        over = (index > 0 ? at(index - 1, 0) : 0) + at(index, 0) > limit;
    }
}

double DenseScreens::at(std::size_t index, double unpainted) const
{
    if (index >= m_paints.size()) {
        return 0;
    }
    return m_paints[index].value_or(unpainted);
}

double DenseScreens::costliestPair(double unpainted) const
{
    double most = 0;
    for (std::size_t index = 0; index < m_paints.size(); ++index) {
        most = std::max(most, at(index, unpainted) + at(index + 1, unpainted));
    }
    return most;
}

} // namespace screenpaint
