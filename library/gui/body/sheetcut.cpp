/*
 * Measures style sheets character by character against limits shared by all sheets of a body.
 * keep() feeds read(), which tracks comments, quotes, brace depth and top-level commas; when a
 * rule closes, fits() tests it and take() charges it. A rule may span several texts, so this state
 * outlives a call, and start() must come before each new sheet. Once cut, a sheet yields nothing
 * more until then.
 */
#include "gui/body/sheetcut.h"

#include "gui/body/boundedbody.h"

namespace bodygate::detail {

void SheetCut::start()
{
    // The body-wide m_selectors and m_characters are not reset here: what earlier sheets used
    // stays used.
    m_cut = false;
    m_depth = 0;
    m_quote = QChar();
    m_comment = false;
    m_commentOpening = false;
    m_commentStar = false;
    m_ruleEnded = false;
    m_ruleSelectors = 1;
    m_ruleHasContent = false;
    m_pending = 0;
    m_sheetSelectors = 0;
    m_sheetCharacters = 0;
}

int SheetCut::keep(QStringRef const& text)
{
    if (m_cut) {
        return 0;
    }
    // Of a rule begun in text before, kept there.
    int carried = m_pending;
    int kept = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (!read(text, i)) {
            return cut(carried, kept);
        }
        if (m_ruleEnded) {
            m_ruleEnded = false;
            // m_pending counts only towards the first rule ended here, as take() clears it. After
            // "p{", the text "} b{}" gives 2 + 0 + 1 - 0 = 3 characters, then 0 + 4 + 1 - 1 = 4.
            if (!fits(m_pending + i + 1 - kept)) {
                return cut(carried, kept);
            }
            take(m_pending + i + 1 - kept);
            carried = 0;
            kept = i + 1;
        }
    }
    // What follows the last rule ended here is kept while it may still
    // end within the limits: a rule the sheet's end ends.
    m_pending += text.size() - kept;
    if (!fits(m_pending)) {
        // Only the tail of this text is dropped; characters kept by earlier calls remain for cut()
        // to charge.
        m_pending -= text.size() - kept;
        return cut(carried, kept);
    }
    return text.size();
}

bool SheetCut::read(QStringRef const& text, int i)
{
    QChar const c = text.at(i);
    QChar const next = i + 1 < text.size() ? text.at(i + 1) : QChar();
    // Tested before the comment and quote states, so either character stops the reading inside
    // those too.
    if (c == QLatin1Char('\\') || c == QLatin1Char('&')) {
        return false;
    }
    if (m_comment) {
        if (m_commentOpening) {
            // The '*' of "/*".
            m_commentOpening = false;
            return true;
        }
        if (c == QLatin1Char('/') && m_commentStar) {
            m_comment = false;
        }
        m_commentStar = c == QLatin1Char('*');
        return true;
    }
    if (!m_quote.isNull()) {
        if (c == m_quote) {
            m_quote = QChar();
        }
        return true;
    }
    if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
        m_comment = true;
        m_commentOpening = true;
        m_commentStar = false;
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
        m_quote = c;
    } else if (c == QLatin1Char('{')) {
        ++m_depth;
    } else if (c == QLatin1Char('}')) {
        if (m_depth == 0) {
            return false;
        }
        if (--m_depth == 0) {
            m_ruleEnded = true;
        }
    } else if (m_depth == 0 && c == QLatin1Char('@')) {
        return false;
    } else if (m_depth == 0 && c == QLatin1Char(',')) {
        ++m_ruleSelectors;
    }
    m_ruleHasContent = m_ruleHasContent || !c.isSpace();
    return true;
}

int SheetCut::cut(int carried, int kept)
{
    if (carried > 0) {
        take(carried);
    }
    m_cut = true;
    return kept;
}

bool SheetCut::fits(int characters) const
{
    return m_selectors + pendingSelectors() <= MaximumSheetSelectors
        && m_characters + characters <= MaximumSheetCharacters;
}

void SheetCut::take(int characters)
{
    m_selectors += m_ruleSelectors;
    m_characters += characters;
    m_sheetSelectors += m_ruleSelectors;
    m_sheetCharacters += characters;
    m_ruleSelectors = 1;
    m_ruleHasContent = false;
    m_pending = 0;
}

} // namespace bodygate::detail
