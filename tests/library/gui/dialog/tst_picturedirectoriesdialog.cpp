/*
 * Drives PictureDirectoriesDialog with simulated mouse clicks and compares the rows of its list
 * afterwards. Most tests fill the list with a home row and two stored directories, select a row
 * where needed, then press a button found by its text. Where a button opens a further modal
 * window, a ModalBoxCloser is set up before the click, answers the window and records what it saw.
 * The directories are real ones under a temporary root, made once and shared by the tests.
 */
#include "gui/dialog/picturedirectoriesdialog.h"
#include "resources/translations/translations.h"
#include "support/modalboxcloser.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Reads the list from top to bottom, so comparing the result checks the order of the rows as well
// as their texts.
QStringList rows(PictureDirectoriesDialog const& dialog)
{
    QStringList texts;
    QListWidget const* const list = dialog.getDirectoryListWidget();
    for (int row = 0; row < list->count(); ++row) {
        texts << list->item(row)->text();
    }
    return texts;
}

// Presses the first button whose text matches exactly. QFAIL returns from this helper alone: the
// test is marked as failed, but its remaining lines still run.
void click(PictureDirectoriesDialog const& dialog, QString const& button)
{
    for (QPushButton* const candidate : dialog.findChildren<QPushButton*>()) {
        if (candidate->text() == button) {
            QTest::mouseClick(candidate, Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable("no button " + button));
}

// Answers the file dialog with a directory, or a text input with a text.
ModalBoxCloser::Answer choose(QString const& answer)
{
    // The answer is captured by copy, because the function object is called after choose() has
    // returned.
    return [answer](QWidget* window) {
        if (QFileDialog* const files = qobject_cast<QFileDialog*>(window)) {
            // Opened on the directory itself with no name typed, the dialog
            // chooses that directory. Selecting it by name in its parent
            // would race the dialog's listing of the parent, which may move
            // the selection while it loads.
            files->setDirectory(answer);
            // accept() is protected in QFileDialog, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(files, "accept");
        } else if (QInputDialog* const input = qobject_cast<QInputDialog*>(window)) {
            input->setTextValue(answer);
            input->accept();
        } else {
            // Reached by message boxes, such as the warning that follows an edit to a directory
            // that does not exist.
            window->close();
        }
    };
}

} // namespace

class TestPictureDirectoriesDialog : public QObject
{
    Q_OBJECT

private:
    QTranslator m_translator;
    // Deletes the directory tree when the test object is destroyed.
    QTemporaryDir m_root;
    QString m_home;
    QString m_first;
    QString m_second;
    QString m_third;

    // A dialog filled as the console fills it: the home picture directory
    // first, unselectable, then the stored directories.
    void fill(PictureDirectoriesDialog& dialog) const
    {
        // An item built with the list as its parent is appended at once and owned by the list. The
        // home row therefore gets index 0, m_first index 1 and m_second index 2, which the tests
        // rely on.
        QListWidget* const list = dialog.getDirectoryListWidget();
        (new QListWidgetItem(m_home, list))->setFlags(Qt::NoItemFlags);
        list->addItems({m_first, m_second});
        dialog.show();
    }

    // A real click respects the item flags, so it cannot select the home row. It goes to the
    // viewport because visualItemRect() uses viewport coordinates, and the dialog must have been
    // shown by fill() first.
    void select(PictureDirectoriesDialog& dialog, int row) const
    {
        QListWidget* const list = dialog.getDirectoryListWidget();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

private slots:
    void initTestCase()
    {
        // Displayed texts are compared below, so the translator is in place before the first
        // dialog is built.
        QVERIFY(translations::Install(m_translator));
        QVERIFY(m_root.isValid());
        for (char const* name : {"Pictures", "first", "second", "third"}) {
            QVERIFY(QDir(m_root.path()).mkdir(name));
        }
        m_home = m_root.filePath("Pictures");
        m_first = m_root.filePath("first");
        m_second = m_root.filePath("second");
        // Exists on disk but is not put in the list by fill(), so it can serve as a new directory.
        m_third = m_root.filePath("third");
    }

    void showsItsTexts()
    {
        PictureDirectoriesDialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QString("Picture Directories"));
        QStringList buttons;
        for (QPushButton const* const button : dialog.findChildren<QPushButton*>()) {
            buttons << button->text();
        }
        // Compares the order in which the buttons are found as well as their texts.
        QCOMPARE(buttons, (QStringList{"Add...", "Edit...", "Remove", "OK", "Cancel"}));
    }

    // Holds names relative to the temporary root; the test turns them into full paths. Choosing
    // "third" gives a fourth row, while "second" and "Pictures" leave the three rows as they were.
    void addsADirectoryNotYetListed_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("added");

        QTest::newRow("new") << "third" << true;
        QTest::newRow("already listed") << "second" << false;
        QTest::newRow("home picture directory") << "Pictures" << false;
    }

    void addsADirectoryNotYetListed()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, added);

        PictureDirectoriesDialog dialog(nullptr);
        fill(dialog);
        const QString path = m_root.filePath(chosen);
        {
            ModalBoxCloser closer(choose(path));
            click(dialog, "Add...");
            // One window in all three cases: a directory that is already listed is passed over
            // without a message.
            QCOMPARE(closer.seen().size(), 1);
            QCOMPARE(closer.seen().first().title, QString("Select Picture Directory"));
        }
        QStringList expected{m_home, m_first, m_second};
        if (added) {
            expected << path;
        }
        QCOMPARE(rows(dialog), expected);
    }

    void editsTheSelectedRow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("secondRow");
        QTest::addColumn<QStringList>("warnings");

        // Lies outside the temporary root and is not created. cleanPath() gives it one normalised
        // spelling, and the test looks for exactly that text in the warning.
        const QString missing = QDir::cleanPath(QDir::tempPath() + "/no-such-picture-directory-9f1c");
        QTest::newRow("existing directory") << m_third << m_third << QStringList();
        QTest::newRow("own text") << m_second << m_second << QStringList();
        // An empty text, like the path of another row, leaves the row unchanged and brings no
        // warning.
        QTest::newRow("empty") << "" << m_second << QStringList();
        QTest::newRow("another row's path") << m_first << m_second << QStringList();
        QTest::newRow("directory that does not exist")
            << missing << m_second
            << QStringList{"You have entered the name of a directory that does not currently exist."};
    }

    void editsTheSelectedRow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, secondRow);
        QFETCH(QStringList, warnings);

        PictureDirectoriesDialog dialog(nullptr);
        fill(dialog);
        // Row 2 holds m_second, so the outcome of the edit is expected in the third place.
        select(dialog, 2);
        ModalBoxCloser closer(choose(typed));
        click(dialog, "Edit...");

        QCOMPARE(rows(dialog), (QStringList{m_home, m_first, secondRow}));
        QCOMPARE(closer.seen().first().title, QString("Edit Directory Name"));
        // The first window seen is the input dialog itself; whatever follows it must be the
        // expected warnings.
        QCOMPARE(closer.texts().mid(1), warnings);
        if (!warnings.isEmpty()) {
            QCOMPARE(closer.seen().last().title, QString("Warning"));
            QVERIFY(closer.seen().last().informativeText.contains(typed));
        }
    }

    void cancellingTheEditChangesNothing()
    {
        PictureDirectoriesDialog dialog(nullptr);
        fill(dialog);
        select(dialog, 1);
        ModalBoxCloser closer;
        click(dialog, "Edit...");
        QCOMPARE(closer.seen().size(), 1);
        QCOMPARE(rows(dialog), (QStringList{m_home, m_first, m_second}));
    }

    // No closer is set up, as removal is expected to take effect without asking.
    void removesTheSelectedRow()
    {
        PictureDirectoriesDialog dialog(nullptr);
        fill(dialog);
        select(dialog, 1);
        click(dialog, "Remove");
        QCOMPARE(rows(dialog), (QStringList{m_home, m_second}));
    }

    void theHomeRowCanBeNeitherEditedNorRemoved()
    {
        PictureDirectoriesDialog dialog(nullptr);
        fill(dialog);
        select(dialog, 0);
        QVERIFY(dialog.getDirectoryListWidget()->selectedItems().isEmpty());

        // Stays empty if Edit opens no input dialog and Remove no question while nothing is
        // selected.
        ModalBoxCloser closer;
        click(dialog, "Edit...");
        click(dialog, "Remove");
        QVERIFY(closer.seen().isEmpty());
        QCOMPARE(rows(dialog), (QStringList{m_home, m_first, m_second}));
    }

    void buttonsAcceptAndReject()
    {
        PictureDirectoriesDialog dialog(nullptr);
        fill(dialog);
        click(dialog, "OK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Accepting hid the dialog, so it is shown again for the second click. Rejected is 0, the
        // result of a new dialog, so with OK tested first the fall from 1 to 0 shows Cancel at
        // work.
        dialog.show();
        click(dialog, "Cancel");
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestPictureDirectoriesDialog)
#include "tst_picturedirectoriesdialog.moc"
