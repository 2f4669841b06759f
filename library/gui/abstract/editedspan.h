#ifndef QUORVANE_GUI_ABSTRACT_EDITEDSPAN_H
#define QUORVANE_GUI_ABSTRACT_EDITEDSPAN_H

#include "gui/abstract/documentedit.h"

#include <QString>

#include <functional>
#include <memory>

class QTextDocument;

// An edit made on a copy of a document, and what of its result a window
// lays out again: Qt lays out again every paragraph from the first the edit
// changes to the last, and moves those after them. That span, a table in it
// whole, is what costs more than the text as it stood; the paragraphs
// around it were laid out within the limits before, and stay as they were.
//
// Only what the span can reach is copied (DocumentCopy), each character at
// its own position: the paragraphs the edit changes, a table among them
// whole, and every list with an item among them, from its first item to
// the end of its last, which Qt lays out again whole once an item joins or
// leaves it. An edit beside a list of thousands of items copies none of
// them. The whole document is copied only where the whole result is
// measured.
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

    // What a test sees of each copy made, once it is made and before the
    // edit is made on it.
    using CopyWatch = std::function<void(QTextDocument const& copy)>;

    // Makes `edit`, which changes the paragraphs around `changed` (and
    // none elsewhere), on a copy of `document`, which lays nothing out.
    EditedSpan(QTextDocument const& document, DocumentEdit const& edit, ChangedText changed, Extent extent);
    ~EditedSpan();

    EditedSpan(EditedSpan const&) = delete;
    EditedSpan& operator=(EditedSpan const&) = delete;

    // Whether markup() is of the span alone.
    bool isSpanOnly() const { return m_spanOnly; }
    // The markup of the result, or of its span alone: each of its paragraphs
    // in its own formats, the document's as the whole result's. Once.
    QString markup();

    // Takes out of `document` all but the span from `start` (the start of a
    // paragraph, or of the frame of a table) to `end` (the end of a
    // paragraph's text, or just after a table), each paragraph left in its
    // own formats.
    static void CutTo(QTextDocument& document, int start, int end);

    // Has `watch` told of every copy made from now on (none: no longer).
    static void WatchCopies(CopyWatch watch);

private:
    // Makes the edit on a copy of the characters of `document` from
    // `start` to `end`, which becomes the copy kept; what Qt lays out again
    // of it is noted from before the edit on.
    void makeOnCopy(QTextDocument const& document, int start, int end);

    DocumentEdit const m_edit;
    std::unique_ptr<QTextDocument> m_copy;
    // The first and last position the edit changed on the copy, none (-1)
    // for none, and the span, from the start of its first paragraph (or of
    // the frame of its first table) to the end of its last (or just after
    // its last table).
    int m_changedFrom = -1;
    int m_start = 0;
    int m_end = 0;
    bool m_spanOnly = false;
};

#endif
