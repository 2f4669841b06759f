/*
 * Joins a window to the editor type given as template argument, so that a slot the Editor lacks is
 * a compile error and not a connection that fails at run time. Requests run one way, from the
 * window's signals, actions and boxes straight to the editor; the editor reports back through two
 * signals, which both end in cursorPositionChanged of the window. The class carries no Q_OBJECT,
 * which moc does not support in templates, so new signals belong in the base window or the editor.
 */
#ifndef QUORVANE_GUI_ABSTRACT_TEXTEDITORVIEW_H
#define QUORVANE_GUI_ABSTRACT_TEXTEDITORVIEW_H

#include "gui/abstract/abstracttexteditorview.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>

// The editor window frame with its editor widget: creates the Editor (a
// TextEditor) with the window as its view and parent, and connects the
// editing actions, the formatting boxes, the alignment and icon signals and
// the editor's cursor to each other. Save, Cut, Copy, Paste, the exports and
// the prints are left to the concrete window, and so are the initialisation
// steps, which its constructor calls.
template <class Editor>
class TextEditorView : public AbstractTextEditorView
{
public:
    explicit TextEditorView(QWidget* parent);

protected:
    Editor* const m_textEditor;
};

// The base window is built first, and the connects below read its action and box pointers at once:
// an initialisation step that the concrete window runs later comes too late to create them. The
// Editor receives `this` before the concrete window exists, so a virtual call from its constructor
// does not reach that window's overrides.
template <class Editor>
TextEditorView<Editor>::TextEditorView(QWidget* parent)
    : AbstractTextEditorView(parent)
    , m_textEditor(new Editor(this))
{
    Editor* const editor = m_textEditor;
    connect(this, &AbstractTextEditorView::setAlignment, editor, &Editor::formatAlignment);
    connect(this, &AbstractTextEditorView::insertIcon, editor, &Editor::insertIcon);

    // triggered carries the checked flag, which a slot without parameters drops; giving one of
    // these slots a bool parameter, even a defaulted one, would make it receive that flag.
    connect(m_undoAction, &QAction::triggered, editor, &Editor::undoEdit);
    connect(m_redoAction, &QAction::triggered, editor, &Editor::redoEdit);
    connect(m_selectAllAction, &QAction::triggered, editor, &Editor::selectAll);
    connect(m_findAction, &QAction::triggered, editor, &Editor::findText);
    connect(m_replaceAction, &QAction::triggered, editor, &Editor::replaceText);
    connect(m_insertHorizontalRulerAction, &QAction::triggered, editor, &Editor::insertHorizontalRuler);
    connect(m_insertPictureAction, &QAction::triggered, editor, &Editor::insertPicture);
    connect(m_insertTableAction, &QAction::triggered, editor, &Editor::insertTable);
    connect(m_insertTextListCircleAction, &QAction::triggered, editor, &Editor::insertTextListCircle);
    connect(m_insertTextListDiscAction, &QAction::triggered, editor, &Editor::insertTextListDisc);
    connect(m_insertTextListSquareAction, &QAction::triggered, editor, &Editor::insertTextListSquare);
    connect(m_insertTextListDecimalAction, &QAction::triggered, editor, &Editor::insertTextListDecimal);
    connect(m_insertTextListUpperAlphaAction, &QAction::triggered, editor, &Editor::insertTextListUpperAlpha);
    connect(m_insertTextListLowerAlphaAction, &QAction::triggered, editor, &Editor::insertTextListLowerAlpha);
    connect(m_insertTextListUpperRomanAction, &QAction::triggered, editor, &Editor::insertTextListUpperRoman);
    connect(m_insertTextListLowerRomanAction, &QAction::triggered, editor, &Editor::insertTextListLowerRoman);
    connect(m_increaseIndentAction, &QAction::triggered, editor, &Editor::formatIncreaseIndent);
    connect(m_decreaseIndentAction, &QAction::triggered, editor, &Editor::formatDecreaseIndent);
    connect(m_noTextListAction, &QAction::triggered, editor, &Editor::unformatTextList);
    connect(m_insertRowsAction, &QAction::triggered, editor, &Editor::insertRows);
    connect(m_insertColumnsAction, &QAction::triggered, editor, &Editor::insertColumns);
    connect(m_deleteRowsAction, &QAction::triggered, editor, &Editor::deleteRows);
    connect(m_deleteColumnsAction, &QAction::triggered, editor, &Editor::deleteColumns);
    connect(m_setColumnWidthAction, &QAction::triggered, editor, &Editor::setColumnWidth);
    connect(m_checkSpellingAction, &QAction::triggered, editor, &Editor::checkSpelling);

    // setChecked() does not emit triggered, so code that only shows a format on these actions does
    // not apply it to the text.
    connect(m_boldAction, &QAction::triggered, editor, &Editor::formatBold);
    connect(m_italicAction, &QAction::triggered, editor, &Editor::formatItalic);
    connect(m_underlineAction, &QAction::triggered, editor, &Editor::formatUnderline);
    connect(m_textListCircleAction, &QAction::triggered, editor, &Editor::formatTextListCircle);
    connect(m_textListDiscAction, &QAction::triggered, editor, &Editor::formatTextListDisc);
    connect(m_textListSquareAction, &QAction::triggered, editor, &Editor::formatTextListSquare);
    connect(m_textListDecimalAction, &QAction::triggered, editor, &Editor::formatTextListDecimal);
    connect(m_textListUpperAlphaAction, &QAction::triggered, editor, &Editor::formatTextListUpperAlpha);
    connect(m_textListLowerAlphaAction, &QAction::triggered, editor, &Editor::formatTextListLowerAlpha);
    connect(m_textListUpperRomanAction, &QAction::triggered, editor, &Editor::formatTextListUpperRoman);
    connect(m_textListLowerRomanAction, &QAction::triggered, editor, &Editor::formatTextListLowerRoman);

    // textActivated comes only from the user's choice, not from setting the box in code, and
    // passes the entry as text: choosing 12 calls formatFontSize with the string "12".
    connect(m_fontComboBox, &QComboBox::textActivated, editor, &Editor::formatFont);
    connect(m_fontSizeComboBox, &QComboBox::textActivated, editor, &Editor::formatFontSize);
    connect(m_fontColorComboBox, &QComboBox::textActivated, editor, &Editor::formatFontColor);

    connect(editor, QOverload<QTextCursor>::of(&Editor::cursorPositionChanged), this,
            &TextEditorView::cursorPositionChanged);
    // A checkable action has already flipped, and a box already shows the new choice, when the
    // editor turns the edit down; this runs the window's slot again without waiting for the cursor
    // to move.
    connect(editor, &Editor::editNotMade, this, &TextEditorView::cursorPositionChanged);
}

#endif
