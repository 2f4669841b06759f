#include "gui/dialog/passwordlineedit.h"
#include "support/heapwatch.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(Qt::InputMethodQuery)

namespace {

QString const Typed = QStringLiteral("Correct-Horse-42");

// One step of editing, as a user or the program makes it.
struct Step
{
    enum Kind
    {
        // The text typed key by key.
        Keys,
        // One key with its modifiers.
        Key,
        // The program sets the text, or inserts it at the cursor.
        SetText,
        Insert,
    };
    Kind kind;
    QString text;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

using Steps = QVector<Step>;

Step Typing(QString const& text)
{
    return {Step::Keys, text, Qt::Key_unknown, Qt::NoModifier};
}

Step Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {Step::Key, QString(), key, modifiers};
}

Step Setting(QString const& text)
{
    return {Step::SetText, text, Qt::Key_unknown, Qt::NoModifier};
}

Step Inserting(QString const& text)
{
    return {Step::Insert, text, Qt::Key_unknown, Qt::NoModifier};
}

void Apply(QLineEdit& field, Steps const& steps)
{
    for (Step const& step : steps) {
        switch (step.kind) {
        case Step::Keys:
            QTest::keyClicks(&field, step.text);
            break;
        case Step::Key:
            QTest::keyClick(&field, step.key, step.modifiers);
            break;
        case Step::SetText:
            field.setText(step.text);
            break;
        case Step::Insert:
            field.insert(step.text);
            break;
        }
    }
}

// Qt's own line edit showing masks, as the field was before it kept what is
// typed apart: how the user expects editing to work.
std::unique_ptr<QLineEdit> QtsOwnPasswordField()
{
    auto field = std::make_unique<QLineEdit>();
    field->setEchoMode(QLineEdit::Password);
    return field;
}

// The line edit's own text holds one and the same mask for each character
// typed, and none of them.
bool HoldsOnlyMasks(PasswordLineEdit const& field, int characters)
{
    QString const masks = field.text();
    return masks.size() == characters && std::all_of(masks.begin(), masks.end(), [&](QChar unit) {
               return unit == masks.front() && !field.typedText().contains(unit);
           });
}

// Each text the line edit had, as its changes told it, held nothing typed:
// one and the same mask for each character.
bool OnlyMasksWentThrough(QSignalSpy const& changes, QString const& typed)
{
    return std::all_of(changes.begin(), changes.end(), [&](QList<QVariant> const& change) {
        QString const text = change.at(0).toString();
        return std::all_of(text.begin(), text.end(),
                           [&](QChar unit) { return unit == text.front() && !typed.contains(unit); });
    });
}

struct InputMethodCommit
{
    QString commit;
    int replacementStart;
    int replacementLength;
};

void Send(QWidget& field, InputMethodCommit const& commit)
{
    QInputMethodEvent event(QString(), {});
    event.setCommitString(commit.commit, commit.replacementStart, commit.replacementLength);
    QCoreApplication::sendEvent(&field, &event);
}

// The ways a text is entered into a field.
enum class Way
{
    Keys,
    InputMethod,
    ControlV,
    ShiftInsert,
    ContextMenu,
    // At the start of the field.
    Drop,
    MiddleButton,
};

// Enters the text as a user does, one of the ways; the clipboard, and where
// there is one the selection, hold it already, and so does `dropped`.
void Enter(QLineEdit& field, Way way, QString const& text, QMimeData const& dropped)
{
    QPoint const start(1, field.height() / 2);
    switch (way) {
    case Way::Keys:
        QTest::keyClicks(&field, text);
        break;
    case Way::InputMethod:
        Send(field, InputMethodCommit{text, 0, 0});
        break;
    case Way::ControlV:
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ShiftInsert:
        QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::ContextMenu: {
        QContextMenuEvent event(QContextMenuEvent::Mouse, start, field.mapToGlobal(start));
        QCoreApplication::sendEvent(&field, &event);
        QMenu* const menu = field.findChild<QMenu*>();
        QVERIFY(menu);
        QAction* paste = nullptr;
        for (QAction* const action : menu->actions()) {
            if (action->text().startsWith("&Paste")) {
                paste = action;
            }
        }
        QVERIFY(paste && paste->isEnabled());
        paste->trigger();
        menu->close();
        break;
    }
    case Way::Drop: {
        // A drop goes where the drag entered.
        QDragEnterEvent enter(start, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&field, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(start, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&field, &drop);
        QVERIFY(drop.isAccepted());
        break;
    }
    case Way::MiddleButton:
        QTest::mouseClick(&field, Qt::MiddleButton, Qt::NoModifier, start);
        break;
    }
}

// Puts a copy of the text where the way takes it from, that copy's own, as
// one that was copied in the program; the field wipes it there.
void Offer(Way way, QString const& text, QMimeData& dropped)
{
    auto const copy = [&text] { return QString(text.constData(), text.size()); };
    switch (way) {
    case Way::Keys:
    case Way::InputMethod:
        break;
    case Way::ControlV:
    case Way::ShiftInsert:
    case Way::ContextMenu:
        QGuiApplication::clipboard()->setText(copy());
        break;
    case Way::Drop:
        dropped.setText(copy());
        break;
    case Way::MiddleButton:
        QGuiApplication::clipboard()->setText(copy(), QClipboard::Selection);
        break;
    }
}

// Whether the place the way took the text from offers any of it still.
bool StillOffers(Way way, QString const& text, QMimeData const& dropped)
{
    QMimeData const* offered = nullptr;
    switch (way) {
    case Way::Keys:
    case Way::InputMethod:
        return false;
    case Way::ControlV:
    case Way::ShiftInsert:
    case Way::ContextMenu:
        offered = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        break;
    case Way::Drop:
        offered = &dropped;
        break;
    case Way::MiddleButton:
        offered = QGuiApplication::clipboard()->mimeData(QClipboard::Selection);
        break;
    }
    QString const left = offered ? offered->text() : QString();
    return std::any_of(left.begin(), left.end(), [&](QChar unit) { return text.contains(unit); });
}

void AddWays()
{
    QTest::addColumn<Way>("way");

    QTest::newRow("keys") << Way::Keys;
    QTest::newRow("input method") << Way::InputMethod;
    QTest::newRow("Ctrl+V") << Way::ControlV;
    QTest::newRow("Shift+Insert") << Way::ShiftInsert;
    QTest::newRow("context menu") << Way::ContextMenu;
    QTest::newRow("drop") << Way::Drop;
    QTest::newRow("middle button") << Way::MiddleButton;
}

// Only X11 has a selection, which the middle button pastes.
bool CanEnter(Way way)
{
    return way != Way::MiddleButton || QGuiApplication::clipboard()->supportsSelection();
}

// A menu as the user sees it: each entry's text, or a separator, and
// whether it can be chosen.
QStringList Entries(QMenu const& menu)
{
    QStringList entries;
    for (QAction const* const action : menu.actions()) {
        entries << (action->isSeparator() ? QStringLiteral("----") : action->text())
                + (action->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    }
    return entries;
}

// Data on the clipboard that notes each format read from it.
class ReadNotingMimeData : public QMimeData
{
public:
    explicit ReadNotingMimeData(QStringList& read)
        : m_read(read)
    {
    }

protected:
    QVariant retrieveData(QString const& format, QVariant::Type type) const override
    {
        m_read << format;
        return QMimeData::retrieveData(format, type);
    }

private:
    QStringList& m_read;
};

} // namespace

Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(InputMethodCommit)
Q_DECLARE_METATYPE(Way)

// The password field of the log-on dialog and the password wizard, typed
// into with the keyboard, an input method, paste and drop as the user does,
// and edited as Qt's own password field is; its line edit's own text, and
// so whatever the line edit keeps of it, holds masks only.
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
    void editsAsQtsOwnPasswordField_data();
    void editsAsQtsOwnPasswordField();
    void receiversOfItsSignalsSeeTheTypedText();
    void charactersOfTwoUnitsAreOneMask();
    void inputMethodCommitsAsIntoQtsOwnField_data();
    void inputMethodCommitsAsIntoQtsOwnField();
    void inputMethodComposesOverMasks();
    void entersAsQtsOwnPasswordField_data();
    void entersAsQtsOwnPasswordField();
    void leavesNothingEnteredInTheHeap_data();
    void leavesNothingEnteredInTheHeap();
    void pasteLeavesTheTextOfTheFieldItWasCopiedFrom_data();
    void pasteLeavesTheTextOfTheFieldItWasCopiedFrom();
    void contextMenuIsQtsOwn_data();
    void contextMenuIsQtsOwn();
    void contextMenuReadsNoTextUntilPaste();
    void longPasteIsTypedWhole();
    void inputMethodIsShownMasks_data();
    void inputMethodIsShownMasks();

private:
    std::unique_ptr<PasswordLineEdit> m_field;
    // What the field's line edit held, as it changed.
    std::unique_ptr<QSignalSpy> m_changes;
};

void TestPasswordLineEdit::init()
{
    m_field = std::make_unique<PasswordLineEdit>();
    m_changes = std::make_unique<QSignalSpy>(m_field.get(), &QLineEdit::textChanged);
    m_field->show();
    QApplication::setActiveWindow(m_field.get());
    m_field->setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(m_field.get()));
}

