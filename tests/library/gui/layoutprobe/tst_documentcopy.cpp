#include "gui/abstract/editcount.h"
#include "gui/abstract/editedspan.h"
#include "gui/layoutprobe/documentcopy.h"
#include "gui/layoutprobe/lineartextlist.h"
#include "support/bodyshapes.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

// A document, or a stretch of it, copied piece by piece into a document
// whose lists mark their items once per change, against Qt's own copy
// (clone()): the same markup, once both are cut to the stretch as a
// measured edit's span is cut, and every character of the stretch at its
// own position, in its own formats, numbered as it is in its list.

namespace {

using namespace testsupport;

// A body written with a cursor from the start of an empty document.
struct Body
{
    char const* name;
    std::function<void(QTextDocument&)> write;
};

QTextCharFormat Large()
{
    QTextCharFormat format;
    format.setFontPointSize(40);
    return format;
}

QTextBlockFormat Tall()
{
    QTextBlockFormat format;
    format.setLineHeight(300, QTextBlockFormat::FixedHeight);
    format.setAlignment(Qt::AlignHCenter);
    return format;
}

void WriteTable(QTextCursor& cursor, int rows, int columns)
{
    QTextTable* const table = cursor.insertTable(rows, columns);
    for (int cell = 0; cell < rows * columns; ++cell) {
        table->cellAt(cell / columns, cell % columns).firstCursorPosition().insertText(Words(cell));
    }
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
}

// The shapes of the edits' bodies, and those whose parts a copy begins or
// ends at otherwise: pictures and anchors, a body that begins with an empty
// paragraph of formats of its own or with a table, empty paragraphs and a
// list around tables.
std::vector<Body> Bodies()
{
    std::vector<Body> bodies;
    for (Shape const& shape : Shapes()) {
        bodies.push_back({shape.name, [write = shape.write](QTextDocument& document) {
                              ShapeWriter writer(document);
                              write(writer);
                          }});
    }
    bodies.push_back({"pictures and anchors", [](QTextDocument& document) {
                          QTextCursor cursor(&document);
                          for (int number = 0; number < 30; ++number) {
                              QTextImageFormat picture;
                              picture.setName(QStringLiteral("picture%1.png").arg(number));
                              picture.setWidth(20 + number);
                              QTextCharFormat anchor;
                              anchor.setAnchor(true);
                              anchor.setAnchorHref(QStringLiteral("https://example.org/%1").arg(number));
                              cursor.insertText(Words(number));
                              cursor.insertImage(picture);
                              cursor.insertText(QStringLiteral(" link"), anchor);
                              cursor.insertBlock(number % 3 == 0 ? Tall() : QTextBlockFormat(),
                                                 number % 2 == 0 ? Large() : QTextCharFormat());
                          }
                      }});
    bodies.push_back({"an empty first paragraph of its own formats", [](QTextDocument& document) {
                          QTextCursor cursor(&document);
                          cursor.setBlockFormat(Tall());
                          cursor.setBlockCharFormat(Large());
                          for (int number = 0; number < 20; ++number) {
                              cursor.insertBlock(number % 2 == 0 ? Tall() : QTextBlockFormat(), Large());
                              cursor.insertText(Words(number));
                          }
                      }});
    bodies.push_back({"a table first, and empty paragraphs between tables", [](QTextDocument& document) {
                          QTextCursor cursor(&document);
                          WriteTable(cursor, 3, 2);
                          cursor.insertText(Words(1));
                          cursor.insertBlock(Tall(), Large());
                          WriteTable(cursor, 2, 2);
                          cursor.setBlockFormat(Tall());
                          cursor.setBlockCharFormat(Large());
                          cursor.insertBlock();
                          cursor.insertText(Words(2));
                          QTextList* const list = cursor.insertList(ListOf(QTextListFormat::ListDecimal));
                          cursor.insertText(Words(3));
                          WriteTable(cursor, 2, 3);
                          cursor.insertText(Words(4));
                          list->add(cursor.block());
                          cursor.insertBlock();
                          WriteTable(cursor, 1, 1);
                      }});
    return bodies;
}

int EndOf(QTextBlock const& block)
{
    return block.position() + block.length() - 1;
}

// What Qt's copy of `document` gives, but for the formats of its first
// paragraph, which Qt leaves out where the text begins with the end of a
// paragraph (an empty one, or one a table ends): given as the copy gives
// them, which the window lays out.
std::unique_ptr<QTextDocument> ClonedAsShown(QTextDocument const& document)
{
    std::unique_ptr<QTextDocument> clone(document.clone());
    QTextBlock const first = document.firstBlock();
    if (!first.textList()) {
        QTextCursor cursor(clone.get());
        cursor.setBlockFormat(first.blockFormat());
        cursor.setBlockCharFormat(first.charFormat());
    }
    return clone;
}

// The markup of `document`, line by line, which tells where it differs.
QStringList LinesOf(QTextDocument const& document)
{
    return document.toHtml().split(QLatin1Char('\n'));
}

QStringList CutMarkup(QTextDocument& document, int start, int end)
{
    EditedSpan::CutTo(document, start, end);
    return LinesOf(document);
}

// `format` without the object it names, whose index is the document's own.
QTextFormat Unnumbered(QTextFormat format)
{
    format.clearProperty(QTextFormat::ObjectIndex);
    return format;
}

// The runs of `block`'s text, each in one format.
QList<QPair<QString, QTextFormat>> RunsOf(QTextBlock const& block)
{
    QList<QPair<QString, QTextFormat>> runs;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        QTextFormat const format = Unnumbered(it.fragment().charFormat());
        if (!runs.isEmpty() && runs.last().second == format) {
            runs.last().first += it.fragment().text();
        } else {
            runs.append({it.fragment().text(), format});
        }
    }
    return runs;
}

