/*
 * Checks the dialogs that ask for a name and a description: their look, their labelled fields and
 * the texts they give back. make() builds the dialog for a Kind and wraps its differently named
 * getters in two common functions, so one data-driven test body covers group, document and folder.
 * Widgets are found by visible text, which makes the installed translation a precondition. Tests
 * of the outcome run exec() through execWith(), which queues the user's actions before the modal
 * loop starts, and then read the texts from the closed dialog. The edit dialog is built directly,
 * because it is filled beforehand.
 */
#include "gui/dialog/createdocumentdialog.h"
#include "gui/dialog/createfolderdialog.h"
#include "gui/dialog/creategroupdialog.h"
#include "gui/dialog/editgroupdialog.h"
#include "resources/translations/translations.h"
#include "support/consoletesting.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The dialogs that ask for a name and a description, as the windows that
// open them read them back.
enum class Kind
{
    Group,
    Document,
    Folder
};

// The two functions hold a plain pointer to the dialog owned here, so they may be called only
// while this object keeps it. Moving the struct is fine, as the dialog itself stays where it is.
struct NameDialog
{
    std::unique_ptr<QDialog> dialog;
    std::function<QString()> name;
    std::function<QString()> description;
};

NameDialog make(Kind kind)
{
    switch (kind) {
    case Kind::Group: {
        auto dialog = std::make_unique<CreateGroupDialog>(nullptr);
        // The pointer is taken before the return statement because the braces are evaluated left
        // to right: by the time the lambdas are built, the unique_ptr has been moved from and
        // would give null.
        CreateGroupDialog const* const created = dialog.get();
        return {std::move(dialog), [created] { return created->getGroupName(); },
                [created] { return created->getGroupDescription(); }};
    }
    case Kind::Document: {
        auto dialog = std::make_unique<CreateDocumentDialog>(nullptr);
        CreateDocumentDialog const* const created = dialog.get();
        return {std::move(dialog), [created] { return created->getDocumentName(); },
                [created] { return created->getDocumentDescription(); }};
    }
    case Kind::Folder: {
        auto dialog = std::make_unique<CreateFolderDialog>(nullptr);
        CreateFolderDialog const* const created = dialog.get();
        return {std::move(dialog), [created] { return created->getFolderName(); },
                [created] { return created->getFolderDescription(); }};
    }
    }
    // Reached only for a value outside the enumeration; the result then has a null dialog and
    // empty functions.
    return {};
}

// The labels by which a person finds the two fields of each kind.
QString nameLabel(Kind kind)
{
    switch (kind) {
    case Kind::Group:
        return "Group name:";
    case Kind::Document:
        return "Document name:";
    case Kind::Folder:
        return "Folder name:";
    }
    return QString();
}

QString descriptionLabel(Kind kind)
{
    switch (kind) {
    case Kind::Group:
        return "Group description:";
    case Kind::Document:
        return "Document description:";
    case Kind::Folder:
        return "Folder description:";
    }
    return QString();
}

// The text must match exactly, and the result is null if no button carries it. The look test
// checks both buttons for null before it uses their positions.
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
            // The buddy is the widget a label hands focus to, so this also checks that the label
            // is tied to its field. The result is null if the label has no buddy or the buddy is
            // not a line edit.
            return qobject_cast<QLineEdit*>(label->buddy());
        }
    }
    return nullptr;
}

// Runs the dialog modally, lets `act` type into it once it shows, and
// returns what exec() gave.
int execWith(QDialog& dialog, std::function<void()> const& act)
{
    // The answer has to be arranged before exec(), which blocks until the dialog closes. The
    // returned object is kept in a local so that it lasts as long as the modal loop.
    auto const answering = consoletesting::answerNextModal<QDialog>([act](QDialog*) { act(); });
    return dialog.exec();
}

