#include "keyreplies.h"
#include "listingsendtoend.h"

#include "model/abstractitemmodel.h"
#include "view/documentbrowserview.h"
#include "view/documentkeyringview.h"
#include "view/documentkeysview.h"
#include "view/mainpanelistwidget.h"
#include "view/sidepanelistwidget.h"

#include "gui/lib/itemdata.h"

#include "document.pb.h"
#include "selectdocumentkeyreply.pb.h"
#include "selectdocumentreply.pb.h"

#include <QListWidget>
#include <QTest>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

// Listings of 100,000 keys the way a user waits for them, through the whole
// program against the loopback test server: "My Document Keyring" opened
// from the console, which lists the user's keys as it opens, and a
// document's keyring opened from the document browser, whose select goes
// down the bus through the service router and the server component and
// whose reply opens the keyring window. Each run's time is the client's
// after the reply's last byte left the server, up to the rows shown
// offscreen; beside it are the time from the user's action, how many times
// longer the client takes than parsing the same reply (the floor), and the
// process's resident memory afterwards.
namespace {

using endtoend::ListSize;
using endtoend::Scripted;
using Clock = std::chrono::steady_clock;

std::uint32_t const DocumentId = 21;
char const* const DocumentName = "Plan";

// Times one listing: the user's action, then the time from the action and
// the time after the reply's last byte, in seconds, and the resident memory
// with its rows shown.
struct Timing
{
    double fromAction = 0;
    double afterLastByte = 0;
    double residentMegabytes = 0;
};

template <typename Act>
Timing Timed(testserver::TestServer const& server, Act act)
{
    auto const start = Clock::now();
    act();
    auto const end = Clock::now();
    return {std::chrono::duration<double>(end - start).count(),
            std::chrono::duration<double>(end - server.lastReplyWritten()).count(), endtoend::ResidentMegabytes()};
}

// Adds one listing's times to the run; false, with the run stopped, when the
// rows were not all listed.
bool Record(benchmark::State& state, Timing const& timing, int listed, Timing& total)
{
    if (listed != ListSize) {
        state.SkipWithError("the keys were not listed");
        return false;
    }
    state.SetIterationTime(timing.afterLastByte);
    total.fromAction += timing.fromAction;
    total.afterLastByte += timing.afterLastByte;
    total.residentMegabytes = std::max(total.residentMegabytes, timing.residentMegabytes);
    return true;
}

void Report(benchmark::State& state, Timing const& total, std::string const& reply)
{
    double const runs = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["from_action_ms"] = total.fromAction / runs * 1000.0;
    endtoend::ReportListing<SelectDocumentKeyReply>(state, total.afterLastByte / runs, reply, total.residentMegabytes);
}

int ListedRows(QTreeView const* tree)
{
    return tree != nullptr ? tree->model()->rowCount() : -1;
}

// A new "My Document Keyring" each time, from the console.
void BM_MyDocumentKeysListing(benchmark::State& state)
{
    endtoend::Program& program = *endtoend::TheProgram();
    testserver::TestServer& server = program.session().server();
    std::string const reply = keyreplies::HeldDocumentKeysReply(ListSize, endtoend::UserId);
    Timing total;
    for (auto _ : state) {
        server.queueReply(common::SelectDocumentKeyOp, Scripted(reply));
        server.clearRequests();
        DocumentKeysView* window = nullptr;
        Timing const timing =
            Timed(server, [&]() { window = program.openFromConsole<DocumentKeysView>("My Document Keyring..."); });
        int const listed = window != nullptr ? ListedRows(window->findChild<QTreeView*>()) : -1;
        delete window;
        if (!Record(state, timing, listed, total)) {
            break;
        }
    }
    Report(state, total, reply);
}

void Click(QListWidget& pane, QListWidgetItem const* item)
{
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, pane.visualItemRect(item).center());
}

// A document browser showing the user's Home Folder with one document in
// it, chosen; null when it does not come up so.
DocumentBrowserView* BrowserWithDocument(endtoend::Program& program)
{
    auto* const browser = program.openFromConsole<DocumentBrowserView>("Document Browser...");
    if (browser == nullptr) {
        return nullptr;
    }
    browser->resize(1024, 768);
    browser->show();
    QCoreApplication::processEvents();
    Document document;
    document.set_document_id(DocumentId);
    document.set_document_user_id(endtoend::UserId);
    document.set_document_name(DocumentName);
    SelectDocumentReply documents;
    *documents.add_document() = document;
    testserver::TestServer& server = program.session().server();
    server.queueReply(common::SelectFolderOp, Scripted(std::string()));
    server.queueReply(common::SelectDocumentOp, Scripted(documents.SerializeAsString()));
    auto* const side = browser->findChild<SidePaneListWidget*>();
    auto* const main = browser->findChild<MainPaneListWidget*>();
    for (int row = 0; side != nullptr && row < side->count(); ++row) {
        if (side->item(row)->type() == HomeFolderType) {
            Click(*side, side->item(row));
        }
    }
    if (main == nullptr || main->count() != 1) {
        delete browser;
        return nullptr;
    }
    Click(*main, main->item(0));
    return browser;
}

// The keyring of one document, opened anew each time from the browser.
void BM_DocumentKeyringListing(benchmark::State& state)
{
    endtoend::Program& program = *endtoend::TheProgram();
    testserver::TestServer& server = program.session().server();
    DocumentBrowserView* const browser = BrowserWithDocument(program);
    QAction* const openKeyring =
        browser != nullptr ? testsupport::MenuAction(browser, QStringLiteral("Open Keyring...")) : nullptr;
    if (openKeyring == nullptr || !openKeyring->isEnabled()) {
        state.SkipWithError("no document to open the keyring of");
        delete browser;
        return;
    }
    SelectDocumentKeyReply keyring;
    for (DocumentKey const& key : keyreplies::KeyringDocumentKeys(ListSize, DocumentId)) {
        *keyring.add_document_key() = key;
    }
    std::string const reply = keyring.SerializeAsString();
    Timing total;
    for (auto _ : state) {
        server.queueReply(common::SelectDocumentKeyOp, Scripted(reply));
        server.clearRequests();
        Timing const timing = Timed(server, [&]() {
            openKeyring->trigger();
            QCoreApplication::processEvents();
        });
        DocumentKeyringView* const window = consoletesting::openWindows<DocumentKeyringView>().value(0);
        int const listed = window != nullptr ? ListedRows(window->findChild<QTreeView*>()) : -1;
        // Gone before the next run, which would otherwise only raise it.
        delete window;
        if (!Record(state, timing, listed, total)) {
            break;
        }
    }
    Report(state, total, reply);
    delete browser;
}

BENCHMARK(BM_MyDocumentKeysListing)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_DocumentKeyringListing)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return endtoend::Main(argc, argv);
}
