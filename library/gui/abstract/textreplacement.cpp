#include "gui/abstract/textreplacement.h"

#include "gui/abstract/editcount.h"
#include "gui/layoutprobe/layoutrequest.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <stdexcept>

namespace {

// A run of a block's text in one format, in positions of the document.
struct FormatRun
{
    int from;
    int to;
};

// The runs of one format a block's text is made of.
QVector<FormatRun> FormatRunsOf(QTextBlock const& block)
{
    QVector<FormatRun> runs;
    int format = -1;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        QTextFragment const fragment = it.fragment();
        if (!runs.isEmpty() && fragment.charFormatIndex() == format && runs.last().to == fragment.position()) {
            runs.last().to += fragment.length();
            continue;
        }
        format = fragment.charFormatIndex();
        runs.append({fragment.position(), fragment.position() + fragment.length()});
    }
    return runs;
}

// Where the text of `block` ends: the position of its paragraph's end.
int TextEndOf(QTextBlock const& block)
{
    return block.position() + block.length() - 1;
}

// How many paragraphs `text` adds where it is put in: QTextCursor::insertText
// begins a new one at each line or paragraph end in it, a carriage return
// and a line feed together one end.
qint64 ParagraphEndsIn(QString const& text)
{
    qint64 ends = 0;
    for (int index = 0; index < text.size(); ++index) {
        QChar const c = text.at(index);
        if (c == QLatin1Char('\r') && index + 1 < text.size() && text.at(index + 1) == QLatin1Char('\n')) {
            continue;
        }
        ends += c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator || c == QChar(0xfdd0)
            || c == QChar(0xfdd1);
    }
    return ends;
}

} // namespace

TextReplacement::TextReplacement(QTextDocument const& document, QVector<int> matches, int length, QString replacement)
    : m_matches(std::move(matches))
    , m_length(length)
    , m_replacement(std::move(replacement))
{
    qint64 const growth = qint64(m_replacement.size()) - length;
    QTextBlock block;
    QVector<FormatRun> runs;
    int run = 0;
    // The run the edit being gathered lies in; -1 for none.
    int gathering = -1;
    // The paragraph the matches so far lie in, as it was: from its start to
    // its end (several blocks, where a match takes the ends between them
    // out), and how much the matches in it grow it.
    int paragraphFrom = -1;
    int paragraphTo = -1;
    qint64 paragraphGrowth = 0;
    // Every paragraph the matches change, as it ends up, and where each was.
    qint64 changedUnits = 0;
    qint64 longestChanged = 0;
    QVector<QPair<int, int>> changed;
    // The paragraphs each replacement adds go into the list of the one it
    // is put in; those a match takes the end of leave theirs.
    qint64 const paragraphsAdded = ParagraphEndsIn(m_replacement);
    editcount::ListChanges lists;
    auto const endParagraph = [&] {
        if (paragraphFrom < 0) {
            return;
        }
        qint64 const endsUp = qint64(paragraphTo - paragraphFrom) + paragraphGrowth;
        changedUnits += endsUp + 1;
        longestChanged = std::max(longestChanged, endsUp);
        changed.append({paragraphFrom, paragraphTo});
    };
    for (int index = 0; index < m_matches.size(); ++index) {
        int const start = m_matches.at(index);
        int const finish = start + length;
        if (!block.isValid() || start >= block.position() + block.length()) {
            block = document.findBlock(start);
            runs = FormatRunsOf(block);
            run = 0;
            gathering = -1;
        }
        if (start > paragraphTo) {
            endParagraph();
            if (QTextTable const* const table = editcount::OutermostTableAt(document, start)) {
                // A paragraph in a table counts as its outermost table.
                paragraphFrom = table->firstPosition();
                paragraphTo = table->lastPosition();
            } else {
                paragraphFrom = block.position();
                paragraphTo = TextEndOf(block);
            }
            paragraphGrowth = 0;
        }
        if (finish > paragraphTo) {
            paragraphTo = TextEndOf(document.findBlock(finish));
        }
        paragraphGrowth += growth;
        lists.add(block.textList(), paragraphsAdded);
        if (finish > TextEndOf(block)) {
            lists.addBlocksLeaving(block.next(), document.findBlock(finish));
        }

        while (run < runs.size() && runs.at(run).to <= start) {
            ++run;
        }
        bool const inRun = run < runs.size() && finish <= runs.at(run).to;
        if (inRun && gathering == run) {
            Edit& edit = m_edits.last();
            edit.to = finish;
            ++edit.matchCount;
            continue;
        }
        m_edits.append({start, finish, index, 1});
        gathering = inRun ? run : -1;
    }
    endParagraph();
    qint64 const count = m_matches.size();
    m_resultUnits = document.characterCount() - 1 + count * growth;
    // The edits are made in one step, and Qt lays out again all that lies
    // between the first match and the last: the paragraphs between those
    // they change count too, as they are.
    for (int index = 1; index < changed.size(); ++index) {
        editcount::AddParagraphsBetween(document, changed.at(index - 1).second, changed.at(index).first, changedUnits,
                                        longestChanged);
    }
    // A match takes the format of a character of its paragraph: the formats
    // the paragraphs end up with are theirs.
    m_changedUnits =
        editcount::Counted(changedUnits, longestChanged, document, lists, [&](editcount::EndingFormats& formats) {
            if (changed.isEmpty()) {
                return;
            }
            for (QTextBlock each = document.findBlock(changed.first().first);
                 each.isValid() && each.position() <= changed.last().second; each = each.next()) {
                formats.addBlock(each, each.position(), TextEndOf(each));
            }
        });
    if (!m_edits.isEmpty() && fits()) {
        m_end = int(m_edits.last().to + count * growth);
    }
}

ChangedText TextReplacement::changed() const
{
    if (m_matches.isEmpty()) {
        return {};
    }
    return {m_matches.first(), m_matches.last() + m_length};
}

bool TextReplacement::fits() const
{
    return m_resultUnits <= layoutprobe::MaximumBodyBytes;
}

QVector<QString> TextReplacement::textsIn(QTextDocument const& document) const
{
    if (!fits()) {
        throw std::length_error("the text replaced would be longer than a body may be");
    }
    // The texts of several matches take the text between them from the
    // block they lie in, read once.
    QVector<QString> texts;
    texts.reserve(m_edits.size());
    QTextBlock block;
    QString blockText;
    for (Edit const& edit : m_edits) {
        if (edit.matchCount == 1) {
            texts.append(m_replacement);
            continue;
        }
        if (!block.isValid() || !block.contains(edit.from)) {
            block = document.findBlock(edit.from);
            blockText = block.text();
        }
        texts.append(textOf(edit, blockText, block.position()));
    }
    return texts;
}

void TextReplacement::apply(QTextCursor& cursor, QVector<QString> const& texts) const
{
    // From the last to the first, so that each edit's positions still hold.
    for (int index = m_edits.size() - 1; index >= 0; --index) {
        Edit const& edit = m_edits.at(index);
        cursor.setPosition(edit.from);
        cursor.setPosition(edit.to, QTextCursor::KeepAnchor);
        cursor.insertText(texts.at(index));
    }
}

QString TextReplacement::textOf(Edit const& edit, QString const& blockText, int blockPosition) const
{
    QString text;
    text.reserve(edit.to - edit.from + edit.matchCount * (m_replacement.size() - m_length));
    int between = edit.from;
    for (int index = edit.firstMatch; index < edit.firstMatch + edit.matchCount; ++index) {
        int const start = m_matches.at(index);
        text += blockText.midRef(between - blockPosition, start - between);
        text += m_replacement;
        between = start + m_length;
    }
    return text;
}
