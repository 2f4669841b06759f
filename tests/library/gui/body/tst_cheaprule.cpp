#include "gui/body/boundedbody.h"
#include "gui/body/cheaprule.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFontDatabase>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextListFormat>
#include <QtTest>

#include <functional>

// Which bodies a window lays out at once, without asking the layout probe:
// only small plain ones. Anything that multiplies a layout's cost (a table,
// a float), that loads something (a picture, a background, a style sheet
// file, a URL in a style) or that could spell such a word otherwise goes to
// the probe, as does a body too long or over the budget, and one that could
// make a line or a block tall: a window lays a cheap body out at any width
// it has, and the text layout may never finish a document that grows past
// about 8.4 million pixels. What the editor writes of small bodies stays
// cheap.
namespace {

// `count` lines of a character each, made as tall as `head` says.
QString Lines(QString const& head, int count)
{
    return head + QStringLiteral("W<br>").repeated(count);
}

// A document made as the editor makes it, as the editor saves it.
QString Written(std::function<void(QTextCursor&)> const& write)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    write(cursor);
    return document.toHtml("utf-8");
}

void InsertFormatted(QTextCursor& cursor, QString const& text, std::function<void(QTextCharFormat&)> const& format)
{
    QTextCharFormat chosen;
    format(chosen);
    cursor.insertText(text, chosen);
}

void InsertList(QTextCursor& cursor, QTextListFormat::Style style, int indent)
{
    QTextListFormat format;
    format.setStyle(style);
    format.setIndent(indent);
    cursor.insertList(format);
    cursor.insertText(QStringLiteral("item"));
}

} // namespace

class TestCheapRule : public QObject
{
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
    void editorBodiesStayCheap_data();
    void editorBodiesStayCheap();
    void tallestCheapBodiesStayShort_data();
    void tallestCheapBodiesStayShort();
    void overTheBudgetOnly();
    void cheapToEditHasShortParagraphsOnly_data();
    void cheapToEditHasShortParagraphsOnly();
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

