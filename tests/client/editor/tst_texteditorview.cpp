/*
 * Builds an editor window on the screen for each test, drives it with keys, clicks and triggered
 * actions, and compares what its menus, tool bars, controls and text then show. EditorWindow makes
 * the frame's inner members public, so a test can press a control and read its state directly.
 * init() creates and shows a new window and cleanup() deletes it, so the translator is what the
 * tests share. The checks run both ways: moving the cursor must change the controls, and using a
 * control must change the text at the cursor.
 */
#include "editor/documenteditor.h"
#include "gui/abstract/texteditorview.h"
#include "resources/translations/translations.h"
#include "support/gateprobe.h"
#include "support/modalboxcloser.h"
#include "support/textonlybody.h"

#include <QAbstractTextDocumentLayout>
#include <QActionGroup>
#include <QFontComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTextList>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// A concrete editor window as the program's windows build it: the frame's
// steps in the required order, nothing of its own.
class EditorWindow : public TextEditorView<DocumentEditor>
{
public:
    EditorWindow()
        : TextEditorView<DocumentEditor>(nullptr)
    {
        // The test object owns the window through a unique_ptr. A window that deleted itself on
        // closing would leave that pointer dangling, and refusedCloseAsksOnceAndStaysOpen() still
        // reads the window after it has closed.
        setAttribute(Qt::WA_DeleteOnClose, false);
        initializeFileMenu();
        initializeEditMenu();
        initializeViewMenu();
        // The order of these calls is not the order of the menu bar. The table menu is built
        // before the insert and format menus, yet menuBarReadsInOrder() expects Insert, Format,
        // Table.
        initializeTableMenu();
        initializeInsertMenu();
        initializeFormatMenu();
        initializeToolsMenu();
        initializeStandardToolBar();
        initializeFormattingToolBar();
        initializeIconToolBar();
    }

    using AbstractTextEditorView::m_aboutAction;
    using AbstractTextEditorView::m_alignCenterAction;
    using AbstractTextEditorView::m_alignLeftAction;
    using AbstractTextEditorView::m_boldAction;
    using AbstractTextEditorView::m_closeAction;
    using AbstractTextEditorView::m_decreaseIndentAction;
    using AbstractTextEditorView::m_fontColorComboBox;
    using AbstractTextEditorView::m_fontComboBox;
    using AbstractTextEditorView::m_fontSizeComboBox;
    using AbstractTextEditorView::m_formattingToolBar;
    using AbstractTextEditorView::m_iconGroupComboBox;
    using AbstractTextEditorView::m_iconMemoryToolButtons;
    using AbstractTextEditorView::m_iconSelectionToolButton;
    using AbstractTextEditorView::m_iconSizeComboBox;
    using AbstractTextEditorView::m_iconToolBar;
    using AbstractTextEditorView::m_increaseIndentAction;
    using AbstractTextEditorView::m_insertRowsAction;
    using AbstractTextEditorView::m_italicAction;
    using AbstractTextEditorView::m_noTextListAction;
    using AbstractTextEditorView::m_standardToolBar;
    using AbstractTextEditorView::m_tableMenu;
    using AbstractTextEditorView::m_textListDiscAction;
    using AbstractTextEditorView::setActionsEnabled;
    using AbstractTextEditorView::setToolBarsEnabled;
    using TextEditorView<DocumentEditor>::m_textEditor;
    using AbstractTextEditorView::m_underlineAction;

    // Counts each close event that reaches the window, refused or not, so a test can tell one
    // request from two.
    int closeRequests = 0;
    // Stands for a user who declines to close. While it is true the window ignores close events
    // and stays visible.
    bool refuseClose = false;

protected:
    // The count goes up before the decision, so a refused request is counted too. A refusal
    // returns without calling the base class, whose own handling then never runs for that event.
    void closeEvent(QCloseEvent* event) override
    {
        ++closeRequests;
        if (refuseClose) {
            event->ignore();
            return;
        }
        TextEditorView<DocumentEditor>::closeEvent(event);
    }
};

// The texts of the menu's entries, "-" for a separator.
QStringList entries(QList<QAction*> const& actions)
{
    QStringList texts;
    for (QAction const* const action : actions) {
        texts << (action->isSeparator() ? QString("-") : action->text());
    }
    return texts;
}

