#include "bodyshowing.h"

#include "gui/body/boundedbody.h"
#include "view/messagebrowserview.h"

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
// final form, formatted or as its text, laid out to its end and painted;
// for bodies of many shapes and sizes up to 8 MiB, the most a body holds,
// each in five forms: in the message browser's preview (preview), in a
// reader window (reader), as three messages of a chain in a reader window
// (chain), taken to its end in a reader window (end), and in the preview
// narrowed as far as its splitter lets it once shown (narrowed). The time
// reported is that of the final form.
// Counters: the milliseconds to setHtml()'s return (set_html_ms), to the
// body first painted (text_shown_ms) and to its final form (final_ms); the
// longest time the window's event loop did not run from setHtml()'s return
// to the final form (longest_stall_ms); whether it ended formatted, and
// whether only the beginning of its text is shown (cut); how much the
// reader's resident memory grew meanwhile (rss_growth_mib; the probe's
// memory is the probe's); the estimate of its layout as a share of the
// budget; narrowed, whether the reader kept the width the body was laid out
// at (width_kept); scrolled to the middle, how long the paint of the screen
// there held the window (middle_stall_ms); and for a body laid out
// formatted after its verdict, the window's own layout to its end
// (layout_cpu_ms, layout_ms, layout_passes, and layout_stall_ms, the longest
// stall from the verdict on).
// Show/<shape>/worst shows the largest body of the shape the gate still
// lets through formatted in a reader window; the search for it (to within
// a quarter, by the gate's verdicts) is not timed. Tall/ shows a body laid
// out formatted just under the tallest height the gate lets through, then
// narrowed; Asked/ asks Show Formatting for a body shown as its text;
// Scrolled/ shows a body in a reader window, then takes it to its middle.
// Bound/ times the bounding alone, on the largest body of a shape.

