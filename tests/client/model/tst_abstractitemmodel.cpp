/*
 * Checks a tree-backed item model from its public side: indexes, counts, data, flags, headers and
 * the signals around changes. A small subclass supplies the shape of a top-level row, and five
 * named rows are built afresh before every test function and every data row, so the row numbers
 * used below always start from "zero" to "four". Tables name a cell by level and column, and one
 * helper turns that into an index. Signal spies record what a change announces, while Qt's own
 * model tester watches the two tests that create it.
 */
#include "model/abstractitemmodel.h"
#include "model/treeitem.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The two sets differ only in the checkable bit, so comparing flags is enough to tell the
// check-box cells from the plain ones.
constexpr Qt::ItemFlags TextFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
constexpr Qt::ItemFlags CheckFlags = TextFlags | Qt::ItemIsUserCheckable;

// Rows shaped as the key rows are: four columns, column 1 a check box, and
// under column 0 a "Permissions" row with two check-box rows.
class RowModel : public AbstractItemModel
{
public:
    explicit RowModel(QObject* parent = nullptr)
        : AbstractItemModel(parent)
    {
        // These texts give the root its four columns. They must be set before the first row is
        // inserted, because createRowItem makes as many cells as columnCount() reports at that
        // moment.
        setHeaderTexts({"Name", "On", "Text", "More"});
    }

    // Appends a complete row named `name` the way the windows do: the row
    // first, then its cells written straight into the item.
    void appendRow(QString const& name)
    {
        // The count before the insertion is the number of the new row: with five rows present, the
        // new one is row 5.
        int const row = rowCount();
        insertRows(row, 1);
        invisibleRootItem()->getChild(row)->setData(name, 0, Qt::DisplayRole);
    }

protected:
    // The base class calls this for a row inserted under the root, and the caller receives
    // ownership of the whole subtree. Rows inserted deeper in the tree do not come from here.
    std::unique_ptr<TreeItem> createRowItem() const override
    {
        auto row = std::make_unique<TreeItem>();
        for (int column = 0; column < columnCount(); ++column) {
            // Each cell is appended before its flags are set, so the column number already names
            // an existing cell. Only column 1 starts with a check state; the others hold an empty
            // list and answer invalid data until something is written.
            row->appendDatumList(column == 1 ? DatumList{Datum{Qt::CheckStateRole, int(Qt::Unchecked)}} : DatumList());
            row->setFlags(column == 1 ? CheckFlags : TextFlags, column);
        }
        auto permissions = std::make_unique<TreeItem>();
        permissions->appendDatumList(DatumList{Datum{Qt::DisplayRole, QString("Permissions")}});
        permissions->setFlags(TextFlags, 0);
        for (char const* label : {"view", "search"}) {
            auto permission = std::make_unique<TreeItem>();
            // Check state and label share one cell, so a permission row has exactly one column.
            // The tables rely on this when they ask for column 2 or 3 of such a row as a column it
            // lacks.
            permission->appendDatumList(
                DatumList{Datum{Qt::CheckStateRole, int(Qt::Unchecked)}, Datum{Qt::DisplayRole, QString(label)}});
            permission->setFlags(CheckFlags, 0);
            // The child is handed over as a raw pointer, and release() stops this function from
            // deleting it. From here the parent item holds it.
            permissions->appendChild(permission.release());
        }
        row->appendChild(permissions.release());
        return row;
    }
};

// The index of the given permission row under the key row.
QModelIndex PermissionIndex(QAbstractItemModel const& model, int keyRow, int permissionRow)
{
    // Children hang from column 0 only, so both steps down the tree pass through column 0 of the
    // row above.
    const QModelIndex permissions = model.index(0, 0, model.index(keyRow, 0));
    return model.index(permissionRow, 0, permissions);
}

// Reads column 0 of the top-level rows in order. A row that was never named contributes an empty
// string, so the list also shows where unnamed rows lie.
QStringList RowNames(QAbstractItemModel const& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row) {
        names << model.index(row, 0).data().toString();
    }
    return names;
}

// Where a test index lies, for the data tables.
enum Level
{
    KeyLevel,
    PermissionsLevel,
    PermissionLevel
};