// Finds a menu by the exact text shown in the menu bar. The result is null when no title matches,
// so a caller has to check it or be sure that the title is there.
QMenu* menu(QMainWindow const& window, QString const& title)
{
    for (QAction* const action : window.menuBar()->actions()) {
        if (action->text() == title) {
            return action->menu();
        }
    }
    return nullptr;
}

// What the formatting controls of the window show.
QStringList ControlsOf(EditorWindow const& window)
{
    // Any member of an exclusive group can stand for the whole group: given the left alignment
    // action, this yields the text of whichever alignment is checked. The action must belong to a
    // group, as the group is used without a check. With nothing checked the result is empty.
    auto const checkedIn = [](QAction const* action) {
        QAction const* const checked = action->actionGroup()->checkedAction();
        return checked ? checked->text() : QString();
    };
    // One string for each control in a fixed order, empty for a switch that is off. Two calls can
    // then be compared as whole lists, and a failure names the first position that differs.
    return {window.m_fontComboBox->currentText(),
            window.m_fontSizeComboBox->currentText(),
            window.m_fontColorComboBox->currentText(),
            window.m_boldAction->isChecked() ? "bold" : "",
            window.m_italicAction->isChecked() ? "italic" : "",
            window.m_underlineAction->isChecked() ? "underline" : "",
            checkedIn(window.m_alignLeftAction),
            checkedIn(window.m_noTextListAction)};
}

// Chooses the last item of a box with the keyboard, as a user does: the
// largest size, the last font or colour.
void ChooseLastIn(QComboBox* box)
{
    // A combo box without a line edit takes End as a move to its last item and reports it as the
    // user's choice through activated(). Calling setCurrentIndex() would change the item without
    // that signal, so code listening for the user would not run.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
}

// The icon that a new window offers on its selection button. The path is what the button's action
// carries as data, what insertIcon reports and what ends up in the document's HTML.
QString const FirstIcon = ":/content/icons/default/action/svg/production/24px/ic_3d_rotation_24px.svg";

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// supplies the rows for the slot it is named after, and init() and cleanup() run around every row,
// so each row gets its own window.
class TestTextEditorView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void menuBarReadsInOrder();
    void menusHoldTheirEntries_data();
    void menusHoldTheirEntries();
    void toolBarsHoldTheirButtons();
    void switchingOffLeavesCloseAndAbout();
    void permissionStepsEnableOnlyWhatIsGranted();
    void controlsFollowTheCursor_data();
    void controlsFollowTheCursor();
    void boldMeansHeavierThanMedium_data();
    void boldMeansHeavierThanMedium();
    void tableActionsFollowTheCursorWhileEditingIsOn();
    void listActionFollowsTheCursor();
    void actionsDriveTheEditor();
    void alignmentLaysOutOnlyTheParagraphsItChanges();
    void clickingTheSelectionInsertsAndRemembersTheIcon();
    void memoryKeepsTheTenLatestDistinctIcons();
    void choosingFromTheMenuOnlyChangesTheButton();
    void groupAndSizeBoxesRefillThePicker();
    void refusedCloseAsksOnceAndStaysOpen();
    void formatNotMadeLeavesTheControlsShowingTheText_data();
    void formatNotMadeLeavesTheControlsShowingTheText();

private:
    // Qt keeps only a pointer to an installed translator, so it has to live as long as the windows
    // that look up their texts through it.
    QTranslator m_translator;
    std::unique_ptr<EditorWindow> m_window;
};

void TestTextEditorView::initTestCase()
{
    // Installed before the first window is built, because the frame sets texts while it is being
    // built. When this check fails, Qt Test skips all the test functions instead of reporting
    // every text as wrong.
    QVERIFY(translations::Install(m_translator));
}

void TestTextEditorView::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&m_translator);
}

