/*
 * Builds small trees of TreeItem by hand and checks what reads back after writes, insertions and
 * removals. Helpers make items with numbered or named columns and flatten a node's columns or
 * children into a string list, so a whole layout is compared in one step. A child is made in a
 * unique_ptr and released into its parent, which from then on owns it and deletes it. Each test
 * makes its own items, so no state passes between tests. The later tests look at column lists
 * shared between items, where a write to one item must not show in another.
 */
#include "model/rowprototype.h"
#include "model/treeitem.h"

#include <QIcon>
#include <QPixmap>
#include <QtTest>

#include <memory>

namespace {

// A child that counts its own destruction, to see subtrees go.
class CountedItem : public TreeItem
{
public:
    explicit CountedItem(int& destroyed)
        : m_destroyed(destroyed)
    {
    }
    // Runs when a parent deletes its children through TreeItem pointers, so a subtree that goes
    // away adds one for each counted item in it.
    ~CountedItem() override { ++m_destroyed; }

private:
    // Held by reference, so the counter must outlive the item; the tests declare it before the
    // tree, which is therefore destroyed first.
    int& m_destroyed;
};

// An item with `columns` column lists, column c holding (0, "c<c>").
std::unique_ptr<TreeItem> ItemWithColumns(int columns)
{
    // With `columns` at 0 the loop adds nothing and the item has no column list, which callers use
    // to supply their own column 0.
    auto item = std::make_unique<TreeItem>();
    for (int column = 0; column < columns; ++column) {
        item->appendDatumList(DatumList{Datum{Qt::DisplayRole, QString("c%1").arg(column)}});
    }
    return item;
}

// The display text of each column, in order.
QStringList ColumnTexts(TreeItem const& item)
{
    QStringList texts;
    for (int column = 0; column < item.getDatumLists().size(); ++column) {
        // A column without display text adds an empty string, so places in the result match column
        // numbers; an empty second column gives {"row", ""}.
        texts << item.getData(column, Qt::DisplayRole).toString();
    }
    return texts;
}

// The display text of each child's column 0, in order.
QStringList ChildTexts(TreeItem const& item)
{
    QStringList texts;
    for (TreeItem const* child : item.getChildren()) {
        texts << child->getData(0, Qt::DisplayRole).toString();
    }
    return texts;
}

// Appends a one-column child showing `name` and returns it. The parent owns the child, so the
// returned pointer is good only until the child or one of its ancestors is deleted.
TreeItem* AppendNamedChild(TreeItem& parent, QString const& name)
{
    // Starting from no columns makes the name column 0, the one ChildTexts reads; starting from
    // one column would leave "c0" there.
    auto child = ItemWithColumns(0);
    child->appendDatumList(DatumList{Datum{Qt::DisplayRole, name}});
    // Taken before release(), after which the unique_ptr holds null.
    TreeItem* raw = child.get();
    parent.appendChild(child.release());
    return raw;
}

} // namespace

// One node of the model tree: its data pairs, column lists, flags, children
// and the position of its parent.
class TestTreeItem : public QObject
{
    Q_OBJECT

private slots:
    void newItemHoldsNothing();
    // Qt Test calls the slot ending in _data first, then runs the slot of the same name without
    // the ending once for each row it made.
    void settingARoleAgainKeepsOnePairInItsPlace_data();
    void settingARoleAgainKeepsOnePairInItsPlace();
    void missingColumnsAreNeitherReadNorMade_data();
    void missingColumnsAreNeitherReadNorMade();
    void flagsAreKeptPerColumnUnderTheirOwnRole();
    void flagsSetBeforeTheColumnExistsAreLost();
    void childrenAreInsertedWhereAsked_data();
    void childrenAreInsertedWhereAsked();
    void childOutOfRangeIsNull_data();
    void childOutOfRangeIsNull();
    void removingAChildDeletesItsSubtree();
    void deletingTheRootDeletesEveryRow();
    void columnListsMoveOnInsertAndRemove_data();
    void columnListsMoveOnInsertAndRemove();
    void aListGivenToSeveralItemsChangesOnlyWhereWritten();
    void rowsStampedFromAPrototypeChangeOnlyWhereWritten();
    void cellsWrittenAlikeShareOneList();
    void childrenKeepTheirOwnColumns();
    void indexIsTheRowOfTheParent();
    void rowFollowsInsertionsAndRemovalsBeforeIt();
};

