#include "gui/abstract/textdocument.h"
#include "gui/abstract/textreader.h"
#include "gui/body/bodyresources.h"
#include "gui/lib/settings.h"
#include "support/applicationidentity.h"
#include "support/gateprobe.h"
#include "support/logcapture.h"
#include "support/modalanswer.h"
#include "support/textonlybody.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextObjectInterface>
#include <QtTest>

#include <chrono>
#include <memory>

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
int const Cap = bodyresources::MaximumPictureSide;
// Just over the cap: cheap to decode, were it decoded.
QSize const WideSize(Cap + 1, 1);
// A picture that holds a quarter of what a body's pictures may hold
// together, once a window keeps it.
QSize const Quarter(Cap, Cap / 4);
qint64 const MiB = 1024 * 1024;

bool writePicture(QString const& path, QSize const& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image.save(path, "PNG");
}

// A picture of one bit a pixel: a few kilobytes, decoded at an eighth of a
// byte a pixel, and held at four.
QImage oneBitPicture(QSize const& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image.convertToFormat(QImage::Format_Mono);
}

QString dataUrl(QImage const& image, char const* format, QString const& type)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return QString("data:%1;base64,%2").arg(type, QString::fromLatin1(bytes.toBase64()));
}

QString dataUrl(QSize const& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return dataUrl(image, "PNG", "image/png");
}

// A one-bit PNG as a data: URL of its own: the same picture under another
// name is another picture to the document.
QString oneBitDataUrl(QSize const& size, int number)
{
    return dataUrl(oneBitPicture(size), "PNG", QString("image/png;n=%1").arg(number));
}

QString pictureParagraph(QString const& name)
{
    return QString("<p><img src=\"%1\"></p>").arg(name.toHtmlEscaped());
}

// A body of the editor's pictures "pictures:quarterN.png".
QString quarters(QVector<int> const& numbers)
{
    QString body;
    for (int const number : numbers) {
        body += pictureParagraph(QString("pictures:quarter%1.png").arg(number));
    }
    return body;
}

// An SVG picture of the size: a rectangle, a few bytes drawn at any size.
QByteArray svg(QSize const& size)
{
    return QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                   "<rect width=\"%1\" height=\"%2\" fill=\"blue\"/></svg>")
        .arg(size.width())
        .arg(size.height())
        .toUtf8();
}

QString svgDataUrl(QSize const& size)
{
    return "data:image/svg+xml;base64," + QString::fromLatin1(svg(size).toBase64());
}

QSizeF standInSize()
{
    return QSizeF(bodyresources::StandInPicture().size());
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

// The pictures of a document's text, tables included, in their order, as the
// document holds them.
QVector<QPixmap> heldPictures(QTextDocument* document)
{
    QVector<QPixmap> pictures;
    for (QTextBlock block = document->begin(); block != document->end(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            QTextCharFormat const format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                QUrl const name(format.toImageFormat().name());
                pictures << document->resource(QTextDocument::ImageResource, name).value<QPixmap>();
            }
        }
    }
    return pictures;
}

QVector<QSize> pictureSizes(QTextDocument* document)
{
    QVector<QSize> sizes;
    for (QPixmap const& picture : heldPictures(document)) {
        sizes << picture.size();
    }
    return sizes;
}

// The sizes of the pictures that the formats of a document's text, blocks,
// frames, tables and cells show behind them, each once.
QVector<QSize> backgroundSizes(QTextDocument const* document)
{
    QVector<QSize> sizes;
    for (QTextFormat const& format : document->allFormats()) {
        QBrush const background = format.background();
        if (background.style() == Qt::TexturePattern && !sizes.contains(background.texture().size())) {
            sizes.append(background.texture().size());
        }
    }
    return sizes;
}

