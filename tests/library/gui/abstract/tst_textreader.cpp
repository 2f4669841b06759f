#include "gui/abstract/printprogress.h"
#include "gui/abstract/printprogressdialog.h"
#include "gui/abstract/textdocument.h"
#include "gui/abstract/textreader.h"
#include "gui/body/boundedbody.h"
#include "gui/body/cheaprule.h"
#include "gui/lib/settings.h"
#include "resources/translations/translations.h"
#include "support/gateprobe.h"
#include "support/modalboxcloser.h"
#include "support/pdfpages.h"
#include "support/picturefiles.h"
#include "support/printscheduler.h"
#include "support/tallbody.h"
#include "support/textonlybody.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMutex>
#include <QPageLayout>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <functional>
#include <memory>

using testsupport::GateProbe;
using testsupport::ProbeMarker;

namespace {

QString const PrintToFile = QStringLiteral("Print to File (PDF)");

// Three paragraphs of one, two and three letters: 8 code units of plain text.
QString const ThreeParagraphs = QStringLiteral("a\nbb\nccc");

void selectRange(QTextEdit& edit, int from, int to)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

QByteArray fileContents(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of a PDF file, as pdftotext reads it, with white space simplified;
// the toolkit numbers each page at its foot.
QString pdfText(QString const& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0) {
        return QStringLiteral("(pdftotext failed)");
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

// Types the name into the file dialog as the user would, and saves.
void saveAs(QFileDialog* dialog, QString const& fileName)
{
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(fileName);
    QMetaObject::invokeMethod(dialog, "accept");
}

// The entries of the printer box of a print dialog.
QStringList printerChoices(QPrintDialog* dialog)
{
    QStringList choices;
    QComboBox* const printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    for (int i = 0; printers && i < printers->count(); ++i) {
        choices << printers->itemText(i);
    }
    return choices;
}

// Chooses "Print to File (PDF)" with the given file and prints.
void printToFile(QPrintDialog* dialog, QString const& fileName)
{
    QComboBox* const printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    printers->setCurrentIndex(printers->findText(PrintToFile));
    dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(fileName);
    dialog->accept();
}

// The line the widget shows over a body shown as its text only, and the
// button on it.
QLabel const* TextOnlyLine(QWidget const& reader)
{
    QWidget const* const notice = reader.findChild<QWidget*>(QStringLiteral("textOnlyNotice"));
    return notice ? notice->findChild<QLabel*>(QStringLiteral("textOnlyLine")) : nullptr;
}

QPushButton* ShowFormattingButton(QWidget const& reader)
{
    QWidget const* const notice = reader.findChild<QWidget*>(QStringLiteral("textOnlyNotice"));
    return notice ? notice->findChild<QPushButton*>(QStringLiteral("showFormattingButton")) : nullptr;
}

QString const TooComplexLine = QStringLiteral("This text's formatting is too complex to show: only its text is shown.");
QString const TooCostlyToEditLine =
    QStringLiteral("With its formatting, this text would be too slow to edit: each key and each blink of the cursor "
                   "would lay it out again. Only its text is shown.");
QString const NotCheckedLine =
    QStringLiteral("What this text's formatting costs to show could not be checked: only its text is shown.");
QString const BeginningShown =
    QStringLiteral("It is too long to show whole at this width: only its beginning is shown.");
QString const BeingCheckedLine =
    QStringLiteral("Checking what this text's formatting costs to show: its text is shown meanwhile.");

// The text alone of testsupport::ProbedBody(), as the widget shows it.
QString const ProbedText = QStringLiteral("Plan\nBudget\nAnn");

TextDocument::BodyForm FormOf(QTextEdit const& reader)
{
    TextDocument const* const document = qobject_cast<TextDocument const*>(reader.document());
    return document ? document->form() : TextDocument::BodyForm::Formatted;
}

// What a plain document makes of the markup: what a body shown formatted
// holds.
QString AsLaidOut(QString const& html)
{
    TextDocument document(nullptr);
    document.setHtml(html);
    return document.toHtml("utf-8");
}

// The word of the paragraph `index` of a body of many: three letters, so
// that no word is taken for a page's number, and none that a font joins
// into one glyph.
QString LineWord(int index)
{
    QString const letters = QStringLiteral("abcdeghjkmnopqrsuvwx");
    int const base = letters.size();
    return QString(letters.at(index / (base * base) % base)) + letters.at(index / base % base)
        + letters.at(index % base);
}

// `count` paragraphs of a word each, the first led by a word in a small
// font, which is as tall as the others in the text alone.
QString LinesBody(int count)
{
    QString body = QStringLiteral("<p><span style=\"font-size:8pt\">tiny</span> %1</p>").arg(LineWord(0));
    for (int index = 1; index < count; ++index) {
        body += QStringLiteral("<p>%1</p>").arg(LineWord(index));
    }
    return body;
}

QStringList LineWords(int count)
{
    QStringList words{QStringLiteral("tiny")};
    for (int index = 0; index < count; ++index) {
        words << LineWord(index);
    }
    return words;
}

// A5 across: at 1200 dots per inch, a paragraph of a large font to a page,
// and 1,520 pages over 10 million pixels, past the 8,388,607 that Qt paints.
QPageLayout const AcrossA5(QPageSize(QPageSize::A5),
                           QPageLayout::Landscape,
                           QMarginsF(2, 2, 2, 2),
                           QPageLayout::Millimeter);

// The height of the first word `word` on a PDF file's pages (up to
// `lastPage` where given), as pdftotext finds its box; 0 if there is none.
qreal wordHeight(QString const& path, QString const& word, int lastPage = 0)
{
    QStringList arguments{QStringLiteral("-bbox"), path, QStringLiteral("-")};
    if (lastPage > 0) {
        arguments.prepend(QString::number(lastPage));
        arguments.prepend(QStringLiteral("-l"));
    }
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), arguments);
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0) {
        return 0;
    }
    QRegularExpression const box(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
                                                "yMax=\"([0-9.]+)\">%1</word>")
                                     .arg(QRegularExpression::escape(word)));
    QRegularExpressionMatch const found = box.match(QString::fromUtf8(pdftotext.readAllStandardOutput()));
    return found.hasMatch() ? found.captured(2).toDouble() - found.captured(1).toDouble() : 0;
}

// The dialog that shows while a body is measured ends by itself once the
// probe answers: its answer waits for that and notes it was seen.
std::unique_ptr<ModalAnswer> AwaitMeasuringDialog(int& seen)
{
    return std::make_unique<ModalAnswer>(
        [](QWidget* window) { return window->objectName() == QLatin1String("measuringDialog"); },
        [&seen](QWidget* window) {
            ++seen;
            QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 120000);
        },
        ModalAnswer::Repeat::EveryWindow);
}

// The dialog over a layout that Show Formatting makes behind it ends by
// itself once the layout is done: its answer waits for that.
std::unique_ptr<ModalAnswer> AwaitLayingOutDialog()
{
    return std::make_unique<ModalAnswer>(
        [](QWidget* window) { return window->objectName() == QLatin1String("layingOutDialog"); },
        [](QWidget* window) { QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 120000); },
        ModalAnswer::Repeat::EveryWindow);
}

// The dialog that tells a print's progress closes by itself once the print
// has ended: its answer waits for that, noting each line the dialog showed
// (at each step of its bar, and at each look), and `whileShown` runs at each
// look, the dialog shown.
std::unique_ptr<ModalAnswer> AwaitPrintProgress(QStringList& lines, std::function<void(QWidget*)> whileShown = nullptr)
{
    return std::make_unique<ModalAnswer>(
        [](QWidget* window) { return window->objectName() == QLatin1String("printProgressDialog"); },
        [&lines, whileShown](QWidget* window) {
            QPointer<QWidget> const dialog(window);
            QLabel const* const line = window->findChild<QLabel*>(QStringLiteral("printProgressLine"));
            auto const note = [&lines, line] {
                if (lines.isEmpty() || lines.last() != line->text()) {
                    lines << line->text();
                }
            };
            QObject::connect(window->findChild<QProgressBar*>(QStringLiteral("printProgressBar")),
                             &QProgressBar::valueChanged, window, note);
            QElapsedTimer waited;
            waited.start();
            while (dialog && dialog->isVisible() && waited.elapsed() < 300000) {
                if (whileShown) {
                    whileShown(dialog);
                }
                note();
                QTest::qWait(10);
            }
            QVERIFY(!dialog || !dialog->isVisible());
        },
        ModalAnswer::Repeat::EveryWindow);
}

// The dialogs a print may show before and while it runs, answered: the
// busy dialog of a measurement, counted, and the print's progress, waited
// for with each of its lines noted.
struct PrintWaits
{
    int measuring = 0;
    QStringList progress;
    std::unique_ptr<ModalAnswer> const measuringAnswer = AwaitMeasuringDialog(measuring);
    std::unique_ptr<ModalAnswer> const progressAnswer = AwaitPrintProgress(progress);
};

// Cancels a print from the print's own thread as it steps on, as soon as
// the user's cancel would, however fast or slow the machine: while it is
// laid out, at its first step, or while it paints its pages, at its second
// page. Notes every step the print came to.
class PrintCancel
{
public:
    explicit PrintCancel(bool whilePainted)
        : m_progressAnswer(AwaitPrintProgress(m_progress, [this, whilePainted](QWidget* window) {
            // At the first look, before the print starts: its dialog is
            // answered first.
            if (!m_followed) {
                m_followed = true;
                follow(qobject_cast<PrintProgressDialog*>(window)->progress(), whilePainted);
            }
        }))
    {
    }

    PrintCancel(PrintCancel const&) = delete;
    PrintCancel& operator=(PrintCancel const&) = delete;

    QList<PrintProgress::Step> steps() const
    {
        QMutexLocker const lock(&m_mutex);
        return m_steps;
    }

    // The step it was cancelled at; -1 before.
    int cancelledAt() const
    {
        QMutexLocker const lock(&m_mutex);
        return m_cancelledAt;
    }

private:
    void follow(PrintProgress& print, bool whilePainted)
    {
        QObject::connect(
            &print, &PrintProgress::stepped, &print,
            [this, &print, whilePainted] {
                PrintProgress::Step const step = print.step();
                QMutexLocker const lock(&m_mutex);
                m_steps << step;
                bool const there = whilePainted ? step.painting && step.done == 2 : !step.painting;
                if (there && m_cancelledAt < 0) {
                    m_cancelledAt = m_steps.size() - 1;
                    print.cancel();
                }
            },
            Qt::DirectConnection);
    }

    mutable QMutex m_mutex;
    QList<PrintProgress::Step> m_steps;
    int m_cancelledAt = -1;
    bool m_followed = false;
    QStringList m_progress;
    std::unique_ptr<ModalAnswer> const m_progressAnswer;
};

// The box that asks, before a print, whether to print a body shown
// formatted as its text: its answer notes the box's text in `asked` and
// prints the text, or cancels for `cancel`.
std::unique_ptr<ModalAnswer> AnswerPrintAsText(QStringList& asked, bool cancel = false)
{
    return std::make_unique<ModalAnswer>(
        [](QWidget* window) { return window->objectName() == QLatin1String("printAsTextQuestion"); },
        [&asked, cancel](QWidget* window) {
            QMessageBox* const box = qobject_cast<QMessageBox*>(window);
            asked << box->text();
            for (QAbstractButton* const button : box->buttons()) {
                if (button->text() == (cancel ? QStringLiteral("Cancel") : QStringLiteral("Print Its Text"))) {
                    button->click();
                }
            }
        },
        ModalAnswer::Repeat::EveryWindow);
}

// What an export of a reader's body to a PDF file came to.
struct PdfExport
{
    bool invoked = false;
    // The busy dialogs of its measurement.
    int measuring = 0;
    // The questions whether to export its text alone, each answered so.
    QStringList asked;
    int filesAnswered = 0;
    // The bytes each export counted.
    QList<uint> exported;
};

// Exports the reader's body to `path` as the user does, from the file
// dialog on, having its text alone where asked.
PdfExport ExportToPdf(AbstractTextReader* reader, QString const& path)
{
    QFile::remove(path);
    QSignalSpy exported(reader, &AbstractTextReader::exportBytesToPdfFile);
    PrintWaits waits;
    PdfExport done;
    std::unique_ptr<ModalAnswer> const asTextAnswer = AnswerPrintAsText(done.asked);
    ModalAnswer const fileAnswer([](QWidget* window) { return qobject_cast<QFileDialog*>(window) != nullptr; },
                                 [&](QWidget* window) { saveAs(qobject_cast<QFileDialog*>(window), path); },
                                 ModalAnswer::Repeat::NextWindow);
    done.invoked = QMetaObject::invokeMethod(reader, "exportToPdfFile", Q_ARG(QString, QStringLiteral("x")));
    done.measuring = waits.measuring;
    done.filesAnswered = fileAnswer.answered();
    for (QList<QVariant> const& signal : exported) {
        done.exported << signal.first().toUInt();
    }
    return done;
}

// The box that says, after a print, that it was printed as its text: its
// answer notes the box's text in `told` and closes it.
std::unique_ptr<ModalAnswer> AnswerPrintedAsText(QStringList& told)
{
    return std::make_unique<ModalAnswer>(
        [](QWidget* window) { return window->objectName() == QLatin1String("printedAsTextBox"); },
        [&told](QWidget* window) {
            told << qobject_cast<QMessageBox*>(window)->text();
            window->close();
        },
        ModalAnswer::Repeat::EveryWindow);
}

// What a print of a reader's text counts and shows, watched from before it
// starts: the dialogs it waits under, the box that asks before it whether
// to print the text (answered by printing it, or by cancelling for
// `cancel`), and the box that tells after it that only the text was.
struct PrintWatch
{
    explicit PrintWatch(AbstractTextReader& reader, bool cancel = false)
        : exported(&reader, &AbstractTextReader::exportBytesToPdfFile)
        , printed(&reader, &AbstractTextReader::printBytes)
        , asTextAnswer(AnswerPrintAsText(asked, cancel))
        , printedAnswer(AnswerPrintedAsText(told))
    {
    }

    // The prints and exports counted.
    int counted() const { return exported.count() + printed.count(); }

    QSignalSpy exported;
    QSignalSpy printed;
    PrintWaits waits;
    QStringList asked;
    QStringList told;
    std::unique_ptr<ModalAnswer> const asTextAnswer;
    std::unique_ptr<ModalAnswer> const printedAnswer;
};

QString const PrintAsTextQuestion = QStringLiteral("This text cannot be printed with its formatting: %1 Print its text "
                                                   "alone?");
QString const TooComplexToPrint = QStringLiteral("its formatting is too complex to lay out on the pages.");
QString const ItemTooTallToPrint =
    QStringLiteral("one of its paragraphs, tables or pictures is too tall to lay out on the pages.");
QString const NotCheckedForPrint =
    QStringLiteral("what its formatting costs to lay out on the pages could not be checked.");
QString const SelectionOfTextToPrint = QStringLiteral(
    "the selection is of its text alone, as it is shown here; print all of it to print it with its formatting.");
QString const PrintedAsTextLine =
    QStringLiteral("This text's formatting could not be laid out on the pages: only its text was printed.");

// Where a range of pages printed ends.
enum class RangeEnd
{
    BeforeTheLastPage,
    AtAPartsEnd,
    AfterAPartsEnd
};

// The page and the pages of a line of the print's progress dialog that
// tells the page printed; 0 of 0 for another line.
QPair<int, int> PrintedPageOf(QString const& line)
{
    QRegularExpressionMatch const match =
        QRegularExpression(QStringLiteral("^Printing page (\\d+) of (\\d+)…$")).match(line);
    return match.hasMatch() ? qMakePair(match.captured(1).toInt(), match.captured(2).toInt()) : qMakePair(0, 0);
}

// Chooses "Print to File (PDF)" with the given file, on pages of `layout`,
// and prints. The dialog takes the pages from its printer when the choice
// changes.
void printToFileOn(QPrintDialog* dialog, QString const& fileName, QPageLayout const& layout)
{
    dialog->printer()->setPageLayout(layout);
    printToFile(dialog, fileName);
}

// The words of a print, its page numbers left out, as one text: a word
// the layout broke over lines is read back in pieces.
QString printedText(QStringList const& pages)
{
    return testsupport::PrintedWords(pages).join(QString());
}

// Chooses to print pages `from` to `to` in the print dialog, as the user
// does.
void chooseRange(QPrintDialog* dialog, int from, int to)
{
    dialog->findChild<QRadioButton*>(QStringLiteral("printRange"))->setChecked(true);
    dialog->findChild<QSpinBox*>(QStringLiteral("to"))->setValue(to);
    dialog->findChild<QSpinBox*>(QStringLiteral("from"))->setValue(from);
}

// Prints `reader`'s text through its print dialog to the PDF file `path`,
// on pages of `layout`: pages `from` to `to`, or all of them for a `from`
// of 0; as its text, where the print asks.
void PrintPagesToFile(AbstractTextReader& reader, QString const& path, QPageLayout const& layout, int from, int to)
{
    PrintWaits waits;
    QStringList asked;
    std::unique_ptr<ModalAnswer> const asTextAnswer = AnswerPrintAsText(asked);
    ModalAnswer const printAnswer([](QWidget* window) { return qobject_cast<QPrintDialog*>(window) != nullptr; },
                                  [&](QWidget* window) {
                                      QPrintDialog* const dialog = qobject_cast<QPrintDialog*>(window);
                                      if (from > 0) {
                                          chooseRange(dialog, from, to);
                                      }
                                      printToFileOn(dialog, path, layout);
                                  },
                                  ModalAnswer::Repeat::NextWindow);
    QVERIFY(QMetaObject::invokeMethod(&reader, "print", Q_ARG(QString, QString())));
    QCOMPARE(printAnswer.answered(), 1);
}

// A row for each operation that prints a reader's text: the reader's slot.
void PrintOperationRows()
{
    QTest::addColumn<QString>("operation");

    for (char const* operation : {"exportToPdfFile", "print", "printPreview"}) {
        QTest::newRow(operation) << QString::fromLatin1(operation);
    }
}

// Prints from a print preview, as its Print button does, and closes the
// preview where printing left it open.
void PrintFromPreview(QWidget* preview)
{
    for (QAction* const action : preview->findChildren<QAction*>()) {
        if (action->text() == QLatin1String("Print")) {
            action->trigger();
            break;
        }
    }
    if (preview->isVisible()) {
        qobject_cast<QDialog*>(preview)->reject();
    }
}

