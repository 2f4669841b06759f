#include "gui/abstract/formattedprint.h"
#include "gui/abstract/printprogress.h"
#include "gui/abstract/printrun.h"
#include "gui/body/boundedbody.h"
#include "support/pdfpages.h"

#include <QFont>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// A body printed formatted by printing::PrintFormatted straight onto a PDF
// writer's pages, read back with poppler's tools: what the print checks
// before it paints, and how it prints a body longer than a print may reach.
namespace {

// A word of a printed page, as pdftohtml reads it: its text, whether its
// font is bold, and where it lies.
struct PrintedWord
{
    int page = 0;
    QString text;
    bool bold = false;
    qreal left = 0;
    qreal pageWidth = 0;
};

// The words of a PDF file, page by page, as pdftohtml reads them.
QList<PrintedWord> PrintedWords(QString const& path)
{
    QProcess pdftohtml;
    pdftohtml.start(QStringLiteral("pdftohtml"),
                    {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"), path});
    if (!pdftohtml.waitForFinished(120000) || pdftohtml.exitCode() != 0) {
        return {};
    }
    QXmlStreamReader xml(pdftohtml.readAllStandardOutput());
    QList<PrintedWord> words;
    int page = 0;
    qreal pageWidth = 0;
    qreal left = 0;
    bool inText = false;
    bool bold = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == QLatin1String("page")) {
                page = xml.attributes().value(QStringLiteral("number")).toInt();
                pageWidth = xml.attributes().value(QStringLiteral("width")).toDouble();
            } else if (xml.name() == QLatin1String("text")) {
                inText = true;
                left = xml.attributes().value(QStringLiteral("left")).toDouble();
            } else if (xml.name() == QLatin1String("b")) {
                bold = true;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (xml.name() == QLatin1String("text")) {
                inText = false;
            } else if (xml.name() == QLatin1String("b")) {
                bold = false;
            }
            break;
        case QXmlStreamReader::Characters:
            for (QString const& text : xml.text().toString().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (inText) {
                    words << PrintedWord{page, text, bold, left, pageWidth};
                }
            }
            break;
        default:
            break;
        }
    }
    return words;
}

// The outcome of printing `html` formatted into a PDF file at `path`, on
// pages of `layout` at `resolution`, its text alone being the markup's.
printing::Outcome Print(QString const& html, QString const& path, QPageLayout const& layout, int resolution)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return printing::Outcome::Failed;
    }
    QPdfWriter writer(&file);
    writer.setResolution(resolution);
    writer.setPageLayout(layout);
    printing::FormattedBody body;
    body.html = html;
    body.text = bodygate::Bounded(html, bodygate::Layout::Measured).text;
    PrintProgress progress;
    printing::PrintSetup const setup{QFont(QStringLiteral("Verdana"), 10), printing::PageRange(), 96};
    return printing::PrintFormatted(body, writer, setup, progress);
}

// A paragraph of `words` words at 72 points, each word told apart by the
// paragraph's and its own index.
QString Paragraph(int index, int words)
{
    QStringList text;
    for (int word = 0; word < words; ++word) {
        text << QStringLiteral("p%1w%2").arg(index).arg(word);
    }
    return QStringLiteral("<p style=\"font-size:72pt\">") + text.join(QLatin1Char(' ')) + QStringLiteral("</p>");
}

QStringList ParagraphWords(int paragraphs, int words)
{
    QStringList text;
    for (int index = 0; index < paragraphs; ++index) {
        for (int word = 0; word < words; ++word) {
            text << QStringLiteral("p%1w%2").arg(index).arg(word);
        }
    }
    return text;
}

QPageLayout const A4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);

// B0 at 1,200 dots per inch: a letter at 2,000 points to a page, each page
// 66,614 pixels, 63 of them as tall as a print may reach.
QPageLayout const B0(QPageSize(QPageSize::B0), QPageLayout::Portrait, QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
int const B0PagesWithinTheHeight = 63;

} // namespace

Q_DECLARE_METATYPE(printing::Outcome)

class TestFormattedPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void tableQtCollapsesPrintsItsWholeText_data();
    void tableQtCollapsesPrintsItsWholeText();
    void longBodyPrintsFormattedInParts();
    void partsPrintTheBodyAsLaidOutWhole_data();
    void partsPrintTheBodyAsLaidOutWhole();
    void printerTakesNoPageBack_data();
    void printerTakesNoPageBack();

private:
    QTemporaryDir m_directory;
};

void TestFormattedPrint::initTestCase()
{
    QVERIFY(m_directory.isValid());
}

