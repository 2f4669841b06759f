#include "gui/abstract/documentedit.h"
#include "gui/dialog/spellcheckerdialog.h"
#include "gui/lib/spellchecker.h"
#include "resources/translations/translations.h"
#include "support/fixturedictionary.h"
#include "support/modalboxcloser.h"
#include "support/notingmaker.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include <hunspell.hxx>

#include <memory>

using testsupport::NotingMaker;

namespace {

char const* const Complete = "The spell check is complete.";

// The dialog over a text edit, shown, as the editor runs it, with the text
// edit's own edit maker unless given one.
class Run
{
public:
    explicit Run(QString const& html, bool readOnly = false, EditMaker makeEdit = EditMaker())
    {
        m_textEdit.setHtml(html);
        m_textEdit.setReadOnly(readOnly);
        m_dialog = std::make_unique<SpellCheckerDialog>(m_textEdit, &m_textEdit, std::move(makeEdit));
        m_dialog->show();
    }

    QPushButton* button(QString const& text) const
    {
        for (QPushButton* const candidate : m_dialog->findChildren<QPushButton*>()) {
            if (candidate->text() == text) {
                return candidate;
            }
        }
        return nullptr;
    }

    // Clicks a button, which must be enabled.
    bool click(QString const& text) const
    {
        QPushButton* const pushButton = button(text);
        if (!pushButton || !pushButton->isEnabled()) {
            return false;
        }
        QTest::mouseClick(pushButton, Qt::LeftButton);
        return true;
    }

    QString word() const { return m_dialog->findChild<QLabel*>()->text(); }

    QStringList suggestions() const
    {
        QStringList texts;
        QListWidget const* const list = m_dialog->findChild<QListWidget*>();
        for (int row = 0; row < list->count(); ++row) {
            texts << list->item(row)->text();
        }
        return texts;
    }

    QStringList enabledButtons() const
    {
        QStringList texts;
        for (char const* const text : {"Ignore", "Ignore All", "Change", "Change All", "Add to Dictionary", "Close"}) {
            QPushButton const* const pushButton = button(text);
            if (pushButton && pushButton->isEnabled()) {
                texts << text;
            }
        }
        return texts;
    }

    // Clicks the button of each action in turn, at the stop each comes to.
    bool act(QStringList const& actions) const
    {
        for (QString const& action : actions) {
            if (!click(action)) {
                return false;
            }
        }
        return true;
    }

    // Clicks Ignore at every stop and returns the words stopped at.
    QStringList ignoreEveryStop() const
    {
        QStringList stops;
        while (word() != Complete && stops.size() < 20) {
            stops << word();
            if (!click("Ignore")) {
                break;
            }
        }
        return stops;
    }

    QString text() const { return m_textEdit.toPlainText(); }
    QTextEdit& textEdit() { return m_textEdit; }
    SpellCheckerDialog& dialog() const { return *m_dialog; }
    void end() { m_dialog.reset(); }

private:
    QTextEdit m_textEdit;
    std::unique_ptr<SpellCheckerDialog> m_dialog;
};

} // namespace

class TestSpellCheckerDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void emptyTextOpensComplete();
    void stopsAtEveryUnknownWord_data();
    void stopsAtEveryUnknownWord();
    void stoppedWordIsSelectedInTheEditor();
    void stopOffersSuggestions_data();
    void stopOffersSuggestions();
    void changeReplacesWithTheChosenSuggestion();
    void changeAllReplacesLaterOccurrences();
    void readOnlyTextIsCheckedButNotChanged_data();
    void readOnlyTextIsCheckedButNotChanged();
    void ignoreAllPassesLaterOccurrencesAndLaterChecks();
    void addToDictionaryRecordsTheSessionWord();
    void closeEndsTheRunKeepingChanges();
    void longTextIsWalkedFromTheEventLoop();
    void closeStopsTheWalk();
    void changeAllIsOneUndoStepAcrossTurns();
    void changesKeepTheirPlaceInTheText_data();
    void changesKeepTheirPlaceInTheText();
    void editsAfterAChangeAreSignalled_data();
    void editsAfterAChangeAreSignalled();
    void changesCountWhatTheyChange_data();
    void changesCountWhatTheyChange();
    void changeAllLongerThanABodyIsRefusedAtOnce();
    void closingWhileChangeAllFindsTheWordChangesNothing();

private:
    QTranslator m_translator;
    FixtureDictionary m_dictionary{{"hello", "world", "zebra", "über", "table", "cell", "help"}};
};