// Answers every file dialog of an export and every print dialog with
// `path`, and every print preview with `preview`; `chosen` runs as each
// file or print dialog is answered.
class PrintDialogsAnswer
{
public:
    explicit PrintDialogsAnswer(
        QString const& path,
        ModalAnswer::Answer const& preview = PrintFromPreview,
        std::function<void()> const& chosen = [] {})
        : m_file([](QWidget* window) { return qobject_cast<QFileDialog*>(window) != nullptr; },
                 [path, chosen](QWidget* window) {
                     chosen();
                     saveAs(qobject_cast<QFileDialog*>(window), path);
                 },
                 ModalAnswer::Repeat::EveryWindow)
        , m_print([](QWidget* window) { return qobject_cast<QPrintDialog*>(window) != nullptr; },
                  [path, chosen](QWidget* window) {
                      chosen();
                      printToFile(qobject_cast<QPrintDialog*>(window), path);
                  },
                  ModalAnswer::Repeat::EveryWindow)
        , m_preview([](QWidget* window) { return qobject_cast<QPrintPreviewDialog*>(window) != nullptr; },
                    preview,
                    ModalAnswer::Repeat::EveryWindow)
    {
    }

    // How many file dialogs it answered.
    int filesAnswered() const { return m_file.answered(); }

private:
    ModalAnswer const m_file;
    ModalAnswer const m_print;
    ModalAnswer const m_preview;
};

// The width of a reader's text with its vertical scroll bar up.
int TextWidthOf(QTextEdit const& reader)
{
    int const bar =
        reader.verticalScrollBar()->isVisible() ? 0 : reader.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return reader.viewport()->width() - bar;
}

// Counts the times a document's layout starts laying out all of a body it
// holds again: it then tells its views that all of it changed.
class LayoutPasses
{
public:
    explicit LayoutPasses(QTextDocument& document)
    {
        QObject::connect(document.documentLayout(), &QAbstractTextDocumentLayout::update, &m_receiver,
                         [this, &document](QRectF const& rect) {
                             if (rect == QRectF(0, 0, INT_MAX, INT_MAX) && document.characterCount() > 1) {
                                 ++m_count;
                             }
                         });
    }

    int count() const { return m_count; }

private:
    QObject m_receiver;
    int m_count = 0;
};

// Counts the times a document is emptied of a body it held: a text is
// emptied so before it is put in again.
class Emptyings
{
public:
    explicit Emptyings(QTextDocument& document)
    {
        QObject::connect(&document, &QTextDocument::contentsChange, &m_receiver,
                         [this](int position, int removed, int added) {
                             if (position == 0 && removed > 1 && added == 0) {
                                 ++m_count;
                             }
                         });
    }

    int count() const { return m_count; }

private:
    QObject m_receiver;
    int m_count = 0;
};

// How many bodies the stand-in probe now running has been asked to lay
// out, this one included: a body with the marker "served" is reported as
// tall as that, at once. -1 where it did not answer.
int ServedByProbe()
{
    static int asked = 0;
    // Another body each time, which the gate has no verdict on, at the
    // dots per inch of the widgets' requests, so that the same probe lays
    // it out.
    layoutprobe::LayoutRequest request =
        testsupport::ScreenRequest(ProbeMarker(QStringLiteral("served")) + QString::number(++asked));
    request.dotsPerInch = layoutprobe::LayoutProbe::DocumentDotsPerInch();
    std::unique_ptr<bodygate::BodyCheck> const check =
        bodygate::BodyGate::Instance().check(request, bodygate::BodyGate::ShowingTimeLimit);
    QSignalSpy decided(check.get(), &bodygate::BodyCheck::decided);
    if (check->outcome() == bodygate::Outcome::Pending && !decided.wait(60000)) {
        return -1;
    }
    return check->outcome() == bodygate::Outcome::Formatted ? int(check->height()) : -1;
}

// The delay after the last resize before a body follows its widget's
// width, less what a coarse timer may fire early by and a margin.
qint64 const WellWithinTheWidthDelayMs = 250;

// Resizes a widget to each width in turn, as a splitter dragged does, the
// event loop running 60 ms between resizes: well within the delay after
// which a body follows its widget's width (300 ms). Returns how many times
// the machine held two resizes apart for most of that delay, each of
// which may have been followed on its own.
int DragWidth(QWidget& widget, QVector<int> const& widths)
{
    int heldApart = 0;
    QElapsedTimer sinceLast;
    for (int const width : widths) {
        // The clock runs from before the resize, the delay from within it.
        if (sinceLast.isValid() && sinceLast.elapsed() >= WellWithinTheWidthDelayMs) {
            ++heldApart;
        }
        sinceLast.start();
        widget.resize(width, widget.height());
        if (width != widths.last()) {
            QTest::qWait(60);
        }
    }
    return heldApart;
}

// A report a window may show as its text: one numbered list of `items`
// items, each led by a bold word, cut by two tables of two cells after its
// first and second thirds, the list numbering on after each.
QString ReportBody(int items)
{
    QString body = QStringLiteral("<ol>");
    for (int index = 0; index < items; ++index) {
        if (index == items / 3 || index == 2 * items / 3) {
            body +=
                QStringLiteral("<table border=\"1\" width=\"100%\"><tr><td>Cell%1a</td><td>Cell%1b</td></tr></table>")
                    .arg(index);
        }
        body += QStringLiteral("<li><b>Item%1</b> %2</li>")
                    .arg(index)
                    .arg(QStringLiteral("lorem ipsum dolor sit amet ").repeated(4));
    }
    return body + QStringLiteral("</ol>");
}

// Bodies as the editor writes them, in documents as the readers hold them.
QString EditorBody(std::function<void(QTextCursor&)> const& write)
{
    TextDocument document(nullptr);
    QTextCursor cursor(&document);
    write(cursor);
    return document.toHtml("utf-8");
}

} // namespace

class TestTextReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void documentDefaultsToVerdanaTenPoint();
    void readerShowsNoContextMenuOfItsOwn();
    void focusInIsAnnounced();

    void copyReportsTheSelectionsLength_data();
    void copyReportsTheSelectionsLength();
    void standardCopyIsCountedWhenRead_data();
    void standardCopyIsCountedWhenRead();
    void keyboardCopyTakesTheSamePath_data();
    void keyboardCopyTakesTheSamePath();

    void exportWritesTheFileAndReportsItsLength_data();
    void exportWritesTheFileAndReportsItsLength();
    void exportProposesABareNameInTheDocumentsDirectory_data();
    void exportProposesABareNameInTheDocumentsDirectory();
    void failedExportWarnsAndReportsNothing_data();
    void failedExportWarnsAndReportsNothing();
    void cancelledExportReportsNothing();

    void printDialogOffersPrintToFileOnlyWithThePdfRight_data();
    void printDialogOffersPrintToFileOnlyWithThePdfRight();
    void printToFileReportsTheWholeDocument_data();
    void printToFileReportsTheWholeDocument();
    void printWithoutAPrinterWarnsAndReportsNothing();
    void cancelledPrintReportsNothing();
    void printPreviewReportsOnlyWhenPrinted_data();
    void printPreviewReportsOnlyWhenPrinted();

    void bodyOverTheBudgetShowsItsTextUnderALine();
    void lineOverTheTextFitsTheWidgetsWidth_data();
    void longMarkupIsReadAwayFromTheEventLoop();
    void lineOverTheTextFitsTheWidgetsWidth();
    void bodyWithinTheBudgetRoundTrips_data();
    void bodyWithinTheBudgetRoundTrips();
    void eachDocumentKeepsWhetherItsTextIsAlone();
    void bodyBeingMeasuredShowsItsTextUnderALine();
    void bodyNotLaidOutInTheProbeShowsItsText_data();
    void bodyNotLaidOutInTheProbeShowsItsText();
    void showFormattingMeasuresUnderTheLongerLimit_data();
    void showFormattingMeasuresUnderTheLongerLimit();
    void pdfOfPagesOverTheLimitHoldsTheTextOnly_data();
    void pdfOfPagesOverTheLimitHoldsTheTextOnly();
    void picturesOfEveryFormatShownAndExportedFormatted_data();
    void picturesOfEveryFormatShownAndExportedFormatted();
    void printDecidesOnceItsDialogsAreDone_data();
    void printDecidesOnceItsDialogsAreDone();
    void printWaitsForABodyStillBeingMeasured_data();
    void printWaitsForABodyStillBeingMeasured();
    void longTextPrintHoldsItsTextOnEveryPage_data();
    void longTextPrintHoldsItsTextOnEveryPage();
    void longFormattedPrintHoldsItsTextOnEveryPage_data();
    void longFormattedPrintHoldsItsTextOnEveryPage();
    void longPrintAnswersAndTellsItsProgress_data();
    void longPrintAnswersAndTellsItsProgress();
    void cancelledPrintLeavesNothingAndCountsNothing_data();
    void cancelledPrintLeavesNothingAndCountsNothing();
    void cancelStopsThePrintWhereItIs_data();
    void cancelStopsThePrintWhereItIs();
    void printerTakesNoPageBack_data();
    void printerTakesNoPageBack();
    void printPastWhatQtHoldsHoldsItsWholeText_data();
    void printPastWhatQtHoldsHoldsItsWholeText();
    void printedRangeIsThePagesAskedFor_data();
    void printedRangeIsThePagesAskedFor();
    void rangeWithoutPagesSaysSo_data();
    void rangeWithoutPagesSaysSo();
    void printAsItsTextIsAskedFirst_data();
    void printAsItsTextIsAskedFirst();
    void selectionIsMeasuredAsPrinted_data();
    void selectionIsMeasuredAsPrinted();
    void bodyShownAsItsTextPrintsFormatted_data();
    void bodyShownAsItsTextPrintsFormatted();
    void textOfAnyLengthGoesInInPiecesUpToAHeight();
    void textGoesInAFewMillisecondsAtATime_data();
    void textGoesInAFewMillisecondsAtATime();
    void measuredBodyKeepsTheWidthItWasMeasuredAt_data();
    void measuredBodyKeepsTheWidthItWasMeasuredAt();
    void measuredBodyIsLaidOutOncePerMeasurement_data();
    void measuredBodyIsLaidOutOncePerMeasurement();
    void bodyFollowsTheWidthOnceTheResizingStops_data();
    void bodyFollowsTheWidthOnceTheResizingStops();
    void showFormattingLaysOutTheDocumentsOwnBody();
    void editableWidgetBoundsWhatAnEditCosts_data();
    void editableWidgetBoundsWhatAnEditCosts();
    void cheapBodyOpensEditableAtOnceWithShortParagraphsOnly_data();
    void cheapBodyOpensEditableAtOnceWithShortParagraphsOnly();
    void longLayoutOnRequestRunsBehindADialog_data();
    void longLayoutOnRequestRunsBehindADialog();
    void bodyTallerThanALayoutFinishesIsShownAsItsText_data();
    void bodyTallerThanALayoutFinishesIsShownAsItsText();
    void noZoomNorFontLaysTheBodyOutAgain_data();
    void noZoomNorFontLaysTheBodyOutAgain();

private:
    // The columns of the tests of long prints, and the test itself: each
    // row's print, read back.
    static void AddLongPrintColumns();
    void printsItsTextOnEveryPage();

    // Runs `operation` while `answer` is given to each modal window that opens.
    QList<ModalBoxCloser::Seen> whileAnswering(std::function<void()> const& operation,
                                               ModalBoxCloser::Answer const& answer);

    QTranslator m_translator;
    QTemporaryDir m_directory;
    QAction m_copyAction;
    QAction m_exportToPdfFileAction;
    std::unique_ptr<TextReader> m_reader;
    std::unique_ptr<GateProbe> m_gate;
    // Where a print scheduler of the test's own runs, as CUPS_SERVER names
    // it for the whole test: elsewhere, the program finds no printer.
    QString m_printing;
};

void TestTextReader::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
    // Bodies that must come back formatted from the layout probe have
    // thirty times the time a window gives them: they do on a loaded
    // machine too.
    m_gate = std::make_unique<GateProbe>(layoutprobe::LayoutProbe::DefaultProgram(),
                                         bodygate::BodyGate::DefaultMemoryLimit, 30);
    QVERIFY(m_directory.isValid());
    m_printing = m_directory.filePath(QStringLiteral("printing"));
    qputenv("CUPS_SERVER", PrintScheduler::SocketIn(m_printing).toLocal8Bit());
    // The user's documents directory, as the desktop names it.
    QVERIFY(QDir(m_directory.path()).mkdir(QStringLiteral("Documents")));
    QString const config = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    QVERIFY(QDir().mkpath(config));
    QFile userDirs(QDir(config).filePath(QStringLiteral("user-dirs.dirs")));
    QVERIFY(userDirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    userDirs.write("XDG_DOCUMENTS_DIR=\"" + m_directory.filePath(QStringLiteral("Documents")).toUtf8() + "\"\n");
}

void TestTextReader::init()
{
    QApplication::clipboard()->clear();
    m_copyAction.setEnabled(true);
    m_exportToPdfFileAction.setEnabled(true);
    m_reader.reset(new TextReader(nullptr));
    m_reader->setCopyAction(&m_copyAction);
    m_reader->setExportToPdfFileAction(&m_exportToPdfFileAction);
    m_reader->setPlainText(ThreeParagraphs);
}

QList<ModalBoxCloser::Seen> TestTextReader::whileAnswering(std::function<void()> const& operation,
                                                           ModalBoxCloser::Answer const& answer)
{
    ModalBoxCloser closer(answer);
    operation();
    return closer.seen();
}

void TestTextReader::documentDefaultsToVerdanaTenPoint()
{
    TextDocument document(nullptr);
    QCOMPARE(document.defaultFont().family(), QStringLiteral("Verdana"));
    QCOMPARE(document.defaultFont().pointSize(), 10);
    QCOMPARE(document.defaultFont().weight(), int(QFont::Normal));
    QVERIFY(!document.defaultFont().italic());
}

void TestTextReader::readerShowsNoContextMenuOfItsOwn()
{
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    QSignalSpy requested(m_reader.get(), &QWidget::customContextMenuRequested);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5));
    QApplication::sendEvent(m_reader->viewport(), &event);
    QCOMPARE(requested.count(), 1);
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(m_reader->focusPolicy(), Qt::ClickFocus);
    QVERIFY(!m_reader->isReadOnly());
}

// A click gives the reader focus, and the window hears of it.
void TestTextReader::focusInIsAnnounced()
{
    QWidget window;
    QLineEdit* const other = new QLineEdit(&window);
    TextReader* const reader = new TextReader(&window);
    QVBoxLayout* const layout = new QVBoxLayout(&window);
    layout->addWidget(other);
    layout->addWidget(reader);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QSignalSpy focusIn(reader, &AbstractTextReader::focusIn);

    QTest::mouseClick(reader->viewport(), Qt::LeftButton);
    QCOMPARE(focusIn.count(), 1);
    QVERIFY(reader->hasFocus());
}

void TestTextReader::copyReportsTheSelectionsLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("permitted");
    QTest::addColumn<QList<uint>>("counts");
    QTest::addColumn<QString>("clipboard");

    // A paragraph break counts one unit; a letter outside the BMP two.
    QTest::newRow("two paragraphs") << QStringLiteral("ab\ncd") << 0 << 5 << true << QList<uint>{5}
                                    << QStringLiteral("ab\ncd");
    QTest::newRow("surrogate pair") << QStringLiteral("x\U0001F600y") << 0 << 4 << true << QList<uint>{4}
                                    << QStringLiteral("x\U0001F600y");
    QTest::newRow("no selection") << QStringLiteral("ab") << 1 << 1 << true << QList<uint>() << QString();
    QTest::newRow("copy refused") << QStringLiteral("ab") << 0 << 2 << false << QList<uint>() << QString();
}

void TestTextReader::copyReportsTheSelectionsLength()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, permitted);
    QFETCH(QList<uint>, counts);
    QFETCH(QString, clipboard);

    m_copyAction.setEnabled(permitted);
    m_reader->setPlainText(text);
    selectRange(*m_reader, from, to);
    QSignalSpy copied(m_reader.get(), &AbstractTextReader::copyBytesToClipboard);
    QVERIFY(QMetaObject::invokeMethod(m_reader.get(), "copyToClipboard"));

    QList<uint> reported;
    for (QList<QVariant> const& emission : copied) {
        reported << emission.value(0).toUInt();
    }
    QCOMPARE(reported, counts);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    // Reading the clipboard does not count the copy a second time.
    QCOMPARE(copied.count(), counts.size());
}

void TestTextReader::standardCopyIsCountedWhenRead_data()
{
    QTest::addColumn<bool>("permitted");

    QTest::newRow("permitted") << true;
    QTest::newRow("refused") << false;
}

// The text edit's own copy (its standard context menu, a drag) hands out the
// selection through the same hook: nothing without the copy right, otherwise
// a payload counted once, when it is read.
void TestTextReader::standardCopyIsCountedWhenRead()
{
    QFETCH(bool, permitted);

    m_copyAction.setEnabled(permitted);
    selectRange(*m_reader, 2, 7);
    QSignalSpy copied(m_reader.get(), &AbstractTextReader::copyBytesToClipboard);
    m_reader->copy();
    QCOMPARE(copied.count(), 0);

    QCOMPARE(QApplication::clipboard()->text(), permitted ? QStringLiteral("bb\ncc") : QString());
    QCOMPARE(QApplication::clipboard()->mimeData()->hasHtml(), permitted);
    QApplication::clipboard()->mimeData()->html();
    QCOMPARE(copied.count(), permitted ? 1 : 0);
    if (permitted) {
        QCOMPARE(copied.first().first().toUInt(), 5u);
    }
}

void TestTextReader::keyboardCopyTakesTheSamePath_data()
{
    QTest::addColumn<bool>("permitted");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("permitted") << true << 1 << QStringLiteral("bb");
    QTest::newRow("refused") << false << 0 << QString();
}