void TestPasswordLineEdit::cleanup()
{
    m_changes.reset();
    m_field.reset();
}

void TestPasswordLineEdit::takingHandsOverTheTypedTextAndEmptiesTheField()
{
    QCOMPARE(m_field->echoMode(), QLineEdit::Password);
    QTest::keyClicks(m_field.get(), " " + Typed + " ");
    QVERIFY(HoldsOnlyMasks(*m_field, Typed.size() + 2));
    QVERIFY(OnlyMasksWentThrough(*m_changes, Typed));

    QString const taken = m_field->takeText();

    QCOMPARE(taken, " " + Typed + " ");
    // Nothing else holds the text: a wipe of it reaches every copy.
    QVERIFY(taken.isDetached());
    QCOMPARE(m_field->text(), QString());
    QCOMPARE(m_field->typedText().toString(), QString());
    // Undo brings nothing back.
    QTest::keyClick(m_field.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_field->takeText(), QString());
    // The field takes a new password as before.
    QTest::keyClicks(m_field.get(), "abc");
    QCOMPARE(m_field->typedText().toString(), QString("abc"));
}

void TestPasswordLineEdit::wipeEmptiesTheField()
{
    QTest::keyClicks(m_field.get(), Typed);
    QSignalSpy const changes(m_field.get(), &QLineEdit::textChanged);

    m_field->wipe();

    QCOMPARE(m_field->text(), QString());
    QCOMPARE(m_field->typedText().toString(), QString());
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
    QCOMPARE(m_field->typedText().toString(), typed);
}

