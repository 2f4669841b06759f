/*
 * Keeps a record of a document's undo steps beside Qt's own, to tell whether the next undo or redo
 * must be measured before it is made. The paragraphs of an edit are read before it, wait in
 * m_pending, and join m_steps when Qt signals a new undo command. n steps lead through n + 1
 * texts, so m_widths holds one entry more than m_steps, and m_current is both the count of steps
 * made and the index of the text shown. undoNeeds() and redoNeeds() leave the place in the steps
 * alone; undoing() and redoing() move it.
 */
#include "gui/abstract/edithistory.h"

#include "gui/abstract/editcount.h"
#include "gui/body/cheaprule.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

EditHistory::EditHistory(QObject* parent)
    : QObject(parent)
{
}

void EditHistory::follow(QTextDocument* document)
{
    // Without this, a document no longer followed would go on adding its steps to those of the new
    // one.
    for (QMetaObject::Connection const& connection : m_connections) {
        disconnect(connection);
    }
    m_connections.clear();
    m_document = document;
    forgetSteps();
    m_pending.reset();
    if (!document) {
        return;
    }
    m_connections.push_back(connect(document, &QTextDocument::undoCommandAdded, this, &EditHistory::stepAdded));
    m_connections.push_back(connect(document, &QTextDocument::undoAvailable, this, &EditHistory::undoAvailable));
    m_connections.push_back(connect(document, &QTextDocument::redoAvailable, this, &EditHistory::redoAvailable));
}

void EditHistory::aboutToEdit(int from, int to)
{
    if (!m_document) {
        return;
    }
    noteShownWidth();
    std::pair<int, int> const paragraphs = editcount::ParagraphsAround(*m_document, from, to);
    Step step;
    step.known = true;
    step.from = paragraphs.first;
    step.to = paragraphs.second;
    step.lengthBefore = m_document->characterCount();
    step.before = keptToBringBack(step.from, step.to);
    m_pending = std::move(step);
}

void EditHistory::edited()
{
    // If the edit made a step, stepAdded() has already taken this. What is left must not be given
    // to the next letter typed.
    m_pending.reset();
}

EditHistory::Bringing EditHistory::undoNeeds()
{
    if (!m_document || m_undoneUnknown > 0 || m_current == 0) {
        return {};
    }
    noteShownWidth();
    Step const& step = m_steps[m_current - 1];
    // step.to is a position from before the step, moved since by what the step added: with 100
    // characters then and 105 now, a range that ended at 40 ends at 45.
    int const delta = m_document->characterCount() - step.lengthBefore;
    return needs(int(m_current) - 1, step.known, step.before, step.from, step.to + delta);
}

EditHistory::Bringing EditHistory::redoNeeds()
{
    if (!m_document || m_undoneUnknown > 0 || m_current >= m_steps.size()) {
        return {};
    }
    noteShownWidth();
    Step const& step = m_steps[m_current];
    // The text stands here as it was before the step, so its positions hold unshifted.
    return needs(int(m_current) + 1, step.known, step.after.value_or(Kept()), step.from, step.to);
}

EditHistory::Bringing EditHistory::needs(int state, bool known, Kept const& kept, int from, int to) const
{
    // The width is asked before `unkept`: a step too costly to keep is still undone or redone at a
    // width its result was shown at, and refused only at others.
    if (!known || (!kept.paragraphs && !kept.unkept) || wasLaidOutAt(state)) {
        return {};
    }
    if (kept.unkept) {
        return {Bringing::Need::Refusing, DocumentEdit(), ChangedText()};
    }
    KeptParagraphs const paragraphs = *kept.paragraphs;
    int const end = m_document->characterCount() - 1;
    ChangedText const changed{std::min(from, end), std::min(to, end)};
    return {Bringing::Need::Measuring,
            [from, to, paragraphs](QTextCursor& cursor) {
                // The edit may run on a copy of another length, so the end is that of the cursor's
                // own document.
                int const end = cursor.document()->characterCount() - 1;
                cursor.setPosition(std::min(from, end));
                cursor.setPosition(std::min(to, end), QTextCursor::KeepAnchor);
                cursor.insertFragment(paragraphs.text);
                // A list's item comes with its own formats.
                if (!paragraphs.firstListed) {
                    QTextCursor first(cursor.document()->findBlock(std::min(from, end)));
                    first.setBlockFormat(paragraphs.firstFormat);
                    first.setBlockCharFormat(paragraphs.firstCharFormat);
                }
            },
            changed};
}