void TestTextEditorView::init()
{
    m_window = std::make_unique<EditorWindow>();
    // EditorWindow does not place its text widget itself. Without this step the editor would not
    // fill the window, and the key presses and cursor moves of the tests would not act on a widget
    // laid out in it.
    m_window->setCentralWidget(m_window->m_textEditor);
    m_window->show();
    // The tests read tool bar positions, set the focus and send clicks, which need a window that
    // is really on the screen. A window that never appears fails here and not in some later
    // comparison.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestTextEditorView::cleanup()
{
    // Qt Test calls this after a failed test too, so a window left in an odd state does not reach
    // the next one.
    m_window.reset();
}

void TestTextEditorView::menuBarReadsInOrder()
{
    QCOMPARE(entries(m_window->menuBar()->actions()),
             QStringList({"File", "Edit", "View", "Insert", "Format", "Table", "Tools", "Help"}));
    // The menu exists but the bare frame puts nothing into it. Using the pointer without a check
    // is sound here because the comparison above returns from the test when View is missing.
    QVERIFY(menu(*m_window, "View")->actions().isEmpty());
}

void TestTextEditorView::menusHoldTheirEntries_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("expected");

    // The eight list entries occur in two menus: Insert begins with them and Format ends with
    // them. Keeping them in one place makes both rows demand the same texts in the same order.
    QStringList const lists{"Bullet List Circles",
                            "Bullet List Filled Circles",
                            "Bullet List Filled Squares",
                            "Ordered List Decimal Values",
                            "Ordered List Uppercase Latin Characters",
                            "Ordered List Lowercase Latin Characters",
                            "Numbered List Uppercase Roman Numerals",
                            "Numbered List Lowercase Roman Numerals"};
    QTest::newRow("File") << "File"
                          << QStringList({"Save", "-", "Close", "-", "Export to Text File...", "Export to PDF File...",
                                          "-", "Print...", "Print Preview..."});
    QTest::newRow("Edit") << "Edit"
                          << QStringList({"Undo", "Redo", "-", "Cut", "Copy", "Paste", "-", "Select All", "-",
                                          "Find...", "Replace..."});
    QTest::newRow("Insert") << "Insert" << lists + QStringList({"-", "Line", "Table...", "Picture..."});
    QTest::newRow("Format") << "Format"
                            << QStringList({"Bold", "Italic", "Underline", "-", "Align Left", "Align Center",
                                            "Align Right", "Align Justify", "-", "No Text List", "-"})
            + lists;
    QTest::newRow("Table") << "Table"
                           << QStringList({"Insert Row", "Insert Column", "Set Column Width...", "-", "Delete Row",
                                           "Delete Column"});
    QTest::newRow("Tools") << "Tools" << QStringList({"Check Spelling..."});
    QTest::newRow("Help") << "Help" << QStringList({"About Quorvane..."});
}

void TestTextEditorView::menusHoldTheirEntries()
{
    QFETCH(QString, title);
    QFETCH(QStringList, expected);

    QMenu const* const found = menu(*m_window, title);
    QVERIFY(found);
    QCOMPARE(entries(found->actions()), expected);
    // An entry that carries a shortcut fails the test, and the message names it. The rows cover
    // seven menus; View has no row because it is empty.
    for (QAction const* const action : found->actions()) {
        QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
    }
}

void TestTextEditorView::toolBarsHoldTheirButtons()
{
    QCOMPARE(entries(m_window->m_standardToolBar->actions()),
             QStringList({"Save", "-", "Print...", "-", "Undo", "Redo", "-", "Cut", "Copy", "Paste"}));
    QCOMPARE(m_window->m_standardToolBar->windowTitle(), QString("Standard"));
    QCOMPARE(m_window->m_formattingToolBar->windowTitle(), QString("Formatting Toolbar"));
    QCOMPARE(m_window->m_iconToolBar->windowTitle(), QString("Icon Toolbar"));

    // The standard and formatting tool bars share the first row; the icon
    // tool bar starts the second.
    for (QToolBar* const toolBar :
         {m_window->m_standardToolBar, m_window->m_formattingToolBar, m_window->m_iconToolBar}) {
        QCOMPARE(m_window->toolBarArea(toolBar), Qt::TopToolBarArea);
    }
    // A break belongs to the tool bar that starts a new row, so the icon tool bar must have one
    // and the formatting tool bar must not. The y() values then confirm that the layout on the
    // screen agrees, which needs the shown window from init().
    QVERIFY(m_window->toolBarBreak(m_window->m_iconToolBar));
    QVERIFY(!m_window->toolBarBreak(m_window->m_formattingToolBar));
    QCOMPARE(m_window->m_standardToolBar->y(), m_window->m_formattingToolBar->y());
    QVERIFY(m_window->m_iconToolBar->y() > m_window->m_formattingToolBar->y());

    QCOMPARE(m_window->m_fontSizeComboBox->currentText(), QString("10"));
    QCOMPARE(m_window->m_fontColorComboBox->count(), 11);
    // Item indexes start at 0, so this is the eighth of the eleven colours. Changing the order of
    // the colours fails here even if their number stays the same.
    QCOMPARE(m_window->m_fontColorComboBox->itemText(7), QString("Light Blue"));
    QCOMPARE(m_window->m_iconGroupComboBox->currentText(), QString("Action"));
    QCOMPARE(m_window->m_iconSizeComboBox->currentText(), QString("24px"));
    QCOMPARE(m_window->m_iconSelectionToolButton->defaultAction()->data().toString(), FirstIcon);
}