void TestTreeItem::newItemHoldsNothing()
{
    // A const item, so these reads must work without making anything. Even column 0 is missing
    // here, and the answer is an invalid variant rather than a failure.
    const TreeItem item;
    QVERIFY(!item.getData(0).isValid());
    QVERIFY(!item.getData(0, 0).isValid());
    QCOMPARE(item.getChildCount(), 0);
    QCOMPARE(item.getFlags(0), Qt::ItemFlags());
    QCOMPARE(item.getIndex(), -1);
    QCOMPARE(item.getParent(), nullptr);
    QVERIFY(item.getDatumLists().isEmpty());
}

void TestTreeItem::settingARoleAgainKeepsOnePairInItsPlace_data()
{
    QTest::addColumn<int>("column"); // -1: the row's own data

    QTest::newRow("row data") << -1;
    QTest::newRow("column data") << 1;
}

void TestTreeItem::settingARoleAgainKeepsOnePairInItsPlace()
{
    QFETCH(int, column);
    auto item = ItemWithColumns(2);
    // The two setData overloads differ by the column argument: (value, role) writes the row's own
    // data, (value, column, role) writes one column.
    auto set = [&](QVariant const& value, int role) {
        column < 0 ? item->setData(value, role) : item->setData(value, column, role);
    };
    // Returns the list by value, so each call gives the state at that moment.
    auto pairs = [&]() { return column < 0 ? item->getDatumList() : item->getDatumLists().at(column); };
    // Column 1 starts with its display text, so this is 1 there; the row's own data starts empty,
    // so it is 0.
    int const before = pairs().size();

    set(QString("a"), 5);
    set(QString("x"), 7);
    set(QString("b"), 5);

    // Binding the returned copy to a const reference keeps it alive to the end of the function.
    DatumList const& list = pairs();
    // Three writes under two roles add two pairs. The second write to role 5 replaces "a" by "b"
    // in place, so role 5 still comes before role 7.
    QCOMPARE(list.size(), before + 2);
    QCOMPARE(list.at(before).role, 5);
    QCOMPARE(list.at(before).value.toString(), QString("b"));
    QCOMPARE(list.at(before + 1).role, 7);
    QCOMPARE(column < 0 ? item->getData(5) : item->getData(column, 5), QVariant(QString("b")));
}

void TestTreeItem::missingColumnsAreNeitherReadNorMade_data()
{
    QTest::addColumn<int>("column");

    QTest::newRow("one past the last") << 3;
    QTest::newRow("far past the last") << 40;
    QTest::newRow("negative") << -1;
}

void TestTreeItem::missingColumnsAreNeitherReadNorMade()
{
    QFETCH(int, column);
    auto item = ItemWithColumns(3);

    // Both writes go to a column that isn't there and must be dropped; growing the item to reach
    // column 40 would show up in the column texts below.
    item->setData(QString("v"), column, Qt::DisplayRole);
    item->setFlags(Qt::ItemIsEnabled, column);

    QVERIFY(!item->getData(column, Qt::DisplayRole).isValid());
    QCOMPARE(item->getFlags(column), Qt::ItemFlags());
    QCOMPARE(ColumnTexts(*item), QStringList({"c0", "c1", "c2"}));
    // One pair in each list means the dropped writes did not land in a neighbouring column either.
    for (DatumList const& list : item->getDatumLists()) {
        QCOMPARE(list.size(), 1);
    }
}

void TestTreeItem::flagsAreKeptPerColumnUnderTheirOwnRole()
{
    auto item = ItemWithColumns(2);
    const Qt::ItemFlags checkable = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;

    item->setFlags(checkable, 1);

    QCOMPARE(item->getFlags(1), checkable);
    // Selectable is 0x01, user checkable 0x10 and enabled 0x20, which add up to 0x31.
    QCOMPARE(int(item->getFlags(1)), 0x31);
    QCOMPARE(item->getFlags(0), Qt::ItemFlags());
    QCOMPARE(item->getData(1, -1), QVariant(uint(0x31)));
    // Checked apart from the value because comparing variants can convert between number types, so
    // an int 0x31 could pass the line above.
    QCOMPARE(item->getData(1, -1).userType(), int(QMetaType::UInt));
    // The flags replace the earlier ones instead of piling up.
    item->setFlags(Qt::ItemIsEnabled, 1);
    QCOMPARE(item->getFlags(1), Qt::ItemFlags(Qt::ItemIsEnabled));
    // One pair for the display text and one for the flags: the second setFlags overwrote the pair
    // under role -1.
    QCOMPARE(item->getDatumLists().at(1).size(), 2);
    // A value under role -1 that is no number reads as no flags.
    item->setData(QString("not flags"), 0, -1);
    QCOMPARE(item->getFlags(0), Qt::ItemFlags());
}

