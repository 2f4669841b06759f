#include "bodyshowing.h"

#include "gui/body/boundedbody.h"

#include <QApplication>
#include <QByteArray>
#include <QtEndian>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <functional>
#include <vector>

// What a user waits for when a window shows a body (Show/): the body bound
// and read into a reader through the body gate, which has it laid out in
// the layout probe first; the text shown meanwhile; and the body in its
// final form, formatted or as its text, laid out to its end and its first
// screen painted; for bodies of many shapes and sizes up to 8 MiB, the
// most a body holds. The time reported is that of the final form.
// Counters: the milliseconds to setHtml()'s return (set_html_ms), to the
// body first shown (text_shown_ms) and to its final form (final_ms);
// whether it ended formatted; how much the reader's resident memory grew
// meanwhile (rss_growth_mib; the probe's memory is the probe's); and the
// estimate of its layout as a share of the budget. Show/<shape>/worst
// shows the largest body of the shape the gate still lets through
// formatted, where the shape costs the reader the most; the search for it
// (to within a quarter, by showing bodies) is not timed. Bound/ times the
// bounding alone, on the largest body of a shape.

namespace {

using namespace bodyshowing;

QString Nested(int depth, QString const& inner)
{
    return QStringLiteral("<table><tr><td>").repeated(depth) + inner
        + QStringLiteral("</td></tr></table>").repeated(depth);
}

QByteArray Chunk(char const* type, QByteArray const& data)
{
    QByteArray chunk(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += type;
    chunk += data;
    QByteArray crc(4, Qt::Uninitialized);
    qToBigEndian<quint32>(
        quint32(crc32(0, reinterpret_cast<Bytef const*>(chunk.constData() + 4), uInt(chunk.size() - 4))), crc.data());
    return chunk + crc;
}

// A grey picture of `side` x `side` pixels in one shade, as a PNG: written
// a row at a time, since the picture itself would take 400 MB at 20,000.
QByteArray UniformPng(int side, char shade)
{
    QByteArray header(13, 0);
    qToBigEndian<quint32>(quint32(side), header.data());
    qToBigEndian<quint32>(quint32(side), header.data() + 4);
    header[8] = 8; // bits per sample; colour type 0: grey
    QByteArray row(side + 1, shade);
    row[0] = 0; // no filter
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    QByteArray compressed;
    QByteArray out(1 << 16, Qt::Uninitialized);
    for (int y = 0; y < side; ++y) {
        stream.next_in = reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = uInt(row.size());
        int const flush = y + 1 == side ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, flush);
            compressed.append(out.constData(), out.size() - int(stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", compressed)
        + Chunk("IEND", QByteArray());
}

QString DataPicture(QByteArray const& type, QByteArray const& content)
{
    return "<img src=\"data:" + QString::fromLatin1(type) + ";base64," + QString::fromLatin1(content.toBase64())
        + "\">";
}

// One picture of 16,000 x 16,000 pixels drawn from a few bytes of SVG.
QString SvgPicture()
{
    return DataPicture("image/svg+xml",
                       "<svg xmlns='http://www.w3.org/2000/svg' width='16000' height='16000'>"
                       "<rect width='16000' height='16000'/></svg>");
}

// Two pictures of 20,000 x 20,000 pixels in about 1 MB of markup.
QString const& PngPictures()
{
    static QString const body =
        DataPicture("image/png", UniformPng(20000, char(0xFF))) + DataPicture("image/png", UniformPng(20000, 0));
    return body;
}

enum class Sizing
{
    // make() takes a size in bytes,
    Bytes,
    // a count of rows,
    Rows,
    // or nothing: the body is one.
    Fixed
};

struct Shape
{
    char const* name;
    std::function<QString(int bytes)> make;
    std::vector<int> sizes;
    Sizing sizing = Sizing::Bytes;
};

std::vector<Shape> const& Shapes()
{
    std::vector<int> const sweep = {64 * KiB, 256 * KiB, 1 * MiB, 8 * MiB};
    static std::vector<Shape> const shapes = {
        {"paragraphs", Paragraphs, {1 * MiB, 8 * MiB}},
        {"editor-paragraphs", EditorParagraphs, {1 * MiB, 8 * MiB}},
        {"editor-table", [](int rows) { return EditorTable(rows); }, {1000, 5000}, Sizing::Rows},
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
        // Tables of one cell floated beside one another.
        {"floats",
         [](int bytes) {
             return Filled(QString(), "<table style=\"float:left\"><tr><td>x</td></tr></table>", QString(), bytes);
         },
         {64 * KiB, 5000 * 53}},
        {"svg-picture", [](int) { return SvgPicture(); }, {210}, Sizing::Fixed},
        {"png-pictures", [](int) { return PngPictures(); }, {1 * MiB}, Sizing::Fixed},
    };
    return shapes;
}

void ShowBody(benchmark::State& state, QString const& body)
{
    if (!ProbeFound()) {
        state.SkipWithError("no layout probe beside the benchmark");
        return;
    }
    Showing total;
    bool formatted = true;
    bool decided = true;
    for (auto _ : state) {
        Showing const showing = ShowThroughGate(body);
        state.SetIterationTime(showing.finalMs / 1e3);
        total.setHtmlMs += showing.setHtmlMs;
        total.textShownMs += showing.textShownMs;
        total.finalMs += showing.finalMs;
        total.growthMiB = std::max(total.growthMiB, showing.growthMiB);
        formatted = formatted && showing.formatted;
        decided = decided && showing.decided;
    }
    if (!decided) {
        state.SkipWithError("the body was still being measured after two minutes");
    }
    double const runs = double(state.iterations());
    state.counters["set_html_ms"] = total.setHtmlMs / runs;
    state.counters["text_shown_ms"] = total.textShownMs / runs;
    state.counters["final_ms"] = total.finalMs / runs;
    state.counters["formatted"] = formatted ? 1 : 0;
    state.counters["rss_growth_mib"] = total.growthMiB;
    state.counters["bytes"] = body.toUtf8().size();
    state.counters["budget_share"] = bodygate::LayoutCostOf(body) / bodygate::LayoutBudget;
}

// The largest size of the shape, up to 8 MiB, that the gate still lets
// through formatted, or 0 for none down to 1 KiB: halved from 8 MiB until
// one is, then bisected to within a quarter. Near the probe's limit the
// verdict depends on the machine and its load.
int LargestFormatted(Shape const& shape)
{
    auto const formatted = [&shape](int bytes) { return ShowThroughGate(shape.make(bytes)).formatted; };
    int high = 8 * MiB;
    if (formatted(high)) {
        return high;
    }
    int low = high / 2;
    while (!formatted(low)) {
        high = low;
        low /= 2;
        if (low < KiB) {
            return 0;
        }
    }
    while (high - low > low / 4) {
        int const middle = low + (high - low) / 2;
        (formatted(middle) ? low : high) = middle;
    }
    return low;
}

// The one reading of the markup that bounds a body, alone.
void BoundBody(benchmark::State& state, QString const& body)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(bodygate::Bounded(body, bodygate::Layout::Measured));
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
        if (shape.sizing == Sizing::Bytes) {
            std::string const name = std::string("Show/") + shape.name + "/worst";
            benchmark::RegisterBenchmark(name.c_str(),
                                         [&shape](benchmark::State& state) {
                                             int const bytes = LargestFormatted(shape);
                                             if (bytes == 0) {
                                                 state.SkipWithError("shown as its text at every size");
                                                 return;
                                             }
                                             ShowBody(state, shape.make(bytes));
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(3);
        }
        for (int const bytes : shape.sizes) {
            std::string const name = std::string("Show/") + shape.name + "/" + std::to_string(bytes);
            benchmark::RegisterBenchmark(
                name.c_str(), [&shape, bytes](benchmark::State& state) { ShowBody(state, shape.make(bytes)); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(shape.sizing == Sizing::Fixed ? 3 : 1);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    return bodyshowing::Main(argc, argv, RegisterShapes);
}