void TestTextEditorView::switchingOffLeavesCloseAndAbout()
{
    m_window->setActionsEnabled(false);
    QList<QAction*> const alwaysOn{m_window->m_closeAction, m_window->m_aboutAction};
    int switchedOff = 0;
    for (QAction const* const action : m_window->findChildren<QAction*>()) {
        // The search covers the whole tree of children and so also finds actions that
        // setActionsEnabled() is not expected to switch. Skipped are separators, the entries that
        // only open a submenu, actions without a text, the show and hide actions that belong to
        // the tool bars, and the single icons of the picker's menu.
        if (action->isSeparator() || action->menu() || !action->parent() || action->text().isEmpty()
            || qobject_cast<QToolBar*>(action->parent())
            || action->parent() == m_window->m_iconSelectionToolButton->menu()) {
            continue;
        }
        // Each remaining action must be enabled exactly when it is one of the two exceptions. The
        // cast only removes the const that the loop adds, because the list holds plain pointers.
        QCOMPARE(action->isEnabled(), alwaysOn.contains(const_cast<QAction*>(action)));
        switchedOff += action->isEnabled() ? 0 : 1;
    }
    // Guards the loop itself: a filter that skipped too much would otherwise pass with hardly
    // anything checked. An action added to the window that gets through the filter and is switched
    // off changes this number, which then has to be adjusted.
    QCOMPARE(switchedOff, 48);
    QVERIFY(!m_window->m_iconSelectionToolButton->isEnabled());
    QVERIFY(!m_window->m_iconGroupComboBox->isEnabled());
    for (QToolButton const* const button : m_window->m_iconMemoryToolButtons) {
        QVERIFY(!button->isEnabled());
    }

    // Hidden and disabled are checked separately, because a tool bar could be one without the
    // other. Switching back on must undo both.
    m_window->setToolBarsEnabled(false);
    for (QToolBar* const toolBar :
         {m_window->m_standardToolBar, m_window->m_formattingToolBar, m_window->m_iconToolBar}) {
        QVERIFY(!toolBar->isVisible());
        QVERIFY(!toolBar->isEnabled());
    }
    m_window->setToolBarsEnabled(true);
    for (QToolBar* const toolBar :
         {m_window->m_standardToolBar, m_window->m_formattingToolBar, m_window->m_iconToolBar}) {
        QVERIFY(toolBar->isVisible());
        QVERIFY(toolBar->isEnabled());
    }
}

void TestTextEditorView::permissionStepsEnableOnlyWhatIsGranted()
{
    // A window first switches everything off and then on what the user may
    // use; a key that grants only viewing leaves the editing controls off.
    m_window->setActionsEnabled(false);
    m_window->setToolBarsEnabled(false);
    // The spy covers both halves of the test, so its count adds up: 0 after the click on the
    // disabled button, 1 after the same click once everything is on. The second half shows that
    // the first click failed because of the switch and not because it missed the button.
    QSignalSpy inserted(m_window.get(), &AbstractTextEditorView::insertIcon);
    QTest::mouseClick(m_window->m_iconSelectionToolButton, Qt::LeftButton);
    QCOMPARE(inserted.count(), 0);

    m_window->setActionsEnabled(true);
    m_window->setToolBarsEnabled(true);
    QTest::mouseClick(m_window->m_iconSelectionToolButton, Qt::LeftButton);
    QCOMPARE(inserted.count(), 1);
}

