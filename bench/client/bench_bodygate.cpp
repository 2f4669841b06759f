#include "bodyshowing.h"

#include "gui/body/boundedbody.h"
#include "gui/body/cheaprule.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

// What the body gate costs an ordinary body shown formatted (Formatted/): a
// reader showing it through the gate and the layout probe, to its final
// form laid out to its end and painted (the time reported), against a
// plain text edit over the same document reading and laying out the same
// body from its event loop, as the program did before the gate (today_ms).
// Counters: both times, their ratio and difference, the gate's measurement
// alone to its verdict (probe_ms, timed on its own), the text shown
// meanwhile, whether the body ended formatted, whether the gate laid it
// out without the probe (cheap), how much the reader's resident memory
// grew, and the longest the reader's event loop waited.
//
// What the window's own layout of a body costs once the probe found it
// within the limits (OwnLayout/): the probe's processor time for the body
// as the reader asks for it (probe_cpu_ms, in a probe of its own with a
// minute's limit), and the reader's, from the document emptied for the
// formatted body at its verdict to the body laid out to its end
// (layout_cpu_ms; the time passed, layout_ms, is the time reported), their
// ratio, the layout's passes through the whole body, and the longest the
// reader's event loop waited from the verdict on. A body the gate shows as
// its text is shown formatted by Show Formatting, under its longer limit
// (asked).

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

void ShowBesidePlain(benchmark::State& state, Body const& shown)
{
    if (!ProbeFound()) {
        state.SkipWithError("no layout probe beside the benchmark");
        return;
    }
    QString const body = shown.make();
    double today = 0;
    double probe = 0;
    Showing total;
    bool formatted = true;
    for (auto _ : state) {
        today += ShowPlainly(body);
        bool measuredFormatted = false;
        probe += CheckThroughGate(body, measuredFormatted);
        Showing const showing = Show(body, shown.name);
        state.SetIterationTime(showing.finalMs / 1e3);
        total.textShownMs += showing.textShownMs;
        total.finalMs += showing.finalMs;
        total.growthMiB = std::max(total.growthMiB, showing.growthMiB);
        total.longestStallMs = std::max(total.longestStallMs, showing.longestStallMs);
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
    state.counters["longest_stall_ms"] = total.longestStallMs;
    state.counters["bytes"] = body.toUtf8().size();
}

std::vector<Body> const& LaidOutBodies()
{
    static std::vector<Body> const bodies = {
        {"paragraphs/1MiB", [] { return Paragraphs(1 * MiB); }},
        {"paragraphs/8MiB", [] { return Paragraphs(8 * MiB); }},
        {"nested1/1MB", [] { return Nested(1, WordsOf(1000 * 1000)); }},
        {"nested2/1MB", [] { return Nested(2, WordsOf(1000 * 1000)); }},
        {"nested3/1MB", [] { return Nested(3, WordsOf(1000 * 1000)); }},
        {"nested8/1MB", [] { return Nested(8, WordsOf(1000 * 1000)); }},
        {"editor-table/2000", [] { return EditorTable(2000); }},
        {"editor-table/5000", [] { return EditorTable(5000); }},
        {"table/1000x10", [] { return Table(1000); }},
    };
    return bodies;
}

void OwnLayout(benchmark::State& state, Body const& shown)
{
    if (!ProbeFound()) {
        state.SkipWithError("no layout probe beside the benchmark");
        return;
    }
    QString const body = shown.make();
    Viewing viewing;
    viewing.formattingAsked = true;
    double probe = 0;
    Showing total;
    bool measured = true;
    bool formatted = true;
    bool asked = false;
    for (auto _ : state) {
        layoutprobe::Measurement const measurement = Measure(body, viewing.size);
        measured = measured && measurement.verdict == layoutprobe::Verdict::Within;
        probe += measurement.cpuMilliseconds;
        Showing const showing = Show(body, shown.name, viewing);
        state.SetIterationTime(showing.layoutMs / 1e3);
        formatted = formatted && showing.formatted && showing.layoutMs > 0;
        asked = asked || showing.formattingAsked;
        total.layoutProcessorMs += showing.layoutProcessorMs;
        total.layoutMs += showing.layoutMs;
        total.layoutPasses = std::max(total.layoutPasses, showing.layoutPasses);
        total.layoutStallMs = std::max(total.layoutStallMs, showing.layoutStallMs);
    }
    if (!measured || !formatted) {
        state.SkipWithError(measured ? "the reader did not show the body formatted"
                                     : "the probe did not lay the body out within a minute");
        return;
    }
    double const runs = double(state.iterations());
    state.counters["probe_cpu_ms"] = probe / runs;
    state.counters["layout_cpu_ms"] = total.layoutProcessorMs / runs;
    state.counters["layout_ms"] = total.layoutMs / runs;
    state.counters["ratio"] = total.layoutProcessorMs / probe;
    state.counters["layout_passes"] = total.layoutPasses;
    state.counters["layout_stall_ms"] = total.layoutStallMs;
    state.counters["asked"] = asked ? 1 : 0;
    state.counters["bytes"] = body.toUtf8().size();
}

} // namespace

int main(int argc, char** argv)
{
    return bodyshowing::Main(argc, argv, [] {
        for (Body const& body : Bodies()) {
            benchmark::RegisterBenchmark((std::string("Formatted/") + body.name).c_str(),
                                         [&body](benchmark::State& state) { ShowBesidePlain(state, body); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(3);
        }
        for (Body const& body : LaidOutBodies()) {
            benchmark::RegisterBenchmark((std::string("OwnLayout/") + body.name).c_str(),
                                         [&body](benchmark::State& state) { OwnLayout(state, body); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(3);
        }
    });
}
