#include "layoutprobe/screenink.h"

#include "gui/body/bodyresources.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextObjectInterface>

#include <algorithm>
#include <cmath>

namespace screenink {

namespace {

// What a letter of the document's default font costs to paint is the unit;
// the rest is weighed by what it took to paint against that (measured on
// shapes of each kind, screenpaint.h), so that the ink of a screen bounds
// its paint.

// Qt's raster paint keeps each glyph drawn smaller than 64 pixels
// (QT_MAX_CACHED_GLYPH_SIZE) as a small picture it draws again; a larger one
// it fills from its outline at every paint, which takes as long as a few
// hundred small letters, whatever the glyph.
qreal const SmallestOutlinedGlyph = 63;
double const OutlinedGlyphLetters = 256;

// Each line is drawn apart, and each run of one format within it: a line
// costs about what eight letters do, a run four.
double const LineLetters = 8;
double const RunLetters = 4;

// A picture is drawn from the whole of what the window holds of it, at any
// size it is drawn at: a letter for every 16,384 pixels held, at most
// MaximumPictureSide a side, which a picture not loaded yet is counted at.
double const PicturePixelsALetter = 16384;

// The letters a list's mark may hold besides its prefix and suffix: a
// number in Roman numerals, the longest Qt writes, or in decimal digits.
int const MarkNumberLetters = 16;

qreal PixelSize(QFont const& font, int dotsPerInch)
{
    return font.pixelSize() > 0 ? qreal(font.pixelSize()) : font.pointSizeF() * dotsPerInch / 72;
}

// The ink of one character of each format of a document, in letters of its
// default font.
class Weights
{
public:
    Weights(QTextDocument& document, QSize const& screen, int dotsPerInch)
        : m_document(document)
        , m_screen(screen)
        , m_dotsPerInch(dotsPerInch)
        , m_letterArea(std::pow(std::max<qreal>(1, PixelSize(document.defaultFont(), dotsPerInch)), 2))
    {
    }

    double of(int formatIndex, QTextCharFormat const& format, int position)
    {
        auto const known = m_weights.constFind(formatIndex);
        if (known != m_weights.constEnd()) {
            return known.value();
        }
        double const weight = format.isImageFormat() ? ofPicture(format, position) : ofGlyph(format);
        m_weights.insert(formatIndex, weight);
        return weight;
    }

    // A list's mark, drawn in its paragraph's font.
    double ofMark(QTextBlock const& block)
    {
        QTextListFormat const list = block.textList()->format();
        int const letters = MarkNumberLetters + list.numberPrefix().size() + list.numberSuffix().size();
        return letters * of(block.charFormatIndex(), block.charFormat(), block.position());
    }

private:
    // As much of `size` as a screen shows, in letters.
    double onScreen(QSizeF const& size) const
    {
        qreal const width = std::min<qreal>(std::max<qreal>(0, size.width()), m_screen.width());
        qreal const height = std::min<qreal>(std::max<qreal>(0, size.height()), m_screen.height());
        return std::max(1.0, width * height / m_letterArea);
    }

    // A glyph paints about a square of its font's size, at most.
    double ofGlyph(QTextCharFormat const& format) const
    {
        qreal const side = PixelSize(format.font(), m_dotsPerInch);
        double const ink = onScreen(QSizeF(side, side));
        return side >= SmallestOutlinedGlyph ? std::max(ink, OutlinedGlyphLetters) : ink;
    }

    // At the size the layout gave it, as the text layout's own handler of
    // pictures finds it (from the markup, or from the picture the layout
    // loaded for want of it), and at least what the picture held costs.
    double ofPicture(QTextCharFormat const& format, int position) const
    {
        double const held = double(bodyresources::MaximumPictureSide) * bodyresources::MaximumPictureSide;
        QTextObjectInterface* const handler = m_document.documentLayout()->handlerForObject(QTextFormat::ImageObject);
        QSizeF const drawn = handler ? handler->intrinsicSize(&m_document, position, format) : QSizeF(m_screen);
        return std::max(onScreen(drawn), held / PicturePixelsALetter);
    }

    QTextDocument& m_document;
    QSize const m_screen;
    int const m_dotsPerInch;
    double const m_letterArea;
    QHash<int, double> m_weights;
};

// Ink added to the screens a range of the document's height reaches, each
// addition at once, summed once all are in.
class Screens
{
public:
    Screens(qreal screenHeight, qreal documentHeight)
        : m_height(std::max<qreal>(1, screenHeight))
        , m_changes(std::size_t(std::max<qreal>(0, documentHeight) / m_height) + 2, 0)
    {
    }

    void add(qreal top, qreal bottom, double ink)
    {
        std::size_t const first = index(top);
        std::size_t const last = index(bottom);
        m_changes[first] += ink;
        m_changes[last + 1] -= ink;
    }

    std::vector<double> ink() const
    {
        std::vector<double> screens(m_changes.size() - 1, 0);
        double running = 0;
        for (std::size_t screen = 0; screen < screens.size(); ++screen) {
            running += m_changes[screen];
            screens[screen] = std::max(0.0, running);
        }
        return screens;
    }

private:
    // Above the top is drawn on the first screen or not at all, below the
    // end on the last or not at all: the window scrolls no further.
    std::size_t index(qreal y) const
    {
        qreal const screen = std::floor(std::max<qreal>(0, y) / m_height);
        return std::size_t(std::min(screen, qreal(m_changes.size() - 2)));
    }

    qreal const m_height;
    std::vector<double> m_changes;
};

// A run of characters of one weight in a block, up to its end (relative to
// the block).
struct Run
{
    int end = 0;
    double weight = 0;
};

} // namespace

std::vector<double> InkOfScreens(QTextDocument& document, QSize const& screen, int dotsPerInch)
{
    QAbstractTextDocumentLayout* const layout = document.documentLayout();
    Weights weights(document, screen, dotsPerInch);
    Screens screens(screen.height(), layout->documentSize().height());
    std::vector<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextLayout const* const lines = block.layout();
        if (!block.isVisible() || !lines || lines->lineCount() == 0) {
            continue;
        }
        runs.clear();
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment const fragment = it.fragment();
            runs.push_back(Run{fragment.position() + fragment.length() - block.position(),
                               weights.of(fragment.charFormatIndex(), fragment.charFormat(), fragment.position())});
        }
        qreal const top = layout->blockBoundingRect(block).top();
        std::size_t run = 0;
        for (int index = 0; index < lines->lineCount(); ++index) {
            QTextLine const line = lines->lineAt(index);
            double ink = LineLetters;
            int from = line.textStart();
            int const to = line.textStart() + line.textLength();
            while (from < to && run < runs.size()) {
                int const end = std::min(to, runs[run].end);
                ink += RunLetters + double(end - from) * runs[run].weight;
                from = end;
                if (end == runs[run].end) {
                    ++run;
                }
            }
            if (index == 0 && block.textList()) {
                ink += weights.ofMark(block);
            }
            if (index == lines->lineCount() - 1) {
                // Its end, in the paragraph's own format.
                ink += weights.of(block.charFormatIndex(), block.charFormat(), block.position());
            }
            screens.add(top + line.y(), top + line.y() + line.height(), ink);
        }
    }
    return screens.ink();
}

} // namespace screenink
