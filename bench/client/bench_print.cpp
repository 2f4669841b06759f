#include "bodyshowing.h"

#include "gui/abstract/pagepainter.h"
#include "gui/abstract/printprogress.h"
#include "gui/abstract/textformfill.h"
#include "gui/abstract/textformprint.h"
#include "gui/body/bodygate.h"
#include "gui/body/boundedbody.h"
#include "gui/body/textformpieces.h"
#include "resources/translations/translations.h"
#include "support/pdfpages.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTranslator>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

// What printing a long body costs the user: its export to a PDF file
// through the reader, its print to a PDF file through the print dialog, and
// its print preview (Export/, Print/, Preview/), the dialogs answered at
// once; of an 8 MiB body shown as its text (text_8MiB) and of a table of
// 1.5 MB (table_1.5MB), formatted or as its text as the gate finds it
// (text_only); and the export of a body shown formatted past the height a
// print may reach, 7,000 paragraphs opening with a bold word, which is
// printed formatted in parts (formatted_7000: bold_font, whether the PDF
// holds a bold font, as it does only printed formatted); the same after a
// table of one cell (table_first_7000), one numbered list of 2,000 items in
// four places with tables between (list_2000_in_four), one of 10,000 items
// of a few lines (list_10000), and 600 paragraphs
// each breaking the page after it (breaking_600), each read back
// (empty_pages, those holding their number alone; in_order, whether every
// word is there once, in order, each item of a list numbered as Qt numbers
// the body laid out in one piece); and the list and an inventory, a table of
// 5,000 rows (inventory_5000), in a reader whose user may edit them
// (_editable), which shows them as their text where an edit of them costs
// too much (text_only), and prints them as any other body: formatted where
// their pages are within the limits, or as their text, where the print asks
// first (asked_as_text: the question answered by printing the text, as for
// text_8MiB); pdftotext reads the columns of a long table one after the
// other, so that the inventory's in_order is 0 however it printed. The
// pages are laid out and painted away from
// the window's event loop, under a dialog that tells their progress. Each
// is run once untimed first.
// Counters: the milliseconds of the print, from its dialog answered (or,
// for the preview, its progress first shown) to its end (print_ms); the
// pages printed; the longest time the window's event loop did not run, by
// a timer that fires every millisecond, over the whole operation, its
// dialogs' own opening included (longest_stall_ms), and from the print's
// start on (print_stall_ms). Export/ of a body printed as its text also
// prints the same pages as Qt prints a document, after each export: QTextDocument::print of each part
// the reader prints, the parts made beforehand (qt_print_ms: Qt's own
// layout and painting of them), and gives the ratio of the two times
// (ratio).

