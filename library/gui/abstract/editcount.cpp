#include "gui/abstract/editcount.h"

#include "gui/abstract/documentedit.h"
#include "gui/abstract/iconset.h"
#include "gui/body/boundedbody.h"
#include "gui/body/cheaprule.h"
#include "gui/layoutprobe/linearlistdocument.h"

#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <utility>
#include <vector>

namespace editcount {

namespace {

// The most copying paragraphs into a document of Qt's own may take, in
// list items passed over: each item put into the copy's list passes over
// every item put in before it (QTextBlockGroup's markBlocksDirty). Some 65
// nanoseconds an item, this keeps a copy to about a quarter of a second.
qint64 const MaximumListItemsPassed = qint64(1) << 22;

qint64 ParagraphLength(QTextBlock const& block)
{
    // Without its end, which is laid out as nothing.
    return block.length() - 1;
}

// Where the text of `block` ends: the position of its paragraph's end.
int EndOf(QTextBlock const& block)
{
    return block.position() + block.length() - 1;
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

// The paragraphs an edit changes, as they end up: how many units they hold
// all together, each with its end, and the longest of them; a table among
// them counts as one.
struct Paragraphs
{
    qint64 total = 0;
    qint64 longest = 0;
    bool tables = false;

    void add(qint64 units)
    {
        total += units + 1;
        longest = std::max(longest, units);
    }

    void add(Paragraphs const& more)
    {
        total += more.total;
        longest = std::max(longest, more.longest);
        tables = tables || more.tables;
    }

    // At least `laidOut`, which holds these: what else Qt lays out again
    // with them.
    void cover(Paragraphs const& laidOut)
    {
        total = std::max(total, laidOut.total);
        longest = std::max(longest, laidOut.longest);
        tables = tables || laidOut.tables;
    }
};

// Text put in: its units, its first and last paragraph, which join the
// paragraphs it goes between (the same one for text of one paragraph),
// and the paragraphs and tables it puts in whole between them.
struct PutText
{
    qint64 units = 0;
    qint64 first = 0;
    qint64 last = 0;
    bool oneParagraph = true;
    Paragraphs whole;
};

// The paragraphs and tables of `document` from the block `from` up to the
// block `to`, without it (to the end where `to` is no block), each table
// once.
Paragraphs WholeFrom(QTextDocument const& document, QTextBlock const& from, QTextBlock const& to)
{
    Paragraphs whole;
    QTextTable const* counted = nullptr;
    for (QTextBlock block = from; block.isValid() && block != to; block = block.next()) {
        if (QTextTable const* const table = OutermostTableAt(document, block.position())) {
            if (table != counted) {
                whole.add(TableUnits(*table));
                whole.tables = true;
                counted = table;
            }
        } else {
            whole.add(ParagraphLength(block));
        }
    }
    return whole;
}

// The paragraphs and tables between the blocks `from` and `to`.
Paragraphs WholeBetween(QTextDocument const& document, QTextBlock const& from, QTextBlock const& to)
{
    return WholeFrom(document, from.next(), to);
}

// A fragment read into a document of its own, which nothing lays out.
PutText TextOf(QTextDocument const& read)
{
    PutText text;
    text.units = read.characterCount() - 1;
    text.first = ParagraphLength(read.firstBlock());
    text.last = ParagraphLength(read.lastBlock());
    text.oneParagraph = read.blockCount() == 1;
    text.whole = WholeBetween(read, read.firstBlock(), read.lastBlock());
    return text;
}

// The text of `document` from `start` to `end`.
PutText TextBetween(QTextDocument const& document, int start, int end)
{
    QTextBlock const first = document.findBlock(start);
    QTextBlock const last = document.findBlock(end);
    PutText text;
    text.units = end - start;
    text.oneParagraph = first == last;
    text.first = text.oneParagraph ? text.units : EndOf(first) - start;
    text.last = text.oneParagraph ? text.units : end - last.position();
    text.whole = WholeBetween(document, first, last);
    return text;
}

// The paragraphs `text` makes put in between `head` units of one paragraph
// and `tail` units of it (or of another it joins).
Paragraphs Put(qint64 head, PutText const& text, qint64 tail)
{
    Paragraphs made;
    if (text.oneParagraph) {
        made.add(head + text.units + tail);
        return made;
    }
    made.add(head + text.first);
    made.add(text.whole);
    made.add(text.last + tail);
    return made;
}

// Visits the blocks from `first` to `last`, both included.
template <class Visit>
void ForEachBlock(QTextBlock const& first, QTextBlock const& last, Visit const& visit)
{
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        visit(block);
        if (block == last) {
            break;
        }
    }
}

// The formats of the blocks of `document` from `start` to `end` and of
// their text there.
void AddFormatsBetween(EndingFormats& formats, QTextDocument const& document, int start, int end)
{
    ForEachBlock(document.findBlock(start), document.findBlock(end),
                 [&](QTextBlock const& block) { formats.addBlock(block, start, end); });
}

// The direction of a letter of `code`, or none (Qt::LayoutDirectionAuto)
// for a character of none of its own: digits, spaces, punctuation.
Qt::LayoutDirection StrongDirection(uint code)
{
    switch (QChar::direction(code)) {
    case QChar::DirL:
        return Qt::LeftToRight;
    case QChar::DirR:
    case QChar::DirAL:
        return Qt::RightToLeft;
    default:
        return Qt::LayoutDirectionAuto;
    }
}

// Visits the characters of `text` from `from` to `to`, their surrogate
// pairs read whole, in order or (backward) from the last, until `visit`
// returns true: whether it did.
template <class Visit>
bool AnyCharacter(QString const& text, int from, int to, bool backward, Visit const& visit)
{
    for (int index = backward ? to - 1 : from; backward ? index >= from : index < to; backward ? --index : ++index) {
        uint code = text.at(index).unicode();
        if (!backward && QChar::isHighSurrogate(code) && index + 1 < to && text.at(index + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(index), text.at(index + 1));
            ++index;
        } else if (backward && QChar::isLowSurrogate(code) && index > from && text.at(index - 1).isHighSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(index - 1), text.at(index));
            --index;
        }
        if (visit(code)) {
            return true;
        }
    }
    return false;
}

// The direction of the first letter of a direction of `text` from `from` to
// `to`, or of the last (`backward`); Qt::LayoutDirectionAuto for none.
Qt::LayoutDirection FirstDirection(QString const& text, int from, int to, bool backward = false)
{
    Qt::LayoutDirection found = Qt::LayoutDirectionAuto;
    AnyCharacter(text, from, to, backward, [&found](uint code) {
        found = StrongDirection(code);
        return found != Qt::LayoutDirectionAuto;
    });
    return found;
}

// The direction `block` is written in with `text` as its text, as Qt's
// layout takes it (QTextBlock::textDirection): its own, or the document's,
// or that of the first letter of a direction in it, left to right where
// none is.
Qt::LayoutDirection DirectionOf(QTextBlock const& block, QString const& text)
{
    Qt::LayoutDirection const own = block.blockFormat().layoutDirection();
    if (own != Qt::LayoutDirectionAuto) {
        return own;
    }
    Qt::LayoutDirection const documents = block.document()->defaultTextOption().textDirection();
    if (documents != Qt::LayoutDirectionAuto) {
        return documents;
    }
    Qt::LayoutDirection const first = FirstDirection(text, 0, text.size());
    return first == Qt::LayoutDirectionAuto ? Qt::LeftToRight : first;
}

// Whether a character of `code` typed or taken out where the text before it
// reads in `before` changes how the bidirectional algorithm splits the
// paragraph into runs after it: a letter of the other direction (digits,
// spaces and punctuation after it take its direction, each number a run of
// its own in a right-to-left one, until the next letter), or a mark that
// embeds, overrides or isolates text.
bool TurnsTheRunsAfterIt(uint code, Qt::LayoutDirection before)
{
    switch (QChar::direction(code)) {
    case QChar::DirL:
        return before == Qt::RightToLeft;
    case QChar::DirR:
    case QChar::DirAL:
        return before == Qt::LeftToRight;
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

// Where each of `lists` lies in `document`, from its first item's start to
// its last's end, the places that overlap merged.
std::vector<std::pair<int, int>> ExtentsOf(QTextDocument const& document, QList<QTextList*> const& lists)
{
    std::vector<std::pair<int, int>> extents;
    for (QTextList* const list : lists) {
        if (list->count() == 0 || list->document() != &document) {
            continue;
        }
        extents.emplace_back(list->item(0).position(), EndOf(list->item(list->count() - 1)));
    }
    std::sort(extents.begin(), extents.end());
    std::vector<std::pair<int, int>> merged;
    for (std::pair<int, int> const& extent : extents) {
        if (!merged.empty() && extent.first <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, extent.second);
        } else {
            merged.push_back(extent);
        }
    }
    return merged;
}

} // namespace

void ListChanges::add(QTextList* list, qint64 paragraphs)
{
    if (list && paragraphs > 0) {
        m_moved[list] += paragraphs;
    }
}

void ListChanges::addLaidOutAgain(QTextList* list)
{
    if (list) {
        m_moved[list] += 0;
    }
}

void ListChanges::addBlocksLeaving(QTextBlock const& from, QTextBlock const& to)
{
    ForEachBlock(from, to, [this](QTextBlock const& block) { add(block.textList(), 1); });
}

void ListChanges::count(QTextDocument const& document, qint64& total, qint64& longest) const
{
    for (std::pair<int, int> const& extent : ExtentsOf(document, m_moved.keys())) {
        Paragraphs const laidOut =
            WholeFrom(document, document.findBlock(extent.first), document.findBlock(extent.second).next());
        total += laidOut.total;
        longest = std::max(longest, laidOut.longest);
    }
}

void ListChanges::addFormats(QTextDocument const& document, EndingFormats& formats) const
{
    for (std::pair<int, int> const& extent : ExtentsOf(document, m_moved.keys())) {
        AddFormatsBetween(formats, document, extent.first, extent.second);
    }
}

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

EndingFormats::EndingFormats()
    : m_cursor(&m_document)
{
    m_document.setUndoRedoEnabled(false);
}

void EndingFormats::addBlock(QTextBlock const& block, int from, int to)
{
    QTextBlockFormat format = block.blockFormat();
    format.clearProperty(QTextFormat::ObjectIndex);
    // A paragraph after a table keeps the table's frame in the format of its
    // end, which says nothing of its text.
    QTextCharFormat endFormat = block.charFormat();
    endFormat.clearProperty(QTextFormat::ObjectIndex);
    m_cursor.insertBlock(format, endFormat);
    if (QTextList const* const list = block.textList()) {
        m_cursor.createList(list->format());
    }
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        QTextFragment const fragment = it.fragment();
        if (fragment.position() < to && fragment.position() + fragment.length() > from) {
            addCharFormat(fragment.charFormat());
        }
    }
}