// What the kernel counts of the process's resident memory, in kB: its
// present size (VmRSS) or its peak (VmHWM).
qint64 residentKilobytes(QByteArray const& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray const& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':')) {
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

// Sets the peak of the process's resident memory back to its present size.
bool resetPeakResidentMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// A body that links a style sheet, which sets its paragraph's indent.
QString LinkedStyleSheet(QString const& href)
{
    return QString("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head>"
                   "<body><p>a</p></body></html>")
        .arg(href.toHtmlEscaped());
}

// The sizes of the pictures of a PDF file, as pdfimages lists them, each
// once, however many pages it is drawn on (a picture taller than a page is
// drawn on each it reaches).
QList<QSize> pdfPictureSizes(QString const& path)
{
    QProcess pdfimages;
    pdfimages.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (!pdfimages.waitForFinished() || pdfimages.exitCode() != 0) {
        return {QSize(-1, -1)};
    }
    QList<QSize> sizes;
    QStringList objects;
    // Its size, and the number of the object that holds it.
    QRegularExpression const picture(QStringLiteral(
        "^\\s*\\d+\\s+\\d+\\s+image\\s+(\\d+)\\s+(\\d+)\\s+\\S+\\s+\\d+\\s+\\d+\\s+\\S+\\s+\\S+\\s+(\\d+\\s+\\d+)\\s"));
    for (QString const& line : QString::fromUtf8(pdfimages.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        QRegularExpressionMatch const match = picture.match(line);
        if (match.hasMatch() && !objects.contains(match.captured(3))) {
            objects << match.captured(3);
            sizes << QSize(match.captured(1).toInt(), match.captured(2).toInt());
        }
    }
    return sizes;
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
    void background_data();
    void background();
    void pictureOverTheCapHoldsLittleMemory();
    void picturesPastTheTotal_data();
    void picturesPastTheTotal();
    void newBodyStartsTheCountAgain_data();
    void newBodyStartsTheCountAgain();
    void windowHoldsWhatTheProbeMeasured_data();
    void windowHoldsWhatTheProbeMeasured();
    void styleSheet_data();
    void styleSheet();
    void readerLeavesLinkedStyleSheetsOut_data();
    void readerLeavesLinkedStyleSheetsOut();
    void printHoldsThePicturesTheWindowHolds_data();
    void printHoldsThePicturesTheWindowHolds();

private:
    QTemporaryDir m_root;
    QString m_previousDirectory;
    std::unique_ptr<testsupport::GateProbe> m_gate;
};

void TestTextDocument::initTestCase()
{
    testsupport::SetApplicationIdentity();
    // A body with a picture is measured in the layout probe before the
    // reader lays it out; these must come back formatted on a loaded
    // machine too.
    m_gate = std::make_unique<testsupport::GateProbe>(layoutprobe::LayoutProbe::DefaultProgram(),
                                                      bodygate::BodyGate::DefaultMemoryLimit, 30);
    QVERIFY(m_root.isValid());
    QDir const root(m_root.path());
    // A home without a picture folder: the configured directory is the only
    // place a picture may come from.
    QVERIFY(root.mkpath("home"));
    qputenv("HOME", QFile::encodeName(root.filePath("home")));
    QVERIFY(root.mkpath("pictures/dir"));
    QVERIFY(writePicture(root.filePath("pictures/inside.png"), InsideSize));
    QVERIFY(writePicture(root.filePath("pictures/wide.png"), WideSize));
    QVERIFY(writePicture(root.filePath("pictures/dir/x.png"), OutsideSize));
    QVERIFY(writePicture(root.filePath("secret.png"), OutsideSize));
    QImage const quarter = oneBitPicture(Quarter);
    for (int i = 1; i <= 8; ++i) {
        QVERIFY(quarter.save(root.filePath(QString("pictures/quarter%1.png").arg(i)), "PNG"));
    }
    QImage colour(Quarter, QImage::Format_RGB32);
    colour.fill(Qt::darkYellow);
    QVERIFY(colour.save(root.filePath("pictures/quarter.jpg"), "JPEG"));
    QFile svgFile(root.filePath("pictures/quarter.svg"));
    QVERIFY(svgFile.open(QIODevice::WriteOnly));
    QVERIFY(svgFile.write(svg(Quarter)) > 0);
    svgFile.close();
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
    m_gate.reset();
}

void TestTextDocument::picture_data()
{
    QTest::addColumn<QString>("name");
    // The size the picture is shown at; none for the stand-in.
    QTest::addColumn<QSize>("size");
    // What the log says of it; nothing for a picture loaded as it is.
    QTest::addColumn<QString>("logged");

    QString const secret = QDir(m_root.path()).filePath("secret.png");
    QString const refused = QStringLiteral("resource not loaded: ");
    QTest::newRow("picture directory") << "pictures:inside.png" << InsideSize << QString();
    QTest::newRow("data url") << dataUrl(DataSize) << DataSize << QString();
    QTest::newRow("resource") << ":/fixtures/embedded.png" << EmbeddedSize << QString();
    QTest::newRow("qrc url") << "qrc:/fixtures/embedded.png" << EmbeddedSize << QString();
    QTest::newRow("parent") << "../secret.png" << QSize() << refused + "../secret.png";
    QTest::newRow("absolute") << secret << QSize() << refused + secret;
    QTest::newRow("absolute elsewhere") << "/etc/x.png" << QSize() << refused + "/etc/x.png";
    QTest::newRow("subdirectory") << "dir/x.png" << QSize() << refused + "dir/x.png";
    QTest::newRow("file url") << QUrl::fromLocalFile(secret).toString() << QSize() << refused + "file://";
    QTest::newRow("picture parent") << "pictures:../secret.png" << QSize() << refused + "pictures:../secret.png";
    QTest::newRow("picture parent encoded") << "pictures:..%2Fsecret.png" << QSize() << refused + "pictures:..";
    QTest::newRow("picture subdirectory") << "pictures:dir/x.png" << QSize() << refused + "pictures:dir/x.png";
    QTest::newRow("picture absolute") << "pictures:" + secret << QSize() << refused + "pictures:" + secret;
    QTest::newRow("picture missing") << "pictures:missing.png" << QSize() << refused + "pictures:missing.png";
    QTest::newRow("data url as wide as the cap") << dataUrl(QSize(Cap, 1)) << QSize(Cap, 1) << QString();
    QTest::newRow("data url wider than the cap") << dataUrl(WideSize) << QSize() << "a side not loaded: data:";
    QTest::newRow("picture directory wider than the cap")
        << "pictures:wide.png" << QSize() << "a side not loaded: pictures:wide.png";
    QTest::newRow("svg wider than the cap")
        << svgDataUrl(QSize(2 * Cap, 100)) << QSize(Cap, 50) << "a side shown smaller: data:";
    QTest::newRow("data url of no picture") << "data:image/png;base64,AAAA" << QSize() << refused + "data:";
}

void TestTextDocument::picture()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QString, logged);

    LogCapture log;
    TextReader reader(nullptr);
    reader.setHtml(QString("<img src=\"%1\">").arg(name.toHtmlEscaped()));
    QVERIFY(testsupport::WaitForBodyForm(&reader));
    QCOMPARE(qobject_cast<TextDocument*>(reader.document())->form(), TextDocument::BodyForm::Formatted);
    // The stand-in is not empty, so the layout does not try the name as a
    // file itself.
    QCOMPARE(shownSize(reader.document()), size.isValid() ? QSizeF(size) : standInSize());
    if (logged.isEmpty()) {
        QVERIFY(log.entries().empty());
    } else {
        QVERIFY2(QString::fromStdString(log.text()).contains(logged), log.text().c_str());
    }
}

