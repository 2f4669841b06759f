#include "bodyshowing.h"

#include "editor/documenteditor.h"
#include "gui/abstract/abstracttexteditorview.h"
#include "gui/abstract/finddialog.h"
#include "gui/abstract/replacedialog.h"
#include "gui/abstract/replacementedit.h"
#include "gui/dialog/spellcheckerdialog.h"
#include "gui/lib/spellchecker.h"
#include "resources/translations/translations.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QTranslator>

#include <benchmark/benchmark.h>
#include <hunspell.hxx>

#include <functional>
#include <string>
#include <vector>

// What an action over a whole body costs in the document editor, through
// the body gate and the layout probe (in bin/ beside the benchmark), from
// the click to its result, against what its work costs by itself:
//
// ReplaceAll/: Replace All of "word" in ten paragraphs of 80 KB that hold it
// 100,000 times, to the result laid out (the time reported), against the
// same replacement made with QString::replace on the plain text plus one
// layout of the result in a document of the editor's width (baseline_ms,
// ratio). ReplaceAllRefused/<length>: the same with a replacement of that
// many characters, whose result is longer than a body may be: from the
// click to the box that refuses it, the search of the matches included
// (searched_ms: from the click to the search's end), the text unchanged. FindAll/: Find All of the same word, to its
// marks shown, and the dialog's close (close_ms); the marks shown. SelectAll72/ and SelectAllBold/: the whole of that
// body given 72 points, which the probe finds too tall and the editor refuses (refused), or bold, which it makes; to
// the box or the result laid out.
//
// CheckSpelling/: the spell check dialog over 5,000 paragraphs of a hundred
// words that the dictionary the program compiles in
// (/usr/share/hunspell/en_US) knows, walked to its end, against Hunspell's
// own time to check the same words (hunspell_ms, ratio); and over
// paragraphs of one-letter words, which it passes unchecked.
//
// Each reports the longest the window's event loop waited (longest_stall_ms)
// and how much the resident memory grew; Replace All and the formats also
// the longest but the step that lays out the result
// (stall_before_result_ms).

namespace {

using namespace bodyshowing;

QString const Word = QStringLiteral("word");

// Ten paragraphs of 80 KB that hold `Word` 100,000 times.
QString WordBody()
{
    QStringList paragraphs;
    for (int paragraph = 0; paragraph < 10; ++paragraph) {
        paragraphs << QString(Word + QStringLiteral(" ab ")).repeated(10000);
    }
    return paragraphs.join(QLatin1Char('\n'));
}

// The document editor's widget in an editor window of 800 × 600.
class EditorWindow
{
public:
    EditorWindow()
        : m_editor(new DocumentEditor(&m_view))
    {
        m_view.setCentralWidget(m_editor);
        m_view.resize(800, 600);
        m_view.show();
    }

    DocumentEditor& editor() const { return *m_editor; }

