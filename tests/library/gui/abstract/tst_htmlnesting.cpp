#include "gui/abstract/htmlnesting.h"
#include "support/nestedmarkup.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

// The bound on nesting that every body passes before it is laid out. Markup
// within the bound comes back as it was; past it, the tags of what nests too
// deeply are left out and the text stays. Each result is also read by the
// text layout, whose tables must nest no deeper than the bound.
namespace {

QString Repeated(QString const& text, int count)
{
    QString repeated;
    for (int i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}

QString Divs(int depth, QString const& inner)
{
    return Repeated("<div>", depth) + inner + Repeated("</div>", depth);
}

// A document as the editor writes it, with tables nested `depth` deep.
QString EditorTables(int depth)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    for (int i = 0; i < depth; ++i) {
        cursor = cursor.insertTable(1, 2)->cellAt(0, 0).firstCursorPosition();
    }
    cursor.insertText("deepest");
    return document.toHtml("utf-8");
}

} // namespace

class TestHtmlNesting : public QObject
{
    Q_OBJECT

private slots:
    void withinBoundsComesBackUnchanged_data();
    void withinBoundsComesBackUnchanged();
    void pastBoundsIsFlattened_data();
    void pastBoundsIsFlattened();
    void editorDocumentPastBoundsKeepsItsText();
};

void TestHtmlNesting::withinBoundsComesBackUnchanged_data()
{
    QTest::addColumn<QString>("html");

    QString const deepTables = testsupport::NestedTables(30, "x");
    QTest::newRow("empty") << QString();
    QTest::newRow("text") << "plain & <b>bold</b> text";
    QTest::newRow("tables at the bound") << testsupport::NestedTables(htmlnesting::MaximumTableDepth, "x");
    QTest::newRow("elements at the bound") << Divs(htmlnesting::MaximumElementDepth, "x");
    QTest::newRow("editor document, tables at the bound") << EditorTables(htmlnesting::MaximumTableDepth);
    QTest::newRow("tables with sections and captions at the bound")
        << Repeated("<table><caption>c</caption><thead><tr><th>h</th></tr></thead><tbody><tr><td>", 8) + "x"
            + Repeated("</td></tr></tbody></table>", 8);
    // Elements the reader closes by itself do not nest.
    QTest::newRow("unclosed paragraphs") << Repeated("<p>a", 100);
    QTest::newRow("paragraphs closing bold") << Repeated("<p><b>a", 100);
    QTest::newRow("unclosed list items") << "<ul>" + Repeated("<li>a", 100) + "</ul>";
    QTest::newRow("unclosed cells") << "<table><tr>" + Repeated("<td>a", 100) + "</table>";
    QTest::newRow("unclosed rows") << "<table>" + Repeated("<tr><td>a", 100) + "</table>";
    QTest::newRow("cells without rows") << Repeated("<td>a", 100);
    QTest::newRow("closed and empty elements") << Repeated("<div/><br><img src=\"pictures:a.png\"><hr>", 100);
    QTest::newRow("end tags without tags") << "</td></tr></table></div>x" + Repeated("</p>", 50);
    // What the reader does not take for tags stays, however deep it looks.
    QTest::newRow("tables in a comment") << "<!-- " + deepTables + " -->x";
    QTest::newRow("tables in an unclosed comment") << "x<!-- " + deepTables;
    QTest::newRow("tables in a double-quoted attribute") << "<p title=\"" + deepTables + "\">x</p>";
    QTest::newRow("tables in a single-quoted attribute") << "<p title='" + deepTables + "'>x</p>";
    QTest::newRow("escaped quote keeps the attribute open") << "<p title='a\\'" + deepTables + "'>x</p>";
    QTest::newRow("declaration read as a comment") << "<!-x>" + deepTables;
    QTest::newRow("attribute holding '<' and '>'") << "<p title=\"a<b>c\" class='<td>'>x</p>";
}

void TestHtmlNesting::withinBoundsComesBackUnchanged()
{
    QFETCH(QString, html);
    QCOMPARE(htmlnesting::Bounded(html).html, html);
}

