#ifndef QUORVANE_BENCH_CLIENT_LISTINGSENDTOEND_H
#define QUORVANE_BENCH_CLIENT_LISTINGSENDTOEND_H

#include "support/bussession.h"
#include "support/consoletesting.h"

#include "view/consoleview.h"

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

// What the end-to-end listing benchmarks share: the whole program logged on
// to the loopback test server, its console to open windows from, and the
// figures each listing shows beside its time: how many times longer it
// takes than parsing the same reply (the floor), and the process's resident
// memory afterwards.
namespace endtoend {

int const ListSize = 100000;
std::uint32_t const UserId = 100001;
std::uint32_t const SessionId = 4713;

inline testserver::ScriptedReply Scripted(std::string const& reply)
{
    testserver::ScriptedReply scripted;
    scripted.reply = reply;
    return scripted;
}

inline double ResidentMegabytes()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* const statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The seconds that parsing the reply takes, the best of a few tries.
template <typename Reply>
double ParseSeconds(std::string const& bytes)
{
    double best = 1e9;
    for (int attempt = 0; attempt < 3; ++attempt) {
        Reply reply;
        auto const start = std::chrono::steady_clock::now();
        bool const parsed = reply.ParseFromString(bytes);
        std::chrono::duration<double> const took = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(parsed);
        best = std::min(best, took.count());
    }
    return best;
}

// The counters of a listing that took `listing` seconds on average, with
// the resident memory taken while its rows were shown: parsing the reply
// again for the floor must not count.
template <typename Reply>
void ReportListing(benchmark::State& state, double listing, std::string const& reply, double residentMegabytes)
{
    double const parse = ParseSeconds<Reply>(reply);
    state.counters["parse_ms"] = parse * 1000.0;
    state.counters["times_parse"] = listing / parse;
    state.counters["rss_MB"] = residentMegabytes;
}

class Program
{
public:
    bool start()
    {
        if (!testsupport::PrepareApplication(m_translator) || !m_session.start(UserId, SessionId)) {
            return false;
        }
        m_console = consoletesting::openWindows<ConsoleView>().value(0);
        return m_console != nullptr;
    }

    testsupport::BusSession& session() { return m_session; }

    // Chooses the console's action of that text, which the log-on would
    // have enabled, and gives the first window of type View that opened;
    // null when none did.
    template <typename View>
    View* openFromConsole(QString const& text)
    {
        QAction* const open = consoletesting::findAction(m_console, text);
        if (open == nullptr) {
            return nullptr;
        }
        QList<View*> const before = consoletesting::openWindows<View>();
        open->setEnabled(true);
        open->trigger();
        QCoreApplication::processEvents();
        for (View* const window : consoletesting::openWindows<View>()) {
            if (!before.contains(window)) {
                return window;
            }
        }
        return nullptr;
    }

private:
    QTranslator m_translator;
    testsupport::BusSession m_session;
    ConsoleView* m_console = nullptr;
};

// The program for the benchmarks of one executable.
inline Program*& TheProgram()
{
    static Program* program = nullptr;
    return program;
}

// The main function of such an executable: the program started offscreen,
// then the benchmarks run.
inline int Main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    Program program;
    if (!program.start()) {
        std::fprintf(stderr, "The program did not start against the test server.\n");
        return 1;
    }
    TheProgram() = &program;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    TheProgram() = nullptr;
    return 0;
}

} // namespace endtoend

#endif // QUORVANE_BENCH_CLIENT_LISTINGSENDTOEND_H
