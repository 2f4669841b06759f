#ifndef QUORVANE_GUI_ABSTRACT_TEXTFORMPRINT_H
#define QUORVANE_GUI_ABSTRACT_TEXTFORMPRINT_H

#include <QString>

class QFont;
class QPrinter;

namespace textform {

// Prints a text-only form (BoundedBody::text) in `font` on the printer's
// pages as QTextDocument::print prints a document (margins of 2 cm where the
// printer has none, a number at the foot of each page, the pages of the
// printer's range), laid out in parts each no taller than a body may be
// printed (bodygate::BodyGate::MaximumPrintHeight): pages lie one below the
// other in a layout, and Qt paints nothing of a paragraph that starts past
// 8,388,607 of the printer's pixels, some 613 pages of A4 at 1200 dots per
// inch. However long, the text prints whole, each part starting on a page
// of its own.
// False when the printer could not be painted on.
bool Print(QString const& text, QFont const& font, QPrinter& printer);

} // namespace textform

#endif
