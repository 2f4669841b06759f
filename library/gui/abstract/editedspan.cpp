#include "gui/abstract/editedspan.h"

#include "gui/abstract/changenoting.h"

#include <QTextDocument>

EditedSpan::EditedSpan(QTextDocument const& document, DocumentEdit const& edit, Extent extent)
    : m_copy(document.clone())
{
    m_copy->setUndoRedoEnabled(false);
    auto* const noting = new ChangeNoting(m_copy.get());
    m_copy->setDocumentLayout(noting);
    noting->noteFromNow();
    // In one edit, as in the document shown: a cursor moved outside one
    // reads the lines of its block.
    QTextCursor cursor(m_copy.get());
    {
        EditBlock const block(cursor);
        edit(cursor);
    }
    if (noting->from() < 0) {
        return;
    }
    ChangeNoting::Span const span = noting->span();
    m_start = span.start;
    m_end = span.end;
    m_spanOnly = extent == Extent::Span && 2 * span.units() < m_copy->characterCount() - 1;
}

EditedSpan::~EditedSpan() = default;

QString EditedSpan::markup()
{
    if (!m_spanOnly) {
        return m_copy->toHtml();
    }
    QTextCursor cursor(m_copy.get());
    EditBlock const block(cursor);
    int const end = m_copy->characterCount() - 1;
    if (m_end < end) {
        cursor.setPosition(m_end);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    if (m_start > 0) {
        // Taken out from the start of a paragraph, the text before the span
        // leaves the span's first paragraph in its own formats (before a
        // table, an empty one in those of the paragraph before the table).
        cursor.setPosition(0);
        cursor.setPosition(m_start, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    return m_copy->toHtml();
}
