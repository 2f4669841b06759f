#include "gui/abstract/editedspan.h"

#include "gui/abstract/changenoting.h"
#include "gui/abstract/editcount.h"
#include "gui/layoutprobe/documentcopy.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <utility>

namespace {

EditedSpan::CopyWatch& Watch()
{
    static EditedSpan::CopyWatch watch;
    return watch;
}

// The first or the last block of what Qt lays out again with `block`: the
// block, or that of its outermost table.
QTextBlock WholeFrom(QTextDocument const& document, QTextBlock const& block, bool last)
{
    QTextTable const* const table = editcount::OutermostTableAt(document, block.position());
    if (!table) {
        return block;
    }
    return document.findBlock(last ? table->lastPosition() : table->firstPosition());
}

// What an edit of the paragraphs around `changed` may have Qt lay out
// again: those paragraphs, a table among them whole, the whole of every
// list with an item among them, from its first item to the end of its
// last, a table on the way whole, and the paragraph after all of them.
std::pair<int, int> ReachOf(QTextDocument const& document, ChangedText changed)
{
    std::pair<int, int> reach = editcount::ParagraphsAround(document, changed.from, changed.to);
    QTextBlock const last = WholeFrom(document, document.findBlock(changed.to), true);
    for (QTextBlock block = WholeFrom(document, document.findBlock(changed.from), false); block.isValid();
         block = block.next()) {
        if (QTextList const* const list = block.textList()) {
            QTextBlock const lastItem = list->item(list->count() - 1);
            std::pair<int, int> const whole = editcount::ParagraphsAround(document, list->item(0).position(),
                                                                          lastItem.position() + lastItem.length() - 1);
            reach = {std::min(reach.first, whole.first), std::max(reach.second, whole.second)};
        }
        if (block == last) {
            break;
        }
    }
    // A change is told up to where it ends, which is where the paragraph
    // after it begins: that one is noted as laid out again too.
    if (reach.second < document.characterCount() - 1) {
        reach.second =
            std::max(reach.second, editcount::ParagraphsAround(document, reach.second + 1, reach.second + 1).second);
    }
    return reach;
}

} // namespace

EditedSpan::EditedSpan(QTextDocument const& document, DocumentEdit const& edit, ChangedText changed, Extent extent)
    : m_edit(edit)
{
    int const length = document.characterCount() - 1;
    std::pair<int, int> const copied =
        extent == Extent::Span ? ReachOf(document, changed) : std::pair<int, int>(0, length);
    makeOnCopy(document, copied.first, copied.second);
    // An edit that changed nothing, or text it was not told of, is measured
    // whole.
    if (extent == Extent::Span && m_changedFrom >= copied.first) {
        // The copy holds as many characters as the document up to the end
        // of what it copied, and the result what the edit added to them.
        int const resultLength = length + m_copy->characterCount() - 1 - copied.second;
        m_spanOnly = 2 * (m_end - m_start) < resultLength;
    }
    if (!m_spanOnly && (copied.first > 0 || copied.second < length)) {
        makeOnCopy(document, 0, length);
    }
}

EditedSpan::~EditedSpan() = default;

void EditedSpan::makeOnCopy(QTextDocument const& document, int start, int end)
{
    m_copy = DocumentCopy::Stretch(document, start, end);
    if (Watch()) {
        Watch()(*m_copy);
    }
    auto* const noting = new ChangeNoting(m_copy.get());
    m_copy->setDocumentLayout(noting);
    noting->noteFromNow();
    // In one edit, as in the document shown: a cursor moved outside one
    // reads the lines of its block.
    QTextCursor cursor(m_copy.get());
    {
        EditBlock const block(cursor);
        m_edit(cursor);
    }
    m_changedFrom = noting->from();
    ChangeNoting::Span const span = noting->span();
    m_start = span.start;
    m_end = span.end;
}

QString EditedSpan::markup()
{
    if (m_spanOnly) {
        CutTo(*m_copy, m_start, m_end);
    }
    return m_copy->toHtml();
}

void EditedSpan::CutTo(QTextDocument& document, int start, int end)
{
    QTextCursor cursor(&document);
    EditBlock const block(cursor);
    int const last = document.characterCount() - 1;
    if (end < last) {
        // Taken out from the start of a paragraph (the span's last, empty,
        // or the one after its last table) to the end, the text after the
        // span leaves that paragraph in the last paragraph's block format:
        // it is given back.
        QTextBlock const after = document.findBlock(end);
        QTextBlockFormat const own = after.blockFormat();
        bool const fromAParagraphsStart = after.position() == end;
        cursor.setPosition(end);
        cursor.setPosition(last, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        if (fromAParagraphsStart) {
            cursor.setBlockFormat(own);
        }
    }
    if (start > 0) {
        // Taken out from the start of a paragraph, the text before the span
        // leaves the span's first paragraph in its own block format (before
        // a table, an empty one in that of the paragraph before the table),
        // but the format of its text where it holds none, an empty
        // paragraph's or a list item's number's, is the first paragraph's of
        // the document: it is given back.
        QTextCharFormat const own = document.findBlock(start).charFormat();
        cursor.setPosition(0);
        cursor.setPosition(start, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.setBlockCharFormat(own);
    }
}

void EditedSpan::WatchCopies(CopyWatch watch)
{
    Watch() = std::move(watch);
}