void TestPasswordLineEdit::editsAsQtsOwnPasswordField_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("typed");

    Qt::KeyboardModifiers const shift = Qt::ShiftModifier;
    Qt::KeyboardModifiers const control = Qt::ControlModifier;
    QTest::newRow("typed") << Steps{Typing("Secret")} << "Secret";
    QTest::newRow("Backspace at the end")
        << Steps{Typing("Secret"), Press(Qt::Key_Backspace), Press(Qt::Key_Backspace)} << "Secr";
    QTest::newRow("Backspace inside") << Steps{Typing("Secret"), Press(Qt::Key_Left), Press(Qt::Key_Left),
                                               Press(Qt::Key_Backspace)}
                                      << "Secet";
    QTest::newRow("Delete inside") << Steps{Typing("Secret"), Press(Qt::Key_Home), Press(Qt::Key_Right),
                                            Press(Qt::Key_Delete)}
                                   << "Scret";
    QTest::newRow("typed inside") << Steps{Typing("Secret"), Press(Qt::Key_Home), Press(Qt::Key_Right), Typing("x-")}
                                  << "Sx-ecret";
    QTest::newRow("selection typed over") << Steps{Typing("Secret"),
                                                   Press(Qt::Key_Home),
                                                   Press(Qt::Key_Right, shift),
                                                   Press(Qt::Key_Right, shift),
                                                   Press(Qt::Key_Right, shift),
                                                   Typing("ab")}
                                          << "abret";
    QTest::newRow("selection deleted") << Steps{Typing("Secret"), Press(Qt::Key_Left, shift),
                                                Press(Qt::Key_Left, shift), Press(Qt::Key_Delete)}
                                       << "Secr";
    QTest::newRow("all selected, Backspace, typed again")
        << Steps{Typing("Secret"), Press(Qt::Key_Home), Press(Qt::Key_End, shift), Press(Qt::Key_Backspace),
                 Typing("new")}
        << "new";
    QTest::newRow("all selected, typed over") << Steps{Typing("Secret"), Press(Qt::Key_A, control), Typing("Z")} << "Z";
    QTest::newRow("word deleted backwards") << Steps{Typing("two words"), Press(Qt::Key_Backspace, control)} << "";
    QTest::newRow("word deleted forwards")
        << Steps{Typing("two words"), Press(Qt::Key_Home), Press(Qt::Key_Delete, control)} << "";
    QTest::newRow("cut deletes the selection")
        << Steps{Typing("Secret"), Press(Qt::Key_Left, shift), Press(Qt::Key_X, control)} << "Secre";
    // Undo in a password field only empties it; there is nothing to redo.
    QTest::newRow("undo and redo") << Steps{Typing("Secret"),          Press(Qt::Key_Backspace),
                                            Press(Qt::Key_Z, control), Typing("new"),
                                            Press(Qt::Key_Y, control), Press(Qt::Key_Z, control | shift)}
                                   << "new";
    QTest::newRow("keys that type nothing")
        << Steps{Typing("ab"), Press(Qt::Key_Escape), Press(Qt::Key_Return), Press(Qt::Key_F1), Typing("c")} << "abc";
    QTest::newRow("control keys that type nothing")
        << Steps{Typing("ab"), Press(Qt::Key_B, control), Press(Qt::Key_Q, control | shift), Typing("c")} << "abc";
    QTest::newRow("text set, then typed") << Steps{Setting("Secret"), Typing("!")} << "Secret!";
    QTest::newRow("text inserted over the selection")
        << Steps{Typing("Secret"), Press(Qt::Key_Home), Press(Qt::Key_Right), Press(Qt::Key_Right, shift),
                 Inserting("XY"),  Typing("z")}
        << "SXYzcret";
}