void EndingFormats::addDocument(QTextDocument const& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (OutermostTableAt(document, block.position())) {
            m_cheap = false;
            return;
        }
        addBlock(block, block.position(), EndOf(block));
    }
}

void EndingFormats::add(QTextFormat const& format)
{
    if (!format.isValid()) {
        return;
    }
    if (format.isCharFormat()) {
        addCharFormat(format.toCharFormat());
    } else if (format.isListFormat()) {
        m_cursor.insertBlock();
        m_cursor.createList(format.toListFormat());
    } else if (format.isBlockFormat()) {
        QTextBlockFormat block = format.toBlockFormat();
        block.clearProperty(QTextFormat::ObjectIndex);
        m_cursor.insertBlock(block);
    } else {
        // A table's or a frame's: never cheap.
        m_cheap = false;
    }
}

void EndingFormats::addCharFormat(QTextCharFormat const& format)
{
    // One of the program's own icons, at its own size, costs what a letter
    // does, wherever it is.
    if (format.isImageFormat() && !format.hasProperty(QTextFormat::ImageWidth)
        && !format.hasProperty(QTextFormat::ImageHeight) && content::icons::IsOwnIcon(format.toImageFormat().name())) {
        return;
    }
    // Any other picture, or an object of any kind, costs what its own size
    // does.
    if (format.isImageFormat() || format.objectType() != QTextFormat::NoObject
        || format.hasProperty(QTextFormat::ObjectIndex)) {
        m_cheap = false;
        return;
    }
    m_cursor.insertText(QStringLiteral("x"), format);
}

