#ifndef QUORVANE_GUI_ABSTRACT_ABSTRACTTEXTEDITOR_H
#define QUORVANE_GUI_ABSTRACT_ABSTRACTTEXTEDITOR_H

#include "gui/abstract/abstracttextreader.h"
#include "gui/abstract/documentedit.h"
#include "gui/abstract/editedspan.h"
#include "gui/abstract/edithistory.h"

#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFormat>
#include <QTextListFormat>

#include <functional>
#include <optional>

class AbstractTextEditorView;
class QTextCharFormat;
class QTextTable;
class QTextTableCell;

// The rich-text editing widget of documents and messages: lists,
// indentation, character formats, table rows and columns, horizontal rules
// and icons, with cut and paste reporting their character counts.
//
// Text enters the widget only with the paste right, that is while the
// window's Paste action is enabled, and leaves it only with the copy right
// (the reader's rule, on the window's Copy action). Every way in takes the
// same path and is counted once: the Paste action, the keyboard, a drop and
// the X11 primary selection's middle click; a cut counts the selection it
// takes. A read-only widget takes no edit at all: every editing slot (the
// formats, lists, indents, alignments, tables, rules, icons, undo and redo)
// does nothing then, whichever action or signal reaches it. The widget checks
// nothing else: the window enables what the user may use, makes the widget
// read-only and turns the counts into audit requests.
class AbstractTextEditor : public AbstractTextReader
{
    Q_OBJECT

    // The window template connects its actions to the editing slots.
    template <class Editor>
    friend class TextEditorView;

public:
    // What a key (or a cut, or an input method's text) takes out of the
    // text, selected, and what it puts in its place, as the text edit makes
    // it.
    struct KeyEdit
    {
        enum class Kind
        {
            // `put` in place of the selection of `taken` (nothing put: the
            // selection taken out).
            Put,
            // A letter or so typed or taken out within one paragraph, as
            // Put: one key, unless it changes the paragraph's direction.
            Letter,
            // A new paragraph (`put` a paragraph's end) or a line break
            // typed where `taken` stands, nothing selected.
            Split,
            // The paragraph `taken` stands in taken out of its list.
            LeaveList,
            // The paragraphs `taken` touches written in `direction`.
            Direction
        };

        QTextCursor taken;
        QString put;
        Kind kind = Kind::Put;
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;

        // What the edit counts (editcount), on the document as it stands.
        qint64 counted() const;
        // The edit as the text edit makes it, on a document as it stands.
        DocumentEdit result() const;
    };

    // The view is the widget's parent; its Edit actions must outlive it.
    explicit AbstractTextEditor(AbstractTextEditorView* view);
    ~AbstractTextEditor() override;

    bool isPastePermitted() const;
    // False while the window has made the widget read-only: no edit may
    // change its text then, however it is reached.
    bool isEditable() const;

signals:
    void cursorPositionChanged(QTextCursor textCursor);
    // An edit was not made (refused, cancelled, or in a read-only widget):
    // the text is as it was, and the window's formatting controls, which
    // the user set for the edit, show the format at the cursor again.
    void editNotMade(QTextCursor textCursor);
    void cutBytesToClipboard(uint bytesOut);
    void pasteBytesFromClipboard(uint bytesIn);

protected slots:
    virtual void cutToClipboard();
    virtual void pasteFromClipboard();

protected:
    // A key that edits more than a letter (any key that types or deletes
    // over a selection, a word's or a line's deletion) or that takes text
    // out across the end of a paragraph (Backspace at its start, Delete at
    // its end), which joins it to the next, changes the paragraphs it makes:
    // where they are long, or of formats that may cost more, that is
    // measured first (admitsPut), and refused, the key does nothing. So is
    // a new paragraph or a line break typed in a paragraph of a format that
    // may be tall (editcount::OfSplit). Otherwise the text edit handles
    // every key as its own.
    void keyPressEvent(QKeyEvent* event) override;
    // An input method's text over a selection, likewise.
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(QMimeData const* source) const override;
    // The one way in: counts the payload's plain text, and inserts nothing
    // without the paste right, into a read-only widget or when the payload
    // has no plain text (an image alone).
    void insertFromMimeData(QMimeData const* source) override;
    // A drop that moves text within this editor is decided before Qt takes
    // the text out of its place: refused, the text stays where it was. A
    // drop whose payload did not go in is refused to the drag, so that a
    // move from elsewhere leaves its text at its source.
    void dropEvent(QDropEvent* event) override;
    // The selection dragged out of the editor: the drag is the editor's own,
    // started where the text edit would start it, so that text moved out to
    // another window leaves its place as every edit does. Taking it out
    // joins the paragraphs its ends are in, or shortens the one it is in:
    // where that is long, it is measured first once the drop took the text,
    // and refused, the text stays where it was and the user is told why.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // The table at the cursor and its cell there, to be changed; false
    // without a table or a valid cell, and in a read-only widget.
    bool getTableCell(QTextTable*& table, QTextTableCell& cell) const;

