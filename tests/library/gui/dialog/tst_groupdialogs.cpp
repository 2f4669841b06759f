/*
 * Exercises the dialogs for creating and editing a group as a user would, finding fields by their
 * labels and buttons by their captions. A modal run goes through one helper, which queues the
 * user's actions and then enters exec(); the actions have to end in something that closes the
 * dialog, or exec() does not return. The result and the two texts are read afterwards, while the
 * dialog object still exists.
 */
#include "gui/dialog/creategroupdialog.h"
#include "gui/dialog/editgroupdialog.h"
#include "resources/translations/translations.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <functional>

namespace {

// The text has to match exactly, a mnemonic's ampersand included, and the first match at any depth
// wins; null if there is none.
QPushButton* button(QDialog const& dialog, QString const& text)
{
    for (QPushButton* const candidate : dialog.findChildren<QPushButton*>()) {
        if (candidate->text() == text) {
            return candidate;
        }
    }
    return nullptr;
}

// The field a label of the dialog names, as a user reaches it by the label.
QLineEdit* field(QDialog const& dialog, QString const& labelText)
{
    for (QLabel* const label : dialog.findChildren<QLabel*>()) {
        if (label->text() == labelText) {
            // Null when the label has no buddy or the buddy is not a line edit. The search ends at
            // the first label with the text either way.
            return qobject_cast<QLineEdit*>(label->buddy());
        }
    }
    return nullptr;
}

// Runs the dialog modally, lets `act` type into it once it shows, and
// returns what exec() gave.
int execWith(QDialog& dialog, std::function<void()> const& act)
{
    // The zero timer fires only once exec() runs its event loop, so it has to be started first.
    // With the dialog as context, the call is dropped if the dialog is destroyed before.
    QTimer::singleShot(0, &dialog, act);
    return dialog.exec();
}

} // namespace

class TestGroupDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void createDialogShowsEmptyFieldsUnderItsTitle();
    void editDialogHasItsOwnTitleAndIcon();
    void okReturnsTrimmedTexts_data();
    void okReturnsTrimmedTexts();
    void cancelAndCloseReject();
    void editDialogWithoutEditsReturnsItsTextsTrimmed();

private:
    QTranslator m_translator;
};

void TestGroupDialogs::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
}

void TestGroupDialogs::createDialogShowsEmptyFieldsUnderItsTitle()
{
    CreateGroupDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Create Group"));
    QCOMPARE(dialog.minimumWidth(), 300);
    QLineEdit* const name = field(dialog, "Group name:");
    QLineEdit* const description = field(dialog, "Group description:");
    QVERIFY(name);
    QVERIFY(description);
    // Two labels sharing one buddy would pass the checks above.
    QVERIFY(name != description);
    QVERIFY(name->text().isEmpty());
    QVERIFY(description->text().isEmpty());
    // With neither validator nor mask, the field can hold the outer blanks that are trimmed from
    // the result.
    QVERIFY(!name->validator());
    QVERIFY(name->inputMask().isEmpty());
    QVERIFY(button(dialog, "OK"));
    QVERIFY(button(dialog, "Cancel"));

    // OK at the left edge, Cancel at the right, a raised line above them.
    dialog.show();
    // The layout gives the widgets their places when the dialog is shown; the positions compared
    // below mean nothing earlier.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(button(dialog, "OK")->x() < button(dialog, "Cancel")->x());
    QList<QFrame*> const frames = dialog.findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
    // Labels are frames too, as QLabel derives from QFrame, so shape and shadow both have to match
    // to pick out the line.
    auto const separator = std::find_if(frames.begin(), frames.end(), [](QFrame* frame) {
        return frame->frameStyle() == (QFrame::HLine | QFrame::Raised);
    });
    QVERIFY(separator != frames.end());
    QVERIFY((*separator)->y() > description->y());
    QVERIFY((*separator)->y() < button(dialog, "OK")->y());
}

void TestGroupDialogs::editDialogHasItsOwnTitleAndIcon()
{
    CreateGroupDialog create(nullptr);
    EditGroupDialog edit(nullptr);
    QCOMPARE(edit.windowTitle(), QString("Edit Group"));
    QVERIFY(field(edit, "Group name:"));
    QVERIFY(field(edit, "Group description:"));
    // Copies of one icon share a cache key and a null icon gives 0, so a shared icon fails here,
    // and so does having none in both dialogs.
    QVERIFY(create.windowIcon().cacheKey() != edit.windowIcon().cacheKey());
}

void TestGroupDialogs::okReturnsTrimmedTexts_data()
{
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("typedDescription");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("plain") << "Team"
                           << "Our team"
                           << "Team"
                           << "Our team";
    // Only the ends are trimmed: both spaces between the words stay, which simplified() would
    // reduce to one.
    QTest::newRow("outer blanks go, inner stay") << "  Night  shift \t"
                                                 << " late ones "
                                                 << "Night  shift"
                                                 << "late ones";
    QTest::newRow("only blanks is empty") << "   "
                                          << "\t"
                                          << ""
                                          << "";
    // OK accepts an empty name as well: the test expects Accepted for every row.
    QTest::newRow("nothing typed") << ""
                                   << ""
                                   << ""
                                   << "";
}

void TestGroupDialogs::okReturnsTrimmedTexts()
{
    QFETCH(QString, typedName);
    QFETCH(QString, typedDescription);
    QFETCH(QString, name);
    QFETCH(QString, description);

    CreateGroupDialog dialog(nullptr);
    // Capturing by reference works because the actions run inside exec(), before execWith()
    // returns.
    int const result = execWith(dialog, [&] {
        QTest::keyClicks(field(dialog, "Group name:"), typedName);
        QTest::keyClicks(field(dialog, "Group description:"), typedDescription);
        QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(dialog.getGroupName(), name);
    QCOMPARE(dialog.getGroupDescription(), description);
}

void TestGroupDialogs::cancelAndCloseReject()
{
    CreateGroupDialog cancelled(nullptr);
    QCOMPARE(execWith(cancelled,
                      [&] {
                          QTest::keyClicks(field(cancelled, "Group name:"), "Team");
                          QTest::mouseClick(button(cancelled, "Cancel"), Qt::LeftButton);
                      }),
             int(QDialog::Rejected));

    EditGroupDialog closed(nullptr);
    // Closing a visible QDialog rejects it, which ends exec().
    QCOMPARE(execWith(closed, [&] { closed.close(); }), int(QDialog::Rejected));
}

void TestGroupDialogs::editDialogWithoutEditsReturnsItsTextsTrimmed()
{
    EditGroupDialog dialog(nullptr);
    dialog.setGroupName(" Team ");
    dialog.setGroupDescription("Our %1 team ");
    // The fields show the texts as given.
    QCOMPARE(field(dialog, "Group name:")->text(), QString(" Team "));
    QCOMPARE(field(dialog, "Group description:")->text(), QString("Our %1 team "));

    int const result = execWith(dialog, [&] { QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton); });
    QCOMPARE(result, int(QDialog::Accepted));
    // The fields held the outer blanks until OK, so the trimming is the dialog's work on the way
    // out, not the setters'.
    QCOMPARE(dialog.getGroupName(), QString("Team"));
    QCOMPARE(dialog.getGroupDescription(), QString("Our %1 team"));
}

QTEST_MAIN(TestGroupDialogs)
#include "tst_groupdialogs.moc"
