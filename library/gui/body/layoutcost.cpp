#include "gui/body/layoutcost.h"

namespace bodygate::detail {

void LayoutCost::addText(QStringRef const& text, int tables, bool shown, Wrap wrap)
{
    double const factor = TablesFactor(tables);
    m_cost += text.size() * CharacterWeight * (m_narrow ? NarrowFactor : 1) * factor;
    if (!shown) {
        return;
    }
    double const runWeight = RunWeight * factor;
    double const runFormatWeight = RunFormatWeight * factor;
    double const lineWeight = LineWeight * factor;
    for (QChar const c : text) {
        // Where lines are not wrapped, only their length counts; where
        // they are, an unbroken run costs more.
        if (c == QLatin1Char('\n') && wrap == Wrap::Pre) {
            m_line = 0;
        } else if (wrap != Wrap::Normal) {
            m_cost += m_line * lineWeight;
            ++m_line;
        } else if (BreaksRun(c)) {
            m_run = 0;
            m_runFormats = 0;
        } else {
            m_cost += m_run * runWeight + m_runFormats * runFormatWeight;
            ++m_run;
        }
        // As if a sheet kept lines from wrapping.
        m_unwrapped += m_unwrappedLine * lineWeight;
        ++m_unwrappedLine;
        if (++m_blockCharacters > LongParagraph) {
            m_cost += LongParagraphWeight * factor;
        }
        growParagraph(1, factor);
        int const script = ScriptOf(c);
        if (script == DirectionControl || (script != Neutral && script != m_script)) {
            m_cost += ScriptChangeWeight * factor;
            m_script = script;
        }
    }
    addLines(text.size() / double(CharactersPerLine), tables);
}

void LayoutCost::addFormatChange()
{
    if (m_run > 0) {
        ++m_runFormats;
    }
}

void LayoutCost::addElement(ElementTree::Opened const& element)
{
    double const factor = TablesFactor(element.tables);
    ++m_elements;
    m_cost += (ElementWeight + element.depth * DepthWeight) * factor;
    if (element.display != Display::Inline || element.kind == Kind::Empty) {
        // A paragraph, a table part, a line break or a rule.
        m_cost += BlockWeight * factor;
        m_run = 0;
        m_runFormats = 0;
        m_line = 0;
        m_unwrappedLine = 0;
        if (element.display != Display::Inline) {
            m_blockCharacters = 0;
            m_paragraphSize = 0;
        } else {
            // A line break or a picture within the paragraph.
            growParagraph(InlineObjectSize, factor);
        }
        switch (element.kind) {
        case Kind::Cell:
        case Kind::HeaderCell:
            // The cells of a row stand side by side: the row is as tall
            // as its tallest cell.
            m_rowLines = qMax(m_rowLines, m_cellLines);
            m_cellLines = 0;
            break;
        case Kind::Row:
            endRow();
            ++m_lines;
            break;
        case Kind::Table:
        case Kind::Section:
            endRow();
            break;
        default:
            addLines(1, element.tables);
            break;
        }
    }
    m_cost += element.listItem * ListItemWeight * factor;
}

void LayoutCost::addAttributes(Tag const& tag)
{
    m_cost += tag.largeLengths * LengthWeight;
    m_narrow = m_narrow || tag.narrows;
}

void LayoutCost::endBlock()
{
    m_run = 0;
    m_runFormats = 0;
    m_line = 0;
    m_unwrappedLine = 0;
    m_blockCharacters = 0;
    m_paragraphSize = 0;
}

void LayoutCost::addSheet(int selectors, int characters, bool unwraps)
{
    m_sheetSelectors += selectors;
    m_sheetCharacters += characters;
    m_cost += characters * SheetWeight;
    m_sheetUnwraps = m_sheetUnwraps || unwraps;
}

double LayoutCost::total() const
{
    // Every rule is tried on every element, its declarations applied
    // where it matches.
    double const perElement = m_sheetSelectors * SelectorWeight + m_sheetCharacters * DeclarationWeight;
    return m_cost + m_elements * perElement + m_gridCells * CellWeight + (m_sheetUnwraps ? m_unwrapped : 0);
}

void LayoutCost::addLines(double lines, int tables)
{
    if (tables > 0) {
        m_cellLines += lines;
    } else {
        endRow();
        m_lines += lines;
    }
}

void LayoutCost::growParagraph(double size, double factor)
{
    m_cost += m_paragraphSize * size * ParagraphGrowthWeight * factor;
    m_paragraphSize += size;
}

void LayoutCost::endRow()
{
    m_lines += qMax(m_rowLines, m_cellLines);
    m_rowLines = 0;
    m_cellLines = 0;
}

bool LayoutCost::BreaksRun(QChar c)
{
    ushort const code = c.unicode();
    return code == ' ' || code == '\t' || code == '\n' || code == '\r' || code == '\f' || code == 0x200B
        || code == 0x3000 || (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF);
}

// Inline: it runs for every character of the text, and a call for each
// made the estimate of a body of paragraphs a fifth slower.
inline int LayoutCost::ScriptOf(QChar c)
{
    ushort const code = c.unicode();
    if (code < 0x80) {
        return (code | 0x20) >= 'a' && (code | 0x20) <= 'z' ? int(QChar::Script_Latin) : Neutral;
    }
    if (code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E)
        || (code >= 0x2066 && code <= 0x2069)) {
        return DirectionControl;
    }
    return c.isLetter() ? int(c.script()) : Neutral;
}

} // namespace bodygate::detail
