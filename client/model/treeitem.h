#ifndef QUORVANE_CLIENT_MODEL_TREEITEM_H
#define QUORVANE_CLIENT_MODEL_TREEITEM_H

#include <QList>
#include <QVariant>
#include <QVector>
#include <Qt>

// One value of a tree item under one data role. Role -1 holds a column's
// item flags; the others are the toolkit's roles and the program's own.
struct Datum
{
    int role;
    QVariant value;
};

// The pairs of a row or of one column, in the order they were first set.
using DatumList = QVector<Datum>;

// Whether two lists hold the same roles in the same order, each with a value
// of the same type and equal to the other's.
bool SameData(DatumList const& one, DatumList const& other);
// Replaces the first value under the role, keeping its place, or appends the
// pair: how an item writes a value into a list.
void StoreDatum(DatumList& list, QVariant const& value, int role);

// One node of the tree behind an AbstractItemModel: the invisible root (whose
// columns hold the header texts), a record's row, or a child row under it.
// The item keeps the row's own data, one list of data per column (items of
// one tree may have different column counts) and its children, which it
// owns. It is a plain class: the model around it emits the signals.
class TreeItem
{
public:
    // The role under which a column's list keeps the column's item flags.
    static constexpr int FlagsRole = -1;

    TreeItem();
    // An item with these column lists. Lists are shared until one is
    // written: a model stamps its rows out of one prototype without copying
    // it for each.
    explicit TreeItem(QVector<DatumList> datumLists);
    virtual ~TreeItem();

    TreeItem(TreeItem const&) = delete;
    TreeItem& operator=(TreeItem const&) = delete;

    TreeItem* getParent() const;
    QList<TreeItem*> const& getChildren() const;
    DatumList const& getDatumList() const;
    // One list per column: its size is the item's column count. Shared with
    // the item's own lists where it can be: an item without data of its own.
    QVector<DatumList> getDatumLists() const;
    int getColumnCount() const;
    // The list of an existing column.
    DatumList const& getColumnList(int column) const;

    // The row of this item's parent within the grandparent; -1 when the item
    // has no parent or its parent has none (the root and every top-level row).
    virtual int getIndex() const;
    // This item's own position among its parent's children; -1 without a
    // parent. Found in constant time while the rows before it stay put.
    int getRow() const;

    // The first value under the role in the row's data or in the column's
    // list; an invalid variant when there is none or the column is out of
    // range.
    virtual QVariant getData(int role) const;
    virtual QVariant getData(int column, int role) const;
    // Replaces the first value under the role, keeping its place, or appends
    // the pair. A column that does not exist is left alone: no list is made.
    virtual void setData(QVariant const& value, int role);
    virtual void setData(QVariant const& value, int column, int role);

    virtual int getChildCount() const;
    // Null when the index is out of range.
    virtual TreeItem* getChild(int index);

    // No flags when the column has none or does not exist.
    virtual Qt::ItemFlags getFlags(int column) const;
    // Lost on a column whose list has not been appended yet.
    virtual void setFlags(Qt::ItemFlags const& flags, int column);

    // Room for this many children without growing again.
    void reserveChildren(int count);

    virtual TreeItem const* getChild(int index) const;

    // The item must have no parent; this item becomes its parent and owner.
    // Insertion indexes run from 0 to the child count.
    virtual bool insertChild(int index, TreeItem* item);
    virtual bool appendChild(TreeItem* item);
    // Deletes the child with its whole subtree.
    virtual bool removeChild(int index);

    // Column lists of this item only; children keep their own columns.
    virtual bool insertDatumList(int index, DatumList const& list);
    virtual bool appendDatumList(DatumList const& list);
    // Replaces a column's whole list, or every column's; shared, as lists
    // are, until written.
    virtual bool setDatumList(int index, DatumList const& list);
    virtual void setDatumLists(QVector<DatumList> const& lists);
    virtual bool removeDatumList(int index);

private:
    TreeItem* m_parent = nullptr;
    // Where the item last stood among its parent's children: the views ask
    // for a row's position on every parent() of its children, and a search
    // through a hundred thousand rows each time would make that quadratic.
    mutable int m_rowHint = 0;
    // Whether m_lists ends with the list of the item's own data.
    bool m_hasOwnData = false;
    QList<TreeItem*> m_children;
    // The column lists, then the item's own data once it has any: one
    // block for both, a pointer smaller than two, as a listing of a hundred
    // thousand rows has a million items. An item without data of its own
    // keeps a prototype's column lists as they are, shared.
    QVector<DatumList> m_lists;
};

#endif // QUORVANE_CLIENT_MODEL_TREEITEM_H
