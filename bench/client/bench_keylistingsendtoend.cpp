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

#include <string>

// Listings of 100,000 keys the way a user waits for them, through the whole
// program against the loopback test server: "My Document Keyring" opened
// from the console, which lists the user's keys as it opens, and a
// document's keyring opened from the document browser, whose select goes
// down the bus through the service router and the server component and
// whose reply opens the keyring window, its rows shown offscreen.
namespace {

using endtoend::AfterReplyClock;
using endtoend::ListSize;
using endtoend::Scripted;

std::uint32_t const DocumentId = 21;
char const* const DocumentName = "Plan";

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
    AfterReplyClock clock = AfterReplyClock::of<SelectDocumentKeyReply>(server, common::SelectDocumentKeyOp, reply);
    for (auto _ : state) {
        state.PauseTiming();
        server.queueReply(common::SelectDocumentKeyOp, Scripted(reply));
        server.clearRequests();
        state.ResumeTiming();

        DocumentKeysView* window = nullptr;
        bool const timed =
            clock.time([&]() { window = program.openFromConsole<DocumentKeysView>("My Document Keyring..."); });
        int const listed = window != nullptr ? ListedRows(window->findChild<QTreeView*>()) : -1;
        delete window;
        if (!timed || listed != ListSize) {
            state.SkipWithError("the keys were not listed");
            break;
        }
    }
    clock.report(state);
}

void Click(QListWidget& pane, QListWidgetItem const* item)
{
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, pane.visualItemRect(item).center());
}

// A document browser showing the user's Home Folder with one document in
// it, chosen; null when it does not come up so.
DocumentBrowserView* BrowserWithDocument(endtoend::Program& program)
{
    auto* const browser = program.openWindow<DocumentBrowserView>("Document Browser...");
    if (browser == nullptr) {
        return nullptr;
    }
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
    AfterReplyClock clock = AfterReplyClock::of<SelectDocumentKeyReply>(server, common::SelectDocumentKeyOp, reply);
    for (auto _ : state) {
        state.PauseTiming();
        server.queueReply(common::SelectDocumentKeyOp, Scripted(reply));
        server.clearRequests();
        state.ResumeTiming();

        bool const timed = clock.time([&]() { openKeyring->trigger(); });
        DocumentKeyringView* const window = consoletesting::openWindows<DocumentKeyringView>().value(0);
        int const listed = window != nullptr ? ListedRows(window->findChild<QTreeView*>()) : -1;
        // Gone before the next run, which would otherwise only raise it.
        delete window;
        if (!timed || listed != ListSize) {
            state.SkipWithError("the keyring was not listed");
            break;
        }
    }
    clock.report(state);
    delete browser;
}

BENCHMARK(BM_MyDocumentKeysListing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DocumentKeyringListing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return endtoend::Main(argc, argv);
}
