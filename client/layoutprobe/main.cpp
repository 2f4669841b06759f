// QuorvaneLayoutProbe: lays out, in a process of its own, the bodies the
// program is about to show, and says what each cost (see
// library/gui/layoutprobe/layoutprobe.h). Started by the program with
// --memory-limit=<bytes>, the bytes it may take on top of what it holds once
// warmed up, --dots-per-inch=<dots>, the logical dots per inch of the
// screen it lays bodies out for, and --picture-directory=<path> for each
// directory its bodies' pictures are looked up in, the only ones beside the
// fonts it may read; --check-sandbox=<directory> runs its self-check on the
// files of that directory (sandboxcheck.h) instead of serving.

#include "gui/layoutprobe/layoutrequest.h"
#include "layoutprobe/bodylayout.h"
#include "layoutprobe/outofmemory.h"
#include "layoutprobe/probesandbox.h"
#include "layoutprobe/requestloop.h"
#include "layoutprobe/sandboxcheck.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QSemaphore>
#include <QTextBoundaryFinder>
#include <QThreadPool>

#include <cstdio>
#include <cstring>
#include <optional>

#include <unistd.h>

namespace {

int const UsageError = 64;

struct Options
{
    qint64 memoryLimit = 0;
    int dotsPerInch = 0;
    QByteArrayList pictureDirectories;
    // Where the self-check's files are; none when the probe serves.
    std::optional<QByteArray> checkDirectory;
};

// What follows `option` in an argument "--name=<text>", or nothing.
std::optional<QByteArray> Text(char const* argument, char const* option)
{
    std::size_t const length = std::strlen(option);
    if (std::strncmp(argument, option, length) != 0) {
        return std::nullopt;
    }
    return QByteArray(argument + length);
}

// The number an option "--name=<number>" gives, or 0.
qint64 Number(char const* argument, char const* option)
{
    std::size_t const length = std::strlen(option);
    if (std::strncmp(argument, option, length) != 0) {
        return 0;
    }
    bool ok = false;
    qint64 const number = QByteArray(argument + length).toLongLong(&ok);
    return ok ? number : 0;
}

bool ReadOptions(int argc, char* argv[], Options& options)
{
    for (int i = 1; i < argc; ++i) {
        if (std::optional<QByteArray> directory = Text(argv[i], "--picture-directory=")) {
            options.pictureDirectories.append(*directory);
        } else if (std::optional<QByteArray> directory = Text(argv[i], "--check-sandbox=")) {
            options.checkDirectory = directory;
        } else if (qint64 const limit = Number(argv[i], "--memory-limit=")) {
            options.memoryLimit = limit;
        } else if (qint64 const dots = Number(argv[i], "--dots-per-inch=")) {
            options.dotsPerInch = int(qBound<qint64>(0, dots, layoutprobe::MaximumDotsPerInch));
        } else {
            return false;
        }
    }
    return options.memoryLimit > 0 && options.dotsPerInch > 0
        && options.pictureDirectories.size() <= layoutprobe::MaximumPictureDirectories;
}

// Lays out a small body on the screen and on a page, so that the fonts,
// the image and PDF code (an SVG picture, whose format is told by its
// content, loads the reader of every format) and what Qt sets up on first
// use are loaded before the probe closes itself off, and count in what it
// holds before its limit. No library can be loaded after: Thai, broken
// into lines here, loads the one that finds its words, and its dictionary
// (without the fallback font a layout of it would look for).
void WarmUp(int dotsPerInch)
{
    QTextBoundaryFinder const thaiLines(
        QTextBoundaryFinder::Line,
        QStringLiteral("\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E0A\u0E32\u0E27\u0E42\u0E25\u0E01"));
    layoutprobe::LayoutRequest request;
    request.dotsPerInch = dotsPerInch;
    request.textWidth = 400;
    request.viewportHeight = 300;
    request.defaultFont = QFont(QStringLiteral("Verdana"), 10).toString();
    request.html = QStringLiteral(
        "<p>Warm <b>up</b> <i>the</i> <u>layout</u></p>"
        "<table border=\"1\"><tr><td>a</td><td>b</td></tr></table>"
        "<ul><li>one</li><li>two</li></ul><pre>code</pre>"
        "<img "
        "src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4//8/"
        "AAX+Av4N70a4AAAAAElFTkSuQmCC\">"
        "<img "
        "src=\"data:image/"
        "svg+xml;base64,PHN2ZyB4bWxucz0iaHR0cDovL3d3dy53My5vcmcvMjAwMC9zdmciIHdpZHRoPSIyIiBoZWlnaHQ9IjIiLz4=\">");
    bodylayout::LayOut(request);
    request.mode = layoutprobe::LayoutMode::Print;
    request.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    request.resolution = 300;
    bodylayout::LayOut(request);
}

// Qt converts a large picture to another format, and scales one, on the
// threads of its pool, which it starts as it first needs them and ends
// after 30 s unused. Each is started here, once reading is confined and
// before the address space is limited, all of them, and kept: one started
// under the limit may find no room for its stack, and Qt's conversion
// would then wait for it for ever, where it should run out of memory.
void StartPoolThreads()
{
    QThreadPool* const pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    int const threads = pool->maxThreadCount();
    QSemaphore started;
    QSemaphore released;
    QSemaphore done;
    // None ends before all have started: each has a thread of its own.
    for (int i = 0; i < threads; ++i) {
        pool->start([&] {
            started.release();
            released.acquire();
            done.release();
        });
    }
    started.acquire(threads);
    released.release(threads);
    // Not waitForDone(), which ends the pool's threads.
    done.acquire(threads);
}

} // namespace

int main(int argc, char* argv[])
{
    if (!probesandbox::CloseOff()) {
        std::fputs("QuorvaneLayoutProbe: the capabilities could not be dropped\n", stderr);
        return 1;
    }
    bool const changesForbidden = probesandbox::ForbidChanges();
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::fputs("usage: QuorvaneLayoutProbe --memory-limit=<bytes> --dots-per-inch=<dots> "
                   "[--picture-directory=<path>]... [--check-sandbox=<directory>]\n",
                   stderr);
        return UsageError;
    }
    // Read now: the probe may not ask once closed off.
    pid_t const program = getppid();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A window's document is laid out at its screen's logical dots per inch,
    // which scale its fonts and its lengths in pixels. The probe's screen
    // takes them from here; its layouts are on a device with the same.
    qputenv("QT_FONT_DPI", QByteArray::number(options.dotsPerInch));
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    outofmemory::WatchQtMessages();
    WarmUp(options.dotsPerInch);
    layoutprobe::ProbeReady ready;
    ready.confined = probesandbox::ConfineReading(options.pictureDirectories) && changesForbidden;
    // After: a Landlock domain holds the thread that enters it and those it
    // starts after, not those it started before.
    StartPoolThreads();
    if (!probesandbox::LimitAddressSpace(options.memoryLimit)) {
        std::fputs("QuorvaneLayoutProbe: the address space could not be limited\n", stderr);
        return 1;
    }
    // In every thread.
    ready.systemCallsFiltered = probesandbox::FilterSystemCalls();
    if (options.checkDirectory) {
        sandboxcheck::Run(ready, program, options.checkDirectory->toStdString());
        return 0;
    }
    QByteArray const frame = layoutprobe::EncodeReady(ready);
    if (write(STDOUT_FILENO, frame.constData(), size_t(frame.size())) != frame.size()) {
        return 1;
    }
    return requestloop::Serve();
}
