#include "layoutprobe/editingcost.h"

#include "layoutprobe/processortime.h"
#include "layoutprobe/screenpaint.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace editingcost {

namespace {

// The places an edit is measured at, the start of the body among them, for
// their own sake: where the layout costs most, so that what an edit costs
// beyond the layout (the paint of a screen, which depends on what it shows)
// is known where it is most, and not only where the body starts.
std::size_t const MeasuredPlaces = layoutprobe::MaximumEditedPlaces;

// Items whose layout took less than this part of the limit are not measured
// for their own sake, only bounded: an edit lays out again at most what they
// took, and a blink shapes again less.
double const NoticedPartOfLimit = 0.25;

// Into how many runs a run of items whose bound passes the limit is split,
// each timed: few enough that the move of what follows, which each timing
// pays again, costs little beside the runs' layout; enough that a costly
// item among many is found in a few splits, each of which lays it out again.
std::size_t const PiecesASplit = 16;

// How many items after the first one are looked through for the shortest,
// whose layout again bounds the move of every block after it.
std::size_t const ItemsForTheMove = 16;

// The width of the place a blink of the cursor paints, in pixels: the
// cursor and the marks of direction beside it.
qreal const CursorPlaceWidth = 6;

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

// The item `frame` is, or, for none, `block`, once laid out. Where it is is
// told from its blocks: a frame's own rectangle would have the whole
// document laid out first.
Item ItemOf(QAbstractTextDocumentLayout& layout, QTextFrame const* frame, QTextBlock const& block)
{
    QTextBlock const last = frame ? frame->lastCursorPosition().block() : block;
    qreal const top = layout.blockBoundingRect(block).top();
    qreal const bottom = std::max(top, layout.blockBoundingRect(last).bottom());
    if (frame) {
        return Item{frame->firstPosition(), frame->lastPosition(), frame->firstCursorPosition().position(), top,
                    bottom};
    }
    return Item{block.position(), block.position() + block.length() - 1, MiddleOf(block), top, bottom};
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

// Paints the screen around the cursor at `position`: the text edit keeps
// the cursor in view and paints what the edit changed there.
void PaintAround(QTextDocument& document, QImage& screen, int position)
{
    QRectF const place = CursorPlace(document, position);
    qreal const top = qMax<qreal>(0, place.center().y() - screen.height() / 2.0);
    screenpaint::Paint(document, screen, top, QRectF(0, top, screen.width(), screen.height()), position);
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
    screenpaint::Paint(document, screen, top, place, cursor.position());
    screenpaint::Paint(document, screen, top, place, -1);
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

// The items `first` to `last` (at least two) in about PiecesASplit runs of
// about as many characters each, as the first and last item of each: an
// item longer than its share is a run of its own, which is not laid out
// again with others first.
std::vector<std::pair<std::size_t, std::size_t>> Pieces(std::vector<Item> const& items,
                                                        std::size_t first,
                                                        std::size_t last)
{
    auto const length = [&items](std::size_t index) { return qint64(items[index].to - items[index].from) + 1; };
    qint64 total = 0;
    for (std::size_t index = first; index <= last; ++index) {
        total += length(index);
    }
    qint64 const share = std::max<qint64>(1, total / qint64(PiecesASplit));
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    std::size_t start = first;
    qint64 taken = 0;
    for (std::size_t index = first; index <= last; ++index) {
        if (index > start && (taken + length(index) > share || length(index) > share)) {
            pieces.emplace_back(start, index - 1);
            start = index;
            taken = 0;
        }
        taken += length(index);
    }
    pieces.emplace_back(start, last);
    if (pieces.size() == 1) {
        // Of many short items: in halves.
        std::size_t const middle = first + (last - first) / 2;
        pieces = {{first, middle}, {middle + 1, last}};
    }
    return pieces;
}

// Bounds the edit of every item of a document laid out in steps, refining
// the highest bound first until every bound is within the limit.
//
// What a key costs at an item is its own layout again and the move of every
// block after it, which the layout does as the key goes in, and then the
// paint of the screen around it (an undo the same; a blink, the paint of
// the cursor's line, which the layout shaped once already). The first two
// are timed as a key pays them, without an edit: the item's positions
// marked changed (QTextDocument::markContentsDirty), Qt lays out that item
// again, a table whole, and moves what follows. That is an item's own cost,
// and bounds are of it:
// - an item not yet timed costs at most what its step took, in which Qt laid
//   it out with others, plus the move after it, at most what any item
//   before it was timed at (the first item is timed first);
// - items timed together cost each at most what they took together (the
//   blocks that follow one of them inside the run were laid out there, which
//   costs more than moving them);
// - the rest of an edit, the paint of a screen and the edit's own work, is
//   measured at each place an edit is measured (the start of the body, and
//   the items whose layout costs most) as what the edit took beyond the
//   item's own cost, and its most is added to the bound of every item not
//   measured;
// - the paint of a screen depends on what the screen shows, not on the item
//   the cursor is in: where screens show many times the ink of a screen of
//   ordinary text (tiny letters, huge ones, lines over each other), so that
//   one may cost a noticeable part of the limit to paint, each such screen
//   is painted and timed (screenpaint::DenseScreens), and the most two that
//   follow each other took (a screen around the cursor overlaps two) is
//   added to the bound of each item whose cursor may stand there; one left
//   unpainted counts as taking the limit.
// An item timed alone over the limit is over it at once: its edit costs at
// least that.
class EditBound
{
public:
    EditBound(QTextDocument& document,
              QImage& screen,
              screenpaint::DenseScreens const& denseScreens,
              double limit,
              double budget)
        : m_document(document)
        , m_screen(screen)
        , m_denseScreens(denseScreens)
        , m_limit(limit)
        , m_end(processortime::Milliseconds() + budget)
    {
    }

    double costliest(std::vector<Step> const& steps);

private:
    // A run of items of one step, and the most any of them costs.
    struct Span
    {
        Step const* step = nullptr;
        std::size_t first = 0;
        std::size_t last = 0;
        // The time of the run laid out again, or, where it was not yet, of
        // its step.
        double milliseconds = 0;
        bool relaid = false;
    };

    // Where an item's layout again, timed, bounds the move of what follows
    // any item from `from` on.
    struct Move
    {
        int from = 0;
        double milliseconds = 0;
    };

    bool measureStart(std::vector<Step> const& steps);
    double relayout(Item const& first, Item const& last);
    double moveAfter(int position) const;
    double ownBound(Span const& span) const;
    double editBound(Span const& span) const { return ownBound(span) + m_beyondLayout + screenPaint(span); }
    // The most a screen around a cursor in the span may take to paint beyond
    // what the places measured took: 0 where the screens show no more than a
    // few screens of ordinary text.
    double screenPaint(Span const& span) const;
    // Splits, times or measures the span; false once an edit is over the
    // limit.
    bool refine(std::size_t index);
    // Whether the span is one item timed over the limit, which its edit is
    // then over too; it counts so.
    bool isOver(Span const& span);
    // The span to refine next, or nothing once every bound is within the
    // limit and enough places are measured.
    std::optional<std::size_t> next() const;

    QTextDocument& m_document;
    QImage& m_screen;
    screenpaint::DenseScreens const& m_denseScreens;
    double const m_limit;
    double const m_end;
    std::vector<Span> m_spans;
    std::vector<Move> m_moves;
    double m_costliest = 0;
    double m_beyondLayout = 0;
    std::size_t m_measured = 0;
};

double EditBound::costliest(std::vector<Step> const& steps)
{
    for (Step const& step : steps) {
        if (!step.items.empty()) {
            m_spans.push_back(Span{&step, 0, step.items.size() - 1, step.milliseconds, false});
        }
    }
    if (m_spans.empty() || !measureStart(steps)) {
        return m_costliest;
    }
    while (std::optional<std::size_t> const index = next()) {
        if (processortime::Milliseconds() > m_end || !refine(*index)) {
            break;
        }
    }
    for (Span const& span : m_spans) {
        m_costliest = std::max(m_costliest, editBound(span));
    }
    return m_costliest;
}

// An edit at the start of the body moves every block after it; the first
// item timed bounds the move after any other, and the shortest of the next
// few, timed too, bounds it closer.
bool EditBound::measureStart(std::vector<Step> const& steps)
{
    std::vector<Item const*> items;
    for (Step const& step : steps) {
        for (auto item = step.items.begin(); item != step.items.end() && items.size() <= ItemsForTheMove; ++item) {
            items.push_back(&*item);
        }
    }
    m_costliest = EditAt(m_document, 0, m_limit, m_screen);
    ++m_measured;
    if (m_costliest > m_limit) {
        return false;
    }
    Item const& first = *items.front();
    double const firstOwn = relayout(first, first);
    m_beyondLayout = std::max(0.0, m_costliest - firstOwn);
    if (firstOwn <= m_limit * NoticedPartOfLimit) {
        return true;
    }
    auto const shortest = std::min_element(items.begin() + 1, items.end(), [](Item const* one, Item const* other) {
        return one->to - one->from < other->to - other->from;
    });
    if (shortest != items.end()) {
        relayout(**shortest, **shortest);
    }
    return true;
}

bool EditBound::isOver(Span const& span)
{
    if (span.first != span.last || !span.relaid || span.milliseconds <= m_limit) {
        return false;
    }
    m_costliest = std::max(m_costliest, span.milliseconds);
    return true;
}

double EditBound::relayout(Item const& first, Item const& last)
{
    double const start = processortime::Milliseconds();
    m_document.markContentsDirty(first.from, last.to - first.from);
    m_document.documentLayout()->blockBoundingRect(m_document.findBlock(first.from));
    double const milliseconds = processortime::Milliseconds() - start;
    m_moves.push_back(Move{first.from, milliseconds});
    return milliseconds;
}

double EditBound::moveAfter(int position) const
{
    // The first item is timed before any bound is asked for.
    double move = m_moves.front().milliseconds;
    for (Move const& timed : m_moves) {
        if (timed.from <= position) {
            move = std::min(move, timed.milliseconds);
        }
    }
    return move;
}

double EditBound::ownBound(Span const& span) const
{
    return span.relaid ? span.milliseconds : span.milliseconds + moveAfter(span.step->items[span.first].from);
}

double EditBound::screenPaint(Span const& span) const
{
    qreal const height = m_screen.height();
    std::vector<Item> const& items = span.step->items;
    // The screens around a cursor anywhere from the first item's top to the
    // last one's bottom.
    auto const first = std::size_t(std::max<qreal>(0, items[span.first].top - height / 2) / height);
    auto const last = std::size_t(std::max<qreal>(0, items[span.last].bottom + height / 2) / height);
    double most = 0;
    for (std::size_t screen = first; screen <= last; ++screen) {
        double const next = screen + 1 <= last ? m_denseScreens.at(screen + 1, m_limit) : 0;
        most = std::max(most, m_denseScreens.at(screen, m_limit) + next);
    }
    return most;
}

std::optional<std::size_t> EditBound::next() const
{
    auto const byBound = std::max_element(m_spans.begin(), m_spans.end(), [this](Span const& one, Span const& other) {
        return editBound(one) < editBound(other);
    });
    if (byBound == m_spans.end()) {
        return std::nullopt;
    }
    if (editBound(*byBound) > m_limit) {
        return std::size_t(byBound - m_spans.begin());
    }
    if (m_measured >= MeasuredPlaces) {
        return std::nullopt;
    }
    // Within the limit: the costliest layout is measured still, where it
    // is worth it.
    auto const byLayout = std::max_element(m_spans.begin(), m_spans.end(), [](Span const& one, Span const& other) {
        return one.milliseconds < other.milliseconds;
    });
    if (byLayout->milliseconds <= m_limit * NoticedPartOfLimit) {
        return std::nullopt;
    }
    return std::size_t(byLayout - m_spans.begin());
}

bool EditBound::refine(std::size_t index)
{
    Span const span = m_spans[index];
    std::vector<Item> const& items = span.step->items;
    if (span.first != span.last) {
        bool over = false;
        bool firstPiece = true;
        for (auto const& [first, last] : Pieces(items, span.first, span.last)) {
            Span const piece{span.step, first, last, relayout(items[first], items[last]), true};
            if (firstPiece) {
                m_spans[index] = piece;
                firstPiece = false;
            } else {
                m_spans.push_back(piece);
            }
            over = over || isOver(piece);
        }
        return !over;
    }
    Item const& item = items[span.first];
    if (!span.relaid) {
        m_spans[index] = Span{span.step, span.first, span.last, relayout(item, item), true};
        return !isOver(m_spans[index]);
    }
    double const edit = EditAt(m_document, item.cursor, m_limit, m_screen);
    ++m_measured;
    m_costliest = std::max(m_costliest, edit);
    m_beyondLayout = std::max(m_beyondLayout, edit - span.milliseconds);
    m_spans[index] = m_spans.back();
    m_spans.pop_back();
    return edit <= m_limit;
}

} // namespace

std::vector<Step> LayOutInSteps(QTextDocument& document, QString const& html)
{
    QAbstractTextDocumentLayout* const layout = document.documentLayout();
    // The first step is taken as the body goes in, and counted with its
    // reading.
    double const start = processortime::Milliseconds();
    document.setHtml(html);
    std::vector<Step> steps{Step{processortime::Milliseconds() - start, {}}};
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
            steps.push_back(Step{processortime::Milliseconds() - start, {}});
        }
        steps.back().items.push_back(ItemOf(*layout, frame, first));
    }
    // Whatever Qt left for later.
    layout->documentSize();
    return steps;
}

double CostliestEdit(QTextDocument& document,
                     std::vector<Step> const& steps,
                     double layoutMilliseconds,
                     layoutprobe::LayoutRequest const& request,
                     QImage& screen,
                     screenpaint::DenseScreens const& denseScreens)
{
    // The time the edits of a body within their limit take to measure, and
    // up to as long again where the layout took so long (its items are timed
    // again in about the layout's time): the gate gives at least that beyond
    // the layout's own limit.
    double const edits = double(request.editingTimeLimit) * layoutprobe::MaximumEditedPlaces * layoutprobe::EditsAPlace;
    double const budget = std::max(edits, std::min(layoutMilliseconds, 2 * edits));
    return EditBound(document, screen, denseScreens, request.editingTimeLimit, budget).costliest(steps);
}

} // namespace editingcost
