#include "bodyshowing.h"

#include "gui/body/boundedbody.h"
#include "gui/body/cheaprule.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

// What the body gate costs an ordinary body shown formatted: a reader
// showing it through the gate and the layout probe, to its final form laid
// out to its end and its first screen painted (the time reported), against
// a plain text edit over the same document reading and laying out the same
// body at once, as the program did before the gate (today_ms). Counters:
// both times, their ratio and difference, the gate's measurement alone to
// its verdict (probe_ms, timed on its own), the text shown meanwhile,
// whether the body ended formatted, whether the gate laid it out without
// the probe (cheap), and how much the reader's resident memory grew.

namespace {

using namespace bodyshowing;

struct Body
{
    char const* name;
    std::function<QString()> make;
};

std::vector<Body> const& Bodies()
{
    static std::vector<Body> const bodies = {
        {"paragraphs/1MiB", [] { return Paragraphs(1 * MiB); }},
        {"paragraphs/8MiB", [] { return Paragraphs(8 * MiB); }},
        {"table/1000x10", [] { return Table(1000); }},
        {"editor-paragraphs/1MiB", [] { return EditorParagraphs(1 * MiB); }},
        {"editor-table/1000x10", [] { return EditorTable(1000); }},
        // A few KB: plain enough to be laid out at once, and with a table,
        // which has it measured.
        {"small/3KiB", [] { return Paragraphs(3 * KiB); }},
        {"small-editor/3KiB", [] { return EditorParagraphs(3 * KiB); }},
        {"small-table/4KiB", [] { return Table(20); }},
    };
    return bodies;
}

void Show(benchmark::State& state, QString const& body)
{
    if (!ProbeFound()) {
        state.SkipWithError("no layout probe beside the benchmark");
        return;
    }
    double today = 0;
    double probe = 0;
    Showing total;
    bool formatted = true;
    for (auto _ : state) {
        today += ShowPlainly(body);
        bool measuredFormatted = false;
        probe += CheckThroughGate(body, measuredFormatted);
        Showing const showing = ShowThroughGate(body);
        state.SetIterationTime(showing.finalMs / 1e3);
        total.textShownMs += showing.textShownMs;
        total.finalMs += showing.finalMs;
        total.growthMiB = std::max(total.growthMiB, showing.growthMiB);
        formatted = formatted && showing.formatted;
    }
    double const runs = double(state.iterations());
    state.counters["today_ms"] = today / runs;
    state.counters["final_ms"] = total.finalMs / runs;
    state.counters["probe_ms"] = probe / runs;
    state.counters["ratio"] = total.finalMs / today;
    state.counters["extra_ms"] = (total.finalMs - today) / runs;
    state.counters["text_shown_ms"] = total.textShownMs / runs;
    state.counters["formatted"] = formatted ? 1 : 0;
    state.counters["cheap"] = bodygate::IsTriviallyCheap(bodygate::Bounded(body, bodygate::Layout::Measured)) ? 1 : 0;
    state.counters["rss_growth_mib"] = total.growthMiB;
    state.counters["bytes"] = body.toUtf8().size();
}

} // namespace

int main(int argc, char** argv)
{
    return bodyshowing::Main(argc, argv, [] {
        for (Body const& body : Bodies()) {
            benchmark::RegisterBenchmark((std::string("Formatted/") + body.name).c_str(),
                                         [&body](benchmark::State& state) { Show(state, body.make()); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(3);
        }
    });
}