// A column list must exist before its flags are set; the early call is dropped, not kept for the
// column appended later.
void TestTreeItem::flagsSetBeforeTheColumnExistsAreLost()
{
    TreeItem item;
    item.setFlags(Qt::ItemIsEnabled, 0);
    item.appendDatumList(DatumList());

    QCOMPARE(item.getFlags(0), Qt::ItemFlags());
    item.setFlags(Qt::ItemIsEnabled, 0);
    QCOMPARE(item.getFlags(0), Qt::ItemFlags(Qt::ItemIsEnabled));
}

void TestTreeItem::childrenAreInsertedWhereAsked_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("first") << 0 << QStringList({"new", "a", "b", "c"});
    QTest::newRow("middle") << 2 << QStringList({"a", "b", "new", "c"});
    // Three children are in place, so index 3 is one past the last and still valid for insertion,
    // though not for getChild.
    QTest::newRow("at the count appends") << 3 << QStringList({"a", "b", "c", "new"});
}

void TestTreeItem::childrenAreInsertedWhereAsked()
{
    QFETCH(int, index);
    QFETCH(QStringList, expected);
    TreeItem parent;
    for (char const* name : {"a", "b", "c"}) {
        AppendNamedChild(parent, name);
    }
    auto child = ItemWithColumns(0);
    child->appendDatumList(DatumList{Datum{Qt::DisplayRole, QString("new")}});
    TreeItem* inserted = child.get();

    QVERIFY(parent.insertChild(index, child.release()));

    QCOMPARE(ChildTexts(parent), expected);
    QCOMPARE(inserted->getParent(), &parent);
    // The index asked for is the index the child ends up at: inserting at 2 moves "c" to 3.
    QCOMPARE(parent.getChild(index), inserted);
}

void TestTreeItem::childOutOfRangeIsNull_data()
{
    QTest::addColumn<int>("index");

    QTest::newRow("negative") << -1;
    QTest::newRow("the count") << 2;
    QTest::newRow("far out") << 100;
}

void TestTreeItem::childOutOfRangeIsNull()
{
    QFETCH(int, index);
    TreeItem parent;
    AppendNamedChild(parent, "a");
    AppendNamedChild(parent, "b");
    // The lookup is made through a const parent too, so both forms of access must give null.
    TreeItem const& constParent = parent;

    QCOMPARE(parent.getChild(index), nullptr);
    QCOMPARE(constParent.getChild(index), nullptr);
}

void TestTreeItem::removingAChildDeletesItsSubtree()
{
    int destroyed = 0;
    TreeItem parent;
    AppendNamedChild(parent, "a");
    auto doomed = std::make_unique<CountedItem>(destroyed);
    doomed->appendDatumList(DatumList{Datum{Qt::DisplayRole, QString("b")}});
    doomed->appendChild(new CountedItem(destroyed));
    // Hangs the third counted item under the second, so the removal has to go two levels below the
    // removed child to reach it.
    doomed->getChild(0)->appendChild(new CountedItem(destroyed));
    parent.appendChild(doomed.release());
    AppendNamedChild(parent, "c");

    QVERIFY(parent.removeChild(1));

    // The removed child, its child and its grandchild. The plain items "a" and "c" don't count
    // themselves; the text list shows that they stay.
    QCOMPARE(destroyed, 3);
    QCOMPARE(ChildTexts(parent), QStringList({"a", "c"}));
}

void TestTreeItem::deletingTheRootDeletesEveryRow()
{
    int destroyed = 0;
    auto root = std::make_unique<TreeItem>();
    for (int row = 0; row < 3; ++row) {
        auto child = std::make_unique<CountedItem>(destroyed);
        child->appendChild(new CountedItem(destroyed));
        root->appendChild(child.release());
    }

    root.reset();

    // Three rows with one child each make 6; the root is a plain TreeItem and adds nothing.
    QCOMPARE(destroyed, 6);
}

