#ifndef QUORVANE_CLIENT_MODEL_DOCUMENTKEYITEMMODEL_H
#define QUORVANE_CLIENT_MODEL_DOCUMENTKEYITEMMODEL_H

#include "model/abstractitemmodel.h"
#include "model/keyrowcells.h"

#include "documentkey.pb.h"

// The keys that an owner grants on one document, one top-level row per key:
// the user, the pinned version, the active switch, months and weekdays as
// check boxes, and the hours, region, session duration and expiration date
// as texts. Under each key row hangs a "Permissions" row with one check-box
// row per permission. The whole key travels with the row under
// DocumentKeyRole; the two static conversions turn a key into a row and the
// row, as the user ticked it, back into a key.
class DocumentKeyItemModel : public AbstractItemModel
{
    Q_OBJECT

public:
    enum Column
    {
        UserColumn,
        VersionColumn,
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

    // The raw revision text of the key, in VersionColumn.
    static constexpr int DocumentRevisionRole = Qt::UserRole;

    explicit DocumentKeyItemModel(QObject* parent = nullptr);
    ~DocumentKeyItemModel() override;

    // Rows stay in the order they were inserted.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Fills a row made by the model from the key; every cell it writes
    // replaces the earlier value, so a row can be filled again.
    static void InitializeTreeItemFromDocumentKey(TreeItem& item, DocumentKey const& documentKey);
    // The same for a top-level row of this model as a window fills it,
    // taking the key over and leaving `documentKey` empty; its cells share
    // this model's lists wherever they show what those hold.
    void fillRow(int row, DocumentKey&& documentKey);
    // The key the row now shows: the stored key with the revision, active
    // switch, months, weekdays and permissions of the row's cells.
    static void InitializeDocumentKeyFromTreeItem(DocumentKey& documentKey, TreeItem const& item);

protected:
    std::unique_ptr<TreeItem> createRowItem() const override;

private:
    // Fills the row from the key, taken over, through `shared` when given.
    static void FillRow(TreeItem& item, DocumentKey& documentKey, SharedKeyCells* shared);

    // The lists its rows share: every new row shares the blank row's.
    SharedKeyCells m_cells;
};

#endif // QUORVANE_CLIENT_MODEL_DOCUMENTKEYITEMMODEL_H
