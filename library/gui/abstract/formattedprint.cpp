/*
 * Decides how a body reaches the device by laying it out on the pages and measuring the result.
 * Within the height bound it is painted as one document; a taller one is split into parts that are
 * painted in order; where no parts come back, its plain text is printed. One PagePainter sets up
 * the whole document and the parts and paints them, and the progress object carries the user's
 * cancel into each stage.
 */
#include "gui/abstract/formattedprint.h"

#include "gui/abstract/printprogress.h"
#include "gui/abstract/textformprint.h"
#include "gui/body/bodygate.h"
#include "gui/layoutprobe/layoutextent.h"
#include "gui/layoutprobe/printpartition.h"

#include <memory>

namespace printing {

Outcome PrintFormatted(FormattedBody const& body,
                       QPagedPaintDevice& device,
                       PrintSetup const& setup,
                       PrintProgress& progress)
{
    PagePainter pages(device, setup, progress);
    progress.layingOut(0, 0);
    PrintDocument::Pictures pictures = body.pictures;
    // Holds pictures by reference, so parts made after the directories are read get the loaded
    // pictures; the whole document, made before that, needs its own setPictures.
    auto const newDocument = [&pictures, &body, &setup] {
        auto document = std::make_unique<PrintDocument>(pictures);
        document->setDefaultFont(setup.font);
        document->setDefaultTextOption(body.textOption);
        return document;
    };
    layoutprobe::PartDocuments const documents{[&newDocument] { return std::unique_ptr<QTextDocument>(newDocument()); },
                                               // The margins go on the root frame that the markup made.
                                               [&pages](QTextDocument& document) { pages.setUp(document); },
                                               [&progress](int done, int items) {
                                                   progress.layingOut(done, items);
                                                   return !progress.isCancelled();
                                               }};
    std::unique_ptr<PrintDocument> whole = newDocument();
    whole->readHtml(body.html);
    if (body.pictureDirectories) {
        // Loaded here, before anything is laid out, and given to the parts
        // too: the window holds none.
        pictures = PrintDocument::PicturesNamedIn(*whole, *body.pictureDirectories);
        whole->setPictures(pictures);
    }
    documents.setUp(*whole);
    layoutprobe::LayoutExtent const extent = layoutprobe::ExtentOf(*whole);
    // The layout just measured runs in one step, so a cancel made during it is first noticed here.
    if (progress.isCancelled()) {
        return Outcome::Cancelled;
    }
    if (extent.isWithin(bodygate::BodyGate::MaximumPrintHeight)) {
        return pages.paint({whole.get()});
    }
    layoutprobe::PrintPartition const partition =
        layoutprobe::PartitionForPrint(*whole, bodygate::BodyGate::MaximumPrintHeight, documents);
    if (partition.stopped) {
        return Outcome::Cancelled;
    }
    if (partition.parts.empty()) {
        qWarning("Printing: an item of a body laid out %.0f pixels tall on %d pages, its lowest line at %.0f, is past "
                 "the %.0f a body may be printed formatted at, or past what Qt's layout holds; its text is printed",
                 partition.extent.height, partition.extent.pages, partition.extent.lowestLineTop,
                 bodygate::BodyGate::MaximumPrintHeight);
        Outcome const printed = textform::Print(body.text, device, setup, progress);
        // Only a finished text print is reported as PrintedAsText; a cancel or any other outcome
        // is passed on unchanged.
        return printed == Outcome::Printed ? Outcome::PrintedAsText : printed;
    }
    // The parts hold all of it.
    whole.reset();
    // Borrowed pointers: partition still owns the parts and has to outlive the painting.
    std::vector<QTextDocument const*> parts;
    for (std::unique_ptr<QTextDocument> const& part : partition.parts) {
        parts.push_back(part.get());
    }
    return pages.paint(parts);
}

} // namespace printing
