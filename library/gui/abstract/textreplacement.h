#ifndef QUORVANE_GUI_ABSTRACT_TEXTREPLACEMENT_H
#define QUORVANE_GUI_ABSTRACT_TEXTREPLACEMENT_H

#include "gui/abstract/documentedit.h"

#include <QString>
#include <QVector>

class QTextCursor;
class QTextDocument;

// The edits that replace matches in a document (those of Replace All, found
// by a MatchSearch, or the words a spell check changes), made as few as the
// result allows: the matches that lie in one run of text of one format go in
// as one text, from the first match's start to the last one's end, the
// replacement in each match's place and the text between as it was. A match
// takes the format of its last character, as one replaced on its own does,
// so the result is the same, character for character and format for format,
// as replacing each match in turn; but a long paragraph is edited a few
// times, not once for each match.
//
// What the result holds is known from the counts before any of it is made:
// its length and the units the edits count (see EditMaker), in as many steps
// as there are matches, whatever the replacement's length. A replacement
// shorter than its match counts too: taking the spaces out of a long
// paragraph leaves one word that breaks nowhere, which Qt lays out in about
// the square of its length. The texts are made
// only for a result known to fit: a replacement put in a hundred thousand
// times could otherwise hold the window for a minute and take gigabytes
// before it is refused, or not fit in a QString at all.
class TextReplacement
{
public:
    // `matches` are the starts of the matches, in order, each `length` long
    // and none overlapping another.
    TextReplacement(QTextDocument const& document, QVector<int> matches, int length, QString replacement);

    // The length of the document's text, in UTF-16 units, once the edits are
    // made.
    qint64 resultUnits() const { return m_resultUnits; }
    // Whether the result may be a body a window holds: a text longer than
    // the layout probe takes a body (layoutprobe::MaximumBodyBytes, which
    // its markup is at least as long as) is never laid out formatted, and
    // one far longer would not fit in a QString. The edits of a result that
    // does not fit are never made, nor their texts.
    bool fits() const;

    // What the edits count, as an EditMaker takes it (editcount): every
    // paragraph they change, longer or shorter, as it ends up (for a
    // paragraph in a table, its outermost table), and its formats.
    qint64 changedUnits() const { return m_changedUnits; }

    // The texts the edits put in, made from `document` (the one given, or a
    // copy of it as it stands): before any edit is made, so that failing to
    // make one changes nothing. For a result that does not fit, none is made
    // and std::length_error is thrown.
    QVector<QString> textsIn(QTextDocument const& document) const;
    // Makes the edits with `cursor`, putting in `texts`, made from its
    // document by textsIn.
    void apply(QTextCursor& cursor, QVector<QString> const& texts) const;

    // Where the last replacement ends once the edits are made; -1 without
    // a match, or for a result that does not fit.
    int end() const { return m_end; }
    // Where the edits change the document: from the first match's start to
    // the last one's end.
    ChangedText changed() const;

private:
    // An edit from `from` to `to` that replaces the matches from
    // `firstMatch` on, `matchCount` of them, and keeps the text between.
    struct Edit
    {
        int from;
        int to;
        int firstMatch;
        int matchCount;
    };

    // The text `edit` puts in, the text between its matches read from
    // `blockText`, the text of the block it lies in, which starts at
    // `blockPosition`.
    QString textOf(Edit const& edit, QString const& blockText, int blockPosition) const;

    QVector<int> const m_matches;
    int const m_length;
    QString const m_replacement;
    QVector<Edit> m_edits;
    qint64 m_resultUnits = 0;
    qint64 m_changedUnits = 0;
    int m_end = -1;
};

#endif
