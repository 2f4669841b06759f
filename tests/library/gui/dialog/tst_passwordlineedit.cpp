#include "gui/dialog/passwordlineedit.h"

#include <QApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(Qt::InputMethodQuery)

namespace {

QString const Typed = QStringLiteral("Correct-Horse-42");

} // namespace

// The password field of the log-on dialog and the password wizard, typed
// into with the keyboard as the user does.
class TestPasswordLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void takingHandsOverTheTypedTextAndEmptiesTheField();
    void wipeEmptiesTheField();
    void isBlankOnlyForWhiteSpace_data();
    void isBlankOnlyForWhiteSpace();
    void inputMethodIsShownMasks_data();
    void inputMethodIsShownMasks();

private:
    std::unique_ptr<PasswordLineEdit> m_field;
};

void TestPasswordLineEdit::init()
{
    m_field = std::make_unique<PasswordLineEdit>();
    m_field->show();
    QApplication::setActiveWindow(m_field.get());
    m_field->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(m_field.get()));
}

void TestPasswordLineEdit::cleanup()
{
    m_field.reset();
}

void TestPasswordLineEdit::takingHandsOverTheTypedTextAndEmptiesTheField()
{
    QCOMPARE(m_field->echoMode(), QLineEdit::Password);
    QTest::keyClicks(m_field.get(), " " + Typed + " ");

    QString const taken = m_field->takeText();

    QCOMPARE(taken, " " + Typed + " ");
    // Nothing else holds the text: a wipe of it reaches every copy.
    QVERIFY(taken.isDetached());
    QCOMPARE(m_field->text(), QString());
    // Undo brings nothing back.
    QTest::keyClick(m_field.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_field->takeText(), QString());
    // The field takes a new password as before.
    QTest::keyClicks(m_field.get(), "abc");
    QCOMPARE(m_field->text(), QString("abc"));
}

void TestPasswordLineEdit::wipeEmptiesTheField()
{
    QTest::keyClicks(m_field.get(), Typed);
    QSignalSpy const changes(m_field.get(), &QLineEdit::textChanged);

    m_field->wipe();

    QCOMPARE(m_field->text(), QString());
    QCOMPARE(changes.size(), 1);
}

void TestPasswordLineEdit::isBlankOnlyForWhiteSpace_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("blank");

    QTest::newRow("nothing") << "" << true;
    QTest::newRow("blanks") << "   " << true;
    QTest::newRow("a character between blanks") << " x " << false;
}

void TestPasswordLineEdit::isBlankOnlyForWhiteSpace()
{
    QFETCH(QString, typed);
    QFETCH(bool, blank);

    QTest::keyClicks(m_field.get(), typed);
    QCOMPARE(m_field->isBlank(), blank);
    QCOMPARE(m_field->text(), typed);
}

void TestPasswordLineEdit::inputMethodIsShownMasks_data()
{
    QTest::addColumn<Qt::InputMethodQuery>("query");
    QTest::addColumn<int>("length");

    // Of the sixteen characters typed, the cursor stands after the sixth;
    // the selection holds the first four.
    QTest::newRow("surrounding text") << Qt::ImSurroundingText << 16;
    QTest::newRow("current selection") << Qt::ImCurrentSelection << 4;
    QTest::newRow("text before the cursor") << Qt::ImTextBeforeCursor << 6;
    QTest::newRow("text after the cursor") << Qt::ImTextAfterCursor << 10;
}

void TestPasswordLineEdit::inputMethodIsShownMasks()
{
    QFETCH(Qt::InputMethodQuery, query);
    QFETCH(int, length);

    QTest::keyClicks(m_field.get(), Typed);
    m_field->setCursorPosition(6);
    if (query == Qt::ImCurrentSelection) {
        m_field->setSelection(0, 4);
    }
    QChar const mask = m_field->displayText().at(0);
    QVERIFY(!Typed.contains(mask));

    // As the platform's input method asks, by event, and as the input
    // method framework asks the object with the focus, by name.
    QInputMethodQueryEvent event(query);
    QCoreApplication::sendEvent(m_field.get(), &event);
    QCOMPARE(QGuiApplication::focusObject(), m_field.get());
    QVariant const byName = QInputMethod::queryFocusObject(query, QVariant());

    QString const masks(length, mask);
    QCOMPARE(event.value(query).toString(), masks);
    QCOMPARE(byName.toString(), masks);
}

QTEST_MAIN(TestPasswordLineEdit)
#include "tst_passwordlineedit.moc"
