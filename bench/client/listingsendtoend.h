#ifndef QUORVANE_BENCH_CLIENT_LISTINGSENDTOEND_H
#define QUORVANE_BENCH_CLIENT_LISTINGSENDTOEND_H

#include "support/bussession.h"
#include "support/consoletesting.h"

#include "view/consoleview.h"

#include "core/lib/registry.h"

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <ace/Log_Msg.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

// What the end-to-end listing benchmarks share: the whole program logged on
// to the loopback test server with every event audited, its console to open
// windows from, and the figures each listing shows: the time from the last
// byte of its reply to the rows shown, how many times longer that takes
// than parsing the same reply (the floor), and the process's resident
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

// The seconds that parsing the reply takes, the best of a few tries. Each
// try parses into the same reply, which keeps the memory the first took:
// the time is the parse's own, whatever the listing before left of the
// heap.
template <typename Reply>
double ParseSeconds(std::string const& bytes)
{
    double best = 1e9;
    Reply reply;
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto const start = std::chrono::steady_clock::now();
        bool const parsed = reply.ParseFromString(bytes);
        std::chrono::duration<double> const took = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(parsed);
        best = std::min(best, took.count());
    }
    return best;
}

// The processor time and the page faults of the calling thread so far.
struct ThreadUsage
{
    std::chrono::duration<double> cpu{0};
    long pageFaults = 0;

    static ThreadUsage now()
    {
        ThreadUsage usage;
        rusage thread{};
        if (getrusage(RUSAGE_THREAD, &thread) == 0) {
            usage.cpu = std::chrono::seconds(thread.ru_utime.tv_sec + thread.ru_stime.tv_sec)
                + std::chrono::microseconds(thread.ru_utime.tv_usec + thread.ru_stime.tv_usec);
            usage.pageFaults = thread.ru_minflt + thread.ru_majflt;
        }
        return usage;
    }
};

// The time from the last byte of a listing's reply to its rows shown, over
// the listings timed.
class AfterReplyClock
{
public:
    // The floor is taken here, before any listing, so that each run sets its
    // listings against a parse in the same state of the process.
    template <typename Reply>
    static AfterReplyClock of(testserver::TestServer& server, std::uint32_t replyOpcode, std::string const& reply)
    {
        return AfterReplyClock(server, replyOpcode, ParseSeconds<Reply>(reply));
    }

    // Runs the user's choice and the events it sets off; false when the
    // listing's reply was not written meanwhile.
    bool time(std::function<void()> const& choose)
    {
        auto const start = std::chrono::steady_clock::now();
        ThreadUsage const before = ThreadUsage::now();
        choose();
        QCoreApplication::processEvents();
        ThreadUsage const after = ThreadUsage::now();
        auto const shown = std::chrono::steady_clock::now();
        m_cpu += after.cpu - before.cpu;
        m_pageFaults += after.pageFaults - before.pageFaults;
        std::optional<std::chrono::steady_clock::time_point> const written = m_server.lastReplyWritten(m_replyOpcode);
        if (!written || *written < start) {
            return false;
        }
        std::chrono::duration<double> const afterReply = shown - *written;
        if (m_listings == 0) {
            m_first = afterReply;
        }
        m_afterReply += afterReply;
        ++m_listings;
        return true;
    }

    void report(benchmark::State& state) const
    {
        double const afterReply = m_listings > 0 ? m_afterReply.count() / m_listings : 0.0;
        state.counters["after_reply_ms"] = afterReply * 1000.0;
        // The first listing of the run: in a process that has listed nothing
        // before (one benchmark run alone) it goes into memory the process
        // has not used yet, as the user's first choice after the log-on does.
        state.counters["first_after_reply_ms"] = m_first.count() * 1000.0;
        // What the program's own thread spent, from the choice on: on a
        // busy machine a steadier figure than the times, which also hold
        // the waits for a core.
        state.counters["client_cpu_ms"] = m_listings > 0 ? m_cpu.count() * 1000.0 / m_listings : 0.0;
        state.counters["page_faults"] = m_listings > 0 ? double(m_pageFaults) / m_listings : 0.0;
        state.counters["parse_ms"] = m_parseSeconds * 1000.0;
        state.counters["times_parse"] = afterReply / m_parseSeconds;
        state.counters["rss_MB"] = ResidentMegabytes();
    }

private:
    AfterReplyClock(testserver::TestServer& server, std::uint32_t replyOpcode, double parseSeconds)
        : m_server(server)
        , m_replyOpcode(replyOpcode)
        , m_parseSeconds(parseSeconds)
    {
    }

    testserver::TestServer& m_server;
    std::uint32_t const m_replyOpcode;
    double const m_parseSeconds;
    std::chrono::duration<double> m_afterReply{0};
    std::chrono::duration<double> m_first{0};
    std::chrono::duration<double> m_cpu{0};
    long m_pageFaults = 0;
    int m_listings = 0;
};

class Program
{
public:
    bool start()
    {
        if (!testsupport::PrepareApplication(m_translator) || !m_session.start(UserId, SessionId)) {
            return false;
        }
        // Every event audited, so that the service router makes its records
        // of each listing; they are made, but written nowhere.
        TheRegistry::instance()->setUserAudits(~std::uint32_t(0));
        ACE_LOG_MSG->clr_flags(ACE_Log_Msg::STDERR);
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

    // The same, with the window shown at a common size.
    template <typename View>
    View* openWindow(QString const& text)
    {
        View* const window = openFromConsole<View>(text);
        if (window != nullptr) {
            window->resize(1024, 768);
            window->show();
            QCoreApplication::processEvents();
        }
        return window;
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