void TestSpellCheckerDialog::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
}

void TestSpellCheckerDialog::init()
{
    QVERIFY(m_dictionary.load());
}

void TestSpellCheckerDialog::emptyTextOpensComplete()
{
    Run run("");
    QCOMPARE(run.dialog().windowTitle(), QString("Spell Checker"));
    QCOMPARE(run.word(), QString(Complete));
    QCOMPARE(run.enabledButtons(), QStringList{"Close"});
    QVERIFY(run.suggestions().isEmpty());
}

void TestSpellCheckerDialog::stopsAtEveryUnknownWord_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("stops");
    QTest::newRow("known words only") << "hello world" << QStringList();
    QTest::newRow("one-letter words and punctuation") << "x, y. z! hello?" << QStringList();
    QTest::newRow("first and last") << "wrold hello zebar" << QStringList{"wrold", "zebar"};
    QTest::newRow("same word twice") << "wrold wrold" << QStringList{"wrold", "wrold"};
    QTest::newRow("leading space and punctuation") << "  wrold, (zebar)." << QStringList{"wrold", "zebar"};
    QTest::newRow("paragraphs") << "<p>hello</p><p>wrold</p><p></p><p>zebar</p>" << QStringList{"wrold", "zebar"};
    QTest::newRow("table cells")
        << "<table><tr><td>wrold</td><td>cell</td></tr><tr><td></td><td>zebar</td></tr></table>"
        << QStringList{"wrold", "zebar"};
    QTest::newRow("picture between words")
        << "hello<img src=\"none.png\">wrold <img src=\"none.png\">" << QStringList{"wrold"};
    QTest::newRow("one word") << "wrold" << QStringList{"wrold"};
    QTest::newRow("word after punctuation") << "(zebar) [wrold]" << QStringList{"zebar", "wrold"};
    QTest::newRow("letters beyond ASCII") << "über übr" << QStringList{"übr"};
    // Words are made of characters as the cursor moves over them: a letter
    // outside the basic plane is two units, neither of them a letter; a
    // mark after a space goes with the space; a joiner with the letter
    // before it.
    QTest::newRow("letters outside the basic plane") << "\U0001D400bc hello" << QStringList{"bc"};
    QTest::newRow("a mark after a space") << "hello \u0301wrold" << QStringList{"wrold"};
    QTest::newRow("a joiner in a word") << "wr\u200Dold hello" << QStringList{"wr\u200Dold"};
}

void TestSpellCheckerDialog::stopsAtEveryUnknownWord()
{
    QFETCH(QString, html);
    QFETCH(QStringList, stops);
    Run run(html);
    QCOMPARE(run.ignoreEveryStop(), stops);
    QCOMPARE(run.word(), QString(Complete));
    QCOMPARE(run.enabledButtons(), QStringList{"Close"});
}

void TestSpellCheckerDialog::stoppedWordIsSelectedInTheEditor()
{
    Run run("hello wrold zebra");
    QCOMPARE(run.textEdit().textCursor().selectedText(), QString("wrold"));
    QCOMPARE(run.textEdit().textCursor().selectionStart(), 6);
}

void TestSpellCheckerDialog::stopOffersSuggestions_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("firstSuggestion");
    QTest::addColumn<QStringList>("enabled");
    QTest::newRow("suggestions") << "wrold"
                                 << "world" << QStringList{"Ignore",     "Ignore All",        "Change",
                                                           "Change All", "Add to Dictionary", "Close"};
    QTest::newRow("no suggestions") << "qqxj" << QString()
                                    << QStringList{"Ignore", "Ignore All", "Add to Dictionary", "Close"};
}

void TestSpellCheckerDialog::stopOffersSuggestions()
{
    QFETCH(QString, html);
    QFETCH(QString, firstSuggestion);
    QFETCH(QStringList, enabled);
    Run run(html);
    QCOMPARE(run.word(), html);
    QCOMPARE(run.enabledButtons(), enabled);
    QListWidget const* const list = run.dialog().findChild<QListWidget*>();
    QCOMPARE(run.suggestions().value(0), firstSuggestion);
    QCOMPARE(list->currentRow(), firstSuggestion.isEmpty() ? -1 : 0);
}

