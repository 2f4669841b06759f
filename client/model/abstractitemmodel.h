#ifndef QUORVANE_CLIENT_MODEL_ABSTRACTITEMMODEL_H
#define QUORVANE_CLIENT_MODEL_ABSTRACTITEMMODEL_H

#include <QAbstractItemModel>
#include <QStringList>

#include <memory>

class TreeItem;

// The item model over a tree of TreeItems that the key and message windows
// show. It owns the invisible root item, whose column lists hold the header
// texts; every top-level row is a TreeItem under the root, with its child
// rows under its first column. The model stores whatever role a caller writes
// and gives it back unchanged. Subclasses give it their header columns and
// build complete rows in createRowItem.
//
// Every column of a row's index points at the row's item. Windows fill rows
// by writing straight into the items after insertRows, which emits no model
// signal: a window that rewrites a shown row tells the views with
// dataChanged itself.
class AbstractItemModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit AbstractItemModel(QObject* parent = nullptr);
    ~AbstractItemModel() override;

    TreeItem* invisibleRootItem() const;

    // Invalid for a negative row or column, for a parent outside column 0 and
    // for a missing child; the column is not compared with any column count.
    QModelIndex index(int row, int column, QModelIndex const& parent = QModelIndex()) const override;
    QModelIndex parent(QModelIndex const& index) const override;
    // The child count of the parent's row; 0 for a parent outside column 0,
    // which has no children.
    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    // The root's header count for an invalid parent, 0 for a parent outside
    // column 0, otherwise the parent row's own column count.
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    // Stores the value under any role (nothing when the row lacks the
    // column), emits dataChanged for the cell and returns true.
    bool setData(QModelIndex const& index, QVariant const& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Under the root each new row comes from createRowItem; under any other
    // row it is an empty item.
    bool insertRows(int row, int count, QModelIndex const& parent = QModelIndex()) override;
    // Act on the parent item's own column lists only: for the root, on the
    // header alone.
    bool insertColumns(int column, int count, QModelIndex const& parent = QModelIndex()) override;
    bool removeRows(int row, int count, QModelIndex const& parent = QModelIndex()) override;
    bool removeColumns(int column, int count, QModelIndex const& parent = QModelIndex()) override;
    Qt::ItemFlags flags(QModelIndex const& index) const override;

    // The root item for an invalid index.
    virtual TreeItem* itemFromIndex(QModelIndex const& index) const;
    // The top-level row under which the index lies: the index itself when it
    // is top-level, else that row in column 0. Invalid for an invalid index.
    virtual QModelIndex ancestor(QModelIndex const& index) const;
    // The row of ancestor(index); -1 for an invalid index.
    virtual int rowAncestor(QModelIndex const& index) const;
    // Sets the cell's flags and emits dataChanged for it.
    virtual bool setFlags(QModelIndex const& index, Qt::ItemFlags const& flags);

    // Tells the views that the top-level row and every row under it changed
    // in every column, after a window rewrote the row's items directly (a
    // revert, a changed key): each level is announced over the columns its
    // parent presents.
    void notifyRowChanged(int row);

protected:
    // A complete new top-level row: one list per header column with its
    // initial data, each column's flags and the child rows. Here an empty
    // item.
    virtual std::unique_ptr<TreeItem> createRowItem() const;

    // Gives the root one header column per text, (display role, text), before
    // any view is attached: no signal is emitted.
    void setHeaderTexts(QStringList const& texts);

private:
    void notifyChildrenChanged(QModelIndex const& parent);

    std::unique_ptr<TreeItem> m_rootItem;
};

#endif // QUORVANE_CLIENT_MODEL_ABSTRACTITEMMODEL_H