void TestFormattedPrint::tableQtCollapsesPrintsItsWholeText_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("words");

    // At 9,600 dots per inch on A4, paragraphs of 42 words at 72 points in
    // one cell, or a row each, far past 33,554,431 pixels: Qt gives the
    // table a few pages of 110,667 pixels, or one, its cells' lines far
    // below them.
    int const words = 42;
    auto const cell = [words](int paragraphs) {
        QString cell;
        for (int index = 0; index < paragraphs; ++index) {
            cell += Paragraph(index, words);
        }
        return QStringLiteral("<table border=\"1\"><tr><td>") + cell + QStringLiteral("</td></tr></table>");
    };
    QTest::newRow("one cell, on 18 pages") << cell(120) << ParagraphWords(120, words);
    QTest::newRow("one cell, on one page") << cell(200) << ParagraphWords(200, words);
    QString rows;
    for (int index = 0; index < 234; ++index) {
        rows += QStringLiteral("<tr><td>") + Paragraph(index, words) + QStringLiteral("</td></tr>");
    }
    QTest::newRow("rows, on 12 pages") << QStringLiteral("<table border=\"1\">") + rows + QStringLiteral("</table>")
                                       << ParagraphWords(234, words);
    // The table within a cell of another is the one Qt collapses.
    QTest::newRow("a table within a cell")
        << QStringLiteral("<table border=\"1\"><tr><td>") + cell(120) + QStringLiteral("</td></tr></table>")
        << ParagraphWords(120, words);
}

// A table whose cells Qt lays out past what its lengths hold is held by the
// height of its lowest line, not by the page count and height Qt gives it:
// it is one item past what Qt holds, and its text is printed instead,
// every word of it, in order.
void TestFormattedPrint::tableQtCollapsesPrintsItsWholeText()
{
    QFETCH(QString, body);
    QFETCH(QStringList, words);
    QString const path = m_directory.filePath(QStringLiteral("collapsed.pdf"));

    QCOMPARE(Print(body, path, A4, 9600), printing::Outcome::PrintedAsText);
    QCOMPARE(testsupport::PrintedWords(testsupport::PdfPages(path)), words);
}

// A body of 70 pages of B0 at 1,200 dots per inch, past the height a print
// may reach, is printed formatted in parts: read back, every item is there
// once, in order, each on a page of its own, the pages numbered on from one
// part to the next, and each keeps its formats, the first of the second
// part too: in bold, aligned right.
void TestFormattedPrint::longBodyPrintsFormattedInParts()
{
    QString const letters = QStringLiteral("abcdeghknopquvx");
    int const items = 70;
    QString body;
    QStringList expected;
    for (int index = 0; index < items; ++index) {
        QString const letter = letters.at(index % letters.size());
        body += QStringLiteral("<p align=\"right\" style=\"font-size:2000pt\"><b>%1</b></p>").arg(letter);
        expected << letter << QString::number(index + 1);
    }
    QString const path = m_directory.filePath(QStringLiteral("parts.pdf"));

    QCOMPARE(Print(body, path, B0, 1200), printing::Outcome::Printed);

    QList<PrintedWord> const printed = PrintedWords(path);
    QStringList texts;
    for (PrintedWord const& word : printed) {
        texts << word.text;
    }
    QCOMPARE(texts, expected);
    for (int index = 0; index < printed.size(); ++index) {
        PrintedWord const& word = printed.at(index);
        QCOMPARE(word.page, index / 2 + 1);
        if (index % 2 == 0) {
            QVERIFY2(word.bold, qPrintable(QStringLiteral("%1 on page %2").arg(word.text).arg(word.page)));
            // Aligned left, it would lie within the page's margins.
            QVERIFY2(
                word.left > word.pageWidth / 4,
                qPrintable(QStringLiteral("%1 of %2 on page %3").arg(word.left).arg(word.pageWidth).arg(word.page)));
        }
    }
}