void TestTextReader::keyboardCopyTakesTheSamePath()
{
    QFETCH(bool, permitted);
    QFETCH(int, count);
    QFETCH(QString, clipboard);

    m_copyAction.setEnabled(permitted);
    m_reader->setReadOnly(true);
    selectRange(*m_reader, 2, 4);
    QSignalSpy copied(m_reader.get(), &AbstractTextReader::copyBytesToClipboard);
    QTest::keySequence(m_reader.get(), QKeySequence::Copy);

    QCOMPARE(copied.count(), count);
    if (count) {
        QCOMPARE(copied.first().first().toUInt(), 2u);
    }
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

void TestTextReader::exportWritesTheFileAndReportsItsLength_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("writtenName");
    QTest::addColumn<QByteArray>("contentsStart");
    QTest::addColumn<uint>("count");

    QTest::newRow("text") << "exportToTextFile" << ThreeParagraphs << "plain.txt"
                          << "plain.txt" << QByteArray("a\nbb\nccc") << 8u;
    QTest::newRow("text, suffix added") << "exportToTextFile" << ThreeParagraphs << "typed"
                                        << "typed.txt" << QByteArray("a\nbb\nccc") << 8u;
    QTest::newRow("text as html") << "exportToTextFile" << ThreeParagraphs << "page.html"
                                  << "page.html" << QByteArray("<!DOCTYPE HTML") << 8u;
    QTest::newRow("text, empty") << "exportToTextFile" << QString() << "empty.txt"
                                 << "empty.txt" << QByteArray() << 0u;
    QTest::newRow("pdf") << "exportToPdfFile" << ThreeParagraphs << "document.pdf"
                         << "document.pdf" << QByteArray("%PDF-") << 8u;
    QTest::newRow("pdf, suffix added") << "exportToPdfFile" << ThreeParagraphs << "typed"
                                       << "typed.pdf" << QByteArray("%PDF-") << 8u;
}

void TestTextReader::exportWritesTheFileAndReportsItsLength()
{
    QFETCH(QString, slot);
    QFETCH(QString, text);
    QFETCH(QString, typedName);
    QFETCH(QString, writtenName);
    QFETCH(QByteArray, contentsStart);
    QFETCH(uint, count);

    QTemporaryDir directory;
    m_reader->setPlainText(text);
    // The selection does not limit an export.
    selectRange(*m_reader, 0, qMin(1, text.length()));
    QSignalSpy exportedText(m_reader.get(), &AbstractTextReader::exportBytesToTextFile);
    QSignalSpy exportedPdf(m_reader.get(), &AbstractTextReader::exportBytesToPdfFile);

    QList<ModalBoxCloser::Seen> const seen = whileAnswering(
        [&]() {
            QVERIFY(QMetaObject::invokeMethod(m_reader.get(), qPrintable(slot),
                                              Q_ARG(QString, QStringLiteral("Proposed"))));
        },
        [&](QWidget* window) {
            QFileDialog* const dialog = qobject_cast<QFileDialog*>(window);
            QVERIFY(dialog);
            saveAs(dialog, directory.filePath(typedName));
        });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().title,
             slot == QLatin1String("exportToTextFile") ? QStringLiteral("Export to Text File")
                                                       : QStringLiteral("Export to PDF File"));

    QSignalSpy& reported = slot == QLatin1String("exportToTextFile") ? exportedText : exportedPdf;
    QCOMPARE(exportedText.count() + exportedPdf.count(), 1);
    QCOMPARE(reported.first().first().toUInt(), count);
    QString const written = directory.filePath(writtenName);
    QVERIFY2(QFile::exists(written), qPrintable(written));
    QVERIFY(fileContents(written).startsWith(contentsStart));
    if (writtenName.endsWith(QLatin1String(".txt"))) {
        QCOMPARE(fileContents(written), contentsStart);
    }
    if (writtenName.endsWith(QLatin1String(".pdf"))) {
        QCOMPARE(pdfText(written), QStringLiteral("a bb ccc 1"));
    }
}

void TestTextReader::exportProposesABareNameInTheDocumentsDirectory_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("pathName");
    QTest::addColumn<QString>("proposed");

    QTest::newRow("plain name") << "exportToTextFile"
                                << "Minutes"
                                << "Minutes.txt";
    QTest::newRow("suffix kept") << "exportToTextFile"
                                 << "Minutes.TXT"
                                 << "Minutes.TXT";
    QTest::newRow("dotted name") << "exportToTextFile"
                                 << "Report v1.2"
                                 << "Report v1.2.txt";
    QTest::newRow("another format's suffix") << "exportToPdfFile"
                                             << "Minutes.txt"
                                             << "Minutes.txt.pdf";
    QTest::newRow("directories dropped") << "exportToTextFile"
                                         << "../../etc/passwd"
                                         << "etcpasswd.txt";
    QTest::newRow("leading dots and controls") << "exportToPdfFile"
                                               << " ..\t.hidden\nname"
                                               << "hiddenname.pdf";
    QTest::newRow("nothing left") << "exportToPdfFile"
                                  << "/.." << QString();
}

void TestTextReader::exportProposesABareNameInTheDocumentsDirectory()
{
    QFETCH(QString, slot);
    QFETCH(QString, pathName);
    QFETCH(QString, proposed);

    QString const documents = m_directory.filePath(QStringLiteral("Documents"));
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);
    QString seenDirectory;
    QString seenFile;
    QSignalSpy exportedText(m_reader.get(), &AbstractTextReader::exportBytesToTextFile);
    whileAnswering([&]() { QMetaObject::invokeMethod(m_reader.get(), qPrintable(slot), Q_ARG(QString, pathName)); },
                   [&](QWidget* window) {
                       QFileDialog* const dialog = qobject_cast<QFileDialog*>(window);
                       seenDirectory = dialog->directory().absolutePath();
                       seenFile = QFileInfo(dialog->selectedFiles().value(0)).fileName();
                       dialog->reject();
                   });
    QCOMPARE(QDir(seenDirectory), QDir(documents));
    if (!proposed.isEmpty()) {
        QCOMPARE(seenFile, proposed);
    }
    QCOMPARE(exportedText.count(), 0);
}

void TestTextReader::failedExportWarnsAndReportsNothing_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("text, missing directory") << "exportToTextFile"
                                             << "missing/out.txt";
    QTest::newRow("text, unknown format") << "exportToTextFile"
                                          << "out.doc";
    QTest::newRow("pdf, missing directory") << "exportToPdfFile"
                                            << "missing/out.pdf";
}

void TestTextReader::failedExportWarnsAndReportsNothing()
{
    QFETCH(QString, slot);
    QFETCH(QString, fileName);

    QString const path = m_directory.filePath(fileName);
    QSignalSpy exportedText(m_reader.get(), &AbstractTextReader::exportBytesToTextFile);
    QSignalSpy exportedPdf(m_reader.get(), &AbstractTextReader::exportBytesToPdfFile);
    QList<ModalBoxCloser::Seen> const seen = whileAnswering(
        [&]() { QMetaObject::invokeMethod(m_reader.get(), qPrintable(slot), Q_ARG(QString, QString())); },
        [&](QWidget* window) {
            if (QFileDialog* const dialog = qobject_cast<QFileDialog*>(window)) {
                saveAs(dialog, path);
            } else {
                window->close();
            }
        });

    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.at(1).text, QStringLiteral("The file %1 could not be written.").arg(path));
    QCOMPARE(exportedText.count(), 0);
    QCOMPARE(exportedPdf.count(), 0);
    QVERIFY(!QFile::exists(path));
}

void TestTextReader::cancelledExportReportsNothing()
{
    QSignalSpy exportedText(m_reader.get(), &AbstractTextReader::exportBytesToTextFile);
    QSignalSpy exportedPdf(m_reader.get(), &AbstractTextReader::exportBytesToPdfFile);
    ModalBoxCloser closer;
    QMetaObject::invokeMethod(m_reader.get(), "exportToTextFile", Q_ARG(QString, QString()));
    QMetaObject::invokeMethod(m_reader.get(), "exportToPdfFile", Q_ARG(QString, QString()));
    QCOMPARE(closer.seen().size(), 2);
    QCOMPARE(exportedText.count() + exportedPdf.count(), 0);
}

void TestTextReader::printDialogOffersPrintToFileOnlyWithThePdfRight_data()
{
    QTest::addColumn<bool>("pdfPermitted");
    QTest::addColumn<bool>("selection");

    QTest::newRow("pdf right, selection") << true << true;
    QTest::newRow("pdf right") << true << false;
    QTest::newRow("no pdf right") << false << false;
}

void TestTextReader::printDialogOffersPrintToFileOnlyWithThePdfRight()
{
    QFETCH(bool, pdfPermitted);
    QFETCH(bool, selection);

    m_exportToPdfFileAction.setEnabled(pdfPermitted);
    selectRange(*m_reader, 0, selection ? 1 : 0);
    QStringList choices;
    bool selectionOffered = false;
    QSignalSpy printed(m_reader.get(), &AbstractTextReader::printBytes);
    QList<ModalBoxCloser::Seen> const seen =
        whileAnswering([&]() { QMetaObject::invokeMethod(m_reader.get(), "print", Q_ARG(QString, QString())); },
                       [&](QWidget* window) {
                           QPrintDialog* const dialog = qobject_cast<QPrintDialog*>(window);
                           QVERIFY(dialog);
                           choices = printerChoices(dialog);
                           selectionOffered = dialog->testOption(QAbstractPrintDialog::PrintSelection);
                           dialog->reject();
                       });

    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().title, QStringLiteral("Print Dialog"));
    QCOMPARE(choices.contains(PrintToFile), pdfPermitted);
    QCOMPARE(selectionOffered, selection);
    QCOMPARE(printed.count(), 0);
}

void TestTextReader::printToFileReportsTheWholeDocument_data()
{
    QTest::addColumn<bool>("selectionOnly");
    QTest::addColumn<QString>("printedText");

    QTest::newRow("all") << false << QStringLiteral("a bb ccc 1");
    QTest::newRow("selection") << true << QStringLiteral("bb 1");
}

// Printing the selection prints only the selection and counts the whole
// document all the same.
void TestTextReader::printToFileReportsTheWholeDocument()
{
    QFETCH(bool, selectionOnly);
    QFETCH(QString, printedText);

    QString const path = m_directory.filePath(QStringLiteral("printed.pdf"));
    selectRange(*m_reader, 2, 4);
    QSignalSpy printed(m_reader.get(), &AbstractTextReader::printBytes);
    whileAnswering([&]() { QMetaObject::invokeMethod(m_reader.get(), "print", Q_ARG(QString, QString())); },
                   [&](QWidget* window) {
                       QPrintDialog* const dialog = qobject_cast<QPrintDialog*>(window);
                       if (selectionOnly) {
                           dialog->findChild<QRadioButton*>(QStringLiteral("printSelection"))->setChecked(true);
                       }
                       printToFile(dialog, path);
                   });

    QCOMPARE(printed.count(), 1);
    QCOMPARE(printed.first().first().toUInt(), 8u);
    QCOMPARE(pdfText(path), printedText);
}

// Without the PDF right and without a printer installed, Print prints
// nowhere: that is said, and no print is counted.
void TestTextReader::printWithoutAPrinterWarnsAndReportsNothing()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        QSKIP("a printer is installed; this test would print on it");
    }
    m_exportToPdfFileAction.setEnabled(false);
    QSignalSpy printed(m_reader.get(), &AbstractTextReader::printBytes);
    QList<ModalBoxCloser::Seen> const seen =
        whileAnswering([&]() { QMetaObject::invokeMethod(m_reader.get(), "print", Q_ARG(QString, QString())); },
                       [&](QWidget* window) {
                           if (QPrintDialog* const dialog = qobject_cast<QPrintDialog*>(window)) {
                               dialog->accept();
                           } else {
                               window->close();
                           }
                       });

    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.at(1).text, QStringLiteral("The document could not be printed."));
    QCOMPARE(printed.count(), 0);
}

void TestTextReader::cancelledPrintReportsNothing()
{
    QSignalSpy printed(m_reader.get(), &AbstractTextReader::printBytes);
    ModalBoxCloser closer;
    QMetaObject::invokeMethod(m_reader.get(), "print", Q_ARG(QString, QString()));
    QMetaObject::invokeMethod(m_reader.get(), "printPreview", Q_ARG(QString, QString()));
    QCOMPARE(closer.seen().size(), 2);
    QCOMPARE(printed.count(), 0);
}

void TestTextReader::printPreviewReportsOnlyWhenPrinted_data()
{
    QTest::addColumn<bool>("pdfPermitted");

    QTest::newRow("pdf right") << true;
    QTest::newRow("no pdf right") << false;
}

// The preview prints through a print dialog of its own, which offers
// printing to a file only with the PDF right; only a print from the preview
// is counted.
void TestTextReader::printPreviewReportsOnlyWhenPrinted()
{
    QFETCH(bool, pdfPermitted);

    m_exportToPdfFileAction.setEnabled(pdfPermitted);
    QString const path = m_directory.filePath(QStringLiteral("previewed.pdf"));
    QFile::remove(path);
    QStringList choices;
    QSignalSpy printed(m_reader.get(), &AbstractTextReader::printBytes);
    whileAnswering([&]() { QMetaObject::invokeMethod(m_reader.get(), "printPreview", Q_ARG(QString, QString())); },
                   [&](QWidget* window) {
                       QPrintPreviewDialog* const preview = qobject_cast<QPrintPreviewDialog*>(window);
                       QVERIFY(preview);
                       QAction* printAction = nullptr;
                       for (QAction* const action : preview->findChildren<QAction*>()) {
                           if (action->text() == QLatin1String("Print")) {
                               printAction = action;
                           }
                       }
                       QVERIFY(printAction);
                       ModalBoxCloser printDialogCloser([&](QWidget* printWindow) {
                           QPrintDialog* const dialog = qobject_cast<QPrintDialog*>(printWindow);
                           choices = printerChoices(dialog);
                           if (choices.contains(PrintToFile)) {
                               printToFile(dialog, path);
                           } else {
                               dialog->reject();
                           }
                       });
                       printAction->trigger();
                       if (preview->isVisible()) {
                           preview->reject();
                       }
                   });

    QCOMPARE(choices.contains(PrintToFile), pdfPermitted);
    QCOMPARE(printed.count(), pdfPermitted ? 1 : 0);
    QCOMPARE(QFile::exists(path), pdfPermitted);
    if (pdfPermitted) {
        QCOMPARE(printed.first().first().toUInt(), 8u);
        QCOMPARE(pdfText(path), QStringLiteral("a bb ccc 1"));
    }
}

// A body whose layout the estimate alone finds far over the budget is shown
// as its text at once, under a line that says its formatting is left out;
// the window hears of it before setHtml returns, and of a body shown whole
// again.
void TestTextReader::bodyOverTheBudgetShowsItsTextUnderALine()
{
    m_reader->resize(400, 300);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    QSignalSpy changed(m_reader.get(), &AbstractTextReader::showingTextOnlyChanged);
    QLabel const* const line = TextOnlyLine(*m_reader);
    QVERIFY(line);
    QVERIFY(!testsupport::ShowsTextOnlyNotice(m_reader.get()));

    m_reader->setHtml(testsupport::OverBudgetBody(QStringLiteral("Plan")));
    QVERIFY(m_reader->isShowingTextOnly());
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::TextOnly);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QVERIFY(m_reader->toPlainText().startsWith(QStringLiteral("Plan lorem ipsum dolor")));
    QCOMPARE(m_reader->document()->rootFrame()->childFrames().size(), 0);
    // The line sits above the text, which scrolls below it.
    QVERIFY(testsupport::ShowsTextOnlyNotice(m_reader.get()));
    QCOMPARE(line->text(), TooComplexLine);
    QCOMPARE(line->textFormat(), Qt::PlainText);
    // Offered only where the window asks for it.
    QVERIFY(!ShowFormattingButton(*m_reader)->isVisible());

    m_reader->setHtml(QStringLiteral("<p>Plan <b>B</b></p>"));
    QVERIFY(!m_reader->isShowingTextOnly());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toBool(), false);
    QVERIFY(!testsupport::ShowsTextOnlyNotice(m_reader.get()));
    QCOMPARE(m_reader->viewport()->geometry().top(), m_reader->contentsRect().top());

    m_reader->setHtml(testsupport::OverBudgetBody(QStringLiteral("Plan")));
    m_reader->clear();
    QVERIFY(!m_reader->isShowingTextOnly());
    QVERIFY(!testsupport::ShowsTextOnlyNotice(m_reader.get()));
    QCOMPARE(changed.count(), 4);
}

void TestTextReader::lineOverTheTextFitsTheWidgetsWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("wide") << 800;
    QTest::newRow("a preview") << 360;
    QTest::newRow("narrow") << 220;
}

// However wide the widget, the line and its Show Formatting button are
// whole: no word of the line is cut, the button shows its whole label, and
// neither covers the other.
void TestTextReader::lineOverTheTextFitsTheWidgetsWidth()
{
    QFETCH(int, width);
    m_reader->setFormattingOffered(true);
    m_reader->resize(width, 300);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    m_reader->setHtml(testsupport::OverBudgetBody(QStringLiteral("Plan")));
    QVERIFY(testsupport::ShowsTextOnlyNotice(m_reader.get()));
    QLabel const* const line = TextOnlyLine(*m_reader);
    QPushButton const* const button = ShowFormattingButton(*m_reader);
    QVERIFY(button->isVisible());
    QRect const notice = line->parentWidget()->rect();

    QVERIFY(notice.contains(line->geometry()));
    QVERIFY(notice.contains(button->geometry()));
    QVERIFY(!line->geometry().intersects(button->geometry()));
    QVERIFY(button->width() >= button->sizeHint().width());
    QVERIFY(line->height() >= line->heightForWidth(line->width()));
    int longestWord = 0;
    for (QString const& word : line->text().split(QLatin1Char(' '))) {
        longestWord = qMax(longestWord, line->fontMetrics().horizontalAdvance(word));
    }
    QVERIFY2(longestWord <= line->contentsRect().width(), qPrintable(QString::number(line->width())));
}