// The column counts only at the level asked for; the way down to it goes through column 0. At the
// deepest level the row is fixed at 1, the "search" row, so IndexAt(model, 3, PermissionLevel, 3)
// is column 3 of "search" under key row 3.
QModelIndex IndexAt(QAbstractItemModel const& model, int keyRow, Level level, int column)
{
    const QModelIndex key = model.index(keyRow, level == KeyLevel ? column : 0);
    if (level == KeyLevel) {
        return key;
    }
    const QModelIndex permissions = model.index(0, level == PermissionsLevel ? column : 0, key);
    if (level == PermissionsLevel) {
        return permissions;
    }
    return model.index(1, column, permissions);
}

} // namespace

// Needed for Level to be a column type in the data tables. It has to stand at global scope, after
// the enum and outside the unnamed namespace.
Q_DECLARE_METATYPE(Level)

// The model over a tree of items: its indexes in every column and level,
// what it presents of each row, the signals around every change, and the
// same under Qt's model tester.
class TestAbstractItemModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void passesTheModelTesterThroughEveryChange();
    void headerComesFromTheRootColumns();
    void indexChecksRowsAndParentColumnOnly_data();
    void indexChecksRowsAndParentColumnOnly();
    void countsDependOnTheParentColumn_data();
    void countsDependOnTheParentColumn();
    void parentLeadsBackToColumnZero();
    void ancestorFindsTheTopLevelRow_data();
    void ancestorFindsTheTopLevelRow();
    void setDataStoresAnyRoleAndAlwaysSignals_data();
    void setDataStoresAnyRoleAndAlwaysSignals();
    void setFlagsChangesOneCellAndSignals();
    void insertedRowsComeFromTheRowFactoryUnderTheRootOnly();
    void rowsAreInsertedAndRemovedWithTheirSignals();
    void columnsChangeOnTheParentItemOnly();
    void writingIntoItemsEmitsNothing();
    void rowChangeIsAnnouncedOverEveryColumnAndLevel();
    void itemFromIndexGivesTheRowItem();

private:
    // Replaced before each run of a test, so a test may empty or reshape the model without
    // affecting the next one.
    std::unique_ptr<RowModel> m_model;
};

void TestAbstractItemModel::init()
{
    m_model = std::make_unique<RowModel>();
    for (char const* name : {"zero", "one", "two", "three", "four"}) {
        m_model->appendRow(name);
    }
}

void TestAbstractItemModel::cleanup()
{
    // Spies and model testers are locals of the test functions, so they are gone before the model
    // they watch is destroyed here.
    m_model.reset();
}

