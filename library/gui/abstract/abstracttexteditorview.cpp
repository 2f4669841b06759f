/*
 * Builds the menus, tool bars and prompts of a text editor window and keeps their checked and
 * enabled states in step with the text cursor. The constructor creates the actions and widgets;
 * the initialize methods then arrange, label and connect them. The same QAction object often sits
 * in a menu and on a tool bar, so one state change shows in both. Alignment and icon choices leave
 * as the signals setAlignment and insertIcon, while the state of the text comes in through
 * cursorPositionChanged and currentCharFormatChanged. Two stored flags, m_editingEnabled and
 * m_cursorInTable, together decide whether the table actions can be used.
 */
#include "gui/abstract/abstracttexteditorview.h"

#include "gui/abstract/iconset.h"
#include "gui/abstract/modalchild.h"
#include "gui/abstract/textdocument.h"
#include "gui/lib/spellchecker.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTextBlock>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>

namespace {

// The text colours offered; QColor reads each as the SVG colour keyword it
// names, spaces and case ignored ("Dark Red" is darkred).
char const* const FontColors[] = {"Black", "Dark Red",   "Red",  "Orange",    "Yellow", "Light Green",
                                  "Green", "Light Blue", "Blue", "Dark Blue", "Purple"};

// Demi-bold and heavier count as bold.
int const BoldWeight = 57;

// Passing the group as parent is what adds the action to it: QAction's constructor inserts itself
// into a parent that is a QActionGroup. The group lists its actions in creation order, and the
// Format menu and formatting tool bar take them in that order.
QAction* groupAction(QActionGroup* group, QString const& icon, QString const& text)
{
    return new QAction(QIcon(icon), text, group);
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here, and
// many initialisers use earlier members: combo boxes take their tool bar as parent, grouped
// actions their group, menu entries their menu. Moving a declaration above one it depends on would
// read an unset pointer. The file, edit, tools and help menus are used but not created here, so
// they must be ready when the base constructor returns.
AbstractTextEditorView::AbstractTextEditorView(QWidget* parent)
    : AbstractMainWindow(parent)
    , m_formattingToolBar(new QToolBar(this))
    , m_iconToolBar(new QToolBar(this))
    , m_fontComboBox(new QFontComboBox(m_formattingToolBar))
    , m_fontSizeComboBox(new QComboBox(m_formattingToolBar))
    , m_alignmentActionGroup(new QActionGroup(this))
    , m_indentActionGroup(new QActionGroup(this))
    , m_textListActionGroup(new QActionGroup(this))
    , m_fontColorComboBox(new QComboBox(m_formattingToolBar))
    , m_iconGroupComboBox(new QComboBox(m_iconToolBar))
    , m_iconSizeComboBox(new QComboBox(m_iconToolBar))
    , m_undoAction(addAction(this, m_editMenu, QIcon(":icons/32x32/undo.png"), tr("Undo"), QString()))
    , m_redoAction(addAction(this, m_editMenu, QIcon(":icons/32x32/redo.png"), tr("Redo"), QString()))
    , m_cutAction(addAction(this, m_editMenu, QIcon(":icons/32x32/cut.png"), tr("Cut"), QString()))
    , m_copyAction(addAction(this, m_editMenu, QIcon(":icons/32x32/copy.png"), tr("Copy"), QString()))
    , m_pasteAction(addAction(this, m_editMenu, QIcon(":icons/32x32/clipboard_paste.png"), tr("Paste"), QString()))
    , m_selectAllAction(addAction(this, m_editMenu, tr("SelectAll"), QString()))
    , m_findAction(addAction(this, m_editMenu, QIcon(":icons/32x32/magnifying_glass.png"), tr("Find"), QString()))
    , m_replaceAction(addAction(this, m_editMenu, tr("Replace"), QString()))
    , m_boldAction(addAction(this, QIcon(":icons/32x32/font_style_bold.png"), tr("Bold"), QString()))
    , m_italicAction(addAction(this, QIcon(":icons/32x32/font_style_italics.png"), tr("Italic"), QString()))
    , m_underlineAction(addAction(this, QIcon(":icons/32x32/font_style_underline.png"), tr("Underline"), QString()))
    , m_alignLeftAction(groupAction(m_alignmentActionGroup, ":icons/32x32/text_align_left.png", tr("AlignLeft")))
    , m_alignCenterAction(groupAction(m_alignmentActionGroup, ":icons/32x32/text_align_center.png", tr("AlignCenter")))
    , m_alignRightAction(groupAction(m_alignmentActionGroup, ":icons/32x32/text_align_right.png", tr("AlignRight")))
    , m_alignJustifyAction(
          groupAction(m_alignmentActionGroup, ":icons/32x32/text_align_justified.png", tr("AlignJustify")))
    , m_increaseIndentAction(groupAction(m_indentActionGroup, ":icons/32x32/indent_increase.png", tr("IncreaseIndent")))
    , m_decreaseIndentAction(groupAction(m_indentActionGroup, ":icons/32x32/indent_decrease.png", tr("DecreaseIndent")))
    , m_insertMenu(new QMenu(tr("Insert"), this))
    , m_formatMenu(new QMenu(tr("Format"), this))
    , m_tableMenu(new QMenu(tr("Table"), this))
    , m_insertMenuAction(menuBar()->addMenu(m_insertMenu))
    , m_formatMenuAction(menuBar()->addMenu(m_formatMenu))
    , m_tableMenuAction(menuBar()->addMenu(m_tableMenu))
    , m_insertTextListCircleAction(
          addAction(this, m_insertMenu, QIcon(":icons/32x32/list_style_bullets.png"), tr("TextListCircle"), QString()))
    , m_insertTextListDiscAction(addAction(
          this, m_insertMenu, QIcon(":icons/32x32/dark_grey/list_style_bullets.png"), tr("TextListDisc"), QString()))
    , m_insertTextListSquareAction(addAction(this,
                                             m_insertMenu,
                                             QIcon(":icons/32x32/blue_dark_grey/list_style_bullets.png"),
                                             tr("TextListSquare"),
                                             QString()))
    , m_insertTextListDecimalAction(addAction(
          this, m_insertMenu, QIcon(":icons/32x32/list_style_numbered.png"), tr("TextListDecimal"), QString()))
    , m_insertTextListUpperAlphaAction(addAction(this,
                                                 m_insertMenu,
                                                 QIcon(":icons/32x32/green_dark_grey/list_style_numbered.png"),
                                                 tr("TextListUpperAlpha"),
                                                 QString()))
    , m_insertTextListLowerAlphaAction(addAction(this,
                                                 m_insertMenu,
                                                 QIcon(":icons/32x32/orange_dark_grey/list_style_numbered.png"),
                                                 tr("TextListLowerAlpha"),
                                                 QString()))
    , m_insertTextListUpperRomanAction(addAction(this,
                                                 m_insertMenu,
                                                 QIcon(":icons/32x32/green_dark_grey/list_style_roman.png"),
                                                 tr("TextListUpperRoman"),
                                                 QString()))
    , m_insertTextListLowerRomanAction(addAction(this,
                                                 m_insertMenu,
                                                 QIcon(":icons/32x32/orange_dark_grey/list_style_roman.png"),
                                                 tr("TextListLowerRoman"),
                                                 QString()))
    , m_insertHorizontalRulerAction(
          addAction(this, m_insertMenu, QIcon(":icons/32x32/code_line.png"), tr("InsertHorizontalRuler"), QString()))
    , m_insertTableAction(addAction(this, m_insertMenu, QIcon(":icons/32x32/table.png"), tr("InsertTable"), QString()))
    , m_insertPictureAction(
          addAction(this, m_insertMenu, QIcon(":icons/32x32/photo_landscape.png"), tr("InsertPicture"), QString()))
    , m_noTextListAction(groupAction(m_textListActionGroup, ":icons/32x32/text.png", tr("NoTextList")))
    , m_textListCircleAction(
          groupAction(m_textListActionGroup, ":icons/32x32/list_style_bullets.png", tr("TextListCircle")))
    , m_textListDiscAction(
          groupAction(m_textListActionGroup, ":icons/32x32/dark_grey/list_style_bullets.png", tr("TextListDisc")))
    , m_textListSquareAction(groupAction(
          m_textListActionGroup, ":icons/32x32/blue_dark_grey/list_style_bullets.png", tr("TextListSquare")))
    , m_textListDecimalAction(
          groupAction(m_textListActionGroup, ":icons/32x32/list_style_numbered.png", tr("TextListDecimal")))
    , m_textListUpperAlphaAction(groupAction(
          m_textListActionGroup, ":icons/32x32/green_dark_grey/list_style_numbered.png", tr("TextListUpperAlpha")))
    , m_textListLowerAlphaAction(groupAction(
          m_textListActionGroup, ":icons/32x32/orange_dark_grey/list_style_numbered.png", tr("TextListLowerAlpha")))
    , m_textListUpperRomanAction(groupAction(
          m_textListActionGroup, ":icons/32x32/green_dark_grey/list_style_roman.png", tr("TextListUpperRoman")))
    , m_textListLowerRomanAction(groupAction(
          m_textListActionGroup, ":icons/32x32/orange_dark_grey/list_style_roman.png", tr("TextListLowerRoman")))
    , m_insertRowsAction(
          addAction(this, m_tableMenu, QIcon(":icons/32x32/table_selection_row.png"), tr("InsertRows"), QString()))
    , m_insertColumnsAction(addAction(
          this, m_tableMenu, QIcon(":icons/32x32/table_selection_column.png"), tr("InsertColumns"), QString()))
    , m_setColumnWidthAction(addAction(this, m_tableMenu, tr("SetColumnWidth"), QString()))
    , m_deleteRowsAction(addAction(this, m_tableMenu, tr("DeleteRows"), QString()))
    , m_deleteColumnsAction(addAction(this, m_tableMenu, tr("DeleteColumns"), QString()))
    , m_saveAction(addAction(this, m_fileMenu, QIcon(":icons/32x32/floppy_disk.png"), tr("Save"), QString()))
    , m_closeAction(m_fileMenu->addAction(QWidget::tr("Close"), this, &QWidget::close, QKeySequence()))
    , m_exportToTextFileAction(addAction(this, m_fileMenu, tr("ExportToTextFile"), QString()))
    , m_exportToPdfFileAction(addAction(this, m_fileMenu, tr("ExportToPdfFile"), QString()))
    , m_printAction(addAction(this, m_fileMenu, QIcon(":icons/32x32/printer.png"), tr("Print"), QString()))
    , m_printPreviewAction(addAction(this, m_fileMenu, tr("PrintPreview"), QString()))
    , m_checkSpellingAction(
          addAction(this, m_toolsMenu, QIcon(":icons/32x32/spellcheck.png"), tr("CheckSpelling"), QString()))
    , m_aboutAction(
          m_helpMenu->addAction(QWidget::tr("AboutVESK"), this, &AbstractTextEditorView::helpAbout, QKeySequence()))
    , m_iconSelectionToolButton(new QToolButton(m_iconToolBar))
    , m_iconMemoryCount(0)
    , m_iconMemoryToolButtons()
    , m_editingEnabled(false)
    , m_cursorInTable(false)
{
    // Added already here, so these three stand to the left of everything
    // initializeFormattingToolBar appends later.
    m_formattingToolBar->addAction(m_boldAction);
    m_formattingToolBar->addAction(m_italicAction);
    m_formattingToolBar->addAction(m_underlineAction);
    // The loop variable is a reference to the pointer, so the new buttons land in the array
    // itself. The array starts out all null, and the later loops use its entries without a null
    // check.
    for (QToolButton*& button : m_iconMemoryToolButtons) {
        button = new QToolButton(m_iconToolBar);
    }
    // Before the editor widget's spelling, which the window connects after.
    connect(m_checkSpellingAction, &QAction::triggered, this, &AbstractTextEditorView::tellMissingPersonalWords);
}

AbstractTextEditorView::~AbstractTextEditorView() = default;

// insertSeparator places the line before the given action, so Close, the exports and printing each
// begin a new section. The actions must already be in the menu, which the constructor sees to.
void AbstractTextEditorView::initializeFileMenu()
{
    // Set per action, this overrides the application-wide attribute that hides menu icons, so
    // these icons show whatever that default is.
    m_saveAction->setIconVisibleInMenu(true);
    m_printAction->setIconVisibleInMenu(true);
    m_saveAction->setStatusTip(tr("SaveStatusTip"));
    // Looked up in the QWidget translation context, the same one the constructor uses for this
    // action's text. A plain tr would search this class's context instead.
    m_closeAction->setStatusTip(QWidget::tr("CloseStatusTip"));
    m_exportToTextFileAction->setStatusTip(tr("ExportToTextFileStatusTip"));
    m_exportToPdfFileAction->setStatusTip(tr("ExportToPdfFileStatusTip"));
    m_printAction->setStatusTip(tr("PrintStatusTip"));
    m_printPreviewAction->setStatusTip(tr("PrintPreviewStatusTip"));
    m_fileMenu->insertSeparator(m_closeAction);
    m_fileMenu->insertSeparator(m_exportToTextFileAction);
    m_fileMenu->insertSeparator(m_printAction);
}

// Undo and Redo stay together at the top; separators open new sections before Cut, before
// SelectAll and before Find.
void AbstractTextEditorView::initializeEditMenu()
{
    for (QAction* const action : {m_undoAction, m_redoAction, m_cutAction, m_copyAction, m_pasteAction, m_findAction}) {
        action->setIconVisibleInMenu(true);
    }
    m_undoAction->setStatusTip(tr("UndoStatusTip"));
    m_redoAction->setStatusTip(tr("RedoStatusTip"));
    m_cutAction->setStatusTip(tr("CutStatusTip"));
    m_copyAction->setStatusTip(tr("CopyStatusTip"));
    m_pasteAction->setStatusTip(tr("PasteStatusTip"));
    m_selectAllAction->setStatusTip(tr("SelectAllStatusTip"));
    m_findAction->setStatusTip(tr("FindStatusTip"));
    m_replaceAction->setStatusTip(tr("ReplaceStatusTip"));
    m_editMenu->insertSeparator(m_cutAction);
    m_editMenu->insertSeparator(m_selectAllAction);
    m_editMenu->insertSeparator(m_findAction);
}

void AbstractTextEditorView::initializeViewMenu()
{
}

// The constructor has already put this menu on the bar, and inserting an action that is present
// moves it. Insert and Format are both placed directly before Table, so running this before
// initializeFormatMenu gives Insert, Format, Table. Moving Table afterwards does not take the
// other two along, so initializeTableMenu has to come first if the three are to stand together
// before Tools.
void AbstractTextEditorView::initializeInsertMenu()
{
    menuBar()->insertAction(m_tableMenuAction, m_insertMenuAction);
    m_insertMenu->insertSeparator(m_insertHorizontalRulerAction);
}

// The exclusive group lets cursorPositionChanged check one list style and have the others
// unchecked for it. These grouped actions are separate from the similarly titled ones in the
// Insert menu, which are plain commands and carry no check mark.
void AbstractTextEditorView::initializeFormatMenu()
{
    menuBar()->insertAction(m_tableMenuAction, m_formatMenuAction);
    m_textListActionGroup->setExclusive(true);
    // setChecked has no effect on an action that is not checkable, so without this loop the list
    // style at the cursor would never be marked.
    for (QAction* const action : m_textListActionGroup->actions()) {
        action->setCheckable(true);
    }
    m_formatMenu->addActions({m_boldAction, m_italicAction, m_underlineAction});
    m_formatMenu->addSeparator();
    m_formatMenu->addActions(m_alignmentActionGroup->actions());
    m_formatMenu->addSeparator();
    m_formatMenu->addAction(m_noTextListAction);
    m_formatMenu->addSeparator();
    m_formatMenu->addActions({m_textListCircleAction, m_textListDiscAction, m_textListSquareAction,
                              m_textListDecimalAction, m_textListUpperAlphaAction, m_textListLowerAlphaAction,
                              m_textListUpperRomanAction, m_textListLowerRomanAction});
}

// Moves the Table menu from where the constructor appended it to just before Tools. Insert and
// Format take their place from this one.
void AbstractTextEditorView::initializeTableMenu()
{
    menuBar()->insertAction(m_toolsMenuAction, m_tableMenuAction);
    m_tableMenu->insertSeparator(m_deleteRowsAction);
}

void AbstractTextEditorView::initializeToolsMenu()
{
    m_checkSpellingAction->setIconVisibleInMenu(true);
    m_checkSpellingAction->setStatusTip(tr("CheckSpellingStatusTip"));
}

// Runs each time Check Spelling is triggered. Slots on one signal run in the order they were
// connected, which is why the connection is made as early as the constructor. The message has no
// timeout and stays until another replaces it or the bar is cleared.
void AbstractTextEditorView::tellMissingPersonalWords()
{
    if (TheSpellChecker::instance()->personalWordsMissing()) {
        m_statusBar->showMessage(tr("PersonalWordsMissing"));
    }
}

void AbstractTextEditorView::initializeStandardToolBar()
{
    // Runs first because the actions below are appended: whatever the base class places on this
    // tool bar keeps its position ahead of them.
    AbstractMainWindow::initializeStandardToolBar();
    m_saveAction->setToolTip(tr("SaveToolTip"));
    m_printAction->setToolTip(tr("PrintToolTip"));
    m_undoAction->setToolTip(tr("UndoToolTip"));
    m_redoAction->setToolTip(tr("RedoToolTip"));
    m_cutAction->setToolTip(tr("CutToolTip"));
    m_copyAction->setToolTip(tr("CopyToolTip"));
    m_pasteAction->setToolTip(tr("PasteToolTip"));
    m_standardToolBar->setWindowTitle(QObject::tr("Standard"));
    m_standardToolBar->addAction(m_saveAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_printAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addActions({m_undoAction, m_redoAction});
    m_standardToolBar->addSeparator();
    m_standardToolBar->addActions({m_cutAction, m_copyAction, m_pasteAction});
}

// Fills the font, size and colour boxes and completes the formatting tool bar. The font and size
// boxes start from the default font of a new document, so they agree with the editor before any
// cursor signal arrives.
void AbstractTextEditorView::initializeFormattingToolBar()
{
    // The document is a temporary that exists only to be asked for its font; the font is copied
    // before the document is destroyed at the end of this statement.
    QFont const defaultFont = TextDocument(nullptr).defaultFont();

    struct Tips
    {
        QAction* action;
        char const* toolTip;
        char const* statusTip;
    };
    // QT_TR_NOOP marks each literal for the translation tools but leaves it a plain char pointer;
    // the loop below does the actual lookup with tr. Without the marks the texts would not be
    // extracted, since tr there only sees a variable.
    Tips const tips[] = {
        {m_boldAction, QT_TR_NOOP("FormatBoldToolTip"), QT_TR_NOOP("FormatBoldStatusTip")},
        {m_italicAction, QT_TR_NOOP("FormatItalicToolTip"), QT_TR_NOOP("FormatItalicStatusTip")},
        {m_underlineAction, QT_TR_NOOP("FormatUnderlineToolTip"), QT_TR_NOOP("FormatUnderlineStatusTip")},
        {m_alignLeftAction, QT_TR_NOOP("FormatAlignLeftToolTip"), QT_TR_NOOP("FormatAlignLeftStatusTip")},
        {m_alignCenterAction, QT_TR_NOOP("FormatAlignCenterToolTip"), QT_TR_NOOP("FormatAlignCenterStatusTip")},
        {m_alignRightAction, QT_TR_NOOP("FormatAlignRightToolTip"), QT_TR_NOOP("FormatAlignRightStatusTip")},
        {m_alignJustifyAction, QT_TR_NOOP("FormatAlignJustifyToolTip"), QT_TR_NOOP("FormatAlignJustifyStatusTip")},
    };
    for (Tips const& tip : tips) {
        // Needed for the later setChecked calls to work. The four alignment actions also exclude
        // one another, because a QActionGroup is exclusive unless told otherwise. The indent
        // actions are left out of the table and so behave as plain push buttons.
        tip.action->setCheckable(true);
        tip.action->setToolTip(tr(tip.toolTip));
        tip.action->setStatusTip(tr(tip.statusTip));
    }

    // Naming both kinds excludes no font by its pitch; it is the Latin writing system on the next
    // line that narrows the list.
    m_fontComboBox->setFontFilters(QFontComboBox::MonospacedFonts | QFontComboBox::ProportionalFonts);
    m_fontComboBox->setWritingSystem(QFontDatabase::Latin);
    m_fontComboBox->setToolTip(tr("FontNameToolTip"));
    m_fontComboBox->setObjectName("FontName");
    m_fontComboBox->setEditable(false);
    m_fontComboBox->setCurrentFont(defaultFont);

    m_fontColorComboBox->setToolTip(tr("FontColorToolTip"));
    m_fontColorComboBox->setObjectName("FontColor");
    m_fontColorComboBox->setEditable(false);

    // The sizes are stored as text in whole points, such as "12". Both places that select a size
    // search for exactly that text, so the two formats have to match.
    for (int const size : QFontDatabase::standardSizes()) {
        m_fontSizeComboBox->addItem(QString::number(size));
    }
    m_fontSizeComboBox->setToolTip(tr("FontSizeToolTip"));
    m_fontSizeComboBox->setObjectName("FontSize");
    m_fontSizeComboBox->setEditable(false);
    // findText gives -1 for a size that is not listed, and index -1 leaves the box without a
    // selection. A default of 12 finds "12"; a font sized in pixels reports a point size of -1,
    // and "-1" finds nothing.
    m_fontSizeComboBox->setCurrentIndex(m_fontSizeComboBox->findText(QString::number(defaultFont.pointSize())));

    fillFontColorComboBox();

    m_formattingToolBar->setWindowTitle(tr("FormattingToolbar"));
    m_formattingToolBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    m_formattingToolBar->addWidget(m_fontComboBox);
    m_formattingToolBar->addWidget(m_fontSizeComboBox);
    m_formattingToolBar->addSeparator();
    m_formattingToolBar->addActions(m_alignmentActionGroup->actions());
    m_formattingToolBar->addSeparator();
    // Indenting is a step that can be repeated, not a choice between states, so the group must not
    // treat its actions as alternatives.
    m_indentActionGroup->setExclusive(false);
    m_formattingToolBar->addActions(m_indentActionGroup->actions());
    m_formattingToolBar->addSeparator();
    m_formattingToolBar->addWidget(m_fontColorComboBox);

    // triggered fires when an action is activated, not when setChecked changes it. So
    // cursorPositionChanged can mark the current alignment without sending a setAlignment back to
    // the text.
    connect(m_alignmentActionGroup, &QActionGroup::triggered, this, &AbstractTextEditorView::formatAlignment);
    addToolBar(Qt::TopToolBarArea, m_formattingToolBar);
}

// Adds one entry per colour, with a filled square as its icon. The entry text doubles as the
// colour value: cursorPositionChanged turns it back into a QColor to find the match, so
// translating these names would break that search.
void AbstractTextEditorView::fillFontColorComboBox()
{
    for (char const* const name : FontColors) {
        QPixmap swatch(m_fontColorComboBox->iconSize());
        swatch.fill(QColor(name));
        m_fontColorComboBox->addItem(QIcon(swatch), name);
    }
}

void AbstractTextEditorView::initializeIconToolBar()
{
    m_iconGroupComboBox->setToolTip(tr("IconGroup"));
    m_iconSizeComboBox->setToolTip(tr("IconSize"));
    m_iconSelectionToolButton->setToolTip(tr("IconSelection"));
    // Splits the button in two: the arrow opens the menu, whose choice arrives as triggered, and
    // the main part reports clicked. iconSelectionTriggered and iconSelectionClicked depend on
    // this split.
    m_iconSelectionToolButton->setPopupMode(QToolButton::MenuButtonPopup);

    m_iconToolBar->addWidget(m_iconGroupComboBox);
    m_iconToolBar->addSeparator();
    m_iconToolBar->addWidget(m_iconSizeComboBox);
    m_iconToolBar->addSeparator();
    m_iconToolBar->addWidget(m_iconSelectionToolButton);
    m_iconToolBar->addSeparator();
    for (QToolButton* const button : m_iconMemoryToolButtons) {
        m_iconToolBar->addWidget(button);
    }
    m_iconToolBar->addSeparator();
    m_iconToolBar->setWindowTitle(tr("IconToolbar"));
    m_iconToolBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    // The break must be added before the tool bar, since it is the next one added to the area that
    // starts a new row.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_iconToolBar);

    content::icons::InitIconGroupComboBox(m_iconGroupComboBox);
    content::icons::InitIconSizeComboBox(m_iconSizeComboBox, content::icons::Action);
    content::icons::InitIconSelectionToolButton(m_iconSelectionToolButton, content::icons::Action,
                                                content::icons::Size24);

    // activated is emitted only when the user picks an entry, so refilling or preselecting these
    // boxes in code does not call the slots.
    connect(m_iconGroupComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &AbstractTextEditorView::iconGroupChanged);
    connect(m_iconSizeComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &AbstractTextEditorView::iconSizeChanged);
    connect(m_iconSelectionToolButton, &QToolButton::triggered, this, &AbstractTextEditorView::iconSelectionTriggered);
    connect(m_iconSelectionToolButton, &QToolButton::clicked, this, &AbstractTextEditorView::iconSelectionClicked);
    // The signal hands over the button's default action, which carries the icon path, so one slot
    // can serve all these buttons. A button that has no action yet emits nothing when clicked.
    for (QToolButton* const button : m_iconMemoryToolButtons) {
        connect(button, &QToolButton::triggered, this, &AbstractTextEditorView::iconMemoryToolButtonTriggered);
    }
}

// Switches use and visibility together, so enabling also brings back tool bars that were hidden
// through toolbars().
void AbstractTextEditorView::setToolBarsEnabled(bool enabled)
{
    for (QToolBar* const toolBar : {m_standardToolBar, m_formattingToolBar, m_iconToolBar}) {
        toolBar->setEnabled(enabled);
        toolBar->setVisible(enabled);
    }
}

// Lists the actions that setActionsEnabled turns on and off. Close and About are left out and so
// stay usable while editing is disabled. A new action that needs an editable text has to be added
// here, or it will keep its state when editing is switched.
QList<QAction*> AbstractTextEditorView::switchedActions() const
{
    return {m_saveAction,
            m_exportToTextFileAction,
            m_exportToPdfFileAction,
            m_printAction,
            m_printPreviewAction,
            m_undoAction,
            m_redoAction,
            m_cutAction,
            m_copyAction,
            m_pasteAction,
            m_selectAllAction,
            m_findAction,
            m_replaceAction,
            m_insertHorizontalRulerAction,
            m_insertPictureAction,
            m_insertTableAction,
            m_insertTextListCircleAction,
            m_insertTextListDiscAction,
            m_insertTextListSquareAction,
            m_insertTextListDecimalAction,
            m_insertTextListUpperAlphaAction,
            m_insertTextListLowerAlphaAction,
            m_insertTextListUpperRomanAction,
            m_insertTextListLowerRomanAction,
            m_boldAction,
            m_italicAction,
            m_underlineAction,
            m_alignLeftAction,
            m_alignCenterAction,
            m_alignRightAction,
            m_alignJustifyAction,
            m_increaseIndentAction,
            m_decreaseIndentAction,
            m_noTextListAction,
            m_textListCircleAction,
            m_textListDiscAction,
            m_textListSquareAction,
            m_textListDecimalAction,
            m_textListUpperAlphaAction,
            m_textListLowerAlphaAction,
            m_textListUpperRomanAction,
            m_textListLowerRomanAction,
            m_insertRowsAction,
            m_insertColumnsAction,
            m_setColumnWidthAction,
            m_deleteRowsAction,
            m_deleteColumnsAction,
            m_checkSpellingAction};
}

// The order matters. The flag is stored first because updateTableActions reads it, and the loop
// comes before that call because the list includes the table actions. With enabled true and the
// cursor outside a table, the loop turns InsertRows on and updateTableActions turns it off again.
void AbstractTextEditorView::setActionsEnabled(bool enabled)
{
    m_editingEnabled = enabled;
    for (QAction* const action : switchedActions()) {
        action->setEnabled(enabled);
    }
    updateTableActions();
    // The element type is spelled out because the pointers have different classes, and a bare
    // braced list of mixed types cannot be deduced.
    for (QWidget* const widget :
         std::initializer_list<QWidget*>{m_fontComboBox, m_fontColorComboBox, m_fontSizeComboBox, m_iconGroupComboBox,
                                         m_iconSizeComboBox, m_iconSelectionToolButton}) {
        widget->setEnabled(enabled);
    }
    setIconMemoryToolButtonsEnabled(enabled);
}

// Buttons still without an icon are switched too; clicking one inserts nothing, as it has no
// action to trigger.
void AbstractTextEditorView::setIconMemoryToolButtonsEnabled(bool enabled)
{
    for (QToolButton* const button : m_iconMemoryToolButtons) {
        button->setEnabled(enabled);
    }
}

// Turns the chosen action into its Qt alignment flag by comparing pointers and passes it on as a
// signal. An action other than these four is ignored.
void AbstractTextEditorView::formatAlignment(QAction* action)
{
    if (action == m_alignLeftAction) {
        emit setAlignment(Qt::AlignLeft);
    } else if (action == m_alignCenterAction) {
        emit setAlignment(Qt::AlignHCenter);
    } else if (action == m_alignRightAction) {
        emit setAlignment(Qt::AlignRight);
    } else if (action == m_alignJustifyAction) {
        emit setAlignment(Qt::AlignJustify);
    }
}

// Only updates the check marks; setChecked does not emit triggered, so the format is not applied
// to the text again.
void AbstractTextEditorView::currentCharFormatChanged(QTextCharFormat textCharFormat)
{
    QFont const font = textCharFormat.font();
    // The comparison is strict. On the weight scale from 0 to 99, Medium is exactly 57 and stays
    // unchecked, while DemiBold at 63 and Bold at 75 are checked.
    m_boldAction->setChecked(font.weight() > BoldWeight);
    // Oblique differs from StyleNormal as well, so it is shown as italic.
    m_italicAction->setChecked(font.style() != QFont::StyleNormal);
    m_underlineAction->setChecked(font.underline());
}

// Shows the formatting at the cursor in every control: font, size, character style, alignment,
// colour, table actions and list style. Setting the combo boxes emits their change signals when
// the value differs, but not activated, so code that must react to the user alone should listen to
// activated.
void AbstractTextEditorView::cursorPositionChanged(QTextCursor textCursor)
{
    QTextCharFormat const charFormat = textCursor.charFormat();
    Qt::Alignment const alignment = textCursor.blockFormat().alignment();
    bool const inTable = textCursor.currentTable() != nullptr;
    QTextList const* const list = textCursor.currentList();
    QFont const font = charFormat.font();
    // Text with no foreground brush has no colour of its own and is taken as black, which selects
    // the "Black" entry.
    QColor const color =
        charFormat.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : charFormat.foreground().color();

    m_fontComboBox->setCurrentFont(font);
    // A size of 12.0 is written as "12" and found. A size of 10.5 becomes "10.5", which no
    // whole-point entry matches, so findText returns -1 and the box shows no size.
    m_fontSizeComboBox->setCurrentIndex(m_fontSizeComboBox->findText(QString::number(font.pointSizeF())));

    currentCharFormatChanged(charFormat);

    // A paragraph with no alignment flag counts as left-aligned. testFlag is used rather than
    // equality so that extra flags do no harm: AlignRight combined with AlignAbsolute still checks
    // the right action. The exclusive group unchecks the previous one.
    if (alignment == 0 || alignment.testFlag(Qt::AlignLeft)) {
        m_alignLeftAction->setChecked(true);
    } else if (alignment.testFlag(Qt::AlignHCenter)) {
        m_alignCenterAction->setChecked(true);
    } else if (alignment.testFlag(Qt::AlignRight)) {
        m_alignRightAction->setChecked(true);
    } else if (alignment.testFlag(Qt::AlignJustify)) {
        m_alignJustifyAction->setChecked(true);
    }

    // Compares colours, not names: "Dark Red" is parsed to #8b0000 and matches text of that colour
    // however it was set. When no entry matches, the selection stays as it was.
    for (int index = 0; index < m_fontColorComboBox->count(); ++index) {
        if (QColor(m_fontColorComboBox->itemText(index)) == color) {
            m_fontColorComboBox->setCurrentIndex(index);
            break;
        }
    }

    // Kept in a member because setActionsEnabled must work out the table actions again later, when
    // it has no cursor to ask.
    m_cursorInTable = inTable;
    updateTableActions();

    // A cursor outside any list marks the NoTextList action. A list style without an action gives
    // null, and the check marks are then left alone.
    QAction* const listAction = list ? textListAction(list->format().style()) : m_noTextListAction;
    if (listAction) {
        listAction->setChecked(true);
    }
}

// The table actions need both conditions: editing allowed and the cursor in a table. The callers
// each change one of the two flags and then call this, so neither has to know the other's value.
void AbstractTextEditorView::updateTableActions()
{
    for (QAction* const action : {m_insertRowsAction, m_insertColumnsAction, m_setColumnWidthAction, m_deleteRowsAction,
                                  m_deleteColumnsAction}) {
        action->setEnabled(m_editingEnabled && m_cursorInTable);
    }
}

// Maps a QTextListFormat style to the action that represents it. Null means the style has no
// action here, and the caller must test for that.
QAction* AbstractTextEditorView::textListAction(int style) const
{
    switch (style) {
    case QTextListFormat::ListStyleUndefined:
        return m_noTextListAction;
    case QTextListFormat::ListDisc:
        return m_textListDiscAction;
    case QTextListFormat::ListCircle:
        return m_textListCircleAction;
    case QTextListFormat::ListSquare:
        return m_textListSquareAction;
    case QTextListFormat::ListDecimal:
        return m_textListDecimalAction;
    case QTextListFormat::ListLowerAlpha:
        return m_textListLowerAlphaAction;
    case QTextListFormat::ListUpperAlpha:
        return m_textListUpperAlphaAction;
    case QTextListFormat::ListLowerRoman:
        return m_textListLowerRomanAction;
    case QTextListFormat::ListUpperRoman:
        return m_textListUpperRomanAction;
    default:
        return nullptr;
    }
}

// Refills the size box for the chosen group and sets the selection button back to Size24, dropping
// the size picked before.
void AbstractTextEditorView::iconGroupChanged(int index)
{
    bool isNumber = false;
    int const group = m_iconGroupComboBox->itemData(index).toInt(&isNumber);
    // The item data is cast to the enum only after this test. Action and Toggle serve as the
    // lowest and highest group, so a group added outside that range would be ignored here. Index
    // -1 has no data, fails the conversion and ends here too.
    if (!isNumber || group < content::icons::Action || group > content::icons::Toggle) {
        return;
    }
    content::icons::InitIconSizeComboBox(m_iconSizeComboBox, content::icons::Group(group));
    content::icons::InitIconSelectionToolButton(m_iconSelectionToolButton, content::icons::Group(group),
                                                content::icons::Size24);
}

void AbstractTextEditorView::iconSizeChanged(int index)
{
    bool isSize = false;
    bool isGroup = false;
    int const size = m_iconSizeComboBox->itemData(index).toInt(&isSize);
    int const group = m_iconGroupComboBox->currentData().toInt(&isGroup);
    // Both boxes must hold a number, and the group must offer that size, before the values are
    // cast to their enums. Otherwise the selection button keeps its present icons.
    if (isSize && isGroup && content::icons::Offers(group, size)) {
        content::icons::InitIconSelectionToolButton(m_iconSelectionToolButton, content::icons::Group(group),
                                                    content::icons::Size(size));
    }
}

// Choosing from the menu inserts nothing; it only makes the icon the button's current one. The
// insertion follows when the button itself is clicked.
void AbstractTextEditorView::iconSelectionTriggered(QAction* action)
{
    m_iconSelectionToolButton->setDefaultAction(action);
}

// Inserts the current icon, then puts it on a memory button unless one already holds it. An icon
// that is already remembered keeps its place and does not advance the counter.
void AbstractTextEditorView::iconSelectionClicked(bool)
{
    QAction const* const selected = m_iconSelectionToolButton->defaultAction();
    if (!selected) {
        return;
    }
    QString const iconPath = selected->data().toString();
    emit insertIcon(iconPath);
    if (isIconRemembered(iconPath)) {
        return;
    }

    // The counter only grows, and the remainder makes the buttons a ring. The first IconMemorySize
    // different icons fill buttons 0 to IconMemorySize - 1, and the next one goes to button 0
    // again, replacing the oldest.
    QToolButton* const button = m_iconMemoryToolButtons[m_iconMemoryCount % IconMemorySize];
    // The old action is a copy made here in an earlier round. Its parent is the window, so without
    // the delete each replaced copy would live as long as the window. In the first round the
    // pointer is null and delete does nothing.
    delete button->defaultAction();
    // A copy, not the selected action itself: the delete above would otherwise destroy an action
    // the selection button still uses once its turn in the ring came.
    QAction* const remembered = new QAction(selected->icon(), selected->text(), this);
    remembered->setData(iconPath);
    button->setDefaultAction(remembered);
    // Set after setDefaultAction, which overwrites the button's tool tip with the action's. The
    // text is the file name up to its first dot with underscores as spaces, so
    // "text_align_left.png" becomes "text align left".
    button->setToolTip(QFileInfo(iconPath).fileName().section('.', 0, 0).replace('_', ' '));
    ++m_iconMemoryCount;
}

// Icons count as the same when their paths are equal. Buttons not filled yet have no default
// action and are skipped.
bool AbstractTextEditorView::isIconRemembered(QString const& iconPath) const
{
    for (QToolButton const* const button : m_iconMemoryToolButtons) {
        if (button->defaultAction() && button->defaultAction()->data() == iconPath) {
            return true;
        }
    }
    return false;
}

// Inserts the icon whose path the action carries. The order of the memory buttons does not change,
// and an action without a path is ignored.
void AbstractTextEditorView::iconMemoryToolButtonTriggered(QAction* action)
{
    if (action && action->data().isValid() && action->data().canConvert<QString>()) {
        emit insertIcon(action->data().toString());
    }
}

// Changes visibility only, unlike setToolBarsEnabled; the enabled state of the tool bars is kept.
void AbstractTextEditorView::toolbars(bool checked)
{
    for (QToolBar* const toolBar : {m_standardToolBar, m_formattingToolBar, m_iconToolBar}) {
        toolBar->setVisible(checked);
    }
}

// Asks the question modally and returns the button chosen. exec runs its own event loop, during
// which the window, and with it this child box, can be destroyed. The holder is therefore tested
// afterwards, and a vanished box counts as Cancel. No member is used after exec for the same
// reason.
QMessageBox::StandardButton AbstractTextEditorView::askToSaveChanges(QMessageBox::Icon icon,
                                                                     QString const& name,
                                                                     QMessageBox::StandardButtons buttons)
{
    // The three texts go in through a single arg call, which replaces all the places in one pass.
    // With chained calls, a document name containing "%3" would itself be filled in.
    ModalChild<QMessageBox> box(
        new QMessageBox(icon, QCoreApplication::applicationName(),
                        QStringLiteral("%1 %2%3").arg(QObject::tr("DoYouWantToSaveChangesYouMadeTo"), name,
                                                      QObject::tr("QuestionMark")),
                        buttons, this));
    // The name is the user's text, shown as typed.
    box->setTextFormat(Qt::PlainText);
    // Pressing Enter picks Save, provided the caller's buttons include it; if they do not, this
    // call changes nothing.
    box->setDefaultButton(QMessageBox::Save);
    int const answer = box->exec();
    return box.get() ? QMessageBox::StandardButton(answer) : QMessageBox::Cancel;
}
