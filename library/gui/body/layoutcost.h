#ifndef QUORVANE_GUI_BODY_LAYOUTCOST_H
#define QUORVANE_GUI_BODY_LAYOUTCOST_H

#include "gui/body/elementtree.h"
#include "gui/body/tag.h"

#include <QChar>
#include <QStringRef>

#include <cmath>

namespace bodygate::detail {

// What laying a body out costs, as Qt 5.15's text layout spends it in a
// reader: reading the markup, laying the text out and painting its first
// screen. The weights are measured times, on bodies of one shape each
// growing in size, in a unit of about 75 nanoseconds on the machine they
// were measured on: eight MiB of text in paragraphs cost about 24 million.
//
// What grows faster than the body is what a short body can make expensive:
// every table lays out its cells' content again to measure them, so that
// whatever a cell holds costs twice as much per table around it; a table
// has a cell in every place of its grid, however few cells the markup
// names; the text layout looks for the end of an unbroken run of text (no
// space or other place to break a line) at every line it wraps, so that a
// run costs its length squared; each item of a list finds its number by
// counting the items before it; and style rules are matched against every
// element. Per character, the layout takes longer in a very long paragraph,
// at every change of writing direction or script, and where a margin
// leaves a line room for a character or two.
class LayoutCost
{
public:
    // Text at a place that the given number of tables hold, its lines
    // broken as `wrap` says; text the layout does not show is read all the
    // same.
    void addText(QStringRef const& text, int tables, bool shown, Wrap wrap);

    // A tag, a comment or anything else the reader reads as markup.
    void addMarkup(int characters) { m_cost += characters * MarkupWeight; }

    // An inline element starts or ends: within a run of text, the format
    // may change there, and the layout looks through each format of a run
    // at every line it wraps.
    void addFormatChange();

    // A start tag kept, and the element it made.
    void addElement(ElementTree::Opened const& element);

    // What a start tag's attributes ask for.
    void addAttributes(Tag const& tag);

    // The places of the tables' grids (see ElementTree::gridCells()).
    void setGridCells(double cells) { m_gridCells = cells; }

    // An end tag of a block ends the line the text was on.
    void endBlock();

    // A style sheet of so many selectors and characters, read once more,
    // and whether it may keep lines from wrapping.
    void addSheet(int selectors, int characters, bool unwraps);

    double total() const;

    // Whether the body most likely lays out taller than a window.
    bool tall() const { return m_lines + qMax(m_rowLines, m_cellLines) > TallLines; }

private:
    // Lines of text or blocks at a place that the given number of tables
    // hold: within a table, they stack in their cell.
    void addLines(double lines, int tables);

    // A paragraph is laid out as a whole, in a time that grows with the
    // square of its size: its characters, and its line breaks and pictures,
    // which weigh as some characters each.
    void growParagraph(double size, double factor);

    void endRow();

    static double TablesFactor(int tables) { return tables > 0 ? std::ldexp(1.0, tables) : 1.0; }

    // Where the layout may break a line of text: white space, and between
    // the ideographs and kana of East Asian text. Any other character is
    // taken to go on with the run, no-break spaces and character entities
    // included.
    static bool BreaksRun(QChar c);

    // What starts a new run of the text layout's bidirectional algorithm
    // and shaping: a letter of another script, or a mark of direction.
    static int const Neutral = -1;
    static int const DirectionControl = -2;
    static int ScriptOf(QChar c);

    static constexpr double CharacterWeight = 2;
    static constexpr double MarkupWeight = 1;
    static constexpr double ElementWeight = 15;
    static constexpr double DepthWeight = 6; // per element around it
    static constexpr double BlockWeight = 130;
    static constexpr double CellWeight = 600;
    static constexpr double RunWeight = 0.0015; // per character of the run before
    static constexpr double RunFormatWeight = 0.03; // per change of format in the run before
    static constexpr double LineWeight = 0.00006; // per character of a line not wrapped before
    static constexpr double ListItemWeight = 0.8; // per item of the list before
    static constexpr double LongParagraphWeight = 2.5; // per character past LongParagraph
    static constexpr double ParagraphGrowthWeight = 0.0000035; // per character, per character before it
    static constexpr double InlineObjectSize = 28; // characters of a paragraph
    static constexpr double ScriptChangeWeight = 30;
    static constexpr double SheetWeight = 2; // per character, read once
    static constexpr double SelectorWeight = 12; // per element
    static constexpr double DeclarationWeight = 1; // per character, per element
    // A document taller than about eight million pixels made of lines that
    // tall stalls the layout for minutes: large lengths add up to the
    // budget well before.
    static constexpr double LengthWeight = 13; // per pixel
    // Once a length may have narrowed the lines to a character each.
    static constexpr double NarrowFactor = 16;
    static int const LongParagraph = 4096;
    static int const CharactersPerLine = 100;
    static int const TallLines = 60;

    double m_cost = 0;
    double m_elements = 0;
    double m_gridCells = 0;
    double m_lines = 0;
    // The lines of the tallest cell of the row being read, and of the cell
    // being read.
    double m_rowLines = 0;
    double m_cellLines = 0;
    bool m_narrow = false;
    int m_run = 0;
    int m_runFormats = 0;
    int m_line = 0;
    double m_unwrapped = 0;
    int m_unwrappedLine = 0;
    bool m_sheetUnwraps = false;
    int m_blockCharacters = 0;
    double m_paragraphSize = 0;
    int m_script = Neutral;
    double m_sheetSelectors = 0;
    double m_sheetCharacters = 0;
};

} // namespace bodygate::detail

#endif
