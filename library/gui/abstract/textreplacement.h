#ifndef QUORVANE_GUI_ABSTRACT_TEXTREPLACEMENT_H
#define QUORVANE_GUI_ABSTRACT_TEXTREPLACEMENT_H

#include <QString>
#include <QVector>

class QTextCursor;
class QTextDocument;

// The edits that replace matches in a document (those of Replace All, found
// by a MatchSearch), made as few as the result allows: the matches that lie
// in one run of text of one format go in as one text, from the first match's
// start to the last one's end, the replacement in each match's place and the
// text between as it was. A match takes the format of its last character, as
// one replaced on its own does, so the result is the same, character for
// character and format for format, as replacing each match in turn; but a
// long paragraph is edited a few times, not once for each match.
class TextReplacement
{
public:
    TextReplacement(QTextDocument const& document, QVector<int> const& matches, int length, QString const& replacement);

    // The units of text the replacements put in.
    qint64 insertedUnits() const { return m_insertedUnits; }

    // Makes the edits with `cursor`, on the document as it was given or on
    // a copy of it.
    void apply(QTextCursor& cursor) const;

    // Where the last replacement ends once the edits are made; -1 without
    // a match.
    int end() const { return m_end; }

private:
    struct Edit
    {
        int from;
        int to;
        QString text;
    };

    QVector<Edit> m_edits;
    qint64 m_insertedUnits = 0;
    int m_end = -1;
};

#endif
