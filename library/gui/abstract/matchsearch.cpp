#include "gui/abstract/matchsearch.h"

#include <QTextBlock>

#include <algorithm>

namespace {

// Where QTextDocument::find, searching forward from `offset` in a block
// whose text (its non-breaking spaces read as spaces) is `text`, finds
// `expression`; -1 where it finds nothing more in the block. A match that
// is not a whole word, where whole words are asked for, is passed over with
// the character after it, as Qt does. `before`, where given, is what the
// text searched holds before `offset` in place of the block's own text (a
// null character for nothing, the start of a block).
int NextInBlock(QString const& text,
                QString const& expression,
                int offset,
                QTextDocument::FindFlags flags,
                std::optional<QChar> before)
{
    Qt::CaseSensitivity const sensitivity =
        flags & QTextDocument::FindCaseSensitively ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int const searchedFrom = offset;
    while (offset <= text.size()) {
        int const start = text.indexOf(expression, offset, sensitivity);
        if (start < 0 || !(flags & QTextDocument::FindWholeWords)) {
            return start;
        }
        int const end = start + expression.size();
        QChar const previous = start == searchedFrom && before ? *before : start > 0 ? text.at(start - 1) : QChar();
        if (!previous.isLetterOrNumber() && (end == text.size() || !text.at(end).isLetterOrNumber())) {
            return start;
        }
        offset = end + 1;
    }
    return -1;
}

} // namespace

MatchSearch::MatchSearch(QTextDocument& document,
                         QString text,
                         QTextDocument::FindFlags flags,
                         std::optional<QString> replacement,
                         QObject* parent)
    : QObject(parent)
    , m_document(&document)
    , m_text(std::move(text))
    , m_flags(flags)
    , m_replacement(std::move(replacement))
{
    m_nextTurn.setSingleShot(true);
    m_nextTurn.setInterval(0);
    connect(&m_nextTurn, &QTimer::timeout, this, [this] {
        turn();
        if (m_finished) {
            emit finished();
            return;
        }
        emit progressed();
        m_nextTurn.start();
    });
    connect(&document, &QTextDocument::contentsChange, this, &MatchSearch::follow);
}

bool MatchSearch::start()
{
    if (m_flags & QTextDocument::FindBackward || m_text.isEmpty()) {
        m_finished = true;
        return true;
    }
    turn();
    if (!m_finished) {
        m_nextTurn.start();
    }
    return m_finished;
}

int MatchSearch::end() const
{
    return m_document ? m_document->characterCount() : 0;
}

void MatchSearch::turn()
{
    int units = 0;
    while (units < UnitsPerTurn) {
        if (!search(units)) {
            m_finished = true;
            return;
        }
    }
}

bool MatchSearch::search(int& units)
{
    if (m_position >= end()) {
        return false;
    }
    readBlock(m_position);
    int const offset = m_position - m_blockPosition;
    int const found = NextInBlock(m_blockText, m_text, offset, m_flags, m_before);
    if (found < 0) {
        units += m_blockText.size() + 1 - offset;
        m_position = m_blockPosition + m_blockText.size() + 1;
        m_before.reset();
        return true;
    }
    m_matches.append(m_blockPosition + found);
    units += found + m_text.size() - offset;
    if (m_replacement) {
        // The search goes on after the replacement: before it stands the
        // replacement's end (a paragraph's end, which insertText makes of a
        // line feed, is no letter either), or, for none, what stood before
        // the match.
        if (!m_replacement->isEmpty()) {
            m_before = m_replacement->back();
        } else if (found != offset || !m_before) {
            m_before = found > 0 ? m_blockText.at(found - 1) : QChar();
        }
    }
    m_position = m_blockPosition + found + m_text.size();
    return true;
}

void MatchSearch::readBlock(int position)
{
    if (m_blockPosition >= 0 && position >= m_blockPosition && position <= m_blockPosition + m_blockText.size()) {
        return;
    }
    QTextBlock const block = m_document->findBlock(position);
    m_blockPosition = block.position();
    m_blockText = block.text();
    m_blockText.replace(QChar::Nbsp, QLatin1Char(' '));
}

void MatchSearch::follow(int from, int removed, int added)
{
    Q_UNUSED(removed)
    Q_UNUSED(added)
    if (m_finished) {
        return;
    }
    m_blockPosition = -1;
    if (from >= m_position) {
        return;
    }
    // What was found in the block changed, and after it, is found again.
    int const blockStart = m_document->findBlock(from).position();
    m_matches.erase(std::lower_bound(m_matches.begin(), m_matches.end(), blockStart), m_matches.end());
    m_position = blockStart;
    m_before.reset();
}
