#include "gui/abstract/htmlnesting.h"
#include "gui/abstract/textdocument.h"
#include "gui/abstract/textreader.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>

#include <benchmark/benchmark.h>

// A body of 8 MiB, the most a document holds, as another user may send it:
// nothing but tables nested thirty deep, each nest a few hundred bytes that
// would take hours to lay out as they stand. Measured: the nesting bound on
// its own, the bounded body read into a document (no layout yet), and a
// reader showing the body (bound, read, laid out to the end).

namespace {

int const BodyBytes = 8 * 1024 * 1024;
int const NestDepth = 30;

QString HostileBody()
{
    QString nest;
    for (int i = 0; i < NestDepth; ++i) {
        nest += QStringLiteral("<table><tr><td>");
    }
    nest += QStringLiteral("x");
    for (int i = 0; i < NestDepth; ++i) {
        nest += QStringLiteral("</td></tr></table>");
    }
    QString body;
    body.reserve(BodyBytes);
    while (body.size() + nest.size() <= BodyBytes) {
        body += nest;
    }
    return body;
}

void BoundHostileBody(benchmark::State& state)
{
    QString const body = HostileBody();
    for (auto _ : state) {
        benchmark::DoNotOptimize(htmlnesting::Bounded(body));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}

void ReadHostileBody(benchmark::State& state)
{
    QString const bounded = htmlnesting::Bounded(HostileBody());
    for (auto _ : state) {
        TextDocument document(nullptr);
        document.setHtml(bounded);
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bounded.size());
}

void ShowHostileBody(benchmark::State& state)
{
    QString const body = HostileBody();
    for (auto _ : state) {
        TextReader reader(nullptr);
        reader.resize(800, 600);
        reader.setHtml(body);
        benchmark::DoNotOptimize(reader.document()->documentLayout()->documentSize());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}

} // namespace

BENCHMARK(BoundHostileBody)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadHostileBody)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(ShowHostileBody)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
