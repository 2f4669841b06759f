#ifndef QUORVANE_GUI_ABSTRACT_TEXTFORMPRINT_H
#define QUORVANE_GUI_ABSTRACT_TEXTFORMPRINT_H

#include "gui/abstract/pagepainter.h"

#include <QString>

class PrintProgress;
class QPagedPaintDevice;

namespace textform {

// The most height a part of a text printed reaches, in the device's
// pixels: Qt paints no paragraph whose top lies past 8,388,607 of them
// (QFIXED_MAX), and an eighth of that is left aside.
qreal const MostPartHeight = 8388607 * 7 / 8.0;

// Prints a text-only form (BoundedBody::text) on a device's pages as
// QTextDocument::print prints a document (see printing::PagePainter), laid
// out in parts that stop once they reach the height a body may be printed
// at (bodygate::BodyGate::MaximumPrintHeight), and that no piece of text
// added can take past MostPartHeight: pages lie one below the other in a
// layout, and past that height, some 613 pages of A4 at 1200 dots per
// inch, Qt would leave them all with their numbers alone. However long,
// the text prints whole, each part starting on a page of its own. Every
// part is laid out before the first page is painted, so that `progress`
// tells the page painted of all those printed; the parts past the last
// page of the range are not laid out. Runs in the thread that prints, and
// stops between two pieces of layout or two pages once the user cancelled.
printing::Outcome Print(QString const& text,
                        QPagedPaintDevice& device,
                        printing::PrintSetup const& setup,
                        PrintProgress& progress);

} // namespace textform

#endif
