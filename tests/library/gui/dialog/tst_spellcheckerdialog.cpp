#include "gui/dialog/spellcheckerdialog.h"
#include "gui/lib/spellchecker.h"
#include "resources/translations/translations.h"
#include "support/fixturedictionary.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include <hunspell.hxx>

#include <memory>

namespace {

char const* const Complete = "The spell check is complete.";

// The dialog over a text edit, shown, as the editor runs it.
class Run
{
public:
    explicit Run(QString const& html, bool readOnly = false)
    {
        m_textEdit.setHtml(html);
        m_textEdit.setReadOnly(readOnly);
        m_dialog = std::make_unique<SpellCheckerDialog>(m_textEdit, &m_textEdit);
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

// The words a walk changes everywhere go in as one edit, however many turns
// the walk takes: one undo takes them back, the change the user chose
// another.
void TestSpellCheckerDialog::changeAllIsOneUndoStepAcrossTurns()
{
    QString const filler = QString("hello ").repeated(SpellCheckerDialog::WordsPerTurn);
    QString const text = "wrold " + filler + "wrold " + filler + "wrold";
    Run run(text);
    QCOMPARE(run.word(), QString("wrold"));
    QVERIFY(run.click("Change All"));
    QTRY_COMPARE(run.word(), QString(Complete));
    QString const changed = "world " + filler + "world " + filler + "world";
    QCOMPARE(run.text(), changed);

    QTextDocument& document = *run.textEdit().document();
    document.undo();
    QCOMPARE(run.text(), "world " + filler + "wrold " + filler + "wrold");
    document.undo();
    QCOMPARE(run.text(), text);
    QVERIFY(!document.isUndoAvailable());
}

QTEST_MAIN(TestSpellCheckerDialog)
#include "tst_spellcheckerdialog.moc"