void EditHistory::undoing()
{
    if (!m_document) {
        return;
    }
    // The undo goes below the steps known, so it is only counted, for redoing() to count back.
    if (m_undoneUnknown > 0 || m_current == 0) {
        ++m_undoneUnknown;
        return;
    }
    noteShownWidth();
    Step& step = m_steps[m_current - 1];
    // Read before the undo takes the text away, and once: a redo brings the same text back.
    if (step.known && !step.after) {
        // What a redo brings back is the text as it stands now.
        int const delta = m_document->characterCount() - step.lengthBefore;
        step.after = keptToBringBack(step.from, step.to + delta);
    }
    --m_current;
}

void EditHistory::redoing()
{
    if (!m_document) {
        return;
    }
    if (m_undoneUnknown > 0) {
        --m_undoneUnknown;
        return;
    }
    noteShownWidth();
    if (m_current < m_steps.size()) {
        ++m_current;
    }
}

void EditHistory::stepAdded()
{
    Step step = m_pending.value_or(Step());
    m_pending.reset();
    if (m_undoneUnknown > 0) {
        // Made below the steps known, which Qt took off with the rest of
        // what could be redone.
        forgetSteps();
    }
    // With three steps and one undone, m_current is 2: two steps and three width lists stay, and
    // the new step makes them three and four.
    m_steps.resize(m_current);
    m_widths.resize(m_current + 1);
    noteShownWidth();
    m_steps.push_back(std::move(step));
    ++m_current;
    m_widths.push_back({width()});
}

void EditHistory::undoAvailable(bool available)
{
    if (available || m_undoneUnknown > 0) {
        return;
    }
    // Nothing is left to undo: the steps below are gone.
    m_steps.erase(m_steps.begin(), m_steps.begin() + std::ptrdiff_t(m_current));
    // The entry of the text shown stays and becomes the first: of five steps with two made, three
    // steps and four width lists are left.
    m_widths.erase(m_widths.begin(), m_widths.begin() + std::ptrdiff_t(m_current));
    m_current = 0;
}

void EditHistory::redoAvailable(bool available)
{
    if (available) {
        return;
    }
    // Nothing is left to redo: the steps above are gone.
    if (m_undoneUnknown > 0) {
        forgetSteps();
        return;
    }
    m_steps.resize(m_current);
    m_widths.resize(m_current + 1);
}

qreal EditHistory::width() const
{
    return m_document ? m_document->textWidth() : 0;
}

void EditHistory::noteShownWidth()
{
    // With unknown steps undone, the text shown is older than the first entry and has no list of
    // its own.
    if (m_undoneUnknown > 0 || m_current >= m_widths.size()) {
        return;
    }
    std::vector<qreal>& widths = m_widths[m_current];
    if (std::find(widths.cbegin(), widths.cend(), width()) == widths.cend()) {
        widths.push_back(width());
    }
}

bool EditHistory::wasLaidOutAt(int state) const
{
    std::vector<qreal> const& widths = m_widths[std::size_t(state)];
    return std::find(widths.cbegin(), widths.cend(), width()) != widths.cend();
}

EditHistory::Kept EditHistory::keptToBringBack(int from, int to) const
{
    // The count includes the last paragraph's end, so the last position a cursor can take is one
    // less.
    int const end = m_document->characterCount() - 1;
    from = std::min(from, end);
    to = std::min(to, end);
    if (editcount::OfParagraphsBetween(*m_document, from, to) <= bodygate::MaximumCheapCharacters) {
        return {};
    }
    if (editcount::IsTooCostlyToCopy(*m_document, from, to)) {
        return {std::nullopt, true};
    }
    QTextCursor kept(m_document);
    kept.setPosition(from);
    kept.setPosition(to, QTextCursor::KeepAnchor);
    QTextBlock const first = m_document->findBlock(from);
    KeptParagraphs paragraphs{QTextDocumentFragment(kept), first.blockFormat(), first.charFormat(),
                              first.textList() != nullptr};
    // The index names an object of this document, such as a list; in a copy the same number could
    // name another.
    paragraphs.firstFormat.clearProperty(QTextFormat::ObjectIndex);
    paragraphs.firstCharFormat.clearProperty(QTextFormat::ObjectIndex);
    return {paragraphs, false};
}

void EditHistory::forgetSteps()
{
    m_steps.clear();
    // One empty list remains for the text shown, which m_current, now 0, points to.
    m_widths.assign(1, {});
    m_current = 0;
    m_undoneUnknown = 0;
}
