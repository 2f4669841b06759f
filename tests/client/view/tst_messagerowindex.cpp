#include "view/messagerowindex.h"

#include "model/treeitem.h"

#include <QtTest>

#include <array>

// The message list's index of its rows by message id, as listings, moves
// and removals change it: rows added in batches in any order, found by id,
// and gone once removed.
class TestMessageRowIndex : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreFoundByTheirMessageId();
};

void TestMessageRowIndex::rowsAreFoundByTheirMessageId()
{
    std::array<TreeItem, 6> rows;
    MessageRowIndex index;
    QCOMPARE(index.find(1), nullptr);

    index.add({{40, &rows[0]}, {7, &rows[1]}, {19, &rows[2]}});
    index.add({{3, &rows[3]}, {25, &rows[4]}});
    index.add({{1000, &rows[5]}});
    std::array<std::uint32_t, 6> const ids{40, 7, 19, 3, 25, 1000};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        QCOMPARE(index.find(ids[row]), &rows[row]);
    }
    for (std::uint32_t const absent : {0u, 2u, 8u, 20u, 41u, 1001u}) {
        QCOMPARE(index.find(absent), nullptr);
    }

    index.remove(19);
    index.remove(20);
    QCOMPARE(index.find(19), nullptr);
    QCOMPARE(index.find(7), &rows[1]);
    QCOMPARE(index.find(25), &rows[4]);
    index.add({{19, &rows[0]}});
    QCOMPARE(index.find(19), &rows[0]);

    index.clear();
    for (std::uint32_t const id : ids) {
        QCOMPARE(index.find(id), nullptr);
    }
}

QTEST_GUILESS_MAIN(TestMessageRowIndex)
#include "tst_messagerowindex.moc"