void TestTextEditorView::controlsFollowTheCursor_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("color");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QString>("alignment");

    QTest::newRow("12 point") << "<p><span style='font-size:12pt'>abc</span></p>"
                              << "12"
                              << "Black" << false << false << false << "Align Left";
    // A size that the box does not offer must show as empty and not as the nearest entry: 13.5
    // points gives neither 12 nor 14.
    QTest::newRow("size off the list") << "<p><span style='font-size:13.5pt'>abc</span></p>"
                                       << ""
                                       << "Black" << false << false << false << "Align Left";
    // The colour is written as a number in the text and expected as a name in the box, so the
    // window has to map #add8e6 back to its entry Light Blue.
    QTest::newRow("light blue") << "<p><span style='color:#add8e6'>abc</span></p>"
                                << "10"
                                << "Light Blue" << false << false << false << "Align Left";
    QTest::newRow("bold") << "<p><b>abc</b></p>"
                          << "10"
                          << "Black" << true << false << false << "Align Left";
    QTest::newRow("italic underlined centred") << "<p align='center'><i><u>abc</u></i></p>"
                                               << "10"
                                               << "Black" << false << true << true << "Align Center";
    QTest::newRow("justified") << "<p align='justify'>abc</p>"
                               << "10"
                               << "Black" << false << false << false << "Align Justify";
    QTest::newRow("right") << "<p align='right'>abc</p>"
                           << "10"
                           << "Black" << false << false << false << "Align Right";
}

void TestTextEditorView::controlsFollowTheCursor()
{
    QFETCH(QString, html);
    QFETCH(QString, size);
    QFETCH(QString, color);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(QString, alignment);

    DocumentEditor* const editor = m_window->m_textEditor;
    // Starting from other values shows that the controls follow the text.
    m_window->m_fontColorComboBox->setCurrentIndex(4);
    m_window->m_fontSizeComboBox->setCurrentIndex(0);
    m_window->m_boldAction->setChecked(!bold);
    // Text without a size of its own shows the size of the window's font.
    editor->setHtml(QString("<body style='font-size:10pt'>%1</body>").arg(html));
    editor->setFocus();
    // Loading the text leaves the cursor at its start, so real key presses move it. Ctrl+End goes
    // behind "abc" at position 3 and Left goes back to 2, inside the formatted text, where the
    // format is that of the "b" before the cursor.
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Left);

    QCOMPARE(m_window->m_fontSizeComboBox->currentText(), size);
    QCOMPARE(m_window->m_fontColorComboBox->currentText(), color);
    QCOMPARE(m_window->m_boldAction->isChecked(), bold);
    QCOMPARE(m_window->m_italicAction->isChecked(), italic);
    QCOMPARE(m_window->m_underlineAction->isChecked(), underline);
    QAction const* const checked = m_window->m_alignLeftAction->actionGroup()->checkedAction();
    // checkedAction() is null when no alignment is checked. This turns that case into a failure
    // instead of a crash on the next line.
    QVERIFY(checked);
    QCOMPARE(checked->text(), alignment);
}

void TestTextEditorView::boldMeansHeavierThanMedium_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("bold");

    QTest::newRow("normal") << int(QFont::Normal) << false;
    // The two middle rows sit on either side of the limit: 57 must leave the button off and 58
    // must switch it on. A comparison with "at least" instead of "more than" would fail the first
    // of them.
    QTest::newRow("medium") << 57 << false;
    QTest::newRow("just above medium") << 58 << true;
    QTest::newRow("demi-bold") << int(QFont::DemiBold) << true;
}

void TestTextEditorView::boldMeansHeavierThanMedium()
{
    QFETCH(int, weight);
    QFETCH(bool, bold);

    DocumentEditor* const editor = m_window->m_textEditor;
    QTextCharFormat format;
    format.setFontWeight(weight);
    // textCursor() returns a copy, but inserting through it changes the document itself. The
    // editor's own cursor stood at the place of insertion and is pushed along to position 3.
    editor->textCursor().insertText("abc", format);
    // Sets the button to the wrong state after the text is in place. Only the cursor move that
    // follows, from 3 to 2, can correct it.
    m_window->m_boldAction->setChecked(!bold);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Left);
    QCOMPARE(m_window->m_boldAction->isChecked(), bold);
}

