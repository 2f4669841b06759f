#include "gui/body/boundedbody.h"
#include "support/nestedmarkup.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

// The bound that every body passes before it is laid out. Markup within the
// bounds comes back as it was; past the nesting bound, the tags of what nests
// too deeply are left out and the text stays; style sheets keep their first
// rules; and a body whose layout would cost more than the budget comes back
// as its text alone. Each result is also read by the text layout, whose
// tables must nest no deeper than the bound.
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

QString Sheet(QString const& rules)
{
    return "<style>" + rules + "</style><p>x</p>";
}

// A body of `count` times `unit` after `head`.
QString Body(QString const& head, QString const& unit, int count)
{
    return head + unit.repeated(count);
}

// The paragraphs of text the layout makes of the markup.
QStringList Paragraphs(QString const& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().split(QLatin1Char('\n'));
}

QChar const BreakMark(0x200B);
QChar const Joiner(0x200D);

// The characters the layout shows of the markup, without white space and
// places to break a line, which the text alone adds.
QString ShownCharacters(QString const& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().remove(BreakMark).remove(QRegularExpression(QStringLiteral("\\s")));
}

// The character at `at`, both halves of a surrogate pair read as one.
uint CharacterAt(QString const& text, int at)
{
    QChar const c = text.at(at);
    return c.isHighSurrogate() && at + 1 < text.size() ? QChar::surrogateToUcs4(c, text.at(at + 1)) : c.unicode();
}

bool IsCombiningMark(uint character)
{
    QChar::Category const category = QChar::category(character);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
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

class TestBoundedBody : public QObject
{
    Q_OBJECT

private slots:
    void withinBoundsComesBackUnchanged_data();
    void withinBoundsComesBackUnchanged();
    void pastBoundsIsFlattened_data();
    void pastBoundsIsFlattened();
    void editorDocumentPastBoundsKeepsItsText();
    void editorDocumentsComeBackUnchanged_data();
    void editorDocumentsComeBackUnchanged();
    void styleSheetsKeepTheirFirstRules_data();
    void styleSheetsKeepTheirFirstRules();
    void costlyBodiesComeBackAsTheirText_data();
    void costlyBodiesComeBackAsTheirText();
    void textAloneKeepsTheParagraphs_data();
    void textAloneKeepsTheParagraphs();
    void textAloneBreaksLongRunsAndParagraphs();
    void textAloneIsBrokenWhateverItsShape_data();
    void textAloneIsBrokenWhateverItsShape();
};

void TestBoundedBody::withinBoundsComesBackUnchanged_data()
{
    QTest::addColumn<QString>("html");

    QString const deepTables = testsupport::NestedTables(30, "x");
    QTest::newRow("empty") << QString();
    QTest::newRow("text") << "plain & <b>bold</b> text";
    QTest::newRow("tables at the bound") << testsupport::NestedTables(bodygate::MaximumTableDepth, "x");
    QTest::newRow("elements at the bound") << Divs(bodygate::MaximumElementDepth, "x");
    // The element bound as a number, just under and at it; rows below write
    // tables at and past their bound as numbers already.
    QTest::newRow("elements 31 deep") << Divs(31, "x");
    QTest::newRow("elements 32 deep") << Divs(32, "x");
    QTest::newRow("editor document, tables at the bound") << EditorTables(bodygate::MaximumTableDepth);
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

void TestBoundedBody::withinBoundsComesBackUnchanged()
{
    QFETCH(QString, html);
    QCOMPARE(bodygate::Bounded(html).html, html);
}

void TestBoundedBody::pastBoundsIsFlattened_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");

    int const tables = bodygate::MaximumTableDepth;
    int const elements = bodygate::MaximumElementDepth;
    QString const cell = QStringLiteral("<table><tr><td>");
    QTest::newRow("one table past the bound")
        << testsupport::NestedTables(tables + 1, "x") << testsupport::NestedTables(tables, "x");
    QTest::newRow("thirty tables") << testsupport::NestedTables(30, "x") << testsupport::NestedTables(tables, "x");
    QTest::newRow("one element past the bound") << Divs(elements + 1, "x") << Divs(elements, "x");
    // Just over the element bound, as a number.
    QTest::newRow("elements 33 deep") << Divs(33, "x") << Divs(32, "x");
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
    // The same after a link left out and style sheets, which that reading
    // leaves out: one cut after its first rules, one read again after an
    // end tag.
    QString const link = QStringLiteral("<link rel=\"stylesheet\" href=\"a.css\">");
    QString const strayCells = "<td></tr><td></table><td>" + Repeated("<table><tr><td>", 6) + "x";
    QTest::newRow("tables the reader adds past the reading, after a cut sheet")
        << link + "<style>" + Repeated("p{color:red}", 20) + "</style>" + strayCells << "x";
    QTest::newRow("tables the reader adds past the reading, after a sheet read again")
        << link + "<style>p{color:red}</x>b{color:red}</style>" + strayCells << "x";
}

void TestBoundedBody::pastBoundsIsFlattened()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);

    QString const bounded = bodygate::Bounded(html).html;
    QCOMPARE(bounded, expected);
    QCOMPARE(bodygate::Bounded(bounded).html, bounded);

    QTextDocument document;
    document.setHtml(bounded);
    QVERIFY(testsupport::TableDepth(document) <= bodygate::MaximumTableDepth);
}

