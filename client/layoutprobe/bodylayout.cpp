#include "layoutprobe/bodylayout.h"

#include "layoutprobe/outofmemory.h"
#include "layoutprobe/pagecountingwriter.h"
#include "layoutprobe/probedocument.h"
#include "layoutprobe/processmemory.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <new>

#include <time.h>

namespace bodylayout {

namespace {

double const MetersPerInch = 0.0254;

double ProcessorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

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
void PaintFirstAndLastScreens(QTextDocument& document, layoutprobe::LayoutRequest const& request, qreal height)
{
    if (request.textWidth <= 0 || request.viewportHeight <= 0) {
        return;
    }
    QImage screen = Canvas(request.textWidth, request.viewportHeight, request.dotsPerInch);
    if (screen.isNull()) {
        return;
    }
    QRectF const viewport(0, 0, request.textWidth, request.viewportHeight);
    QPainter painter(&screen);
    auto const paintFrom = [&](qreal top) {
        painter.fillRect(viewport, Qt::white);
        painter.save();
        painter.translate(0, -top);
        document.drawContents(&painter, viewport.translated(0, top));
        painter.restore();
    };
    paintFrom(0);
    qreal const lastTop = height - request.viewportHeight;
    if (lastTop > 0) {
        paintFrom(lastTop);
    }
}

// The height laid out.
qreal LayOutScreen(layoutprobe::LayoutRequest const& request)
{
    ProbeDocument document(request.pictureDirectories);
    SetDefaultFont(document, request.defaultFont);
    // A window's document is laid out without a device of its own, at its
    // screen's logical dots per inch, which the probe's screen was given
    // (main.cpp). A device would have the layout load every picture, where
    // the window's loads only those whose markup leaves their size open.
    document.setTextWidth(request.textWidth);
    document.setHtml(request.html);
    qreal const height = document.documentLayout()->documentSize().height();
    PaintFirstAndLastScreens(document, request, height);
    return height;
}

// The height of the pages printed.
qreal LayOutPrint(layoutprobe::LayoutRequest const& request)
{
    ProbeDocument document(request.pictureDirectories);
    SetDefaultFont(document, request.defaultFont);
    document.setHtml(request.html);
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    PageCountingWriter writer(&output);
    writer.setResolution(request.resolution);
    writer.setPageLayout(request.pageLayout);
    document.print(&writer);
    // The page as printed: printing gives a page without margins some.
    return qreal(writer.pages()) * writer.pageLayout().paintRectPixels(writer.resolution()).height();
}

} // namespace

layoutprobe::LayoutReport LayOut(layoutprobe::LayoutRequest const& request)
{
    layoutprobe::LayoutReport report;
    double const start = ProcessorMilliseconds();
    outofmemory::TakeNoticed();
    try {
        report.height = request.mode == layoutprobe::LayoutMode::Print ? LayOutPrint(request) : LayOutScreen(request);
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
    }
    report.cpuMilliseconds = ProcessorMilliseconds() - start;
    report.peakBytes = processmemory::PeakResidentBytes();
    return report;
}

} // namespace bodylayout