    // A large length in one tag makes every line under it tall: a few
    // hundred lines of a few hundred bytes pass the layout's limit, and
    // its layout never ends.
    QTest::newRow("a large font over a few lines")
        << QStringLiteral("<p style=font-size:60000px>") + QStringLiteral("W ").repeated(130) << false;
    QTest::newRow("a large font on the body")
        << QStringLiteral("<body style=\"font-size:60000px\">") + QStringLiteral("W ").repeated(130) << false;
    QTest::newRow("a large font in points")
        << QStringLiteral("<p style=\"font-size:45000pt\">") + QStringLiteral("W ").repeated(130) << false;
    QTest::newRow("a large font in the shorthand of a font")
        << QStringLiteral("<p style=\"font:60000px serif\">") + QStringLiteral("W ").repeated(130) << false;
    QTest::newRow("a line height of no unit") << Lines(QStringLiteral("<p style=\"line-height:999\">"), 530) << false;
    QTest::newRow("a line height in percent")
        << Lines(QStringLiteral("<p style=\"line-height:99900%\">"), 530) << false;
    QTest::newRow("a line height in pixels")
        << Lines(QStringLiteral("<p style=\"line-height:16000px\">"), 530) << false;
    QTest::newRow("a line height with an exponent")
        << Lines(QStringLiteral("<p style=\"line-height:1e5px\">"), 530) << false;
    QTest::newRow("a fixed line height") << Lines(
        QStringLiteral("<p style=\"line-height:16000; -qt-line-height-type:fixed\">"), 530)
                                         << false;
    QTest::newRow("a distance between lines")
        << Lines(QStringLiteral("<p style=\"line-height:16000; -qt-line-height-type:line-distance\">"), 530) << false;
    // A line height of no unit is a multiple of the line: even one within
    // the bounds of a margin makes a line of the largest font thousands of
    // pixels tall, and 4 KB of words in it pass the layout's limit at a
    // narrow width. No height of a line is taken, small or in any unit.
    QString const largestWords =
        QStringLiteral("<span style=\"font-size:72pt\">") + QStringLiteral("W ").repeated(1990);
    QTest::newRow("words in the largest font") << QStringLiteral("<p>") + largestWords << true;
    for (char const* height : {"64", "2", "1.5", "150%", "64px"}) {
        QTest::addRow("a line height of %s over words in the largest font", height)
            << QStringLiteral("<p style=\"line-height:%1\">").arg(QLatin1String(height)) + largestWords << false;
    }
    // Sizes and margins up to the bounds, and no further.
    QTest::newRow("the editor's largest font") << QStringLiteral("<span style=\"font-size:72pt\">a</span>") << true;
    QTest::newRow("a font past it") << QStringLiteral("<span style=\"font-size:73pt\">a</span>") << false;
    QTest::newRow("a font of as many pixels") << QStringLiteral("<span style=\"font-size:96px\">a</span>") << true;
    QTest::newRow("a font of more pixels") << QStringLiteral("<span style=\"font-size:97px\">a</span>") << false;
    QTest::newRow("the largest margin") << QStringLiteral("<p style=\"margin-top:64px\">a</p>") << true;
    QTest::newRow("a margin past it") << QStringLiteral("<p style=\"margin-bottom:65px\">a</p>") << false;
    QTest::newRow("margins past it in the shorthand")
        << QStringLiteral("<p style=\"margin:0px 0px 65px\">a</p>") << false;
    QTest::newRow("the deepest indent") << QStringLiteral("<p style=\"-qt-block-indent:16\">a</p>") << true;
    QTest::newRow("an indent past it") << QStringLiteral("<p style=\"-qt-block-indent:17\">a</p>") << false;
    QTest::newRow("a list indented past it") << QStringLiteral("<ul style=\"-qt-list-indent:17\"><li>a</ul>") << false;
    QTest::newRow("a first line indented past the largest margin")
        << QStringLiteral("<p style=\"text-indent:65px\">a</p>") << false;
    QTest::newRow("the largest size of a font tag") << QStringLiteral("<font size=\"+99\">a</font>") << true;
    QTest::newRow("headings in headings") << QStringLiteral("<h1><h1><big><big>a</big></big></h1></h1>") << true;
    // What the rule cannot bound, it does not take.
    QTest::newRow("a padding") << QStringLiteral("<p style=\"padding-top:10px\">a</p>") << false;
    QTest::newRow("a border") << QStringLiteral("<p style=\"border:1px solid\">a</p>") << false;
    QTest::newRow("a length in another unit") << QStringLiteral("<p style=\"margin-top:1em\">a</p>") << false;
    QTest::newRow("a property unknown") << QStringLiteral("<p style=\"letter-spacing:2px\">a</p>") << false;
    QTest::newRow("a brace in a style") << QStringLiteral("<p style=\"color:red} p {color:blue\">a</p>") << false;
    QTest::newRow("a character entity in a style")
        << QStringLiteral("<p style=\"font-size:7&frac12;pt\">a</p>") << false;
    QTest::newRow("a height attribute") << QStringLiteral("<p height=\"10\">a</p>") << false;
    QTest::newRow("an attribute without a value") << QStringLiteral("<p nowrap>a</p>") << false;
    QTest::newRow("a tag the rule does not read strictly") << QStringLiteral("<p style=\"color:red\"x>a</p>") << false;
}

void TestCheapRule::rule()
{
    QFETCH(QString, body);
    QFETCH(bool, cheap);

    bodygate::BoundedBody const bounded = bodygate::Bounded(body, bodygate::Layout::Measured);
    QCOMPARE(bodygate::IsTriviallyCheap(bounded), cheap);
}