// A body of another user, written by the editor with tables nested deeper
// than the bound, is shown with its tables flattened and its text whole.
void TestBoundedBody::editorDocumentPastBoundsKeepsItsText()
{
    QString const bounded = bodygate::Bounded(EditorTables(30)).html;
    QTextDocument document;
    document.setHtml(bounded);
    QCOMPARE(testsupport::TableDepth(document), bodygate::MaximumTableDepth);
    QVERIFY(document.toPlainText().contains("deepest"));
}

// What the editor writes: tables, lists, formats, pictures and its one style
// rule, a table of a thousand rows of ten cells, and a chain of eight bodies
// as a reader of a message shows them.
void TestBoundedBody::editorDocumentsComeBackUnchanged_data()
{
    QTest::addColumn<QString>("html");

    QTextDocument formats;
    QTextCursor cursor(&formats);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(Qt::darkRed);
    cursor.insertText("Plan ", bold);
    cursor.insertList(QTextListFormat::ListDecimal);
    cursor.insertText("one");
    cursor.insertBlock();
    cursor.insertText("two");
    cursor.insertImage("pictures:chart.png");
    QTextTable* const small = cursor.insertTable(3, 3);
    small->cellAt(1, 1).firstCursorPosition().insertText("cell");
    QString const body = formats.toHtml("utf-8");
    QTest::newRow("formats, a list, a picture and a table") << body;

    QTextDocument table;
    QTextTable* const large = QTextCursor(&table).insertTable(1000, 10);
    for (int row = 0; row < 1000; ++row) {
        for (int column = 0; column < 10; ++column) {
            large->cellAt(row, column).firstCursorPosition().insertText("dolor sit");
        }
    }
    QTest::newRow("a table of a thousand rows of ten cells") << table.toHtml("utf-8");

    QStringList chain;
    for (int i = 0; i < 8; ++i) {
        chain << "<b>From</b>: Smith, Jo<br><b>Subject</b>: Plan<br>" + body;
    }
    QTest::newRow("a chain of eight bodies") << chain.join("<hr>");
}

void TestBoundedBody::editorDocumentsComeBackUnchanged()
{
    QFETCH(QString, html);
    bodygate::BoundedBody const bounded = bodygate::Bounded(html);
    QVERIFY(!bounded.textOnly);
    QCOMPARE(bounded.html, html);
}