void TestHtmlNesting::pastBoundsIsFlattened_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");

    int const tables = htmlnesting::MaximumTableDepth;
    int const elements = htmlnesting::MaximumElementDepth;
    QString const cell = QStringLiteral("<table><tr><td>");
    QTest::newRow("one table past the bound")
        << testsupport::NestedTables(tables + 1, "x") << testsupport::NestedTables(tables, "x");
    QTest::newRow("thirty tables") << testsupport::NestedTables(30, "x") << testsupport::NestedTables(tables, "x");
    QTest::newRow("one element past the bound") << Divs(elements + 1, "x") << Divs(elements, "x");
    QTest::newRow("a thousand inline elements") << Repeated("<b>", 1000) + "x" << Repeated("<b>", elements) + "x";
    QTest::newRow("unclosed tables") << Repeated(cell, 12) + "x" << Repeated(cell, tables) + "x";
    QTest::newRow("text and blocks of a flattened table stay")
        << testsupport::NestedTables(tables, "<table border=\"1\"><tr><td><p>a</p>b</td><td>c</td></tr></table>")
        << testsupport::NestedTables(tables, "<p>a</p>bc");
    QTest::newRow("flattened table with an attribute holding '<'")
        << testsupport::NestedTables(tables, "<table title=\"<td>\"><tr><td>x</td></tr></table>")
        << testsupport::NestedTables(tables, "x");
    QTest::newRow("comment in a flattened table stays")
        << testsupport::NestedTables(tables, "<table><tr><td><!-- <table> -->x</td></tr></table>")
        << testsupport::NestedTables(tables, "<!-- <table> -->x");
    // The reader adds a table and a row around a cell in no row.
    QTest::newRow("tables the reader adds")
        << Repeated("<td><table><tr>", 12) + "x" << Repeated("<td><table><tr>", tables - 1) + "<td>x";
    QTest::newRow("table named with a numeric entity")
        << Repeated("<t&#97;ble><tr><td>", tables + 1) + "x" << Repeated("<t&#97;ble><tr><td>", tables) + "x";
    QTest::newRow("table named in quotes")
        << Repeated("<\"table\"><tr><td>", tables + 1) + "x" << Repeated("<\"table\"><tr><td>", tables) + "x";
    // Tags the reading cannot follow are left out, within the bounds too.
    QTest::newRow("unknown elements") << "<x-note style=\"color:red\">a</x-note>b"
                                      << "a</x-note>b";
    QTest::newRow("name with a named entity") << "<t&eacute;ble>a</t&eacute;ble>"
                                              << "a";
    QTest::newRow("end tag of an empty element") << "<p>a<br></br>b</p>"
                                                 << "<p>a<br>b</p>";
    QTest::newRow("tag ending the text stays as it was read") << "a<p/></br>"
                                                              << "a<p/><!-- -->";
    // Cells after a closed row, each in a table the reader adds, nest one
    // table deeper than the reading of tags follows: only the text stays.
    QTest::newRow("tables the reader adds past the reading")
        << "<td></tr><td></table><td>" + Repeated("<table><tr><td>", 6) + "x"
        << "x";
}

void TestHtmlNesting::pastBoundsIsFlattened()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);

    QString const bounded = htmlnesting::Bounded(html).html;
    QCOMPARE(bounded, expected);
    QCOMPARE(htmlnesting::Bounded(bounded).html, bounded);

    QTextDocument document;
    document.setHtml(bounded);
    QVERIFY(testsupport::TableDepth(document) <= htmlnesting::MaximumTableDepth);
}

// A body of another user, written by the editor with tables nested deeper
// than the bound, is shown with its tables flattened and its text whole.
void TestHtmlNesting::editorDocumentPastBoundsKeepsItsText()
{
    QString const bounded = htmlnesting::Bounded(EditorTables(30)).html;
    QTextDocument document;
    document.setHtml(bounded);
    QCOMPARE(testsupport::TableDepth(document), htmlnesting::MaximumTableDepth);
    QVERIFY(document.toPlainText().contains("deepest"));
}

QTEST_MAIN(TestHtmlNesting)

#include "tst_htmlnesting.moc"