bool EndingFormats::areCheap() const
{
    return m_cheap && bodygate::HasCheapFormats(bodygate::Bounded(m_document.toHtml(), bodygate::Layout::Measured));
}

qint64 Counted(qint64 total, qint64 longest, std::function<void(EndingFormats&)> const& gather)
{
    qint64 const units = EditedUnits(total, longest);
    if (units > bodygate::MaximumCheapCharacters) {
        return units;
    }
    EndingFormats formats;
    gather(formats);
    return formats.areCheap() ? units : NotCheap;
}

qint64 Counted(qint64 total,
               qint64 longest,
               QTextDocument const& document,
               ListChanges const& lists,
               std::function<void(EndingFormats&)> const& gather)
{
    if (lists.isEmpty()) {
        return Counted(total, longest, gather);
    }
    lists.count(document, total, longest);
    return Counted(total, longest, [&](EndingFormats& formats) {
        gather(formats);
        lists.addFormats(document, formats);
    });
}

qint64 OfPut(QTextCursor const& at,
             QTextDocumentFragment const& fragment,
             QTextFormat const& applied,
             NewParagraphs paragraphs)
{
    // Read into a document of its own, which nothing lays out, its lists
    // read in linear time.
    LinearListDocument read;
    QTextCursor(&read).insertFragment(fragment);
    PutText const text = TextOf(read);
    QTextDocument const& document = *at.document();
    int const start = at.selectionStart();
    int const end = at.selectionEnd();
    QTextBlock const first = document.findBlock(start);
    QTextBlock const last = document.findBlock(end);
    QTextTable const* const startTable = OutermostTableAt(document, start);
    QTextTable const* const endTable = OutermostTableAt(document, end);
    Paragraphs changed;
    // Laid out whole, a table counts as it ends up, put in or taken out of
    // any of its cells.
    for (QTextTable const* const table : {startTable, endTable == startTable ? nullptr : endTable}) {
        if (table) {
            changed.add(TableAfter(*table, start, end, text.units));
        }
    }
    if ((!startTable || !endTable) && !IsCellRange(at)) {
        changed.add(Put(start - first.position(), text, EndOf(last) - end));
    }
    ListChanges lists;
    // Every paragraph after the first that the selection reaches goes, and
    // leaves its list.
    if (first != last) {
        lists.addBlocksLeaving(first.next(), last);
    }
    // Typed, the paragraphs the text adds go into the list of the one they
    // are typed in (what remains of it once the selection is out); a
    // fragment's lists are made anew, their items one by one.
    if (!text.oneParagraph && paragraphs == NewParagraphs::FormatOfTheOneTypedIn) {
        lists.add(first.textList(), read.blockCount() - 1);
    }
    return Counted(changed.total, changed.longest, document, lists, [&](EndingFormats& formats) {
        formats.addBlock(first, first.position(), start);
        formats.addBlock(last, end, EndOf(last));
        formats.addDocument(read);
        formats.add(at.charFormat());
        formats.add(applied);
    });
}