    // Puts `text` in as the editor's body and lets the window lay it out;
    // the gate forgets its verdicts, so that the result is measured anew.
    void hold(QString const& text)
    {
        bodygate::BodyGate::Instance().forget();
        m_editor->setPlainText(text);
        m_editor->document()->documentLayout()->documentSize();
        Settle(200);
    }

private:
    AbstractTextEditorView m_view{nullptr};
    DocumentEditor* const m_editor;
};

// One layout of `text`, in plain paragraphs, at the editor's width and in
// its font: the layout of a Replace All's result.
double LayoutMs(QString const& text, DocumentEditor const& editor)
{
    QTextDocument document;
    document.setDefaultFont(editor.document()->defaultFont());
    document.setPlainText(text);
    QElapsedTimer timer;
    timer.start();
    document.setTextWidth(editor.viewport()->width());
    document.documentLayout()->documentSize();
    return Milliseconds(timer);
}

void ReplaceAll(benchmark::State& state)
{
    QString const body = WordBody();
    for (auto _ : state) {
        EditorWindow window;
        window.hold(body);
        DocumentEditor& editor = window.editor();
        QElapsedTimer clock;
        LoopWatch stalls(clock);
        qint64 appliedAt = -1;
        QObject::connect(editor.document(), &QTextDocument::contentsChange,
                         [&clock, &appliedAt] { appliedAt = clock.nsecsElapsed(); });
        PeakWatch memory;
        double totalMs = 0;
        QPointer<QWidget> dialog;
        WhileModal([&editor] { QMetaObject::invokeMethod(&editor, "replaceText"); },
                   [&](QWidget* window) {
                       if (!dialog && qobject_cast<ReplaceDialog*>(window)) {
                           dialog = window;
                           FillReplaceDialog(window, Word, QStringLiteral("term"));
                           clock.start();
                           stalls.start();
                           ClickButton(window, ReplaceDialog::tr("ReplaceAll"));
                           return true;
                       }
                       if (window != dialog || appliedAt < 0) {
                           return true;
                       }
                       totalMs = Milliseconds(clock);
                       stalls.stop();
                       window->close();
                       return false;
                   });
        state.SetIterationTime(totalMs / 1e3);
        QElapsedTimer replacing;
        replacing.start();
        QString const replaced = QString(body).replace(Word, QStringLiteral("term"), Qt::CaseInsensitive);
        double const replaceMs = Milliseconds(replacing);
        double const layoutMs = LayoutMs(replaced, editor);
        if (editor.toPlainText() != replaced) {
            state.SkipWithError("Replace All did not make the replacement");
            return;
        }
        state.counters["replace_ms"] = replaceMs;
        state.counters["layout_ms"] = layoutMs;
        state.counters["baseline_ms"] = replaceMs + layoutMs;
        state.counters["ratio"] = totalMs / (replaceMs + layoutMs);
        state.counters["longest_stall_ms"] = stalls.longestMs();
        state.counters["stall_before_result_ms"] = stalls.longestEndingBeforeMs(appliedAt);
        state.counters["rss_growth_mib"] = memory.growth();
    }
}

void ReplaceAllRefused(benchmark::State& state)
{
    QString const body = WordBody();
    QString const replacement(int(state.range(0)), QLatin1Char('y'));
    for (auto _ : state) {
        EditorWindow window;
        window.hold(body);
        DocumentEditor& editor = window.editor();
        QElapsedTimer clock;
        LoopWatch stalls(clock);
        PeakWatch memory;
        double totalMs = 0;
        double searchedMs = 0;
        bool refused = false;
        QPointer<QWidget> dialog;
        WhileModal([&editor] { QMetaObject::invokeMethod(&editor, "replaceText"); },
                   [&](QWidget* window) {
                       if (!dialog && qobject_cast<ReplaceDialog*>(window)) {
                           dialog = window;
                           FillReplaceDialog(window, Word, replacement);
                           QProgressBar const* const bar = window->findChild<QProgressBar*>();
                           QObject::connect(bar, &QProgressBar::valueChanged,
                                            [&clock, &searchedMs] { searchedMs = Milliseconds(clock); });
                           clock.start();
                           stalls.start();
                           ClickButton(window, ReplaceDialog::tr("ReplaceAll"));
                           return true;
                       }
                       if (QMessageBox* const box = qobject_cast<QMessageBox*>(window)) {
                           totalMs = Milliseconds(clock);
                           stalls.stop();
                           refused = box->text() == ReplacementEdit::tr("ResultTooLong");
                           box->close();
                           return true;
                       }
                       if (window != dialog || totalMs == 0) {
                           return true;
                       }
                       window->close();
                       return false;
                   });
        double const growth = memory.growth();
        if (!refused || editor.toPlainText() != body) {
            state.SkipWithError("Replace All was not refused as longer than a body may be");
            return;
        }
        state.SetIterationTime(totalMs / 1e3);
        state.counters["searched_ms"] = searchedMs;
        state.counters["longest_stall_ms"] = stalls.longestMs();
        state.counters["rss_growth_mib"] = growth;
    }
}

void FindAll(benchmark::State& state)
{
    QString const body = WordBody();
    for (auto _ : state) {
        EditorWindow window;
        window.hold(body);
        DocumentEditor& editor = window.editor();
        QElapsedTimer clock;
        LoopWatch stalls(clock);
        PeakWatch memory;
        double totalMs = 0;
        int marks = 0;
        QElapsedTimer closing;
        QPointer<QWidget> dialog;
        WhileModal([&editor] { QMetaObject::invokeMethod(&editor, "findText"); },
                   [&](QWidget* window) {
                       if (!dialog) {
                           dialog = window;
                           window->findChild<QLineEdit*>()->setText(Word);
                           clock.start();
                           stalls.start();
                           ClickButton(window, SearchDialog::tr("FindAll"));
                           return true;
                       }
                       if (editor.extraSelections().isEmpty()) {
                           return true;
                       }
                       totalMs = Milliseconds(clock);
                       stalls.stop();
                       marks = editor.extraSelections().size();
                       closing.start();
                       window->close();
                       return false;
                   });
        double const closeMs = Milliseconds(closing);
        state.SetIterationTime(totalMs / 1e3);
        state.counters["marks"] = marks;
        state.counters["close_ms"] = closeMs;
        state.counters["longest_stall_ms"] = stalls.longestMs();
        state.counters["rss_growth_mib"] = memory.growth();
    }
}

// The whole body given `format` by the editor's `slot`: made, or refused
// with a box.
void FormatWholeBody(benchmark::State& state, char const* slot, QString const& argument, bool refused)
{
    QString const body = WordBody();
    for (auto _ : state) {
        EditorWindow window;
        window.hold(body);
        DocumentEditor& editor = window.editor();
        editor.selectAll();
        QString const before = editor.document()->toHtml();
        QElapsedTimer clock;
        LoopWatch stalls(clock);
        qint64 appliedAt = -1;
        QObject::connect(editor.document(), &QTextDocument::contentsChange,
                         [&clock, &appliedAt] { appliedAt = clock.nsecsElapsed(); });
        PeakWatch memory;
        bool told = false;
        double boxMs = 0;
        clock.start();
        stalls.start();
        WhileModal(
            [&] {
                if (argument.isEmpty()) {
                    QMetaObject::invokeMethod(&editor, slot, Q_ARG(bool, true));
                } else {
                    QMetaObject::invokeMethod(&editor, slot, Q_ARG(QString, argument));
                }
            },
            [&](QWidget* window) {
                if (!qobject_cast<QMessageBox*>(window)) {
                    return true;
                }
                boxMs = Milliseconds(clock);
                told = true;
                window->close();
                return false;
            });
        // The result laid out, at the next turn.
        QCoreApplication::processEvents();
        double const totalMs = told ? boxMs : Milliseconds(clock);
        stalls.stop();
        bool const changed = editor.document()->toHtml() != before;
        if (told != refused || changed == refused) {
            state.SkipWithError(refused ? "the format was not refused" : "the format was not made");
            return;
        }
        state.SetIterationTime(totalMs / 1e3);
        state.counters["refused"] = refused ? 1 : 0;
        state.counters["longest_stall_ms"] = stalls.longestMs();
        state.counters["stall_before_result_ms"] =
            stalls.longestEndingBeforeMs(appliedAt < 0 ? clock.nsecsElapsed() : appliedAt);
        state.counters["rss_growth_mib"] = memory.growth();
    }
}

// Words of two to six letters that the dictionary knows, in its order.
QStringList KnownWords(Hunspell& engine, int count)
{
    QFile file(QStringLiteral("/usr/share/hunspell/en_US.dic"));
    QStringList words;
    if (!file.open(QIODevice::ReadOnly)) {
        return words;
    }
    file.readLine();
    while (!file.atEnd() && words.size() < count) {
        QString const word = QString::fromUtf8(file.readLine()).section(QLatin1Char('/'), 0, 0).trimmed();
        bool const plain = std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLower(); });
        if (plain && word.size() >= 2 && word.size() <= 6 && engine.spell(word.toStdString())) {
            words << word;
        }
    }
    return words;
}

