#include "gui/abstract/textdocument.h"
#include "gui/abstract/textreader.h"
#include "gui/lib/settings.h"
#include "support/applicationidentity.h"
#include "support/logcapture.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextObjectInterface>
#include <QtTest>

// A document may come from another user: the pictures it names are looked up
// as bare names in the picture directories only. Every other name would read
// a file anywhere on the disk; it shows a stand-in instead. The files such a
// name would reach exist, in sizes of their own, so a picture of that size
// shows the file was read.
namespace {

QSize const InsideSize(20, 10);
QSize const OutsideSize(40, 30);
QSize const DataSize(7, 5);
QSize const EmbeddedSize(9, 6);

bool writePicture(QString const& path, QSize const& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image.save(path, "PNG");
}

QString dataUrl(QSize const& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + QString::fromLatin1(bytes.toBase64());
}

// The size the text layout gives the picture of the document's first
// character: what it is shown at.
QSizeF shownSize(QTextDocument* document)
{
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    QTextImageFormat const format = cursor.charFormat().toImageFormat();
    QTextObjectInterface* const handler = document->documentLayout()->handlerForObject(QTextFormat::ImageObject);
    return handler->intrinsicSize(document, 0, format);
}

// A body that links a style sheet, which sets its paragraph's indent.
QString LinkedStyleSheet(QString const& href)
{
    return QString("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head>"
                   "<body><p>a</p></body></html>")
        .arg(href.toHtmlEscaped());
}

} // namespace

class TestTextDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void picture_data();
    void picture();
    void styleSheet_data();
    void styleSheet();
    void readerLeavesLinkedStyleSheetsOut_data();
    void readerLeavesLinkedStyleSheetsOut();

private:
    QTemporaryDir m_root;
    QString m_previousDirectory;
};

void TestTextDocument::initTestCase()
{
    testsupport::SetApplicationIdentity();
    QVERIFY(m_root.isValid());
    QDir const root(m_root.path());
    // A home without a picture folder: the configured directory is the only
    // place a picture may come from.
    QVERIFY(root.mkpath("home"));
    qputenv("HOME", QFile::encodeName(root.filePath("home")));
    QVERIFY(root.mkpath("pictures/dir"));
    QVERIFY(writePicture(root.filePath("pictures/inside.png"), InsideSize));
    QVERIFY(writePicture(root.filePath("pictures/dir/x.png"), OutsideSize));
    QVERIFY(writePicture(root.filePath("secret.png"), OutsideSize));
    QFile styleSheet(root.filePath("secret.css"));
    QVERIFY(styleSheet.open(QIODevice::WriteOnly));
    styleSheet.write("p { text-indent: 300px; }");
    styleSheet.close();
    TheSettings::instance()->setPictureDirectories({root.filePath("pictures")});
    // As the console sets it at start: the text layout would resolve a
    // "pictures:" name through it by itself.
    QDir::setSearchPaths("pictures", TheSettings::instance()->getPictureSearchPaths());
    // Relative names would be read from the working directory.
    m_previousDirectory = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root.filePath("pictures")));
}

void TestTextDocument::cleanupTestCase()
{
    QDir::setCurrent(m_previousDirectory);
    TheSettings::instance()->clear();
}

void TestTextDocument::picture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("refused");

    QString const secret = QDir(m_root.path()).filePath("secret.png");
    QTest::newRow("picture directory") << "pictures:inside.png" << InsideSize << false;
    QTest::newRow("data url") << dataUrl(DataSize) << DataSize << false;
    QTest::newRow("resource") << ":/fixtures/embedded.png" << EmbeddedSize << false;
    QTest::newRow("qrc url") << "qrc:/fixtures/embedded.png" << EmbeddedSize << false;
    QTest::newRow("parent") << "../secret.png" << QSize() << true;
    QTest::newRow("absolute") << secret << QSize() << true;
    QTest::newRow("absolute elsewhere") << "/etc/x.png" << QSize() << true;
    QTest::newRow("subdirectory") << "dir/x.png" << QSize() << true;
    QTest::newRow("file url") << QUrl::fromLocalFile(secret).toString() << QSize() << true;
    QTest::newRow("picture parent") << "pictures:../secret.png" << QSize() << true;
    QTest::newRow("picture parent encoded") << "pictures:..%2Fsecret.png" << QSize() << true;
    QTest::newRow("picture subdirectory") << "pictures:dir/x.png" << QSize() << true;
    QTest::newRow("picture absolute") << "pictures:" + secret << QSize() << true;
    QTest::newRow("picture missing") << "pictures:missing.png" << QSize() << true;
}

void TestTextDocument::picture()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, refused);

    LogCapture log;
    TextReader reader(nullptr);
    reader.setHtml(QString("<img src=\"%1\">").arg(name.toHtmlEscaped()));
    QSizeF const shown = shownSize(reader.document());
    if (refused) {
        // The stand-in: not empty, so the layout does not try the name as a
        // file itself, and none of the files the names reach.
        QVERIFY(!shown.isEmpty());
        QVERIFY(shown != QSizeF(OutsideSize));
        QVERIFY(QString::fromStdString(log.text()).contains("resource not loaded"));
    } else {
        QCOMPARE(shown, QSizeF(size));
        QVERIFY(log.entries().empty());
    }
}

void TestTextDocument::styleSheet_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("applied");

    QTest::newRow("data url") << "data:text/css,p%20%7B%20text-indent%3A%20300px%3B%20%7D" << true;
    QTest::newRow("parent") << "../secret.css" << false;
    QTest::newRow("absolute") << QDir(m_root.path()).filePath("secret.css") << false;
}

// A linked style sheet is read like a picture: one outside would be read
// from the disk.
void TestTextDocument::styleSheet()
{
    QFETCH(QString, href);
    QFETCH(bool, applied);

    TextDocument document(nullptr);
    document.setHtml(LinkedStyleSheet(href));
    QCOMPARE(document.firstBlock().blockFormat().textIndent() == 300, applied);
}

void TestTextDocument::readerLeavesLinkedStyleSheetsOut_data()
{
    styleSheet_data();
}

// A body's style sheets are cut to a few rules before anything reads them;
// a linked one, which no cut would reach, is left out with its link.
void TestTextDocument::readerLeavesLinkedStyleSheetsOut()
{
    QFETCH(QString, href);

    TextReader reader(nullptr);
    reader.setHtml(LinkedStyleSheet(href));
    QCOMPARE(reader.document()->firstBlock().blockFormat().textIndent(), 0.0);
    QCOMPARE(reader.toPlainText(), QStringLiteral("a"));
}

QTEST_MAIN(TestTextDocument)

#include "tst_textdocument.moc"