void TestSpellCheckerDialog::changeReplacesWithTheChosenSuggestion()
{
    Run run("hello helo, zebar");
    QCOMPARE(run.word(), QString("helo"));
    const QStringList suggestions = run.suggestions();
    QVERIFY2(suggestions.size() >= 2, qPrintable(suggestions.join(',')));
    QListWidget* const list = run.dialog().findChild<QListWidget*>();
    const QString chosen = suggestions.at(1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QVERIFY(run.click("Change"));
    QCOMPARE(run.text(), "hello " + chosen + ", zebar");
    QCOMPARE(run.word(), QString("zebar"));
}

void TestSpellCheckerDialog::changeAllReplacesLaterOccurrences()
{
    Run run("wrold hello wrold, wrold");
    QVERIFY(run.click("Change All"));
    QCOMPARE(run.text(), QString("world hello world, world"));
    QCOMPARE(run.word(), QString(Complete));
}

void TestSpellCheckerDialog::readOnlyTextIsCheckedButNotChanged_data()
{
    QTest::addColumn<bool>("readOnlyAtStart");

    QTest::newRow("read-only from the start") << true;
    // The right to change the text may end while the dialog is open.
    QTest::newRow("made read-only at a stop") << false;
}

void TestSpellCheckerDialog::readOnlyTextIsCheckedButNotChanged()
{
    QFETCH(bool, readOnlyAtStart);

    Run run("wrold hello wrold", readOnlyAtStart);
    QCOMPARE(run.word(), QString("wrold"));
    QCOMPARE(run.suggestions().value(0), QString("world"));
    if (readOnlyAtStart) {
        QCOMPARE(run.enabledButtons(), (QStringList{"Ignore", "Ignore All", "Add to Dictionary", "Close"}));
    } else {
        run.textEdit().setReadOnly(true);
    }
    // Whatever the buttons show, no change reaches the text.
    for (char const* const change : {"changeAll", "change"}) {
        QVERIFY(QMetaObject::invokeMethod(&run.dialog(), change));
    }
    QCOMPARE(run.text(), QString("wrold hello wrold"));
    QVERIFY(run.click("Ignore"));
    QCOMPARE(run.word(), QString("wrold"));
    QVERIFY(!run.textEdit().document()->isModified());
}

void TestSpellCheckerDialog::ignoreAllPassesLaterOccurrencesAndLaterChecks()
{
    {
        Run run("wrold zebar wrold");
        QVERIFY(run.click("Ignore All"));
        QCOMPARE(run.word(), QString("zebar"));
        QVERIFY(run.click("Ignore"));
        QCOMPARE(run.word(), QString(Complete));
    }
    // The run has ended: the ignored word is accepted by later checks, the
    // word ignored once is not.
    Run later("wrold zebar");
    QCOMPARE(later.ignoreEveryStop(), QStringList{"zebar"});
    QVERIFY(TheSpellChecker::instance()->getDictionaryEntries().isEmpty());
}

void TestSpellCheckerDialog::addToDictionaryRecordsTheSessionWord()
{
    Run run("übr zebar übr");
    QVERIFY(run.click("Add to Dictionary"));
    QCOMPARE(run.word(), QString("zebar"));
    QVERIFY(run.click("Ignore"));
    QCOMPARE(run.word(), QString(Complete));
    run.end();

    QSet<DictionaryEntry> const entries = TheSpellChecker::instance()->getDictionaryEntries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(QString::fromStdString(entries.begin()->getWord()), QString("übr"));
    QCOMPARE(entries.begin()->getDefinition(), std::string());
    QVERIFY(TheSpellChecker::instance()->getSpellChecker()->spell(std::string("übr")));
}

void TestSpellCheckerDialog::closeEndsTheRunKeepingChanges()
{
    Run run("wrold zebar");
    QSignalSpy rejected(&run.dialog(), &QDialog::rejected);
    QVERIFY(run.click("Change"));
    QVERIFY(run.click("Close"));
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!run.dialog().isVisible());
    QCOMPARE(run.text(), QString("world zebar"));
}

// More known words than a turn passes, and an unknown one at the end.
QString longText()
{
    return QString("hello world ").repeated(SpellCheckerDialog::WordsPerTurn * 3 / 2) + "wrold";
}

// The dialog opens while the walk goes on from the event loop, saying how far
// it has come; the text edit's cursor goes only to the word it stops at.
void TestSpellCheckerDialog::longTextIsWalkedFromTheEventLoop()
{
    Run run(longText());
    QVERIFY2(run.word().startsWith("Checking the spelling"), qPrintable(run.word()));
    QCOMPARE(run.enabledButtons(), QStringList{"Close"});
    QCOMPARE(run.textEdit().textCursor().position(), 0);

    QTRY_COMPARE(run.word(), QString("wrold"));
    QCOMPARE(run.textEdit().textCursor().selectedText(), QString("wrold"));
    QCOMPARE(run.textEdit().textCursor().selectionEnd(), run.text().size());
    QVERIFY(run.click("Ignore"));
    QCOMPARE(run.word(), QString(Complete));
}