// 5,000 paragraphs of 100 words, taken in turn from `words`.
QString SpellingBody(QStringList const& words)
{
    QStringList paragraphs;
    int next = 0;
    for (int paragraph = 0; paragraph < 5000; ++paragraph) {
        QStringList line;
        for (int word = 0; word < 100; ++word) {
            line << words.at(next++ % words.size());
        }
        paragraphs << line.join(QLatin1Char(' '));
    }
    return paragraphs.join(QLatin1Char('\n'));
}

void CheckSpelling(benchmark::State& state, bool oneLetter)
{
    SpellChecker& checker = *TheSpellChecker::instance();
    checker.setDictionaryFile(std::string("/usr/share/hunspell/en_US.dic"));
    checker.setAffixFile(std::string("/usr/share/hunspell/en_US.aff"));
    checker.reset();
    Hunspell* const engine = checker.getSpellChecker();
    if (!engine) {
        state.SkipWithError("no dictionary in /usr/share/hunspell");
        return;
    }
    QStringList const words = oneLetter ? QString("a b c d e f g h i j").split(' ') : KnownWords(*engine, 2000);
    QString const body = SpellingBody(words);
    for (auto _ : state) {
        EditorWindow window;
        window.hold(body);
        DocumentEditor& editor = window.editor();
        QElapsedTimer clock;
        LoopWatch stalls(clock);
        PeakWatch memory;
        clock.start();
        stalls.start();
        SpellCheckerDialog dialog(editor, &editor);
        dialog.show();
        QLabel const* const label = dialog.findChild<QLabel*>();
        QString const complete = SpellCheckerDialog::tr("SpellCheckComplete");
        while (label->text() != complete) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        double const totalMs = Milliseconds(clock);
        stalls.stop();
        double const growth = memory.growth();
        // Hunspell's own time for the words the walk checked: those of more
        // than one letter, as UTF-8.
        std::vector<std::string> checked;
        for (QString const& word : body.split(QRegExp(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            if (word.size() > 1) {
                checked.push_back(word.toStdString());
            }
        }
        QElapsedTimer spelling;
        spelling.start();
        int accepted = 0;
        for (std::string const& word : checked) {
            accepted += engine->spell(word) ? 1 : 0;
        }
        double const hunspellMs = Milliseconds(spelling);
        state.SetIterationTime(totalMs / 1e3);
        state.counters["words"] = double(checked.size());
        state.counters["accepted"] = accepted;
        state.counters["hunspell_ms"] = hunspellMs;
        state.counters["ratio"] = hunspellMs > 0 ? totalMs / hunspellMs : 0;
        state.counters["longest_stall_ms"] = stalls.longestMs();
        state.counters["rss_growth_mib"] = growth;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QTranslator translator;
    return bodyshowing::Main(argc, argv, [&translator] {
        // The program's texts, which the dialogs show and the benchmarks
        // look for.
        translations::Install(translator);
        auto const timed = [](benchmark::internal::Benchmark* benchmark) {
            benchmark->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
        };
        timed(benchmark::RegisterBenchmark("ReplaceAll/100000", ReplaceAll));
        timed(benchmark::RegisterBenchmark("ReplaceAllRefused", ReplaceAllRefused)->Arg(1000)->Arg(11000));
        timed(benchmark::RegisterBenchmark("FindAll/100000", FindAll));
        timed(benchmark::RegisterBenchmark("SelectAll72/100000", [](benchmark::State& state) {
            FormatWholeBody(state, "formatFontSize", QStringLiteral("72"), true);
        }));
        timed(benchmark::RegisterBenchmark("SelectAllBold/100000", [](benchmark::State& state) {
            FormatWholeBody(state, "formatBold", QString(), false);
        }));
        timed(benchmark::RegisterBenchmark("CheckSpelling/known-words/5000x100",
                                           [](benchmark::State& state) { CheckSpelling(state, false); }));
        timed(benchmark::RegisterBenchmark("CheckSpelling/one-letter/5000x100",
                                           [](benchmark::State& state) { CheckSpelling(state, true); }));
    });
}