    // Makes `edit` in the document in one undo step, as an EditMaker
    // (documentedit.h): at once where it counts little (`changedUnits`), so
    // that its result costs about what the text as it stands does;
    // otherwise once its result is known to be within the limits. False
    // when it was not made: refused, cancelled, or in a read-only widget.
    // `changed` tells where it changes the text, which its undo brings back
    // (EditHistory): the paragraphs around the selection of a cursor, or
    // around two positions.
    bool makeEdit(qint64 changedUnits, DocumentEdit const& edit, ChangedText changed);
    bool makeEdit(qint64 changedUnits, DocumentEdit const& edit, QTextCursor const& changed);
    // As makeEdit, of `edit` made over the selection of `selection`.
    bool makeEditOfSelection(qint64 changedUnits, QTextCursor const& selection, DocumentEdit const& edit);
    // Makes `edit` in one undo step once its result is known to be within
    // the limits, however little text it changes: a table put in, or the
    // rows, columns or widths of one changed. Qt lays a table out whole, at
    // every change of it and at every key typed in it, its cells costing far
    // more than their characters, and a table within a table multiplies
    // that.
    bool makeMeasuredEdit(DocumentEdit const& edit, ChangedText changed);
    // Makes `edit` of the table the cursor stands in, as makeMeasuredEdit.
    bool editTableAtCursor(std::function<void(QTextTable&)> const& edit);
    // Puts a picture of `format` in place of the selection, as makeEdit
    // makes an edit that puts in a character of that format (which is
    // measured first): taking out a selection of more than one paragraph
    // joins the first to the last.
    bool putImage(QTextImageFormat const& format);

    AbstractTextEditorView* const m_view;

private slots:
    void cursorPositionChanged();