// Keys, and the program's own setText() and insert(), given to the field and
// to Qt's own password field: the same text typed, the same cursor and
// selection, the same masks shown.
void TestPasswordLineEdit::editsAsQtsOwnPasswordField()
{
    QFETCH(Steps, steps);
    QFETCH(QString, typed);
    std::unique_ptr<QLineEdit> const reference = QtsOwnPasswordField();

    Apply(*m_field, steps);
    Apply(*reference, steps);

    QCOMPARE(reference->text(), typed);
    QCOMPARE(m_field->typedText().toString(), typed);
    QVERIFY(HoldsOnlyMasks(*m_field, typed.size()));
    // Unless the program gave the field a text of its own.
    bool const given = std::any_of(steps.begin(), steps.end(), [](Step const& step) {
        return step.kind == Step::SetText || step.kind == Step::Insert;
    });
    QVERIFY(given || OnlyMasksWentThrough(*m_changes, typed));
    QCOMPARE(m_field->displayText(), reference->displayText());
    QCOMPARE(m_field->cursorPosition(), reference->cursorPosition());
    QCOMPARE(m_field->selectionStart(), reference->selectionStart());
    QCOMPARE(m_field->selectionLength(), reference->selectionLength());
}

// A window that judges the password as it is typed reads it when the
// field's text changes.
void TestPasswordLineEdit::receiversOfItsSignalsSeeTheTypedText()
{
    QStringList seen;
    QList<int> masks;
    auto const note = [&] {
        seen << m_field->typedText().toString();
        masks << m_field->text().size();
    };
    connect(m_field.get(), &QLineEdit::textEdited, this, note);
    connect(m_field.get(), &QLineEdit::textChanged, this, note);

    Apply(*m_field,
          {Typing("ab"), Press(Qt::Key_Left), Typing("x"), Press(Qt::Key_Backspace), Press(Qt::Key_Backspace),
           Setting("new"), Press(Qt::Key_A, Qt::ControlModifier), Press(Qt::Key_Delete)});

    // Each change seen twice: as edited and as changed, or, for the text
    // set, as given and as masked.
    QCOMPARE(seen, (QStringList{"a", "a", "ab", "ab", "axb", "axb", "ab", "ab", "b", "b", "new", "new", "", ""}));
    for (int i = 0; i < seen.size(); ++i) {
        QCOMPARE(masks.at(i), seen.at(i).size());
    }
}

