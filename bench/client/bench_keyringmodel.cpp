#include "keyreplies.h"

#include "model/documentkeyitemmodel.h"
#include "model/folderkeyitemmodel.h"
#include "model/textsortproxymodel.h"

#include "gui/lib/itemdata.h"

#include <QApplication>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// How long a keyring of 100,000 keys takes to fill its model as the keyring
// windows fill it from a reply, all rows at once, with and without a shown
// tree view over it; and how long a full sort of those rows by each column
// takes through the key lists' sort proxy (a keyring window itself shows its
// rows in the server's order), within 0.3 s each.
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

// Adds every key as the keyring windows do: the rows at once, then each key
// taken over by its row.
template <typename Model, typename Key>
void AddKeys(Model& model, std::vector<Key> keys)
{
    int const first = model.rowCount();
    model.insertRows(first, int(keys.size()));
    for (std::size_t index = 0; index < keys.size(); ++index) {
        model.fillRow(first + int(index), std::move(keys[index]));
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

template <typename Model, typename Key>
void MeasureFill(benchmark::State& state, std::vector<Key> const& keys)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<Model>();
        auto const view = ShownView(state, *model);
        std::vector<Key> reply = keys;
        state.ResumeTiming();

        AddKeys(*model, std::move(reply));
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
    MeasureFill<DocumentKeyItemModel>(state, DocumentKeys());
}
BENCHMARK(BM_DocumentKeyringFill)->Apply(ModelAloneAndShown);

void BM_FolderKeyringFill(benchmark::State& state)
{
    MeasureFill<FolderKeyItemModel>(state, FolderKeys());
}
BENCHMARK(BM_FolderKeyringFill)->Apply(ModelAloneAndShown);

// The filled document keyring shown through the sort proxy, filled once for
// the sorts of every column.
struct ShownKeyring
{
    ShownKeyring()
    {
        AddKeys(model, DocumentKeys());
        proxy.setSourceModel(&model);
        view.setModel(&proxy);
        view.resize(1024, 768);
        view.show();
        QApplication::processEvents();
    }

    DocumentKeyItemModel model;
    TextSortProxyModel proxy{nullptr};
    QTreeView view;
};

std::unique_ptr<ShownKeyring> TheShownKeyring;

// Every key row sorted by a column, first one way and then back, and
// painted.
void BM_DocumentKeyringSort(benchmark::State& state)
{
    if (!TheShownKeyring) {
        TheShownKeyring = std::make_unique<ShownKeyring>();
    }
    int const column = int(state.range(0));
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        TheShownKeyring->proxy.sort(column, order);
        QApplication::processEvents();
        benchmark::DoNotOptimize(TheShownKeyring->proxy.index(0, 0).data());
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    state.SetItemsProcessed(state.iterations() * KeyringSize);
}
BENCHMARK(BM_DocumentKeyringSort)
    ->ArgName("column")
    ->DenseRange(0, DocumentKeyItemModel::ExpirationColumn)
    ->Unit(benchmark::kMillisecond);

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
    TheShownKeyring.reset();
    return 0;
}
