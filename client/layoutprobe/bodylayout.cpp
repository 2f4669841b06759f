#include "layoutprobe/bodylayout.h"

#include "gui/layoutprobe/layoutextent.h"
#include "gui/layoutprobe/printpartition.h"
#include "layoutprobe/editingcost.h"
#include "layoutprobe/outofmemory.h"
#include "layoutprobe/probedocument.h"
#include "layoutprobe/processmemory.h"
#include "layoutprobe/processortime.h"
#include "layoutprobe/screenpaint.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPdfWriter>
#include <QTextFrame>

#include <algorithm>
#include <memory>
#include <new>

namespace bodylayout {

namespace {

double const MetersPerInch = 0.0254;

// An image whose logical dots per inch are `dotsPerInch`: fonts laid out or
// painted on it are scaled as on a screen of that many.
QImage Canvas(int width, int height, int dotsPerInch)
{
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    int const dotsPerMeter = qRound(dotsPerInch / MetersPerInch);
    canvas.setDotsPerMeterX(dotsPerMeter);
    canvas.setDotsPerMeterY(dotsPerMeter);
    return canvas;
}

void SetDefaultFont(QTextDocument& document, QString const& description)
{
    QFont font;
    if (!description.isEmpty() && font.fromString(description)) {
        document.setDefaultFont(font);
    }
}

// Paints the screens of a body that a window paints at once or at one key:
// the first, when it shows the body, and the last, the viewport's height at
// the document's end, when the user presses End. Painting costs what the
// layout leaves: only a paint loads a picture whose markup gives both its
// width and its height, and lines of huge glyphs given no height at all,
// all on one screen, are laid out quickly and painted slowly.
void PaintFirstAndLastScreens(QTextDocument& document, QImage& screen, qreal height)
{
    QRectF const viewport(screen.rect());
    auto const paintFrom = [&](qreal top) {
        screenpaint::Paint(document, screen, top, viewport.translated(0, top), -1);
    };
    paintFrom(0);
    qreal const lastTop = height - viewport.height();
    if (lastTop > 0) {
        paintFrom(lastTop);
    }
}

// The processor time the probe takes to paint the screens of a body that
// show much ink, after a layout that took `layoutMilliseconds`: as long as
// PaintedScreensAtTheLimit screens at the request's limit take, or up to
// twice that where the layout took longer (the more a body holds, the more
// such screens it may have), which the body gate gives beyond the layout's
// limit.
double PaintingTime(layoutprobe::LayoutRequest const& request, double layoutMilliseconds)
{
    double const screens = double(request.screenPaintTimeLimit) * layoutprobe::PaintedScreensAtTheLimit;
    return std::max(screens, std::min(layoutMilliseconds, 2 * screens));
}

// Lays the body out as the window shows it, in `report`: its height and the
// processor time since `start`; then what the paint of a screen costs
// wherever the user scrolls, and for an editable request what an edit
// costs.
void LayOutScreen(layoutprobe::LayoutRequest const& request, double start, layoutprobe::LayoutReport& report)
{
    ProbeDocument document(request.pictureDirectories);
    SetDefaultFont(document, request.defaultFont);
    // A window's document is laid out without a device of its own, at its
    // screen's logical dots per inch, which the probe's screen was given
    // (main.cpp). A device would have the layout load every picture, where
    // the window's loads only those whose markup leaves their size open.
    document.setTextWidth(request.textWidth);
    std::vector<editingcost::Step> steps;
    if (request.editable) {
        steps = editingcost::LayOutInSteps(document, request.html);
    } else {
        document.setHtml(request.html);
    }
    report.height = document.documentLayout()->documentSize().height();
    QImage screen;
    if (request.textWidth > 0 && request.viewportHeight > 0) {
        screen = Canvas(request.textWidth, request.viewportHeight, request.dotsPerInch);
    }
    if (!screen.isNull()) {
        PaintFirstAndLastScreens(document, screen, report.height);
    }
    report.cpuMilliseconds = processortime::Milliseconds() - start;
    // After the layout's time: a window that shows the body does not look.
    layoutprobe::LayoutExtent const extent = layoutprobe::ExtentOf(document);
    report.pages = extent.pages;
    report.lowestLineTop = extent.lowestLineTop;
    if (screen.isNull()) {
        return;
    }
    // Every screen the window may come to paint as its user scrolls through
    // the body, where a paint may take long, painted and timed: one the probe
    // has no time left for counts as over.
    double const painting = PaintingTime(request, report.cpuMilliseconds);
    screenpaint::DenseScreens const denseScreens(document, screen, request.dotsPerInch, request.screenPaintTimeLimit,
                                                 processortime::Milliseconds() + painting);
    report.screenPaintMilliseconds = denseScreens.costliestPair(painting);
    if (request.editable) {
        report.editingMilliseconds =
            editingcost::CostliestEdit(document, steps, report.cpuMilliseconds, request, screen, denseScreens);
    }
}

// Sets a document up to be laid out on the printer's pages as the window
// sets a print up (printing::PagePainter::setUp): on the whole of each page
// within margins of 2 cm, at the printer's resolution.
void SetUpOnPages(QTextDocument& document, QPdfWriter& printer, int dotsPerInch)
{
    document.documentLayout()->setPaintDevice(&printer);
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setMargin(int((2 / 2.54) * dotsPerInch));
    document.rootFrame()->setFrameFormat(frame);
    document.setPageSize(QSizeF(printer.width(), printer.height()));
}

// Paints the pages of a document laid out on pages like `printer`'s into a
// PDF kept in memory, as QTextDocument::print paints them.
void PaintPages(QTextDocument const& document, QPdfWriter const& printer)
{
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    QPdfWriter writer(&output);
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    document.print(&writer);
}

// How far the pages printed reach: laid out and painted as the window
// prints a body (printing::PrintFormatted), the printer given margins of
// 2 mm where it has none, and how far the layout reaches found as the
// window finds it before it paints. A body longer than a print may reach
// is split into parts as the window splits it (PartitionForPrint), each
// painted in turn, and what decides is the extent of its tallest part, or
// of an item of it that cannot be printed formatted.
layoutprobe::LayoutExtent LayOutPrint(layoutprobe::LayoutRequest const& request)
{
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    QPdfWriter printer(&output);
    printer.setResolution(request.resolution);
    printer.setPageLayout(request.pageLayout);
    if (printer.pageLayout().margins(QPageLayout::Millimeter).isNull()) {
        printer.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    }
    layoutprobe::PartDocuments const documents{
        [&request] {
            auto document = std::make_unique<ProbeDocument>(request.pictureDirectories);
            SetDefaultFont(*document, request.defaultFont);
            return std::unique_ptr<QTextDocument>(std::move(document));
        },
        [&request, &printer](QTextDocument& document) { SetUpOnPages(document, printer, request.dotsPerInch); },
        [](int, int) { return true; }};
    std::unique_ptr<QTextDocument> whole = documents.make();
    whole->setHtml(request.html);
    documents.setUp(*whole);
    layoutprobe::LayoutExtent const extent = layoutprobe::ExtentOf(*whole);
    if (extent.isWithin(layoutprobe::MaximumPrintHeight)) {
        // Laid out so already, the document is printed as it stands.
        whole->print(&printer);
        return extent;
    }
    layoutprobe::PrintPartition const partition =
        layoutprobe::PartitionForPrint(*whole, layoutprobe::MaximumPrintHeight, documents);
    whole.reset();
    for (std::unique_ptr<QTextDocument> const& part : partition.parts) {
        PaintPages(*part, printer);
    }
    return partition.extent;
}

} // namespace

layoutprobe::LayoutReport LayOut(layoutprobe::LayoutRequest const& request)
{
    layoutprobe::LayoutReport report;
    double const start = processortime::Milliseconds();
    outofmemory::TakeNoticed();
    try {
        if (request.mode == layoutprobe::LayoutMode::Print) {
            layoutprobe::LayoutExtent const extent = LayOutPrint(request);
            report.cpuMilliseconds = processortime::Milliseconds() - start;
            report.height = extent.height;
            report.pages = extent.pages;
            report.lowestLineTop = extent.lowestLineTop;
        } else {
            LayOutScreen(request, start, report);
        }
        report.laidOut = true;
    } catch (std::bad_alloc const&) {
        report.outOfMemory = true;
    }
    if (outofmemory::TakeNoticed()) {
        report.outOfMemory = true;
    }
    if (report.outOfMemory) {
        report.laidOut = false;
        report.height = 0;
        report.pages = 1;
        report.lowestLineTop = 0;
        report.editingMilliseconds = 0;
        report.screenPaintMilliseconds = 0;
        report.cpuMilliseconds = processortime::Milliseconds() - start;
    }
    report.peakBytes = processmemory::PeakResidentBytes();
    return report;
}

} // namespace bodylayout