// An emoji is two UTF-16 units, and one character: one mask, one Backspace.
void TestPasswordLineEdit::charactersOfTwoUnitsAreOneMask()
{
    QString const emoji = QString::fromUtf8("\xF0\x9F\x94\x91");
    QCOMPARE(emoji.size(), 2);
    QTest::keyClicks(m_field.get(), "a");
    QTest::sendKeyEvent(QTest::Click, m_field.get(), Qt::Key_unknown, emoji, Qt::NoModifier);
    QTest::keyClicks(m_field.get(), "b");
    QCOMPARE(m_field->typedText().toString(), "a" + emoji + "b");
    QVERIFY(HoldsOnlyMasks(*m_field, 3));

    QTest::keyClick(m_field.get(), Qt::Key_Left);
    QTest::keyClick(m_field.get(), Qt::Key_Backspace);
    QCOMPARE(m_field->typedText().toString(), QString("ab"));
    QVERIFY(HoldsOnlyMasks(*m_field, 2));
    QVERIFY(OnlyMasksWentThrough(*m_changes, "a" + emoji + "b"));
}

void TestPasswordLineEdit::inputMethodCommitsAsIntoQtsOwnField_data()
{
    QTest::addColumn<Steps>("before");
    QTest::addColumn<InputMethodCommit>("commit");
    QTest::addColumn<QString>("typed");

    Steps const secret{Typing("Secret"), Press(Qt::Key_Left)};
    QTest::newRow("committed at the cursor") << secret << InputMethodCommit{"xy", 0, 0} << "Secrexyt";
    QTest::newRow("committed over the character before")
        << secret << InputMethodCommit{QString::fromUtf8("\xC3\xA9"), -1, 1} << QString::fromUtf8("Secr\xC3\xA9t");
    QTest::newRow("committed over the selection")
        << Steps{Typing("Secret"), Press(Qt::Key_Home), Press(Qt::Key_Right, Qt::ShiftModifier)}
        << InputMethodCommit{"Z", 0, 0} << "Zecret";
    QTest::newRow("characters before the cursor removed") << secret << InputMethodCommit{"", -2, 2} << "Sect";
    QTest::newRow("characters after the cursor removed")
        << Steps{Typing("Secret"), Press(Qt::Key_Home)} << InputMethodCommit{"", 1, 2} << "Sret";
}

void TestPasswordLineEdit::inputMethodCommitsAsIntoQtsOwnField()
{
    QFETCH(Steps, before);
    QFETCH(InputMethodCommit, commit);
    QFETCH(QString, typed);
    std::unique_ptr<QLineEdit> const reference = QtsOwnPasswordField();
    Apply(*m_field, before);
    Apply(*reference, before);

    Send(*m_field, commit);
    Send(*reference, commit);

    QCOMPARE(reference->text(), typed);
    QCOMPARE(m_field->typedText().toString(), typed);
    QVERIFY(HoldsOnlyMasks(*m_field, typed.size()));
    QVERIFY(OnlyMasksWentThrough(*m_changes, typed + commit.commit));
    QCOMPARE(m_field->cursorPosition(), reference->cursorPosition());
}

// What an input method composes is not typed yet; it is shown as masks,
// and what it commits in the end is typed.
void TestPasswordLineEdit::inputMethodComposesOverMasks()
{
    QTest::keyClicks(m_field.get(), "ab");
    QInputMethodEvent composing(QStringLiteral("ka"), {});
    QCoreApplication::sendEvent(m_field.get(), &composing);
    QCOMPARE(m_field->typedText().toString(), QString("ab"));
    QVERIFY(HoldsOnlyMasks(*m_field, 2));

    QInputMethodEvent committing(QString(), {});
    committing.setCommitString(QStringLiteral("K"));
    QCoreApplication::sendEvent(m_field.get(), &committing);
    QCOMPARE(m_field->typedText().toString(), QString("abK"));
    QVERIFY(HoldsOnlyMasks(*m_field, 3));
    QVERIFY(OnlyMasksWentThrough(*m_changes, "abKka"));
}

void TestPasswordLineEdit::entersAsQtsOwnPasswordField_data()
{
    AddWays();
}

