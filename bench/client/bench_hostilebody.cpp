#include "gui/abstract/textdocument.h"
#include "gui/abstract/textreader.h"
#include "gui/body/boundedbody.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

// What a user waits for when a window shows a body (Show/): the body bound,
// read into the reader, laid out to its end and its first screen painted,
// for bodies of many shapes and sizes up to 8 MiB, the most a body holds.
// Counters: the milliseconds of each step, whether the reader showed the
// body's text only, and the estimate of its layout as a share of the
// budget. Show/<shape>/largest-formatted shows the largest body of the
// shape that is still shown with its formatting, the shape's worst below
// 8 MiB; the search for it is not timed. Bound/ times the bounding alone,
// on the largest body of a shape.

namespace {

int const KiB = 1024;
int const MiB = 1024 * KiB;

QString const Words = QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor ");

// `head`, as many `unit`s as fit, and `tail`, in about `bytes` characters.
QString Filled(QString const& head, QString const& unit, QString const& tail, int bytes)
{
    int const count = qMax(1, (bytes - head.size() - tail.size()) / unit.size());
    QString body;
    body.reserve(head.size() + count * unit.size() + tail.size());
    body += head;
    for (int i = 0; i < count; ++i) {
        body += unit;
    }
    body += tail;
    return body;
}

QString WordsOf(int bytes)
{
    return Filled(QString(), Words, QString(), bytes);
}

QString Nested(int depth, QString const& inner)
{
    return QStringLiteral("<table><tr><td>").repeated(depth) + inner
        + QStringLiteral("</td></tr></table>").repeated(depth);
}

// The editor's own markup for lines of words, about `bytes` long.
QString EditorParagraphs(int bytes)
{
    QTextDocument probe;
    probe.setPlainText(Words);
    int const perLine = probe.toHtml("utf-8").size() - 400;
    QStringList lines;
    for (int i = 0; i < qMax(1, bytes / qMax(1, perLine)); ++i) {
        lines << Words;
    }
    QTextDocument document;
    document.setPlainText(lines.join('\n'));
    return document.toHtml("utf-8");
}

// The editor's own markup for a table of rows of ten cells of two words.
QString EditorTable(int rows)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextTable* const table = cursor.insertTable(rows, 10);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 10; ++column) {
            table->cellAt(row, column).firstCursorPosition().insertText(QStringLiteral("dolor sit"));
        }
    }
    return document.toHtml("utf-8");
}

struct Shape
{
    char const* name;
    std::function<QString(int bytes)> make;
    std::vector<int> sizes;
    // Whether make() takes a size in bytes (rather than a count of rows).
    bool bytesSized = true;
};

