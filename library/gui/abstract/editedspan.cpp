#include "gui/abstract/editedspan.h"

#include "gui/abstract/editcount.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

namespace {

// The layout of a copy: it lays nothing out, and notes where the document
// changed, as a document tells its layout once each edit ends.
class ChangeNoting : public QAbstractTextDocumentLayout
{
public:
    explicit ChangeNoting(QTextDocument* document)
        : QAbstractTextDocumentLayout(document)
    {
    }

    // Notes only what changes from now on: a document given a layout has it
    // lay out all of it.
    void noteFromNow()
    {
        m_from = -1;
        m_to = -1;
    }

    // The first and the last position changed, in the document as it is
    // now; none for a document not changed.
    int from() const { return m_from; }
    int to() const { return m_to; }

    void draw(QPainter*, PaintContext const&) override {}
    int hitTest(QPointF const&, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return QSizeF(); }
    QRectF frameBoundingRect(QTextFrame*) const override { return QRectF(); }
    QRectF blockBoundingRect(QTextBlock const&) const override { return QRectF(); }

protected:
    void documentChanged(int from, int, int added) override
    {
        m_from = m_from < 0 ? from : std::min(m_from, from);
        m_to = std::max(m_to, from + added);
    }

private:
    int m_from = -1;
    int m_to = -1;
};

} // namespace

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
    int const from = noting->from();
    int const to = noting->to();
    int const units = m_copy->characterCount() - 1;
    if (from < 0) {
        return;
    }
    // Whole paragraphs, and a table whole, which Qt lays out whole.
    QTextBlock const first = m_copy->findBlock(from);
    QTextBlock const last = m_copy->findBlock(std::min(to, units));
    QTextTable const* const firstTable = editcount::OutermostTableAt(*m_copy, first.position());
    QTextTable const* const lastTable = editcount::OutermostTableAt(*m_copy, last.position());
    m_start = firstTable ? firstTable->firstPosition() - 1 : first.position();
    m_end = lastTable ? lastTable->lastPosition() + 1 : last.position() + last.length() - 1;
    m_spanOnly = extent == Extent::Span && 2 * (m_end - m_start) < units;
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