// A body whose markup is long is read away from the event loop: setHtml
// returns with nothing read yet, the line saying the formatting is being
// checked, and the widget then shows what the reading decides, as for a
// shorter body. A body given meanwhile, or the widget cleared, is what
// stays; an export, or another document swapped in, first has the body
// read.
void TestTextReader::longMarkupIsReadAwayFromTheEventLoop()
{
    m_reader->resize(400, 300);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    // Far over the budget, it is shown as its text as soon as it is read.
    QString const words = QStringLiteral("lorem ipsum dolor sit amet ");
    QString const longBody = testsupport::NestedTables(8, "Plan " + words.repeated(1200 * 1024 / words.size()));
    auto const abandonedReadingsEnd = [] {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };

    m_reader->setHtml(longBody);
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Pending);
    QVERIFY(m_reader->isShowingTextOnly());
    QVERIFY(m_reader->toPlainText().isEmpty());
    QVERIFY(testsupport::ShowsTextOnlyNotice(m_reader.get()));
    QCOMPARE(TextOnlyLine(*m_reader)->text(), BeingCheckedLine);
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::TextOnly);
    QVERIFY(m_reader->toPlainText().startsWith(QStringLiteral("Plan lorem ipsum")));

    m_reader->setHtml(longBody);
    m_reader->setHtml(QStringLiteral("<p>Short</p>"));
    abandonedReadingsEnd();
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Formatted);
    QCOMPARE(m_reader->toPlainText(), QStringLiteral("Short"));

    m_reader->setHtml(longBody);
    m_reader->clear();
    abandonedReadingsEnd();
    QVERIFY(!m_reader->isShowingTextOnly());
    QVERIFY(m_reader->toPlainText().isEmpty());

    m_reader->setHtml(longBody);
    QString const path = m_directory.filePath(QStringLiteral("read.txt"));
    QList<ModalBoxCloser::Seen> const seen = whileAnswering(
        [&]() {
            QVERIFY(QMetaObject::invokeMethod(m_reader.get(), "exportToTextFile", Q_ARG(QString, QStringLiteral("x"))));
        },
        [&](QWidget* window) { saveAs(qobject_cast<QFileDialog*>(window), path); });
    QCOMPARE(seen.size(), 1);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().startsWith("Plan lorem ipsum"));

    auto* const first = qobject_cast<TextDocument*>(m_reader->document());
    m_reader->setHtml(longBody);
    m_reader->setDocument(new TextDocument(m_reader.get()));
    QCOMPARE(first->form(), TextDocument::BodyForm::TextOnly);
    QVERIFY(first->body().text.startsWith(QStringLiteral("Plan lorem ipsum")));
    m_reader->setDocument(first);
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QVERIFY(m_reader->toPlainText().startsWith(QStringLiteral("Plan lorem ipsum")));
}

// Bodies within the budget, among them every body the editor writes, are
// shown exactly as given: the document holds what the text layout makes of
// the body itself.
void TestTextReader::bodyWithinTheBudgetRoundTrips_data()
{
    QTest::addColumn<QString>("html");

    QTest::newRow("formats") << EditorBody([](QTextCursor& cursor) {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setForeground(Qt::darkRed);
        cursor.insertText(QStringLiteral("Plan "), bold);
        QTextCharFormat large;
        large.setFontPointSize(24);
        large.setFontItalic(true);
        cursor.insertText(QStringLiteral("and costs"), large);
    });
    QTest::newRow("lists") << EditorBody([](QTextCursor& cursor) {
        cursor.insertList(QTextListFormat::ListDecimal);
        for (int i = 0; i < 200; ++i) {
            cursor.insertText(QStringLiteral("item %1").arg(i));
            cursor.insertBlock();
        }
        cursor.insertList(QTextListFormat::ListDisc);
        cursor.insertText(QStringLiteral("inner"));
    });
    QTest::newRow("table of a thousand rows of ten cells") << EditorBody([](QTextCursor& cursor) {
        QTextTable* const table = cursor.insertTable(1000, 10);
        for (int row = 0; row < 1000; ++row) {
            for (int column = 0; column < 10; ++column) {
                table->cellAt(row, column).firstCursorPosition().insertText(QStringLiteral("dolor sit"));
            }
        }
    });
    QTest::newRow("tables nested eight deep") << EditorBody([](QTextCursor& cursor) {
        for (int i = 0; i < 8; ++i) {
            cursor = cursor.insertTable(2, 2)->cellAt(0, 0).firstCursorPosition();
        }
        cursor.insertText(QStringLiteral("deepest words"));
    });
    QTest::newRow("a picture and a rule") << EditorBody([](QTextCursor& cursor) {
        cursor.insertImage(QStringLiteral("pictures:chart.png"));
        cursor.insertHtml(QStringLiteral("<hr>"));
        cursor.insertText(QStringLiteral("after"));
    });
    QTest::newRow("a table of a thousand rows of three cells, and paragraphs") << [] {
        QString html = QStringLiteral("<table border=\"1\" cellpadding=\"2\">");
        for (int row = 0; row < 1000; ++row) {
            html += QStringLiteral("<tr><td>%1</td><td><b>dolor</b> sit</td><td>amet</td></tr>").arg(row);
        }
        html += QStringLiteral("</table>");
        QString const paragraph =
            QStringLiteral("<p>Lorem ipsum <i>dolor</i> sit amet, consectetur adipiscing elit, sed do eiusmod.</p>");
        return html + paragraph.repeated(200 * 1024 / paragraph.size());
    }();
    QTest::newRow("a megabyte of paragraphs") << EditorBody([](QTextCursor& cursor) {
        QString const line =
            QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing elit sed do ").repeated(2);
        for (int i = 0; i < 4000; ++i) {
            cursor.insertText(line);
            cursor.insertBlock();
        }
    });
}

void TestTextReader::bodyWithinTheBudgetRoundTrips()
{
    QFETCH(QString, html);
    QSignalSpy changed(m_reader.get(), &AbstractTextReader::showingTextOnlyChanged);
    m_reader->setHtml(html);
    // Small plain bodies at once, the others once the probe laid them out.
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QVERIFY(!m_reader->isShowingTextOnly());
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Formatted);
    QVERIFY(changed.isEmpty() || !changed.last().first().toBool());
    // As the text layout reads the body when nothing bounds it.
    QCOMPARE(m_reader->document()->toHtml("utf-8"), AsLaidOut(html));
}

// A window that shows one of its documents and then another (the document
// editor and its revisions) shows the line over the one shown as its text
// only, and not over the other.
void TestTextReader::eachDocumentKeepsWhetherItsTextIsAlone()
{
    TextDocument* const whole = new TextDocument(m_reader.get());
    TextDocument* const alone = new TextDocument(m_reader.get());
    m_reader->setDocument(alone);
    m_reader->setHtml(testsupport::OverBudgetBody(QStringLiteral("Plan")));
    m_reader->setDocument(whole);
    m_reader->setHtml(QStringLiteral("<p>Plan</p>"));
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    QSignalSpy changed(m_reader.get(), &AbstractTextReader::showingTextOnlyChanged);

    m_reader->setDocument(alone);
    QVERIFY(m_reader->isShowingTextOnly());
    QVERIFY(testsupport::ShowsTextOnlyNotice(m_reader.get()));
    m_reader->setDocument(whole);
    QVERIFY(!m_reader->isShowingTextOnly());
    QVERIFY(!testsupport::ShowsTextOnlyNotice(m_reader.get()));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QCOMPARE(changed.at(1).at(0).toBool(), false);
    QVERIFY(alone->isTextOnly());
    QVERIFY(!whole->isTextOnly());
}

// A body the cheap rule leaves to the probe leaves the widget empty for a
// moment, then shows its text under a line that says its formatting is
// being checked, until the probe answers.
void TestTextReader::bodyBeingMeasuredShowsItsTextUnderALine()
{
    GateProbe const probe(testsupport::ScriptedProbe(), bodygate::BodyGate::DefaultMemoryLimit, 30);
    m_reader->setFormattingOffered(true);
    m_reader->resize(500, 300);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    QSignalSpy changed(m_reader.get(), &AbstractTextReader::showingTextOnlyChanged);

    m_reader->setHtml(testsupport::ProbedBody(ProbeMarker(QStringLiteral("hang"))));
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Pending);
    QVERIFY(m_reader->isShowingTextOnly());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_reader->toPlainText(), QString());
    QVERIFY(testsupport::ShowsTextOnlyNotice(m_reader.get()));
    QCOMPARE(TextOnlyLine(*m_reader)->text(), BeingCheckedLine);
    QTRY_COMPARE_WITH_TIMEOUT(m_reader->toPlainText(), ProbedText, 30000);
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Pending);
    QCOMPARE(TextOnlyLine(*m_reader)->text(), BeingCheckedLine);
    // Nothing to offer before the verdict.
    QVERIFY(!ShowFormattingButton(*m_reader)->isVisible());

    // Another body in the meantime leaves the measurement behind.
    m_reader->setHtml(QStringLiteral("<p>Plan <b>B</b></p>"));
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Formatted);
    QVERIFY(!testsupport::ShowsTextOnlyNotice(m_reader.get()));
    QTest::qWait(300);
    QCOMPARE(m_reader->toPlainText(), QStringLiteral("Plan B"));
    QCOMPARE(changed.count(), 2);
}

void TestTextReader::bodyNotLaidOutInTheProbeShowsItsText_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<double>("timeScale");
    // Whether the probe holds the body long enough for the loop to tick
    // many times meanwhile.
    QTest::addColumn<bool>("holds");
    QTest::addColumn<QString>("line");

    QString const scripted = testsupport::ScriptedProbe();
    QString const working = ProbeMarker(QStringLiteral("wait 500"));
    QTest::newRow("out of time") << scripted << ProbeMarker(QStringLiteral("hang")) << 0.5 << true << TooComplexLine;
    QTest::newRow("over the processor time")
        << scripted << working + ProbeMarker(QStringLiteral("cpu 2500")) << 1.0 << true << TooComplexLine;
    QTest::newRow("past the memory limit")
        << scripted << working + ProbeMarker(QStringLiteral("out of memory")) << 1.0 << true << TooComplexLine;
    QTest::newRow("taller than a layout finishes")
        << scripted << working + ProbeMarker(QStringLiteral("height 9000000")) << 1.0 << true << TooComplexLine;
    // Of something other than its limits: a library may have failed under
    // its confinement.
    QTest::newRow("the probe crashes") << scripted << working + ProbeMarker(QStringLiteral("crash")) << 1.0 << true
                                       << NotCheckedLine;
    QTest::newRow("no probe program") << QStringLiteral("/nonexistent/QuorvaneLayoutProbe") << QString() << 1.0 << false
                                      << NotCheckedLine;
}

// Whatever keeps the probe from laying a body out within its limits, the
// widget shows its text under the line, and the program goes on answering
// while it waits.
void TestTextReader::bodyNotLaidOutInTheProbeShowsItsText()
{
    QFETCH(QString, program);
    QFETCH(QString, marker);
    QFETCH(double, timeScale);
    QFETCH(bool, holds);
    QFETCH(QString, line);

    GateProbe const probe(program, bodygate::BodyGate::DefaultMemoryLimit, timeScale);
    m_reader->resize(500, 300);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(10);
    connect(&ticker, &QTimer::timeout, [&] {
        if (FormOf(*m_reader) == TextDocument::BodyForm::Pending) {
            ++ticks;
        }
    });
    ticker.start();

    m_reader->setHtml(testsupport::ProbedBody(marker));
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Pending);
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    if (holds) {
        QVERIFY2(ticks >= 2, qPrintable(QString::number(ticks)));
    }
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::TextOnly);
    QVERIFY(m_reader->isShowingTextOnly());
    QCOMPARE(m_reader->toPlainText(), ProbedText);
    QCOMPARE(m_reader->document()->rootFrame()->childFrames().size(), 0);
    QVERIFY(testsupport::ShowsTextOnlyNotice(m_reader.get()));
    QCOMPARE(TextOnlyLine(*m_reader)->text(), line);
}

void TestTextReader::showFormattingMeasuresUnderTheLongerLimit_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<double>("timeScale");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("formatted");
    QTest::addColumn<bool>("measuredAgain");
    QTest::addColumn<QString>("warning");
    // The line over the text after, where it stays.
    QTest::addColumn<QString>("line");

    QString const scripted = testsupport::ScriptedProbe();
    QTest::newRow("known to be within the longer limit") << scripted << ProbeMarker(QStringLiteral("cpu 5000")) << 1.0
                                                         << false << true << false << QString() << QString();
    // Too slow for two hundred milliseconds, laid out within three seconds.
    QTest::newRow("measured again") << scripted
                                    << ProbeMarker(QStringLiteral("wait 1500")) + ProbeMarker(QStringLiteral("cpu 5"))
                                    << 0.1 << false << true << true << QString() << QString();
    QTest::newRow("measuring cancelled") << scripted << ProbeMarker(QStringLiteral("hang")) << 0.1 << true << false
                                         << true << QString() << TooComplexLine;
    QTest::newRow("an edit over its limit")
        << scripted << ProbeMarker(QStringLiteral("edit 100")) + ProbeMarker(QStringLiteral("cpu 5000")) << 1.0 << false
        << false << false << TooCostlyToEditLine << TooCostlyToEditLine;
    QTest::newRow("over the longer limit too")
        << scripted << ProbeMarker(QStringLiteral("cpu 40000")) << 1.0 << false << false << false
        << QStringLiteral("This text's formatting could not be laid out in time: only its text is shown.")
        << TooComplexLine;
    QTest::newRow("no probe program") << QStringLiteral("/nonexistent/QuorvaneLayoutProbe") << QString() << 1.0 << false
                                      << false << true << NotCheckedLine << NotCheckedLine;
}

// Where the window offers it, the line over a body shown as its text has a
// button that measures the body under the longer limit, in a busy dialog
// the user may cancel, and shows it formatted within that limit.
void TestTextReader::showFormattingMeasuresUnderTheLongerLimit()
{
    QFETCH(QString, program);
    QFETCH(QString, marker);
    QFETCH(double, timeScale);
    QFETCH(bool, cancel);
    QFETCH(bool, formatted);
    QFETCH(bool, measuredAgain);
    QFETCH(QString, warning);
    QFETCH(QString, line);

    GateProbe const probe(program, bodygate::BodyGate::DefaultMemoryLimit, timeScale);
    m_reader->setFormattingOffered(true);
    m_reader->resize(500, 300);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    QString const body = testsupport::ProbedBody(marker);
    m_reader->setHtml(body);
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::TextOnly);
    QPushButton* const button = ShowFormattingButton(*m_reader);
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("Show Formatting"));

    int measuring = 0;
    ModalAnswer const measuringAnswer(
        [](QWidget* window) { return window->objectName() == QLatin1String("measuringDialog"); },
        [&](QWidget* window) {
            ++measuring;
            if (cancel) {
                QTest::mouseClick(window->findChild<QPushButton*>(), Qt::LeftButton);
            } else {
                QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 120000);
            }
        },
        ModalAnswer::Repeat::EveryWindow);
    QStringList warnings;
    ModalAnswer const warningAnswer([](QWidget* window) { return qobject_cast<QMessageBox*>(window) != nullptr; },
                                    [&](QWidget* window) {
                                        warnings << qobject_cast<QMessageBox*>(window)->text();
                                        window->close();
                                    },
                                    ModalAnswer::Repeat::EveryWindow);
    std::unique_ptr<ModalAnswer> const layingOut = AwaitLayingOutDialog();
    QSignalSpy changed(m_reader.get(), &AbstractTextReader::showingTextOnlyChanged);
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(measuring, measuredAgain ? 1 : 0);
    QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
    if (formatted) {
        QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Formatted);
        QVERIFY(!testsupport::ShowsTextOnlyNotice(m_reader.get()));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_reader->document()->toHtml("utf-8"), AsLaidOut(body));
    } else {
        QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::TextOnly);
        QVERIFY(testsupport::ShowsTextOnlyNotice(m_reader.get()));
        QVERIFY(button->isVisible());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m_reader->toPlainText(), ProbedText);
        QCOMPARE(TextOnlyLine(*m_reader)->text(), line);
    }
}

void TestTextReader::pdfOfPagesOverTheLimitHoldsTheTextOnly_data()
{
    QTest::addColumn<QString>("printCpu");
    QTest::addColumn<bool>("formatted");

    QTest::newRow("pages within the limit") << QStringLiteral("5") << true;
    // A print's layout runs away from the window: it has the print's time,
    // not the screen's.
    QTest::newRow("pages over the screen's limit, within the print's") << QStringLiteral("5000") << true;
    QTest::newRow("pages over the limit") << QStringLiteral("20000") << false;
}

// A body shown formatted is measured again on the pages of a PDF export;
// pages over the limit are written as the body's text alone, once the user
// agreed. (The probe's answer for pages stands in the text, which the
// document printed keeps.)
void TestTextReader::pdfOfPagesOverTheLimitHoldsTheTextOnly()
{
    QFETCH(QString, printCpu);
    QFETCH(bool, formatted);

    GateProbe const probe(testsupport::ScriptedProbe());
    QString const body = QStringLiteral("<p><span style=\"font-size:40pt\">Plan</span> probe:print cpu %1;</p>"
                                        "<table border=\"1\"><tr><td>Budget</td><td>Ann</td></tr></table>")
                             .arg(printCpu);
    m_reader->setHtml(body);
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Formatted);

    QString const path = m_directory.filePath(QStringLiteral("measured.pdf"));
    PdfExport const done = ExportToPdf(m_reader.get(), path);
    QVERIFY(done.invoked);
    QCOMPARE(done.measuring, 1);
    QCOMPARE(done.asked.size(), formatted ? 0 : 1);
    QCOMPARE(done.filesAnswered, 1);
    QCOMPARE(done.exported, QList<uint>{uint(m_reader->toPlainText().size())});
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Formatted);
    QVERIFY(pdfText(path).contains(QStringLiteral("Budget")));
    // The large word is as tall as the others in the text alone.
    qreal const plan = wordHeight(path, QStringLiteral("Plan"));
    qreal const budget = wordHeight(path, QStringLiteral("Budget"));
    QVERIFY2(plan > 0 && budget > 0, qPrintable(QString("%1 %2").arg(plan).arg(budget)));
    QCOMPARE(plan > 2 * budget, formatted);
}

void TestTextReader::picturesOfEveryFormatShownAndExportedFormatted_data()
{
    testsupport::AddPictureFileRows();
}