// The window icon as it is drawn, to tell one icon file from another.
QImage drawn(QIcon const& icon)
{
    // QIcon has no equality operator, so both icons are drawn at one size and in one pixel format,
    // and the images can then be compared pixel by pixel.
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Lets Kind be stored in a QVariant, which addColumn and QFETCH need. The macro specialises a Qt
// template and so must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class TestNameDescriptionDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogShowsEmptyFieldsUnderItsTitle_data();
    void dialogShowsEmptyFieldsUnderItsTitle();
    void editDialogHasItsOwnTitleAndIcon();
    void okReturnsTrimmedTexts_data();
    void okReturnsTrimmedTexts();
    void cancelAndCloseReject_data();
    void cancelAndCloseReject();
    void editDialogWithoutEditsReturnsItsTextsTrimmed();

private:
    // A member, so that it outlives the single test functions; a translator that is destroyed is
    // removed from the application, and the texts searched for would no longer be found.
    QTranslator m_translator;
};

void TestNameDescriptionDialogs::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
}

void TestNameDescriptionDialogs::dialogShowsEmptyFieldsUnderItsTitle_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("minimumWidth");

    QTest::newRow("group") << Kind::Group << "Create Group"
                           << ":icons/32x32/users_add.png" << 300;
    QTest::newRow("document") << Kind::Document << "Create Document"
                              << ":icons/32x32/document_empty_add.png" << 400;
    QTest::newRow("folder") << Kind::Folder << "Create Folder"
                            << ":icons/32x32/folder_add.png" << 400;
}

void TestNameDescriptionDialogs::dialogShowsEmptyFieldsUnderItsTitle()
{
    QFETCH(Kind, kind);
    QFETCH(QString, title);
    QFETCH(QString, icon);
    QFETCH(int, minimumWidth);

    NameDialog const made = make(kind);
    QDialog& dialog = *made.dialog;
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.minimumWidth(), minimumWidth);
    // Guards the next comparison: if the path gave no icon and the dialog had none either, two
    // empty images would compare equal.
    QVERIFY(!QIcon(icon).isNull());
    QCOMPARE(drawn(dialog.windowIcon()), drawn(QIcon(icon)));
    QLineEdit* const name = field(dialog, nameLabel(kind));
    QLineEdit* const description = field(dialog, descriptionLabel(kind));
    QVERIFY(name);
    QVERIFY(description);
    // Two labels with the same buddy would otherwise pass the null checks above.
    QVERIFY(name != description);
    QVERIFY(name->text().isEmpty());
    QVERIFY(description->text().isEmpty());
    // With no validator and no input mask, the name field takes blanks as typed, and trimming is
    // left to the getters' results.
    QVERIFY(!name->validator());
    QVERIFY(name->inputMask().isEmpty());
    QVERIFY(button(dialog, "OK"));
    QVERIFY(button(dialog, "Cancel"));

    // OK at the left edge, Cancel at the right, a raised line above them.
    dialog.show();
    // Positions and sizes are settled by the layout once the window is shown, so the geometry
    // checks have to wait for it.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.width() >= minimumWidth);
    QVERIFY(button(dialog, "OK")->x() < button(dialog, "Cancel")->x());
    // QLabel derives from QFrame, so this list holds labels as well; the frame style below picks
    // out the separator. Frames nested inside other widgets are left out.
    QList<QFrame*> const frames = dialog.findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
    auto const separator = std::find_if(frames.begin(), frames.end(), [](QFrame* frame) {
        return frame->frameStyle() == (QFrame::HLine | QFrame::Raised);
    });
    QVERIFY(separator != frames.end());
    QVERIFY((*separator)->minimumHeight() >= 10);
    // y() counts from the parent's top edge, so these comparisons place the line between the
    // description and the buttons.
    QVERIFY((*separator)->y() > description->y());
    QVERIFY((*separator)->y() < button(dialog, "OK")->y());
}

void TestNameDescriptionDialogs::editDialogHasItsOwnTitleAndIcon()
{
    EditGroupDialog edit(nullptr);
    QCOMPARE(edit.windowTitle(), QString("Edit Group"));
    QVERIFY(field(edit, "Group name:"));
    QVERIFY(field(edit, "Group description:"));
    QCOMPARE(drawn(edit.windowIcon()), drawn(QIcon(":icons/32x32/users_edit.png")));
    // Shows that the two icons really differ when drawn, so the match above cannot come from the
    // add icon.
    QVERIFY(drawn(edit.windowIcon()) != drawn(QIcon(":icons/32x32/users_add.png")));
}