// Runs every kind of row change while the tester listens. The top-level count goes from 5 to 6
// with "five", to 8 with the two inserted rows, back to 5 after three are removed, and then to 0.
void TestAbstractItemModel::passesTheModelTesterThroughEveryChange()
{
    // In this mode a broken rule is recorded as a test failure instead of ending the program. The
    // recording does not leave this function, hence the question to currentTestFailed() at the
    // end.
    QAbstractItemModelTester tester(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    m_model->appendRow("five");
    QVERIFY(m_model->setData(m_model->index(2, 1), int(Qt::Checked), Qt::CheckStateRole));
    QVERIFY(m_model->setData(PermissionIndex(*m_model, 2, 1), int(Qt::Checked), Qt::CheckStateRole));
    QVERIFY(m_model->setFlags(m_model->index(3, 2), CheckFlags));
    QVERIFY(m_model->insertRows(1, 2));
    // Puts a plain row in front of "Permissions" under the first key row, and the next line takes
    // it out again. This exercises insertion and removal below the root, where the row factory is
    // not used.
    QVERIFY(m_model->insertRows(0, 1, m_model->index(0, 0)));
    QVERIFY(m_model->removeRows(0, 1, m_model->index(0, 0)));
    // Takes out "zero" and the two unnamed rows inserted behind it, leaving "one" to "five".
    QVERIFY(m_model->removeRows(0, 3));
    QVERIFY(m_model->removeRows(0, m_model->rowCount()));
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(!QTest::currentTestFailed());
}

void TestAbstractItemModel::headerComesFromTheRootColumns()
{
    QCOMPARE(m_model->columnCount(), 4);
    QCOMPARE(m_model->headerData(2, Qt::Horizontal).toString(), QString("Text"));
    // Sections run from 0 to 3, so 4 is the first one past the end. A vertical header or another
    // role has no text either.
    QVERIFY(!m_model->headerData(4, Qt::Horizontal).isValid());
    QVERIFY(!m_model->headerData(0, Qt::Vertical).isValid());
    QVERIFY(!m_model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

    // A signal spy can record only arguments whose types the meta-type system knows, so the
    // orientation type is registered before the spy is made.
    qRegisterMetaType<Qt::Orientation>();
    QSignalSpy headerChanged(m_model.get(), &QAbstractItemModel::headerDataChanged);
    // Header texts cannot be changed through the standard setter: it reports failure, keeps the
    // old text and sends no signal.
    QVERIFY(!m_model->setHeaderData(0, Qt::Horizontal, "Other"));
    QCOMPARE(m_model->headerData(0, Qt::Horizontal).toString(), QString("Name"));
    QCOMPARE(headerChanged.count(), 0);
}

void TestAbstractItemModel::indexChecksRowsAndParentColumnOnly_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("parentColumn"); // -1: no parent
    QTest::addColumn<bool>("valid");

    QTest::newRow("top-level cell") << 4 << 3 << -1 << true;
    // A column is refused only when it is negative. Column 40 gives a valid index although the
    // header has four columns, and the test body then checks that such a cell has neither data nor
    // flags.
    QTest::newRow("column past the header") << 0 << 40 << -1 << true;
    QTest::newRow("row past the last") << 5 << 0 << -1 << false;
    QTest::newRow("negative row") << -1 << 0 << -1 << false;
    QTest::newRow("negative column") << 0 << -1 << -1 << false;
    QTest::newRow("child of column 0") << 0 << 0 << 0 << true;
    QTest::newRow("child past the header of its row") << 0 << 7 << 0 << true;
    // Only column 0 of a row has children, so even row 0 is missing under column 3. The row after
    // it fails for another reason: a key row has a single child, and row 1 is one too many.
    QTest::newRow("child of column 3") << 0 << 0 << 3 << false;
    QTest::newRow("missing child") << 1 << 0 << 0 << false;
}

void TestAbstractItemModel::indexChecksRowsAndParentColumnOnly()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, parentColumn);
    QFETCH(bool, valid);
    // Key row 2 serves as the parent throughout, and a parent column of -1 stands for the root.
    const QModelIndex parent = parentColumn < 0 ? QModelIndex() : m_model->index(2, parentColumn);

    const QModelIndex index = m_model->index(row, column, parent);

    QCOMPARE(index.isValid(), valid);
    if (valid) {
        QCOMPARE(index.row(), row);
        QCOMPARE(index.column(), column);
        // The parent of a child is always reported in column 0 of its row, and a top-level cell
        // has an invalid parent.
        QCOMPARE(index.parent(), parent.isValid() ? m_model->index(2, 0) : QModelIndex());
    }
    // The limit is the column count of the parent, 4 in both cases here: column 40 under the root
    // and column 7 under the key row.
    if (valid && column >= m_model->columnCount(parent)) {
        QVERIFY(!index.data().isValid());
        QVERIFY(!index.data(Qt::CheckStateRole).isValid());
        QCOMPARE(m_model->flags(index), Qt::ItemFlags());
    }
}

void TestAbstractItemModel::countsDependOnTheParentColumn_data()
{
    QTest::addColumn<Level>("level");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("hasChildren");

    // The column count of an index is the number of cells its own item holds, not that of its
    // children. Hence 4 for the key row, although its only child has one cell, and 1 for a
    // permission row that has no children at all.
    QTest::newRow("key row, column 0") << KeyLevel << 0 << 1 << 4 << true;
    // Any column but 0 counts as a leaf, with no rows and no columns, even though the same row has
    // a child under column 0.
    QTest::newRow("key row, column 3") << KeyLevel << 3 << 0 << 0 << false;
    QTest::newRow("permissions row") << PermissionsLevel << 0 << 2 << 1 << true;
    QTest::newRow("permissions row, column 2") << PermissionsLevel << 2 << 0 << 0 << false;
    QTest::newRow("permission row") << PermissionLevel << 0 << 0 << 1 << false;
}

