/*
 * Keeps a sorted list of match positions and turns the part of it in view into extra selections of
 * the text edit. Scrolling, resizing, cursor moves and edits don't mark directly: they start one
 * zero-interval timer, so a burst of them ends in a single mark(). An edit first passes through
 * follow(), which corrects the positions at once, so that mark() doesn't select by outdated ones.
 */
#include "gui/abstract/matchmarks.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>

MatchMarks::MatchMarks(QTextEdit& textEdit)
    : m_textEdit(textEdit)
{
    m_markAgain.setSingleShot(true);
    m_markAgain.setInterval(0);
    connect(&m_markAgain, &QTimer::timeout, this, &MatchMarks::mark);
    connect(textEdit.verticalScrollBar(), &QScrollBar::valueChanged, &m_markAgain, qOverload<>(&QTimer::start));
    connect(textEdit.horizontalScrollBar(), &QScrollBar::valueChanged, &m_markAgain, qOverload<>(&QTimer::start));
    // The cursor matters because it decides which matches are marked when there are too many in
    // view.
    connect(&textEdit, &QTextEdit::cursorPositionChanged, &m_markAgain, qOverload<>(&QTimer::start));
    connect(textEdit.document(), &QTextDocument::contentsChange, this, &MatchMarks::follow);
    textEdit.viewport()->installEventFilter(this);
}

MatchMarks::~MatchMarks()
{
    // Uses the text edit, which must still exist here if anything is marked.
    if (m_marked > 0) {
        m_textEdit.setExtraSelections(QList<QTextEdit::ExtraSelection>());
    }
}

void MatchMarks::show(QVector<int> starts, int length)
{
    m_starts = std::move(starts);
    m_length = length;
    mark();
}

bool MatchMarks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        m_markAgain.start();
    }
    return QObject::eventFilter(watched, event);
}

void MatchMarks::mark()
{
    int first = 0;
    int last = 0;
    if (!m_starts.isEmpty()) {
        // Whole lines, from the one at the top of the view to the one at its
        // foot, sideways scrolling or not.
        QRect const view = m_textEdit.viewport()->rect();
        QTextCursor top = m_textEdit.cursorForPosition(view.topLeft());
        top.movePosition(QTextCursor::StartOfLine);
        QTextCursor bottom = m_textEdit.cursorForPosition(view.bottomRight());
        bottom.movePosition(QTextCursor::EndOfLine);
        // Finds the first match that ends after the top: with length 4 and top at 100, a start of
        // 97 counts and 96 does not. The binary searches need the starts sorted.
        first = std::upper_bound(m_starts.cbegin(), m_starts.cend(), top.position() - m_length) - m_starts.cbegin();
        last = std::lower_bound(m_starts.cbegin(), m_starts.cend(), bottom.position()) - m_starts.cbegin();
        if (last - first > MaximumMarks) {
            int const cursor = std::lower_bound(m_starts.cbegin(), m_starts.cend(), m_textEdit.textCursor().position())
                - m_starts.cbegin();
            // Centres the marks on the cursor, within the view: for matches 1000 to 1500 and the
            // cursor at 1200, 1136 up to 1264; for a cursor above the view, 1000 up to 1128.
            first = qBound(first, cursor - MaximumMarks / 2, last - MaximumMarks);
            last = first + MaximumMarks;
        }
    }
    // With marks still set, an empty range goes on, so that the empty list below clears them.
    if (last <= first && m_marked == 0) {
        return;
    }
    QList<QTextEdit::ExtraSelection> marks;
    for (int i = first; i < last; ++i) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(m_textEdit.document());
        mark.cursor.setPosition(m_starts.at(i));
        mark.cursor.setPosition(m_starts.at(i) + m_length, QTextCursor::KeepAnchor);
        mark.format.setBackground(QBrush(Qt::lightGray, Qt::SolidPattern));
        marks << mark;
    }
    m_marked = marks.size();
    m_textEdit.setExtraSelections(marks);
}

void MatchMarks::follow(int from, int removed, int added)
{
    if (m_starts.isEmpty()) {
        return;
    }
    // A match the change touches is no longer one; those after it move.
    QVector<int> kept;
    kept.reserve(m_starts.size());
    // With length 4, replacing 2 characters at 20 by 5 keeps a start of 10, drops 20 and moves 30
    // to 33. The order stays sorted.
    for (int const start : qAsConst(m_starts)) {
        if (start + m_length <= from) {
            kept.append(start);
        } else if (start >= from + removed) {
            kept.append(start + added - removed);
        }
    }
    m_starts = std::move(kept);
    m_markAgain.start();
}
