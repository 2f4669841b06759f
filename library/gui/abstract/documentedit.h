#ifndef QUORVANE_GUI_ABSTRACT_DOCUMENTEDIT_H
#define QUORVANE_GUI_ABSTRACT_DOCUMENTEDIT_H

#include "gui/body/cheaprule.h"

#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QtGlobal>

#include <functional>

// An edit of a document, made through the cursor it is given, which it moves
// where it edits: on the document a widget shows, or first on a copy of it,
// to learn what its result costs to lay out.
using DocumentEdit = std::function<void(QTextCursor&)>;

// The text from `start` to `end` moved to `to`, as the text edit moves it:
// taken out, then put in where it was dropped, as it was.
inline DocumentEdit MovedText(int start, int end, int to)
{
    return [start, end, to](QTextCursor& cursor) {
        QTextCursor dropped(cursor.document());
        dropped.setPosition(to);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        QTextDocumentFragment const moved = cursor.selection();
        cursor.removeSelectedText();
        cursor.setPosition(dropped.position());
        cursor.insertFragment(moved);
    };
}

// `fragment` put over the selection of `at`, as the text edit puts it in:
// in the format of the text typed there.
inline DocumentEdit PutFragment(QTextCursor const& at, QTextDocumentFragment const& fragment)
{
    int const anchor = at.anchor();
    int const position = at.position();
    QTextCharFormat const format = at.charFormat();
    return [anchor, position, format, fragment](QTextCursor& cursor) {
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.setCharFormat(format);
        cursor.insertFragment(fragment);
    };
}

// An edit block of a cursor, ended however the edit made in it ends: one
// left open by an edit that threw would take every later edit into it, and
// the document would signal none of them.
class EditBlock
{
public:
    explicit EditBlock(QTextCursor& cursor)
        : m_cursor(cursor)
    {
        m_cursor.beginEditBlock();
    }
    ~EditBlock() { m_cursor.endEditBlock(); }

    EditBlock(EditBlock const&) = delete;
    EditBlock& operator=(EditBlock const&) = delete;

private:
    QTextCursor& m_cursor;
};

// What an edit counts, for an EditMaker: the units of every paragraph it
// changes, as it ends up (`changedUnits`: each with its end; a paragraph in
// a table counts as its outermost table), or the longest of them
// (`longestParagraph`), each of its units counted as
// bodygate::MaximumCheapCharacters / bodygate::MaximumCheapParagraph,
// whichever is more: either past its bound has the edit measured first. Qt
// lays out again, whole, every paragraph an edit changes (lengthened,
// shortened, joined or reformatted), and the paragraph the cursor is in at
// each key and each blink after it (for a paragraph in a table, the
// outermost table): see MaximumCheapParagraph. What the paragraphs are
// counted from, and their formats, editcount (editcount.h) tells.
inline qint64 EditedUnits(qint64 changedUnits, qint64 longestParagraph)
{
    return qMax(changedUnits, longestParagraph * (bodygate::MaximumCheapCharacters / bodygate::MaximumCheapParagraph));
}

// Where an edit changes a document: the paragraphs around `from` and `to`,
// positions of the document as it stands, and none elsewhere.
struct ChangedText
{
    int from = 0;
    int to = 0;
};

// Makes an edit of a widget's document in one undo step, or refuses it;
// true when it was made. It is given the edit, what it counts
// (`changedUnits`, as editcount counts it) and where it changes the text
// (`changed`, which an undo of it brings back). Up to
// bodygate::MaximumCheapCharacters the edit is made at once: its result
// costs little more to lay out, and to edit, than the text as it stands.
// Past them it is made only once its result is measured within the limits,
// editable; otherwise, or when the user cancels the measurement, nothing
// changes and the user is told why.
using EditMaker = std::function<bool(qint64 changedUnits, DocumentEdit const& edit, ChangedText changed)>;

#endif
