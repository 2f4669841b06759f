#include "gui/abstract/changenoting.h"
#include "gui/abstract/editedspan.h"
#include "support/bodyshapes.h"
#include "support/copiedlistitems.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

#include <memory>
#include <vector>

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

// What of an edit's result is measured, and its markup.
struct Measured
{
    bool spanOnly = false;
    QString markup;
};

// What measuring an edit gave when the whole document was copied, by Qt's
// own copy: the edit made on the copy, what Qt lays out again noted, and
// the copy cut to it where that is less than half of the result.
Measured OnAWholeCopy(QTextDocument const& document, DocumentEdit const& edit)
{
    std::unique_ptr<QTextDocument> const copy(document.clone());
    copy->setUndoRedoEnabled(false);
    auto* const noting = new ChangeNoting(copy.get());
    copy->setDocumentLayout(noting);
    noting->noteFromNow();
    {
        QTextCursor cursor(copy.get());
        EditBlock const block(cursor);
        edit(cursor);
    }
    ChangeNoting::Span const span = noting->span();
    if (noting->from() < 0 || 2 * span.units() >= copy->characterCount() - 1) {
        return {false, copy->toHtml()};
    }
    EditedSpan::CutTo(*copy, span.start, span.end);
    return {true, copy->toHtml()};
}

} // namespace

class TestEditedSpan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void spanIsWhatAWholeCopyGives_data();
    void spanIsWhatAWholeCopyGives();
    void onlyWhatTheSpanMayReachIsCopied_data();
    void onlyWhatTheSpanMayReachIsCopied();
    void spanKeepsItsFirstParagraphsOwnLetters();
    void joinKeepsTheFirstParagraphsFormat();
    void tableIsWhole();
    void spanOfMuchIsTheWhole();
    void editOfNothingIsOfNothing();

private:
    std::vector<std::unique_ptr<QTextDocument>> m_bodies;
};

void TestEditedSpan::initTestCase()
{
    m_bodies = testsupport::WrittenShapes();
}

void TestEditedSpan::spanIsWhatAWholeCopyGives_data()
{
    testsupport::AddEditRows(m_bodies);
}

// Every edit the editor makes, in bodies of many shapes whose lists and
// tables are long, at the places where their parts meet, made on a copy of
// what its span may reach: the span measured, and its markup, are what they
// are when the edit is made on a copy of the whole document.
void TestEditedSpan::spanIsWhatAWholeCopyGives()
{
    QFETCH(int, shape);
    QFETCH(int, place);
    QFETCH(int, kind);
    QTextDocument const& body = *m_bodies.at(size_t(shape));
    testsupport::CountedEdit const edit =
        *testsupport::EditKinds().at(size_t(kind)).make(body.findBlockByNumber(place));

    EditedSpan span(body, edit.edit, edit.changed, EditedSpan::Extent::Span);
    Measured const whole = OnAWholeCopy(body, edit.edit);
    QCOMPARE(span.isSpanOnly(), whole.spanOnly);
    QCOMPARE(span.markup().split(QLatin1Char('\n')), whole.markup.split(QLatin1Char('\n')));
}

void TestEditedSpan::onlyWhatTheSpanMayReachIsCopied_data()
{
    // The paragraph edited, the edit, and the items of a list copied for it.
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<bool>("split");
    QTest::addColumn<int>("items");

    // Hello, 2,000 words, 300 items, tail, a table: an edit is measured
    // with the paragraph after it.
    QTest::newRow("a paragraph before a list split") << 0 << true << 0;
    QTest::newRow("a word of a paragraph after a list replaced") << 302 << false << 0;
    QTest::newRow("a word of a table's cell after a list replaced") << 303 << false << 0;
    QTest::newRow("an item split") << 150 << true << 300;
    QTest::newRow("a word of an item replaced") << 2 << false << 300;
}

// What Qt may lay out again of an edit's result is copied, and nothing
// else: the paragraphs it changes, a table among them whole, and the whole
// of every list with an item among them; an edit beside a list of hundreds
// of items copies none of them.
void TestEditedSpan::onlyWhatTheSpanMayReachIsCopied()
{
    QFETCH(int, paragraph);
    QFETCH(bool, split);
    QFETCH(int, items);

    QTextDocument document;
    document.setHtml(
        QStringLiteral("<p>Hello</p><p>%1</p><ol>%2</ol><p>tail</p><table><tr><td>%1</td></tr></table>")
            .arg(QStringLiteral("word ").repeated(2000), QStringLiteral("<li>item of words</li>").repeated(300)));
    QTextBlock const block = document.findBlockByNumber(paragraph);
    int const at = block.position() + 2;
    testsupport::CopiedListItems const copies;
    EditedSpan span(
        document,
        [at, split](QTextCursor& cursor) {
            cursor.setPosition(at);
            cursor.setPosition(at + 2, QTextCursor::KeepAnchor);
            split ? cursor.insertBlock() : cursor.insertText(QStringLiteral("x"));
        },
        {at, at + 2}, EditedSpan::Extent::Span);

    QVERIFY(span.isSpanOnly());
    QCOMPARE(copies.items(), std::vector<int>{items});
}

// The span cut out of the result keeps its first paragraph's own format of
// text where it holds none, which sizes an empty paragraph and a list
// item's number: it took the format of the document's first paragraph.
void TestEditedSpan::spanKeepsItsFirstParagraphsOwnLetters()
{
    QTextDocument document;
    document.setHtml(Filler + QStringLiteral("<ol><li>one</li><li>two</li></ol>") + Filler);
    QTextBlock const item = document.findBlockByNumber(20);
    QTextCharFormat large;
    large.setFontPointSize(60);
    QTextCursor(item).setBlockCharFormat(large);
    int const end = item.position() + item.length() - 1;
    EditedSpan span(
        document,
        [end](QTextCursor& cursor) {
            cursor.setPosition(end);
            cursor.insertBlock();
        },
        {end, end}, EditedSpan::Extent::Span);

    QVERIFY(span.isSpanOnly());
    QTextDocument read;
    read.setHtml(span.markup());
    QVERIFY(read.toPlainText().startsWith(QStringLiteral("one\n\ntwo\nfiller")));
    QCOMPARE(read.firstBlock().charFormat().fontPointSize(), 60.0);
}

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
    ChangedText const joined{tall.position() + 1, tall.next().position() + 1};
    EditedSpan span(document, TakingOut(joined.from, joined.to), joined, EditedSpan::Extent::Span);

    QVERIFY(span.isSpanOnly());
    QString const markup = span.markup();
    QCOMPARE(TextOf(markup), QString("xecond"));
    QCOMPARE(FirstFormatOf(markup).lineHeight(), 10000.0);
    QCOMPARE(FirstFormatOf(markup).lineHeightType(), int(QTextBlockFormat::FixedHeight));
    // Measured whole where asked.
    EditedSpan whole(document, TakingOut(joined.from, joined.to), joined, EditedSpan::Extent::Whole);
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
    EditedSpan span(document, TakingOut(two, two + 1), {two, two + 1}, EditedSpan::Extent::Span);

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
        {from, document.characterCount() - 1}, EditedSpan::Extent::Span);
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
        document, [](QTextCursor&) {}, {0, 0}, EditedSpan::Extent::Span);
    QVERIFY(!span.isSpanOnly());
    QCOMPARE(TextOf(span.markup()), document.toPlainText());
}

QTEST_MAIN(TestEditedSpan)
#include "tst_editedspan.moc"
