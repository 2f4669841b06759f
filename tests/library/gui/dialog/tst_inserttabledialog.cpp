/*
 * Drives an InsertTableDialog with simulated clicks and keys and checks its texts, starting
 * values, ranges and results. The helpers in the anonymous namespace read the width list, type
 * into spin boxes and find buttons; the test slots combine them, and a slot ending in _data
 * supplies the rows for the slot it is named after. Each test builds its own dialog, so the
 * translator installed in initTestCase is the one thing they share. Tests that type into a dialog
 * show it and wait until it is exposed, while tests that call exec() set up a ModalBoxCloser
 * first, because exec() blocks until something ends the dialog.
 */
#include "gui/dialog/inserttabledialog.h"
#include "resources/translations/translations.h"
#include "support/modalboxcloser.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTranslator>
#include <QtTest>

namespace {

QStringList widths(InsertTableDialog const& dialog)
{
    QStringList texts;
    QListWidget const* const list = dialog.getColumnsListWidget();
    for (int row = 0; row < list->count(); ++row) {
        texts << list->item(row)->text();
    }
    return texts;
}

// Types a value into a spin box as a user would: everything selected, the
// digits typed, Return pressed.
void type(QSpinBox* spinBox, QString const& text)
{
    spinBox->setFocus();
    // Without the selection the digits would join the value already there: 3 typed beside a 1
    // would read 13 or 31.
    spinBox->selectAll();
    QTest::keyClicks(spinBox, text);
    QTest::keyClick(spinBox, Qt::Key_Return);
}

// Opens the width editor of a column by double-clicking its item, types the
// text and presses Return.
void editWidth(InsertTableDialog const& dialog, int column, QString const& text)
{
    QListWidget* const list = dialog.getColumnsListWidget();
    // The rectangle is in viewport coordinates, which is why the clicks go to the viewport and not
    // to the list itself.
    QRect const cell = list->visualItemRect(list->item(column));
    // The single click makes the item current before the double-click asks for its editor.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // An item view parents its editors to the viewport, so the open editor is found there; the
    // result is null when none opened.
    QSpinBox* const editor = list->viewport()->findChild<QSpinBox*>();
    // A failed check returns from this helper alone. The calling test carries on to its own
    // comparison of the widths.
    QVERIFY2(editor, "no width editor opened");
    QCOMPARE(editor->minimum(), 20);
    QCOMPARE(editor->maximum(), 1000);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // A closed editor is hidden at once but deleted later by the event loop, so the wait accepts
    // either state: gone, or still there and invisible.
    QTRY_VERIFY(!list->viewport()->findChild<QSpinBox*>() || !list->viewport()->findChild<QSpinBox*>()->isVisible());
}

// Maps the names used in the rows of spinBoxesStayInTheirRanges_data to spin boxes. A name that
// matches none of the three tests yields the columns box.
QSpinBox* spinBox(InsertTableDialog const& dialog, QString const& name)
{
    if (name == "padding") {
        return dialog.getCellPaddingSpinBox();
    }
    if (name == "spacing") {
        return dialog.getCellSpacingSpinBox();
    }
    if (name == "rows") {
        return dialog.getRowsSpinBox();
    }
    return dialog.getColumnsSpinBox();
}

// Finds a button by its exact displayed text, so the result depends on the installed translation.
// Returns null if no button matches.
QPushButton* button(InsertTableDialog const& dialog, QString const& text)
{
    for (QPushButton* const candidate : dialog.findChildren<QPushButton*>()) {
        if (candidate->text() == text) {
            return candidate;
        }
    }
    return nullptr;
}

} // namespace

class TestInsertTableDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsTheTranslatedTexts();
    void acceptingUntouchedGivesOneCellOfOneHundredPixels();
    void widthListFollowsTheColumnCount();
    void widthEditorCommitsOnlyWidthsInItsRange_data();
    void widthEditorCommitsOnlyWidthsInItsRange();
    void spinBoxesStayInTheirRanges_data();
    void spinBoxesStayInTheirRanges();
    void buttonsAndEscapeEndTheDialog_data();
    void buttonsAndEscapeEndTheDialog();

