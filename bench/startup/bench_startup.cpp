#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Far above any start-up; a program that shows nothing in this time has
// failed.
const std::chrono::seconds PatienceLimit(60);
int const ConnectionAttempts = 10;

struct ConnectionDeleter
{
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionDeleter>;

// A directory of its own for the programs' temporary files, removed with
// whatever a stopped program left in it.
class TemporaryDirectory
{
public:
    TemporaryDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-startup-XXXXXX").string();
        if (mkdtemp(&pattern[0]) == nullptr) {
            throw std::runtime_error("no temporary directory");
        }
        m_path = pattern;
    }
    ~TemporaryDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryDirectory(TemporaryDirectory const&) = delete;
    TemporaryDirectory& operator=(TemporaryDirectory const&) = delete;

    std::string const& path() const { return m_path; }

private:
    std::string m_path;
};

// Watches the X display for the first top-level window that a program maps.
class FirstWindowWatch
{
public:
    FirstWindowWatch()
    {
        // A busy X server may turn a connection away while it still
        // clears up after the programs stopped before.
        for (int attempt = 0; attempt < ConnectionAttempts && !connected(); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
            m_connection.reset(xcb_connect(nullptr, nullptr));
        }
        if (!connected()) {
            throw std::runtime_error("no X display: run under xvfb-run");
        }
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data;
        const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection.get(), screen->root, XCB_CW_EVENT_MASK, &events);
        xcb_flush(m_connection.get());
    }

    // Forgets what was shown before.
    void reset()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection.get())) {
            free(event);
        }
    }

    // True when a window other than a menu or tool tip was mapped before
    // the deadline.
    bool await(std::chrono::steady_clock::time_point deadline)
    {
        pollfd display{xcb_get_file_descriptor(m_connection.get()), POLLIN, 0};
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection.get())) {
                bool const shown = (event->response_type & 0x7F) == XCB_MAP_NOTIFY
                    && reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect == 0;
                free(event);
                if (shown) {
                    return true;
                }
            }
            auto const left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(m_connection.get()) != 0) {
                return false;
            }
            poll(&display, 1, int(left.count()));
        }
    }

private:
    bool connected() const { return m_connection && xcb_connection_has_error(m_connection.get()) == 0; }

    Connection m_connection;
};

struct StartUpTimes
{
    double elapsed = 0; // seconds from the start to the first window
    double processor = 0; // the program's processor seconds, all threads
};

double Seconds(timeval const& time)
{
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

// Starts the program with its temporary files in a directory of their own,
// waits until it shows its first window and stops it.
StartUpTimes StartAndStop(std::string const& program, std::vector<std::string> options, FirstWindowWatch& watch)
{
    const TemporaryDirectory temporary;
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::string(*variable).rfind("TMPDIR=", 0) != 0) {
            environment.push_back(*variable);
        }
    }
    environment.push_back("TMPDIR=" + temporary.path());
    std::vector<char*> environmentPointers;
    for (std::string& variable : environment) {
        environmentPointers.push_back(&variable[0]);
    }
    environmentPointers.push_back(nullptr);
    options.insert(options.begin(), program);
    std::vector<char*> arguments;
    for (std::string& argument : options) {
        arguments.push_back(&argument[0]);
    }
    arguments.push_back(nullptr);

    watch.reset();
    auto const start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), environmentPointers.data()) != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    bool const shown = watch.await(start + PatienceLimit);
    auto const elapsed = std::chrono::steady_clock::now() - start;
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!shown) {
        throw std::runtime_error(program + " showed no window");
    }
    return {std::chrono::duration<double>(elapsed).count(), Seconds(usage.ru_utime) + Seconds(usage.ru_stime)};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::size_t const middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each iteration starts the bare window, the bare window drawing without
// OpenGL, and then the program, so that all see the same machine: on a
// shared one its speed drifts within seconds. The time is the program's
// elapsed one; the medians of all, and the program's ratios to both bare
// windows, are counters beside it. The program's windows draw without
// OpenGL until its first browser window, which a bare window does only when
// told to; the ratio to the second is the one like for like. The processor
// times tell more than the elapsed ones on a busy machine.
void StartUpSideBySide(benchmark::State& state)
{
    // Without a session bus, the program's menu bar, which looks for a
    // desktop's global menu on the bus, has the bus library try to start
    // a bus, as no desktop session does: a fork and a search of PATH.
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
        state.SkipWithError("no session bus: run under dbus-run-session");
        return;
    }
    FirstWindowWatch watch;
    std::vector<StartUpTimes> bare;
    std::vector<StartUpTimes> rasterBare;
    std::vector<StartUpTimes> program;
    for (auto _ : state) {
        bare.push_back(StartAndStop(QUORVANE_BARE_MAIN_WINDOW, {}, watch));
        rasterBare.push_back(StartAndStop(QUORVANE_BARE_MAIN_WINDOW, {"--raster"}, watch));
        program.push_back(StartAndStop(QUORVANE_CLIENT, {}, watch));
        state.SetIterationTime(program.back().elapsed);
    }
    auto const medianMs = [](std::vector<StartUpTimes> const& times, double StartUpTimes::*field) {
        std::vector<double> values;
        for (StartUpTimes const& time : times) {
            values.push_back(time.*field);
        }
        return Median(values) * 1000;
    };
    double const bareMs = medianMs(bare, &StartUpTimes::elapsed);
    double const rasterBareMs = medianMs(rasterBare, &StartUpTimes::elapsed);
    double const programMs = medianMs(program, &StartUpTimes::elapsed);
    double const bareCpuMs = medianMs(bare, &StartUpTimes::processor);
    double const rasterBareCpuMs = medianMs(rasterBare, &StartUpTimes::processor);
    double const programCpuMs = medianMs(program, &StartUpTimes::processor);
    state.counters["bare_ms"] = bareMs;
    state.counters["raster_bare_ms"] = rasterBareMs;
    state.counters["client_ms"] = programMs;
    state.counters["ratio"] = programMs / bareMs;
    state.counters["raster_ratio"] = programMs / rasterBareMs;
    state.counters["bare_cpu_ms"] = bareCpuMs;
    state.counters["raster_bare_cpu_ms"] = rasterBareCpuMs;
    state.counters["client_cpu_ms"] = programCpuMs;
    state.counters["cpu_ratio"] = programCpuMs / bareCpuMs;
    state.counters["raster_cpu_ratio"] = programCpuMs / rasterBareCpuMs;
}

} // namespace

BENCHMARK(StartUpSideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

BENCHMARK_MAIN();