// A body with a picture of any format Qt reads, from the picture
// directories, is shown formatted with it once the real probe laid it out,
// and exported to PDF formatted, the picture on its page, without the user
// being asked to have its text alone: the probe converts or scales a large
// one on Qt's threads as the window does.
void TestTextReader::picturesOfEveryFormatShownAndExportedFormatted()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QTemporaryDir pictures;
    QVERIFY(testsupport::WritePictureFile(pictures.path(), {name, size}));
    QStringList const directories = TheSettings::instance()->getPictureDirectories();
    TheSettings::instance()->setPictureDirectories({pictures.path()});
    auto const restore = qScopeGuard([&directories] { TheSettings::instance()->setPictureDirectories(directories); });
    m_reader->resize(500, 300);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    m_reader->setHtml(QStringLiteral("<p>Plan <img src=\"pictures:%1\" width=\"200\" height=\"100\"></p>").arg(name));
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Formatted);
    // Decoded as it is painted, at its size: not the stand-in.
    QUrl const picture(QStringLiteral("pictures:") + name);
    QTRY_VERIFY(!m_reader->document()->resource(QTextDocument::ImageResource, picture).isNull());
    QVariant const shown = m_reader->document()->resource(QTextDocument::ImageResource, picture);
    QCOMPARE(shown.canConvert<QPixmap>() ? shown.value<QPixmap>().size() : shown.value<QImage>().size(), size);

    QString const path = m_directory.filePath(QStringLiteral("picture.pdf"));
    PdfExport const done = ExportToPdf(m_reader.get(), path);
    QVERIFY(done.invoked);
    QCOMPARE(done.asked, QStringList());
    QCOMPARE(done.exported.size(), 1);
    QCOMPARE(testsupport::PdfPictureCount(path), 1);
}

void TestTextReader::printDecidesOnceItsDialogsAreDone_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("verdictDuringDialog");

    for (char const* operation : {"exportToPdfFile", "print", "printPreview"}) {
        QTest::addRow("%s, the verdict before the dialog", operation) << QString::fromLatin1(operation) << false;
        QTest::addRow("%s, the verdict while the dialog is open", operation) << QString::fromLatin1(operation) << true;
    }
}

// What a print, its preview or a PDF export puts on the pages is decided
// once its dialogs are done: a body that was still being measured when the
// user asked, and came back formatted while the dialog was open, is
// measured on its pages like any other, and its pages over the limit give
// its text alone.
void TestTextReader::printDecidesOnceItsDialogsAreDone()
{
    QFETCH(QString, operation);
    QFETCH(bool, verdictDuringDialog);

    GateProbe const probe(testsupport::ScriptedProbe());
    QString const body = ProbeMarker(QStringLiteral("screen wait 1500")) + ProbeMarker(QStringLiteral("screen cpu 5"))
        + QStringLiteral("<p><span style=\"font-size:40pt\">Plan</span> probe:print cpu 20000;</p>"
                         "<table border=\"1\"><tr><td>Budget</td><td>Ann</td></tr></table>");
    m_reader->setHtml(body);
    if (verdictDuringDialog) {
        QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Pending);
    } else {
        QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    }
    auto const decided = [this] {
        QTRY_VERIFY_WITH_TIMEOUT(FormOf(*m_reader) != TextDocument::BodyForm::Pending, 60000);
        QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Formatted);
    };

    QString const path = m_directory.filePath(QStringLiteral("decided.pdf"));
    QFile::remove(path);
    PrintWaits waits;
    QStringList asked;
    std::unique_ptr<ModalAnswer> const asTextAnswer = AnswerPrintAsText(asked);
    PrintDialogsAnswer const answer(path, PrintFromPreview, decided);
    QVERIFY(QMetaObject::invokeMethod(m_reader.get(), operation.toLatin1().constData(),
                                      Q_ARG(QString, QStringLiteral("x"))));

    // Asked once, the preview and its print alike.
    QCOMPARE(asked, QStringList{PrintAsTextQuestion.arg(TooComplexToPrint)});
    QVERIFY(QFile::exists(path));
    QVERIFY(pdfText(path).contains(QStringLiteral("Budget")));
    // The large word as tall as the others: the text alone.
    qreal const plan = wordHeight(path, QStringLiteral("Plan"));
    qreal const budget = wordHeight(path, QStringLiteral("Budget"));
    QVERIFY2(plan > 0 && budget > 0, qPrintable(QString("%1 %2").arg(plan).arg(budget)));
    QVERIFY2(plan < 2 * budget, qPrintable(QString("%1 %2").arg(plan).arg(budget)));
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Formatted);
}

void TestTextReader::printWaitsForABodyStillBeingMeasured_data()
{
    PrintOperationRows();
}

// A print, its preview or a PDF export asked for while the body is still
// being measured for the window waits for the verdict: a body that comes
// back formatted is printed formatted, its pages within the limits.
void TestTextReader::printWaitsForABodyStillBeingMeasured()
{
    QFETCH(QString, operation);

    GateProbe const probe(testsupport::ScriptedProbe());
    QString const body = ProbeMarker(QStringLiteral("screen wait 3000")) + ProbeMarker(QStringLiteral("screen cpu 5"))
        + QStringLiteral("<p><span style=\"font-size:40pt\">Plan</span> probe:print cpu 5;</p>"
                         "<table border=\"1\"><tr><td>Budget</td><td>Ann</td></tr></table>");
    m_reader->setHtml(body);
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Pending);

    QString const path = m_directory.filePath(QStringLiteral("waited.pdf"));
    QFile::remove(path);
    PrintWaits waits;
    PrintDialogsAnswer const answer(path);
    QVERIFY(QMetaObject::invokeMethod(m_reader.get(), operation.toLatin1().constData(),
                                      Q_ARG(QString, QStringLiteral("x"))));

    QVERIFY(QFile::exists(path));
    // The large word larger than the others: the body formatted.
    qreal const plan = wordHeight(path, QStringLiteral("Plan"));
    qreal const budget = wordHeight(path, QStringLiteral("Budget"));
    QVERIFY2(plan > 2 * budget && budget > 0, qPrintable(QString("%1 %2").arg(plan).arg(budget)));
    QVERIFY(waits.measuring >= 1);
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Formatted);
}

void TestTextReader::AddLongPrintColumns()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<int>("points");
    QTest::addColumn<QPageLayout>("pages");
    QTest::addColumn<int>("paragraphs");
    QTest::addColumn<bool>("formatted");
}

void TestTextReader::longTextPrintHoldsItsTextOnEveryPage_data()
{
    AddLongPrintColumns();
    // Over the probe's limits on the pages too: its text is printed, as the
    // user agreed.
    QTest::newRow("past what Qt paints") << ProbeMarker(QStringLiteral("cpu 99999")) << 180 << AcrossA5 << 1520
                                         << false;
}

// However many pages the text of a body takes at a printer's resolution,
// every page holds its text (see printsItsTextOnEveryPage).
void TestTextReader::longTextPrintHoldsItsTextOnEveryPage()
{
    printsItsTextOnEveryPage();
}

void TestTextReader::longFormattedPrintHoldsItsTextOnEveryPage_data()
{
    AddLongPrintColumns();
    // A body formatted on a screen, past what Qt paints on pages: printed
    // formatted in parts, a paragraph fitting a page.
    QTest::newRow("past what Qt paints") << QString() << 180 << AcrossA5 << 1520 << true;
    // Pages printed 58 mm high: 1,510 pages within the 4 million pixels a
    // body may be printed formatted on.
    QPageLayout const low(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(2, 45, 2, 45),
                          QPageLayout::Millimeter);
    QTest::newRow("within the limit") << QString() << 24 << low << 1510 << true;
}

// However many pages a body shown formatted takes at a printer's
// resolution, every page holds its text, printed formatted: in parts
// past the height a print may reach (see printsItsTextOnEveryPage).
void TestTextReader::longFormattedPrintHoldsItsTextOnEveryPage()
{
    printsItsTextOnEveryPage();
}

// Read back, a print of thousands of pages at 1200 dots per inch holds
// every paragraph in order, the last one on the last page, and no page
// holds its number alone.
void TestTextReader::printsItsTextOnEveryPage()
{
    QFETCH(QString, marker);
    QFETCH(int, points);
    QFETCH(QPageLayout, pages);
    QFETCH(int, paragraphs);
    QFETCH(bool, formatted);

    std::unique_ptr<GateProbe> const scripted =
        marker.isEmpty() ? nullptr : std::make_unique<GateProbe>(testsupport::ScriptedProbe());
    m_reader->document()->setDefaultFont(QFont(QStringLiteral("Verdana"), points));
    m_reader->setHtml(marker + LinesBody(paragraphs));
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QCOMPARE(FormOf(*m_reader),
             marker.isEmpty() ? TextDocument::BodyForm::Formatted : TextDocument::BodyForm::TextOnly);

    QString const path = m_directory.filePath(QStringLiteral("long.pdf"));
    QFile::remove(path);
    QSignalSpy printed(m_reader.get(), &AbstractTextReader::printBytes);
    PrintWaits waits;
    QStringList asked;
    std::unique_ptr<ModalAnswer> const asTextAnswer = AnswerPrintAsText(asked);
    ModalAnswer const printAnswer(
        [](QWidget* window) { return qobject_cast<QPrintDialog*>(window) != nullptr; },
        [&](QWidget* window) { printToFileOn(qobject_cast<QPrintDialog*>(window), path, pages); },
        ModalAnswer::Repeat::NextWindow);
    QVERIFY(QMetaObject::invokeMethod(m_reader.get(), "print", Q_ARG(QString, QString())));

    QCOMPARE(printAnswer.answered(), 1);
    QCOMPARE(asked.size(), formatted ? 0 : 1);
    QCOMPARE(printed.count(), 1);
    QStringList const printedPages = testsupport::PdfPages(path);
    QVERIFY2(printedPages.size() >= 1500, qPrintable(QString::number(printedPages.size())));
    QCOMPARE(testsupport::PagesWithoutText(printedPages), QList<int>());
    QVERIFY(printedPages.last().contains(LineWord(paragraphs - 1)));
    QCOMPARE(testsupport::PrintedWords(printedPages), LineWords(paragraphs));
    // On the first page, or the next where the first paragraph's line wraps.
    qreal const tiny = wordHeight(path, QStringLiteral("tiny"), 2);
    qreal const first = wordHeight(path, LineWord(0), 2);
    QVERIFY2(tiny > 0 && first > 0, qPrintable(QString("%1 %2").arg(tiny).arg(first)));
    QCOMPARE(tiny < first / 2, formatted);
}

void TestTextReader::longPrintAnswersAndTellsItsProgress_data()
{
    PrintOperationRows();
}

// A print of many pages is laid out and painted away from the event loop:
// the window answers meanwhile (a timer goes on firing), under a dialog
// that tells the page printed of all those printed; the preview shows
// every page, as many as an export writes.
void TestTextReader::longPrintAnswersAndTellsItsProgress()
{
    QFETCH(QString, operation);

    GateProbe const probe(testsupport::ScriptedProbe());
    // A4 at 1200 dots per inch: a paragraph to a page; a body longer than
    // the cheap rule passes, over the limits on the pages too, printed as
    // its text as the user agrees.
    m_reader->document()->setDefaultFont(QFont(QStringLiteral("Verdana"), 330));
    int const paragraphs = 450;
    m_reader->setHtml(ProbeMarker(QStringLiteral("cpu 99999")) + LinesBody(paragraphs));
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));

    QString const path = m_directory.filePath(QStringLiteral("progress.pdf"));
    QFile::remove(path);
    int turns = 0;
    QTimer tick;
    tick.setInterval(1);
    connect(&tick, &QTimer::timeout, [&turns] {
        QWidget const* const modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QLatin1String("printProgressDialog")) {
            ++turns;
        }
    });
    tick.start();
    int measuring = 0;
    std::unique_ptr<ModalAnswer> const measuringAnswer = AwaitMeasuringDialog(measuring);
    QStringList asked;
    std::unique_ptr<ModalAnswer> const asTextAnswer = AnswerPrintAsText(asked);
    QStringList progress;
    std::unique_ptr<ModalAnswer> const progressAnswer = AwaitPrintProgress(progress);
    int previewed = 0;
    PrintDialogsAnswer const answer(path, [&previewed](QWidget* window) {
        previewed = window->findChild<QPrintPreviewWidget*>()->pageCount();
        qobject_cast<QDialog*>(window)->reject();
    });
    QVERIFY(QMetaObject::invokeMethod(m_reader.get(), operation.toLatin1().constData(),
                                      Q_ARG(QString, QStringLiteral("x"))));
    tick.stop();

    QVERIFY(turns > 0);
    int pages = 0;
    for (QString const& line : progress) {
        QPair<int, int> const page = PrintedPageOf(line);
        if (page.second > 0) {
            QVERIFY2(page.first >= 1 && page.first <= page.second, qPrintable(line));
            QVERIFY(pages == 0 || pages == page.second);
            pages = page.second;
        }
    }
    QVERIFY2(pages >= paragraphs, qPrintable(progress.join(QLatin1Char('|'))));
    if (operation == QLatin1String("printPreview")) {
        QCOMPARE(previewed, pages);
        QCOMPARE(answer.filesAnswered(), 0);
        QVERIFY(QMetaObject::invokeMethod(m_reader.get(), "exportToPdfFile", Q_ARG(QString, QStringLiteral("x"))));
    }
    QCOMPARE(testsupport::PdfPages(path).size(), pages);
}

void TestTextReader::cancelledPrintLeavesNothingAndCountsNothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("fileBefore");

    QTest::newRow("export") << "exportToPdfFile" << false;
    QTest::newRow("export over a file") << "exportToPdfFile" << true;
    QTest::newRow("print to a file over a file") << "print" << true;
    QTest::newRow("preview") << "printPreview" << false;
}

// A long print can be cancelled from its dialog: it stops, counts
// nothing, says nothing more, and leaves no file, nor any file beside the
// one it was to write; a file it would have replaced is left as it was. A
// preview cancelled closes, never showing what was painted of its pages.
void TestTextReader::cancelledPrintLeavesNothingAndCountsNothing()
{
    QFETCH(QString, operation);
    QFETCH(bool, fileBefore);

    GateProbe const probe(testsupport::ScriptedProbe());
    m_reader->document()->setDefaultFont(QFont(QStringLiteral("Verdana"), 330));
    // Over the limits on the pages: printed as its text, as the user agrees.
    m_reader->setHtml(ProbeMarker(QStringLiteral("cpu 99999")) + LinesBody(600));
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));

    QTemporaryDir directory;
    QString const path = directory.filePath(QStringLiteral("cancelled.pdf"));
    QByteArray const before("the file as it was");
    if (fileBefore) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    QStringList const entries =
        QDir(directory.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QSignalSpy exported(m_reader.get(), &AbstractTextReader::exportBytesToPdfFile);
    QSignalSpy printed(m_reader.get(), &AbstractTextReader::printBytes);
    int measuring = 0;
    std::unique_ptr<ModalAnswer> const measuringAnswer = AwaitMeasuringDialog(measuring);
    QStringList asked;
    std::unique_ptr<ModalAnswer> const asTextAnswer = AnswerPrintAsText(asked);
    int cancelled = 0;
    QStringList progress;
    std::unique_ptr<ModalAnswer> const progressAnswer = AwaitPrintProgress(progress, [&cancelled](QWidget* dialog) {
        if (cancelled == 0) {
            ++cancelled;
            QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
        }
    });
    int previewsShown = 0;
    PrintDialogsAnswer const answer(path, [&previewsShown](QWidget* window) {
        ++previewsShown;
        qobject_cast<QDialog*>(window)->reject();
    });
    // The file dialog asks before it lets a file be replaced.
    ModalAnswer const replaceAnswer(
        [](QWidget* window) {
            return qobject_cast<QMessageBox*>(window) && qobject_cast<QFileDialog*>(window->parent());
        },
        [](QWidget* window) { qobject_cast<QMessageBox*>(window)->button(QMessageBox::Yes)->click(); },
        ModalAnswer::Repeat::EveryWindow);
    QVERIFY(QMetaObject::invokeMethod(m_reader.get(), operation.toLatin1().constData(),
                                      Q_ARG(QString, QStringLiteral("x"))));

    QCOMPARE(cancelled, 1);
    QCOMPARE(progress.last(), QStringLiteral("Cancelling the print…"));
    QCOMPARE(previewsShown, 0);
    QCOMPARE(exported.count() + printed.count(), 0);
    QCOMPARE(QDir(directory.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
    QCOMPARE(QFile::exists(path), fileBefore);
    if (fileBefore) {
        QCOMPARE(fileContents(path), before);
    }
}

void TestTextReader::cancelStopsThePrintWhereItIs_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("whilePainted");

    // A paragraph a page: a body printed as its text in many pieces of
    // layout (its pages over the limits, as the user agreed), and one
    // printed formatted, its pages within the limit.
    QString const text = ProbeMarker(QStringLiteral("cpu 99999")) + LinesBody(600);
    QString const formatted =
        ProbeMarker(QStringLiteral("screen cpu 5")) + LinesBody(100) + QStringLiteral("<p>probe:print cpu 5;</p>");
    QTest::newRow("its text, while laid out") << text << false;
    QTest::newRow("its text, while painted") << text << true;
    QTest::newRow("formatted, while laid out") << formatted << false;
    QTest::newRow("formatted, while painted") << formatted << true;
}

// A print cancelled stops where it is: while it is laid out, before any
// page is painted and before its next piece of layout; while it paints its
// pages, before the next page. It leaves no file and counts nothing. (The
// cancel comes from the print's own thread as it steps on, as soon as the
// user's would, however fast or slow the machine.)
void TestTextReader::cancelStopsThePrintWhereItIs()
{
    QFETCH(QString, body);
    QFETCH(bool, whilePainted);

    GateProbe const probe(testsupport::ScriptedProbe());
    m_reader->document()->setDefaultFont(QFont(QStringLiteral("Verdana"), 330));
    m_reader->setHtml(body);
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));

    QTemporaryDir directory;
    QString const path = directory.filePath(QStringLiteral("cancelled.pdf"));
    QSignalSpy exported(m_reader.get(), &AbstractTextReader::exportBytesToPdfFile);
    int measuring = 0;
    std::unique_ptr<ModalAnswer> const measuringAnswer = AwaitMeasuringDialog(measuring);
    QStringList asked;
    std::unique_ptr<ModalAnswer> const asTextAnswer = AnswerPrintAsText(asked);
    PrintCancel const cancel(whilePainted);
    PrintDialogsAnswer const answer(path);
    QVERIFY(QMetaObject::invokeMethod(m_reader.get(), "exportToPdfFile", Q_ARG(QString, QStringLiteral("x"))));

    QList<PrintProgress::Step> const steps = cancel.steps();
    QVERIFY(cancel.cancelledAt() >= 0);
    // Where it was cancelled is the last step it came to.
    QCOMPARE(steps.size(), cancel.cancelledAt() + 1);
    QCOMPARE(steps.last().painting, whilePainted);
    QCOMPARE(exported.count(), 0);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(directory.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestTextReader::printerTakesNoPageBack_data()
{
    QTest::addColumn<bool>("whilePainted");

    QTest::newRow("cancelled while laid out") << false;
    QTest::newRow("cancelled once pages went") << true;
}

// A print on a printer cancelled once pages were painted has sent them: the
// printer takes no job back, and the print is counted. Cancelled while it
// is laid out, it sends and counts nothing. The printer is a print
// scheduler of the test's own, which keeps what it is sent.
void TestTextReader::printerTakesNoPageBack()
{
    QFETCH(bool, whilePainted);

    PrintScheduler const scheduler(m_printing);
    QVERIFY2(scheduler.isRunning(), qPrintable(scheduler.error()));
    GateProbe const probe(testsupport::ScriptedProbe());
    // A word a page, the first after a table, which the cheap rule leaves
    // to the probe; the pages within the limit.
    QString body =
        ProbeMarker(QStringLiteral("screen cpu 5")) + QStringLiteral("<table><tr><td>Plan</td></tr></table>");
    for (int index = 0; index < 6; ++index) {
        body += QStringLiteral("<p style=\"page-break-after:always\">%1</p>").arg(LineWord(index));
    }
    m_reader->setHtml(body + QStringLiteral("<p>probe:print cpu 5;</p>"));
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));

    QSignalSpy printed(m_reader.get(), &AbstractTextReader::printBytes);
    int measuring = 0;
    std::unique_ptr<ModalAnswer> const measuringAnswer = AwaitMeasuringDialog(measuring);
    PrintCancel const cancel(whilePainted);
    QString printer;
    ModalAnswer const printAnswer([](QWidget* window) { return qobject_cast<QPrintDialog*>(window) != nullptr; },
                                  [&printer](QWidget* window) {
                                      QPrintDialog* const dialog = qobject_cast<QPrintDialog*>(window);
                                      printer =
                                          dialog->findChild<QComboBox*>(QStringLiteral("printers"))->currentText();
                                      dialog->accept();
                                  },
                                  ModalAnswer::Repeat::NextWindow);
    QVERIFY(QMetaObject::invokeMethod(m_reader.get(), "print", Q_ARG(QString, QString())));

    QCOMPARE(printer, PrintScheduler::Queue);
    QVERIFY(cancel.cancelledAt() >= 0);
    QCOMPARE(printed.count(), whilePainted ? 1 : 0);
    QStringList const jobs = scheduler.jobDocuments();
    QCOMPARE(jobs.size(), whilePainted ? 1 : 0);
    if (whilePainted) {
        QCOMPARE(testsupport::PrintedWords(testsupport::PdfPages(jobs.first())),
                 (QStringList{QStringLiteral("Plan"), LineWord(0), LineWord(1)}));
    }
}