private:
    // Installed on the application for the whole run, so it has to outlive every dialog the tests
    // build.
    QTranslator m_translator;
};

void TestInsertTableDialog::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
}

void TestInsertTableDialog::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&m_translator);
}

void TestInsertTableDialog::showsTheTranslatedTexts()
{
    InsertTableDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Insert Table"));

    QFormLayout const* const form = dialog.findChild<QFormLayout*>();
    QVERIFY(form);
    QStringList labels;
    // The labels are gathered in row order, so the comparison fixes their order as well as their
    // wording. Each row is expected to have a QLabel in its label column.
    for (int row = 0; row < form->rowCount(); ++row) {
        labels << qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget())->text();
    }
    QCOMPARE(labels, QStringList({"Alignment:", "Cell padding:", "Cell spacing:", "Rows:", "Columns:"}));
    // Rows count from zero: row 4 is the fifth, "Columns:". This ties the label to the box that
    // really sets the column count.
    QCOMPARE(form->itemAt(4, QFormLayout::FieldRole)->widget(), dialog.getColumnsSpinBox());

    QGroupBox const* const group = dialog.findChild<QGroupBox*>();
    QVERIFY(group);
    QCOMPARE(group->title(), QString("Column widths"));
    QVERIFY(group->isAncestorOf(dialog.getColumnsListWidget()));
    QVERIFY(button(dialog, "OK"));
    QVERIFY(button(dialog, "Cancel"));

    QComboBox const* const alignment = dialog.getAlignmentComboBox();
    QStringList items;
    for (int index = 0; index < alignment->count(); ++index) {
        items << alignment->itemText(index);
    }
    // The order matters too, since other code reads the choice as an index: 0 is "Left".
    QCOMPARE(items, QStringList({"Left", "Right", "Centered", "Justified"}));
}

void TestInsertTableDialog::acceptingUntouchedGivesOneCellOfOneHundredPixels()
{
    InsertTableDialog dialog(nullptr);
    // Has to exist before exec(), whose nested event loop is where the click is delivered. Windows
    // other than the dialog are left alone.
    ModalBoxCloser closer([&dialog](QWidget* window) {
        if (window == &dialog) {
            QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
        }
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));

    // exec() hides the dialog without destroying it, so its widgets can still be read here.
    QCOMPARE(dialog.getAlignmentComboBox()->currentIndex(), 0);
    QCOMPARE(dialog.getCellPaddingSpinBox()->value(), 1);
    QCOMPARE(dialog.getCellSpacingSpinBox()->value(), 1);
    QCOMPARE(dialog.getRowsSpinBox()->value(), 1);
    QCOMPARE(dialog.getColumnsSpinBox()->value(), 1);
    QCOMPARE(widths(dialog), QStringList({"100"}));
}

void TestInsertTableDialog::widthListFollowsTheColumnCount()
{
    InsertTableDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Going from 1 to 3 columns adds two items, each starting at 100.
    type(dialog.getColumnsSpinBox(), "3");
    QCOMPARE(widths(dialog), QStringList({"100", "100", "100"}));

    editWidth(dialog, 1, "150");
    QCOMPARE(widths(dialog), QStringList({"100", "150", "100"}));

    // Down goes from 3 to 2 and drops the last item, so the edited 150 in the middle survives.
    QTest::keyClick(dialog.getColumnsSpinBox(), Qt::Key_Down);
    QCOMPARE(widths(dialog), QStringList({"100", "150"}));

    // Going back to 3 appends a fresh 100 and leaves the existing widths as they were; rebuilding
    // the list would lose the 150.
    QTest::keyClick(dialog.getColumnsSpinBox(), Qt::Key_Up);
    QCOMPARE(widths(dialog), QStringList({"100", "150", "100"}));

    // Every item stays editable, the added ones included.
    for (int row = 0; row < dialog.getColumnsListWidget()->count(); ++row) {
        QVERIFY(dialog.getColumnsListWidget()->item(row)->flags() & Qt::ItemIsEditable);
    }
}

