/*
 * Builds one LayoutRequest per run and gives it either to a LayoutProbe, whose answer arrives as a
 * signal, or to a QTextDocument in this process, so both timings cover the same body. RoundTrip
 * turns the asynchronous job into a blocking call by spinning an event loop. StartUp goes beneath
 * LayoutProbe and drives a ProbeProcess itself. The QGuiApplication made in main has to exist
 * before the benchmarks run, as they need it for fonts and event loops.
 */
#include "gui/body/bodygate.h"
#include "gui/layoutprobe/layoutprobe.h"
#include "gui/layoutprobe/probeprocess.h"

#include <QAbstractTextDocumentLayout>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <chrono>

// What it costs to have a body laid out in the layout probe first: the
// round trip of a body through a probe started and warm (Probe/), against
// laying the same body out and painting its first screen in the process
// itself, as the probe does (InProcess/); and the start of a probe to its
// word that it is ready (StartUp). Counter probe_cpu_ms: the processor time
// the probe reports for the layout.

namespace {

using namespace layoutprobe;

qint64 const MemoryLimit = 1024LL * 1024 * 1024;

QString const Words = QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor ");

// Paragraphs of words with a bold and an italic word, and a small table, in
// about `bytes`.
QString Paragraphs(int bytes)
{
    QString const paragraph =
        QStringLiteral("<p>") + Words.repeated(5) + QStringLiteral("<b>bold</b> <i>words</i></p>");
    QString body = QStringLiteral("<table border=\"1\"><tr><td>one</td><td>two</td></tr></table>");
    // The text is ASCII, so size() counts bytes here. The body ends with the first paragraph to
    // reach the target: the table is 59 characters and a paragraph 416, so 4096 asks for ten
    // paragraphs and gives 4219.
    while (body.size() < bytes) {
        body += paragraph;
    }
    return body;
}

LayoutRequest ScreenRequest(int bytes)
{
    LayoutRequest request;
    request.textWidth = 800;
    request.viewportHeight = 600;
    request.dotsPerInch = 96;
    request.defaultFont = QFont(QStringLiteral("Verdana"), 10).toString();
    request.html = Paragraphs(bytes);
    // Taken from BodyGate rather than written as a number, so the benchmark follows a change of
    // that limit.
    request.screenPaintTimeLimit = int(bodygate::BodyGate::ScreenPaintTimeLimit.count());
    return request;
}

// Blocks until the job reports. The finished signal has to come while the loop runs, since a
// quit() before exec() is lost and the call would hang.
Measurement RoundTrip(LayoutProbe& probe, LayoutRequest const& request)
{
    std::unique_ptr<LayoutJob> const job = probe.measure(request, std::chrono::minutes(10), std::chrono::minutes(10));
    Measurement measured;
    QEventLoop loop;
    QObject::connect(job.get(), &LayoutJob::finished, &loop, [&](Measurement const& measurement) {
        measured = measurement;
        loop.quit();
    });
    loop.exec();
    return measured;
}

void Probe(benchmark::State& state)
{
    LayoutRequest const request = ScreenRequest(int(state.range(0)));
    LayoutProbe probe(LayoutProbe::DefaultProgram(), MemoryLimit);
    // An untimed first trip, so that the loop below meets a probe that has already laid this body
    // out.
    if (RoundTrip(probe, request).verdict != Verdict::Within) {
        state.SkipWithError("the probe did not lay the body out");
        return;
    }
    double probeMilliseconds = 0;
    for (auto _ : state) {
        probeMilliseconds += RoundTrip(probe, request).cpuMilliseconds;
    }
    // The mean over the timed trips; the trip before the loop is not in the sum.
    state.counters["probe_cpu_ms"] = probeMilliseconds / double(state.iterations());
    state.counters["bytes"] = request.html.toUtf8().size();
}

void InProcess(benchmark::State& state)
{
    LayoutRequest const request = ScreenRequest(int(state.range(0)));
    for (auto _ : state) {
        QTextDocument document;
        QFont font;
        font.fromString(request.defaultFont);
        document.setDefaultFont(font);
        // QImage takes its resolution per metre: 96 / 0.0254 is 3779.5, rounded to 3780.
        int const dotsPerMeter = qRound(request.dotsPerInch / 0.0254);
        // One pixel is enough, as this image gives the layout its resolution and is not painted
        // on.
        QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
        device.setDotsPerMeterX(dotsPerMeter);
        device.setDotsPerMeterY(dotsPerMeter);
        document.documentLayout()->setPaintDevice(&device);
        document.setTextWidth(request.textWidth);
        document.setHtml(request.html);
        // Asking for the size makes Qt finish the layout of the whole document, beyond the first
        // screen.
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
        QImage screen(request.textWidth, request.viewportHeight, QImage::Format_ARGB32_Premultiplied);
        screen.setDotsPerMeterX(dotsPerMeter);
        screen.setDotsPerMeterY(dotsPerMeter);
        screen.fill(Qt::white);
        QPainter painter(&screen);
        // The rectangle clips the painting to the first screen, however long the body is.
        document.drawContents(&painter, QRectF(0, 0, request.textWidth, request.viewportHeight));
    }
    state.counters["bytes"] = request.html.toUtf8().size();
}

void StartUp(benchmark::State& state)
{
    for (auto _ : state) {
        auto process =
            std::make_unique<ProbeProcess>(LayoutProbe::DefaultProgram(), MemoryLimit, 96, QStringList(), nullptr);
        QEventLoop loop;
        bool ready = false;
        QObject::connect(process.get(), &ProbeProcess::ready, &loop, [&] {
            ready = true;
            loop.quit();
        });
        // A process that ends before it is ready also quits the loop, which would otherwise wait
        // for good; `ready` then stays false and tells the two cases apart.
        QObject::connect(process.get(), &ProbeProcess::ended, &loop, &QEventLoop::quit);
        process->start();
        loop.exec();
        // Taking the process down is kept out of the start-up time.
        state.PauseTiming();
        process.reset();
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("the probe did not start");
            return;
        }
    }
}

} // namespace

// Wall time, because the layout runs in another process, whose work this thread's processor time
// would leave out.
BENCHMARK(Probe)->Arg(4 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(InProcess)->Arg(4 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // Has to precede the application object, which picks its platform plugin when constructed. A
    // platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
