/*
 * Runs the same list edits on a LinearListDocument and on a plain QTextDocument and requires both
 * to end up alike. Each data row supplies one edit as a callable, and the test function loads the
 * same HTML into both documents, then applies the edit, an undo and a redo. After each of these
 * steps it compares the HTML, the items with their numbers, the laid-out size and the log of
 * change signals. The rows address paragraphs by block number, so they depend on the exact shape
 * of the shared HTML body.
 */
#include "gui/layoutprobe/linearlistdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

#include <functional>
#include <tuple>
#include <vector>

namespace {

using ListEdit = std::function<void(QTextDocument&)>;

// What a document tells of a change: where it starts, what it took out
// and what it put in, which is what its layout lays out again.
using Change = std::tuple<int, int, int>;

// Every paragraph's text and, in a list, the number it shows.
QStringList ItemsOf(QTextDocument const& document)
{
    QStringList items;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Null for a block outside any list; such a block contributes its text alone, while the
        // first list item reads "1.item 0 of the list".
        QTextList const* const list = block.textList();
        items << (list ? list->itemText(block) : QString()) + block.text();
    }
    return items;
}

// Block 0 is "Before" and item n is block n + 1, so items 0 to 39 fill blocks 1 to 40. "nested" is
// 41, its two children 42 and 43, and "between" 44. Changing this HTML shifts the blocks that the
// data rows pick by number.
QString Body()
{
    QString items;
    for (int item = 0; item < 40; ++item) {
        items += QStringLiteral("<li>item %1 of the list</li>").arg(item);
    }
    // A list going on past a paragraph and a table, and one nested in it.
    return QStringLiteral("<p>Before</p><ol>%1<li>nested<ul><li>a</li><li>b</li></ul></li></ol><p>between</p>"
                          "<table border=1><tr><td><ol><li>in a cell</li><li>two</li></ol></td></tr></table>"
                          "<ol start=3><li>last</li></ol><p>after</p>")
        .arg(items);
}

// The offset counts characters from the block's start and is not checked against the block's
// length.
QTextCursor At(QTextDocument& document, int block, int offset = 0)
{
    QTextCursor cursor(&document);
    cursor.setPosition(document.findBlockByNumber(block).position() + offset);
    return cursor;
}

void EndOf(QTextCursor& cursor)
{
    cursor.movePosition(QTextCursor::EndOfBlock);
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the callable through QVariant; it has to stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(ListEdit)

class TestLinearListDocument : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds this by the _data suffix and runs the function of the same name once per row.
    void listEditsAreLaidOutAsInQtsOwnDocument_data();
    void listEditsAreLaidOutAsInQtsOwnDocument();
};