// A text entered over the selection of the second character, or at the
// start by a drop and the middle button: as in Qt's own password field.
void TestPasswordLineEdit::entersAsQtsOwnPasswordField()
{
    QFETCH(Way, way);
    if (!CanEnter(way)) {
        QSKIP("The offscreen platform has no selection: tst_passwordlineedit_x11 runs this under X11.");
    }
    QMimeData dropped;
    std::unique_ptr<QLineEdit> const reference = QtsOwnPasswordField();
    reference->show();
    QVERIFY(QTest::qWaitForWindowExposed(reference.get()));
    for (QLineEdit* const field : {static_cast<QLineEdit*>(m_field.get()), reference.get()}) {
        // Again for each field: the field takes what the program offered.
        Offer(way, QStringLiteral("Pasted!"), dropped);
        QTest::keyClicks(field, "Secret");
        field->setSelection(1, 1);
        Enter(*field, way, QStringLiteral("Pasted!"), dropped);
    }

    QString const typed = way == Way::Drop || way == Way::MiddleButton ? "Pasted!Secret" : "SPasted!cret";
    QCOMPARE(reference->text(), typed);
    QCOMPARE(m_field->typedText().toString(), typed);
    QVERIFY(HoldsOnlyMasks(*m_field, typed.size()));
    QVERIFY(OnlyMasksWentThrough(*m_changes, typed));
    QCOMPARE(m_field->cursorPosition(), reference->cursorPosition());
}

void TestPasswordLineEdit::leavesNothingEnteredInTheHeap_data()
{
    AddWays();
}

// Whatever way it is entered, no run of eight of the text's characters, at
// any distance, is left in a block given back or still held (support/
// heapwatch: a test program of its own), as the line edit's undo history
// would keep them one in every 16 bytes. What is pasted or dropped is
// offered while the heap is watched, so that the blocks the clipboard or the
// drag keeps it in are followed: the field wipes them, and the clipboard
// offers nothing more.
void TestPasswordLineEdit::leavesNothingEnteredInTheHeap()
{
    QFETCH(Way, way);
    if (!CanEnter(way)) {
        QSKIP("The offscreen platform has no selection: tst_passwordlineedit_x11 runs this under X11.");
    }
    QString const secret = QStringLiteral("Quartz-Lemur-Fjord-7");
    QMimeData dropped;

    heapwatch::Watch watch;
    watch.addTyped("entered", secret, 8);
    Offer(way, secret, dropped);
    Enter(*m_field, way, secret, dropped);
    // Compared in place: a copy would be left behind.
    bool const entered = m_field->typedText() == secret;
    bool const stillOffered = StillOffers(way, secret, dropped);
    heapwatch::Findings const findings = watch.finish();

    QVERIFY(entered);
    QVERIFY(findings.heldBlocksLookedAt > 0);
    QVERIFY(!findings.heldOverflowed);
    QVERIFY2(findings.names.isEmpty(), qPrintable(findings.runs.join('\n')));
    QVERIFY(!stillOffered);
}

void TestPasswordLineEdit::pasteLeavesTheTextOfTheFieldItWasCopiedFrom_data()
{
    QTest::addColumn<Way>("way");

    QTest::newRow("Ctrl+V") << Way::ControlV;
    QTest::newRow("context menu") << Way::ContextMenu;
    QTest::newRow("middle button") << Way::MiddleButton;
}

// A field of the program copied whole onto the clipboard, or selected whole
// into the selection, shares its text with what it offers: that text is the
// field's, not the password field's to wipe, and stays offered.
void TestPasswordLineEdit::pasteLeavesTheTextOfTheFieldItWasCopiedFrom()
{
    QFETCH(Way, way);
    if (!CanEnter(way)) {
        QSKIP("The offscreen platform has no selection: tst_passwordlineedit_x11 runs this under X11.");
    }
    QString const name = QString::fromLatin1("alice.liddell");
    QLineEdit source;
    source.setText(QString(name.constData(), name.size()));
    source.show();
    QVERIFY(QTest::qWaitForWindowExposed(&source));
    // Ctrl+A selects the whole text, which X11 takes as its selection;
    // Ctrl+C copies it onto the clipboard.
    QTest::keyClick(&source, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&source, Qt::Key_C, Qt::ControlModifier);
    QClipboard::Mode const mode = way == Way::MiddleButton ? QClipboard::Selection : QClipboard::Clipboard;
    QCOMPARE(QGuiApplication::clipboard()->text(mode), name);

    QMimeData const notDropped;
    Enter(*m_field, way, name, notDropped);

    QCOMPARE(m_field->typedText().toString(), name);
    QCOMPARE(source.text(), name);
    QCOMPARE(QGuiApplication::clipboard()->text(mode), name);
}