namespace {

using namespace bodyshowing;

// A body shown as its text: one paragraph of 8 MiB of words, far over the
// budget, which the reader shows as its text at once.
QString const& TextBody()
{
    static QString const body = WordsOf(8 * MiB);
    return body;
}

// A body shown formatted: 7,000 paragraphs of 10 points, each opening with a
// bold word, some 430 pages of A4 printed, past the height a print may reach
// and so printed in parts.
QString const& FormattedBody()
{
    static QString const body = [] {
        QString const rest = QStringLiteral(" ") + Words.repeated(3) + QStringLiteral("lorem ipsum");
        QString paragraphs;
        for (int index = 0; index < 7000; ++index) {
            paragraphs += QStringLiteral("<p><b>Word%1</b>").arg(index) + rest + QStringLiteral("</p>");
        }
        return paragraphs;
    }();
    return body;
}

// The same paragraphs after a table of one cell, as a report opens: each
// later paragraph an item of its own, so that it is printed in parts too.
QString const& TableFirstBody()
{
    static QString const body = QStringLiteral("<table border=\"1\"><tr><td>Cell</td></tr></table>") + FormattedBody();
    return body;
}

// One numbered list of 2,000 items in four places, a table between each two,
// some 440 pages of A4: the items after a table and past a part's split
// numbered on.
QString const& ListBody()
{
    static QString const body = [] {
        QString const rest = QStringLiteral(" ") + Words.repeated(13);
        QString const table = QStringLiteral("<table border=\"1\"><tr><td>Cell</td></tr></table>");
        QString list = QStringLiteral("<ol>");
        for (int index = 0; index < 2000; ++index) {
            if (index > 0 && index % 500 == 0) {
                list += table;
            }
            list += QStringLiteral("<li>Item%1").arg(index) + rest + QStringLiteral("</li>");
        }
        return list + QStringLiteral("</ol>");
    }();
    return body;
}

// One numbered list of 10,000 items of a few lines, split into parts as it
// prints: each part copies the body from its start.
QString const& LongListBody()
{
    static QString const body = [] {
        QString const rest = QStringLiteral(" ") + Words.repeated(6);
        QString list = QStringLiteral("<ol>");
        for (int index = 0; index < 10000; ++index) {
            list += QStringLiteral("<li>Item%1").arg(index) + rest + QStringLiteral("</li>");
        }
        return list + QStringLiteral("</ol>");
    }();
    return body;
}

// 600 paragraphs of some twenty lines, each breaking the page after it: a
// part's last among them leaves no page holding its number alone.
QString const& BreakingBody()
{
    static QString const body = [] {
        QString const rest = QStringLiteral(" ") + Words.repeated(20);
        QString paragraphs;
        for (int index = 0; index < 600; ++index) {
            paragraphs += QStringLiteral("<p style=\"page-break-after:always\"><b>Page%1</b>").arg(index) + rest
                + QStringLiteral("</p>");
        }
        return paragraphs;
    }();
    return body;
}

// An inventory: a table of 5,000 rows of three cells, the first bold, which
// an editor shows as its text, an edit of it costing too much.
QString const& InventoryBody()
{
    static QString const body = [] {
        QString rows;
        for (int index = 0; index < 5000; ++index) {
            rows += QStringLiteral("<tr><td><b>Part%1</b></td><td>lorem ipsum dolor</td><td>%2</td></tr>")
                        .arg(index)
                        .arg(index % 97);
        }
        return QStringLiteral("<table border=\"1\">") + rows + QStringLiteral("</table>");
    }();
    return body;
}

// A table of 1.5 MB as the editor writes it, which the reader shows as the
// gate finds it.
QString const& TableBody()
{
    static QString const body = EditorTable(1050);
    return body;
}

// Answers the dialogs of a print as a user does who writes it to `path`,
// from the event loop: the file dialog, the print dialog (Print to File),
// and the preview, closed once it shows its pages. The dialog of the
// print's progress closes by itself. Notes when the print starts, by
// `clock`: its dialog answered, or its progress first shown.
class Answers : public QObject
{
public:
    Answers(QString path, QElapsedTimer const& clock)
        : m_path(std::move(path))
        , m_clock(clock)
    {
        m_look.setInterval(5);
        connect(&m_look, &QTimer::timeout, this, &Answers::look);
        m_look.start();
    }

    int previewedPages() const { return m_previewedPages; }
    // How many times the print asked to print the body as its text.
    int askedAsText() const { return m_askedAsText; }
    bool failed() const { return m_failed; }
    // Nanoseconds of the clock; 0 before.
    qint64 printStart() const { return m_printStart; }

private:
    void look()
    {
        QWidget* const modal = QApplication::activeModalWidget();
        if (auto* const dialog = qobject_cast<QFileDialog*>(modal)) {
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(m_path);
            noteStart();
            QMetaObject::invokeMethod(dialog, "accept");
        } else if (auto* const dialog = qobject_cast<QPrintDialog*>(modal)) {
            QComboBox* const printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
            dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(m_path);
            noteStart();
            dialog->accept();
        } else if (auto* const preview = qobject_cast<QPrintPreviewDialog*>(modal)) {
            m_previewedPages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
            preview->reject();
        } else if (auto* const box = qobject_cast<QMessageBox*>(modal);
                   box && box->objectName() == QLatin1String("printAsTextQuestion")) {
            // A body that cannot be printed formatted: its text is printed.
            ++m_askedAsText;
            for (QAbstractButton* const button : box->buttons()) {
                if (box->buttonRole(button) == QMessageBox::AcceptRole) {
                    button->click();
                }
            }
        } else if (auto* const box = qobject_cast<QMessageBox*>(modal)) {
            // A failure, which the benchmark reports.
            std::fprintf(stderr, "%s\n", qPrintable(box->text()));
            m_failed = true;
            box->reject();
        } else if (modal && modal->objectName() == QLatin1String("printProgressDialog")) {
            noteStart();
        }
    }

    void noteStart()
    {
        if (m_printStart == 0) {
            m_printStart = m_clock.nsecsElapsed();
        }
    }

