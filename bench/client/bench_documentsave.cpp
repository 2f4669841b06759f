#include "application/applicationcomponent.h"
#include "editor/documenteditor.h"
#include "view/documenteditorview.h"

#include "core/lib/registry.h"
#include "gui/abstract/linkcomponent.h"
#include "network/cryptographer.h"
#include "network/messagedispatcher.h"
#include "testserver/testserver.h"

#include <QApplication>
#include <QSettings>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

// Opening an 8 MiB document in the editor and saving it back: the body is
// loaded into the editor, written out as HTML, serialized into the update
// request, sealed and sent to the loopback test server. Besides the time,
// each run counts the blocks of half the body's size or more that the
// program allocates (counter "large_blocks"): the copies of the body the
// steps make, plus what the text engine allocates while it builds the HTML.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
}

namespace {

std::size_t const BodyBytes = 8u * 1024u * 1024u;
// The stored body: 8 MiB less what the editor's HTML adds around the text.
std::size_t const TextBytes = BodyBytes - 64u * 1024u;
std::size_t const ParagraphBytes = 64u * 1024u;
std::uint32_t const UserId = 100001;
std::uint32_t const SessionId = 4711;

std::atomic<std::size_t> LargeBlockThreshold{~std::size_t(0)};
std::atomic<long> LargeBlocks{0};

void CountBlock(std::size_t size)
{
    if (size >= LargeBlockThreshold.load(std::memory_order_relaxed)) {
        LargeBlocks.fetch_add(1, std::memory_order_relaxed);
    }
}

} // namespace

// Every allocation of the program, Qt's and the protocol buffers' included,
// passes here on its way to the C library.
extern "C" void* malloc(std::size_t size)
{
    CountBlock(size);
    return __libc_malloc(size);
}

extern "C" void* realloc(void* pointer, std::size_t size)
{
    CountBlock(size);
    return __libc_realloc(pointer, size);
}

extern "C" void* calloc(std::size_t count, std::size_t size)
{
    CountBlock(count * size);
    return __libc_calloc(count, size);
}

namespace {

void Check(bool succeeded, char const* what)
{
    if (!succeeded) {
        throw std::runtime_error(what);
    }
}

// A document of long paragraphs of plain words: its body, as the editor
// writes it back (UTF-8 HTML with a style on every paragraph), stays just
// under the 8 MiB a save may send.
Document LargeDocument()
{
    std::string const words = "The quarterly plan names every budget line once, with its owner. ";
    std::string paragraph = "<p>";
    while (paragraph.size() < ParagraphBytes) {
        paragraph += words;
    }
    paragraph += "</p>";
    std::string body = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"
                       "</head><body>";
    body.reserve(TextBytes + paragraph.size() + 64);
    while (body.size() + paragraph.size() < TextBytes) {
        body += paragraph;
    }
    body += "</body></html>";
    Document document;
    document.set_document_id(42);
    document.set_document_user_id(UserId);
    document.set_document_name("Plan");
    document.set_document_body(body);
    document.mutable_document_security_descriptor()->set_permissions(0xFFF);
    return document;
}

class CountedBlocks
{
public:
    CountedBlocks() { LargeBlocks.store(0); }
    long count() const { return LargeBlocks.load(); }
};

// Load: the record copied into the window and its body decoded into the
// editor.
void LoadIntoEditor(benchmark::State& state)
{
    Document const document = LargeDocument();
    LargeBlockThreshold.store(BodyBytes / 2);
    long blocks = 0;
    for (auto _ : state) {
        CountedBlocks const counted;
        DocumentEditorView editor(document, nullptr);
        blocks += counted.count();
        benchmark::DoNotOptimize(editor.getDocument().document_body().data());
    }
    state.counters["large_blocks"] = benchmark::Counter(double(blocks), benchmark::Counter::kAvgIterations);
    LargeBlockThreshold.store(~std::size_t(0));
}

// Save: one character typed, then the window's save on the whole bus: the
// HTML written and encoded, the update request serialized, sealed and sent
// to the test server, whose success clears the modified flag.
void SaveThroughBus(benchmark::State& state)
{
    testserver::TestServer server;
    Check(server.start(), "test server");
    MessageDispatcher::setServerName("localhost");
    Check(MessageDispatcher::setServerPort(server.port()), "server port");
    testserver::Key const key = server.issueSession(SessionId);
    std::copy(key.begin(), key.end(), TheCryptographer::instance()->getEkey());
    MessageDispatcher::setSessionId(SessionId);
    TheRegistry::instance()->setUserId(UserId);

    ApplicationComponent component(nullptr);
    auto editor = std::make_unique<DocumentEditorView>(LargeDocument(), nullptr);
    Check(ConnectView(&component, editor.get()), "editor on the bus");
    DocumentEditor* const text = editor->findChild<DocumentEditor*>();
    Check(text != nullptr, "editor widget");

    LargeBlockThreshold.store(BodyBytes / 2);
    long blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTextCursor cursor(text->document());
        cursor.insertText("x");
        Check(text->document()->isModified(), "modified");
        state.ResumeTiming();

        CountedBlocks const counted;
        editor->saveDocument();
        blocks += counted.count();

        state.PauseTiming();
        Check(!text->document()->isModified(), "saved");
        server.clearRequests();
        state.ResumeTiming();
    }
    LargeBlockThreshold.store(~std::size_t(0));
    state.counters["large_blocks"] = benchmark::Counter(double(blocks), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(BodyBytes));
}

} // namespace

BENCHMARK(LoadIntoEditor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveThroughBus)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    testserver::trustTestAuthority();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
