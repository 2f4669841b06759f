#include "gui/abstract/editcount.h"

#include "gui/abstract/documentedit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>

#include <algorithm>
#include <initializer_list>

namespace editcount {

namespace {

qint64 ParagraphLength(QTextBlock const& block)
{
    // Without its end, which is laid out as nothing.
    return block.length() - 1;
}

qint64 TableUnits(QTextTable const& table)
{
    return table.lastPosition() - table.firstPosition();
}

// The units of `table` once [start, end) is out of it and `units` are put
// in.
qint64 TableAfter(QTextTable const& table, int start, int end, qint64 units)
{
    qint64 const out = std::max(0, std::min(end, table.lastPosition()) - std::max(start, table.firstPosition()));
    return TableUnits(table) - out + units;
}

// Whether the text edit, taking the selection of `cursor` out, empties
// cells of a table rather than taking text out of one: it joins no
// paragraphs then.
bool IsCellRange(QTextCursor const& cursor)
{
    int firstRow = 0;
    int rows = 0;
    int firstColumn = 0;
    int columns = 0;
    cursor.selectedTableCells(&firstRow, &rows, &firstColumn, &columns);
    return rows > 0;
}

// The paragraphs of text put in.
struct PutText
{
    qint64 units = 0;
    // Its first and last paragraph, which join the paragraph it goes into
    // (the same one for text of one paragraph).
    qint64 first = 0;
    qint64 last = 0;
    bool oneParagraph = true;
    // The longest paragraph it puts in whole, or table, as it ends up.
    qint64 longestWhole = 0;
};

PutText TextOf(QTextDocumentFragment const& fragment)
{
    // Read into a document of its own, which nothing lays out.
    QTextDocument read;
    QTextCursor(&read).insertFragment(fragment);
    PutText text;
    text.units = read.characterCount() - 1;
    text.first = ParagraphLength(read.firstBlock());
    text.last = ParagraphLength(read.lastBlock());
    text.oneParagraph = read.blockCount() == 1;
    for (QTextBlock block = read.begin(); block.isValid(); block = block.next()) {
        if (QTextTable const* const table = OutermostTableAt(read, block.position())) {
            text.longestWhole = std::max(text.longestWhole, TableUnits(*table));
        } else if (block != read.firstBlock() && block != read.lastBlock()) {
            text.longestWhole = std::max(text.longestWhole, ParagraphLength(block));
        }
    }
    return text;
}

// The paragraph text goes into, once what it replaces is out: `head` units
// of it before the text, `tail` after, taken from paragraphs that were
// `headBefore` and `tailBefore` long (the same one, or the two that taking
// the text out joined).
struct Landing
{
    qint64 head = 0;
    qint64 tail = 0;
    qint64 headBefore = 0;
    qint64 tailBefore = 0;
};

// The longest paragraph that `text` put in at `landing` joins and
// lengthens, as it ends up; 0 for none.
qint64 Lengthened(Landing const& landing, PutText const& text)
{
    if (text.oneParagraph) {
        qint64 const joined = landing.head + text.units + landing.tail;
        return joined > std::max(landing.headBefore, landing.tailBefore) ? joined : 0;
    }
    qint64 longest = 0;
    qint64 const first = landing.head + text.first;
    if (first > landing.headBefore) {
        longest = std::max(longest, first);
    }
    qint64 const last = text.last + landing.tail;
    if (last > landing.tailBefore) {
        longest = std::max(longest, last);
    }
    return longest;
}

} // namespace

QTextTable* OutermostTableAt(QTextDocument const& document, int position)
{
    QTextTable* outermost = nullptr;
    for (QTextFrame* frame = document.frameAt(position); frame; frame = frame->parentFrame()) {
        if (QTextTable* const table = qobject_cast<QTextTable*>(frame)) {
            outermost = table;
        }
    }
    return outermost;
}

qint64 OfPut(QTextCursor const& at, QTextDocumentFragment const& fragment)
{
    PutText const text = TextOf(fragment);
    QTextDocument const& document = *at.document();
    int const start = at.selectionStart();
    int const end = at.selectionEnd();
    QTextBlock const first = document.findBlock(start);
    QTextBlock const last = document.findBlock(end);
    Landing const landing{start - first.position(), last.position() + ParagraphLength(last) - end,
                          ParagraphLength(first), ParagraphLength(last)};
    qint64 const joined = IsCellRange(at) ? 0 : Lengthened(landing, text);
    QTextTable const* const startTable = OutermostTableAt(document, start);
    QTextTable const* const endTable = OutermostTableAt(document, end);
    if (!startTable && !endTable) {
        return EditedUnits(text.units, std::max(text.longestWhole, joined));
    }
    qint64 longest = text.longestWhole;
    for (QTextTable const* const table : {startTable, endTable}) {
        if (!table) {
            continue;
        }
        // Laid out whole, it costs more once it grows, or once a paragraph
        // of one of its cells does.
        qint64 const before = TableUnits(*table);
        qint64 const after = TableAfter(*table, start, end, text.units);
        if (after > before || joined > 0) {
            longest = std::max(longest, after);
        }
    }
    return EditedUnits(text.units, longest);
}

qint64 OfMove(QTextCursor const& selection, int to)
{
    int const start = selection.selectionStart();
    int const end = selection.selectionEnd();
    if (to >= start && to <= end) {
        // Put back where it was.
        return 0;
    }
    QTextDocument const& document = *selection.document();
    QTextBlock const first = document.findBlock(start);
    QTextBlock const last = document.findBlock(end);
    PutText moved;
    moved.units = end - start;
    moved.oneParagraph = first == last;
    moved.first = moved.oneParagraph ? moved.units : first.position() + ParagraphLength(first) - start;
    moved.last = moved.oneParagraph ? moved.units : end - last.position();
    QTextBlock const at = document.findBlock(to);
    Landing landing{to - at.position(), at.position() + ParagraphLength(at) - to, ParagraphLength(at),
                    ParagraphLength(at)};
    // Taken out, the text joins the paragraphs its ends are in, unless it
    // is cells of a table, which it empties.
    bool const cells = IsCellRange(selection);
    qint64 const head = start - first.position();
    qint64 const tail = last.position() + ParagraphLength(last) - end;
    qint64 const before = std::max(ParagraphLength(first), ParagraphLength(last));
    if (!cells && at == first) {
        landing = Landing{to - first.position(), start - to + tail, before, before};
    } else if (!cells && at == last) {
        landing = Landing{head + to - end, last.position() + ParagraphLength(last) - to, before, before};
    }
    QTextTable const* const from = OutermostTableAt(document, start);
    QTextTable const* const into = OutermostTableAt(document, to);
    qint64 longest = 0;
    if (!cells && head + tail > before) {
        // A table, laid out whole, counts as it ends up.
        longest = from ? TableAfter(*from, start, end, from == into ? moved.units : 0) : head + tail;
    }
    // Put into a table, the text lengthens a paragraph of it.
    longest = std::max(longest, into ? TableAfter(*into, start, end, moved.units) : Lengthened(landing, moved));
    return EditedUnits(0, longest);
}

} // namespace editcount