// The item's own data, kept in one block with the column lists, is never
// taken for a column, whether it came before or after them.
void TestTreeItem::columnListsMoveOnInsertAndRemove_data()
{
    QTest::addColumn<bool>("ownData");

    QTest::newRow("columns alone") << false;
    QTest::newRow("with data of the item's own") << true;
}

void TestTreeItem::columnListsMoveOnInsertAndRemove()
{
    QFETCH(bool, ownData);
    auto item = ItemWithColumns(3);
    if (ownData) {
        item->setData(QString("record"), 300);
    }
    // A failed QCOMPARE returns from this lambda only, so the test records the failure and goes on
    // with the steps after the call.
    auto const ownDataKept = [&]() {
        QCOMPARE(item->getData(300), ownData ? QVariant(QString("record")) : QVariant());
        QCOMPARE(item->getDatumList().size(), ownData ? 1 : 0);
        QCOMPARE(item->getDatumLists().size(), item->getColumnCount());
    };

    QVERIFY(item->removeDatumList(0));
    QCOMPARE(ColumnTexts(*item), QStringList({"c1", "c2"}));
    ownDataKept();

    QVERIFY(item->insertDatumList(1, DatumList{Datum{Qt::DisplayRole, QString("between")}}));
    QCOMPARE(ColumnTexts(*item), QStringList({"c1", "between", "c2"}));

    // Index 3 equals the column count at this point, so the insertion adds at the end.
    QVERIFY(item->insertDatumList(3, DatumList{Datum{Qt::DisplayRole, QString("last")}}));
    QVERIFY(item->appendDatumList(DatumList{Datum{Qt::DisplayRole, QString("appended")}}));
    QCOMPARE(ColumnTexts(*item), QStringList({"c1", "between", "c2", "last", "appended"}));
    QCOMPARE(item->getColumnList(4).first().value, QVariant(QString("appended")));
    // Five columns make 5 the first missing one. An item with data of its own must not hand that
    // data out here as a sixth column.
    QVERIFY(!item->getData(5, Qt::DisplayRole).isValid());
    ownDataKept();

    QVector<DatumList> const replaced{DatumList{Datum{Qt::DisplayRole, QString("only")}}};
    item->setDatumLists(replaced);
    QCOMPARE(ColumnTexts(*item), QStringList({"only"}));
    ownDataKept();
    // Lists given whole to an item without data of its own stay shared.
    QCOMPARE(item->getDatumLists().constData() == replaced.constData(), !ownData);

    // For the item without own data this is its first such write, made while its lists are still
    // shared with `replaced`; it must not turn up as a second column.
    item->setData(QString("again"), 301);
    QCOMPARE(item->getData(301), QVariant(QString("again")));
    QCOMPARE(ColumnTexts(*item), QStringList({"only"}));
}