void TestAbstractItemModel::countsDependOnTheParentColumn()
{
    QFETCH(Level, level);
    QFETCH(int, column);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(bool, hasChildren);
    const QModelIndex index = IndexAt(*m_model, 3, level, column);
    // An invalid index would make the counts below answer for the root, 5 rows and 4 columns, so
    // the index is checked first.
    QVERIFY(index.isValid());

    QCOMPARE(m_model->rowCount(index), rows);
    QCOMPARE(m_model->columnCount(index), columns);
    QCOMPARE(m_model->hasChildren(index), hasChildren);
    QCOMPARE(m_model->rowCount(), 5);
    QCOMPARE(m_model->columnCount(), 4);
}

void TestAbstractItemModel::parentLeadsBackToColumnZero()
{
    const QModelIndex key = m_model->index(3, 2);
    const QModelIndex permissions = m_model->index(0, 0, m_model->index(3, 0));
    const QModelIndex permission = m_model->index(1, 0, permissions);

    QVERIFY(!m_model->parent(key).isValid());
    QVERIFY(!m_model->parent(QModelIndex()).isValid());
    QCOMPARE(m_model->parent(permissions), m_model->index(3, 0));
    QCOMPARE(m_model->parent(permission), permissions);
    // The row is the place of "Permissions" under its key row, which is 0, and not the number of
    // the key row, which is 3.
    QCOMPARE(m_model->parent(permission).row(), 0);
    QCOMPARE(m_model->parent(permission).column(), 0);
    QCOMPARE(permission.data().toString(), QString("search"));
    QCOMPARE(permissions.data().toString(), QString("Permissions"));
}

// The ancestor is the top-level index reached by climbing. A top-level index is its own ancestor
// and keeps its column, while climbing from below ends in column 0, even from a column the
// starting row does not have.
void TestAbstractItemModel::ancestorFindsTheTopLevelRow_data()
{
    QTest::addColumn<Level>("level");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("ancestorColumn");

    QTest::newRow("top-level row keeps its column") << KeyLevel << 2 << 2;
    QTest::newRow("permissions row") << PermissionsLevel << 0 << 0;
    QTest::newRow("permission row") << PermissionLevel << 0 << 0;
    QTest::newRow("permission row past its columns") << PermissionLevel << 3 << 0;
}

void TestAbstractItemModel::ancestorFindsTheTopLevelRow()
{
    QFETCH(Level, level);
    QFETCH(int, column);
    QFETCH(int, ancestorColumn);
    const QModelIndex index = IndexAt(*m_model, 3, level, column);

    QCOMPARE(m_model->ancestor(index), m_model->index(3, ancestorColumn));
    QCOMPARE(m_model->rowAncestor(index), 3);
    QVERIFY(!m_model->ancestor(QModelIndex()).isValid());
    // With no row to climb from, the row number is -1, which cannot be mistaken for row 0.
    QCOMPARE(m_model->rowAncestor(QModelIndex()), -1);
}

void TestAbstractItemModel::setDataStoresAnyRoleAndAlwaysSignals_data()
{
    QTest::addColumn<Level>("level");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("stored");

    QTest::newRow("check box of a row") << KeyLevel << 1 << int(Qt::CheckStateRole) << true;
    QTest::newRow("text of a row") << KeyLevel << 2 << int(Qt::DisplayRole) << true;
    QTest::newRow("program role") << KeyLevel << 0 << int(Qt::UserRole) + 9 << true;
    QTest::newRow("permission check box") << PermissionLevel << 0 << int(Qt::CheckStateRole) << true;
    // Writing to a column without a cell still returns true and signals once, but nothing is kept,
    // and reading it back gives an invalid value. A caller cannot learn from the result whether
    // the value was stored.
    QTest::newRow("column the row lacks") << KeyLevel << 6 << int(Qt::DisplayRole) << false;
    QTest::newRow("column a permission row lacks") << PermissionLevel << 2 << int(Qt::CheckStateRole) << false;
}