// Whether every item of `list` lies from `start` to `end`.
bool IsWithin(QTextList const& list, int start, int end)
{
    return list.item(0).position() >= start && EndOf(list.item(list.count() - 1)) <= end;
}

// Checks that each character of `source` from `start` to `end` is at its
// own position in `copy`, and each paragraph there with its formats, its
// list's and its number in a list copied whole.
void CheckPositions(QTextDocument const& source, QTextDocument const& copy, int start, int end)
{
    QCOMPARE(copy.characterCount(), end + 1);
    for (int position = start; position < end; ++position) {
        QVERIFY2(copy.characterAt(position) == source.characterAt(position), qPrintable(QString::number(position)));
    }
    for (QTextBlock block = source.findBlock(start); block.isValid() && block.position() <= end; block = block.next()) {
        if (block.position() < start || EndOf(block) > end) {
            continue;
        }
        QTextBlock const copied = copy.findBlock(block.position());
        QString const where = QStringLiteral("paragraph at %1").arg(block.position());
        QVERIFY2(copied.position() == block.position(), qPrintable(where));
        QVERIFY2(Unnumbered(copied.blockFormat()) == Unnumbered(block.blockFormat()), qPrintable(where));
        QVERIFY2(Unnumbered(copied.charFormat()) == Unnumbered(block.charFormat()), qPrintable(where));
        QVERIFY2(RunsOf(copied) == RunsOf(block), qPrintable(where));
        QTextList const* const list = block.textList();
        QVERIFY2(!list == !copied.textList(), qPrintable(where));
        if (list) {
            QVERIFY2(qobject_cast<LinearTextList*>(copied.textList()), qPrintable(where));
            QVERIFY2(copied.textList()->format() == list->format(), qPrintable(where));
            if (IsWithin(*list, start, end)) {
                QVERIFY2(copied.textList()->itemNumber(copied) == list->itemNumber(block), qPrintable(where));
                QVERIFY2(copied.textList()->itemText(copied) == list->itemText(block), qPrintable(where));
            }
        }
        QVERIFY2(!editcount::OutermostTableAt(source, block.position())
                     == !editcount::OutermostTableAt(copy, block.position()),
                 qPrintable(where));
    }
}

} // namespace

Q_DECLARE_METATYPE(std::shared_ptr<QTextDocument>)

class TestDocumentCopy : public QObject
{
    Q_OBJECT

private slots:
    void stretchIsWhatQtsCopyGives_data();
    void stretchIsWhatQtsCopyGives();
    void wholeIsWhatQtsCopyGives_data();
    void wholeIsWhatQtsCopyGives();
    void wholeKeepsWhatTheDocumentHoldsBesideItsText();
    void emptyFirstParagraphKeepsItsFormats();
};

void TestDocumentCopy::stretchIsWhatQtsCopyGives_data()
{
    QTest::addColumn<std::shared_ptr<QTextDocument>>("body");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    for (Body const& shape : Bodies()) {
        auto body = std::make_shared<QTextDocument>();
        shape.write(*body);
        std::set<int> const places = PlacesOf(*body);
        std::vector<int> const ordered(places.cbegin(), places.cend());
        // From each place to itself, to the next and to the one after.
        for (std::size_t from = 0; from < ordered.size(); ++from) {
            for (std::size_t to = from; to < std::min(ordered.size(), from + 3); ++to) {
                QTextBlock const first = body->findBlockByNumber(ordered[from]);
                QTextBlock const last = body->findBlockByNumber(ordered[to]);
                std::pair<int, int> const stretch = editcount::ParagraphsAround(*body, first.position(), EndOf(last));
                QTest::addRow("%s/%d to %d", shape.name, ordered[from], ordered[to])
                    << body << stretch.first << stretch.second;
            }
        }
    }
}