void TestTextDocument::background_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("logged");

    QStringList const bodies{
        "<body background=\"%1\"><p>a</p></body>",
        "<table background=\"%1\"><tr><td>a</td></tr></table>",
        "<table><tr><td background=\"%1\">a</td></tr></table>",
        "<p style=\"background-image: url('%1')\">a</p>",
        "<html><head><style>p { background-image: url('%1') }</style></head><body><p>a</p></body></html>",
    };
    QString const secret = QDir(m_root.path()).filePath("secret.png");
    for (QString const& body : bodies) {
        QString const form = body.section('%', 0, 0);
        QTest::addRow("%s picture directory", qPrintable(form))
            << body << "pictures:inside.png" << InsideSize << QString();
        QTest::addRow("%s absolute", qPrintable(form)) << body << secret << QSize() << "resource not loaded: " + secret;
        QTest::addRow("%s parent", qPrintable(form))
            << body << "../secret.png" << QSize() << "resource not loaded: ../secret.png";
        QTest::addRow("%s data url wider than the cap", qPrintable(form))
            << body << dataUrl(WideSize) << QSize() << "a side not loaded: data:";
    }
}

// The pictures a body shows behind its text, its tables and their cells
// load by the same rules as its pictures.
void TestTextDocument::background()
{
    QFETCH(QString, body);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QString, logged);

    LogCapture log;
    TextReader reader(nullptr);
    reader.setHtml(body.arg(name.toHtmlEscaped()));
    QVERIFY(testsupport::WaitForBodyForm(&reader));
    QCOMPARE(qobject_cast<TextDocument*>(reader.document())->form(), TextDocument::BodyForm::Formatted);
    QCOMPARE(backgroundSizes(reader.document()), QVector<QSize>{size.isValid() ? size : standInSize().toSize()});
    if (logged.isEmpty()) {
        QVERIFY(log.entries().empty());
    } else {
        QVERIFY2(QString::fromStdString(log.text()).contains(logged), log.text().c_str());
    }
}

