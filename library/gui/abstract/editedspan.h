#ifndef QUORVANE_GUI_ABSTRACT_EDITEDSPAN_H
#define QUORVANE_GUI_ABSTRACT_EDITEDSPAN_H

#include "gui/abstract/documentedit.h"

#include <QString>

#include <memory>

class QTextDocument;

// An edit made on a copy of a document, and what of its result a window
// lays out again: Qt lays out again every paragraph from the first the edit
// changes to the last, and moves those after them. That span, a table in it
// whole, is what costs more than the text as it stood; the paragraphs
// around it were laid out within the limits before, and stay as they were.
class EditedSpan
{
public:
    // What of the result is measured.
    enum class Extent
    {
        // The span alone where it is less than half of the result.
        Span,
        Whole
    };

    // Makes `edit` on a copy of `document`, which lays nothing out.
    EditedSpan(QTextDocument const& document, DocumentEdit const& edit, Extent extent);
    ~EditedSpan();

    EditedSpan(EditedSpan const&) = delete;
    EditedSpan& operator=(EditedSpan const&) = delete;

    // Whether markup() is of the span alone.
    bool isSpanOnly() const { return m_spanOnly; }
    // The markup of the result, or of its span alone: each of its paragraphs
    // in its own formats, the document's as the whole result's. Once.
    QString markup();

private:
    std::unique_ptr<QTextDocument> const m_copy;
    // The span, from the start of its first paragraph (or of the frame of
    // its first table) to the end of its last (or just after its last
    // table).
    int m_start = 0;
    int m_end = 0;
    bool m_spanOnly = false;
};

#endif
