#ifndef QUORVANE_CLIENT_MODEL_FOLDERKEYITEMMODEL_H
#define QUORVANE_CLIENT_MODEL_FOLDERKEYITEMMODEL_H

#include "model/abstractitemmodel.h"
#include "model/keyrowcells.h"

#include "folderkey.pb.h"

// The keys that an owner grants on one folder, one top-level row per key,
// as the document keys have them but without a version: the user, the active
// switch, months and weekdays as check boxes, the hours, region, session
// duration and expiration date as texts, and the "Permissions" row with its
// two permission rows. The whole key travels with the row under
// FolderKeyRole.
class FolderKeyItemModel : public AbstractItemModel
{
    Q_OBJECT

public:
    enum Column
    {
        UserColumn,
        ActiveColumn,
        JanuaryColumn,
        FebruaryColumn,
        MarchColumn,
        AprilColumn,
        MayColumn,
        JuneColumn,
        JulyColumn,
        AugustColumn,
        SeptemberColumn,
        OctoberColumn,
        NovemberColumn,
        DecemberColumn,
        SundayColumn,
        MondayColumn,
        TuesdayColumn,
        WednesdayColumn,
        ThursdayColumn,
        FridayColumn,
        SaturdayColumn,
        HoursColumn,
        RegionColumn,
        DurationColumn,
        ExpirationColumn
    };

    explicit FolderKeyItemModel(QObject* parent = nullptr);
    ~FolderKeyItemModel() override;

    // Rows stay in the order they were inserted.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Fills a row made by the model from the key; every cell it writes
    // replaces the earlier value, so a row can be filled again.
    static void InitializeTreeItemFromFolderKey(TreeItem& item, FolderKey const& folderKey);
    // The same for a top-level row of this model as a window fills it,
    // taking the key over and leaving `folderKey` empty; its cells share
    // this model's lists wherever they show what those hold.
    void fillRow(int row, FolderKey&& folderKey);
    // The key the row now shows: the stored key with the active switch,
    // months, weekdays and permissions of the row's cells.
    static void InitializeFolderKeyFromTreeItem(FolderKey& folderKey, TreeItem const& item);

protected:
    std::unique_ptr<TreeItem> createRowItem() const override;

private:
    // Fills the row from the key, taken over, through `shared` when given.
    static void FillRow(TreeItem& item, FolderKey& folderKey, SharedKeyCells* shared);

    // The lists its rows share: every new row shares the blank row's.
    SharedKeyCells m_cells;
};

#endif // QUORVANE_CLIENT_MODEL_FOLDERKEYITEMMODEL_H
