#include "layoutprobe/editingcost.h"

#include "layoutprobe/processortime.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>

namespace editingcost {

namespace {

// The places measured at most. Each within the limit costs about
// EditsAPlace times the limit to measure, so that a body that may be edited
// waits for them at most so long.
std::size_t const MeasuredPlaces = layoutprobe::MaximumEditedPlaces;

// The width of the place a blink of the cursor paints, in pixels: the
// cursor and the marks of direction beside it.
qreal const CursorPlaceWidth = 6;

// A step of the layout and what it laid out.
struct Step
{
    double milliseconds = 0;
    int items = 0;
    std::vector<int> tables;
    QTextBlock longestBlock;
};

bool IsLaidOut(QTextBlock const& block)
{
    return block.layout() && block.layout()->lineCount() > 0;
}

// The position nearest the middle of `block` where a cursor may stand.
int MiddleOf(QTextBlock const& block)
{
    QTextLayout const* const layout = block.layout();
    int offset = (block.length() - 1) / 2;
    while (offset > 0 && layout && !layout->isValidCursorPosition(offset)) {
        --offset;
    }
    return block.position() + offset;
}

// The line the cursor stands on at `position`, in the document's
// coordinates, as wide as the place a blink paints.
QRectF CursorPlace(QTextDocument& document, int position)
{
    QTextBlock const block = document.findBlock(position);
    QRectF const blockRect = document.documentLayout()->blockBoundingRect(block);
    QTextLine const line = block.layout()->lineForTextPosition(position - block.position());
    if (!line.isValid()) {
        return QRectF(blockRect.left(), blockRect.top(), CursorPlaceWidth, qMax<qreal>(blockRect.height(), 1));
    }
    qreal const x = blockRect.left() + line.cursorToX(position - block.position());
    return QRectF(x - CursorPlaceWidth / 2, blockRect.top() + line.y(), CursorPlaceWidth, line.height());
}

// Paints what `clip` holds of the document, the cursor at `cursor` (none
// for -1), on the screen, whose top is at `top`, as the text edit paints
// its viewport.
void Paint(QTextDocument& document, QImage& screen, qreal top, QRectF const& clip, int cursor)
{
    QPainter painter(&screen);
    painter.translate(0, -top);
    painter.fillRect(clip, Qt::white);
    QAbstractTextDocumentLayout::PaintContext context;
    context.cursorPosition = cursor;
    context.clip = clip;
    document.documentLayout()->draw(&painter, context);
}

// Paints the screen around the cursor at `position`: the text edit keeps
// the cursor in view and paints what the edit changed there.
void PaintAround(QTextDocument& document, QImage& screen, int position)
{
    QRectF const place = CursorPlace(document, position);
    qreal const top = qMax<qreal>(0, place.center().y() - screen.height() / 2.0);
    Paint(document, screen, top, QRectF(0, top, screen.width(), screen.height()), position);
}

// The costliest of the edits at `position`, or the first over the limit.
double EditAt(QTextDocument& document, int position, double limit, QImage& screen)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    double start = processortime::Milliseconds();
    // The layout lays the block, or the table, out again as the character
    // goes in.
    cursor.insertText(QStringLiteral("x"));
    PaintAround(document, screen, cursor.position());
    double const keystroke = processortime::Milliseconds() - start;
    if (keystroke > limit) {
        return keystroke;
    }
    start = processortime::Milliseconds();
    // A second of blinking: the cursor drawn, then its place painted
    // without it.
    QRectF const place = CursorPlace(document, cursor.position());
    qreal const top = qMax<qreal>(0, place.center().y() - screen.height() / 2.0);
    Paint(document, screen, top, place, cursor.position());
    Paint(document, screen, top, place, -1);
    double const blinking = processortime::Milliseconds() - start;
    if (blinking > limit) {
        return blinking;
    }
    start = processortime::Milliseconds();
    document.undo();
    PaintAround(document, screen, position);
    double const undone = processortime::Milliseconds() - start;
    return std::max({keystroke, blinking, undone});
}

} // namespace

std::vector<Place> LayOutInSteps(QTextDocument& document, QString const& html, double noticedMilliseconds)
{
    QAbstractTextDocumentLayout* const layout = document.documentLayout();
    // The first step is taken as the body goes in, and counted with its
    // reading.
    double const start = processortime::Milliseconds();
    document.setHtml(html);
    std::vector<Step> steps{Step{processortime::Milliseconds() - start, 0, {}, QTextBlock()}};
    QTextFrame* const root = document.rootFrame();
    for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it) {
        QTextFrame* const frame = it.currentFrame();
        QTextBlock const first = frame ? frame->firstCursorPosition().block() : it.currentBlock();
        if (!IsLaidOut(first)) {
            // Laid out up to this block, or this table, and on to where
            // Qt's layout ends its step.
            QTextBlock const last = frame ? frame->lastCursorPosition().block() : first;
            double const start = processortime::Milliseconds();
            layout->blockBoundingRect(last);
            steps.push_back(Step{processortime::Milliseconds() - start, 0, {}, QTextBlock()});
        }
        Step& step = steps.back();
        ++step.items;
        if (frame) {
            step.tables.push_back(frame->firstCursorPosition().position());
        } else if (!step.longestBlock.isValid() || first.length() > step.longestBlock.length()) {
            step.longestBlock = first;
        }
    }
    // Whatever Qt left for later.
    layout->documentSize();

    std::stable_sort(steps.begin(), steps.end(),
                     [](Step const& one, Step const& other) { return one.milliseconds > other.milliseconds; });
    // An edit at the start moves every block after it.
    std::vector<Place> places{Place{0, 0, false}};
    for (Step const& step : steps) {
        if (step.milliseconds <= noticedMilliseconds) {
            break;
        }
        bool const alone = step.items == 1;
        for (int const table : step.tables) {
            places.push_back(Place{table, step.milliseconds, alone});
        }
        if (step.longestBlock.isValid()) {
            places.push_back(Place{MiddleOf(step.longestBlock), step.milliseconds, alone});
        }
    }
    return places;
}

double CostliestEdit(QTextDocument& document,
                     std::vector<Place> const& places,
                     layoutprobe::LayoutRequest const& request,
                     QImage& screen)
{
    double const limit = request.editingTimeLimit;
    double costliest = 0;
    std::size_t measured = 0;
    for (Place const& place : places) {
        double cost = 0;
        if (measured < MeasuredPlaces) {
            cost = EditAt(document, place.position, limit, screen);
            ++measured;
        } else if (place.alone) {
            cost = place.layoutMilliseconds;
        }
        costliest = std::max(costliest, cost);
        if (costliest > limit) {
            break;
        }
    }
    return costliest;
}

} // namespace editingcost