// Style sheets keep their first rules, whole, up to sixteen selectors and
// 1024 characters over all sheets; what the reading of rules cannot follow
// ends what is kept.
void TestBoundedBody::styleSheetsKeepTheirFirstRules_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");

    QString const rule = QStringLiteral("*{color:red}");
    QString const own = QStringLiteral("\np, li { white-space: pre-wrap; }\n");
    QTest::newRow("the program's own rule") << Sheet(own) << Sheet(own);
    QTest::newRow("sixteen selectors") << Sheet(rule.repeated(16)) << Sheet(rule.repeated(16));
    QTest::newRow("seventeen selectors") << Sheet(rule.repeated(17)) << Sheet(rule.repeated(16));
    QTest::newRow("six thousand rules") << Sheet(rule.repeated(6000)) << Sheet(rule.repeated(16));
    QTest::newRow("a rule of two selectors past the sixteenth")
        << Sheet(rule.repeated(15) + "p, li{color:red}") << Sheet(rule.repeated(15));
    QString const longRule = "*{" + QString(1021, ' ') + "}";
    QTest::newRow("1024 characters") << Sheet(longRule) << Sheet(longRule);
    QTest::newRow("1025 characters") << Sheet(longRule + " ") << Sheet(longRule);
    QTest::newRow("1026 characters in one rule") << Sheet(" " + longRule + " ") << Sheet(QString());
    QTest::newRow("over all sheets") << "<style>" + rule.repeated(10) + "</style><style>" + rule.repeated(10)
            + "</style>x"
                                     << "<style>" + rule.repeated(10) + "</style><style>" + rule.repeated(6)
            + "</style>x";
    QTest::newRow("a sheet going on after a comment")
        << "<style>" + rule.repeated(10) + "<!-- -->" + rule.repeated(10) + "</style>x"
        << "<style>" + rule.repeated(10) + "<!-- -->" + rule.repeated(6) + "</style>x";
    QTest::newRow("braces in a comment and a string")
        << Sheet("/* } { */*{font-family:\"a}b\"}") << Sheet("/* } { */*{font-family:\"a}b\"}");
    QTest::newRow("an import") << Sheet(rule + "@import url(x.css);" + rule) << Sheet(rule);
    QTest::newRow("a character entity") << Sheet(rule + "*{font-family:&quot;a&quot;}") << Sheet(rule);
    QTest::newRow("a backslash") << Sheet(rule + "\\2a{color:red}") << Sheet(rule);
    QTest::newRow("a stray brace") << Sheet("}" + rule) << Sheet(QString());
    QTest::newRow("a linked sheet") << "<link rel=\"stylesheet\" href=\"data:text/css,*{color:red}\">x"
                                    << "x";
}

void TestBoundedBody::styleSheetsKeepTheirFirstRules()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);

    bodygate::BoundedBody const bounded = bodygate::Bounded(html);
    QVERIFY(!bounded.textOnly);
    QCOMPARE(bounded.html, expected);
    QCOMPARE(bodygate::Bounded(bounded.html).html, bounded.html);
}