void TestAbstractItemModel::setDataStoresAnyRoleAndAlwaysSignals()
{
    QFETCH(Level, level);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(bool, stored);
    const QModelIndex index = IndexAt(*m_model, 1, level, column);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    // The same number is written whatever the role. No cell holds it beforehand, since boxes start
    // unchecked and names are strings, so finding it elsewhere would mean the write had spread.
    QVERIFY(m_model->setData(index, int(Qt::Checked), role));

    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), index);
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), index);
    // An empty role list tells views that any role may have changed.
    QVERIFY(changed.at(0).at(2).value<QVector<int>>().isEmpty());
    QCOMPARE(m_model->data(index, role), stored ? QVariant(int(Qt::Checked)) : QVariant());
    // Only that cell changed: the same role of the row's other cells and of
    // the other rows is untouched.
    QVERIFY(m_model->data(IndexAt(*m_model, 0, level, column), role) != QVariant(int(Qt::Checked)));
    QVERIFY(m_model->data(IndexAt(*m_model, 1, KeyLevel, 3), role) != QVariant(int(Qt::Checked)));
}

void TestAbstractItemModel::setFlagsChangesOneCellAndSignals()
{
    const QModelIndex cell = m_model->index(2, 3);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    // An invalid index is refused without a signal, so the single signal counted below belongs to
    // the valid cell alone.
    QVERIFY(!m_model->setFlags(QModelIndex(), CheckFlags));
    QCOMPARE(changed.count(), 0);
    QVERIFY(m_model->setFlags(cell, CheckFlags));

    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), cell);
    QCOMPARE(m_model->flags(cell), CheckFlags);
    // One neighbour in the same row and one in the same column show that the flags belong to a
    // single cell.
    QCOMPARE(m_model->flags(m_model->index(2, 2)), TextFlags);
    QCOMPARE(m_model->flags(m_model->index(1, 3)), TextFlags);
    QCOMPARE(m_model->flags(QModelIndex()), Qt::ItemFlags());
    QVERIFY(!m_model->setData(QModelIndex(), "x", Qt::DisplayRole));
    QCOMPARE(changed.count(), 1);
}

