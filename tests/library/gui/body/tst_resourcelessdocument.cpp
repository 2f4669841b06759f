#include "gui/body/resourcelessdocument.h"

#include <QBrush>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QtTest>

// The document in which the bound reads a body's markup to learn how deeply
// the text layout nests its tables. The body comes from another user, so
// nothing it names is read, not even a file that is there: a plain text
// document reads the pictures and style sheets that the markup names from
// the disk while it reads the markup.
namespace {

// How many of the document's formats have a picture for their background.
int PictureBackgrounds(QTextDocument const& document)
{
    int pictures = 0;
    auto const count = [&pictures](QBrush const& brush) { pictures += brush.style() == Qt::TexturePattern ? 1 : 0; };
    count(document.rootFrame()->frameFormat().background());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        count(block.blockFormat().background());
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            count(it.fragment().charFormat().background());
        }
    }
    for (QTextFrame const* const frame : document.rootFrame()->childFrames()) {
        count(frame->frameFormat().background());
        if (QTextTable const* const table = qobject_cast<QTextTable const*>(frame)) {
            for (int row = 0; row < table->rows(); ++row) {
                for (int column = 0; column < table->columns(); ++column) {
                    count(table->cellAt(row, column).format().background());
                }
            }
        }
    }
    return pictures;
}

// Whether the rule of the style sheet, which indents every paragraph, was
// applied.
bool SheetApplied(QTextDocument const& document)
{
    return document.firstBlock().blockFormat().textIndent() == 300;
}

} // namespace

class TestResourcelessDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadsNothingTheMarkupNames_data();
    void loadsNothingTheMarkupNames();

private:
    QTemporaryDir m_files;
    QString m_picture;
    QString m_sheet;
};

void TestResourcelessDocument::initTestCase()
{
    QVERIFY(m_files.isValid());
    m_picture = QDir(m_files.path()).filePath("picture.png");
    QImage picture(7, 7, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(m_picture));
    m_sheet = QDir(m_files.path()).filePath("sheet.css");
    QFile sheet(m_sheet);
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    QVERIFY(sheet.write("p { text-indent: 300px; }") > 0);
}

void TestResourcelessDocument::loadsNothingTheMarkupNames_data()
{
    QTest::addColumn<QString>("html");

    QString const picture = m_picture.toHtmlEscaped();
    QString const pictureUrl = QUrl::fromLocalFile(m_picture).toString().toHtmlEscaped();
    QString const sheet = "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head>"
                          "<body><p>x</p></body></html>";
    QTest::newRow("table background") << QString("<table background=\"%1\"><tr><td>x</td></tr></table>").arg(picture);
    QTest::newRow("table background, file URL")
        << QString("<table background=\"%1\"><tr><td>x</td></tr></table>").arg(pictureUrl);
    QTest::newRow("cell background") << QString("<table><tr><td background=\"%1\">x</td></tr></table>").arg(picture);
    QTest::newRow("cell style")
        << QString("<table><tr><td style=\"background-image:url(%1)\">x</td></tr></table>").arg(picture);
    QTest::newRow("paragraph style") << QString("<p style=\"background-image: url(%1)\">x</p>").arg(pictureUrl);
    QTest::newRow("body background") << QString("<body background=\"%1\"><p>x</p></body>").arg(picture);
    QTest::newRow("style sheet") << sheet.arg(m_sheet.toHtmlEscaped());
    QTest::newRow("style sheet, file URL") << sheet.arg(QUrl::fromLocalFile(m_sheet).toString().toHtmlEscaped());
}

void TestResourcelessDocument::loadsNothingTheMarkupNames()
{
    QFETCH(QString, html);

    // A plain document reads the file: the markup does name it.
    QTextDocument plain;
    plain.setHtml(html);
    QVERIFY(PictureBackgrounds(plain) > 0 || SheetApplied(plain));

    bodygate::detail::ResourcelessDocument document;
    document.setHtml(html);
    QCOMPARE(PictureBackgrounds(document), 0);
    QVERIFY(!SheetApplied(document));
    QCOMPARE(document.toPlainText(), plain.toPlainText());
}

QTEST_MAIN(TestResourcelessDocument)

#include "tst_resourcelessdocument.moc"
