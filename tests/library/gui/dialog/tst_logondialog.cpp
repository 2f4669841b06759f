/*
 * Drives the log-on dialog as a user would and checks which rows it shows, where focus goes and
 * what its getters return. The dialog is filled through initialize(), then shown if the test looks
 * at visibility or focus, and only then typed or clicked into. The helpers reach labels and fields
 * by their place in the form layout, so the tests depend on the row order and not on object names.
 * The translator and the zone table are set up once and serve every test.
 */
#include "core/lib/timezonedatabase.h"
#include "gui/dialog/logondialog.h"
#include "resources/translations/translations.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTranslator>
#include <QtTest>

namespace {

// The rows of the log-on form, top to bottom.
enum Row
{
    UserNameRow,
    UserPasswordRow,
    ServerNameRow,
    ServerPortRow,
    DefaultTimeZoneRow
};

// The enumerator's value is the row index in the form, so the order of Row must match the layout.
// A missing row would be dereferenced as null here.
QWidget* field(LogonDialog const& dialog, Row row)
{
    return dialog.findChild<QFormLayout*>()->itemAt(row, QFormLayout::FieldRole)->widget();
}

QWidget* label(LogonDialog const& dialog, Row row)
{
    return dialog.findChild<QFormLayout*>()->itemAt(row, QFormLayout::LabelRole)->widget();
}

// Gives null when the row's field is some other kind of widget.
QLineEdit* lineEdit(LogonDialog const& dialog, Row row)
{
    return qobject_cast<QLineEdit*>(field(dialog, row));
}

// Whether each of the five rows shows its label and its field.
QList<bool> rowsShown(LogonDialog const& dialog)
{
    QList<bool> shown;
    for (const Row row : {UserNameRow, UserPasswordRow, ServerNameRow, ServerPortRow, DefaultTimeZoneRow}) {
        // isVisible() is true only if the ancestors are shown too, so the dialog must be on screen
        // before this is called, or every row reads as hidden.
        shown << (label(dialog, row)->isVisible() && field(dialog, row)->isVisible());
    }
    return shown;
}

QList<bool> expectedRows(bool networkRowsShown)
{
    return {true, true, networkRowsShown, networkRowsShown, networkRowsShown};
}

// QApplication::focusWidget() names a field only while the window is active, so tests that compare
// focus come through here first.
void showActive(QWidget& dialog)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

} // namespace

class TestLogonDialog : public QObject
{
    Q_OBJECT

private:
    QTranslator m_translator;

private slots:
    void initTestCase()
    {
        QVERIFY(translations::Install(m_translator));
        // The table belongs to a singleton, so one load serves the dialogs of all the tests.
        TheTimeZoneDatabase::instance()->loadFromFile(QUORVANE_TEST_ZONES);
    }

    void opensOnTheNetworkRowsOnlyWithoutAServerName_data()
    {
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<bool>("optionsChecked");

        QTest::newRow("first log-on") << "" << true;
        // Three blanks trim to an empty name, so this row behaves like a first log-on: options
        // checked, network rows open.
        QTest::newRow("blanks only") << "   " << true;
        QTest::newRow("stored server") << "vesk.example.org" << false;
    }

    void opensOnTheNetworkRowsOnlyWithoutAServerName()
    {
        QFETCH(QString, serverName);
        QFETCH(bool, optionsChecked);

        LogonDialog dialog(nullptr);
        dialog.initialize(serverName, 5000, "Europe/Berlin");
        showActive(dialog);

        QCOMPARE(dialog.findChild<QCheckBox*>()->isChecked(), optionsChecked);
        QCOMPARE(rowsShown(dialog), expectedRows(optionsChecked));
        QCOMPARE(QApplication::focusWidget(), field(dialog, UserNameRow));
        // Hidden rows keep their values.
        QCOMPARE(dialog.getServerName(), serverName.trimmed());
        QCOMPARE(dialog.getServerPort(), 5000);
        QCOMPARE(dialog.getDefaultTimeZone(), QString("Europe/Berlin"));
    }

