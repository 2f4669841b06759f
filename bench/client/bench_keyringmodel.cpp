#include "keyreplies.h"

#include "model/documentkeyitemmodel.h"
#include "model/folderkeyitemmodel.h"
#include "model/treeitem.h"

#include "gui/lib/itemdata.h"

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

// How long a keyring of 100,000 keys takes to fill its model, one key at a
// time as the keyring windows add them, with and without a shown tree view
// over it, and how long a full sort of those rows through a sort proxy takes.
// The target is under a second each.
namespace {

int const KeyringSize = 100000;

enum Display
{
    ModelOnly,
    ShownInTreeView
};

std::vector<DocumentKey> DocumentKeys()
{
    return keyreplies::KeyringDocumentKeys(KeyringSize, 7);
}

std::vector<FolderKey> FolderKeys()
{
    return keyreplies::KeyringFolderKeys(KeyringSize, 9);
}

// Adds every key as the keyring windows do: a new row, then the key written
// into its item.
template <typename Key, typename Initialize>
void AddKeys(AbstractItemModel& model, std::vector<Key> const& keys, Initialize initialize)
{
    for (Key const& key : keys) {
        int const row = model.rowCount();
        model.insertRows(row, 1);
        initialize(*model.invisibleRootItem()->getChild(row), key);
    }
}

// A tree view over the model in a shown window, as the keyring window
// holds it; null when only the model is measured.
std::unique_ptr<QTreeView> ShownView(benchmark::State const& state, QAbstractItemModel& model)
{
    if (state.range(0) != ShownInTreeView) {
        return nullptr;
    }
    auto view = std::make_unique<QTreeView>();
    view->setModel(&model);
    view->resize(1024, 768);
    view->show();
    QApplication::processEvents();
    return view;
}

// Each benchmark runs once on the model alone and once shown in a view.
void ModelAloneAndShown(benchmark::internal::Benchmark* run)
{
    run->ArgName("shownInTreeView")->Arg(ModelOnly)->Arg(ShownInTreeView)->Unit(benchmark::kMillisecond);
}

template <typename Model, typename Key, typename Initialize>
void MeasureFill(benchmark::State& state, std::vector<Key> const& keys, Initialize initialize)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<Model>();
        auto const view = ShownView(state, *model);
        state.ResumeTiming();

        AddKeys(*model, keys, initialize);
        // Laid out and painted, as the user sees it.
        QApplication::processEvents();
        benchmark::DoNotOptimize(model->rowCount());

        state.PauseTiming();
        if (view) {
            view->setModel(nullptr);
        }
        model.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * KeyringSize);
}

void BM_DocumentKeyringFill(benchmark::State& state)
{
    std::vector<DocumentKey> const keys = DocumentKeys();
    MeasureFill<DocumentKeyItemModel>(state, keys, &DocumentKeyItemModel::InitializeTreeItemFromDocumentKey);
}
BENCHMARK(BM_DocumentKeyringFill)->Apply(ModelAloneAndShown);

void BM_FolderKeyringFill(benchmark::State& state)
{
    std::vector<FolderKey> const keys = FolderKeys();
    MeasureFill<FolderKeyItemModel>(state, keys, &FolderKeyItemModel::InitializeTreeItemFromFolderKey);
}
BENCHMARK(BM_FolderKeyringFill)->Apply(ModelAloneAndShown);

// Every key row sorted by the users' names, first one way and then back,
// through a sort proxy over the filled document keyring.
void BM_DocumentKeyringSort(benchmark::State& state)
{
    DocumentKeyItemModel model;
    AddKeys(model, DocumentKeys(), &DocumentKeyItemModel::InitializeTreeItemFromDocumentKey);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    auto const view = ShownView(state, proxy);
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        proxy.sort(DocumentKeyItemModel::UserColumn, order);
        QApplication::processEvents();
        benchmark::DoNotOptimize(proxy.index(0, 0).data());
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    state.SetItemsProcessed(state.iterations() * KeyringSize);
}
BENCHMARK(BM_DocumentKeyringSort)->Apply(ModelAloneAndShown);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    RegisterRecordTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