namespace {

using namespace bodyshowing;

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

// A grey picture of `side` x `side` pixels of `bits` bits each, every row's
// bytes `shade`, as a PNG: written a row at a time, since the picture itself
// would take 400 MB at 20,000.
QByteArray UniformPng(int side, char shade, int bits = 8)
{
    QByteArray header(13, 0);
    qToBigEndian<quint32>(quint32(side), header.data());
    qToBigEndian<quint32>(quint32(side), header.data() + 4);
    header[8] = char(bits); // colour type 0: grey
    QByteArray row((side * bits + 7) / 8 + 1, shade);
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

// Six one-bit pictures of 4096 x 4096 pixels, each its own, below a few
// screens of paragraphs.
QString const& OneBitPictures()
{
    static QString const body = [] {
        QString pictures = Paragraphs(16 * KiB);
        for (char const shade : {'\x00', '\xFF', '\x55', '\xAA', '\x0F', '\xF0'}) {
            pictures += DataPicture("image/png", UniformPng(4096, shade, 1));
        }
        return pictures;
    }();
    return body;
}

// Short paragraphs of Hebrew, Latin, Arabic and Chinese words in turn, in
// about `bytes` of UTF-8.
QString MixedScripts(int bytes)
{
    QStringList const words = {
        QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"), QStringLiteral("lorem ipsum dolor"),
        QStringLiteral("\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645"),
        QStringLiteral("\u4F60\u597D\u4E16\u754C\u6587\u5B57")};
    QStringList paragraphs;
    int size = 0;
    for (int i = 0; size < bytes; ++i) {
        QString paragraph = QStringLiteral("<p>");
        for (int word = 0; word < 12; ++word) {
            paragraph += words.at((i + word) % words.size()) + QLatin1Char(' ');
        }
        paragraph += QStringLiteral("</p>");
        size += paragraph.toUtf8().size();
        if (size <= bytes) {
            paragraphs << paragraph;
        }
    }
    return paragraphs.join(QString());
}

// The three messages of a chain a reader window shows, each with the lines
// over its body as the program writes them, under rules, each with `body`.
QString ChainOfThree(QString const& body)
{
    QString const message = QStringLiteral("<b>From</b>: Doe, Jane<br><b>Created</b>: 4/2/26 10:00 AM<br>"
                                           "<b>Modified</b>: <br><b>Subject</b>: Quarterly plans<br>"
                                           "<b>To</b>: Roe, Richard<br>")
        + body;
    return QStringList{message, message, message}.join(QStringLiteral("<hr>"));
}

// `lines` paragraphs of twenty letters W 2,000 pixels high, each a line a
// pixel high, between 2,000 paragraphs of words above and as many below:
// few characters, laid out at once, the body's first and last screens
// ordinary, and every screen among the letters a second's paint.
QString StackedGlyphs(int lines)
{
    QString const around = QStringLiteral("<p>%1</p>").arg(Words).repeated(2000);
    return around
        + QStringLiteral("<p style=\"margin:0; font-size:2000px; line-height:1px; -qt-line-height-type:fixed\">%1</p>")
              .arg(QString(20, 'W'))
              .repeated(lines)
        + around;
}

enum class Sizing
{
    // make() takes a size in bytes,
    Bytes,
    // a count (of rows, lines or repeats),
    Count,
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
        {"editor-table", [](int rows) { return EditorTable(rows); }, {1000, 5000}, Sizing::Count},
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
        // 291 bytes: 130 words at a font of 60,000 pixels.
        {"huge-font-words",
         [](int words) { return "<p style=font-size:60000px>" + QStringLiteral("W ").repeated(words) + "</p>"; },
         {130},
         Sizing::Count},
        // Lines 999 times their height: past Qt's tallest page at 530.
        {"line-height-999",
         [](int lines) {
             return "<p style=\"line-height:999\">" + QStringLiteral("x<br>").repeated(lines - 1) + "x</p>";
         },
         {515, 530},
         Sizing::Count},
        {"wide-run", [](int bytes) { return QString(bytes, 'W'); }, {6 * MiB}},
        {"wide-words", [](int bytes) { return Filled(QString(), "W ", QString(), bytes); }, {6 * MiB}},
        {"ampersand-run", [](int count) { return "&" + QString(count, 'a'); }, {300000, 1000000}, Sizing::Count},
        {"mixed-scripts", MixedScripts, {8 * MiB}},
        {"nested3", [](int bytes) { return Nested(3, WordsOf(bytes)); }, {800 * 1000, 1000 * 1000}},
        {"nested2", [](int bytes) { return Nested(2, WordsOf(bytes)); }, {1200 * 1000}},
        {"one-bit-pictures", [](int) { return OneBitPictures(); }, {6}, Sizing::Fixed},
        // Every line at the top of the paragraph, 80,000 words at 700
        // pixels drawn over one another on the first screen.
        {"zero-line-height",
         [](int words) {
             return "<p style=\"font-size:700px; line-height:0; -qt-line-height-type:fixed\">"
                 + QStringLiteral("W ").repeated(words) + "</p>";
         },
         {80000},
         Sizing::Count},
        {"stacked-glyphs", StackedGlyphs, {1200}, Sizing::Count},
    };
    return shapes;
}

// The message browser's preview, as the window lays it out at its size
// when first opened, and the narrowest its splitter lets the user make it.
struct PreviewGeometry
{
    QSize size;
    int narrowestWidth = 0;
};

PreviewGeometry const& Preview()
{
    static PreviewGeometry const geometry = [] {
        MessageBrowserView window;
        window.show();
        Settle(200);
        auto const* const preview = window.findChild<TextReader*>();
        return PreviewGeometry{preview->size(), qMax(preview->minimumWidth(), preview->minimumSizeHint().width())};
    }();
    return geometry;
}

enum class Form
{
    Preview,
    Reader,
    Chain,
    End,
    Narrowed
};

struct FormName
{
    Form form;
    char const* name;
};

FormName const Forms[] = {
    {Form::Preview, "preview"}, {Form::Reader, "reader"},     {Form::Chain, "chain"},
    {Form::End, "end"},         {Form::Narrowed, "narrowed"},
};

Viewing ViewingOf(Form form)
{
    Viewing viewing;
    switch (form) {
    case Form::Preview:
        viewing.size = Preview().size;
        viewing.preview = true;
        break;
    case Form::Narrowed:
        viewing.size = Preview().size;
        viewing.preview = true;
        viewing.narrowedWidth = Preview().narrowestWidth;
        break;
    case Form::End:
        viewing.toEnd = true;
        break;
    case Form::Reader:
    case Form::Chain:
        break;
    }
    return viewing;
}

QString ShownIn(Form form, QString const& body)
{
    return form == Form::Chain ? ChainOfThree(body) : body;
}

void ShowBody(benchmark::State& state, std::string const& name, QString const& body, Viewing const& viewing)
{
    if (!ProbeFound()) {
        state.SkipWithError("no layout probe beside the benchmark");
        return;
    }
    Showing showing;
    for (auto _ : state) {
        showing = Show(body, name, viewing);
        state.SetIterationTime(showing.finalMs / 1e3);
    }
    state.counters["set_html_ms"] = showing.setHtmlMs;
    state.counters["text_shown_ms"] = showing.textShownMs;
    state.counters["final_ms"] = showing.finalMs;
    // 0: not in its final form after a minute.
    state.counters["decided"] = showing.decided ? 1 : 0;
    state.counters["longest_stall_ms"] = showing.longestStallMs;
    state.counters["formatted"] = showing.formatted ? 1 : 0;
    state.counters["cut"] = showing.cut ? 1 : 0;
    state.counters["rss_growth_mib"] = showing.growthMiB;
    if (viewing.toMiddle) {
        state.counters["middle_stall_ms"] = showing.middleStallMs;
    }
    state.counters["bytes"] = body.toUtf8().size();
    state.counters["width"] = viewing.narrowedWidth > 0 ? viewing.narrowedWidth : viewing.size.width();
    state.counters["budget_share"] = bodygate::LayoutCostOf(body) / bodygate::LayoutBudget;
    if (viewing.narrowedWidth > 0) {
        state.counters["width_kept"] = showing.widthKept ? 1 : 0;
    }
    if (viewing.formattingAsked) {
        state.counters["asked_formatted"] = showing.askedFormatted ? 1 : 0;
    }
    if (showing.layoutMs > 0) {
        state.counters["layout_cpu_ms"] = showing.layoutProcessorMs;
        state.counters["layout_ms"] = showing.layoutMs;
        state.counters["layout_passes"] = showing.layoutPasses;
        state.counters["layout_stall_ms"] = showing.layoutStallMs;
    }
}

// The largest size of the shape, up to 8 MiB, that the gate still lets
// through formatted in a reader window, or 0 for none down to 1 KiB:
// halved from 8 MiB until one is, then bisected to within a quarter. Near
// the probe's limit the verdict depends on the machine and its load.
int LargestFormatted(Shape const& shape)
{
    auto const formatted = [&shape](int bytes) {
        bool verdict = false;
        CheckThroughGate(shape.make(bytes), verdict);
        return verdict;
    };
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

// About 5 MB of paragraphs of 1,000 letters W each, at a font of `points`.
QString TallParagraphs(double points)
{
    return QStringLiteral("<div style=\"font-size:%1pt\">").arg(points, 0, 'f', 2)
        + Filled(QString(), "<p>" + QString(1000, 'W') + "</p>", QString(), 5 * 1000 * 1000) + "</div>";
}

// Paragraphs of W laid out formatted in a reader window just under the
// tallest height the gate lets through, at the largest font (to a
// hundredth of a point) that keeps them under it; then the reader narrowed
// by 35 pixels, where they would be taller. The search is not timed.
void TallNarrowed(benchmark::State& state, std::string const& name)
{
    if (!ProbeFound()) {
        state.SkipWithError("no layout probe beside the benchmark");
        return;
    }
    Viewing viewing;
    auto const under = [&viewing](double points) {
        layoutprobe::Measurement const measured = Measure(TallParagraphs(points), viewing.size);
        return measured.verdict == layoutprobe::Verdict::Within
            && measured.height < bodygate::BodyGate::MaximumScreenHeight;
    };
    double low = 4;
    double high = 32;
    while (high - low > 0.01) {
        double const middle = (low + high) / 2;
        (under(middle) ? low : high) = middle;
    }
    QString const body = TallParagraphs(low);
    viewing.narrowedWidth = viewing.size.width() - 35;
    layoutprobe::Measurement const wide = Measure(body, viewing.size);
    layoutprobe::Measurement const narrowed = Measure(body, QSize(viewing.narrowedWidth, viewing.size.height()));
    state.counters["points"] = low;
    state.counters["height"] = wide.height;
    state.counters["probe_cpu_ms"] = wide.cpuMilliseconds;
    // 0 where the probe did not lay it out.
    state.counters["height_narrowed"] = narrowed.height;
    ShowBody(state, name, body, viewing);
}

// Registers a benchmark that shows a body once, timed by hand; `show` is
// given the benchmark's name.
void RegisterShowing(std::string const& name, std::function<void(benchmark::State&, std::string const&)> const& show)
{
    benchmark::RegisterBenchmark(name.c_str(), [name, show](benchmark::State& state) { show(state, name); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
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
            RegisterShowing(std::string("Show/") + shape.name + "/worst/reader",
                            [&shape](benchmark::State& state, std::string const& name) {
                                int const bytes = LargestFormatted(shape);
                                if (bytes == 0) {
                                    state.SkipWithError("shown as its text at every size");
                                    return;
                                }
                                ShowBody(state, name, shape.make(bytes), Viewing());
                            });
        }
        for (int const size : shape.sizes) {
            for (FormName const& form : Forms) {
                RegisterShowing(std::string("Show/") + shape.name + "/" + std::to_string(size) + "/" + form.name,
                                [&shape, size, form](benchmark::State& state, std::string const& name) {
                                    ShowBody(state, name, ShownIn(form.form, shape.make(size)), ViewingOf(form.form));
                                });
            }
        }
    }
    RegisterShowing("Tall/w-paragraphs/narrowed-35", TallNarrowed);
    RegisterShowing("Scrolled/stacked-glyphs/1200/middle", [](benchmark::State& state, std::string const& name) {
        Viewing viewing;
        viewing.toMiddle = true;
        ShowBody(state, name, StackedGlyphs(1200), viewing);
    });
    RegisterShowing("Asked/editor-table/5000/reader", [](benchmark::State& state, std::string const& name) {
        Viewing viewing;
        viewing.formattingAsked = true;
        ShowBody(state, name, EditorTable(5000), viewing);
    });
}

} // namespace

int main(int argc, char** argv)
{
    return bodyshowing::Main(argc, argv, RegisterShapes);
}