void TestInsertTableDialog::widthEditorCommitsOnlyWidthsInItsRange_data()
{
    QTest::addColumn<QString>("typed");
    // The text the item shows after Return, not what the editor held. The item starts at 100, so
    // 100 here means that nothing was committed.
    QTest::addColumn<QString>("committed");

    QTest::newRow("inside") << "150"
                            << "150";
    QTest::newRow("lowest") << "20"
                            << "20";
    QTest::newRow("highest") << "1000"
                             << "1000";
    // The editor refuses the fourth digit that would pass 1000.
    QTest::newRow("above") << "1500"
                           << "150";
    // A width below 20 is not committed: the item keeps its width.
    QTest::newRow("below") << "19"
                           << "100";
    QTest::newRow("zero") << "0"
                          << "100";
}

void TestInsertTableDialog::widthEditorCommitsOnlyWidthsInItsRange()
{
    QFETCH(QString, typed);
    QFETCH(QString, committed);

    InsertTableDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    editWidth(dialog, 0, typed);
    QCOMPARE(widths(dialog), QStringList({committed}));
}

void TestInsertTableDialog::spinBoxesStayInTheirRanges_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");

    QTest::newRow("cell padding") << "padding" << 0 << 99;
    QTest::newRow("cell spacing") << "spacing" << 0 << 99;
    QTest::newRow("rows") << "rows" << 1 << 99;
    QTest::newRow("columns") << "columns" << 1 << 99;
}

void TestInsertTableDialog::spinBoxesStayInTheirRanges()
{
    QFETCH(QString, box);
    QFETCH(int, minimum);
    QFETCH(int, maximum);

    InsertTableDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSpinBox* const spin = spinBox(dialog, box);

    // The boxes start at 1 and their minimum is 0 or 1, so five steps reach it and then keep
    // pushing against it.
    for (int step = 0; step < 5; ++step) {
        QTest::keyClick(spin, Qt::Key_Down);
    }
    QCOMPARE(spin->value(), minimum);
    // Page Up adds 10. From 0 or 1, nine presses give 90 or 91 and the tenth stops at 99; the
    // other five check that the value stays there.
    for (int step = 0; step < 15; ++step) {
        QTest::keyClick(spin, Qt::Key_PageUp);
    }
    QCOMPARE(spin->value(), maximum);
    // The third digit would make 100, above the maximum of 99, so it is refused and 10 remains.
    type(spin, "100");
    QCOMPARE(spin->value(), 10);

    // The width list has to follow the value that was accepted: 10 items, neither 99 nor 100.
    if (box == "columns") {
        QCOMPARE(dialog.getColumnsListWidget()->count(), 10);
    }
}

void TestInsertTableDialog::buttonsAndEscapeEndTheDialog_data()
{
    // "Escape" and "close" are handled by name in the test; any other answer is taken as the text
    // of the button to click.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");

    QTest::newRow("OK") << "OK" << int(QDialog::Accepted);
    QTest::newRow("Cancel") << "Cancel" << int(QDialog::Rejected);
    QTest::newRow("Escape") << "Escape" << int(QDialog::Rejected);
    QTest::newRow("closed") << "close" << int(QDialog::Rejected);
}

void TestInsertTableDialog::buttonsAndEscapeEndTheDialog()
{
    QFETCH(QString, answer);
    QFETCH(int, result);

    InsertTableDialog dialog(nullptr);
    ModalBoxCloser closer([&dialog, answer](QWidget* window) {
        if (window != &dialog) {
            return;
        }
        if (answer == "Escape") {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else if (answer == "close") {
            dialog.close();
        } else {
            QTest::mouseClick(button(dialog, answer), Qt::LeftButton);
        }
    });
    // Closing a QDialog rejects it just as Escape does, so exec() returns Rejected for both.
    QCOMPARE(dialog.exec(), result);
}

QTEST_MAIN(TestInsertTableDialog)
#include "tst_inserttabledialog.moc"
