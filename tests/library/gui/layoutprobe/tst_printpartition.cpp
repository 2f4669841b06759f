#include "gui/layoutprobe/printpartition.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

#include <memory>

// A body printed formatted past the height a print may reach is split into
// parts at its top-level items, each part laid out alone on the pages. The
// pages here are small (A6 at 96 dots per inch, some 550 pixels) and so is
// the height a part may reach, so that a few hundred short items make a few
// parts.
using namespace layoutprobe;

namespace {

// The height a part may reach here: some six pages.
qreal const PartHeight = 3200;

// Printer pages to lay bodies out on, as a print does (PagePainter::setUp).
class Pages
{
public:
    Pages()
        : m_writer(&m_output)
    {
        m_output.open(QIODevice::WriteOnly);
        m_writer.setResolution(96);
        m_writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF(2, 2, 2, 2),
                                           QPageLayout::Millimeter));
    }

    qreal pageHeight() const { return m_writer.height(); }

    std::unique_ptr<QTextDocument> document() const
    {
        auto document = std::make_unique<QTextDocument>();
        document->setDefaultFont(QFont(QStringLiteral("Verdana"), 10));
        return document;
    }

    void setUp(QTextDocument& document)
    {
        document.documentLayout()->setPaintDevice(&m_writer);
        QTextFrameFormat frame = document.rootFrame()->frameFormat();
        frame.setMargin(20);
        document.rootFrame()->setFrameFormat(frame);
        document.setPageSize(QSizeF(m_writer.width(), m_writer.height()));
    }

    std::unique_ptr<QTextDocument> laidOut(QString const& html)
    {
        std::unique_ptr<QTextDocument> whole = document();
        whole->setHtml(html);
        setUp(*whole);
        return whole;
    }

    // The partition of `whole`, counting the parts laid out in `made`, and
    // going on while `goOn` says so.
    PrintPartition partition(QTextDocument& whole, int& made, std::function<bool(int)> const& goOn = nullptr)
    {
        PartDocuments const documents{[this] { return document(); }, [this](QTextDocument& part) { setUp(part); },
                                      [&made, goOn](int, int) {
                                          ++made;
                                          return !goOn || goOn(made);
                                      }};
        return PartitionForPrint(whole, PartHeight, documents);
    }

private:
    QBuffer m_output;
    QPdfWriter m_writer;
};

// A format without the index of the object it belongs to, which each
// document numbers its own way.
QTextFormat Unnumbered(QTextFormat format)
{
    format.clearProperty(QTextFormat::ObjectIndex);
    return format;
}

// What a paragraph is printed as: its text and every format of it, its
// item's number in its list, and its table and cell; but whether the page
// breaks before it, for the first of a part, or after it, for the last (a
// part begins a page anyway, and so does the next).
QStringList Printed(QTextBlock const& block, QTextFormat::PageBreakFlags unbroken)
{
    QStringList printed{block.text()};
    auto const formats = [&printed](QTextFormat const& format) {
        QVariantMap properties;
        QMap<int, QVariant> const all = Unnumbered(format).properties();
        for (auto property = all.cbegin(); property != all.cend(); ++property) {
            properties.insert(QString::number(property.key()), property.value());
        }
        QString description;
        QDebug(&description) << properties;
        printed << description;
    };
    QTextBlockFormat blockFormat = block.blockFormat();
    blockFormat.setPageBreakPolicy(blockFormat.pageBreakPolicy() & ~unbroken);
    formats(blockFormat);
    formats(block.charFormat());
    for (QTextBlock::iterator fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        printed << fragment.fragment().text();
        formats(fragment.fragment().charFormat());
    }
    if (QTextList const* const list = block.textList()) {
        printed << list->itemText(block);
        formats(list->format());
    }
    QTextDocument const* const document = block.document();
    if (QTextTable const* const table = qobject_cast<QTextTable const*>(document->frameAt(block.position()))) {
        QTextTableCell const cell = table->cellAt(block.position());
        printed << QStringLiteral("cell %1 %2").arg(cell.row()).arg(cell.column());
        formats(table->format());
    }
    return printed;
}

// Every paragraph a document prints, in order: those of its tables too;
// those hidden not. Those of the indices given begin parts, the first
// among them; the last of all ends one.
QList<QStringList> PrintedParagraphs(QTextDocument const& document, QList<int> const& partStarts = {0})
{
    QList<QTextBlock> shown;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.isVisible()) {
            shown << block;
        }
    }
    QList<QStringList> paragraphs;
    for (int index = 0; index < shown.size(); ++index) {
        QTextFormat::PageBreakFlags unbroken;
        if (partStarts.contains(index)) {
            unbroken |= QTextFormat::PageBreak_AlwaysBefore;
        }
        if (partStarts.contains(index + 1) || index + 1 == shown.size()) {
            unbroken |= QTextFormat::PageBreak_AlwaysAfter;
        }
        paragraphs << Printed(shown.at(index), unbroken);
    }
    return paragraphs;
}