std::vector<Shape> const& Shapes()
{
    std::vector<int> const sweep = {64 * KiB, 256 * KiB, 1 * MiB, 8 * MiB};
    static std::vector<Shape> const shapes = {
        {"paragraphs",
         [](int bytes) { return Filled(QString(), "<p>" + Words + Words + "</p>\n", QString(), bytes); },
         {1 * MiB, 8 * MiB}},
        {"editor-paragraphs", EditorParagraphs, {1 * MiB, 8 * MiB}},
        {"editor-table", [](int rows) { return EditorTable(rows); }, {1000, 5000}, false},
        {"table",
         [](int bytes) {
             return Filled("<table border=\"1\">", "<tr>" + QStringLiteral("<td>dolor sit</td>").repeated(10) + "</tr>",
                           "</table>", bytes);
         },
         {190 * KiB, 1 * MiB, 8 * MiB}},
        {"nested8", [](int bytes) { return Nested(8, WordsOf(bytes)); }, {16 * KiB, 64 * KiB, 200 * KiB}},
        {"nested5", [](int bytes) { return Nested(5, WordsOf(bytes)); }, {64 * KiB, 200 * KiB, 1 * MiB}},
        {"styles",
         [](int bytes) {
             int const rules = bytes / 20;
             return "<style>" + QStringLiteral("*{color:red}").repeated(rules) + "</style>"
                 + QStringLiteral("<b>x</b>").repeated(rules);
         },
         {30 * KiB, 120 * KiB, 1 * MiB, 8 * MiB}},
        {"cells",
         [](int bytes) {
             return Filled("<table>", "<tr>" + QStringLiteral("<td>x</td>").repeated(10) + "</tr>", "</table>", bytes);
         },
         sweep},
        {"wide-row", [](int bytes) { return Filled("<table><tr>", "<td>x</td>", "</tr></table>", bytes); }, sweep},
        {"run-in-a-cell", [](int bytes) { return "<table><tr><td>" + QString(bytes, 'x') + "</td></tr></table>"; },
         sweep},
        {"run-in-nested8", [](int bytes) { return Nested(8, QString(bytes, 'x')); }, {16 * KiB, 64 * KiB, 256 * KiB}},
        {"run", [](int bytes) { return QString(bytes, 'x'); }, sweep},
        {"one-paragraph", [](int bytes) { return WordsOf(bytes); }, sweep},
        {"sibling-nests", [](int bytes) { return Filled(QString(), Nested(8, Words), QString(), bytes); }, sweep},
        {"deep-lists",
         [](int bytes) {
             return Filled(QString(),
                           QStringLiteral("<ul><li>x").repeated(30) + QStringLiteral("</li></ul>").repeated(30),
                           QString(), bytes);
         },
         sweep},
        {"long-list", [](int bytes) { return Filled("<ol>", "<li>x</li>", "</ol>", bytes); }, sweep},
        {"inline-nesting",
         [](int bytes) {
             return Filled(QString(),
                           QStringLiteral("<b><i><u><s>").repeated(7) + "x"
                               + QStringLiteral("</s></u></i></b>").repeated(7),
                           QString(), bytes);
         },
         sweep},
        {"formats",
         [](int bytes) {
             QString body;
             for (int i = 0; body.size() < bytes; ++i) {
                 body +=
                     QStringLiteral("<span style=\"color:#%1\">x</span>").arg(i & 0xFFFFFF, 6, 16, QLatin1Char('0'));
             }
             return body;
         },
         sweep},
        {"direction-marks",
         [](int bytes) {
             return Filled(QString(), QStringLiteral("ab\u200Fcd\u200E\u202Bef\u202Agh\u202C\u202C "), QString(),
                           bytes);
         },
         sweep},
        {"isolates",
         [](int bytes) { return Filled(QString(), QStringLiteral("ab\u2067cd\u2066ef "), QString(), bytes); }, sweep},
        {"mixed-rtl",
         [](int bytes) {
             return Filled(QString(), QStringLiteral("word \u05E9\u05DC\u05D5\u05DD 12 "), QString(), bytes);
         },
         sweep},
        {"long-attribute", [](int bytes) { return "<p title=\"" + QString(bytes, 'a') + "\">x</p>"; }, sweep},
        {"style-attributes",
         [](int bytes) {
             return Filled(QString(), "<span style=\"color:red;font-weight:bold;margin:1px\">x</span>", QString(),
                           bytes);
         },
         sweep},
        {"pre", [](int bytes) { return Filled("<pre>", Words + "\n", "</pre>", bytes); }, sweep},
        {"breaks", [](int bytes) { return Filled(QString(), "x<br>", QString(), bytes); }, sweep},
        {"entities", [](int bytes) { return Filled(QString(), "&amp;&eacute;&#x41;&lt; ", QString(), bytes); }, sweep},
        {"huge-images",
         [](int bytes) {
             return Filled(QString(), "<img width=\"30000\" height=\"30000\" src=\"pictures:none.png\">", QString(),
                           bytes);
         },
         {1 * KiB, 4 * KiB, 8 * KiB, 16 * KiB, 64 * KiB}},
        {"rules", [](int bytes) { return Filled(QString(), "<hr>", QString(), bytes); }, sweep},
        {"huge-font",
         [](int bytes) { return Filled(QString(), "<span style=\"font-size:2000pt\">W</span>", QString(), bytes); },
         {1 * KiB, 64 * KiB}},
        {"tiny-font", [](int bytes) { return "<p style=\"font-size:1px\">" + WordsOf(bytes) + "</p>"; }, sweep},
        {"column-span",
         [](int bytes) { return Filled("<table>", "<tr><td colspan=\"100000\">x</td></tr>", "</table>", bytes); },
         {1 * KiB, 64 * KiB}},
        {"row-span",
         [](int bytes) { return Filled("<table>", "<tr><td rowspan=\"100000\">x</td></tr>", "</table>", bytes); },
         {1 * KiB, 64 * KiB}},
        {"nested30",
         [](int bytes) { return Filled(QString(), Nested(30, "x"), QString(), bytes); },
         {64 * KiB, 8 * MiB}},
        {"nested8-siblings-deep",
         [](int bytes) { return Nested(7, Filled(QString(), Nested(1, Words), QString(), bytes)); },
         {16 * KiB, 64 * KiB, 8 * MiB}},
        {"short-paragraphs", [](int bytes) { return Filled(QString(), "<p>x</p>", QString(), bytes); }, sweep},
        {"grid",
         [](int bytes) {
             return Filled("<table><tr>" + QStringLiteral("<td>x").repeated(300), "<tr><td>x", "</table>", bytes);
         },
         {1 * KiB, 4 * KiB, 64 * KiB}},
        {"style-reread",
         [](int bytes) {
             return "<style>" + QStringLiteral("*{color:red}").repeated(16) + QStringLiteral("</x>").repeated(bytes / 8)
                 + QStringLiteral("<b>x</b> ").repeated(bytes / 18);
         },
         {2 * KiB, 4 * KiB, 64 * KiB, 1 * MiB}},
        // The same with a table, whose nesting the bound checks by a reading
        // of its own.
        {"style-reread-table",
         [](int bytes) {
             return "<style>" + QStringLiteral("*{color:red}").repeated(16) + QStringLiteral("</x>").repeated(bytes / 8)
                 + QStringLiteral("<b>x</b> ").repeated(bytes / 18) + "<table><tr><td>x</td></tr></table>";
         },
         {2 * KiB, 4 * KiB, 64 * KiB, 1 * MiB}},
        {"nowrap", [](int bytes) { return "<p style=\"white-space:nowrap\">" + WordsOf(bytes) + "</p>"; }, sweep},
        {"tall-margins",
         [](int bytes) { return Filled(QString(), "<p style=\"margin-top:30000px\">x</p>", QString(), bytes); },
         {1 * KiB, 16 * KiB, 64 * KiB}},
        {"narrow-margins", [](int bytes) { return "<p style=\"margin-left:100000px\">" + WordsOf(bytes) + "</p>"; },
         sweep},
    };
    return shapes;
}

