/*
 * Merges the edits a document reports into one range, which span widens to whole paragraphs on
 * request.
 */
#include "gui/abstract/changenoting.h"

#include "gui/abstract/editcount.h"

#include <QTextDocument>

#include <algorithm>

ChangeNoting::ChangeNoting(QTextDocument* document)
    : QAbstractTextDocumentLayout(document)
{
}

void ChangeNoting::noteFromNow()
{
    m_from = -1;
    m_to = -1;
}

ChangeNoting::Span ChangeNoting::span() const
{
    if (m_from < 0) {
        return Span();
    }
    // Whole paragraphs, and a table whole, which Qt lays out whole.
    QTextDocument const& changed = *document();
    // A later removal can leave m_to past the end, hence the cap at the last position.
    std::pair<int, int> const paragraphs =
        editcount::ParagraphsAround(changed, m_from, std::min(m_to, changed.characterCount() - 1));
    return Span{paragraphs.first, paragraphs.second};
}

void ChangeNoting::documentChanged(int from, int, int added)
{
    // From -1 and -1, 3 characters added at 5 give 5 to 8; 1 more added at 2 gives 2 to 8.
    m_from = m_from < 0 ? from : std::min(m_from, from);
    m_to = std::max(m_to, from + added);
}
