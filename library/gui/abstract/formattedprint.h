#ifndef QUORVANE_GUI_ABSTRACT_FORMATTEDPRINT_H
#define QUORVANE_GUI_ABSTRACT_FORMATTEDPRINT_H

#include "gui/abstract/pagepainter.h"
#include "gui/abstract/printdocument.h"

#include <QString>
#include <QTextOption>

class PrintProgress;
class QPagedPaintDevice;

namespace printing {

// A body printed formatted, as the window's document holds it: its markup
// (QTextDocument::toHtml, of the selection where only that is printed), the
// options of its text, and its pictures (PrintDocument::PicturesOf).
struct FormattedBody
{
    QString html;
    QTextOption textOption;
    PrintDocument::Pictures pictures;
};

// Prints a body formatted on a device's pages as QTextDocument::print
// prints a document (see PagePainter), in a PrintDocument of its own: the
// body is laid out on the pages in one step, which nothing stops, and its
// pages are painted. Runs in the thread that prints, and stops between two
// pages once the user cancelled.
Outcome PrintFormatted(FormattedBody const& body,
                       QPagedPaintDevice& device,
                       PrintSetup const& setup,
                       PrintProgress& progress);

} // namespace printing

#endif