void TestFormattedPrint::partsPrintTheBodyAsLaidOutWhole_data()
{
    QTest::addColumn<QString>("body");

    // Paragraphs and items of lists nearly a page tall each on B0 at 1,200
    // dots per inch, by the margin below them, or a page each, breaking the
    // page after them: 70 or 80 of them past the height a print may reach.
    auto const tall = [](QString const& tag, int from, int to) {
        QString items;
        for (int index = from; index < to; ++index) {
            items +=
                QStringLiteral("<%1 style=\"margin-bottom:5000px\"><b>Word%2</b> and more</%1>").arg(tag).arg(index);
        }
        return items;
    };
    QString const table = QStringLiteral("<table border=\"1\"><tr><td>Cell</td></tr></table>");
    QTest::newRow("a table, then paragraphs") << table + tall(QStringLiteral("p"), 0, 80);
    // A list numbers on across the parts wherever its earlier items lie:
    // before tables, in one, or within an item of another list.
    QString const items = QStringLiteral("li");
    QTest::newRow("a list going on after tables") << QStringLiteral("<ol>") + tall(items, 0, 10) + table
            + tall(items, 10, 20) + table + tall(items, 20, 80) + QStringLiteral("</ol>");
    QTest::newRow("a list's items in a table") << QStringLiteral("<ol>") + tall(items, 0, 5)
            + QStringLiteral("<table border=\"1\"><tr><td>") + tall(items, 5, 7) + QStringLiteral("</td></tr></table>")
            + tall(items, 7, 80) + QStringLiteral("</ol>");
    QTest::newRow("a list within a list going on after a table") << QStringLiteral("<ol><li>Point<ol type=\"a\">")
            + tall(items, 0, 10) + table + tall(items, 10, 20) + table + tall(items, 20, 80)
            + QStringLiteral("</ol></li><li>Next</li></ol>");
    // The page broken after each: but not after a part's last, which would
    // leave a page holding its number alone; and not at the hidden items of
    // a list kept before a part, which would make every part after the
    // first too tall.
    auto const breaking = [](QString const& tag) {
        QString items;
        for (int index = 0; index < 70; ++index) {
            items += QStringLiteral("<%1 style=\"page-break-after:always\">Word%2</%1>").arg(tag).arg(index);
        }
        return items;
    };
    QTest::newRow("paragraphs breaking the page after them") << breaking(QStringLiteral("p"));
    QTest::newRow("a list's items breaking the page after them")
        << QStringLiteral("<ol>") + breaking(items) + QStringLiteral("</ol>");
    // A table ends with an empty paragraph, which its page break puts on
    // the next page.
    QString tables;
    for (int index = 0; index < 70; ++index) {
        tables +=
            QStringLiteral("<table style=\"page-break-after:always\"><tr><td>Word%1</td></tr></table>").arg(index);
    }
    QTest::newRow("tables breaking the page after them") << tables;
}

// A body past the height a print may reach prints formatted in parts as Qt
// lays it out in one piece: read back, every word once, in order, each item
// of a list with its number as the whole gives it, and no page that holds
// its number alone.
void TestFormattedPrint::partsPrintTheBodyAsLaidOutWhole()
{
    QFETCH(QString, body);
    QString const path = m_directory.filePath(QStringLiteral("whole.pdf"));

    QCOMPARE(Print(body, path, B0, 1200), printing::Outcome::Printed);

    QStringList const pages = testsupport::PdfPages(path);
    QVERIFY2(pages.size() > B0PagesWithinTheHeight, qPrintable(QString::number(pages.size())));
    QCOMPARE(testsupport::PagesWithoutText(pages), QList<int>());
    QCOMPARE(testsupport::PrintedWords(pages), testsupport::WordsOfTheWhole(body));
}

void TestFormattedPrint::printerTakesNoPageBack_data()
{
    QTest::addColumn<printing::Outcome>("outcome");
    // The pages painted before it ended.
    QTest::addColumn<int>("painted");
    QTest::addColumn<printing::Outcome>("counted");

    QTest::newRow("cancelled while laid out") << printing::Outcome::Cancelled << 0 << printing::Outcome::Cancelled;
    QTest::newRow("cancelled once a page was sent") << printing::Outcome::Cancelled << 1 << printing::Outcome::Printed;
    QTest::newRow("printed") << printing::Outcome::Printed << 3 << printing::Outcome::Printed;
    QTest::newRow("failed on its second page") << printing::Outcome::Failed << 1 << printing::Outcome::Failed;
}

// A print cancelled on a printer once pages were sent to it has printed
// them: a printer takes no job back, and the print is counted. Cancelled
// before its first page, it printed nothing and counts nothing.
void TestFormattedPrint::printerTakesNoPageBack()
{
    QFETCH(printing::Outcome, outcome);
    QFETCH(int, painted);
    QFETCH(printing::Outcome, counted);

    PrintProgress progress;
    progress.layingOut(0, 0);
    for (int page = 1; page <= painted; ++page) {
        progress.painting(page, 3);
    }
    QCOMPARE(printing::OnPrinter(outcome, progress), counted);
}

QTEST_MAIN(TestFormattedPrint)
#include "tst_formattedprint.moc"