void TestTextReader::printPastWhatQtHoldsHoldsItsWholeText_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QPageLayout>("pages");
    QTest::addColumn<bool>("scripted");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("cheap");
    // What the user is told: asked first, or told after the print.
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("told");

    // 53 million pixels of pages at 1,200 dots per inch, 800 of them, in
    // one paragraph, which Qt's layout wraps round to a height and a count
    // of pages below nothing: its print would be a blank page.
    int const letters = 800;
    QString const tall = testsupport::TallLinesBody(letters);
    QStringList const tallWords = testsupport::TallLinesWords(letters);
    QStringList const askedFirst{PrintAsTextQuestion.arg(ItemTooTallToPrint)};
    QStringList const toldAfter{PrintedAsTextLine};
    QTest::newRow("measured by the probe")
        << tall << tallWords << testsupport::TallLinesPage() << false << false << false << askedFirst << QStringList();
    // The probe's answer for pages stands in the text, which the document
    // printed keeps: the print itself finds the layout past what Qt holds.
    QString const letThrough =
        ProbeMarker(QStringLiteral("screen cpu 5")) + tall + QStringLiteral("<p>probe:print cpu 5;</p>");
    QStringList const letThroughWords = tallWords + QStringList{"probe:print", "cpu", "5;"};
    QTest::newRow("let through by the probe") << letThrough << letThroughWords << testsupport::TallLinesPage() << true
                                              << false << false << QStringList() << toldAfter;
    QTest::newRow("its selection, let through by the probe")
        << letThrough << letThroughWords << testsupport::TallLinesPage() << true << true << false << QStringList()
        << toldAfter;
    // A body the cheap rule passes as it stands: runs of letters at 72
    // points on pages of B8, 62 mm wide, a letter a line and a page, some
    // 6.3 million pixels at 1,200 dots per inch, past the height a body may
    // be printed formatted at.
    QStringList runs;
    for (int index = 0; index < 8; ++index) {
        runs << testsupport::TallLinesWords(200).mid(1).join(QString());
    }
    QString const cheap = QStringLiteral("<p style=\"font-size:72pt\"><span style=\"font-size:8pt\">tiny</span> ")
        + runs.join(QLatin1Char(' ')) + QStringLiteral("</p>");
    QPageLayout const narrow(QPageSize(QPageSize::B8), QPageLayout::Portrait, QMarginsF(2, 2, 2, 2),
                             QPageLayout::Millimeter);
    QTest::newRow("passed by the cheap rule") << cheap << QStringList{QStringLiteral("tiny")} + runs << narrow << false
                                              << false << true << QStringList() << toldAfter;
}

// A body an item of which, laid out on the pages printed, goes past what
// Qt's lengths hold, or past the height a body may be printed formatted at,
// is printed as its text alone, whole: read back, every page holds text,
// and all of it is there, in order. However the print was let through
// before it: not by the probe, measured or not, nor by the cheap rule. The
// user is asked first where the probe found it, and told after the print
// where only the print did.
void TestTextReader::printPastWhatQtHoldsHoldsItsWholeText()
{
    QFETCH(QString, body);
    QFETCH(QStringList, words);
    QFETCH(QPageLayout, pages);
    QFETCH(bool, scripted);
    QFETCH(bool, selection);
    QFETCH(bool, cheap);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, told);

    std::unique_ptr<GateProbe> const stand =
        scripted ? std::make_unique<GateProbe>(testsupport::ScriptedProbe()) : nullptr;
    m_reader->setHtml(body);
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Formatted);
    if (selection) {
        selectRange(*m_reader, 0, m_reader->document()->characterCount() - 1);
    }

    QString const path = m_directory.filePath(QStringLiteral("past.pdf"));
    QFile::remove(path);
    QSignalSpy printed(m_reader.get(), &AbstractTextReader::printBytes);
    PrintWaits waits;
    QStringList asking;
    std::unique_ptr<ModalAnswer> const asTextAnswer = AnswerPrintAsText(asking);
    QStringList telling;
    std::unique_ptr<ModalAnswer> const printedAnswer = AnswerPrintedAsText(telling);
    ModalAnswer const printAnswer(
        [](QWidget* window) { return qobject_cast<QPrintDialog*>(window) != nullptr; },
        [&](QWidget* window) {
            QPrintDialog* const dialog = qobject_cast<QPrintDialog*>(window);
            if (selection) {
                dialog->findChild<QRadioButton*>(QStringLiteral("printSelection"))->setChecked(true);
            }
            printToFileOn(dialog, path, pages);
        },
        ModalAnswer::Repeat::NextWindow);
    QVERIFY(QMetaObject::invokeMethod(m_reader.get(), "print", Q_ARG(QString, QString())));

    QCOMPARE(printAnswer.answered(), 1);
    QCOMPARE(asking, asked);
    QCOMPARE(telling, told);
    QCOMPARE(printed.count(), 1);
    // A body the cheap rule passes is printed at once, its progress unseen.
    QCOMPARE(waits.progress.isEmpty(), cheap);
    QStringList const printedPages = testsupport::PdfPages(path);
    QVERIFY(!printedPages.isEmpty());
    QCOMPARE(testsupport::PagesWithoutText(printedPages), QList<int>());
    QCOMPARE(printedText(printedPages), words.join(QString()));
    // The text alone: the small word as tall as the next.
    qreal const tiny = wordHeight(path, QStringLiteral("tiny"));
    qreal const next = wordHeight(path, testsupport::PrintedWords(printedPages).value(1));
    QVERIFY2(tiny > 0 && qAbs(next - tiny) < tiny / 4, qPrintable(QString("%1 %2").arg(tiny).arg(next)));
}

void TestTextReader::printedRangeIsThePagesAskedFor_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("inParts");
    // Where the range ends: on the page before the last, or, for a text in
    // parts, on the last page of the first part or on the first of the
    // second.
    QTest::addColumn<int>("rangeEnd");

    // At 1,000 points on pages of B0, three paragraphs a page.
    QTest::newRow("formatted") << ProbeMarker(QStringLiteral("screen cpu 5")) + LinesBody(40)
            + QStringLiteral("<p>probe:print cpu 5;</p>")
                               << false << int(RangeEnd::BeforeTheLastPage);
    // Its text in two parts, the first of some 60 pages, each starting on a
    // page of its own; a table leaves the body to the probe, which finds it
    // over the limits on the pages too.
    QString const inParts = testsupport::ProbedBody(ProbeMarker(QStringLiteral("cpu 99999"))) + LinesBody(250);
    QTest::newRow("its text, in parts") << inParts << true << int(RangeEnd::BeforeTheLastPage);
    QTest::newRow("its text, to the end of its first part") << inParts << true << int(RangeEnd::AtAPartsEnd);
    QTest::newRow("its text, to the start of its second part") << inParts << true << int(RangeEnd::AfterAPartsEnd);
}

// A print of a range of pages holds those pages exactly, numbered as in
// the whole print: read back, each as the whole print's page of that
// number, from the first of the range to its last, across the parts a text
// is printed in, and up to the end of a part or the start of the next,
// where the print stops laying its parts out.
void TestTextReader::printedRangeIsThePagesAskedFor()
{
    QFETCH(QString, body);
    QFETCH(bool, inParts);
    QFETCH(int, rangeEnd);

    GateProbe const probe(testsupport::ScriptedProbe());
    m_reader->document()->setDefaultFont(QFont(QStringLiteral("Verdana"), 1000));
    m_reader->setHtml(body);
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QCOMPARE(FormOf(*m_reader), inParts ? TextDocument::BodyForm::TextOnly : TextDocument::BodyForm::Formatted);
    QPageLayout const tall = testsupport::TallLinesPage();
    auto const print = [this, &tall](QString const& path, int from, int to) {
        PrintPagesToFile(*m_reader, path, tall, from, to);
    };

    QString const wholePath = m_directory.filePath(QStringLiteral("whole.pdf"));
    print(wholePath, 0, 0);
    QStringList const whole = testsupport::PdfPages(wholePath);
    QVERIFY2(whole.size() >= 5, qPrintable(QString::number(whole.size())));
    int const from = 2;
    int to = whole.size() - 1;
    if (inParts) {
        // A part ends on a page short of the first's text, within the range.
        auto const wordsOn = [&whole](int page) { return whole.at(page - 1).count(QLatin1Char(' ')); };
        int partEnd = 0;
        for (int page = from; page < whole.size() - 1 && partEnd == 0; ++page) {
            partEnd = wordsOn(page) < wordsOn(1) ? page : 0;
        }
        QVERIFY(partEnd > 0);
        if (rangeEnd == int(RangeEnd::AtAPartsEnd)) {
            to = partEnd;
        } else if (rangeEnd == int(RangeEnd::AfterAPartsEnd)) {
            to = partEnd + 1;
        }
    }

    QString const rangePath = m_directory.filePath(QStringLiteral("range.pdf"));
    QSignalSpy printed(m_reader.get(), &AbstractTextReader::printBytes);
    print(rangePath, from, to);
    QCOMPARE(printed.count(), 1);
    QCOMPARE(testsupport::PdfPages(rangePath), whole.mid(from - 1, to - from + 1));
}

void TestTextReader::rangeWithoutPagesSaysSo_data()
{
    QTest::addColumn<QString>("body");

    QTest::newRow("formatted") << ProbeMarker(QStringLiteral("screen cpu 5")) + LinesBody(40)
            + QStringLiteral("<p>probe:print cpu 5;</p>");
    QTest::newRow("its text") << testsupport::ProbedBody(ProbeMarker(QStringLiteral("cpu 99999"))) + LinesBody(40);
}

// A range of pages past the last page of the print says so, naming the
// pages chosen and the last the print has: nothing is written, not even a
// blank page, and nothing is counted.
void TestTextReader::rangeWithoutPagesSaysSo()
{
    QFETCH(QString, body);

    GateProbe const probe(testsupport::ScriptedProbe());
    m_reader->document()->setDefaultFont(QFont(QStringLiteral("Verdana"), 1000));
    m_reader->setHtml(body);
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QPageLayout const tall = testsupport::TallLinesPage();
    QString const path = m_directory.filePath(QStringLiteral("pages.pdf"));
    QFile::remove(path);
    QSignalSpy printed(m_reader.get(), &AbstractTextReader::printBytes);
    auto const print = [this, &tall, &path](int from, int to) { PrintPagesToFile(*m_reader, path, tall, from, to); };
    print(0, 0);
    int const pages = testsupport::PdfPages(path).size();
    QVERIFY2(pages >= 5, qPrintable(QString::number(pages)));
    QVERIFY(QFile::remove(path));
    printed.clear();

    ModalBoxCloser const closer;
    print(pages + 1, pages + 2);

    QCOMPARE(closer.texts(),
             QStringList{QStringLiteral("Pages %1 to %2 were chosen, but the print ends at page %3: "
                                        "nothing was printed.")
                             .arg(pages + 1)
                             .arg(pages + 2)
                             .arg(pages)});
    QVERIFY(!QFile::exists(path));
    QCOMPARE(printed.count(), 0);
}

void TestTextReader::printAsItsTextIsAskedFirst_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("body");
    // Whether the window shows it as its text.
    QTest::addColumn<bool>("shownAsText");
    // Whether there is a probe to measure it on the pages; and whether it
    // is measured there at all.
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("cancel");

    // What the probe says of the body on the screen and on the pages.
    auto const probed = [](QString const& screen, QString const& print) {
        return testsupport::ProbedBody(ProbeMarker(QStringLiteral("screen ") + screen))
            + QStringLiteral("<p><span style=\"font-size:40pt\">Big</span> probe:print %1;</p>").arg(print);
    };
    QString const export_ = QStringLiteral("exportToPdfFile");
    QString const formatted = QStringLiteral("cpu 5");
    QString const tooTall = QStringLiteral("height 5000000");
    QTest::newRow("over the probe's time") << export_ << probed(formatted, QStringLiteral("cpu 20000")) << false << true
                                           << true << TooComplexToPrint << false;
    QTest::newRow("over the probe's memory") << export_ << probed(formatted, QStringLiteral("out of memory")) << false
                                             << true << true << TooComplexToPrint << false;
    QTest::newRow("an item too tall") << export_ << probed(formatted, tooTall) << false << true << true
                                      << ItemTooTallToPrint << false;
    QTest::newRow("not checked") << export_ << probed(formatted, QString()) << false << false << true
                                 << NotCheckedForPrint << false;
    // A body shown as its text asks as one shown formatted.
    QString const textOnScreen = QStringLiteral("cpu 99999");
    QTest::newRow("shown as its text, over the probe's time")
        << export_ << probed(textOnScreen, QStringLiteral("cpu 20000")) << true << true << true << TooComplexToPrint
        << false;
    QTest::newRow("shown as its text, not checked")
        << export_ << probed(textOnScreen, QString()) << true << false << true << NotCheckedForPrint << false;
    // Known to be over the limits without measuring it: not measured on
    // the pages either.
    QString const farOver =
        testsupport::OverBudgetBody(QStringLiteral("<span style=\"font-size:40pt\">Big</span> Ann"));
    QTest::newRow("shown as its text, far over the budget")
        << export_ << farOver << true << true << false << TooComplexToPrint << false;
    QTest::newRow("shown as its text, far over the budget, cancelled")
        << export_ << farOver << true << true << false << TooComplexToPrint << true;
    for (char const* operation : {"exportToPdfFile", "print", "printPreview"}) {
        QTest::addRow("%s, cancelled", operation) << QString::fromLatin1(operation) << probed(formatted, tooTall)
                                                  << false << true << true << ItemTooTallToPrint << true;
        QTest::addRow("%s, shown as its text, cancelled", operation)
            << QString::fromLatin1(operation) << probed(textOnScreen, tooTall) << true << true << true
            << ItemTooTallToPrint << true;
    }
}

// A body that would print as its text asks first, before anything is
// printed, saying why, whether the window shows it formatted or as its
// text: printed as its text once the user agrees, it is counted, and says
// nothing more after; cancelled, nothing is printed, written or counted,
// and a preview closes. A body known to be over the limits from its
// estimate alone is not measured on the pages, and asks all the same.
void TestTextReader::printAsItsTextIsAskedFirst()
{
    QFETCH(QString, operation);
    QFETCH(QString, body);
    QFETCH(bool, shownAsText);
    QFETCH(bool, checked);
    QFETCH(bool, measured);
    QFETCH(QString, reason);
    QFETCH(bool, cancel);

    auto scripted = std::make_unique<GateProbe>(testsupport::ScriptedProbe());
    m_reader->setHtml(body);
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QCOMPARE(FormOf(*m_reader), shownAsText ? TextDocument::BodyForm::TextOnly : TextDocument::BodyForm::Formatted);
    // A probe that cannot be started checks nothing.
    std::unique_ptr<GateProbe> const missing =
        checked ? nullptr : std::make_unique<GateProbe>(m_directory.filePath(QStringLiteral("no such probe")));
    int const served = checked ? ServedByProbe() : 0;

    QString const path = m_directory.filePath(QStringLiteral("asked.pdf"));
    QFile::remove(path);
    PrintWatch watch(*m_reader, cancel);
    int previewsShown = 0;
    PrintDialogsAnswer const answer(path, [&previewsShown](QWidget* window) {
        ++previewsShown;
        PrintFromPreview(window);
    });
    QVERIFY(QMetaObject::invokeMethod(m_reader.get(), operation.toLatin1().constData(),
                                      Q_ARG(QString, QStringLiteral("x"))));

    QCOMPARE(watch.asked, QStringList{PrintAsTextQuestion.arg(reason)});
    QCOMPARE(watch.told, QStringList());
    QCOMPARE(QFile::exists(path), !cancel);
    QCOMPARE(watch.counted(), cancel ? 0 : 1);
    QCOMPARE(watch.waits.progress.isEmpty(), cancel);
    QCOMPARE(previewsShown, cancel ? 0 : int(operation == QLatin1String("printPreview")));
    if (!measured) {
        // Only the probe's count itself since.
        QCOMPARE(watch.waits.measuring, 0);
        QCOMPARE(ServedByProbe(), served + 1);
    }
    if (!cancel) {
        // The text alone: the large word as tall as the others.
        qreal const big = wordHeight(path, QStringLiteral("Big"));
        qreal const ann = wordHeight(path, QStringLiteral("Ann"));
        QVERIFY2(ann > 0 && big < 2 * ann, qPrintable(QString("%1 %2").arg(big).arg(ann)));
    }
}