void TestLinearListDocument::listEditsAreLaidOutAsInQtsOwnDocument_data()
{
    QTest::addColumn<ListEdit>("edit");

    // With no edit, and the undo history reset by setHtml, this row compares the documents just as
    // loaded.
    QTest::newRow("read") << ListEdit([](QTextDocument&) {});
    QTest::newRow("Enter at an item's end") << ListEdit([](QTextDocument& document) {
        QTextCursor cursor = At(document, 10);
        EndOf(cursor);
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("new"));
    });
    // Deleting backwards from a block's start removes the separator, so block 20 merges into block
    // 19.
    QTest::newRow("an item's start joined to the one before")
        << ListEdit([](QTextDocument& document) { At(document, 20).deletePreviousChar(); });
    QTest::newRow("the first item joined to the paragraph before")
        << ListEdit([](QTextDocument& document) { At(document, 1).deletePreviousChar(); });
    QTest::newRow("an item taken out of its list") << ListEdit([](QTextDocument& document) {
        QTextBlock const block = document.findBlockByNumber(15);
        // Only membership ends here, the text stays. Block 15 showed "15.", and block 16 now goes
        // from "16." to "15.".
        block.textList()->remove(block);
    });
    QTest::newRow("items taken out over a selection") << ListEdit([](QTextDocument& document) {
        QTextCursor cursor = At(document, 5);
        cursor.setPosition(document.findBlockByNumber(30).position(), QTextCursor::KeepAnchor);
        // A default block format refers to no list, so setting it makes the selected blocks leave
        // theirs.
        cursor.setBlockFormat(QTextBlockFormat());
    });
    QTest::newRow("items deleted across lists") << ListEdit([](QTextDocument& document) {
        // Starts after "it" of item 37 and ends after the "b" of "between", so the nested list
        // goes too and "itetween" remains.
        QTextCursor cursor = At(document, 38, 2);
        cursor.setPosition(document.findBlockByNumber(44).position() + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
    QTest::newRow("a list made of paragraphs") << ListEdit([](QTextDocument& document) {
        QTextCursor cursor = At(document, 0);
        cursor.createList(QTextListFormat::ListDisc);
        At(document, document.blockCount() - 1).createList(QTextListFormat::ListSquare);
    });
    QTest::newRow("a paragraph added to a list") << ListEdit([](QTextDocument& document) {
        QTextList* const list = document.findBlockByNumber(3).textList();
        // The members of a QTextList need not be adjacent: the last paragraph joins although other
        // blocks and a table lie in between.
        list->add(document.lastBlock());
    });
    QTest::newRow("a list's style") << ListEdit([](QTextDocument& document) {
        QTextList* const list = document.findBlockByNumber(3).textList();
        QTextListFormat format = list->format();
        format.setStyle(QTextListFormat::ListUpperRoman);
        list->setFormat(format);
    });
    // Each "\n" starts a new block, so item 11 splits into "iteone", "two" and "threem 11 of the
    // list".
    QTest::newRow("text with line ends typed into an item")
        << ListEdit([](QTextDocument& document) { At(document, 12, 3).insertText(QStringLiteral("one\ntwo\nthree")); });
    QTest::newRow("everything taken out") << ListEdit([](QTextDocument& document) {
        QTextCursor cursor(&document);
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
    });
}

// The documents the program reads bodies into mark a list for a new layout
// once per change where Qt's own marks each item: the text, every item's
// number, what each change tells the layout and the layout itself are as
// in Qt's own document, through the edit, its undo and its redo.
void TestLinearListDocument::listEditsAreLaidOutAsInQtsOwnDocument()
{
    QFETCH(ListEdit, edit);

    LinearListDocument linear;
    QTextDocument own;
    std::vector<Change> changes[2];
    QTextDocument* const documents[] = {&linear, &own};
    for (int i = 0; i < 2; ++i) {
        // Both get the same width, as line wrapping and therefore size() depend on it.
        documents[i]->setTextWidth(400);
        documents[i]->setHtml(Body());
        // Connected after setHtml so that the log holds only what the steps cause. The index is
        // captured by value because the loop variable is gone when the signal fires.
        QObject::connect(documents[i], &QTextDocument::contentsChange, [&changes, i](int from, int removed, int added) {
            changes[i].emplace_back(from, removed, added);
        });
    }
    // Shows that the lists really are of the special class; with ordinary ones the comparison
    // would hold without testing anything.
    QVERIFY(linear.findBlockByNumber(3).textList()->inherits("LinearTextList"));

    auto const same = [&] {
        QCOMPARE(linear.toHtml(), own.toHtml());
        QCOMPARE(ItemsOf(linear), ItemsOf(own));
        QCOMPARE(linear.size(), own.size());
        // The logs are never cleared, so each call compares all changes since loading, in order.
        QVERIFY(changes[0] == changes[1]);
    };
    // Order matters: undo needs the edit before it, and redo needs the undo. Each is a single
    // call, so an edit recorded as several undo steps is only partly reversed.
    std::function<void(QTextDocument&)> const steps[] = {edit, [](QTextDocument& document) { document.undo(); },
                                                         [](QTextDocument& document) { document.redo(); }};
    for (auto const& step : steps) {
        for (QTextDocument* const document : documents) {
            step(*document);
        }
        same();
        // A failing QCOMPARE or QVERIFY returns only from the lambda, so the loop has to check for
        // failure itself to stop at the first differing step.
        if (QTest::currentTestFailed()) {
            return;
        }
    }
}

QTEST_MAIN(TestLinearListDocument)
#include "tst_linearlistdocument.moc"
