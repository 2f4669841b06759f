#ifndef QUORVANE_CLIENT_MODEL_FOLDERKEYSITEMMODEL_H
#define QUORVANE_CLIENT_MODEL_FOLDERKEYSITEMMODEL_H

#include "model/abstractitemmodel.h"
#include "model/sharedkeycells.h"
#include "model/textsortproxymodel.h"

#include "folderkey.pb.h"

#include <memory>
#include <string_view>

// The folder keys that other users granted to the logged-on user, as the
// document key list shows document keys (see DocumentKeysItemModel): one
// read-only row per key, without a version, with the folder permissions.
class FolderKeysItemModel : public AbstractItemModel
{
    Q_OBJECT

public:
    enum Column
    {
        FolderColumn,
        OwnerColumn,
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
        CreatedColumn,
        ExpirationColumn,
        ColumnCount
    };

    explicit FolderKeysItemModel(QObject* parent);
    ~FolderKeysItemModel() override;

    // Fills a row made by createRowItem with the key, and makes its folder
    // cell selectable when the key may be used now. Filling again never
    // takes that away. A display text that cannot be made from the key is
    // left empty.
    static void InitializeTreeItemFromFolderKey(TreeItem& item, FolderKey const& key);
    // The same for a top-level row of this model as the window fills it,
    // from a key list reply's entry (see keylistreplies), read into `key`,
    // which the caller may reuse for every row; the row keeps the entry's
    // bytes. Its cells share this model's lists wherever they show what
    // those hold.
    void fillRow(int row, std::string_view entry, FolderKey& key);
    // The key the row holds; an empty key when it holds none.
    static void InitializeFolderKeyFromTreeItem(FolderKey& key, TreeItem const& item);

protected:
    // A blank key row with its "Permissions" row and permission rows.
    std::unique_ptr<TreeItem> createRowItem() const override;

private:
    // The lists its rows share: every new row shares the blank row's.
    SharedKeyCells m_cells;
};

// Sorts the folder key list by the text of a column, each level apart.
class FolderKeysItemProxyModel : public TextSortProxyModel
{
    Q_OBJECT

public:
    explicit FolderKeysItemProxyModel(QObject* parent);
    ~FolderKeysItemProxyModel() override;
};

#endif // QUORVANE_CLIENT_MODEL_FOLDERKEYSITEMMODEL_H