double Milliseconds(QElapsedTimer& timer)
{
    double const elapsed = timer.nsecsElapsed() / 1e6;
    timer.restart();
    return elapsed;
}

void ShowBody(benchmark::State& state, QString const& body)
{
    double read = 0;
    double layout = 0;
    double paint = 0;
    bool textOnly = false;
    for (auto _ : state) {
        TextReader reader(nullptr);
        reader.resize(800, 600);
        reader.show();
        QElapsedTimer timer;
        timer.start();
        reader.setHtml(body);
        read += Milliseconds(timer);
        benchmark::DoNotOptimize(reader.document()->documentLayout()->documentSize());
        layout += Milliseconds(timer);
        QImage screen(reader.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        reader.viewport()->render(&screen);
        paint += Milliseconds(timer);
        textOnly = reader.isShowingTextOnly();
    }
    double const runs = state.iterations();
    state.counters["read_ms"] = read / runs;
    state.counters["layout_ms"] = layout / runs;
    state.counters["paint_ms"] = paint / runs;
    state.counters["text_only"] = textOnly ? 1 : 0;
    state.counters["bytes"] = body.toUtf8().size();
    state.counters["budget_share"] = bodygate::LayoutCostOf(body) / bodygate::LayoutBudget;
}

// The largest size of the shape, up to 8 MiB, that is still shown with its
// formatting: where the shape costs the most, short of being shown as its
// text only. Found by halving the interval, to within 1/64.
int LargestFormatted(Shape const& shape)
{
    auto const formatted = [&shape](int bytes) { return !bodygate::Bounded(shape.make(bytes)).textOnly; };
    int low = 0;
    int high = 8 * MiB;
    if (formatted(high)) {
        return high;
    }
    while (high - low > qMax(64, low / 64)) {
        int const middle = low + (high - low) / 2;
        (formatted(middle) ? low : high) = middle;
    }
    return low;
}

// The one reading of the markup that bounds a body, alone.
void BoundBody(benchmark::State& state, QString const& body)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(bodygate::Bounded(body));
    }
    state.counters["bytes"] = body.toUtf8().size();
}

void RegisterShapes()
{
    for (Shape const& shape : Shapes()) {
        int const largest = shape.sizes.back();
        std::string const bound = std::string("Bound/") + shape.name + "/" + std::to_string(largest);
        benchmark::RegisterBenchmark(bound.c_str(), [&shape, largest](benchmark::State& state) {
            BoundBody(state, shape.make(largest));
        })->Unit(benchmark::kMillisecond);
        if (shape.bytesSized) {
            std::string const name = std::string("Show/") + shape.name + "/largest-formatted";
            benchmark::RegisterBenchmark(name.c_str(),
                                         [&shape](benchmark::State& state) {
                                             int const bytes = LargestFormatted(shape);
                                             ShowBody(state, shape.make(bytes));
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
        }
        for (int const bytes : shape.sizes) {
            std::string const name = std::string("Show/") + shape.name + "/" + std::to_string(bytes);
            benchmark::RegisterBenchmark(
                name.c_str(), [&shape, bytes](benchmark::State& state) { ShowBody(state, shape.make(bytes)); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    RegisterShapes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