void TestSpellCheckerDialog::closeStopsTheWalk()
{
    Run run(longText());
    QVERIFY(run.click("Close"));
    // More turns than the walk needs to reach the end.
    for (int turn = 0; turn < 20; ++turn) {
        QCoreApplication::processEvents();
    }
    QVERIFY(run.word().startsWith("Checking the spelling"));
    QVERIFY(!run.textEdit().textCursor().hasSelection());
}

// Change All changes the word everywhere from where the walk stopped as one
// edit, however many turns the walk takes to find them all: one undo takes
// every change back, the word stopped at with the others.
void TestSpellCheckerDialog::changeAllIsOneUndoStepAcrossTurns()
{
    QString const filler = QString("hello ").repeated(SpellCheckerDialog::WordsPerTurn);
    QString const text = "wrold " + filler + "wrold " + filler + "wrold";
    Run run(text);
    QCOMPARE(run.word(), QString("wrold"));
    QTextDocument& document = *run.textEdit().document();
    QSignalSpy changes(&document, &QTextDocument::contentsChange);
    QSignalSpy undoSteps(&document, &QTextDocument::undoCommandAdded);
    QVERIFY(run.click("Change All"));
    QTRY_COMPARE(run.word(), QString(Complete));
    QCOMPARE(run.text(), "world " + filler + "world " + filler + "world");
    QCOMPARE(changes.count(), 1);
    QCOMPARE(undoSteps.count(), 1);

    document.undo();
    QCOMPARE(run.text(), text);
    QVERIFY(!document.isUndoAvailable());
}

void TestSpellCheckerDialog::changesKeepTheirPlaceInTheText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("expected");

    // The first suggestions: "zbr" is "zebra" and "wld" "world", two
    // longer; "hellllo" is "hello" and "worlddd" "world", two shorter; "zbra"
    // is "zebra", one longer.
    QTest::newRow("Change, longer and shorter, in one paragraph")
        << "zbr hellllo zbr,hellllo wld" << QStringList{"Change", "Change", "Change", "Change", "Change"}
        << "zebra hello zebra,hello world";
    QTest::newRow("Change All longer, then Change")
        << "zbr hellllo zbr,zbr hellllo" << QStringList{"Change All", "Change", "Change"}
        << "zebra hello zebra,zebra hello";
    QTest::newRow("Change All shorter, then Change and Ignore")
        << "worlddd zbra worlddd,worlddd zbra" << QStringList{"Change All", "Change", "Ignore"}
        << "world zebra world,world zbra";
    QTest::newRow("Change All from the second, the first ignored")
        << "zbra zbra helllo zbra" << QStringList{"Ignore", "Change All", "Change"} << "zbra zebra hello zebra";
    QTest::newRow("Change All longer, then Change All shorter")
        << "wld hellllo wld hellllo wld" << QStringList{"Change All", "Change All"} << "world hello world hello world";
    QTest::newRow("Change All across paragraphs")
        << "<p>zbra</p><p>helllo zbra zbra</p><p>zbra</p>" << QStringList{"Change All", "Change"}
        << "zebra\nhello zebra zebra\nzebra";
}

// However much longer or shorter the words changed, the walk goes on where
// the text now stands: every word is changed once and nothing else moves.
void TestSpellCheckerDialog::changesKeepTheirPlaceInTheText()
{
    QFETCH(QString, html);
    QFETCH(QStringList, actions);
    QFETCH(QString, expected);

    Run run(html);
    QVERIFY(run.act(actions));
    QCOMPARE(run.text(), expected);
    QCOMPARE(run.word(), QString(Complete));
}

void TestSpellCheckerDialog::editsAfterAChangeAreSignalled_data()
{
    QTest::addColumn<QString>("action");

    QTest::newRow("Change") << "Change";
    QTest::newRow("Change All") << "Change All";
}