void TestTextDocument::printHoldsThePicturesTheWindowHolds_data()
{
    QTest::addColumn<QString>("body");
    // Whether the window shows the body as its text, holding none of its
    // pictures.
    QTest::addColumn<bool>("shownAsText");
    // The sizes the pictures are printed at, in order; the stand-in's for
    // a picture not loaded.
    QTest::addColumn<QList<QSize>>("sizes");

    QString const secret = QDir(m_root.path()).filePath("secret.png");
    QSize const standIn = standInSize().toSize();
    QList<QPair<char const*, QPair<QString, QSize>>> const names{
        {"picture directory", {"pictures:inside.png", InsideSize}},
        {"data url", {dataUrl(DataSize), DataSize}},
        {"parent", {"../secret.png", standIn}},
        {"absolute", {secret, standIn}},
        {"file url", {QUrl::fromLocalFile(secret).toString(), standIn}},
        {"picture missing", {"pictures:missing.png", standIn}},
    };
    for (bool const shownAsText : {false, true}) {
        char const* const form = shownAsText ? "shown as its text" : "shown formatted";
        for (auto const& [row, picture] : names) {
            QTest::addRow("%s, %s", row, form)
                << QString("<p>Plan</p><img src=\"%1\">").arg(picture.first.toHtmlEscaped()) << shownAsText
                << QList<QSize>{picture.second};
        }
        // Four that hold what a body's pictures may hold together, as the
        // window counts them, and one more, the stand-in.
        QTest::addRow("past the total, %s", form)
            << quarters({1, 2, 3, 4, 5}) << shownAsText << QList<QSize>{Quarter, Quarter, Quarter, Quarter, standIn};
    }
}

