#include "gui/abstract/editedspan.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

namespace {

// The text of `html` as a document reads it.
QString TextOf(QString const& html)
{
    QTextDocument read;
    read.setHtml(html);
    return read.toPlainText();
}

// The format of the first paragraph of `html` as a document reads it.
QTextBlockFormat FirstFormatOf(QString const& html)
{
    QTextDocument read;
    read.setHtml(html);
    return read.firstBlock().blockFormat();
}

// Selects from `from` to `to` of the text `document` holds, as positions of
// what is in it once read.
DocumentEdit TakingOut(int from, int to)
{
    return [from, to](QTextCursor& cursor) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    };
}

QString const Filler = QStringLiteral("<p>%1</p>").arg(QString("filler ").repeated(200)).repeated(20);

} // namespace

class TestEditedSpan : public QObject
{
    Q_OBJECT

private slots:
    void joinKeepsTheFirstParagraphsFormat();
    void tableIsWhole();
    void spanOfMuchIsTheWhole();
    void editOfNothingIsOfNothing();
};

// Two paragraphs joined, among many others: the span is the paragraph made,
// in the format the text edit gives it, the first's (a line of a fixed
// 10,000 pixels here), whatever lay before it; the rest is left out.
void TestEditedSpan::joinKeepsTheFirstParagraphsFormat()
{
    QTextDocument document;
    document.setHtml(Filler + "<p style=\"-qt-line-height-type:fixed; line-height:10000px\">x</p><p>second</p>"
                     + Filler);
    QTextBlock const tall = document.findBlockByNumber(20);
    QCOMPARE(tall.text(), QString("x"));
    EditedSpan span(document, TakingOut(tall.position() + 1, tall.next().position() + 1), EditedSpan::Extent::Span);

    QVERIFY(span.isSpanOnly());
    QString const markup = span.markup();
    QCOMPARE(TextOf(markup), QString("xecond"));
    QCOMPARE(FirstFormatOf(markup).lineHeight(), 10000.0);
    QCOMPARE(FirstFormatOf(markup).lineHeightType(), int(QTextBlockFormat::FixedHeight));
    // Measured whole where asked.
    EditedSpan whole(document, TakingOut(tall.position() + 1, tall.next().position() + 1), EditedSpan::Extent::Whole);
    QVERIFY(!whole.isSpanOnly());
    QVERIFY(TextOf(whole.markup()).contains("filler"));
}

// A paragraph in a table changed: the span is the table, whole, which Qt
// lays out whole.
void TestEditedSpan::tableIsWhole()
{
    QTextDocument document;
    document.setHtml(Filler + "<table><tr><td>one</td><td>two</td></tr><tr><td>three</td><td>four</td></tr></table>"
                     + Filler);
    int const two = document.toPlainText().indexOf("two");
    EditedSpan span(document, TakingOut(two, two + 1), EditedSpan::Extent::Span);

    QVERIFY(span.isSpanOnly());
    QTextDocument read;
    read.setHtml(span.markup());
    QVERIFY(!read.toPlainText().contains("filler"));
    QTextTable const* table = nullptr;
    for (QTextBlock block = read.begin(); block.isValid() && !table; block = block.next()) {
        table = QTextCursor(block).currentTable();
    }
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(table->cellAt(1, 1).firstCursorPosition().block().text(), QString("four"));
    QCOMPARE(table->cellAt(0, 1).firstCursorPosition().block().text(), QString("wo"));
}

// A span of more than half of the result is no saving: the whole is
// measured.
void TestEditedSpan::spanOfMuchIsTheWhole()
{
    QTextDocument document;
    document.setHtml(Filler);
    int const from = document.findBlockByNumber(1).position();
    EditedSpan span(
        document,
        [from](QTextCursor& cursor) {
            cursor.setPosition(from);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            cursor.mergeCharFormat(bold);
        },
        EditedSpan::Extent::Span);
    QVERIFY(!span.isSpanOnly());
    QCOMPARE(TextOf(span.markup()), document.toPlainText());
}

// An edit that changes nothing changes no paragraph: it is measured whole,
// as it always was.
void TestEditedSpan::editOfNothingIsOfNothing()
{
    QTextDocument document;
    document.setHtml(Filler);
    EditedSpan span(
        document, [](QTextCursor&) {}, EditedSpan::Extent::Span);
    QVERIFY(!span.isSpanOnly());
    QCOMPARE(TextOf(span.markup()), document.toPlainText());
}

QTEST_MAIN(TestEditedSpan)
#include "tst_editedspan.moc"