// A stretch of a body, from a paragraph or a table where its parts meet to
// another, copied: each of its characters at its own position, in its own
// formats, and its markup, cut to it, Qt's own copy's.
void TestDocumentCopy::stretchIsWhatQtsCopyGives()
{
    QFETCH(std::shared_ptr<QTextDocument>, body);
    QFETCH(int, start);
    QFETCH(int, end);

    std::unique_ptr<QTextDocument> const copy = DocumentCopy::Stretch(*body, start, end);
    CheckPositions(*body, *copy, start, end);
    QCOMPARE(CutMarkup(*copy, start, end), CutMarkup(*ClonedAsShown(*body), start, end));
}

void TestDocumentCopy::wholeIsWhatQtsCopyGives_data()
{
    QTest::addColumn<std::shared_ptr<QTextDocument>>("body");
    for (Body const& shape : Bodies()) {
        auto body = std::make_shared<QTextDocument>();
        shape.write(*body);
        QTest::newRow(shape.name) << body;
    }
}

void TestDocumentCopy::wholeIsWhatQtsCopyGives()
{
    QFETCH(std::shared_ptr<QTextDocument>, body);

    std::unique_ptr<QTextDocument> const copy = DocumentCopy::Whole(*body);
    CheckPositions(*body, *copy, 0, body->characterCount() - 1);
    QCOMPARE(LinesOf(*copy), LinesOf(*ClonedAsShown(*body)));
}

// What clone() copies beside the text, the copy does.
void TestDocumentCopy::wholeKeepsWhatTheDocumentHoldsBesideItsText()
{
    QTextDocument document;
    document.setHtml(QStringLiteral("<p>one</p><p>two</p>"));
    QFont font(QStringLiteral("Verdana"), 17);
    document.setDefaultFont(font);
    document.setDocumentMargin(31);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAnywhere);
    document.setDefaultTextOption(option);
    QTextFrameFormat root = document.rootFrame()->frameFormat();
    root.setBackground(Qt::yellow);
    document.rootFrame()->setFrameFormat(root);
    document.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Plan"));
    document.setMetaInformation(QTextDocument::DocumentUrl, QStringLiteral("https://example.org/plan"));
    document.setPageSize(QSizeF(333, 444));
    document.setIndentWidth(55);
    document.setDefaultStyleSheet(QStringLiteral("p { color: red; }"));
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("red.png")), picture);

    for (int const start : {0, document.findBlockByNumber(1).position()}) {
        std::unique_ptr<QTextDocument> const copy = start == 0
            ? DocumentCopy::Whole(document)
            : DocumentCopy::Stretch(document, start, document.characterCount() - 1);
        QCOMPARE(copy->defaultFont(), font);
        QCOMPARE(copy->rootFrame()->frameFormat().margin(), 31.0);
        QCOMPARE(copy->defaultTextOption().textDirection(), Qt::RightToLeft);
        QCOMPARE(copy->defaultTextOption().wrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(copy->rootFrame()->frameFormat(), document.rootFrame()->frameFormat());
        QCOMPARE(copy->metaInformation(QTextDocument::DocumentTitle), QStringLiteral("Plan"));
        QCOMPARE(copy->metaInformation(QTextDocument::DocumentUrl), QStringLiteral("https://example.org/plan"));
        QCOMPARE(copy->pageSize(), QSizeF(333, 444));
        QCOMPARE(copy->indentWidth(), 55.0);
        QCOMPARE(copy->defaultStyleSheet(), QStringLiteral("p { color: red; }"));
        QCOMPARE(qvariant_cast<QImage>(copy->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("red.png")))),
                 picture);
    }
    std::unique_ptr<QTextDocument> const clone(document.clone());
    QCOMPARE(LinesOf(*DocumentCopy::Whole(document)), LinesOf(*clone));
}

// Qt's own copy leaves out the formats of a first paragraph that is empty:
// one of a line 300 pixels tall was measured as a line of the default font.
// The copy keeps them.
void TestDocumentCopy::emptyFirstParagraphKeepsItsFormats()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.setBlockFormat(Tall());
    cursor.setBlockCharFormat(Large());
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("second"));

    std::unique_ptr<QTextDocument> const copy = DocumentCopy::Whole(document);
    QCOMPARE(copy->firstBlock().blockFormat().lineHeight(), 300.0);
    QCOMPARE(copy->firstBlock().charFormat().fontPointSize(), 40.0);
    QCOMPARE(LinesOf(*copy), LinesOf(document));
}

QTEST_MAIN(TestDocumentCopy)
#include "tst_documentcopy.moc"