void TestPasswordLineEdit::contextMenuIsQtsOwn_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("readOnly");

    Steps const typed{Typing("Secret")};
    QTest::newRow("empty, nothing offered") << Steps{} << QString() << false;
    QTest::newRow("empty, a text offered") << Steps{} << "Offered" << false;
    QTest::newRow("typed") << typed << "Offered" << false;
    QTest::newRow("typed, part selected")
        << Steps{Typing("Secret"), Press(Qt::Key_Left, Qt::ShiftModifier)} << QString() << false;
    QTest::newRow("all selected") << Steps{Typing("Secret"), Press(Qt::Key_A, Qt::ControlModifier)} << "Offered"
                                  << false;
    QTest::newRow("typed, then all deleted")
        << Steps{Typing("Secret"), Press(Qt::Key_A, Qt::ControlModifier), Press(Qt::Key_Delete)} << "Offered" << false;
    QTest::newRow("read-only") << typed << "Offered" << true;
}

// The field's own menu, entry by entry, as Qt's password field's, with the
// clipboard offering a text or nothing. (Qt's menu reads the text to tell an
// empty one from none; the field's tells by the formats offered alone.)
void TestPasswordLineEdit::contextMenuIsQtsOwn()
{
    QFETCH(Steps, steps);
    QFETCH(QString, offered);
    QFETCH(bool, readOnly);
    if (offered.isNull()) {
        QGuiApplication::clipboard()->clear();
    } else {
        QGuiApplication::clipboard()->setText(offered);
    }
    std::unique_ptr<QLineEdit> const reference = QtsOwnPasswordField();
    for (QLineEdit* const field : {static_cast<QLineEdit*>(m_field.get()), reference.get()}) {
        Apply(*field, steps);
        field->setReadOnly(readOnly);
    }
    std::unique_ptr<QMenu> const qtsOwn(reference->createStandardContextMenu());

    QPoint const inside(1, m_field->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, m_field->mapToGlobal(inside));
    QCoreApplication::sendEvent(m_field.get(), &event);
    QMenu* const menu = m_field->findChild<QMenu*>();

    QVERIFY(menu);
    QCOMPARE(Entries(*menu), Entries(*qtsOwn));
    menu->close();
}

// Opening the menu reads no text from the clipboard: under X11 a read of
// another program's text is a copy of it, which would be let go unwiped.
void TestPasswordLineEdit::contextMenuReadsNoTextUntilPaste()
{
    QStringList read;
    auto offered = std::make_unique<ReadNotingMimeData>(read);
    offered->setText(QString::fromLatin1("Offered"));
    QGuiApplication::clipboard()->setMimeData(offered.release());

    QPoint const inside(1, m_field->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, m_field->mapToGlobal(inside));
    QCoreApplication::sendEvent(m_field.get(), &event);
    QMenu* const menu = m_field->findChild<QMenu*>();
    QVERIFY(menu);
    QStringList const readOnOpening = read;
    QList<QAction*> const actions = menu->actions();
    auto const paste = std::find_if(actions.begin(), actions.end(),
                                    [](QAction const* action) { return action->text().startsWith("&Paste"); });
    QVERIFY(paste != actions.end());
    QVERIFY((*paste)->isEnabled());
    (*paste)->trigger();
    menu->close();

    QCOMPARE(readOnOpening, QStringList());
    QVERIFY(!read.isEmpty());
    QCOMPARE(m_field->typedText().toString(), QString("Offered"));
}

// Longer than the block the field reserves for what is typed.
void TestPasswordLineEdit::longPasteIsTypedWhole()
{
    QString const pasted = QString("0123456789").repeated(300);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClicks(m_field.get(), "ab");
    QTest::keyClick(m_field.get(), Qt::Key_Left);
    QTest::keyClick(m_field.get(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(m_field.get(), "c");

    QCOMPARE(m_field->typedText().toString(), "a" + pasted + "cb");
    QVERIFY(HoldsOnlyMasks(*m_field, pasted.size() + 3));
    QVERIFY(OnlyMasksWentThrough(*m_changes, "abc" + pasted));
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
    QVERIFY(QTest::qWaitForWindowActive(m_field.get()));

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
