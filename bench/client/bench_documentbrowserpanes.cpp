#include "view/mainpanelistwidget.h"
#include "view/sidepanelistwidget.h"

#include "core/lib/registry.h"
#include "gui/lib/listfill.h"
#include "resources/data/dataresources.h"

#include <QApplication>
#include <QMainWindow>
#include <QSplitter>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

// How long the document browser's panes take to show a listing of 100,000
// folders and documents, added one record at a time as the window adds
// the rows of a reply, until the pane is laid out and painted. Measured
// under load on 8 cores: about 0.8 s one at a time, about 0.09 s inside a
// ListFill, which the window's reply handlers should hold around their loops.
namespace {

int const ListingSize = 100000;
const std::uint32_t UserId = 100001;

enum FillMode
{
    OneAtATime, // the window's signals, with nothing around them
    WithinListFill // the same inside a ListFill: no repaint, sorting or signals until the end
};

std::vector<Folder> Folders(int count)
{
    std::vector<Folder> folders;
    folders.reserve(count);
    for (int index = 0; index < count; ++index) {
        Folder folder;
        folder.set_folder_id(index + 1);
        folder.set_folder_user_id(UserId);
        folder.set_folder_parent_id(0);
        folder.set_folder_name("Folder " + std::to_string(index));
        folders.push_back(folder);
    }
    return folders;
}

std::vector<Document> Documents(int count)
{
    std::vector<Document> documents;
    documents.reserve(count);
    for (int index = 0; index < count; ++index) {
        Document document;
        document.set_document_id(index + 1);
        document.set_document_user_id(UserId);
        document.set_document_folder_id(0);
        document.set_document_name("Document " + std::to_string(index) + " of the quarterly plans");
        documents.push_back(document);
    }
    return documents;
}

std::vector<FolderKey> FolderKeys(int count)
{
    std::vector<FolderKey> keys;
    keys.reserve(count);
    for (int index = 0; index < count; ++index) {
        FolderKey key;
        key.set_folder_key_folder_id(index + 1);
        key.set_folder_key_user_id(UserId);
        key.set_folder_key_folder_name("Shared folder " + std::to_string(index));
        key.set_folder_key_properties(index % 2);
        SecurityDescriptor& descriptor = *key.mutable_folder_key_security_descriptor();
        descriptor.set_active(0xFFFFF);
        descriptor.set_active_from("08:00:00");
        descriptor.set_active_to("18:00:00");
        descriptor.set_active_region("Europe/Berlin");
        descriptor.set_permissions(0x1);
        descriptor.set_expiration_date("9999-12-31 00:00:00.000000000000");
        keys.push_back(key);
    }
    return keys;
}

// The two panes side by side in a shown window, as the browser holds them.
struct Panes
{
    QMainWindow window;
    QSplitter* const splitter = new QSplitter(&window);
    SidePaneListWidget* const side = new SidePaneListWidget(&window);
    MainPaneListWidget* const main = new MainPaneListWidget(&window);

    Panes()
    {
        splitter->addWidget(side);
        splitter->addWidget(main);
        window.setCentralWidget(splitter);
        window.resize(1024, 768);
        window.show();
        QApplication::processEvents();
    }
};

template <typename Fill>
void Measure(benchmark::State& state, QListWidget& pane, int rows, Fill fill)
{
    for (auto _ : state) {
        if (state.range(0) == WithinListFill) {
            ListFill const batch(pane);
            fill();
        } else {
            fill();
        }
        // Laid out and painted, as the user sees it.
        QApplication::processEvents();
        benchmark::DoNotOptimize(pane.count());
        state.PauseTiming();
        pane.clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// A folder's listing in the main pane: its sub-folders, then its documents.
void BM_MainPaneFill(benchmark::State& state)
{
    std::vector<Folder> const folders = Folders(ListingSize / 2);
    std::vector<Document> const documents = Documents(ListingSize / 2);
    Panes panes;
    Measure(state, *panes.main, ListingSize, [&]() {
        for (Folder const& folder : folders) {
            panes.main->addFolderItem(folder);
        }
        for (Document const& document : documents) {
            panes.main->addDocumentItem(document);
        }
    });
}
BENCHMARK(BM_MainPaneFill)
    ->ArgName("withinListFill")
    ->Arg(OneAtATime)
    ->Arg(WithinListFill)
    ->Unit(benchmark::kMillisecond);

// The folder keys another user granted, each judged by its key validator.
void BM_MainPaneFolderKeyFill(benchmark::State& state)
{
    std::vector<FolderKey> const keys = FolderKeys(ListingSize);
    Panes panes;
    Measure(state, *panes.main, ListingSize, [&]() {
        for (FolderKey const& key : keys) {
            panes.main->addFolderKeyItem(key);
        }
    });
}
BENCHMARK(BM_MainPaneFolderKeyFill)
    ->ArgName("withinListFill")
    ->Arg(OneAtATime)
    ->Arg(WithinListFill)
    ->Unit(benchmark::kMillisecond);

// Folder shortcuts in the side pane, each made current as it comes. The
// user adds them one at a time by opening folders, and each new current
// shortcut is scrolled into view, which lays the list out again: a cost that
// grows with the square of the count, so the side pane is measured at a
// thousand shortcuts, not at the size of a listing.
void BM_SidePaneFill(benchmark::State& state)
{
    int const shortcuts = 1000;
    std::vector<Folder> const folders = Folders(shortcuts);
    Panes panes;
    Measure(state, *panes.side, shortcuts, [&]() {
        for (Folder const& folder : folders) {
            panes.side->addFolderShortcutItem(folder);
        }
    });
}
BENCHMARK(BM_SidePaneFill)
    ->ArgName("withinListFill")
    ->Arg(OneAtATime)
    ->Arg(WithinListFill)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    TheRegistry::instance()->setUserId(UserId);
    if (!resources::LoadTimeZoneDatabase()) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