void TestTextEditorView::tableActionsFollowTheCursorWhileEditingIsOn()
{
    DocumentEditor* const editor = m_window->m_textEditor;
    editor->setHtml("<p>before</p><table><tr><td>cell</td></tr></table><p>after</p>");
    QVERIFY(testsupport::WaitForBodyForm(editor));
    // Tells whether every entry of the table menu is in the given state, leaving out the
    // separators. Passing false therefore asks that all of them are off, which is stricter than
    // asking that not all of them are on.
    auto const tableActionsEnabled = [this](bool enabled) {
        for (QAction const* const action : m_window->m_tableMenu->actions()) {
            if (!action->isSeparator() && action->isEnabled() != enabled) {
                return false;
            }
        }
        return true;
    };
    m_window->setActionsEnabled(true);
    editor->setFocus();
    // Ctrl+Home puts the cursor into "before" and Down takes it into the cell. The check on
    // currentTable() makes sure it arrived, as the later results would otherwise say nothing about
    // tables.
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Down);
    QVERIFY(editor->textCursor().currentTable());
    QVERIFY(tableActionsEnabled(true));

    m_window->setActionsEnabled(false);
    QVERIFY(tableActionsEnabled(false));
    // Leaves the table and enters it again while editing is off. The cursor handling would enable
    // the actions on the way in if it looked at the table alone and forgot the switch.
    QTest::keyClick(editor, Qt::Key_Up);
    QTest::keyClick(editor, Qt::Key_Down);
    QVERIFY(editor->textCursor().currentTable());
    QVERIFY(tableActionsEnabled(false));

    // The cursor already stands in the cell, so switching on has to look at its position at once
    // and not wait for the next move. Ctrl+End then leaves the table, and the actions go off
    // although editing is still on.
    m_window->setActionsEnabled(true);
    QVERIFY(tableActionsEnabled(true));
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(tableActionsEnabled(false));
}

void TestTextEditorView::listActionFollowsTheCursor()
{
    DocumentEditor* const editor = m_window->m_textEditor;
    // Each of the three paragraphs takes one line, so every Down moves to the next one: a numbered
    // list, a list with squares, then plain text. Plain text must check the entry for no list and
    // not merely uncheck the others.
    editor->setHtml("<ol><li>one</li></ol><ul type='square'><li>two</li></ul><p>three</p>");
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(m_window->m_noTextListAction->actionGroup()->checkedAction()->text(),
             QString("Ordered List Decimal Values"));
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(m_window->m_noTextListAction->actionGroup()->checkedAction()->text(),
             QString("Bullet List Filled Squares"));
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(m_window->m_noTextListAction->actionGroup()->checkedAction(), m_window->m_noTextListAction);
}

void TestTextEditorView::actionsDriveTheEditor()
{
    DocumentEditor* const editor = m_window->m_textEditor;
    editor->setFocus();
    QTest::keyClicks(editor, "word");
    // Nothing is selected, so the command changes the format at the cursor, which is the one for
    // text typed next. That is why the weight is read from the cursor and compared with the same
    // limit of 57.
    m_window->m_boldAction->trigger();
    QVERIFY(editor->textCursor().charFormat().fontWeight() > 57);

    m_window->m_alignCenterAction->trigger();
    QCOMPARE(editor->alignment(), Qt::AlignHCenter);

    // The test connects nothing itself, so the icon's path in the HTML shows that the window
    // passes the icon from the button on to its editor.
    QTest::mouseClick(m_window->m_iconSelectionToolButton, Qt::LeftButton);
    QVERIFY(editor->toHtml().contains(FirstIcon));
}

// The text edit's own alignment lays the whole document out again; the
// editor's lays out the paragraphs it aligns.
void TestTextEditorView::alignmentLaysOutOnlyTheParagraphsItChanges()
{
    DocumentEditor* const editor = m_window->m_textEditor;
    editor->setPlainText(QString("some words\n").repeated(200));
    // The 200 repeated lines leave paragraphs before and after number 100. Paragraph 99 can then
    // show that its neighbour's alignment did not spread to it.
    QTextCursor cursor(editor->document()->findBlockByNumber(100));
    editor->setTextCursor(cursor);
    // A layout started over tells its views that all of the document changed.
    int wholeLayouts = 0;
    // The connection ends with this object. It is declared after the counter and so destroyed
    // before it, while the document lives on until cleanup(). Without it the lambda could still
    // write to a counter that no longer exists.
    QObject const counting;
    // Connected only after the text is loaded and the cursor is placed, so layouts caused by
    // preparing the test are not counted.
    connect(editor->document()->documentLayout(), &QAbstractTextDocumentLayout::update, &counting,
            [&wholeLayouts](QRectF const& rect) { wholeLayouts += rect == QRectF(0, 0, INT_MAX, INT_MAX) ? 1 : 0; });

    m_window->m_alignCenterAction->trigger();
    QCOMPARE(editor->document()->findBlockByNumber(100).blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(editor->document()->findBlockByNumber(99).blockFormat().alignment(), Qt::AlignLeft);
    QCOMPARE(wholeLayouts, 0);
}

void TestTextEditorView::clickingTheSelectionInsertsAndRemembersTheIcon()
{
    QSignalSpy inserted(m_window.get(), &AbstractTextEditorView::insertIcon);
    QTest::mouseClick(m_window->m_iconSelectionToolButton, Qt::LeftButton);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(0).toString(), FirstIcon);

    QToolButton* const first = m_window->m_iconMemoryToolButtons[0];
    QVERIFY(first->defaultAction());
    // The tool tip is made from the file name: the folders and the suffix are dropped and
    // underscores become spaces, so ic_3d_rotation_24px.svg reads "ic 3d rotation 24px".
    QCOMPARE(first->toolTip(), QString("ic 3d rotation 24px"));
    // A memory button without a default action is an empty place. The second one must stay empty
    // here, and also after the same icon is inserted again.
    QVERIFY(!m_window->m_iconMemoryToolButtons[1]->defaultAction());

    // The same icon again is inserted without a second memory.
    QTest::mouseClick(m_window->m_iconSelectionToolButton, Qt::LeftButton);
    QCOMPARE(inserted.count(), 2);
    QVERIFY(!m_window->m_iconMemoryToolButtons[1]->defaultAction());

    // A memory button inserts its icon.
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(inserted.count(), 3);
    QCOMPARE(inserted.at(2).at(0).toString(), FirstIcon);
}