void TestAbstractItemModel::insertedRowsComeFromTheRowFactoryUnderTheRootOnly()
{
    // A row under the root arrives complete: four cells, the box in column 1 and two permission
    // rows.
    QVERIFY(m_model->insertRows(2, 1));
    const QModelIndex row = m_model->index(2, 0);
    QCOMPARE(m_model->columnCount(row), 4);
    QCOMPARE(m_model->index(2, 1).data(Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
    QCOMPARE(m_model->flags(m_model->index(2, 1)), CheckFlags);
    QCOMPARE(m_model->rowCount(m_model->index(0, 0, row)), 2);

    const QModelIndex permissions = m_model->index(0, 0, row);
    // The same call below the root makes an item with no cells, children or flags. Its index is
    // still valid, because validity asks only for an existing row and a column that is not
    // negative.
    QVERIFY(m_model->insertRows(2, 1, permissions));
    const QModelIndex plain = m_model->index(2, 0, permissions);
    QVERIFY(plain.isValid());
    QCOMPARE(m_model->columnCount(plain), 0);
    QCOMPARE(m_model->rowCount(plain), 0);
    QCOMPARE(m_model->flags(plain), Qt::ItemFlags());
}

void TestAbstractItemModel::rowsAreInsertedAndRemovedWithTheirSignals()
{
    QSignalSpy aboutToInsert(m_model.get(), &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy aboutToRemove(m_model.get(), &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);

    QVERIFY(m_model->insertRows(m_model->rowCount(), 2));
    QCOMPARE(aboutToInsert.count(), 1);
    QCOMPARE(inserted.count(), 1);
    // The arguments are the parent, the first row and the last row. Two rows appended to five give
    // 5 and 6, in one signal for the whole call and not one for each row.
    QCOMPARE(inserted.at(0).at(1).toInt(), 5);
    QCOMPARE(inserted.at(0).at(2).toInt(), 6);
    QCOMPARE(m_model->rowCount(), 7);

    QVERIFY(m_model->removeRows(1, 2));
    QCOMPARE(aboutToRemove.count(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 1);
    QCOMPARE(removed.at(0).at(2).toInt(), 2);
    // Rows 1 and 2 were "one" and "two". The two empty names are the rows appended above, which
    // never got a text.
    QCOMPARE(RowNames(*m_model), QStringList({"zero", "three", "four", "", ""}));

    QVERIFY(m_model->removeRows(0, m_model->rowCount()));
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_model->invisibleRootItem()->getChildCount(), 0);
    // The columns belong to the root item, so they outlive the last row.
    QCOMPARE(m_model->columnCount(), 4);
}

void TestAbstractItemModel::columnsChangeOnTheParentItemOnly()
{
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::columnsInserted);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::columnsRemoved);

    QVERIFY(m_model->insertColumns(1, 2));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(m_model->columnCount(), 6);
    // Two blank columns enter after "Name", which moves "On" from section 1 to section 3.
    QCOMPARE(m_model->headerData(3, Qt::Horizontal).toString(), QString("On"));
    // The rows keep their own four lists.
    QCOMPARE(m_model->columnCount(m_model->index(0, 0)), 4);
    QCOMPARE(m_model->index(0, 1).data(Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));

    QVERIFY(m_model->removeColumns(0, 3));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(m_model->columnCount(), 3);
    QCOMPARE(m_model->headerData(0, Qt::Horizontal).toString(), QString("On"));
    // Removing sections 0 to 2 takes "Name" and the two blanks out of the header only. Cells do
    // not move with it, so column 0, now under "On", still shows the name.
    QCOMPARE(m_model->index(0, 0).data().toString(), QString("zero"));

    const QModelIndex permissions = m_model->index(0, 0, m_model->index(0, 0));
    // Given a parent, the new column goes to that one item; the "Permissions" row of the next key
    // keeps its single cell.
    QVERIFY(m_model->insertColumns(1, 1, permissions));
    QCOMPARE(m_model->columnCount(permissions), 2);
    QCOMPARE(m_model->columnCount(m_model->index(0, 0, m_model->index(1, 0))), 1);
}

// Items do not report to the model. Code that writes into them directly must announce the change
// itself, for instance with notifyRowChanged, or attached views keep showing the old text.
void TestAbstractItemModel::writingIntoItemsEmitsNothing()
{
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    m_model->invisibleRootItem()->getChild(1)->setData(QString("renamed"), 0, Qt::DisplayRole);

    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_model->index(1, 0).data().toString(), QString("renamed"));
}

void TestAbstractItemModel::rowChangeIsAnnouncedOverEveryColumnAndLevel()
{
    QAbstractItemModelTester tester(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    m_model->notifyRowChanged(3);

    const QModelIndex key = m_model->index(3, 0);
    const QModelIndex permissions = m_model->index(0, 0, key);
    QList<QPair<QModelIndex, QModelIndex>> ranges;
    for (QList<QVariant> const& arguments : changed) {
        ranges.append({arguments.at(0).value<QModelIndex>(), arguments.at(1).value<QModelIndex>()});
    }
    // One range is sent for each level, from the top down. Its width follows the parent's column
    // count, so the "Permissions" row is announced up to column 3 although it has one cell, while
    // the two permission rows share a range one column wide.
    QList<QPair<QModelIndex, QModelIndex>> const expected = {
        {key, m_model->index(3, 3)},
        {permissions, m_model->index(0, 3, key)},
        {m_model->index(0, 0, permissions), m_model->index(1, 0, permissions)}};
    QCOMPARE(ranges, expected);
    QVERIFY(!QTest::currentTestFailed());
}

void TestAbstractItemModel::itemFromIndexGivesTheRowItem()
{
    TreeItem* root = m_model->invisibleRootItem();
    QCOMPARE(m_model->itemFromIndex(QModelIndex()), root);
    // A row is one item, so its four columns lead to the same pointer. An invalid index stands for
    // the root.
    for (int column = 0; column < 4; ++column) {
        QCOMPARE(m_model->itemFromIndex(m_model->index(2, column)), root->getChild(2));
    }
    QCOMPARE(m_model->itemFromIndex(PermissionIndex(*m_model, 2, 1)), root->getChild(2)->getChild(0)->getChild(1));
}

// Runs under a core application without a window system. The moc output is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAbstractItemModel)
#include "tst_abstractitemmodel.moc"
