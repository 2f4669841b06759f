#ifndef QUORVANE_CLIENT_MODEL_DOCUMENTKEYSITEMMODEL_H
#define QUORVANE_CLIENT_MODEL_DOCUMENTKEYSITEMMODEL_H

#include "model/abstractitemmodel.h"
#include "model/sharedkeycells.h"
#include "model/textsortproxymodel.h"

#include "documentkey.pb.h"

#include <memory>
#include <string_view>

// The document keys that other users granted to the logged-on user, one
// read-only row per key: the document, its owner, the key's security
// descriptor as texts and boxes, its creation and expiration dates, and the
// "Permissions" row with one box per permission under it. Nothing can be
// ticked or edited; only the document cell of a key that may be used now
// can be selected, so a view draws every other key disabled.
class DocumentKeysItemModel : public AbstractItemModel
{
    Q_OBJECT

public:
    enum Column
    {
        DocumentColumn,
        OwnerColumn,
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
        CreatedColumn,
        ExpirationColumn,
        ColumnCount
    };

    explicit DocumentKeysItemModel(QObject* parent);
    ~DocumentKeysItemModel() override;

    // The list keeps the order its window's proxy gives it.
    void sort(int column, Qt::SortOrder order) override;

    // Fills a row made by createRowItem with the key, and makes its document
    // cell selectable when the key may be used now. Filling again never
    // takes that away. A display text that cannot be made from the key is
    // left empty.
    static void InitializeTreeItemFromDocumentKey(TreeItem& item, DocumentKey const& key);
    // The same for a top-level row of this model as the window fills it,
    // from a key list reply's entry (see keylistreplies), read into `key`,
    // which the caller may reuse for every row; the row keeps the entry's
    // bytes. Its cells share this model's lists wherever they show what
    // those hold.
    void fillRow(int row, std::string_view entry, DocumentKey& key);
    // The key the row holds; an empty key when it holds none.
    static void InitializeDocumentKeyFromTreeItem(DocumentKey& key, TreeItem const& item);

protected:
    // A blank key row with its "Permissions" row and permission rows.
    std::unique_ptr<TreeItem> createRowItem() const override;

private:
    // The lists its rows share: every new row shares the blank row's.
    SharedKeyCells m_cells;
};

// Sorts the document key list by the text of a column, each level apart.
class DocumentKeysItemProxyModel : public TextSortProxyModel
{
    Q_OBJECT

public:
    explicit DocumentKeysItemProxyModel(QObject* parent);
    ~DocumentKeysItemProxyModel() override;
};

#endif // QUORVANE_CLIENT_MODEL_DOCUMENTKEYSITEMMODEL_H