    void optionsShowsAndHidesTheNetworkRows()
    {
        LogonDialog dialog(nullptr);
        dialog.initialize("vesk.example.org", 5000, "Europe/Berlin");
        showActive(dialog);
        QCheckBox* const options = dialog.findChild<QCheckBox*>();
        QCOMPARE(options->text(), QString("Options"));
        // Taken with the network rows hidden; it is the size the dialog has to return to after the
        // second click.
        const QSize closedSize = dialog.size();

        // Focus starts on the password, so finding it on the user name after the click shows that
        // opening the options moved it.
        dialog.setFocusUserPassword();
        // The click lands two pixels from the left edge, on the check box's indicator, since the
        // middle of a widened check box may lie outside its clickable part.
        QTest::mouseClick(options, Qt::LeftButton, {}, QPoint(2, options->height() / 2));
        QVERIFY(options->isChecked());
        QCOMPARE(rowsShown(dialog), expectedRows(true));
        QCOMPARE(QApplication::focusWidget(), field(dialog, UserNameRow));
        // The resize may arrive with later events, so the check is retried while the event loop
        // runs.
        QTRY_VERIFY(dialog.size().height() > closedSize.height());

        QTest::mouseClick(options, Qt::LeftButton, {}, QPoint(2, options->height() / 2));
        QCOMPARE(rowsShown(dialog), expectedRows(false));
        QTRY_COMPARE(dialog.size(), closedSize);
    }

    void userNameAndPasswordLoseSurroundingBlanks()
    {
        LogonDialog dialog(nullptr);
        dialog.initialize(QString(), 0, "America/New_York");
        QTest::keyClicks(lineEdit(dialog, UserNameRow), "  alice\t");
        QTest::keyClicks(lineEdit(dialog, UserPasswordRow), " Secret1! ");

        QCOMPARE(dialog.getUserName(), QString("alice"));
        QCOMPARE(dialog.takeUserPassword(), QString("Secret1!"));
        QCOMPARE(lineEdit(dialog, UserPasswordRow)->echoMode(), QLineEdit::Password);
        // The password is read once: taking it empties its field.
        QCOMPARE(lineEdit(dialog, UserPasswordRow)->text(), QString());
        QCOMPARE(dialog.takeUserPassword(), QString());

        // clearUserPassword() empties the password alone and leaves "alice" in place, while
        // clear() empties both fields.
        QTest::keyClicks(lineEdit(dialog, UserPasswordRow), "x");
        dialog.clearUserPassword();
        QCOMPARE(dialog.takeUserPassword(), QString());
        QCOMPARE(dialog.getUserName(), QString("alice"));
        QTest::keyClicks(lineEdit(dialog, UserPasswordRow), "x");
        dialog.clear();
        QCOMPARE(dialog.getUserName(), QString());
        QCOMPARE(dialog.takeUserPassword(), QString());
    }

    void firstRunDefaults()
    {
        LogonDialog dialog(nullptr);
        dialog.initialize(QString(), 0, "America/New_York");
        QCOMPARE(dialog.getServerName(), QString());
        // Port 0 stands for nothing stored and comes back as 1024.
        QCOMPARE(dialog.getServerPort(), 1024);
        QCOMPARE(dialog.getDefaultTimeZone(), QString("America/New_York"));
        QCOMPARE(dialog.windowTitle(), QString("Log On"));
        QCOMPARE(qobject_cast<QLabel*>(label(dialog, UserNameRow))->text(), QString("User name:"));
        QCOMPARE(qobject_cast<QLabel*>(label(dialog, ServerPortRow))->text(), QString("Server port:"));
    }

    void returnMovesToTheNextFieldAndNeverAccepts_data()
    {
        QTest::addColumn<int>("row");

        QTest::newRow("user name") << int(UserNameRow);
        QTest::newRow("user password") << int(UserPasswordRow);
        QTest::newRow("server name") << int(ServerNameRow);
        QTest::newRow("server port") << int(ServerPortRow);
        QTest::newRow("default time zone") << int(DefaultTimeZoneRow);
    }

    void returnMovesToTheNextFieldAndNeverAccepts()
    {
        QFETCH(int, row);

        LogonDialog dialog(nullptr);
        dialog.initialize(QString(), 0, "America/New_York");
        showActive(dialog);
        // -1 is neither Accepted nor Rejected. A new dialog's result already equals Rejected, so
        // without this a reject on Return would go unnoticed in the result.
        dialog.setResult(-1);
        QWidget* const typedIn = field(dialog, Row(row));
        typedIn->setFocus();
        QCOMPARE(QApplication::focusWidget(), typedIn);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        // Only that focus left the field is checked here; the exact target is tested for the user
        // name below.
        QVERIFY(QApplication::focusWidget() != typedIn);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), -1);
    }

    void returnInTheUserNameMovesToThePassword()
    {
        LogonDialog dialog(nullptr);
        dialog.initialize(QString(), 0, "America/New_York");
        showActive(dialog);

        QTest::keyClick(field(dialog, UserNameRow), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), field(dialog, UserPasswordRow));
    }
};

QTEST_MAIN(TestLogonDialog)
#include "tst_logondialog.moc"