// What the editor writes of small bodies, with everything its toolbar and
// menus offer, is laid out at once.
void TestCheapRule::editorBodiesStayCheap_data()
{
    QTest::addColumn<QString>("body");

    QTest::newRow("plain text") << Written([](QTextCursor& cursor) { cursor.insertText(QStringLiteral("Plan")); });
    QTest::newRow("bold, italic, underlined") << Written([](QTextCursor& cursor) {
        InsertFormatted(cursor, QStringLiteral("bold "), [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
        InsertFormatted(cursor, QStringLiteral("italic "), [](QTextCharFormat& f) { f.setFontItalic(true); });
        InsertFormatted(cursor, QStringLiteral("underlined"),
                        [](QTextCharFormat& f) { f.setUnderlineStyle(QTextCharFormat::SingleUnderline); });
    });
    QTest::newRow("fonts and colours") << Written([](QTextCursor& cursor) {
        InsertFormatted(cursor, QStringLiteral("serif "), [](QTextCharFormat& f) { f.setFontFamily("DejaVu Serif"); });
        InsertFormatted(cursor, QStringLiteral("dark red"),
                        [](QTextCharFormat& f) { f.setForeground(QColor(QStringLiteral("Dark Red"))); });
    });
    for (int const size : QFontDatabase::standardSizes()) {
        QTest::addRow("a font of %d points", size) << Written([size](QTextCursor& cursor) {
            InsertFormatted(cursor, QStringLiteral("sized"), [size](QTextCharFormat& f) { f.setFontPointSize(size); });
        });
    }
    for (Qt::Alignment const alignment : {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify}) {
        QTest::addRow("aligned %d", int(alignment)) << Written([alignment](QTextCursor& cursor) {
            QTextBlockFormat format;
            format.setAlignment(alignment);
            cursor.setBlockFormat(format);
            cursor.insertText(QStringLiteral("aligned"));
        });
    }
    for (int const style :
         {QTextListFormat::ListDisc, QTextListFormat::ListCircle, QTextListFormat::ListSquare,
          QTextListFormat::ListDecimal, QTextListFormat::ListLowerAlpha, QTextListFormat::ListUpperAlpha,
          QTextListFormat::ListLowerRoman, QTextListFormat::ListUpperRoman}) {
        QTest::addRow("a list of style %d, and one in it", -style) << Written([style](QTextCursor& cursor) {
            InsertList(cursor, QTextListFormat::Style(style), 1);
            cursor.insertBlock();
            InsertList(cursor, QTextListFormat::Style(style), 2);
        });
    }
    QTest::newRow("indented eight times") << Written([](QTextCursor& cursor) {
        QTextBlockFormat format;
        format.setIndent(8);
        cursor.setBlockFormat(format);
        cursor.insertText(QStringLiteral("indented"));
    });
    QTest::newRow("a rule and empty paragraphs") << Written([](QTextCursor& cursor) {
        cursor.insertText(QStringLiteral("above"));
        cursor.insertHtml(QStringLiteral("<hr><br>"));
        cursor.insertBlock();
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("below"));
    });
    QTest::newRow("headings read and written again") << Written([](QTextCursor& cursor) {
        for (int level = 1; level <= 6; ++level) {
            cursor.insertHtml(QStringLiteral("<h%1>Heading</h%1><p>text</p>").arg(level));
        }
    });
    QTest::newRow("a link") << Written(
        [](QTextCursor& cursor) { cursor.insertHtml(QStringLiteral("<a href=\"https://example.org/\">there</a>")); });
    QTest::newRow("text from right to left")
        << Written([](QTextCursor& cursor) { cursor.insertText(QStringLiteral("\u05E9\u05DC\u05D5\u05DD")); });
}

void TestCheapRule::editorBodiesStayCheap()
{
    QFETCH(QString, body);

    QVERIFY2(bodygate::IsTriviallyCheap(bodygate::Bounded(body, bodygate::Layout::Measured)), qPrintable(body));
}

// The tallest bodies the rule lets through: every character a line in the
// largest font, or a block with the largest margins. Laid out a character
// a line, at widths from one pixel to one glyph of that font, they stay
// far under the layout's limit of about 8.4 million pixels.
void TestCheapRule::tallestCheapBodiesStayShort_data()
{
    QTest::addColumn<QString>("body");

    // As many of the unit as a cheap body holds, within a span in the
    // largest font.
    auto const filled = [](QString const& unit) {
        QString const largest = QStringLiteral("<span style=\"font-size:72pt\">%1</span>");
        return largest.arg(unit.repeated((bodygate::MaximumCheapCharacters - largest.size()) / unit.size()));
    };
    QTest::newRow("a run in the largest font") << filled(QStringLiteral("W"));
    QTest::newRow("words in the largest font") << filled(QStringLiteral("W "));
    QTest::newRow("lines in the largest font") << filled(QStringLiteral("W<br>"));
    QTest::newRow("sub- and superscripts in the largest font") << filled(QStringLiteral("<sup>W</sup><sub>W</sub>"));
    QTest::newRow("blocks with the largest margins") << filled(QStringLiteral("<p style=\"margin:64px\">W</p>"));
    QTest::newRow("headings of the largest size")
        << filled(QStringLiteral("<h1><font size=\"+9\"><big>W</big></font></h1>"));
}

void TestCheapRule::tallestCheapBodiesStayShort()
{
    QFETCH(QString, body);

    QVERIFY(bodygate::IsTriviallyCheap(bodygate::Bounded(body, bodygate::Layout::Measured)));
    for (qreal const width : {1, 40, 160}) {
        QTextDocument document;
        document.setTextWidth(width);
        document.setHtml(body);
        qreal const height = document.documentLayout()->documentSize().height();
        QVERIFY2(height < 1000000, qPrintable(QString::number(height)));
    }
}

// A small plain body is not cheap with its estimate over the budget, short
// of what is not worth measuring; a margin of millions of pixels puts it
// there.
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
    bodygate::BoundedBody overBudget = within;
    overBudget.cost = 2 * bodygate::LayoutBudget;
    QVERIFY(!bodygate::IsTriviallyCheap(overBudget));
}