// A body is printed in a document of the print's own, away from the
// window: it holds the pictures the window's document holds, loaded by the
// rules every body is, and the stand-in in place of any other; it reads no
// file a name gives. A body the window shows as its text, holding none of
// its pictures, is printed with them all the same, loaded for the print by
// the same rules and bounded together as the window would bound them.
void TestTextDocument::printHoldsThePicturesTheWindowHolds()
{
    QFETCH(QString, body);
    QFETCH(bool, shownAsText);
    QFETCH(QList<QSize>, sizes);

    TextReader reader(nullptr);
    {
        // The window's screen found too costly by the stand-in probe; the
        // pages measured by the program's own.
        std::unique_ptr<testsupport::GateProbe> const scripted =
            shownAsText ? std::make_unique<testsupport::GateProbe>(testsupport::ScriptedProbe()) : nullptr;
        reader.setHtml((shownAsText ? testsupport::ProbeMarker("screen cpu 99999") : QString()) + body);
        QVERIFY(testsupport::WaitForBodyForm(&reader));
    }
    QCOMPARE(qobject_cast<TextDocument*>(reader.document())->form(),
             shownAsText ? TextDocument::BodyForm::TextOnly : TextDocument::BodyForm::Formatted);

    QString const path = QDir(m_root.path()).filePath("printed.pdf");
    QFile::remove(path);
    // The dialogs of its measure on the pages and of its progress close by
    // themselves.
    ModalAnswer const closing(
        [](QWidget* dialog) {
            return dialog->objectName() == QLatin1String("measuringDialog")
                || dialog->objectName() == QLatin1String("printProgressDialog");
        },
        [](QWidget* dialog) { QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 120000); },
        ModalAnswer::Repeat::EveryWindow);
    ModalAnswer const saving([](QWidget* dialog) { return qobject_cast<QFileDialog*>(dialog) != nullptr; },
                             [&path](QWidget* dialog) {
                                 dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
                                 QMetaObject::invokeMethod(dialog, "accept");
                             },
                             ModalAnswer::Repeat::NextWindow);
    QVERIFY(QMetaObject::invokeMethod(&reader, "exportToPdfFile", Q_ARG(QString, QString())));

    QCOMPARE(saving.answered(), 1);
    QCOMPARE(pdfPictureSizes(path), sizes);
}

// A body of a few hundred bytes naming an SVG of 16,000 pixels a side, which
// the reader once held at a gigabyte. Drawn within the cap, it holds 64 MB.
void TestTextDocument::pictureOverTheCapHoldsLittleMemory()
{
    TextReader reader(nullptr);
    reader.resize(400, 300);
    reader.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reader));
    QString const body = QString("<img src=\"%1\">").arg(svgDataUrl(QSize(16000, 16000)));

    QVERIFY(resetPeakResidentMemory());
    qint64 const before = residentKilobytes("VmRSS");
    reader.setHtml(body);
    QVERIFY(testsupport::WaitForBodyForm(&reader));
    QCOMPARE(qobject_cast<TextDocument*>(reader.document())->form(), TextDocument::BodyForm::Formatted);
    reader.grab();
    qint64 const peak = residentKilobytes("VmHWM");
    QVERIFY(before > 0);
    QVERIFY2(peak - before < 100 * 1024, qPrintable(QString("%1 kB more").arg(peak - before)));
    QCOMPARE(shownSize(reader.document()), QSizeF(Cap, Cap));
}

void TestTextDocument::picturesPastTheTotal_data()
{
    QTest::addColumn<QString>("body");
    // The sizes of the body's pictures in its order, and of those behind its
    // text; the stand-in's for those past the total.
    QTest::addColumn<QVector<QSize>>("pictures");
    QTest::addColumn<QVector<QSize>>("backgrounds");

    QSize const standIn = standInSize().toSize();
    QVector<QSize> const fourThenStandIn{Quarter, Quarter, Quarter, Quarter, standIn};
    QTest::newRow("pictures") << quarters({1, 2, 3, 4, 5}) << fourThenStandIn << QVector<QSize>();
    QString urls;
    for (int i = 0; i < 5; ++i) {
        urls += pictureParagraph(oneBitDataUrl(Quarter, i));
    }
    QTest::newRow("data urls") << urls << fourThenStandIn << QVector<QSize>();
    QTest::newRow("a name repeated") << quarters({1, 2, 1, 1, 1, 1, 2, 1}) << QVector<QSize>(8, Quarter)
                                     << QVector<QSize>();
    QTest::newRow("in a table") << "<table border=\"1\"><tr><td>" + quarters({1, 2}) + "</td><td>" + quarters({3})
            + "</td></tr><tr><td>" + quarters({4}) + "</td><td>" + quarters({5}) + "</td></tr></table>"
                                << fourThenStandIn << QVector<QSize>();
    // Read with the body, before its pictures are laid out.
    QTest::newRow("backgrounds") << "<body background=\"pictures:quarter1.png\">"
                                    "<table background=\"pictures:quarter2.png\"><tr>"
                                    "<td background=\"pictures:quarter3.png\">"
                                    "<p style=\"background-image: url('pictures:quarter4.png')\">a</p>"
                                    "</td></tr></table>"
            + quarters({5}) + "</body>"
                                 << QVector<QSize>{standIn} << QVector<QSize>{Quarter};
    QImage colour(Quarter, QImage::Format_RGB32);
    colour.fill(Qt::darkMagenta);
    QTest::newRow("several formats") << quarters({1}) + pictureParagraph("pictures:quarter.jpg")
            + pictureParagraph("pictures:quarter.svg") + pictureParagraph(dataUrl(colour, "PNG", "image/png"))
            + quarters({2}) << fourThenStandIn
                                     << QVector<QSize>();
}

