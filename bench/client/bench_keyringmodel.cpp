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

// Keys of different users with every display text filled, so that each row
// costs what a real one does.
SecurityDescriptor Descriptor(int index)
{
    SecurityDescriptor descriptor;
    descriptor.set_active(0xFFFFF & ~(index % 7u << 13));
    descriptor.set_active_from("08:00:00");
    descriptor.set_active_to("17:30:00");
    descriptor.set_active_region("Europe/Berlin");
    descriptor.set_permissions(0x3D | (index % 4096u));
    descriptor.set_session_duration(60u * (index % 600));
    descriptor.set_expiration_date("2030-0" + std::to_string(1 + index % 9) + "-15 00:00:00.000000000000");
    return descriptor;
}

std::string LastName(int index)
{
    // Spread over the alphabet, so that a sort moves nearly every row.
    return std::string(1, char('A' + (index * 7919) % 26)) + "ee" + std::to_string((index * 104729) % KeyringSize);
}

std::vector<DocumentKey> DocumentKeys()
{
    std::vector<DocumentKey> keys;
    keys.reserve(KeyringSize);
    for (int index = 0; index < KeyringSize; ++index) {
        DocumentKey key;
        key.set_document_key_document_id(7);
        key.set_document_key_user_id(index + 1);
        key.set_document_key_user_last_name(LastName(index));
        key.set_document_key_user_first_name("Ann");
        key.set_document_key_user_middle_name("B.");
        key.set_document_key_document_revision(index % 2 == 0 ? "9999-12-31 00:00:00.000000000000"
                                                              : "2019-05-01 13:45:00.123456789012");
        *key.mutable_document_key_security_descriptor() = Descriptor(index);
        keys.push_back(key);
    }
    return keys;
}

std::vector<FolderKey> FolderKeys()
{
    std::vector<FolderKey> keys;
    keys.reserve(KeyringSize);
    for (int index = 0; index < KeyringSize; ++index) {
        FolderKey key;
        key.set_folder_key_folder_id(9);
        key.set_folder_key_user_id(index + 1);
        key.set_folder_key_user_last_name(LastName(index));
        key.set_folder_key_user_first_name("Ann");
        *key.mutable_folder_key_security_descriptor() = Descriptor(index);
        keys.push_back(key);
    }
    return keys;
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
BENCHMARK(BM_DocumentKeyringFill)
    ->ArgName("shownInTreeView")
    ->Arg(ModelOnly)
    ->Arg(ShownInTreeView)
    ->Unit(benchmark::kMillisecond);

void BM_FolderKeyringFill(benchmark::State& state)
{
    std::vector<FolderKey> const keys = FolderKeys();
    MeasureFill<FolderKeyItemModel>(state, keys, &FolderKeyItemModel::InitializeTreeItemFromFolderKey);
}
BENCHMARK(BM_FolderKeyringFill)
    ->ArgName("shownInTreeView")
    ->Arg(ModelOnly)
    ->Arg(ShownInTreeView)
    ->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_DocumentKeyringSort)
    ->ArgName("shownInTreeView")
    ->Arg(ModelOnly)
    ->Arg(ShownInTreeView)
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
    return 0;
}
