#ifndef QUORVANE_GUI_ABSTRACT_ABSTRACTTEXTEDITORVIEW_H
#define QUORVANE_GUI_ABSTRACT_ABSTRACTTEXTEDITORVIEW_H

#include "gui/abstract/abstractmainwindow.h"

#include <QMessageBox>
#include <QTextCharFormat>
#include <QTextCursor>

#include <array>
#include <cstdint>

class QActionGroup;
class QComboBox;
class QFontComboBox;
class QToolButton;

// The frame of every window that edits rich text: the File, Edit, Insert,
// Format, Table, Tools and Help actions, the standard, formatting and icon
// tool bars, formatting controls that follow the text cursor, and the icon
// picker with a memory of the ten icons inserted last.
//
// A concrete window calls, in its constructor, its own window step and then
// the File, Edit, View, Table, Insert, Format and Tools menu steps and the
// standard, formatting and icon tool bar steps, in that order. It connects
// Save, Cut, Copy, Paste, the exports and the prints itself, and applies the
// user's rights by first switching the frame off (setActionsEnabled,
// setToolBarsEnabled) and then enabling what the user may use: the frame
// decides nothing about rights, and neither does the editor widget.
//
// setActionsEnabled switches every action that changes the text. The table
// actions follow the text cursor besides: they are on only while the cursor
// stands in a table and the editing actions are switched on, so that moving
// the cursor of a text the user may only read (by a click or Find) never
// makes its tables editable.
class AbstractTextEditorView : public AbstractMainWindow
{
    Q_OBJECT

public:
    explicit AbstractTextEditorView(QWidget* parent);
    ~AbstractTextEditorView() override;

signals:
    void setAlignment(Qt::Alignment alignment);
    void insertIcon(QString iconPath);

protected:
    void initializeStandardToolBar() override;
    virtual void initializeFileMenu();
    virtual void initializeEditMenu();
    virtual void initializeViewMenu();
    virtual void initializeInsertMenu();
    virtual void initializeFormatMenu();
    virtual void initializeTableMenu();
    virtual void initializeToolsMenu();
    virtual void initializeFormattingToolBar();
    virtual void initializeIconToolBar();
    virtual void setToolBarsEnabled(bool enabled);
    virtual void setActionsEnabled(bool enabled);
    virtual void setIconMemoryToolButtonsEnabled(bool enabled);

    // Asks, in a box of this window titled with the program's name, whether
    // the unsaved changes of the text called `name` are to be saved; Save is
    // the default. Cancel when the box went with the window.
    QMessageBox::StandardButton askToSaveChanges(QMessageBox::Icon icon,
                                                 QString const& name,
                                                 QMessageBox::StandardButtons buttons);

protected slots:
    void formatAlignment(QAction* action);
    void currentCharFormatChanged(QTextCharFormat textCharFormat);
    void cursorPositionChanged(QTextCursor textCursor);
    void iconGroupChanged(int index);
    void iconSizeChanged(int index);
    void iconSelectionTriggered(QAction* action);
    void iconSelectionClicked(bool checked);
    void iconMemoryToolButtonTriggered(QAction* action);
    void toolbars(bool checked);

protected:
    static constexpr std::size_t IconMemorySize = 10;

    QToolBar* const m_formattingToolBar;
    QToolBar* const m_iconToolBar;
    QFontComboBox* const m_fontComboBox;
    QComboBox* const m_fontSizeComboBox;
    QActionGroup* const m_alignmentActionGroup;
    QActionGroup* const m_indentActionGroup;
    QActionGroup* const m_textListActionGroup;
    QComboBox* const m_fontColorComboBox;
    QComboBox* const m_iconGroupComboBox;
    QComboBox* const m_iconSizeComboBox;

public:
    // The editor widget reads these: it shows them in its context menu and
    // lets text in and out only while Copy and Paste are enabled.
    QAction* const m_undoAction;
    QAction* const m_redoAction;
    QAction* const m_cutAction;
    QAction* const m_copyAction;
    QAction* const m_pasteAction;

protected:
    QAction* const m_selectAllAction;
    QAction* const m_findAction;
    QAction* const m_replaceAction;
    QAction* const m_boldAction;
    QAction* const m_italicAction;
    QAction* const m_underlineAction;
    QAction* const m_alignLeftAction;
    QAction* const m_alignCenterAction;
    QAction* const m_alignRightAction;
    QAction* const m_alignJustifyAction;
    QAction* const m_increaseIndentAction;
    QAction* const m_decreaseIndentAction;

    QMenu* const m_insertMenu;
    QMenu* const m_formatMenu;
    QMenu* const m_tableMenu;
    QAction* const m_insertMenuAction;
    QAction* const m_formatMenuAction;
    QAction* const m_tableMenuAction;

    QAction* const m_insertTextListCircleAction;
    QAction* const m_insertTextListDiscAction;
    QAction* const m_insertTextListSquareAction;
    QAction* const m_insertTextListDecimalAction;
    QAction* const m_insertTextListUpperAlphaAction;
    QAction* const m_insertTextListLowerAlphaAction;
    QAction* const m_insertTextListUpperRomanAction;
    QAction* const m_insertTextListLowerRomanAction;
    QAction* const m_insertHorizontalRulerAction;
    QAction* const m_insertTableAction;
    QAction* const m_insertPictureAction;

    QAction* const m_noTextListAction;
    QAction* const m_textListCircleAction;
    QAction* const m_textListDiscAction;
    QAction* const m_textListSquareAction;
    QAction* const m_textListDecimalAction;
    QAction* const m_textListUpperAlphaAction;
    QAction* const m_textListLowerAlphaAction;
    QAction* const m_textListUpperRomanAction;
    QAction* const m_textListLowerRomanAction;

    QAction* const m_insertRowsAction;
    QAction* const m_insertColumnsAction;
    QAction* const m_setColumnWidthAction;
    QAction* const m_deleteRowsAction;
    QAction* const m_deleteColumnsAction;

    QAction* const m_saveAction;
    QAction* const m_closeAction;
    QAction* const m_exportToTextFileAction;
    QAction* const m_exportToPdfFileAction;
    QAction* const m_printAction;
    QAction* const m_printPreviewAction;
    QAction* const m_checkSpellingAction;
    QAction* const m_aboutAction;

    QToolButton* const m_iconSelectionToolButton;
    std::uint32_t m_iconMemoryCount;
    std::array<QToolButton*, IconMemorySize> m_iconMemoryToolButtons;

private:
    // Says in the status bar, as the spelling starts, that the user's own
    // words could not be read and will read as misspelled.
    void tellMissingPersonalWords();
    // Every action that setActionsEnabled switches, in its order.
    QList<QAction*> switchedActions() const;
    // The Format-menu list action that shows a list style; null for a style
    // without one.
    QAction* textListAction(int style) const;
    bool isIconRemembered(QString const& iconPath) const;
    void fillFontColorComboBox();
    void updateTableActions();

    // Whether setActionsEnabled last switched the editing actions on.
    bool m_editingEnabled;
    // Whether the text cursor last stood in a table.
    bool m_cursorInTable;
};

#endif