QString Repeated(int count, std::function<QString(int)> const& item)
{
    QString body;
    for (int index = 0; index < count; ++index) {
        body += item(index);
    }
    return body;
}

} // namespace

class TestPrintPartition : public QObject
{
    Q_OBJECT

private slots:
    void partsPrintEveryItemOnceWithItsFormats_data();
    void partsPrintEveryItemOnceWithItsFormats();
    void itemPastTheHeightPrintsNothingFormatted_data();
    void itemPastTheHeightPrintsNothingFormatted();
    void stoppedPartitionHoldsNoPart();
};

void TestPrintPartition::partsPrintEveryItemOnceWithItsFormats_data()
{
    QTest::addColumn<QString>("body");

    QTest::newRow("paragraphs opening with a bold word") << Repeated(
        200, [](int index) { return QStringLiteral("<p><b>Word%1</b> and some more words</p>").arg(index); });
    // Whichever item a part begins with, a heading or a paragraph centred.
    QTest::newRow("headings and paragraphs") << Repeated(120, [](int index) {
        return QStringLiteral("<h2>Heading %1</h2><p align=\"center\" style=\"margin-left:30px\">Text %1</p>")
            .arg(index);
    });
    // Its items numbered on across the parts.
    QTest::newRow("a numbered list") << QStringLiteral("<p>Before</p><ol>")
            + Repeated(250, [](int index) { return QStringLiteral("<li><i>Item</i> %1</li>").arg(index); })
            + QStringLiteral("</ol>");
    QTest::newRow("lists within lists") << Repeated(60, [](int index) {
        return QStringLiteral("<ul><li>Point %1<ol type=\"a\"><li>one</li><li>two</li></ol></li><li>Next</li></ul>")
            .arg(index);
    });
    // A part begins with a table, or with the paragraph after one.
    QTest::newRow("tables between paragraphs") << Repeated(100, [](int index) {
        return QStringLiteral("<p>Row %1</p><table border=\"1\" cellpadding=\"3\"><tr><td>a%1</td><td><b>b</b></td>"
                              "</tr></table>")
            .arg(index);
    });
    QTest::newRow("tables alone") << Repeated(100, [](int index) {
        return QStringLiteral("<table border=\"1\"><tr><td>a%1</td></tr><tr><td>b</td></tr></table>").arg(index);
    });
    // Every paragraph but the first breaks the page before it: so does
    // each part's first, which begins a page anyway.
    QTest::newRow("paragraphs breaking the page") << Repeated(60, [](int index) {
        return QStringLiteral("<p style=\"%1\">Text %2</p>")
            .arg(index > 0 ? QStringLiteral("page-break-before:always") : QString())
            .arg(index);
    });
    // Every paragraph breaks the page after it: but each part's last.
    QTest::newRow("paragraphs breaking the page after them") << Repeated(
        60, [](int index) { return QStringLiteral("<p style=\"page-break-after:always\">Text %1</p>").arg(index); });
    // A table's item is the table and the paragraph its end starts (an empty
    // one where a paragraph of its own follows): the paragraphs after it are
    // items of their own.
    QString const table = QStringLiteral("<table border=\"1\"><tr><td>Cell</td></tr></table>");
    QTest::newRow("a table, then paragraphs")
        << table + Repeated(200, [](int index) { return QStringLiteral("<p><b>Word%1</b> and more</p>").arg(index); });
    QTest::newRow("text right after tables") << Repeated(100, [](int index) {
        return QStringLiteral("<table border=\"1\"><tr><td>a%1</td></tr></table>Text <b>%1</b>").arg(index);
    });
    // A list numbers on across the parts wherever its earlier items lie:
    // before tables, in one, or within an item of another list.
    auto const items = [](int from, int to) {
        return Repeated(to - from, [from](int index) { return QStringLiteral("<li>Item %1</li>").arg(from + index); });
    };
    QTest::newRow("a list going on after tables") << QStringLiteral("<ol>") + items(0, 40) + table + items(40, 80)
            + table + items(80, 200) + QStringLiteral("</ol>");
    QTest::newRow("a list's items in a table") << QStringLiteral("<ol>") + items(0, 10)
            + QStringLiteral("<table border=\"1\"><tr><td>") + items(10, 12) + QStringLiteral("</td></tr></table>")
            + items(12, 200) + QStringLiteral("</ol>");
    QTest::newRow("a list within a list going on after a table") << QStringLiteral("<ol><li>Point<ol type=\"a\">")
            + items(0, 40) + table + items(40, 80) + table + items(80, 200)
            + QStringLiteral("</ol></li><li>Next</li></ol>");
}

