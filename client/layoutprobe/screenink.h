#ifndef QUORVANE_CLIENT_LAYOUTPROBE_SCREENINK_H
#define QUORVANE_CLIENT_LAYOUTPROBE_SCREENINK_H

#include <QSize>

#include <vector>

class QTextDocument;

// What painting a screen of a body costs, told from the body laid out: not
// its count of characters but the ink it shows. A letter a thousand times
// the size of the document's own paints a million times its pixels, and a
// screen of few characters at such sizes, laid out in lines of a pixel or
// over one another, takes longer to paint than any screen of ordinary text.
namespace screenink {

// The ink of each screen of `screen`'s height, one below the other from the
// top of `document`, laid out at `screen`'s width, in letters of the
// document's default font, its fonts scaled to `dotsPerInch`: each
// character counted by the area its glyph may paint, a picture by the area
// it is drawn on, a list's mark by as many letters of its paragraph's font as
// it may hold, each at most a screen's area, and each at least a letter.
// What a line holds counts on every screen its height reaches, since each of
// them draws it whole. In one pass through the laid-out lines, the formats
// of the characters read a run at a time.
std::vector<double> InkOfScreens(QTextDocument& document, QSize const& screen, int dotsPerInch);

} // namespace screenink

#endif
