#include "bodyshowing.h"

#include "editor/documenteditor.h"
#include "gui/abstract/abstracttexteditorview.h"
#include "gui/abstract/textdocument.h"
#include "gui/layoutprobe/documentcopy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

// What an edit of a long list costs in the document editor, where the edit
// is measured first on a copy of the whole list: LongList/Copy/<items>
// copies a document holding a numbered list of that many items of 30 to
// 60 characters whole, as the whole result of an edit is copied
// (DocumentCopy), with Qt's own copy of it beside (clone_ms, for 10,000
// items at most: it takes the square of the list's length);
// LongList/Enter/<items> types Enter at the end of the middle item in the
// editor, shown: the list measured whole through the real layout probe
// (QuorvaneLayoutProbe beside the benchmark) and the edit made (`made`),
// or refused by what the measuring found (the box's words as the label),
// from the key's press to its return, undone after each.

namespace {

using namespace bodyshowing;

QString ListOf(int items)
{
    QString list;
    for (int item = 1; item <= items; ++item) {
        list += QStringLiteral("<li>item %1 %2</li>").arg(item).arg(QStringLiteral("words ").repeated(4 + item % 6));
    }
    return QStringLiteral("<p>Hello</p><ol>%1</ol><p>tail</p>").arg(list);
}

void Copy(benchmark::State& state)
{
    int const items = int(state.range(0));
    TextDocument document(nullptr);
    document.setHtml(ListOf(items));
    for (auto _ : state) {
        std::unique_ptr<QTextDocument> const copy = DocumentCopy::Whole(document);
        benchmark::DoNotOptimize(copy->characterCount());
    }
    if (items <= 10000) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<QTextDocument> const clone(document.clone());
        state.counters["clone_ms"] = Milliseconds(timer);
    }
    state.counters["characters"] = document.characterCount();
}

void Enter(benchmark::State& state)
{
    if (!ProbeFound()) {
        state.SkipWithError("no layout probe beside the benchmark");
        return;
    }
    int const items = int(state.range(0));
    AbstractTextEditorView view(nullptr);
    auto* const editor = new DocumentEditor(&view);
    view.setCentralWidget(editor);
    view.resize(800, 600);
    view.show();
    editor->setFormattingOffered(true);
    editor->document()->setHtml(ListOf(items));
    Settle(500);
    QTextBlock const middle = editor->document()->findBlockByNumber(items / 2);
    // A box that tells the edit was not made is closed, its words kept.
    QString told;
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [&told] {
        if (auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text();
            box->close();
        }
    });
    boxes.start(100);
    for (auto _ : state) {
        editor->document()->clearUndoRedoStacks();
        QTextCursor cursor(middle);
        cursor.movePosition(QTextCursor::EndOfBlock);
        editor->setTextCursor(cursor);
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(editor, Qt::Key_Return);
        state.SetIterationTime(Milliseconds(timer) / 1000);
        bool const made = middle.textList()->count() == items + 1;
        state.counters["made"] = made ? 1 : 0;
        if (made) {
            editor->document()->undo();
        }
        Settle(200);
    }
    if (!told.isEmpty()) {
        // Refused, by what measuring the list whole found.
        state.SetLabel(told.toStdString());
    }
}

void RegisterLongList()
{
    for (int const items : {10000, 50000}) {
        benchmark::RegisterBenchmark(("LongList/Copy/" + std::to_string(items)).c_str(), Copy)
            ->Arg(items)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("LongList/Enter/" + std::to_string(items)).c_str(), Enter)
            ->Arg(items)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return bodyshowing::Main(argc, argv, RegisterLongList);
}