    QString const m_path;
    QElapsedTimer const& m_clock;
    QTimer m_look;
    int m_previewedPages = 0;
    int m_askedAsText = 0;
    bool m_failed = false;
    qint64 m_printStart = 0;
};

// The pages of a PDF file.
int PagesOf(QString const& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return file.readAll().count("/Type /Page\n");
}

// The parts the reader prints the text in, as textform::Print makes them
// on `writer`'s pages (the same pieces put in at a time), each as the text
// alone, not laid out: what QTextDocument::print is given.
std::vector<std::unique_ptr<QTextDocument>> SameParts(QString const& text, QFont const& font, QPdfWriter& writer)
{
    PrintProgress progress;
    printing::PrintSetup const setup{font, printing::PageRange(), layoutprobe::LayoutProbe::DocumentDotsPerInch()};
    printing::PagePainter pages(writer, setup, progress);
    qreal const scale = writer.logicalDpiY() / qreal(setup.screenDotsPerInch);
    QTextBlockFormat const format = textform::BlockFormat(font);
    int const units = textform::PieceUnits(format, bodygate::BodyGate::MaximumPrintHeight, scale);
    bodygate::TextFormPieces pieces(text, units);
    qreal const pieceHeight = pieces.maximumUnits() * textform::HeightPerUnit(format, scale);
    qreal const limit = bodygate::BodyGate::MaximumPrintHeight;
    std::vector<std::unique_ptr<QTextDocument>> parts;
    do {
        QTextDocument laidOut;
        laidOut.setDefaultFont(font);
        pages.setUp(laidOut);
        auto part = std::make_unique<QTextDocument>();
        part->setDefaultFont(font);
        qreal height = 0;
        do {
            int const count = qMax(1, int((textform::MostPartHeight - height) / pieceHeight));
            int const from = pieces.position();
            for (int taken = 0; taken < count && !pieces.atEnd(); ++taken) {
                pieces.next();
            }
            QStringRef const chunk = text.midRef(from, pieces.position() - from);
            textform::Append(laidOut, chunk, format);
            textform::Append(*part, chunk, format);
            height = laidOut.documentLayout()->documentSize().height();
        } while (!pieces.atEnd() && height + pieceHeight <= limit);
        parts.push_back(std::move(part));
    } while (!pieces.atEnd());
    return parts;
}

// Qt's own print of `parts` on pages like `writer`'s, each part with
// QTextDocument::print into a PDF file of its own, in milliseconds.
double QtPrint(std::vector<std::unique_ptr<QTextDocument>> const& parts,
               QPdfWriter const& like,
               QTemporaryDir const& directory)
{
    double total = 0;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        QFile file(directory.filePath(QStringLiteral("qt%1.pdf").arg(index)));
        file.open(QIODevice::WriteOnly);
        QPdfWriter writer(&file);
        writer.setResolution(like.resolution());
        writer.setPageLayout(like.pageLayout());
        QElapsedTimer clock;
        clock.start();
        parts[index]->print(&writer);
        total += Milliseconds(clock);
    }
    return total;
}

enum class Operation
{
    Export,
    Print,
    Preview
};

// How the reader shows the body: to be read, or where the user may edit it
// (an editor's, which shows a body as its text where an edit costs too
// much).
enum class Shown
{
    ReadOnly,
    Editable
};