void TestTreeItem::aListGivenToSeveralItemsChangesOnlyWhereWritten()
{
    DatumList const ticked{Datum{Qt::CheckStateRole, int(Qt::Checked)}};
    auto first = ItemWithColumns(2);
    auto second = ItemWithColumns(2);
    QVERIFY(first->setDatumList(1, ticked));
    QVERIFY(second->setDatumList(0, ticked));
    // setDatumList replaces the whole list of a column, so the text "c1" is gone and the column
    // reads as empty.
    QCOMPARE(ColumnTexts(*first), QStringList({"c0", ""}));
    QCOMPARE(first->getData(1, Qt::CheckStateRole), QVariant(int(Qt::Checked)));

    first->setData(int(Qt::Unchecked), 1, Qt::CheckStateRole);
    first->setFlags(Qt::ItemIsEnabled, 1);
    QCOMPARE(first->getData(1, Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
    QCOMPARE(second->getData(0, Qt::CheckStateRole), QVariant(int(Qt::Checked)));
    QCOMPARE(second->getFlags(0), Qt::ItemFlags());
    // setFlags added a pair to the first item's list; a size of 1 here shows that the pair did not
    // reach the list both items were given.
    QCOMPARE(ticked.size(), 1);
    QCOMPARE(ticked.first().value, QVariant(int(Qt::Checked)));
}

void TestTreeItem::rowsStampedFromAPrototypeChangeOnlyWhereWritten()
{
    // In order: the column lists of the row, those of its one child, and those of each grandchild.
    // The row's second column is an empty list.
    RowPrototype const prototype{{DatumList{Datum{Qt::DisplayRole, QString("row")}}, DatumList()},
                                 {DatumList{Datum{Qt::DisplayRole, QString("Permissions")}}},
                                 {{DatumList{Datum{Qt::DisplayRole, QString("first")}}},
                                  {DatumList{Datum{Qt::DisplayRole, QString("second")}}}}};
    std::unique_ptr<TreeItem> const written = prototype.stamp();
    std::unique_ptr<TreeItem> const untouched = prototype.stamp();
    QCOMPARE(ColumnTexts(*written), QStringList({"row", ""}));
    QCOMPARE(ChildTexts(*written), QStringList({"Permissions"}));
    QCOMPARE(ChildTexts(*written->getChild(0)), QStringList({"first", "second"}));
    QCOMPARE(written->getChild(0)->getChild(1)->getParent(), written->getChild(0));

    written->setData(QString("written"), 1, Qt::DisplayRole);
    written->getChild(0)->setData(QString("changed"), 0, Qt::DisplayRole);
    // Writes at each depth in turn, since lists at all three levels come from the prototype and
    // must part from it separately.
    written->getChild(0)->getChild(1)->setData(int(Qt::Checked), 0, Qt::CheckStateRole);
    QCOMPARE(ColumnTexts(*written), QStringList({"row", "written"}));
    QCOMPARE(ChildTexts(*written), QStringList({"changed"}));
    QCOMPARE(written->getChild(0)->getChild(1)->getData(0, Qt::CheckStateRole), QVariant(int(Qt::Checked)));
    QCOMPARE(ColumnTexts(*untouched), QStringList({"row", ""}));
    QCOMPARE(ChildTexts(*untouched), QStringList({"Permissions"}));
    QVERIFY(!untouched->getChild(0)->getChild(1)->getData(0, Qt::CheckStateRole).isValid());
    QCOMPARE(prototype.row.at(1).size(), 0);
}

void TestTreeItem::childrenKeepTheirOwnColumns()
{
    auto parent = ItemWithColumns(3);
    TreeItem* child = AppendNamedChild(*parent, "child");

    // Three columns less one plus two makes four in the parent, while the child stays at its
    // single column.
    parent->removeDatumList(2);
    parent->appendDatumList(DatumList());
    parent->appendDatumList(DatumList());

    QCOMPARE(parent->getDatumLists().size(), 4);
    QCOMPARE(child->getDatumLists().size(), 1);
    QCOMPARE(child->getData(0, Qt::DisplayRole).toString(), QString("child"));
}

// getIndex gives the row of the parent within the grandparent, not the item's own row. "update" is
// row 1 under "Permissions" yet answers 0, because "Permissions" is row 0 of its key row. Items
// directly under the root answer -1, as the root has no row.
void TestTreeItem::indexIsTheRowOfTheParent()
{
    // A root with five key rows; row 4 has its "Permissions" row, which has
    // two permission rows.
    TreeItem root;
    for (int row = 0; row < 5; ++row) {
        AppendNamedChild(root, QString::number(row));
    }
    TreeItem* keyRow = root.getChild(4);
    TreeItem* permissionsRow = AppendNamedChild(*keyRow, "Permissions");
    AppendNamedChild(*permissionsRow, "view");
    TreeItem* permissionRow = AppendNamedChild(*permissionsRow, "update");

    QCOMPARE(root.getIndex(), -1);
    QCOMPARE(root.getChild(0)->getIndex(), -1);
    QCOMPARE(keyRow->getIndex(), -1);
    QCOMPARE(permissionsRow->getIndex(), 4);
    QCOMPARE(permissionRow->getIndex(), 0);
}

void TestTreeItem::rowFollowsInsertionsAndRemovalsBeforeIt()
{
    TreeItem root;
    TreeItem* first = AppendNamedChild(root, "a");
    TreeItem* last = AppendNamedChild(root, "b");
    TreeItem* permissions = AppendNamedChild(*last, "Permissions");
    // Asks each item afresh on every call. It reads `first`, so it can be used only while that
    // item is alive.
    auto rows = [&]() { return QVector<int>{root.getRow(), first->getRow(), last->getRow(), permissions->getRow()}; };
    QCOMPARE(rows(), QVector<int>({-1, 0, 1, 0}));

    // Two insertions at the front move "a" from 0 to 2 and "b" from 1 to 3. "Permissions" stays
    // row 0 of "b", but its getIndex follows "b" to 3.
    root.insertChild(0, ItemWithColumns(1).release());
    root.insertChild(0, ItemWithColumns(1).release());
    QCOMPARE(rows(), QVector<int>({-1, 2, 3, 0}));
    QCOMPARE(permissions->getIndex(), 3);

    // Deletes "a", so `first` dangles from here on and rows() must not be called again; the checks
    // below ask the remaining items directly.
    root.removeChild(2);
    QCOMPARE(last->getRow(), 2);
    QCOMPARE(permissions->getIndex(), 2);
    root.removeChild(0);
    root.appendChild(ItemWithColumns(1).release());
    // Removing the front row moves "b" from 2 to 1, and appending behind it changes nothing.
    QCOMPARE(last->getRow(), 1);
    QCOMPARE(root.getChild(last->getRow()), last);
}

void TestTreeItem::cellsWrittenAlikeShareOneList()
{
    RowPrototype const prototype{{DatumList{Datum{Qt::DisplayRole, QString()}}, DatumList()}, {}, {}};
    QPixmap red(4, 4);
    red.fill(Qt::red);
    QPixmap blue(4, 4);
    blue.fill(Qt::blue);
    QIcon const redIcon(red);
    QIcon const blueIcon(blue);
    // Text and icon of column 0 for each row; rows 0, 2 and 4 show the same.
    QVector<QPair<QString, QIcon>> const shown{
        {"Me", redIcon}, {"Me", blueIcon}, {"Me", redIcon}, {"Ann", redIcon}, {"Me", redIcon}};
    std::vector<std::unique_ptr<TreeItem>> rows;
    // Must live across the loop: it is what lets a later row find the equal list of an earlier
    // one.
    SameCellLists same;
    for (auto const& cell : shown) {
        rows.push_back(prototype.stamp());
        rows.back()->setData(cell.first, 0, Qt::DisplayRole);
        rows.back()->setData(cell.second, 0, Qt::DecorationRole);
        // Called after both writes, since a write to a shared list would part the row from the
        // others again.
        same.share(*rows.back(), 0);
        same.share(*rows.back(), 1);
        // The stamped rows have two columns, so column 2 is missing; the column count checked
        // below shows that sharing does not create it.
        same.share(*rows.back(), 2);
    }

    // Compares the address of the pairs, not their content, because equal content alone would not
    // prove that one list is shared.
    auto const pairs = [&rows](int row) { return rows.at(std::size_t(row))->getColumnList(0).constData(); };
    QCOMPARE(pairs(2), pairs(0));
    QCOMPARE(pairs(4), pairs(0));
    // Row 1 differs from row 0 in its icon alone and row 3 in its text alone, so both values must
    // count when lists are matched.
    QVERIFY(pairs(1) != pairs(0));
    QVERIFY(pairs(3) != pairs(0));
    for (int row = 0; row < shown.size(); ++row) {
        QCOMPARE(rows.at(std::size_t(row))->getData(0, Qt::DisplayRole).toString(), shown.at(row).first);
        // QIcon has no equality operator; copies of one icon keep the same cache key, which
        // identifies it here.
        QCOMPARE(rows.at(std::size_t(row))->getData(0, Qt::DecorationRole).value<QIcon>().cacheKey(),
                 shown.at(row).second.cacheKey());
        QCOMPARE(rows.at(std::size_t(row))->getColumnCount(), 2);
    }

    // A row written after it shares goes its own way.
    rows.at(2)->setData(QString("changed"), 0, Qt::DisplayRole);
    QCOMPARE(rows.at(2)->getData(0, Qt::DisplayRole).toString(), QString("changed"));
    QCOMPARE(rows.at(0)->getData(0, Qt::DisplayRole).toString(), QString("Me"));
    QCOMPARE(rows.at(4)->getData(0, Qt::DisplayRole).toString(), QString("Me"));
}

// Makes the application object that QPixmap needs before running the slots. The moc output is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestTreeItem)
#include "tst_treeitem.moc"