// Each row: a body of a shape whose layout costs more than its size says,
// just within the budget and just past it, so that the layout of any body
// up to 8 MiB takes about as long as eight MiB of text in paragraphs.
void TestBoundedBody::costlyBodiesComeBackAsTheirText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("textOnly");

    QString const cell = QStringLiteral("<table><tr><td>");
    // Every item of a list counts the items before it.
    QTest::newRow("7,100 list items") << Body("<ul>", "<li>x", 7100) << false;
    QTest::newRow("8,700 list items") << Body("<ul>", "<li>x", 8700) << true;
    // The layout looks for the end of an unbroken run at every line.
    QTest::newRow("a run of 165,000 characters") << QString(165000, 'x') << false;
    QTest::newRow("a run of 200,000 characters") << QString(200000, 'x') << true;
    QTest::newRow("a run of 116,000 characters in a cell") << cell + QString(116000, 'x') << false;
    QTest::newRow("a run of 142,000 characters in a cell") << cell + QString(142000, 'x') << true;
    // At every line, through every change of format in the run.
    QTest::newRow("a run through 25,700 inline elements") << Body({}, "<b>x</b>", 25700) << false;
    QTest::newRow("a run through 31,400 inline elements") << Body({}, "<b>x</b>", 31400) << true;
    // Every table around text lays it out again.
    QTest::newRow("22,000 characters in tables eight deep") << Body(cell.repeated(8), "x ", 11000) << false;
    QTest::newRow("27,000 characters in tables eight deep") << Body(cell.repeated(8), "x ", 13500) << true;
    QTest::newRow("300,000 characters in tables four deep") << Body(cell.repeated(4), "x ", 150000) << false;
    QTest::newRow("360,000 characters in tables four deep") << Body(cell.repeated(4), "x ", 180000) << true;
    // A table has a cell in every place of its grid.
    QString const wideRow = "<table><tr>" + QStringLiteral("<td>x").repeated(300);
    QTest::newRow("300 columns, 130 rows") << Body(wideRow, "<tr><td>x", 129) << false;
    QTest::newRow("300 columns, 160 rows") << Body(wideRow, "<tr><td>x", 159) << true;
    QTest::newRow("40 rows of 1,000 spanned columns") << Body("<table>", "<tr><td colspan=\"1000\">x", 40) << false;
    QTest::newRow("48 rows of 1,000 spanned columns") << Body("<table>", "<tr><td colspan=\"1000\">x", 48) << true;
    QTest::newRow("a cell spanning a million rows")
        << "<table><tr><td>x</td><td rowspan=\"1000000\">y</td></tr></table>" << true;
    // The layout reads a span after white space and a sign.
    QTest::newRow("a cell spanning a million rows, after a line break")
        << "<table><tr><td>x</td><td rowspan=\"\r1000000\">y</td></tr></table>" << true;
    QTest::newRow("a cell spanning a million columns, after a space and a sign")
        << QStringLiteral("<table><tr><td colspan=\"\u00A0+1000000\">x</td></tr></table>") << true;
    // Lines of a paragraph each, and an element each, which weigh on the
    // paragraph as some characters do.
    QTest::newRow("81,000 line breaks") << Body({}, "x<br>", 81000) << false;
    QTest::newRow("99,000 line breaks") << Body({}, "x<br>", 99000) << true;
    // Tall pictures and margins stall the layout once they add up to
    // millions of pixels; wide ones leave a character a line.
    QTest::newRow("60 pictures 30,000 pixels high") << Body({}, "<img height=\"30000\">", 60) << false;
    QTest::newRow("74 pictures 30,000 pixels high") << Body({}, "<img height=\"30000\">", 74) << true;
    QTest::newRow("678,000 characters after a margin of 2,000 pixels")
        << Body("<p style=\"margin-left:2000px\">", "lorem ", 113000) << false;
    QTest::newRow("828,000 characters after a margin of 2,000 pixels")
        << Body("<p style=\"margin-left:2000px\">", "lorem ", 138000) << true;
    // A change of writing direction starts a new run of the layout.
    QTest::newRow("148,000 changes of direction") << Body({}, QStringLiteral("a\u05D0"), 74000) << false;
    QTest::newRow("182,000 changes of direction") << Body({}, QStringLiteral("a\u05D0"), 91000) << true;
    // A paragraph is laid out whole, in a time that grows with the square
    // of its length.
    QTest::newRow("a paragraph of 2.5 million characters") << Body({}, "lorem ", 416000) << false;
    QTest::newRow("a paragraph of 3.1 million characters") << Body({}, "lorem ", 516000) << true;
    // Every rule kept is tried on every element, and the sheet is read
    // again at every end tag that follows it.
    QString const sixteenRules = "<style>" + QStringLiteral("*{color:red}").repeated(16);
    QTest::newRow("55,000 elements under sixteen rules")
        << Body(sixteenRules + "</style>", "<b>x</b> ", 55000) << false;
    QTest::newRow("68,000 elements under sixteen rules") << Body(sixteenRules + "</style>", "<b>x</b> ", 68000) << true;
    QString const elements = QStringLiteral("<b>x</b> ").repeated(1000);
    QTest::newRow("a sheet read 61 times") << Body(sixteenRules, "</x>", 61) + elements << false;
    QTest::newRow("a sheet read 75 times") << Body(sixteenRules, "</x>", 75) + elements << true;
    // A line that is not wrapped costs its length squared, however many
    // spaces it has; a sheet may keep every line from wrapping.
    QString const noWrap = QStringLiteral("<p style=\"white-space:nowrap\">");
    QTest::newRow("a line of 774,000 characters not wrapped") << Body(noWrap, "lorem ", 129000) << false;
    QTest::newRow("a line of 948,000 characters not wrapped") << Body(noWrap, "lorem ", 158000) << true;
    QTest::newRow("a line of 948,000 characters in pre") << Body("<pre>", "lorem ", 158000) << true;
    QTest::newRow("lines of 60 characters in pre") << Body("<pre>", "lorem ipsum dolor sit amet\n", 40000) << false;
    QString const sheetNoWrap = QStringLiteral("<style>p{white-space:nowrap}</style><p>");
    QTest::newRow("a line of 774,000 characters a sheet does not wrap") << Body(sheetNoWrap, "lorem ", 129000) << false;
    QTest::newRow("a line of 948,000 characters a sheet does not wrap") << Body(sheetNoWrap, "lorem ", 158000) << true;
    QTest::newRow("a paragraph of 948,000 characters") << Body("<p>", "lorem ", 158000) << false;
    // The reader of the layout looks through the elements around every
    // element it reads: nests of elements at the bound one after another,
    // and elements of text inside such a nest.
    QTest::newRow("2,800 nests of 32 elements") << Divs(32, "x").repeated(2800) << false;
    QTest::newRow("3,600 nests of 32 elements") << Divs(32, "x").repeated(3600) << true;
    QTest::newRow("100,000 inline elements 32 deep") << Divs(31, Body({}, "<b>x</b> ", 100000)) << false;
    QTest::newRow("130,000 inline elements 32 deep") << Divs(31, Body({}, "<b>x</b> ", 130000)) << true;
}