// What a body's pictures hold in the window is counted, and those past the
// total show the stand-in: a body of a few kilobytes held 64 MiB for every
// picture of one bit a pixel at the cap of its sides, without end.
void TestTextDocument::picturesPastTheTotal()
{
    QFETCH(QString, body);
    QFETCH(QVector<QSize>, pictures);
    QFETCH(QVector<QSize>, backgrounds);

    LogCapture log;
    TextReader reader(nullptr);
    reader.setHtml(body);
    QVERIFY(testsupport::WaitForBodyForm(&reader));
    QCOMPARE(qobject_cast<TextDocument*>(reader.document())->form(), TextDocument::BodyForm::Formatted);
    reader.document()->documentLayout()->documentSize();
    QCOMPARE(pictureSizes(reader.document()), pictures);
    QCOMPARE(backgroundSizes(reader.document()), backgrounds);
    bool const pastTheTotal = pictures.contains(standInSize().toSize()) || backgrounds.contains(standInSize().toSize());
    QCOMPARE(QString::fromStdString(log.text()).contains("MiB of a body's pictures not loaded: "), pastTheTotal);
}

void TestTextDocument::newBodyStartsTheCountAgain_data()
{
    // How the document is given the next body.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("samePictures");

    for (char const* how : {"setHtml", "setPlainText", "clear", "reader"}) {
        QTest::addRow("%s, other pictures", how) << how << false;
        QTest::addRow("%s, the same pictures", how) << how << true;
    }
}

// The pictures of a body are let go of with it, and the next body's are
// counted from nothing. QTextDocument::setHtml keeps what the previous body
// loaded, so that a window that showed one body after another held the
// pictures of all.
void TestTextDocument::newBodyStartsTheCountAgain()
{
    QFETCH(QString, how);
    QFETCH(bool, samePictures);

    QString const first = quarters({1, 2, 3, 4});
    QString const second = samePictures ? first : quarters({5, 6, 7, 8});
    TextReader reader(nullptr);
    TextDocument alone(nullptr);
    TextDocument* const document = how == "reader" ? qobject_cast<TextDocument*>(reader.document()) : &alone;
    auto const show = [&](QString const& body) {
        if (how == "reader") {
            reader.setHtml(body);
            return testsupport::WaitForBodyForm(&reader) && document->form() == TextDocument::BodyForm::Formatted;
        }
        document->setHtml(body);
        return true;
    };

    QVERIFY(show(first));
    document->documentLayout()->documentSize();
    QVector<QPixmap> const held = heldPictures(document);
    QCOMPARE(pictureSizes(document), QVector<QSize>(4, Quarter));
    if (how == "setPlainText") {
        document->setPlainText(QStringLiteral("between"));
    } else if (how == "clear") {
        document->clear();
    }
    QVERIFY(show(second));
    document->documentLayout()->documentSize();
    QCOMPARE(pictureSizes(document), QVector<QSize>(4, Quarter));
    for (QPixmap const& picture : held) {
        QVERIFY(picture.isDetached());
    }
}

