#include "gui/abstract/formattedprint.h"

#include "gui/abstract/printprogress.h"

namespace printing {

Outcome PrintFormatted(FormattedBody const& body,
                       QPagedPaintDevice& device,
                       PrintSetup const& setup,
                       PrintProgress& progress)
{
    PagePainter pages(device, setup, progress);
    if (!pages.isActive()) {
        return Outcome::Failed;
    }
    progress.layingOut(0, 0);
    PrintDocument document(body.pictures);
    document.setDefaultFont(setup.font);
    document.setDefaultTextOption(body.textOption);
    document.readHtml(body.html);
    // The margins go on the root frame that the markup made.
    pages.setUp(document);
    document.pageCount();
    if (progress.isCancelled()) {
        return Outcome::Cancelled;
    }
    return pages.paint({&document});
}

} // namespace printing