void TestBoundedBody::costlyBodiesComeBackAsTheirText()
{
    QFETCH(QString, html);
    QFETCH(bool, textOnly);

    bodygate::BoundedBody const bounded = bodygate::Bounded(html);
    QCOMPARE(bounded.textOnly, textOnly);
    if (textOnly) {
        // Nothing of the markup is left but paragraphs.
        QCOMPARE(QString(bounded.html).remove("<p>").indexOf('<'), -1);
    }
}

// The text alone keeps the body's paragraphs and nothing the layout does not
// show, its character entities read as the layout reads them. Each row adds
// the cell of a million places of a grid, which puts it over the budget.
void TestBoundedBody::textAloneKeepsTheParagraphs_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("paragraphs");

    QTest::newRow("blocks and inline elements")
        << "<h1>Plan</h1><p>Budget <b>and</b> <i>costs</i></p><ul><li>one<li>two</ul>a<br>b<hr>c"
        << QStringList{"Plan", "Budget and costs", "one", "two", "a", "b", "c"};
    QTest::newRow("a table") << "<table><tr><td>one</td><td>two</td></tr><tr><td>three</table>"
                             << QStringList{"one", "two", "three"};
    QTest::newRow("what the layout does not show")
        << "<html><head><title>T</title><style>p{color:red}</style></head><body><p>text</p></body></html>"
        << QStringList{"text"};
    QTest::newRow("character entities") << "<p>a &amp; b &lt;c&gt; &eacute;</p>" << QStringList{"a & b <c> é"};
    QTest::newRow("marks of direction") << QStringLiteral("<p>\u202Bab\u202C \u200Fcd\u2067ef\u2069</p>")
                                        << QStringList{"ab cdef"};
    QTest::newRow("white space") << "<p>  a\n  b  </p>\n\n<p>c</p>" << QStringList{"a b ", "c"};
}

void TestBoundedBody::textAloneKeepsTheParagraphs()
{
    QFETCH(QString, html);
    QFETCH(QStringList, paragraphs);

    QString const costly = QStringLiteral("<table><tr><td colspan=\"1000\" rowspan=\"1000\"></td></tr></table>");
    bodygate::BoundedBody const bounded = bodygate::Bounded(html + costly);
    QVERIFY(bounded.textOnly);
    QCOMPARE(Paragraphs(bounded.html), paragraphs);
}

// The text alone of a body over the budget lays out in linear time: a run
// of text gets a place to break a line every 200 characters, a paragraph
// is broken at the first place to break it past 4,000 characters, and past
// 20,000 paragraphs the rest are joined by spaces.
void TestBoundedBody::textAloneBreaksLongRunsAndParagraphs()
{
    bodygate::BoundedBody const run = bodygate::Bounded(QString(200000, 'x'));
    QVERIFY(run.textOnly);
    QStringList const runParagraphs = Paragraphs(run.html);
    QCOMPARE(runParagraphs.join(QString()).remove(QChar(0x200B)), QString(200000, 'x'));
    for (QString const& paragraph : runParagraphs) {
        QVERIFY(paragraph.size() <= 4200 + 4200 / 200);
        for (QString const& piece : paragraph.split(QChar(0x200B))) {
            QVERIFY(piece.size() <= 200);
        }
    }

    QString const words = QStringLiteral("lorem ipsum ").repeated(600000);
    bodygate::BoundedBody const paragraph = bodygate::Bounded(words);
    QVERIFY(paragraph.textOnly);
    QStringList const pieces = Paragraphs(paragraph.html);
    QCOMPARE(pieces.join(' ').simplified(), words.simplified());
    for (QString const& piece : pieces) {
        QVERIFY(piece.size() <= 4000 + 12);
    }

    bodygate::BoundedBody const lines = bodygate::Bounded(QStringLiteral("x<br>").repeated(180000));
    QVERIFY(lines.textOnly);
    QStringList const shown = Paragraphs(lines.html);
    QVERIFY(shown.size() > 20000);
    QVERIFY(shown.size() < 20000 + 2 * 180000 / 4000);
    QCOMPARE(shown.at(19999), QStringLiteral("x"));
    QCOMPARE(shown.join(' ').simplified(), QStringLiteral("x ").repeated(180000).simplified());
}

