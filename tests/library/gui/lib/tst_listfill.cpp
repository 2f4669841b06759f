#include "gui/lib/listfill.h"

#include <QListWidget>
#include <QtTest>

// A list filled in one pass gives back the list as it found it.
class TestListFill : public QObject
{
    Q_OBJECT

private slots:
    void updatesComeBackAsTheListHadThem_data();
    void updatesComeBackAsTheListHadThem();
    void rowsAddedMeanwhileAreSortedWhenTheFillEnds();
};

void TestListFill::updatesComeBackAsTheListHadThem_data()
{
    QTest::addColumn<bool>("windowHeldBack"); // the window holds back its updates during the fill
    QTest::addColumn<bool>("listSwitchedOff"); // the list's own updates are off before the fill
    QTest::addColumn<bool>("updatesAfter"); // once the window updates again

    QTest::newRow("plain list") << false << false << true;
    QTest::newRow("window holding back, as a wizard entering a page") << true << false << true;
    QTest::newRow("list switched off by its owner") << false << true << false;
    QTest::newRow("both") << true << true << false;
}

void TestListFill::updatesComeBackAsTheListHadThem()
{
    QFETCH(bool, windowHeldBack);
    QFETCH(bool, listSwitchedOff);
    QFETCH(bool, updatesAfter);

    QWidget window;
    QListWidget* const list = new QListWidget(&window);
    list->setUpdatesEnabled(!listSwitchedOff);
    window.setUpdatesEnabled(!windowHeldBack);
    {
        const ListFill fill(*list);
        QVERIFY(!list->updatesEnabled());
        list->addItem("one");
    }
    window.setUpdatesEnabled(true);
    QCOMPARE(list->updatesEnabled(), updatesAfter);
}

void TestListFill::rowsAddedMeanwhileAreSortedWhenTheFillEnds()
{
    QListWidget list;
    list.setSortingEnabled(true);
    {
        const ListFill fill(list);
        list.addItems({"b", "c", "a"});
        QCOMPARE(list.item(0)->text(), QString("b"));
    }
    QCOMPARE(list.item(0)->text(), QString("a"));
    QCOMPARE(list.item(2)->text(), QString("c"));
    QVERIFY(list.isSortingEnabled());
}

QTEST_MAIN(TestListFill)
#include "tst_listfill.moc"