void TestTextReader::selectionIsMeasuredAsPrinted_data()
{
    // What the probe says of the body on the screen.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("outside");
    QTest::addColumn<QString>("selected");
    // Why the print asks first, if it does.
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("cancel");

    QString const formatted = QStringLiteral("cpu 5");
    QString const over = QStringLiteral("cpu 20000");
    QTest::newRow("the selection over the limits") << formatted << formatted << over << TooComplexToPrint << false;
    QTest::newRow("the rest over the limits") << formatted << over << formatted << QString() << false;
    // Selected in the text shown, within the limits or not.
    QString const text = QStringLiteral("cpu 99999");
    QTest::newRow("selected in a body shown as its text")
        << text << formatted << formatted << SelectionOfTextToPrint << false;
    QTest::newRow("selected in a body shown as its text, cancelled")
        << text << formatted << formatted << SelectionOfTextToPrint << true;
}

// What is printed of a body is what is measured on the pages: the
// selection alone, where the user chose to print that. Over the limits it
// asks first; within them it prints formatted, whatever the rest of the
// body would. A selection made in a body shown as its text is of that text,
// whose place in the body's markup is not known: it asks first too, and
// prints the text selected once the user agrees, or nothing.
void TestTextReader::selectionIsMeasuredAsPrinted()
{
    QFETCH(QString, screen);
    QFETCH(QString, outside);
    QFETCH(QString, selected);
    QFETCH(QString, reason);
    QFETCH(bool, cancel);

    GateProbe const probe(testsupport::ScriptedProbe());
    QString const before = QStringLiteral("<p>Outside probe:print %1;</p>").arg(outside);
    m_reader->setHtml(ProbeMarker(QStringLiteral("screen ") + screen) + before
                      + QStringLiteral("<p><span style=\"font-size:40pt\">Plan</span> probe:print %1;</p>"
                                       "<table border=\"1\"><tr><td>Budget</td><td>Ann</td></tr></table>")
                            .arg(selected));
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    bool const shownAsText = screen != QLatin1String("cpu 5");
    QCOMPARE(FormOf(*m_reader), shownAsText ? TextDocument::BodyForm::TextOnly : TextDocument::BodyForm::Formatted);
    // From the second paragraph to the end, its table too.
    int const second = m_reader->document()->firstBlock().next().position();
    selectRange(*m_reader, second, m_reader->document()->characterCount() - 1);

    QString const path = m_directory.filePath(QStringLiteral("selected.pdf"));
    QFile::remove(path);
    QSignalSpy printed(m_reader.get(), &AbstractTextReader::printBytes);
    PrintWaits waits;
    QStringList asking;
    std::unique_ptr<ModalAnswer> const asTextAnswer = AnswerPrintAsText(asking, cancel);
    ModalAnswer const printAnswer(
        [](QWidget* window) { return qobject_cast<QPrintDialog*>(window) != nullptr; },
        [&](QWidget* window) {
            QPrintDialog* const dialog = qobject_cast<QPrintDialog*>(window);
            dialog->findChild<QRadioButton*>(QStringLiteral("printSelection"))->setChecked(true);
            printToFile(dialog, path);
        },
        ModalAnswer::Repeat::NextWindow);
    QVERIFY(QMetaObject::invokeMethod(m_reader.get(), "print", Q_ARG(QString, QString())));

    QCOMPARE(asking, reason.isEmpty() ? QStringList() : QStringList{PrintAsTextQuestion.arg(reason)});
    QCOMPARE(printed.count(), cancel ? 0 : 1);
    QCOMPARE(QFile::exists(path), !cancel);
    if (cancel) {
        return;
    }
    QString const text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Budget")) && !text.contains(QStringLiteral("Outside")), qPrintable(text));
    // The large word larger than the others where formatted.
    qreal const plan = wordHeight(path, QStringLiteral("Plan"));
    qreal const budget = wordHeight(path, QStringLiteral("Budget"));
    QVERIFY2(budget > 0, qPrintable(text));
    QCOMPARE(plan > 2 * budget, reason.isEmpty());
}

void TestTextReader::bodyShownAsItsTextPrintsFormatted_data()
{
    QTest::addColumn<QString>("operation");
    // What the stand-in probe says of the body on the window's screen, and
    // whether the window lets the user edit it.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("offered");
    // The line over the text then; none for a body still being measured.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("points");

    struct Verdict
    {
        char const* name;
        QString screen;
        bool offered;
        QString line;
    };
    QString const tooSlow = ProbeMarker(QStringLiteral("screen cpu 99999"));
    QVector<Verdict> const verdicts{
        {"too slow to lay out on the screen", tooSlow, false, TooComplexLine},
        {"too slow to edit", ProbeMarker(QStringLiteral("screen edit 100")), true, TooCostlyToEditLine},
        {"a screen too costly to paint", ProbeMarker(QStringLiteral("screen paint 5000")), false, TooComplexLine},
        {"too tall for a screen", ProbeMarker(QStringLiteral("screen height 9000000")), false, TooComplexLine},
        {"still measured for the screen", ProbeMarker(QStringLiteral("screen wait 2000")) + tooSlow, false, QString()},
    };
    for (Verdict const& verdict : verdicts) {
        for (char const* operation : {"exportToPdfFile", "print", "printPreview"}) {
            QTest::addRow("%s, %s", verdict.name, operation)
                << QString::fromLatin1(operation) << verdict.screen << verdict.offered << verdict.line << 30 << 10;
        }
    }
    // Past the height a print reaches in one piece: printed in parts.
    QTest::newRow("too slow to edit, long")
        << QStringLiteral("exportToPdfFile") << ProbeMarker(QStringLiteral("screen edit 100")) << true
        << TooCostlyToEditLine << 900 << 40;
}

// What a print, its preview or a PDF export makes of a body does not depend
// on what the window's screen made of it: a body the window shows as its
// text, whatever the window found too costly (its layout, the paint of a
// screen, an edit at each key, its height), or still measures, is printed
// from the body given, measured on its pages by the probe as a body shown
// formatted is (the real probe, once the window's verdict is in), and
// printed formatted, in parts where it is long, asking nothing. Read back,
// every page holds its words: each item of the list numbered, the cells of
// its tables, in order, and the bold words in a bold font.
void TestTextReader::bodyShownAsItsTextPrintsFormatted()
{
    QFETCH(QString, operation);
    QFETCH(QString, screen);
    QFETCH(bool, offered);
    QFETCH(QString, line);
    QFETCH(int, items);
    QFETCH(int, points);

    auto scripted = std::make_unique<GateProbe>(testsupport::ScriptedProbe());
    m_reader->document()->setDefaultFont(QFont(QStringLiteral("Verdana"), points));
    m_reader->setFormattingOffered(offered);
    m_reader->resize(500, 300);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    QString const report = ReportBody(items);
    m_reader->setHtml(screen + report);
    if (line.isEmpty()) {
        QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Pending);
    } else {
        QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
        QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::TextOnly);
        QCOMPARE(TextOnlyLine(*m_reader)->text(), line);
        // The pages measured by the program's own probe.
        scripted.reset();
    }

    QString const path = m_directory.filePath(QStringLiteral("shownastext.pdf"));
    QFile::remove(path);
    PrintWatch watch(*m_reader);
    PrintDialogsAnswer const answer(path);
    QVERIFY(QMetaObject::invokeMethod(m_reader.get(), operation.toLatin1().constData(),
                                      Q_ARG(QString, QStringLiteral("x"))));

    QCOMPARE(watch.asked, QStringList());
    QCOMPARE(watch.told, QStringList());
    QCOMPARE(watch.counted(), 1);
    QStringList const pages = testsupport::PdfPages(path);
    QVERIFY(!pages.isEmpty());
    QCOMPARE(testsupport::PagesWithoutText(pages), QList<int>());
    QCOMPARE(testsupport::PrintedWords(pages), testsupport::WordsOfTheWhole(report));
    QVERIFY(testsupport::HasBoldFont(path));
    if (items > 100) {
        // Its pages laid out one below the other reach past the height.
        qreal const pageHeight = QPrinter(QPrinter::HighResolution).pageLayout().paintRectPixels(1200).height();
        QVERIFY2(pages.size() * pageHeight > bodygate::BodyGate::MaximumPrintHeight,
                 qPrintable(QString::number(pages.size())));
    }
    // The window shows it as it did.
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::TextOnly);
}

// A text too long for a window at its width goes in a piece at a time,
// the window answering between pieces, up to a height well within what a
// layout finishes; the line says only its beginning is shown, and an
// export of the text holds all of it, while it goes in and after.
void TestTextReader::textOfAnyLengthGoesInInPiecesUpToAHeight()
{
    // Lines of a large font, a letter to a line: the height comes soon.
    m_reader->document()->setDefaultFont(QFont(QStringLiteral("Verdana"), 200));
    m_reader->resize(80, 400);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    QString const body = testsupport::OverBudgetBody(QStringLiteral("Plan"));
    QTextDocument whole;
    whole.setHtml(bodygate::Bounded(body, bodygate::Layout::Measured).text);
    QString const wholeText = whole.toPlainText();

    QString const path = m_directory.filePath(QStringLiteral("whole.txt"));
    QSignalSpy exported(m_reader.get(), &AbstractTextReader::exportBytesToTextFile);
    ModalAnswer const fileAnswer([](QWidget* window) { return qobject_cast<QFileDialog*>(window) != nullptr; },
                                 [&](QWidget* window) { saveAs(qobject_cast<QFileDialog*>(window), path); },
                                 ModalAnswer::Repeat::EveryWindow);
    auto const exportsTheWholeText = [&] {
        QFile::remove(path);
        exported.clear();
        QVERIFY(QMetaObject::invokeMethod(m_reader.get(), "exportToTextFile", Q_ARG(QString, QStringLiteral("x"))));
        QCOMPARE(exported.count(), 1);
        QCOMPARE(exported.first().first().toUInt(), uint(wholeText.size()));
        QCOMPARE(QString::fromUtf8(fileContents(path)), wholeText);
    };

    m_reader->setHtml(body);
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::TextOnly);
    // A piece is in at once, the rest from the event loop.
    QVERIFY2(m_reader->toPlainText().size() < wholeText.size() / 10,
             qPrintable(QString::number(m_reader->toPlainText().size())));
    exportsTheWholeText();
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));

    auto const* const shown = qobject_cast<TextDocument const*>(m_reader->document());
    QVERIFY(shown->isTextCut());
    qreal const height = m_reader->document()->documentLayout()->documentSize().height();
    QVERIFY2(height > 1000000 && height < 8388607 / 2, qPrintable(QString::number(height)));
    QString const shownText = m_reader->toPlainText();
    QVERIFY(shownText.size() < wholeText.size());
    QVERIFY(wholeText.startsWith(shownText));
    QCOMPARE(TextOnlyLine(*m_reader)->text(), TooComplexLine + QLatin1Char(' ') + BeginningShown);
    exportsTheWholeText();
}

void TestTextReader::textGoesInAFewMillisecondsAtATime_data()
{
    QTest::addColumn<int>("pointSize");

    QTest::newRow("the documents' own font") << 10;
    QTest::newRow("a small font") << 6;
}

// However little height a line of the font adds, a text goes in at most
// 8192 UTF-16 units at a time, each a few milliseconds of layout, the
// window answering in between: in an ordinary font, the height that each
// may add would let in many more.
void TestTextReader::textGoesInAFewMillisecondsAtATime()
{
    QFETCH(int, pointSize);
    m_reader->document()->setDefaultFont(QFont(QStringLiteral("Verdana"), pointSize));
    m_reader->resize(400, 300);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    QString const body = testsupport::OverBudgetBody(QStringLiteral("Plan"));
    QTextDocument whole;
    whole.setHtml(bodygate::Bounded(body, bodygate::Layout::Measured).text);
    QString const wholeText = whole.toPlainText();
    QSignalSpy changes(m_reader->document(), &QTextDocument::contentsChange);

    m_reader->setHtml(body);
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QCOMPARE(m_reader->toPlainText(), wholeText);
    int additions = 0;
    int largest = 0;
    for (QList<QVariant> const& change : changes) {
        int const added = change.at(2).toInt();
        additions += added > 0 ? 1 : 0;
        largest = qMax(largest, added);
    }
    // What starts a paragraph adds its break too.
    QVERIFY2(largest <= 8192 + 1, qPrintable(QString::number(largest)));
    QVERIFY2(additions >= wholeText.size() / 8192, qPrintable(QString::number(additions)));
}

void TestTextReader::measuredBodyKeepsTheWidthItWasMeasuredAt_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<int>("newWidth");
    QTest::addColumn<bool>("takesTheNewWidth");

    QTest::newRow("left at its width") << QString() << 0 << false;
    QTest::newRow("narrowed, within the limits narrower") << QString() << 220 << true;
    QTest::newRow("narrowed, over the limits narrower")
        << ProbeMarker(QStringLiteral("narrower 250 cpu 99999")) << 220 << false;
    QTest::newRow("widened") << ProbeMarker(QStringLiteral("narrower 250 cpu 99999")) << 420 << true;
}

// A body measured at the width its widget shows it at is laid out at that
// width, and at no other until it is measured there: narrowed, it keeps
// its width, and takes the narrower one only once the probe laid it out
// there within the limits.
void TestTextReader::measuredBodyKeepsTheWidthItWasMeasuredAt()
{
    QFETCH(QString, marker);
    QFETCH(int, newWidth);
    QFETCH(bool, takesTheNewWidth);

    GateProbe const probe(testsupport::ScriptedProbe());
    m_reader->resize(320, 300);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    int const measured = TextWidthOf(*m_reader);
    m_reader->setHtml(testsupport::ProbedBody(marker));
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Formatted);
    QCOMPARE(m_reader->lineWrapMode(), QTextEdit::FixedPixelWidth);
    QCOMPARE(m_reader->lineWrapColumnOrWidth(), measured);
    QCOMPARE(m_reader->document()->textWidth(), qreal(measured));
    if (newWidth == 0) {
        return;
    }

    m_reader->resize(newWidth, 300);
    QTest::qWait(0);
    int const resized = TextWidthOf(*m_reader);
    QVERIFY(resized != measured);
    if (takesTheNewWidth) {
        QTRY_COMPARE_WITH_TIMEOUT(m_reader->document()->textWidth(), qreal(resized), 30000);
        QCOMPARE(m_reader->lineWrapColumnOrWidth(), resized);
    } else {
        QTest::qWait(2000);
        QCOMPARE(m_reader->document()->textWidth(), qreal(measured));
    }
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Formatted);
}

void TestTextReader::measuredBodyIsLaidOutOncePerMeasurement_data()
{
    QTest::addColumn<QString>("marker");

    QTest::newRow("measured at once") << QString();
    QTest::newRow("measured while its text shows") << ProbeMarker(QStringLiteral("wait 600"));
}

// The probe measures one layout of a body; the window lays it out once,
// at the width measured, whatever the line over a text and the scroll bar
// do meanwhile; at another width, measured there, once more.
void TestTextReader::measuredBodyIsLaidOutOncePerMeasurement()
{
    QFETCH(QString, marker);

    GateProbe const probe(testsupport::ScriptedProbe());
    m_reader->resize(400, 300);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    LayoutPasses const passes(*m_reader->document());
    // Taller than the window.
    QString const body =
        marker + testsupport::ProbedBody(QString()) + QStringLiteral("<p>lorem ipsum dolor sit amet</p>").repeated(200);
    QSignalSpy textShown(qobject_cast<TextDocument*>(m_reader->document()), &TextDocument::textPut);
    m_reader->setHtml(body);
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Formatted);
    QTest::qWait(300);
    QVERIFY(m_reader->verticalScrollBar()->isVisible());
    int const shown = passes.count();
    // Its text, where it was shown while the body was measured, and the
    // body. A loaded machine may start the probe too late for a body
    // measured at once to come before its text.
    QVERIFY(marker.isEmpty() || textShown.count() == 1);
    QCOMPARE(shown, 1 + textShown.count());

    m_reader->resize(300, 300);
    int const resized = TextWidthOf(*m_reader);
    QTRY_COMPARE_WITH_TIMEOUT(m_reader->document()->textWidth(), qreal(resized), 30000);
    QTest::qWait(300);
    QCOMPARE(passes.count(), shown + 1);
}

void TestTextReader::bodyFollowsTheWidthOnceTheResizingStops_data()
{
    QTest::addColumn<bool>("textOnly");
    QTest::addColumn<int>("step");

    QTest::newRow("shown formatted, narrowed") << false << -20;
    QTest::newRow("shown formatted, widened") << false << 20;
    QTest::newRow("its text, narrowed") << true << -20;
    QTest::newRow("its text, widened") << true << 20;
}

