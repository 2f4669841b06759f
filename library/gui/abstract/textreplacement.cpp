#include "gui/abstract/textreplacement.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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

} // namespace

TextReplacement::TextReplacement(QTextDocument const& document,
                                 QVector<int> const& matches,
                                 int length,
                                 QString const& replacement)
    : m_insertedUnits(qint64(matches.size()) * replacement.size())
{
    QTextBlock block;
    QString text;
    QVector<FormatRun> runs;
    int run = 0;
    // The run the edit being gathered lies in; -1 for none.
    int gathering = -1;
    for (int const start : matches) {
        int const finish = start + length;
        if (!block.isValid() || start >= block.position() + block.length()) {
            block = document.findBlock(start);
            text = block.text();
            runs = FormatRunsOf(block);
            run = 0;
            gathering = -1;
        }
        while (run < runs.size() && runs.at(run).to <= start) {
            ++run;
        }
        bool const inRun = run < runs.size() && finish <= runs.at(run).to;
        if (inRun && gathering == run) {
            Edit& edit = m_edits.last();
            edit.text += text.midRef(edit.to - block.position(), start - edit.to);
            edit.text += replacement;
            edit.to = finish;
            continue;
        }
        m_edits.append({start, finish, replacement});
        gathering = inRun ? run : -1;
    }
    if (m_edits.isEmpty()) {
        return;
    }
    int shift = 0;
    for (Edit const& edit : qAsConst(m_edits)) {
        shift += edit.text.size() - (edit.to - edit.from);
    }
    m_end = m_edits.last().to + shift;
}

void TextReplacement::apply(QTextCursor& cursor) const
{
    // From the last to the first, so that each edit's positions still hold.
    for (auto edit = m_edits.crbegin(); edit != m_edits.crend(); ++edit) {
        cursor.setPosition(edit->from);
        cursor.setPosition(edit->to, QTextCursor::KeepAnchor);
        cursor.insertText(edit->text);
    }
}