void TestNameDescriptionDialogs::okReturnsTrimmedTexts_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("typedDescription");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    // Each of the three kinds gets the same four cases, twelve rows in all; the tag goes into the
    // row name, as in "group: plain".
    for (auto const& [kind, tag] :
         {std::pair{Kind::Group, "group"}, std::pair{Kind::Document, "document"}, std::pair{Kind::Folder, "folder"}}) {
        QTest::addRow("%s: plain", tag) << kind << "Plan"
                                        << "Our plan"
                                        << "Plan"
                                        << "Our plan";
        // Only the ends are cut: "  Night  shift \t" becomes "Night  shift", with both inner
        // blanks kept.
        QTest::addRow("%s: outer blanks go, inner stay", tag) << kind << "  Night  shift \t"
                                                              << " late ones "
                                                              << "Night  shift"
                                                              << "late ones";
        // Blank input is still accepted by OK and comes back as empty texts; the dialog does not
        // refuse an empty name.
        QTest::addRow("%s: only blanks is empty", tag) << kind << "   "
                                                       << "\t"
                                                       << ""
                                                       << "";
        QTest::addRow("%s: nothing typed", tag) << kind << ""
                                                << ""
                                                << ""
                                                << "";
    }
}

void TestNameDescriptionDialogs::okReturnsTrimmedTexts()
{
    QFETCH(Kind, kind);
    QFETCH(QString, typedName);
    QFETCH(QString, typedDescription);
    QFETCH(QString, name);
    QFETCH(QString, description);

    NameDialog const made = make(kind);
    QDialog& dialog = *made.dialog;
    // Capturing by reference works because the lambda runs inside exec(), while the locals of this
    // function still exist.
    int const result = execWith(dialog, [&] {
        QTest::keyClicks(field(dialog, nameLabel(kind)), typedName);
        QTest::keyClicks(field(dialog, descriptionLabel(kind)), typedDescription);
        QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // The getters are read after the dialog has closed; it is hidden by then but still owned by
    // `made`.
    QCOMPARE(made.name(), name);
    QCOMPARE(made.description(), description);
}

void TestNameDescriptionDialogs::cancelAndCloseReject_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("group") << Kind::Group;
    QTest::newRow("document") << Kind::Document;
    QTest::newRow("folder") << Kind::Folder;
}

void TestNameDescriptionDialogs::cancelAndCloseReject()
{
    QFETCH(Kind, kind);

    // Each way out gets a dialog of its own, so no result or typed text carries over from the one
    // before. Here text is typed first, to show that Cancel rejects even with a name entered.
    NameDialog const cancelled = make(kind);
    QCOMPARE(execWith(*cancelled.dialog,
                      [&] {
                          QTest::keyClicks(field(*cancelled.dialog, nameLabel(kind)), "Plan");
                          QTest::mouseClick(button(*cancelled.dialog, "Cancel"), Qt::LeftButton);
                      }),
             int(QDialog::Rejected));

    NameDialog const closed = make(kind);
    // close() takes the path of the window's close button and has to end the modal loop as a
    // rejection too.
    QCOMPARE(execWith(*closed.dialog, [&] { closed.dialog->close(); }), int(QDialog::Rejected));

    NameDialog const escaped = make(kind);
    QCOMPARE(execWith(*escaped.dialog, [&] { QTest::keyClick(escaped.dialog.get(), Qt::Key_Escape); }),
             int(QDialog::Rejected));
}

void TestNameDescriptionDialogs::editDialogWithoutEditsReturnsItsTextsTrimmed()
{
    EditGroupDialog dialog(nullptr);
    dialog.setGroupName(" Team ");
    // The "%1" has to come back unchanged, which shows that the description is not treated as a
    // pattern with places to fill in.
    dialog.setGroupDescription("Our %1 team ");
    // The fields show the texts as given.
    QCOMPARE(field(dialog, "Group name:")->text(), QString(" Team "));
    QCOMPARE(field(dialog, "Group description:")->text(), QString("Our %1 team "));

    // Nothing is typed, so the trimming seen below does not depend on an edit: the field still
    // showed " Team " before OK, and the getter gives "Team".
    int const result = execWith(dialog, [&] { QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton); });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(dialog.getGroupName(), QString("Team"));
    QCOMPARE(dialog.getGroupDescription(), QString("Our %1 team"));
}

QTEST_MAIN(TestNameDescriptionDialogs)
#include "tst_namedescriptiondialogs.moc"