void TestTextEditorView::memoryKeepsTheTenLatestDistinctIcons()
{
    QList<QAction*> const icons = m_window->m_iconSelectionToolButton->menu()->actions();
    QSignalSpy inserted(m_window.get(), &AbstractTextEditorView::insertIcon);
    // Eleven different icons go through ten places. Icons 0 to 9 fill buttons 0 to 9, and icon 10
    // then replaces the oldest one on button 0. The others do not move, so button 1 still holds
    // icon 1 and button 9 holds icon 9.
    for (int index = 0; index < 11; ++index) {
        m_window->m_iconSelectionToolButton->setDefaultAction(icons.at(index));
        QTest::mouseClick(m_window->m_iconSelectionToolButton, Qt::LeftButton);
    }
    QCOMPARE(inserted.count(), 11);
    QCOMPARE(m_window->m_iconMemoryToolButtons[0]->defaultAction()->data(), icons.at(10)->data());
    QCOMPARE(m_window->m_iconMemoryToolButtons[1]->defaultAction()->data(), icons.at(1)->data());
    QCOMPARE(m_window->m_iconMemoryToolButtons[9]->defaultAction()->data(), icons.at(9)->data());

    // A remembered icon changes no button.
    m_window->m_iconSelectionToolButton->setDefaultAction(icons.at(5));
    QTest::mouseClick(m_window->m_iconSelectionToolButton, Qt::LeftButton);
    QCOMPARE(m_window->m_iconMemoryToolButtons[1]->defaultAction()->data(), icons.at(1)->data());
}

void TestTextEditorView::choosingFromTheMenuOnlyChangesTheButton()
{
    QSignalSpy inserted(m_window.get(), &AbstractTextEditorView::insertIcon);
    QAction* const chosen = m_window->m_iconSelectionToolButton->menu()->actions().at(3);
    // Sends the signal that a choice in the button's menu would send, without opening the menu,
    // which would wait for input. The choice may change what the button offers but must insert
    // nothing until the button itself is clicked.
    emit m_window->m_iconSelectionToolButton->triggered(chosen);
    QCOMPARE(m_window->m_iconSelectionToolButton->defaultAction(), chosen);
    QCOMPARE(inserted.count(), 0);

    QTest::mouseClick(m_window->m_iconSelectionToolButton, Qt::LeftButton);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(0).toString(), chosen->data().toString());
}

void TestTextEditorView::groupAndSizeBoxesRefillThePicker()
{
    QComboBox* const groups = m_window->m_iconGroupComboBox;
    QComboBox* const sizes = m_window->m_iconSizeComboBox;
    groups->setFocus();
    // Down moves from Action to the next group. The new group has to refill the size box and the
    // picker, and 24px must be the current size although 18px comes first in the list.
    QTest::keyClick(groups, Qt::Key_Down);
    QCOMPARE(groups->currentText(), QString("Alert"));
    QStringList offered;
    for (int index = 0; index < sizes->count(); ++index) {
        offered << sizes->itemText(index);
    }
    QCOMPARE(offered, QStringList({"18px", "24px", "36px", "48px"}));
    QCOMPARE(sizes->currentText(), QString("24px"));
    QCOMPARE(m_window->m_iconSelectionToolButton->menu()->actions().size(), 4);

    sizes->setFocus();
    // One step down goes from 24px to 36px, and the picker shrinks from four icons to two. The
    // picker therefore depends on both boxes and has to be filled again when either one changes.
    QTest::keyClick(sizes, Qt::Key_Down);
    QCOMPARE(sizes->currentText(), QString("36px"));
    QCOMPARE(entries(m_window->m_iconSelectionToolButton->menu()->actions()), QStringList({"error", "warning"}));
}

