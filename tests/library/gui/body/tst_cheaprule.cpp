#include "gui/body/boundedbody.h"
#include "gui/body/cheaprule.h"

#include <QtTest>

// Which bodies a window lays out at once, without asking the layout probe:
// only small plain ones. Anything that multiplies a layout's cost (a table,
// a float), that loads something (a picture, a background, a style sheet
// file, a URL in a style) or that could spell such a word otherwise goes to
// the probe, as does a body too long or over the budget.
class TestCheapRule : public QObject
{
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
    void overTheBudgetOnly();
};

void TestCheapRule::rule_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("cheap");

    QString const longest = QStringLiteral("<p>") + QString(bodygate::MaximumCheapCharacters - 3, QLatin1Char('a'));

    QTest::newRow("empty") << QString() << true;
    QTest::newRow("plain text") << QStringLiteral("Plan and costs") << true;
    QTest::newRow("paragraphs and formats")
        << QStringLiteral("<h1>Plan</h1><p>Budget <b>and</b> <i>costs</i>, <span style=\"color:red\">red</span></p>")
        << true;
    QTest::newRow("a list") << QStringLiteral("<ul><li>one</li><li>two</li></ul>") << true;
    QTest::newRow("a link's anchor") << QStringLiteral("<p><a href=\"https://example.org/\">here</a></p>") << true;
    QTest::newRow("as long as allowed") << longest << true;

    QTest::newRow("one character too long") << longest + QLatin1Char('a') << false;
    QTest::newRow("a table") << QStringLiteral("<table><tr><td>a</td></tr></table>") << false;
    QTest::newRow("a stray cell") << QStringLiteral("<p>a</p><td>b</td>") << false;
    QTest::newRow("a stray row") << QStringLiteral("<tr><td>b</td></tr>") << false;
    QTest::newRow("a picture") << QStringLiteral("<p>a<IMG ALT=\"b\"></p>") << false;
    QTest::newRow("the word image") << QStringLiteral("<p>an image</p>") << false;
    QTest::newRow("a source") << QStringLiteral("<p title=\"src\">a</p>") << false;
    QTest::newRow("a background attribute") << QStringLiteral("<p BACKGROUND=\"x.png\">a</p>") << false;
    QTest::newRow("a url in a style") << QStringLiteral("<p style=\"content: url(x.png)\">a</p>") << false;
    QTest::newRow("a url in a style sheet")
        << QStringLiteral("<style>p { content: URL(x.png) }</style><p>a</p>") << false;
    QTest::newRow("an import in a style") << QStringLiteral("<p style=\"@import 'x.css'\">a</p>") << false;
    QTest::newRow("the word import") << QStringLiteral("<p>Import duties</p>") << false;
    QTest::newRow("the word link") << QStringLiteral("<p>A link</p>") << false;
    QTest::newRow("a float") << QStringLiteral("<div style=\"float: right\">a</div>") << false;
    QTest::newRow("a float attribute") << QStringLiteral("<div align=\"right\" FLOAT=\"1\">a</div>") << false;
    QTest::newRow("a character reference") << QStringLiteral("<p style=\"content: u&#114;l(x.png)\">a</p>") << false;
    QTest::newRow("a hexadecimal reference") << QStringLiteral("<p style=\"content: u&#x72;l(x.png)\">a</p>") << false;
    QTest::newRow("a harmless reference") << QStringLiteral("<p>&#65;</p>") << false;
    QTest::newRow("an escape in a style") << QStringLiteral("<p style=\"content: u\\72 l(x.png)\">a</p>") << false;
    QTest::newRow("a backslash in text") << QStringLiteral("<p>C:\\plans</p>") << false;
    // A style sheet is read again at every stray end tag left inside it:
    // only the editor's own sheet, whole, is cheap.
    QString const ownSheet = QStringLiteral("<style type=\"text/css\">\np, li { white-space: pre-wrap; }\n</style>");
    QTest::newRow("the editor's own sheet") << ownSheet + QStringLiteral("<p>a</p>") << true;
    QTest::newRow("the editor's own sheet twice") << ownSheet + ownSheet + QStringLiteral("<p>a</p>") << false;
    QTest::newRow("a sheet of its own") << QStringLiteral("<style>p{color:red}</style><p>a</p>") << false;
    QTest::newRow("a sheet read again at stray end tags") << QStringLiteral("<style>")
            + QStringLiteral("*{color:red}").repeated(16) + QStringLiteral("</x>").repeated(300)
            + QStringLiteral("</style>")
            + QStringLiteral("<b>x</b>").repeated(50) << false;
    QTest::newRow("a sheet opened with a blank") << QStringLiteral("< STYLE>p{color:red}</style><p>a</p>") << false;
    // What the bound leaves out of a body is not laid out: a linked style
    // sheet.
    QTest::newRow("a linked style sheet the bound leaves out")
        << QStringLiteral("<head><link rel=\"stylesheet\" href=\"x.css\"></head><p>a</p>") << true;
}

void TestCheapRule::rule()
{
    QFETCH(QString, body);
    QFETCH(bool, cheap);

    bodygate::BoundedBody const bounded = bodygate::Bounded(body, bodygate::Layout::Measured);
    QCOMPARE(bodygate::IsTriviallyCheap(bounded), cheap);
}

// The one reason a small plain body is not cheap: its estimate over the
// budget, short of what is not worth measuring.
void TestCheapRule::overTheBudgetOnly()
{
    bodygate::BoundedBody const bounded =
        bodygate::Bounded(QStringLiteral("<p style=\"margin-top: 3000000px\">a</p>"), bodygate::Layout::Measured);
    QVERIFY(bounded.cost > bodygate::LayoutBudget);
    QVERIFY(!bounded.textOnly);
    QVERIFY(!bounded.hasTables);
    QVERIFY(bounded.html.size() < bodygate::MaximumCheapCharacters);
    QVERIFY(!bodygate::IsTriviallyCheap(bounded));
    bodygate::BoundedBody const within =
        bodygate::Bounded(QStringLiteral("<p style=\"margin-top: 30px\">a</p>"), bodygate::Layout::Measured);
    QVERIFY(bodygate::IsTriviallyCheap(within));
}

QTEST_MAIN(TestCheapRule)

#include "tst_cheaprule.moc"