// Whatever the shape of a body's text, its text alone has a place to break
// a line every 200 characters, or a few more where that place would fall
// into a character entity, between the halves of a surrogate pair or
// between a character and its combining marks; it keeps 20,000 paragraphs,
// joining the rest, and no paragraph, joined or not, runs far past 4,000
// characters.
void TestBoundedBody::textAloneIsBrokenWhateverItsShape_data()
{
    QTest::addColumn<QString>("html");
    // Whether every character keeps its combining marks on its line.
    QTest::addColumn<bool>("clustersWhole");

    QString const face = QString::fromUcs4(U"\U0001F600");
    QString const couple = QString::fromUcs4(U"\U0001F468\u200D\U0001F469");
    QString const accented = QStringLiteral("e\u0301");
    QString const varied = QString::fromUcs4(U"a\U000E0100");
    QString const words = QStringLiteral("lorem ipsum ").repeated(250);

    QTest::newRow("a run after an ampersand") << "&" + QString(100000, 'a') << true;
    QTest::newRow("a run after a numeric reference") << "&#" + QString(100000, '1') << true;
    QTest::newRow("a run after a hexadecimal reference") << "&#x" + QString(100000, 'f') << true;
    QTest::newRow("entities in a run") << QStringLiteral("x&amp;").repeated(20000) << true;
    QTest::newRow("30,000 paragraphs, then long ones")
        << QStringLiteral("<p>a</p>").repeated(30000) + ("<p>" + words + "</p>").repeated(100) << true;
    QTest::newRow("40,000 paragraphs of a letter") << QStringLiteral("<p>x</p>").repeated(40000) << true;
    QTest::newRow("30,000 short paragraphs of mixed scripts")
        << QStringLiteral("<p>a\u05D0 \u4E00\u0627b</p>").repeated(30000) << true;
    QTest::newRow("30,000 lines") << QStringLiteral("ab<br>").repeated(30000) << true;
    // Characters of which the layout makes a block each.
    QTest::newRow("30,000 paragraph separators") << QStringLiteral("a\u2029").repeated(30000) << true;
    QTest::newRow("30,000 marks of frames") << QStringLiteral("a\uFDD0b\uFDD1").repeated(15000) << true;
    QTest::newRow("surrogate pairs after a character") << "x" + face.repeated(10000) << true;
    QTest::newRow("characters joined into one") << "xy" + couple.repeated(4000) << true;
    QTest::newRow("combining marks") << "x" + accented.repeated(10000) << true;
    QTest::newRow("combining marks of a supplementary plane") << "xy" + varied.repeated(6000) << true;
    QTest::newRow("a character with a thousand marks") << ("a" + QString(1000, QChar(0x0301))).repeated(20) << false;
}

void TestBoundedBody::textAloneIsBrokenWhateverItsShape()
{
    QFETCH(QString, html);
    QFETCH(bool, clustersWhole);

    int const run = 200;
    int const longParagraph = 4000;
    // How much further than `run` a place to break may move.
    int const moved = 33;

    QString const text = bodygate::Bounded(html, bodygate::Layout::Measured).text;
    QCOMPARE(ShownCharacters(text), ShownCharacters(html));
    // The paragraphs as the layout makes them.
    QTextDocument document;
    document.setHtml(text);
    // Past 20,000 paragraphs, only those grown long begin a new one.
    QVERIFY(document.blockCount() <= 20000 + text.size() / longParagraph + 1);
    QRegularExpression const breaks(QStringLiteral("[ \t\n\r\f\u200B]"));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString const paragraph = block.text();
        QVERIFY2(paragraph.size() <= longParagraph + 2 * (run + moved), qPrintable(QString::number(paragraph.size())));
        for (QString const& piece : paragraph.split(breaks)) {
            QVERIFY2(piece.size() <= run + moved, qPrintable(QString::number(piece.size())));
        }
    }
    for (int i = 0; i + 1 < text.size(); ++i) {
        QChar const c = text.at(i);
        QVERIFY(!c.isHighSurrogate() || text.at(i + 1).isLowSurrogate());
        if (clustersWhole && c == BreakMark) {
            QVERIFY(i == 0 || text.at(i - 1) != Joiner);
            QVERIFY(text.at(i + 1) != Joiner);
            QVERIFY(!IsCombiningMark(CharacterAt(text, i + 1)));
        }
    }
}

QTEST_MAIN(TestBoundedBody)

#include "tst_boundedbody.moc"