void TestTextDocument::windowHoldsWhatTheProbeMeasured_data()
{
    QTest::addColumn<QString>("body");

    QString six;
    QString four;
    for (int i = 0; i < 6; ++i) {
        six += pictureParagraph(oneBitDataUrl(QSize(Cap, Cap), i));
    }
    for (int i = 0; i < 4; ++i) {
        four += pictureParagraph(oneBitDataUrl(Quarter, i));
    }
    // The first fills the total.
    QTest::newRow("six of one bit at the cap of their sides") << six;
    // All held at once.
    QTest::newRow("four of one bit, a quarter of the total each") << four;
}

// The layout probe measures a body's pictures as the window will hold them,
// and the window holds no more of them than the total: the probe once held
// a picture of one bit a pixel at 2 MiB where the window held 64 MiB, and
// let through bodies that took a window hundreds of megabytes once scrolled
// to their end.
void TestTextDocument::windowHoldsWhatTheProbeMeasured()
{
    QFETCH(QString, body);
    QString const bare = QStringLiteral("<p>Pictures</p>");
    // Beyond the pictures: the probe's layout of a short body, the window's
    // and its screen, which hold a few megabytes, and what the allocator
    // keeps of pictures decoded and let go of.
    qint64 const slack = 24 * MiB;
    qint64 const total = bodyresources::MaximumPictureBytes;

    layoutprobe::LayoutProbe probe(layoutprobe::LayoutProbe::DefaultProgram(), bodygate::BodyGate::DefaultMemoryLimit);
    auto const measure = [&probe](QString const& html) {
        std::unique_ptr<layoutprobe::LayoutJob> const job =
            probe.measure(testsupport::ScreenRequest(html), std::chrono::minutes(10), std::chrono::minutes(10));
        QSignalSpy finished(job.get(), &layoutprobe::LayoutJob::finished);
        return finished.wait(120000) ? finished.first().first().value<layoutprobe::Measurement>()
                                     : layoutprobe::Measurement();
    };
    layoutprobe::Measurement const bareMeasured = measure(bare);
    layoutprobe::Measurement const measured = measure(body);
    QCOMPARE(bareMeasured.verdict, layoutprobe::Verdict::Within);
    QCOMPARE(measured.verdict, layoutprobe::Verdict::Within);
    qint64 const probeGrowth = measured.peakBytes - bareMeasured.peakBytes;
    QVERIFY2(probeGrowth >= total - slack && probeGrowth <= total + slack,
             qPrintable(QString("the probe grew by %1 MiB").arg(probeGrowth / MiB)));

    TextReader reader(nullptr);
    reader.resize(800, 600);
    reader.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reader));
    reader.setHtml(bare);
    QVERIFY(testsupport::WaitForBodyForm(&reader));
    qint64 const before = residentKilobytes("VmRSS");
    reader.setHtml(body);
    QVERIFY(testsupport::WaitForBodyForm(&reader));
    QCOMPARE(qobject_cast<TextDocument*>(reader.document())->form(), TextDocument::BodyForm::Formatted);
    QTest::keyClick(reader.viewport(), Qt::Key_End, Qt::ControlModifier);
    reader.grab();
    qint64 const windowGrowth = (residentKilobytes("VmRSS") - before) * 1024;
    QVERIFY(before > 0);
    QVERIFY2(windowGrowth <= total + slack, qPrintable(QString("the window grew by %1 MiB").arg(windowGrowth / MiB)));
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
    QVERIFY(testsupport::WaitForBodyForm(&reader));
    QCOMPARE(qobject_cast<TextDocument*>(reader.document())->form(), TextDocument::BodyForm::Formatted);
    QCOMPARE(reader.document()->firstBlock().blockFormat().textIndent(), 0.0);
    QCOMPARE(reader.toPlainText(), QStringLiteral("a"));
}

QTEST_MAIN(TestTextDocument)

#include "tst_textdocument.moc"