    // The text edit's own undo, redo and alignment change a read-only text
    // too; these refuse to.
    void undoEdit();
    void redoEdit();
    void formatAlignment(Qt::Alignment alignment);
    void insertHorizontalRuler();
    void insertTextListDisc();
    void insertTextListCircle();
    void insertTextListSquare();
    void insertTextListDecimal();
    void insertTextListUpperAlpha();
    void insertTextListLowerAlpha();
    void insertTextListUpperRoman();
    void insertTextListLowerRoman();
    void insertTextList(QTextListFormat::Style style);
    void formatBold(bool checked);
    void formatItalic(bool checked);
    void formatUnderline(bool checked);
    void formatFont(QString text);
    void formatFontSize(QString text);
    void formatFontColor(QString text);
    void formatIncreaseIndent();
    void formatDecreaseIndent();
    void formatTextListDisc(bool checked);
    void formatTextListCircle(bool checked);
    void formatTextListSquare(bool checked);
    void formatTextListDecimal(bool checked);
    void formatTextListUpperAlpha(bool checked);
    void formatTextListLowerAlpha(bool checked);
    void formatTextListUpperRoman(bool checked);
    void formatTextListLowerRoman(bool checked);
    void formatTextList(QTextListFormat::Style style);
    void unformatTextList();
    void insertRows();
    void insertColumns();
    void deleteRows();
    void deleteColumns();
    void insertIcon(QString iconPath);

private:
    // Undoes the last step (`back`) or redoes the next, once what it brings
    // back is admitted (EditHistory).
    void stepThroughHistory(bool back);
    // The history of the steps of the document shown now.
    EditHistory& followedHistory();
    // Whether an undo or a redo that needs `bringing` may be made; the user
    // is told why not.
    bool admits(EditHistory::Bringing const& bringing);
    // Tells the user an edit is not made, its result too complex to show:
    // false.
    bool refusedAsTooComplex();
    // Tells the history of an edit about to be made in one step, of the
    // paragraphs around `from` and `to` (around the selection of
    // `changed`); m_history.edited() once it is made.
    void announceEdit(int from, int to);
    void announceEdit(QTextCursor const& changed);
    // Whether `edit`, which counts `units` (editcount) and changes the
    // paragraphs around `changed`, may be made: at once within the bound,
    // never where making it would hold the window, and otherwise as
    // admitsResultOf says.
    bool admitsCounted(qint64 units, DocumentEdit const& edit, ChangedText changed);
    // Whether the result of `edit`, which changes the paragraphs around
    // `changed`, may be laid out here: cheap, or measured within the limits
    // while the document stayed as it was (the span of paragraphs it
    // changes, or the whole result: see EditedSpan); the user is told when
    // it is over them.
    bool admitsResultOf(DocumentEdit const& edit,
                        ChangedText changed,
                        EditedSpan::Extent extent = EditedSpan::Extent::Span);
    // Puts a payload pasted or dropped in; whether it went in.
    bool takePayload(QMimeData const* source);
    // Whether `fragment` may go in place of the selection of `at` (none to
    // take it out), as a paste or a drop puts it in: at once where that
    // counts little (editcount::OfPut: the paragraphs it changes, as they
    // end up, short and plain), otherwise once the result is measured
    // within the limits.
    bool admitsPut(QTextCursor const& at, QTextDocumentFragment const& fragment);
    // Whether the text edit may make `edit` where its cursor stands, as
    // admitsPut: not where the cursor moved while that was measured.
    bool admitsKeyEdit(KeyEdit const& edit);
    // Whether the selection may move to `to`, as admitsPut.
    bool admitsMove(int to);
    // Makes `put` over the selection, as makeEdit makes an edit that puts
    // `counted` there, and `applied`, a format of what it puts in.
    bool putOverSelection(QTextDocumentFragment const& counted,
                          DocumentEdit const& put,
                          QTextFormat const& applied = QTextFormat());
    // Ends a drop as a drag that left the widget, taking nothing.
    void refuseDrop(QDropEvent* event);
    // Drags the selection out, as the text edit would, and takes it out of
    // its place where it moved to another widget or window.
    void dragSelection();
    // Makes `edit` of every block the selection touches, in one undo step,
    // counted as those blocks with `applied`, the block's or list's format
    // it gives them.
    bool editSelectedBlocks(QTextFormat const& applied, DocumentEdit const& edit);
    // Merges the format into the selection, or into the word under the
    // cursor when nothing is selected, and into the format of text typed
    // next.
    void mergeFormat(QTextCharFormat const& format);
    // Gives every block the selection touches this indent, in one undo step.
    void setSelectedBlocksIndent(int indent);
    void formatTextListIf(bool checked, QTextListFormat::Style style);

    // The text a drop moves within this editor, once the move is decided,
    // while Qt moves it.
    std::optional<QTextDocumentFragment> m_moved;
    // Where a press that may start a drag of the selection was.
    std::optional<QPoint> m_dragStart;
    // Whether the last payload offered went in.
    bool m_payloadTaken = false;
    // What the document's undo steps change, for undo and redo.
    EditHistory m_history;
};

#endif