qint64 OfSplit(QTextCursor const& at, bool newParagraph)
{
    QTextBlock const block = at.block();
    ListChanges lists;
    if (newParagraph) {
        lists.add(block.textList(), 1);
    }
    return Counted(0, 0, *at.document(), lists, [&](EndingFormats& formats) {
        formats.addBlock(block, block.position(), EndOf(block));
        formats.add(at.charFormat());
    });
}

qint64 OfLeavingList(QTextBlock const& block)
{
    ListChanges lists;
    lists.add(block.textList(), 1);
    Paragraphs changed;
    changed.add(ParagraphLength(block));
    return Counted(changed.total, changed.longest, *block.document(), lists,
                   [&](EndingFormats& formats) { formats.addBlock(block, block.position(), EndOf(block)); });
}

qint64 OfLetter(QTextCursor const& at, QString const& put)
{
    QTextBlock const block = at.block();
    int const from = at.selectionStart() - block.position();
    int const to = at.selectionEnd() - block.position();
    QString const text = block.text();
    Qt::LayoutDirection const now = DirectionOf(block, text);
    // The direction the text before the letter reads in: its last letter's,
    // or the paragraph's.
    Qt::LayoutDirection before = FirstDirection(text, 0, from, true);
    if (before == Qt::LayoutDirectionAuto) {
        before = now;
    }
    // A letter turns only the digits, spaces and punctuation after it, up
    // to the next letter: a few of them cost what a few letters do.
    int weakAfter = 0;
    AnyCharacter(text, to, text.size(), false, [&weakAfter](uint code) {
        return StrongDirection(code) != Qt::LayoutDirectionAuto || ++weakAfter > bodygate::MaximumCheapParagraph;
    });
    auto const turns = [before, weakAfter](uint code) {
        bool const letter = StrongDirection(code) != Qt::LayoutDirectionAuto;
        return TurnsTheRunsAfterIt(code, before) && (!letter || weakAfter > bodygate::MaximumCheapParagraph);
    };
    bool const turned = AnyCharacter(put, 0, put.size(), false, turns) || AnyCharacter(text, from, to, false, turns)
        || DirectionOf(block, text.left(from) + put + text.mid(to)) != now;
    if (!turned) {
        return 0;
    }
    Paragraphs changed;
    changed.add(ParagraphLength(block) - (to - from) + put.size());
    return Counted(changed.total, changed.longest, [&](EndingFormats& formats) {
        formats.addBlock(block, block.position(), EndOf(block));
        formats.add(at.charFormat());
    });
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
    PutText const moved = TextBetween(document, start, end);
    QTextTable const* const from = OutermostTableAt(document, start);
    QTextTable const* const into = OutermostTableAt(document, to);
    Paragraphs changed;
    if (from) {
        // Taken out of a table, or out of its cells, which it empties; the
        // table counts as it ends up, with the text where it stays in it.
        changed.add(TableAfter(*from, start, end, from == into ? moved.units : 0));
    }
    // Taken out of paragraphs, the text joins those its ends are in.
    qint64 const head = start - first.position();
    qint64 const joined = head + EndOf(last) - end;
    QTextBlock const at = document.findBlock(to);
    bool const intoJoined = !from && (at == first || at == last);
    if (!from && !intoJoined) {
        changed.add(joined);
    }
    if (into && into != from) {
        changed.add(TableAfter(*into, start, end, moved.units));
    } else if (!into) {
        // Put into the paragraph it lands in, as that is once the text is
        // out: the one its taking out joined, where it lands in it.
        qint64 const before = !intoJoined ? to - at.position() : to < start ? to - first.position() : head + to - end;
        qint64 const after = (intoJoined ? joined : ParagraphLength(at)) - before;
        changed.add(Put(before, moved, after));
    }
    // Taken out and put in in one step, Qt lays out again all that lies
    // between the two places, unchanged as it is.
    QTextBlock const spanFirst = to < start ? at : first;
    QTextBlock const spanLast = to < start ? last : at;
    changed.cover(WholeFrom(document, spanFirst, spanLast.next()));
    ListChanges lists;
    if (first != last) {
        lists.addBlocksLeaving(first.next(), last);
    }
    if (!moved.oneParagraph) {
        lists.add(at.textList(), document.findBlock(end).blockNumber() - first.blockNumber());
    }
    return Counted(changed.total, changed.longest, document, lists, [&](EndingFormats& formats) {
        AddFormatsBetween(formats, document, spanFirst.position(), EndOf(spanLast));
        if (moved.whole.tables) {
            // A table put elsewhere.
            formats.add(QTextTableFormat());
        }
    });
}