void PrintBody(benchmark::State& state, QString const& body, Operation operation, Shown shownFor = Shown::ReadOnly)
{
    RequestingReader reader;
    reader.setFormattingOffered(shownFor == Shown::Editable);
    // The user may export the body: its print dialog offers Print to File.
    QAction exportToPdfFile(nullptr);
    reader.setExportToPdfFileAction(&exportToPdfFile);
    reader.resize(800, 600);
    reader.show();
    Settle(ProbeStartMs);
    reader.setHtml(body);
    auto const* const shown = qobject_cast<TextDocument const*>(reader.document());
    QElapsedTimer waited;
    waited.start();
    auto const final = [shown] { return shown->form() != TextDocument::BodyForm::Pending && shown->isTextPut(); };
    while (!final() && waited.elapsed() < ShowingLimit.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    if (!final()) {
        state.SkipWithError("the reader did not show the body in its final form");
        return;
    }
    QTemporaryDir const directory;
    QString const path = directory.filePath(QStringLiteral("printed.pdf"));
    // Qt's own print of the same pages, beside the export.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    char const* const slot = operation == Operation::Export ? "exportToPdfFile"
        : operation == Operation::Print                     ? "print"
                                                            : "printPreview";
    struct Run
    {
        double printMs = 0;
        double longestStallMs = 0;
        double printStallMs = 0;
        int pages = 0;
        bool bold = false;
        int emptyPages = 0;
        bool inOrder = false;
        int asked = 0;
        bool failed = false;
    };
    // A body exported is read back, to tell how it printed: the text of one
    // far over the budget, which is printed as its text, is read back
    // beside Qt's print instead.
    bool const readBack = operation == Operation::Export && !(shown->isTextOnly() && shown->body().textOnly);
    QStringList const wholeWords = readBack ? testsupport::WordsOfTheWhole(body) : QStringList();
    auto const run = [&] {
        QFile::remove(path);
        QElapsedTimer clock;
        Answers const answers(path, clock);
        std::optional<HangWatch> hang;
        hang.emplace(std::string(slot));
        LoopWatch loop(clock, [&hang] { hang->alive(); });
        clock.start();
        loop.start();
        QMetaObject::invokeMethod(&reader, slot, Q_ARG(QString, QStringLiteral("printed")));
        loop.stop();
        Run done;
        done.printMs = double(clock.nsecsElapsed() - answers.printStart()) / 1e6;
        done.longestStallMs = loop.longestMs();
        done.printStallMs = loop.longestEndingAfterMs(answers.printStart());
        done.pages = operation == Operation::Preview ? answers.previewedPages() : PagesOf(path);
        done.bold = operation != Operation::Preview && testsupport::HasBoldFont(path);
        if (readBack) {
            QStringList const pages = testsupport::PdfPages(path);
            done.emptyPages = testsupport::PagesWithoutText(pages).size();
            done.inOrder = testsupport::PrintedWords(pages) == wholeWords;
        }
        done.asked = answers.askedAsText();
        done.failed = answers.failed() || answers.printStart() == 0;
        return done;
    };
    // Once first, untimed: the fonts and the printer's set-up are loaded
    // once in a program's life. A body printed as its text (where the print
    // asked) is printed by Qt too, in the same parts.
    bool const besideQt = operation == Operation::Export && run().asked > 0;
    std::vector<std::unique_ptr<QTextDocument>> const parts = besideQt
        ? SameParts(shown->body().text, reader.document()->defaultFont(), writer)
        : std::vector<std::unique_ptr<QTextDocument>>();
    double total = 0;
    double qtTotal = 0;
    Run worst;
    for (auto _ : state) {
        Run const done = run();
        if (done.failed) {
            state.SkipWithError("the print failed");
            return;
        }
        state.SetIterationTime(done.printMs / 1e3);
        total += done.printMs;
        worst.longestStallMs = std::max(worst.longestStallMs, done.longestStallMs);
        worst.printStallMs = std::max(worst.printStallMs, done.printStallMs);
        worst.pages = done.pages;
        worst.bold = done.bold;
        worst.emptyPages = std::max(worst.emptyPages, done.emptyPages);
        worst.inOrder = done.inOrder;
        worst.asked = done.asked;
        if (besideQt) {
            qtTotal += QtPrint(parts, writer, directory);
        }
    }
    double const runs = double(state.iterations());
    state.counters["print_ms"] = total / runs;
    state.counters["pages"] = worst.pages;
    state.counters["longest_stall_ms"] = worst.longestStallMs;
    state.counters["print_stall_ms"] = worst.printStallMs;
    state.counters["text_only"] = shown->isTextOnly() ? 1 : 0;
    state.counters["asked_as_text"] = worst.asked;
    state.counters["bold_font"] = worst.bold ? 1 : 0;
    state.counters["bytes"] = body.toUtf8().size();
    if (readBack) {
        state.counters["empty_pages"] = worst.emptyPages;
        state.counters["in_order"] = worst.inOrder ? 1 : 0;
    }
    if (besideQt) {
        state.counters["qt_print_ms"] = qtTotal / runs;
        state.counters["ratio"] = total / qtTotal;
    }
}

} // namespace

int main(int argc, char** argv)
{
    return bodyshowing::Main(argc, argv, [] {
        // The progress dialog's lines in the program's words.
        static QTranslator translator;
        translations::Install(translator);
        auto const add = [](std::string const& name, QString const& (*made)(), Operation operation,
                            Shown shown = Shown::ReadOnly) {
            benchmark::RegisterBenchmark(
                name.c_str(),
                [made, operation, shown](benchmark::State& state) { PrintBody(state, made(), operation, shown); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(3);
        };
        for (auto const& [bodyName, body] :
             {std::make_pair("text_8MiB", &TextBody), std::make_pair("table_1.5MB", &TableBody)}) {
            for (auto const& [operationName, operation] :
                 {std::make_pair("Export/", Operation::Export), std::make_pair("Print/", Operation::Print),
                  std::make_pair("Preview/", Operation::Preview)}) {
                add(std::string(operationName) + bodyName, body, operation);
            }
        }
        add("Export/formatted_7000", &FormattedBody, Operation::Export);
        add("Export/table_first_7000", &TableFirstBody, Operation::Export);
        add("Export/list_2000_in_four", &ListBody, Operation::Export);
        add("Export/breaking_600", &BreakingBody, Operation::Export);
        add("Export/list_10000", &LongListBody, Operation::Export);
        add("Export/list_2000_in_four_editable", &ListBody, Operation::Export, Shown::Editable);
        add("Export/inventory_5000_editable", &InventoryBody, Operation::Export, Shown::Editable);
    });
}