// Each part is within the height, begins with its own first item at the top
// of its first page, and the parts print every paragraph of the body once,
// in order, with all of its formats: the first item of a part too (a
// heading, a list's item numbered on, a table, a paragraph centred or
// breaking the page). Each part is laid out once.
void TestPrintPartition::partsPrintEveryItemOnceWithItsFormats()
{
    QFETCH(QString, body);
    Pages pages;
    std::unique_ptr<QTextDocument> const whole = pages.laidOut(body);
    QVERIFY2(!ExtentOf(*whole).isWithin(PartHeight), qPrintable(QString::number(ExtentOf(*whole).height)));

    int made = 0;
    PrintPartition const partition = pages.partition(*whole, made);

    QVERIFY(!partition.stopped);
    QVERIFY2(partition.parts.size() >= 2, qPrintable(QString::number(partition.parts.size())));
    QCOMPARE(made, int(partition.parts.size()));
    QList<QStringList> printed;
    QList<int> partStarts;
    qreal tallest = 0;
    for (std::unique_ptr<QTextDocument> const& part : partition.parts) {
        LayoutExtent const extent = ExtentOf(*part);
        QVERIFY2(extent.isWithin(PartHeight), qPrintable(QString::number(extent.height)));
        tallest = qMax(tallest, extent.height);
        QTextBlock first = part->begin();
        while (!first.isVisible()) {
            first = first.next();
        }
        QVERIFY(part->documentLayout()->blockBoundingRect(first).top() < pages.pageHeight());
        partStarts << printed.size();
        printed << PrintedParagraphs(*part);
    }
    QCOMPARE(partition.extent.height, tallest);
    QCOMPARE(printed, PrintedParagraphs(*whole, partStarts));
}

void TestPrintPartition::itemPastTheHeightPrintsNothingFormatted_data()
{
    QTest::addColumn<QString>("body");

    QString const shortItems =
        Repeated(100, [](int index) { return QStringLiteral("<p>Paragraph %1</p>").arg(index); });
    QString const tallParagraph =
        QStringLiteral("<p>") + QStringLiteral("words and words ").repeated(3000) + QStringLiteral("</p>");
    QString const tallTable = QStringLiteral("<table border=\"1\">")
        + Repeated(400, [](int index) { return QStringLiteral("<tr><td>Row %1</td></tr>").arg(index); })
        + QStringLiteral("</table>");
    QTest::newRow("a paragraph among others") << shortItems + tallParagraph + shortItems;
    QTest::newRow("a table among paragraphs") << shortItems + tallTable + shortItems;
    QTest::newRow("the first item") << tallParagraph + shortItems;
    QTest::newRow("the last item") << shortItems + tallTable;
    QTest::newRow("the only item") << tallParagraph;
}

// A body an item of which is past the height on its own is not printed
// formatted at all: no part, and the extent of that item, which is not
// within the height.
void TestPrintPartition::itemPastTheHeightPrintsNothingFormatted()
{
    QFETCH(QString, body);
    Pages pages;
    std::unique_ptr<QTextDocument> const whole = pages.laidOut(body);

    int made = 0;
    PrintPartition const partition = pages.partition(*whole, made);

    QVERIFY(!partition.stopped);
    QCOMPARE(partition.parts.size(), std::size_t(0));
    QVERIFY(!partition.extent.isWithin(PartHeight));
    QVERIFY2(partition.extent.height > PartHeight, qPrintable(QString::number(partition.extent.height)));
}

// Told to stop before its second part, the partition ends there and holds
// no part.
void TestPrintPartition::stoppedPartitionHoldsNoPart()
{
    Pages pages;
    std::unique_ptr<QTextDocument> const whole =
        pages.laidOut(Repeated(200, [](int index) { return QStringLiteral("<p>Paragraph %1</p>").arg(index); }));

    int made = 0;
    PrintPartition const partition = pages.partition(*whole, made, [](int part) { return part < 2; });

    QVERIFY(partition.stopped);
    QCOMPARE(made, 2);
    QCOMPARE(partition.parts.size(), std::size_t(0));
}

QTEST_MAIN(TestPrintPartition)
#include "tst_printpartition.moc"