void TestCheapRule::cheapToEditHasShortParagraphsOnly_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("cheapToEdit");

    // The units of a paragraph as the layout reads it: its letters, an
    // entity one, a line break within it one.
    auto const paragraph = [](int units, QString const& unit = QStringLiteral("a")) {
        return QStringLiteral("<p>") + unit.repeated(units) + QStringLiteral("</p>");
    };
    int const longest = bodygate::MaximumCheapParagraph;
    QTest::newRow("a paragraph as long as allowed") << paragraph(longest) << true;
    QTest::newRow("a paragraph one unit longer") << paragraph(longest + 1) << false;
    QTest::newRow("a paragraph and another as long") << paragraph(longest) + paragraph(longest) << true;
    QTest::newRow("entities as long as allowed") << paragraph(longest, QStringLiteral("&amp;")) << true;
    QTest::newRow("entities one longer") << paragraph(longest + 1, QStringLiteral("&amp;")) << false;
    QTest::newRow("lines of one paragraph, longer together")
        << QStringLiteral("<p>") + QStringLiteral("a").repeated(longest / 2) + QStringLiteral("<br>")
            + QStringLiteral("a").repeated(longest / 2) + QStringLiteral("</p>")
        << false;
    QTest::newRow("items of a list, each as long as allowed")
        << QStringLiteral("<ul><li>%1</li><li>%1</li></ul>").arg(QStringLiteral("a").repeated(longest)) << true;
    QTest::newRow("not cheap to read") << QStringLiteral("<table><tr><td>a</td></tr></table>") << false;
}

// A widget that lets the user edit a body lays it out at once only where
// every paragraph is short too: Qt lays out again, whole, the paragraph the
// cursor is in at each key and each blink, at whatever width the widget
// has. Any body that passes is cheap to read.
void TestCheapRule::cheapToEditHasShortParagraphsOnly()
{
    QFETCH(QString, body);
    QFETCH(bool, cheapToEdit);

    bodygate::BoundedBody const bounded = bodygate::Bounded(body, bodygate::Layout::Measured);
    QCOMPARE(bodygate::IsTriviallyCheapToEdit(bounded), cheapToEdit);
    if (cheapToEdit) {
        QVERIFY(bodygate::IsTriviallyCheap(bounded));
    }
}

QTEST_MAIN(TestCheapRule)

#include "tst_cheaprule.moc"
