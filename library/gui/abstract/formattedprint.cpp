#include "gui/abstract/formattedprint.h"

#include "gui/abstract/printprogress.h"
#include "gui/abstract/textformprint.h"
#include "gui/body/bodygate.h"
#include "gui/layoutprobe/layoutextent.h"

namespace printing {

Outcome PrintFormatted(FormattedBody const& body,
                       QPagedPaintDevice& device,
                       PrintSetup const& setup,
                       PrintProgress& progress)
{
    PagePainter pages(device, setup, progress);
    progress.layingOut(0, 0);
    PrintDocument document(body.pictures);
    document.setDefaultFont(setup.font);
    document.setDefaultTextOption(body.textOption);
    document.readHtml(body.html);
    // The margins go on the root frame that the markup made.
    pages.setUp(document);
    layoutprobe::LayoutExtent const extent = layoutprobe::ExtentOf(document);
    if (progress.isCancelled()) {
        return Outcome::Cancelled;
    }
    if (!extent.isWithin(bodygate::BodyGate::MaximumPrintHeight)) {
        qWarning("Printing: a body laid out %.0f pixels tall on %d pages, its lowest line at %.0f, is past the %.0f "
                 "a body may be printed formatted at, or past what Qt's layout holds; its text is printed",
                 extent.height, extent.pages, extent.lowestLineTop, bodygate::BodyGate::MaximumPrintHeight);
        return textform::Print(body.text, device, setup, progress);
    }
    return pages.paint({&document});
}

} // namespace printing
