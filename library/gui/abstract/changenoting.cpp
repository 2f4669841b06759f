#include "gui/abstract/changenoting.h"

#include "gui/abstract/editcount.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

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
    QTextDocument const& changed = *document();
    // Whole paragraphs, and a table whole, which Qt lays out whole.
    QTextBlock const first = changed.findBlock(m_from);
    QTextBlock const last = changed.findBlock(std::min(m_to, changed.characterCount() - 1));
    QTextTable const* const firstTable = editcount::OutermostTableAt(changed, first.position());
    QTextTable const* const lastTable = editcount::OutermostTableAt(changed, last.position());
    Span span;
    span.start = firstTable ? firstTable->firstPosition() - 1 : first.position();
    span.end = lastTable ? lastTable->lastPosition() + 1 : last.position() + last.length() - 1;
    return span;
}

void ChangeNoting::documentChanged(int from, int, int added)
{
    m_from = m_from < 0 ? from : std::min(m_from, from);
    m_to = std::max(m_to, from + added);
}
