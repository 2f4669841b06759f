#ifndef QUORVANE_TESTS_SUPPORT_TALLBODY_H
#define QUORVANE_TESTS_SUPPORT_TALLBODY_H

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

namespace testsupport {

// The pages TallLinesBody() is printed on: B0, 1,000 mm by 1,414, within
// margins of 2 mm, as a print dialog offers them. At 1,200 dots per inch
// each is 66,614 pixels of a layout.
inline QPageLayout TallLinesPage()
{
    return QPageLayout(QPageSize(QPageSize::B0), QPageLayout::Portrait, QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
}

// The words of TallLinesBody(count), in order.
inline QStringList TallLinesWords(int count)
{
    // Letters neither so narrow that two take a line nor so wide that the
    // first, led by "tiny", does not.
    QString const letters = QStringLiteral("abcdeghknopquvx");
    QStringList words{QStringLiteral("tiny")};
    for (int index = 0; index < count; ++index) {
        words << QString(letters.at(index % letters.size()));
    }
    return words;
}

// A paragraph of `count` letters at 2,000 points, each a line of its own on
// TallLinesPage() at 1,200 dots per inch, and a page: 504 take the layout
// past what Qt's lengths hold (33,554,431 pixels), and 1,008 past twice
// that. The first is led by "tiny" in a small font, as tall as the letters
// in the text alone. On a screen, 800 are some 2.6 million pixels tall:
// shown formatted.
inline QString TallLinesBody(int count)
{
    QStringList words = TallLinesWords(count);
    words.first() = QStringLiteral("<span style=\"font-size:8pt\">tiny</span>");
    return QStringLiteral("<p style=\"font-size:2000pt\">") + words.join(QLatin1Char(' ')) + QStringLiteral("</p>");
}

} // namespace testsupport

#endif