// A widget resized many times in a row, as a splitter dragged resizes it,
// has its body take the width the resizing stops at, and no other on the
// way: a body shown formatted is measured and laid out there once, a while
// after the last resize; a text narrowed is put in again there once; a text
// widened is laid out there as it stands. A text is never measured.
void TestTextReader::bodyFollowsTheWidthOnceTheResizingStops()
{
    QFETCH(bool, textOnly);
    QFETCH(int, step);

    GateProbe const probe(testsupport::ScriptedProbe());
    m_reader->resize(400, 300);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    // Taller than the window.
    m_reader->setHtml(textOnly ? testsupport::OverBudgetBody(QStringLiteral("Plan"))
                               : testsupport::ProbedBody(QString())
                              + QStringLiteral("<p>lorem ipsum dolor sit amet</p>").repeated(200));
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QCOMPARE(m_reader->isShowingTextOnly(), textOnly);
    int const shownAt = TextWidthOf(*m_reader);
    QCOMPARE(m_reader->document()->textWidth(), qreal(shownAt));
    LayoutPasses const passes(*m_reader->document());
    Emptyings const emptyings(*m_reader->document());
    int const servedBefore = ServedByProbe();
    QVERIFY(servedBefore > 0);

    QVector<int> widths;
    for (int i = 1; i <= 5; ++i) {
        widths << m_reader->width() + i * step;
    }
    int const heldApart = DragWidth(*m_reader, widths);
    int const resized = TextWidthOf(*m_reader);
    QCOMPARE(resized, shownAt + 5 * step);
    // Well past the delay, and then as long as the probe takes.
    QTest::qWait(1000);
    QTRY_COMPARE_WITH_TIMEOUT(m_reader->document()->textWidth(), qreal(resized), 30000);
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QCOMPARE(m_reader->isShowingTextOnly(), textOnly);
    QCOMPARE(m_reader->lineWrapColumnOrWidth(), resized);
    // The measurements of the widget's body, between the two of the test.
    int const measured = ServedByProbe() - servedBefore - 1;
    QString const counts = QStringLiteral("held apart %1, measured %2, laid out %3, put in again %4")
                               .arg(heldApart)
                               .arg(measured)
                               .arg(passes.count())
                               .arg(emptyings.count());

    // A resize the machine held apart from the next for as long as the
    // delay may be followed on its own: the counts allow for it. (A
    // measurement then left behind ends the probe, which counts again.)
    if (textOnly) {
        QVERIFY2(measured == 0, qPrintable(counts));
        int const putAgain = step < 0 ? 1 : 0;
        QVERIFY2(emptyings.count() >= putAgain && emptyings.count() <= putAgain * (1 + heldApart), qPrintable(counts));
    } else {
        QVERIFY2(measured <= 1 + heldApart && (measured == 1 || heldApart > 0), qPrintable(counts));
        QVERIFY2(passes.count() >= 1 && passes.count() <= 1 + heldApart, qPrintable(counts));
        QVERIFY2(emptyings.count() == 0, qPrintable(counts));
    }
}

// Show Formatting lays out the body of the document shown: a window that
// shows its documents in turn offers each its own, and a document given no
// body offers nothing.
void TestTextReader::showFormattingLaysOutTheDocumentsOwnBody()
{
    GateProbe const probe(testsupport::ScriptedProbe());
    m_reader->setFormattingOffered(true);
    m_reader->resize(500, 300);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    // Over the limit of a window, within that of Show Formatting.
    auto const body = [](QString const& lead) {
        return QStringLiteral("<p>%1</p>").arg(lead) + ProbeMarker(QStringLiteral("cpu 5000"))
            + QStringLiteral("<table border=\"1\"><tr><td>%1 cell</td></tr></table>").arg(lead);
    };
    auto* const first = new TextDocument(m_reader.get());
    auto* const second = new TextDocument(m_reader.get());
    auto* const empty = new TextDocument(m_reader.get());
    m_reader->setDocument(first);
    m_reader->setHtml(body(QStringLiteral("Alpha")));
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    m_reader->setDocument(second);
    m_reader->setHtml(body(QStringLiteral("Beta")));
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));

    m_reader->setDocument(empty);
    QVERIFY(!ShowFormattingButton(*m_reader)->isVisible());
    QVERIFY(m_reader->showFormatting());
    QVERIFY(empty->isEmpty());

    m_reader->setDocument(first);
    QVERIFY(first->isTextOnly());
    QVERIFY(ShowFormattingButton(*m_reader)->isVisible());
    QVERIFY(m_reader->showFormatting());
    QCOMPARE(m_reader->document(), first);
    QVERIFY(!first->isTextOnly());
    QCOMPARE(first->toPlainText(), QStringLiteral("Alpha\nAlpha cell\n"));
    QCOMPARE(first->rootFrame()->childFrames().size(), 1);
    QVERIFY(second->isTextOnly());
    QCOMPARE(second->toPlainText(), QStringLiteral("Beta\nBeta cell"));

    m_reader->setDocument(second);
    QVERIFY(m_reader->showFormatting());
    QCOMPARE(second->toPlainText(), QStringLiteral("Beta\nBeta cell\n"));
    QCOMPARE(second->rootFrame()->childFrames().size(), 1);
}

void TestTextReader::editableWidgetBoundsWhatAnEditCosts_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("offeredAtLast");
    QTest::addColumn<bool>("formatted");

    QString const costly = ProbeMarker(QStringLiteral("edit 100"));
    QString const cheap = ProbeMarker(QStringLiteral("edit %1").arg(bodygate::BodyGate::EditingTimeLimit.count()));
    // Measured for two seconds, so that the widget changes meanwhile.
    QString const slowly = ProbeMarker(QStringLiteral("wait 2000"));
    QTest::newRow("read only") << "given" << costly << false << true;
    QTest::newRow("offered, then given, an edit within") << "offered, given" << cheap << true << true;
    QTest::newRow("offered, then given") << "offered, given" << costly << true << false;
    QTest::newRow("given, shown, then offered") << "given, shown, offered" << costly << true << false;
    QTest::newRow("given, then offered while measured") << "given, offered" << slowly + costly << true << false;
    QTest::newRow("offered and given, then no longer while measured")
        << "offered, given, withdrawn" << slowly + costly << false << true;
    QTest::newRow("shown read only, swapped out and back into an editable widget")
        << "given, shown, swapped, offered, swapped back" << costly << true << false;
}

// A widget that offers Show Formatting lets its user edit the body: every
// body it lays out is measured for what an edit costs there too (the
// request's editable mark), and one whose edit costs more than the limit
// is shown as its text only, under the line that says it would be too slow
// to edit, where a widget that only shows it shows it formatted.
// Whatever the order the window does things in, no body measured to be
// read only stays formatted once the widget offers Show Formatting: it is
// shown as a body given now, being measured, until measured for editing.
void TestTextReader::editableWidgetBoundsWhatAnEditCosts()
{
    QFETCH(QString, order);
    QFETCH(QString, marker);
    QFETCH(bool, offeredAtLast);
    QFETCH(bool, formatted);

    GateProbe const probe(testsupport::ScriptedProbe());
    m_reader->resize(500, 300);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    QString const body = testsupport::ProbedBody(marker);
    auto* const other = new TextDocument(m_reader.get());
    TextDocument* const own = qobject_cast<TextDocument*>(m_reader->document());
    QVERIFY(own);
    for (QString const& step : order.split(QStringLiteral(", "))) {
        if (step == QLatin1String("offered")) {
            m_reader->setFormattingOffered(true);
            // Editable from here on: formatted only where cheap at any
            // width, or measured for editing.
            auto const* const shown = qobject_cast<TextDocument const*>(m_reader->document());
            QVERIFY(shown->isTextOnly() || shown->layoutWidth() == 0 || shown->isMeasuredForEditing());
        } else if (step == QLatin1String("withdrawn")) {
            m_reader->setFormattingOffered(false);
        } else if (step == QLatin1String("given")) {
            m_reader->setHtml(body);
        } else if (step == QLatin1String("shown")) {
            QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
            QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Formatted);
        } else if (step == QLatin1String("swapped")) {
            m_reader->setDocument(other);
        } else if (step == QLatin1String("swapped back")) {
            m_reader->setDocument(own);
            QVERIFY(m_reader->isShowingTextOnly());
        } else {
            QFAIL(qPrintable(step));
        }
    }
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QCOMPARE(m_reader->document(), own);
    QCOMPARE(FormOf(*m_reader), formatted ? TextDocument::BodyForm::Formatted : TextDocument::BodyForm::TextOnly);
    QCOMPARE(m_reader->isShowingTextOnly(), !formatted);
    if (formatted) {
        QCOMPARE(m_reader->document()->toHtml("utf-8"), AsLaidOut(body));
        QCOMPARE(own->isMeasuredForEditing(), offeredAtLast);
    } else {
        QCOMPARE(m_reader->toPlainText(), ProbedText);
        QVERIFY(testsupport::ShowsTextOnlyNotice(m_reader.get()));
        QCOMPARE(TextOnlyLine(*m_reader)->text(), TooCostlyToEditLine);
    }
    QCOMPARE(ShowFormattingButton(*m_reader)->isVisible(), !formatted && offeredAtLast);
}

void TestTextReader::cheapBodyOpensEditableAtOnceWithShortParagraphsOnly_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<bool>("atOnce");

    int const longest = bodygate::MaximumCheapParagraph;
    QTest::newRow("read only, a long paragraph") << "given" << longest + 1 << true;
    QTest::newRow("offered, then given, paragraphs as long as allowed") << "offered, given" << longest << true;
    QTest::newRow("offered, then given, a long paragraph") << "offered, given" << longest + 1 << false;
    QTest::newRow("given, then offered, paragraphs as long as allowed") << "given, offered" << longest << true;
    QTest::newRow("given, then offered, a long paragraph") << "given, offered" << longest + 1 << false;
}

// A small plain body is laid out at once, at whatever width the widget
// has; where the user may edit it (the widget offers Show Formatting), only
// one whose paragraphs are all short: Qt lays out again, whole, the
// paragraph the cursor is in at each key and each blink, and a long one of
// costly letters costs too much at any width. Any other goes to the probe,
// which measures what an edit costs at the widget's width, in whichever
// order the window offers editing and gives the body (the document
// editor's gives it first). The stand-in probe finds every edit of this
// body too costly.
void TestTextReader::cheapBodyOpensEditableAtOnceWithShortParagraphsOnly()
{
    QFETCH(QString, order);
    QFETCH(int, paragraph);
    QFETCH(bool, atOnce);

    GateProbe const probe(testsupport::ScriptedProbe());
    m_reader->resize(500, 300);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    QString const text = QStringLiteral("a").repeated(paragraph);
    QString const body = QStringLiteral("<p>%1</p><p>%1</p>").arg(text) + ProbeMarker(QStringLiteral("edit 100"));
    QVERIFY(bodygate::IsTriviallyCheap(bodygate::Bounded(body, bodygate::Layout::Measured)));
    for (QString const& step : order.split(QStringLiteral(", "))) {
        if (step == QLatin1String("offered")) {
            m_reader->setFormattingOffered(true);
        } else {
            m_reader->setHtml(body);
        }
    }
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    auto const* const shown = qobject_cast<TextDocument const*>(m_reader->document());
    if (atOnce) {
        QCOMPARE(shown->form(), TextDocument::BodyForm::Formatted);
        // At any width.
        QCOMPARE(shown->layoutWidth(), 0);
        QCOMPARE(m_reader->toPlainText(), text + QLatin1Char('\n') + text);
        return;
    }
    QCOMPARE(shown->form(), TextDocument::BodyForm::TextOnly);
    QCOMPARE(TextOnlyLine(*m_reader)->text(), TooCostlyToEditLine);
}

void TestTextReader::longLayoutOnRequestRunsBehindADialog_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<double>("timeScale");
    QTest::addColumn<bool>("behindADialog");

    // Laid out in the probe longer than a body shown at once may take.
    QTest::newRow("longer than a body shown at once") << ProbeMarker(QStringLiteral("cpu 5000")) << 1.0 << true;
    QTest::newRow("just longer than a body shown at once") << ProbeMarker(QStringLiteral("cpu 1601")) << 1.0 << true;
    // Too slow for a tenth of the window's limit, then laid out at once.
    QTest::newRow("measured again, laid out in no time")
        << ProbeMarker(QStringLiteral("wait 1500")) + ProbeMarker(QStringLiteral("cpu 5")) << 0.1 << false;
}

// Show Formatting lays the body out in the window itself once it is
// measured: a layout that took the probe longer than a body shown at once
// may take is made behind a busy dialog, seen before the layout starts and
// gone after it; a quick one is made at once.
void TestTextReader::longLayoutOnRequestRunsBehindADialog()
{
    QFETCH(QString, marker);
    QFETCH(double, timeScale);
    QFETCH(bool, behindADialog);

    GateProbe const probe(testsupport::ScriptedProbe(), bodygate::BodyGate::DefaultMemoryLimit, timeScale);
    m_reader->setFormattingOffered(true);
    m_reader->resize(500, 300);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    QString const body = testsupport::ProbedBody(marker);
    m_reader->setHtml(body);
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::TextOnly);

    ModalAnswer const measuring(
        [](QWidget* window) { return window->objectName() == QLatin1String("measuringDialog"); },
        [](QWidget* window) { QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 120000); },
        ModalAnswer::Repeat::EveryWindow);
    std::unique_ptr<ModalAnswer> const layingOut = AwaitLayingOutDialog();
    // Whether the dialog is seen each time the body goes into the document.
    QList<bool> dialogSeen;
    QObject receiver;
    connect(m_reader->document(), &QTextDocument::contentsChanged, &receiver, [this, &dialogSeen] {
        if (m_reader->document()->isEmpty()) {
            return;
        }
        auto const* const dialog = m_reader->findChild<QProgressDialog*>(QStringLiteral("layingOutDialog"));
        dialogSeen << (dialog && dialog->isVisible());
    });
    QVERIFY(m_reader->showFormatting());
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::Formatted);
    QCOMPARE(m_reader->document()->toHtml("utf-8"), AsLaidOut(body));
    QVERIFY(!dialogSeen.isEmpty());
    QCOMPARE(dialogSeen.count(behindADialog), dialogSeen.size());
    QCOMPARE(layingOut->answered(), behindADialog ? 1 : 0);
    QCOMPARE(m_reader->findChild<QProgressDialog*>(QStringLiteral("layingOutDialog")), nullptr);
}

void TestTextReader::bodyTallerThanALayoutFinishesIsShownAsItsText_data()
{
    QTest::addColumn<QString>("html");

    QTest::newRow("291 bytes of a large font")
        << QStringLiteral("<p style=font-size:60000px>") + QStringLiteral("W ").repeated(130);
    QTest::newRow("530 lines, each 999 lines tall")
        << QStringLiteral("<p style=\"line-height:999\">W</p>").repeated(530);
    QTest::newRow("515 lines, each 999 lines tall")
        << QStringLiteral("<p style=\"line-height:999\">W</p>").repeated(515);
}

// A body that a layout would lay out taller than Qt's layout ever finishes,
// or nearly so, is not laid out formatted in the window: the probe that
// lays it out first never finishes either, or finds it too tall, and the
// window shows its text.
void TestTextReader::bodyTallerThanALayoutFinishesIsShownAsItsText()
{
    QFETCH(QString, html);

    // A probe that never finishes is killed at a quarter of its usual
    // limit: the verdict is the same whatever the machine's speed.
    GateProbe const probe(layoutprobe::LayoutProbe::DefaultProgram(), bodygate::BodyGate::DefaultMemoryLimit, 0.25);
    m_reader->resize(400, 300);
    m_reader->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reader.get()));
    m_reader->setHtml(html);
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QCOMPARE(FormOf(*m_reader), TextDocument::BodyForm::TextOnly);
    QCOMPARE(TextOnlyLine(*m_reader)->text(), TooComplexLine);
    QVERIFY(m_reader->toPlainText().startsWith(QStringLiteral("W")));
    QVERIFY(m_reader->document()->documentLayout()->documentSize().height() < 100000);
}

void TestTextReader::noZoomNorFontLaysTheBodyOutAgain_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("change");

    QString const formatted = QStringLiteral("<p>lorem <b>ipsum</b> dolor sit amet</p>").repeated(40);
    QString const textOnly = testsupport::OverBudgetBody(QStringLiteral("Plan"));
    for (QString const& change : {QStringLiteral("wheel"), QStringLiteral("widget font"), QStringLiteral("window font"),
                                  QStringLiteral("program font")}) {
        QTest::addRow("formatted, read-only, %s", qPrintable(change)) << formatted << true << change;
        if (change != QLatin1String("wheel")) {
            // The wheel zooms a read-only text only.
            QTest::addRow("formatted, editable, %s", qPrintable(change)) << formatted << false << change;
        }
        QTest::addRow("text only, %s", qPrintable(change)) << textOnly << true << change;
    }
}

// The text edit zooms a read-only text on Control and the wheel, and gives
// its document every font the widget gets: either lays all of a body out
// again, at a size never measured. Neither reaches the body.
void TestTextReader::noZoomNorFontLaysTheBodyOutAgain()
{
    QFETCH(QString, body);
    QFETCH(bool, readOnly);
    QFETCH(QString, change);

    QWidget window;
    auto* const layout = new QVBoxLayout(&window);
    layout->addWidget(m_reader.get());
    // The reader goes back to the test before the window goes.
    auto const unparent = qScopeGuard([this] { m_reader->setParent(nullptr); });
    QFont const programFont = QApplication::font();
    auto const restoreFont = qScopeGuard([&programFont] { QApplication::setFont(programFont); });
    m_reader->setReadOnly(readOnly);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    m_reader->setHtml(body);
    QVERIFY(testsupport::WaitForBodyForm(m_reader.get()));
    QFont const font = m_reader->document()->defaultFont();
    QSizeF const size = m_reader->document()->documentLayout()->documentSize();
    LayoutPasses const passes(*m_reader->document());

    QFont larger = m_reader->font();
    larger.setPointSizeF(larger.pointSizeF() * 4);
    if (change == QLatin1String("wheel")) {
        QPoint const at = m_reader->viewport()->rect().center();
        for (int notch = 0; notch < 25; ++notch) {
            QWheelEvent wheel(at, m_reader->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(m_reader->viewport(), &wheel);
        }
    } else if (change == QLatin1String("widget font")) {
        m_reader->setFont(larger);
    } else if (change == QLatin1String("window font")) {
        window.setFont(larger);
    } else {
        QApplication::setFont(larger);
    }
    QCoreApplication::processEvents();

    QCOMPARE(m_reader->document()->defaultFont(), font);
    QCOMPARE(m_reader->document()->documentLayout()->documentSize(), size);
    QCOMPARE(passes.count(), 0);
}

QTEST_MAIN(TestTextReader)

#include "tst_textreader.moc"
