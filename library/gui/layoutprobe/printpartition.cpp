#include "gui/layoutprobe/printpartition.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>

#include <deque>
#include <limits>
#include <optional>
#include <utility>

namespace layoutprobe {

namespace {

// A part is planned this much within the height a print may reach, less
// two pages: laid out from the top of a page of its own, its items fall on
// the pages otherwise than in the whole body, some pages more or less, and
// its height is that of its pages, the last one's all of it.
qreal const PlannedShare = 7 / 8.0;
int const PlannedPagesLess = 2;

// A top-level item of a body: a paragraph, or a table with the paragraph
// that its end starts (Qt's layout ends a table so). It lies from its first
// character to its last paragraph's end, which it leaves out.
struct Item
{
    int start = 0;
    int end = 0;
    bool table = false;
    // A paragraph that is an item of a list.
    bool listed = false;
    // Where its top lies in the whole body, followed down; nothing where
    // the places were lost before it.
    std::optional<qreal> top;
};

// The items of `whole`, and where each lies, followed down its layout once.
struct Body
{
    std::vector<Item> items;
    // Where the lowest line of the body lies; nothing where it was lost.
    std::optional<qreal> lowest;
};

Body BodyOf(QTextDocument const& whole)
{
    Body body;
    LayoutDescent descent(whole);
    bool lost = false;
    for (QTextFrame::iterator part = whole.rootFrame()->begin(); !part.atEnd(); ++part) {
        std::optional<qreal> const top = lost ? std::nullopt : descent.follow(part);
        lost = !top;
        if (QTextFrame const* const frame = part.currentFrame()) {
            Item table;
            table.start = frame->firstPosition() - 1;
            table.end = frame->lastPosition();
            table.table = true;
            table.top = top;
            body.items.push_back(table);
            continue;
        }
        QTextBlock const block = part.currentBlock();
        int const end = block.position() + block.length() - 1;
        if (!body.items.empty() && body.items.back().table && block.position() == body.items.back().end + 1) {
            body.items.back().end = end;
            continue;
        }
        Item paragraph;
        paragraph.start = block.position();
        paragraph.end = end;
        paragraph.listed = block.textList() != nullptr;
        paragraph.top = top;
        body.items.push_back(paragraph);
    }
    if (!lost && descent.lowest() < std::numeric_limits<qreal>::max()) {
        body.lowest = descent.lowest();
    }
    return body;
}

using Range = std::pair<int, int>;

// The items gathered into parts by where they lie in the whole body, each
// of one item at least and reaching at most `height` where that is known;
// the items after the places were lost, one part more.
std::vector<Range> PlannedParts(Body const& body, qreal height)
{
    int const count = int(body.items.size());
    // Where the items from `from` to before `to` end: the top of the next,
    // or the body's lowest line.
    auto const bottom = [&body, count](int to) { return to < count ? body.items[to].top : body.lowest; };
    std::vector<Range> ranges;
    int from = 0;
    while (from < count) {
        std::optional<qreal> const top = body.items[from].top;
        if (!top) {
            ranges.emplace_back(from, count);
            break;
        }
        int to = from + 1;
        for (std::optional<qreal> next = bottom(to + 1); to < count && next && *next - *top <= height;
             next = bottom(to + 1)) {
            ++to;
        }
        ranges.emplace_back(from, to);
        from = to;
    }
    return ranges;
}

// Takes out of a part, a copy of the body from its start, the items before
// its own, `first` on: taking text out across the ends of paragraphs keeps
// the format of the first of them, so the paragraph that the part begins
// with is never joined to one before, and the items of lists are kept,
// hidden, with the body's first paragraph, which stays. The part's first
// item breaks no page before it.
void TakeOutItemsBefore(QTextDocument& part, std::vector<Item> const& items, int first)
{
    if (first == 0) {
        return;
    }
    std::vector<int> kept{0};
    for (int index = 1; index < first; ++index) {
        if (items[index].listed) {
            kept.push_back(index);
        }
    }
    // From the last gap back, so that the positions before it stay. Each
    // gap runs from the end of a paragraph kept to the end of the last
    // paragraph before the next kept item (which a table's start ends).
    QTextCursor cursor(&part);
    int next = first;
    for (auto keeps = kept.crbegin(); keeps != kept.crend(); ++keeps) {
        int const from = items[*keeps].end;
        int const to = items[next].table ? items[next].start : items[next].start - 1;
        if (to > from) {
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        next = *keeps;
    }
    QTextFrame::iterator item = part.rootFrame()->begin();
    for (std::size_t index = 0; index < kept.size() && !item.atEnd(); ++index, ++item) {
        QTextBlock block = item.currentBlock();
        block.setVisible(false);
        // Qt's layout breaks the page at a hidden paragraph as at any other.
        if (block.blockFormat().pageBreakPolicy() != QTextFormat::PageBreak_Auto) {
            QTextBlockFormat unbroken;
            unbroken.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            QTextCursor(block).mergeBlockFormat(unbroken);
        }
    }
    // The part begins a page of its own: a page broken before its first
    // item would be a blank one.
    if (item.atEnd()) {
        return;
    }
    if (QTextFrame* const table = item.currentFrame()) {
        QTextFrameFormat format = table->frameFormat();
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
            format.setPageBreakPolicy(format.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
            table->setFrameFormat(format);
        }
    } else if (item.currentBlock().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
        QTextBlockFormat format;
        format.setPageBreakPolicy(item.currentBlock().blockFormat().pageBreakPolicy()
                                  & ~QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(item.currentBlock()).mergeBlockFormat(format);
    }
}

std::unique_ptr<QTextDocument> MakePart(QTextDocument& whole,
                                        std::vector<Item> const& items,
                                        Range const& range,
                                        PartDocuments const& documents)
{
    std::unique_ptr<QTextDocument> part = documents.make();
    // Copied from the body's start, the copy's first paragraph takes the
    // body's first's formats (from anywhere else, it would take none).
    QTextCursor copied(&whole);
    copied.setPosition(items[range.second - 1].end, QTextCursor::KeepAnchor);
    QTextCursor(part.get()).insertFragment(QTextDocumentFragment(copied));
    part->rootFrame()->setFrameFormat(whole.rootFrame()->frameFormat());
    TakeOutItemsBefore(*part, items, range.first);
    documents.setUp(*part);
    return part;
}

} // namespace

PrintPartition PartitionForPrint(QTextDocument& whole, qreal maximumHeight, PartDocuments const& documents)
{
    PrintPartition partition;
    Body const body = BodyOf(whole);
    int const count = int(body.items.size());
    qreal const pageHeight = qMax<qreal>(0, whole.pageSize().height());
    std::vector<Range> const planned =
        PlannedParts(body, (maximumHeight - PlannedPagesLess * pageHeight) * PlannedShare);
    std::deque<Range> pending(planned.cbegin(), planned.cend());
    while (!pending.empty()) {
        Range const range = pending.front();
        pending.pop_front();
        if (!documents.goOn(range.first, count)) {
            partition.parts.clear();
            partition.stopped = true;
            return partition;
        }
        // The whole body is known not to be within: it is split at once.
        std::unique_ptr<QTextDocument> part;
        LayoutExtent extent;
        if (range == Range(0, count)) {
            extent = ExtentOf(whole);
        } else {
            part = MakePart(whole, body.items, range, documents);
            extent = ExtentOf(*part);
        }
        if (part && extent.isWithin(maximumHeight)) {
            if (partition.parts.empty() || extent.height > partition.extent.height) {
                partition.extent = extent;
            }
            partition.parts.push_back(std::move(part));
            continue;
        }
        if (range.second - range.first == 1) {
            partition.parts.clear();
            partition.extent = extent;
            return partition;
        }
        int const middle = range.first + (range.second - range.first) / 2;
        pending.emplace_front(middle, range.second);
        pending.emplace_front(range.first, middle);
    }
    return partition;
}

} // namespace layoutprobe
