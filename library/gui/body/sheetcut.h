#ifndef QUORVANE_GUI_BODY_SHEETCUT_H
#define QUORVANE_GUI_BODY_SHEETCUT_H

#include <QChar>
#include <QStringRef>

namespace bodygate::detail {

// What the style sheets of a body keep: their first rules, up to a small
// number of selectors and characters over all of them, since every rule
// is tried on every element. A rule is kept whole or not at all; the
// sheets the program writes (one rule of two selectors) are kept as they
// are, the first few of a chain of bodies too. Anything the reading of
// rules here cannot follow ends what is kept: a backslash, a character
// entity, an at-rule (an import loads another sheet), a stray brace.
class SheetCut
{
public:
    // A new sheet starts.
    void start();

    // How much of the next text of the sheet is kept: all of it, or the
    // rules that end in it within the limits and nothing after.
    int keep(QStringRef const& text);

    // The selectors and characters of this sheet kept so far.
    int selectors() const { return m_sheetSelectors + (m_cut ? 0 : pendingSelectors()); }
    int characters() const { return m_sheetCharacters + (m_cut ? 0 : m_pending); }

private:
    // Reads one character; false where the reading cannot go on.
    bool read(QStringRef const& text, int i);

    // The selectors of the rule being read; none while it is white space.
    int pendingSelectors() const { return m_ruleHasContent ? m_ruleSelectors : 0; }

    // Nothing more of the sheet is kept; the beginning of a rule kept from
    // text before counts as a rule kept.
    int cut(int carried, int kept);

    bool fits(int characters) const;
    void take(int characters);

    // Over all sheets of the body.
    int m_selectors = 0;
    int m_characters = 0;
    // This sheet's.
    int m_sheetSelectors = 0;
    int m_sheetCharacters = 0;
    bool m_cut = false;
    // The rule being read.
    int m_ruleSelectors = 1;
    bool m_ruleHasContent = false;
    int m_pending = 0; // its characters read before the current text
    int m_depth = 0;
    QChar m_quote;
    bool m_comment = false;
    bool m_commentOpening = false;
    bool m_commentStar = false;
    bool m_ruleEnded = false;
};

} // namespace bodygate::detail

#endif