qint64 OfParagraphsBetween(QTextDocument const& document, int from, int to)
{
    QTextBlock const first = document.findBlock(from);
    QTextBlock const last = document.findBlock(to);
    Paragraphs const changed = WholeFrom(document, first, last.next());
    ListChanges lists;
    // Each one's whole list, without its making: it is brought back as it
    // was made.
    ForEachBlock(first, last, [&lists](QTextBlock const& block) { lists.addLaidOutAgain(block.textList()); });
    return Counted(changed.total, changed.longest, document, lists, [&](EndingFormats& formats) {
        AddFormatsBetween(formats, document, first.position(), EndOf(last));
    });
}

void AddParagraphsBetween(QTextDocument const& document, int from, int to, qint64& total, qint64& longest)
{
    Paragraphs counted{total, longest};
    counted.add(WholeBetween(document, document.findBlock(from), document.findBlock(to)));
    total = counted.total;
    longest = counted.longest;
}

bool IsTooCostlyToCopy(QTextDocument const& document, int from, int to)
{
    QHash<QTextList const*, qint64> items;
    double passed = 0;
    ForEachBlock(document.findBlock(from), document.findBlock(to), [&](QTextBlock const& block) {
        if (QTextList const* const list = block.textList()) {
            // The items before it, put into the copy's list already.
            passed += 2.0 * double(items[list]++);
        }
    });
    return passed > double(MaximumListItemsPassed);
}

std::pair<int, int> ParagraphsAround(QTextDocument const& document, int start, int end)
{
    QTextBlock const first = document.findBlock(start);
    QTextBlock const last = document.findBlock(end);
    QTextTable const* const firstTable = OutermostTableAt(document, first.position());
    QTextTable const* const lastTable = OutermostTableAt(document, last.position());
    return {firstTable ? firstTable->firstPosition() - 1 : first.position(),
            lastTable ? lastTable->lastPosition() + 1 : EndOf(last)};
}

qint64 OfFormat(QTextCursor const& selection, QTextFormat const& applied)
{
    QTextDocument const& document = *selection.document();
    int const start = selection.selectionStart();
    int const end = selection.selectionEnd();
    QTextBlock const first = document.findBlock(start);
    QTextBlock const last = document.findBlock(end);
    Paragraphs const changed = WholeFrom(document, first, last.next());
    ListChanges lists;
    if (applied.isListFormat()) {
        // A list made of the blocks: each leaves the list it was in.
        lists.addBlocksLeaving(first, last);
    }
    return Counted(changed.total, changed.longest, document, lists, [&](EndingFormats& formats) {
        AddFormatsBetween(formats, document, first.position(), EndOf(last));
        formats.add(applied);
    });
}

} // namespace editcount
