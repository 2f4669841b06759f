#include "gui/layoutprobe/printpartition.h"

#include "gui/layoutprobe/documentcopy.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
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
// that its end starts (Qt's layout ends a table so: where the body goes on
// with a paragraph of its own, that one is empty). It lies from its first
// character to its last paragraph's end, which it leaves out.
struct Item
{
    int start = 0;
    int end = 0;
    bool table = false;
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
    // Whether the paragraph next is the one a table's end starts.
    bool endsATable = false;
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
            endsATable = true;
            continue;
        }
        QTextBlock const block = part.currentBlock();
        int const end = block.position() + block.length() - 1;
        if (endsATable) {
            body.items.back().end = end;
            endsATable = false;
            continue;
        }
        Item paragraph;
        paragraph.start = block.position();
        paragraph.end = end;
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

// Takes `broken`, page breaks before or after, off a paragraph.
void TakePageBreakOff(QTextBlock const& paragraph, QTextFormat::PageBreakFlags broken)
{
    QTextFormat::PageBreakFlags const policy = paragraph.blockFormat().pageBreakPolicy();
    if (policy & broken) {
        QTextBlockFormat format;
        format.setPageBreakPolicy(policy & ~broken);
        QTextCursor(paragraph).mergeBlockFormat(format);
    }
}

// Takes `broken`, page breaks before or after, off a table.
void TakePageBreakOff(QTextFrame& table, QTextFormat::PageBreakFlags broken)
{
    QTextFrameFormat format = table.frameFormat();
    if (format.pageBreakPolicy() & broken) {
        format.setPageBreakPolicy(format.pageBreakPolicy() & ~broken);
        table.setFrameFormat(format);
    }
}

// A part begins a page of its own, and so does the one after it: a page
// broken before its first item, or after its last, would hold nothing but
// its number. `part` is a copy of the body from its start, as yet whole up
// to its last item.
void TakePageBreaksOffTheEnds(QTextDocument& part, Item const& first, Item const& last)
{
    if (first.table) {
        TakePageBreakOff(*part.frameAt(first.start + 1), QTextFormat::PageBreak_AlwaysBefore);
    } else {
        TakePageBreakOff(part.findBlock(first.start), QTextFormat::PageBreak_AlwaysBefore);
    }
    QTextBlock const lastParagraph = part.findBlock(last.end);
    TakePageBreakOff(lastParagraph, QTextFormat::PageBreak_AlwaysAfter);
    // A table that breaks the page after it, before the empty paragraph
    // that ends it, would leave a page of that paragraph alone.
    if (last.table && lastParagraph.length() == 1) {
        TakePageBreakOff(*part.frameAt(last.start + 1), QTextFormat::PageBreak_AlwaysAfter);
    }
}

// Takes out of a part, a copy of the body from its start, the items before
// its own, `first` on: taking text out across the ends of paragraphs keeps
// the format of the first of them, so the body's first paragraph stays, and
// the end of the paragraph before the part's first item ends it, which
// keeps the formats of the paragraph after it. A list numbers its items by
// their place among all of its paragraphs, hidden ones too: each paragraph
// taken out, at the top level or in a table, that belongs to a list the part
// goes on with leaves an empty paragraph of that list in its place. These
// and the body's first paragraph are hidden and break no page (Qt's layout
// breaks the page at a hidden paragraph as at any other).
void TakeOutItemsBefore(QTextDocument& part, std::vector<Item> const& items, int first)
{
    if (first == 0) {
        return;
    }
    int const from = items[0].end;
    int const start = items[first].start;
    // The list of each paragraph taken out that leaves one in its place.
    std::vector<int> standIns;
    for (QTextBlock paragraph = part.findBlock(from).next(); paragraph.isValid() && paragraph.position() < start;
         paragraph = paragraph.next()) {
        QTextList const* const list = paragraph.textList();
        if (list && list->item(list->count() - 1).position() >= start) {
            standIns.push_back(list->objectIndex());
        }
    }
    // Up to a table's start, which then ends the paragraph before it.
    int const to = items[first].table ? start : start - 1;
    QTextCursor cursor(&part);
    if (to > from) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    // Each put in after the one before, the end that was there ending the
    // last.
    cursor.setPosition(from);
    for (int const list : standIns) {
        QTextBlockFormat item;
        item.setObjectIndex(list);
        cursor.insertBlock(item);
    }
    QTextBlock kept = part.begin();
    TakePageBreakOff(kept, QTextFormat::PageBreak_AlwaysBefore | QTextFormat::PageBreak_AlwaysAfter);
    for (std::size_t index = 0; index <= standIns.size(); ++index, kept = kept.next()) {
        kept.setVisible(false);
    }
}

std::unique_ptr<QTextDocument> MakePart(QTextDocument& whole,
                                        std::vector<Item> const& items,
                                        Range const& range,
                                        PartDocuments const& documents)
{
    std::unique_ptr<QTextDocument> part = documents.make();
    // Copied from the body's start, with its first paragraph's formats and
    // the document's, in time that grows with what is copied: Qt's own copy
    // of a long list passes over every item at each.
    DocumentCopy::StretchInto(whole, 0, items[range.second - 1].end, *part);
    TakePageBreaksOffTheEnds(*part, items[range.first], items[range.second - 1]);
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
