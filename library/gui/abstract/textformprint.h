#ifndef QUORVANE_GUI_ABSTRACT_TEXTFORMPRINT_H
#define QUORVANE_GUI_ABSTRACT_TEXTFORMPRINT_H

#include <QString>

class QFont;
class QPrinter;

namespace textform {

// The most a part of a text-only form printed may be laid out tall, in the
// printer's pixels: pages lie one below the other in a layout, which never
// finishes past 8,388,607 pixels, and at 1200 dots per inch a few hundred
// pages reach that.
qreal const PrintPartHeight = 4000000;

// Prints a text-only form (BoundedBody::text) in `font` on the printer's
// pages as QTextDocument::print prints a document (margins of 2 cm where the
// printer has none, a number at the foot of each page, the pages of the
// printer's range), laid out in parts each within PrintPartHeight: however
// long, the text prints whole, a part starting on a page of its own.
// False when the printer could not be painted on.
bool Print(QString const& text, QFont const& font, QPrinter& printer);

} // namespace textform

#endif
