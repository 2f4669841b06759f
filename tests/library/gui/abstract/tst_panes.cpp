/*
 * Checks the four abstract panes as a window would use them: what they report as selected, which
 * parent they keep and how they take bus traffic. The list and tree selection tests run on one
 * shared table of rows, in which -1 stands for no item. The parent test reads a member of the
 * panes through a small subclass template. The bus test calls the slots by name through the
 * meta-object system, then compares the pane with its state before.
 */
#include "gui/abstract/abstractmainpanelistwidget.h"
#include "gui/abstract/abstractmainpanetreeview.h"
#include "gui/abstract/abstractsidepanelistwidget.h"
#include "gui/abstract/abstractsidepanetreewidget.h"

#include <QtTest>

namespace {

// Exposes the parent a pane keeps.
template <typename Pane>
class KeptParent : public Pane
{
public:
    using Pane::Pane;
    // The base depends on the template parameter, so the member is found only through this->.
    QWidget* keptParent() const { return this->m_parentWidget; }
};

} // namespace

class TestPanes : public QObject
{
    Q_OBJECT

private slots:
    void listPaneGivesTheOneSelectedItem_data()
    {
        QTest::addColumn<QList<int>>("selectedRows");
        QTest::addColumn<int>("expectedRow");

        QTest::newRow("none") << QList<int>{} << -1;
        QTest::newRow("one") << QList<int>{1} << 1;
        // Two selected rows must give null, not the first or last of them: {0, 2} expects -1, the
        // same as an empty selection.
        QTest::newRow("two") << QList<int>{0, 2} << -1;
    }

    void listPaneGivesTheOneSelectedItem()
    {
        QFETCH(QList<int>, selectedRows);
        QFETCH(int, expectedRow);

        AbstractMainPaneListWidget pane(nullptr);
        // In single-selection mode selecting row 2 would deselect row 0, and the "two" case would
        // find one item.
        pane.setSelectionMode(QAbstractItemView::ExtendedSelection);
        pane.addItems({"a", "b", "c"});
        for (int const row : selectedRows) {
            pane.item(row)->setSelected(true);
        }
        QCOMPARE(pane.getSelectedListWidgetItem(), expectedRow < 0 ? nullptr : pane.item(expectedRow));
    }

    void treePaneGivesTheOneSelectedItem_data() { listPaneGivesTheOneSelectedItem_data(); }

    void treePaneGivesTheOneSelectedItem()
    {
        QFETCH(QList<int>, selectedRows);
        QFETCH(int, expectedRow);

        AbstractSidePaneTreeWidget pane(nullptr);
        pane.setSelectionMode(QAbstractItemView::ExtendedSelection);
        // The pane owns the root and the root its children, so nothing is deleted here. The rows
        // of the table index the children, one level below the top.
        QTreeWidgetItem* const root = new QTreeWidgetItem(&pane, QStringList{"root"});
        for (char const* text : {"a", "b", "c"}) {
            new QTreeWidgetItem(root, QStringList{text});
        }
        for (int const row : selectedRows) {
            root->child(row)->setSelected(true);
        }
        QCOMPARE(pane.getSelectedTreeWidgetItem(), expectedRow < 0 ? nullptr : root->child(expectedRow));
    }

    void panesKeepTheirParent()
    {
        // Declared before the panes, so destroyed after them: each pane leaves its parent first,
        // and the window never deletes an object on the stack.
        QWidget window;
        KeptParent<AbstractMainPaneListWidget> mainList(&window);
        KeptParent<AbstractSidePaneListWidget> sideList(&window);
        KeptParent<AbstractMainPaneTreeView> mainTree(&window);
        KeptParent<AbstractSidePaneTreeWidget> sideTree(&window);
        for (QWidget* const pane : std::initializer_list<QWidget*>{&mainList, &sideList, &mainTree, &sideTree}) {
            QCOMPARE(pane->parentWidget(), &window);
        }
        QCOMPARE(mainList.keptParent(), &window);
        QCOMPARE(sideList.keptParent(), &window);
        QCOMPARE(mainTree.keptParent(), &window);
        QCOMPARE(sideTree.keptParent(), &window);
    }

    // The panes have the bus signatures of a window, so a window could link
    // them; receiving changes nothing.
    void panesTakeBusTrafficWithoutEffect()
    {
        AbstractMainPaneListWidget pane(nullptr);
        pane.addItems({"a", "b"});
        pane.item(1)->setSelected(true);
        QSignalSpy requests(&pane, SIGNAL(deliverRequest(common::Opcode, common::Opcode, std::string)));

        // invokeMethod returns false when no method matches the name and argument types, so this
        // checks the signature too. The pane lives in this thread, so the slot has run by the time
        // the call returns.
        QVERIFY(QMetaObject::invokeMethod(&pane, "receiveReply", Q_ARG(common::Opcode, 31), Q_ARG(common::Opcode, 1),
                                          Q_ARG(std::string, "request"), Q_ARG(common::Ercode, 1),
                                          Q_ARG(common::Ercode, 1), Q_ARG(std::string, "reply")));
        QVERIFY(QMetaObject::invokeMethod(&pane, "receiveEvent", Q_ARG(common::Evcode, 0x7FFFFFFC),
                                          Q_ARG(common::Evcode, 1), Q_ARG(std::string, "")));
        QVERIFY(QMetaObject::invokeMethod(&pane, "receiveRequest", Q_ARG(common::Opcode, 43), Q_ARG(common::Opcode, 1),
                                          Q_ARG(std::string, "")));

        QCOMPARE(pane.count(), 2);
        QCOMPARE(pane.getSelectedListWidgetItem(), pane.item(1));
        QVERIFY(requests.isEmpty());
    }
};

QTEST_MAIN(TestPanes)
#include "tst_panes.moc"