void TestTextEditorView::refusedCloseAsksOnceAndStaysOpen()
{
    m_window->refuseClose = true;
    m_window->m_closeAction->trigger();
    // Exactly one request: a close action that is connected twice, or that asks before it closes,
    // would put the question to the user more than once.
    QCOMPARE(m_window->closeRequests, 1);
    QVERIFY(m_window->isVisible());

    m_window->refuseClose = false;
    m_window->m_closeAction->trigger();
    QVERIFY(!m_window->isVisible());
}

void TestTextEditorView::formatNotMadeLeavesTheControlsShowingTheText_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("cancel");

    // Eight controls with two outcomes each give sixteen rows. A name added here also needs a
    // branch in the test, whose last branch otherwise takes it for the list.
    for (char const* const control : {"font", "size", "colour", "bold", "italic", "underline", "alignment", "list"}) {
        QTest::addRow("%s, refused", control) << control << false;
        QTest::addRow("%s, cancelled", control) << control << true;
    }
}

// A format the user sets for much of the text with a control of the window
// is measured first: refused over the limits, or cancelled while measured,
// it changes nothing, and the controls show the format of the text at the
// cursor again, not the one the user chose.
void TestTextEditorView::formatNotMadeLeavesTheControlsShowingTheText()
{
    QFETCH(QString, control);
    QFETCH(bool, cancel);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    DocumentEditor* const editor = m_window->m_textEditor;
    // The stand-in probe answers by the markers the result holds.
    QString const marker = cancel ? QStringLiteral("probe:hang;") : QStringLiteral("probe:not laid out;");
    editor->setPlainText(marker + QString("x").repeated(5000));
    editor->selectAll();
    // Both the text and the controls are recorded after everything is selected, as the selection
    // moves the cursor and can change what the controls show.
    QString const before = editor->toHtml();
    QStringList const shown = ControlsOf(*m_window);
    int measuring = 0;
    // Called for the modal windows that open while the format is being set. Windows other than the
    // measuring dialog are closed at once. For the dialog itself, the cancelling rows press its
    // button and the refused rows simply wait until it goes away.
    ModalBoxCloser closer([&measuring, cancel](QWidget* window) {
        if (window->objectName() != QLatin1String("measuringDialog")) {
            window->close();
            return;
        }
        ++measuring;
        if (cancel) {
            QTest::mouseClick(window->findChild<QPushButton*>(), Qt::LeftButton);
        }
        // Inside the lambda a failed wait leaves only the lambda. The test function goes on, but
        // the failure is already recorded.
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 60000);
    });
    // Clicks the real button on the tool bar. The click toggles the action before the format is
    // tried, so the control shows the user's choice for a moment and has to be put back.
    auto const click = [this](QAction* action) {
        QTest::mouseClick(m_window->m_formattingToolBar->widgetForAction(action), Qt::LeftButton);
    };
    if (control == "font") {
        ChooseLastIn(m_window->m_fontComboBox);
    } else if (control == "size") {
        ChooseLastIn(m_window->m_fontSizeComboBox);
    } else if (control == "colour") {
        ChooseLastIn(m_window->m_fontColorComboBox);
    } else if (control == "bold") {
        click(m_window->m_boldAction);
    } else if (control == "italic") {
        click(m_window->m_italicAction);
    } else if (control == "underline") {
        click(m_window->m_underlineAction);
    } else if (control == "alignment") {
        click(m_window->m_alignCenterAction);
    } else {
        m_window->m_textListDiscAction->trigger();
    }

    // Zero would mean that the format was set without being measured. Two would mean that putting
    // the controls back was taken for another choice by the user and started a second measurement.
    QCOMPARE(measuring, 1);
    QCOMPARE(editor->toHtml(), before);
    QCOMPARE(ControlsOf(*m_window), shown);
}

QTEST_MAIN(TestTextEditorView)
#include "tst_texteditorview.moc"
