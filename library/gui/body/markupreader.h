#ifndef QUORVANE_GUI_BODY_MARKUPREADER_H
#define QUORVANE_GUI_BODY_MARKUPREADER_H

#include "gui/body/tag.h"

#include <QString>
#include <QStringRef>

namespace bodygate::detail {

// Reads tags as the layout's reader does, quirks included: they decide where
// a tag ends, and so which of the markup is tags at all.
class MarkupReader
{
public:
    explicit MarkupReader(QString const& text);

    // The next tag from `from` on, with where it starts and ends; false when
    // no tag is left. Character entities in the text never hold a '<', so
    // the text between tags is passed over.
    bool next(int from, Tag& tag, int& start, int& end);

private:
    // As the layout's reader has it: true when the character at the
    // position is c and at least `lookahead` more follow it.
    bool hasPrefix(QChar c, int lookahead = 0) const { return m_pos + lookahead < m_length && m_text.at(m_pos) == c; }

    void eatSpace();
    Tag readTag();

    // "<!" and what follows it: a comment up to "-->" (or the end), or
    // anything else up to '>'.
    void skipDeclaration();

    void readAttributes(Tag& tag);

    // A name or a value: in double quotes (with entities), in single quotes
    // (a quote after a backslash does not end it), or up to a space, '=',
    // '<', '>' or "/>".
    Name readWord();

    void appendCharacter(Name& word, QChar c);

    // A character entity after '&': a numeric one becomes its character, a
    // name that may be a named one makes the word inexact, and anything else
    // stands for itself.
    void appendEntity(Name& word);

    static bool appendNumericEntity(Name& word, QStringRef number);

    // The named entities the layout's reader knows are letters and digits,
    // eight at most.
    static bool MayBeNamedEntity(QStringRef const& entity);

    QString const& m_text;
    int const m_length;
    int m_pos = 0;
};

} // namespace bodygate::detail

#endif