// A change leaves no edit open: the text's next edit is signalled, is an undo
// step of its own and marks the document modified.
void TestSpellCheckerDialog::editsAfterAChangeAreSignalled()
{
    QFETCH(QString, action);

    Run run("wrold hello wrold");
    QVERIFY(run.click(action));
    run.textEdit().moveCursor(QTextCursor::End);
    QTextDocument& document = *run.textEdit().document();
    int const steps = document.availableUndoSteps();
    document.setModified(false);
    QSignalSpy changed(&document, &QTextDocument::contentsChanged);
    QSignalSpy undoSteps(&document, &QTextDocument::undoCommandAdded);
    QSignalSpy modified(&document, &QTextDocument::modificationChanged);

    QTest::keyClicks(&run.textEdit(), "x");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(undoSteps.count(), 1);
    QCOMPARE(document.availableUndoSteps(), steps + 1);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(modified.first().first().toBool(), true);
}

void TestSpellCheckerDialog::changesCountWhatTheyChange_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("action");
    QTest::addColumn<qint64>("counted");

    // A paragraph of 6,004 units, lengthened by one for each "zbra" made
    // "zebra".
    QString const longParagraph = QString("hello ").repeated(1000) + "zbra";
    QTest::newRow("Change in a long paragraph: the paragraph") << longParagraph << "Change" << EditedUnits(5, 6005);
    QString const threeInIt = "zbra " + QString("hello ").repeated(1000) + "zbra zbra";
    QTest::newRow("Change All in a long paragraph: the paragraph")
        << threeInIt << "Change All" << EditedUnits(15, 6017);
    QTest::newRow("Change All in short paragraphs: every paragraph it changes")
        << QString("<p>zbra zbra</p>").repeated(300) << "Change All" << EditedUnits(300 * 12, 11);
}

// A change is counted as the editor measures an edit (see EditMaker).
void TestSpellCheckerDialog::changesCountWhatTheyChange()
{
    QFETCH(QString, html);
    QFETCH(QString, action);
    QFETCH(qint64, counted);

    QTextEdit* edit = nullptr;
    QList<qint64> counts;
    Run run(html, false, [&edit, &counts](qint64 changedUnits, DocumentEdit const& documentEdit, ChangedText changed) {
        return NotingMaker(*edit, counts)(changedUnits, documentEdit, changed);
    });
    edit = &run.textEdit();
    QCOMPARE(run.word(), QString("zbra"));
    QVERIFY(run.click(action));
    QCOMPARE(counts, QList<qint64>{counted});
    QVERIFY(!run.text().contains("zbra"));
}

// A word whose suggestion is far longer, put in everywhere, could make a text
// longer than a body may be: that is refused as soon as the word is found
// everywhere, before any of the result is made, and the walk stays at it.
void TestSpellCheckerDialog::changeAllLongerThanABodyIsRefusedAtOnce()
{
    QString const longWord(30000, QLatin1Char('a'));
    FixtureDictionary dictionary({"hello", longWord}, {{"qq", longWord}});
    QVERIFY(dictionary.load());
    QTextEdit* edit = nullptr;
    QList<qint64> counts;
    Run run(QString("qq ").repeated(300), false,
            [&edit, &counts](qint64 changedUnits, DocumentEdit const& documentEdit, ChangedText changed) {
                return NotingMaker(*edit, counts)(changedUnits, documentEdit, changed);
            });
    edit = &run.textEdit();
    QString const text = run.text();
    QCOMPARE(run.word(), QString("qq"));
    QCOMPARE(run.suggestions().value(0), longWord);
    ModalBoxCloser closer;
    QVERIFY(run.click("Change All"));

    QVERIFY(counts.isEmpty());
    QCOMPARE(closer.texts(),
             QStringList{"After this change, the text would be too long to show: nothing was changed."});
    QCOMPARE(run.text(), text);
    QCOMPARE(run.word(), QString("qq"));
    QCOMPARE(run.textEdit().textCursor().selectedText(), QString("qq"));
    QCOMPARE(run.textEdit().textCursor().selectionStart(), 0);
    QVERIFY(run.enabledButtons().contains("Change All"));
}

void TestSpellCheckerDialog::closingWhileChangeAllFindsTheWordChangesNothing()
{
    QString const text = "wrold " + QString("hello ").repeated(SpellCheckerDialog::WordsPerTurn * 2) + "wrold";
    Run run(text);
    QVERIFY(run.click("Change All"));
    QVERIFY(run.click("Close"));
    // More turns than finding the word everywhere would take.
    for (int turn = 0; turn < 20; ++turn) {
        QCoreApplication::processEvents();
    }
    QCOMPARE(run.text(), text);
    QVERIFY(!run.textEdit().document()->isUndoAvailable());
}

QTEST_MAIN(TestSpellCheckerDialog)
#include "tst_spellcheckerdialog.moc"
