#include "keyreplies.h"

#include "support/testsession.h"

#include "view/documentkeysview.h"

#include "model/documentkeysitemmodel.h"
#include "model/keylistreplies.h"

#include "core/lib/registry.h"
#include "gui/lib/itemdata.h"
#include "resources/data/dataresources.h"
#include "testserver/testserver.h"

#include "selectdocumentkeyreply.pb.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

// How long "My Document Keyring" takes with a list of 100,000 document
// keys: the model filled from the reply as the window fills it, a full sort
// of the shown list by each column, and the whole window's Refresh
// against the loopback test server (exchange, fill, sort by creation,
// newest first, and painting). A sort by any column is to take at most
// 0.3 s.
namespace {

int const ListSize = 100000;
const std::uint32_t UserId = 100001;
const std::uint32_t SessionId = 4712;

std::string KeyListReply(int count)
{
    return keyreplies::HeldDocumentKeysReply(count, UserId);
}

// The window's fill: the keys the user holds, one row each, read entry by
// entry into one record.
void Fill(DocumentKeysItemModel& model, std::string const& reply)
{
    // The bench's own reply always parses; one that did not would throw.
    keylistreplies::KeyEntries const keys = keylistreplies::HeldDocumentKeys(reply, UserId).value();
    model.insertRows(0, int(keys.size()));
    DocumentKey key;
    for (int row = 0; row < int(keys.size()); ++row) {
        model.fillRow(row, keys[std::size_t(row)], key);
    }
}

void BM_KeyListFill(benchmark::State& state)
{
    std::string const reply = KeyListReply(int(state.range(0)));
    for (auto _ : state) {
        DocumentKeysItemModel model(nullptr);
        Fill(model, reply);
        benchmark::DoNotOptimize(model.rowCount());
        state.PauseTiming();
        model.removeRows(0, model.rowCount());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KeyListFill)->Arg(ListSize)->Unit(benchmark::kMillisecond);

// The list the sorts work on, shown as the window shows it, newest first:
// filled once for the sorts of every column.
struct ShownList
{
    ShownList()
    {
        Fill(model, KeyListReply(ListSize));
        proxy.setSourceModel(&model);
        view.setModel(&proxy);
        view.resize(1024, 768);
        view.show();
        view.sortByColumn(DocumentKeysItemModel::CreatedColumn, Qt::DescendingOrder);
        view.setSortingEnabled(true);
        QApplication::processEvents();
    }

    DocumentKeysItemModel model{nullptr};
    DocumentKeysItemProxyModel proxy{nullptr};
    QTreeView view;
};

std::unique_ptr<ShownList> TheShownList;

// A click on a header of the shown list: every row sorted anew by the text
// of that column, one way and then the other, and painted.
void BM_KeyListSort(benchmark::State& state)
{
    if (!TheShownList) {
        TheShownList = std::make_unique<ShownList>();
    }
    QTreeView& view = TheShownList->view;
    int const column = int(state.range(0));
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        view.sortByColumn(column, order);
        QApplication::processEvents();
        benchmark::DoNotOptimize(TheShownList->proxy.rowCount());
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    state.SetItemsProcessed(state.iterations() * ListSize);
}
BENCHMARK(BM_KeyListSort)
    ->ArgName("column")
    ->DenseRange(0, DocumentKeysItemModel::ColumnCount - 1)
    ->Unit(benchmark::kMillisecond);

// The window's Refresh, as the user waits for it.
void BM_KeyListWindowRefresh(benchmark::State& state)
{
    testserver::TestServer server;
    if (!server.start() || !testsupport::LogOnToTestServer(server, UserId, SessionId)) {
        state.SkipWithError("the test server does not listen");
        return;
    }
    testserver::ScriptedReply list;
    list.reply = KeyListReply(int(state.range(0)));
    server.setReply(common::SelectDocumentKeyOp, list);

    auto* const window = new DocumentKeysView(nullptr);
    window->show();
    QAction* refresh = nullptr;
    for (QAction* const action : window->findChildren<QAction*>()) {
        if (action->text() == "Refresh") {
            refresh = action;
        }
    }
    QTreeView const* const tree = window->findChild<QTreeView*>();
    for (auto _ : state) {
        refresh->trigger();
        QApplication::processEvents();
        if (tree->model()->rowCount() != state.range(0)) {
            state.SkipWithError("the keys were not listed");
            break;
        }
        state.PauseTiming();
        server.clearRequests();
        state.ResumeTiming();
    }
    delete window;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KeyListWindowRefresh)->Arg(ListSize)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    testserver::trustTestAuthority();
    RegisterRecordTypes();
    TheRegistry::instance()->setUserId(UserId);
    if (!resources::LoadTimeZoneDatabase()) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    TheShownList.reset();
    return 0;
}
