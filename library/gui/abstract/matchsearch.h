#ifndef QUORVANE_GUI_ABSTRACT_MATCHSEARCH_H
#define QUORVANE_GUI_ABSTRACT_MATCHSEARCH_H

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextDocument>
#include <QTimer>
#include <QVector>

#include <optional>

// Every match of a text in a document, from its start, as the find dialogs
// found them with one QTextDocument::find after another, each going on where
// the last match ended: within one block at a time, with its case and
// whole-word options, a non-breaking space read as a space, and a match
// that is not a whole word passed over together with the character after it
// (Qt 5.15's findInBlock). Each block's text is read once, not at every
// match, and a bounded amount of it a turn of the event loop, so that the
// window answers while a long text is searched.
//
// With a replacement, the matches Replace All replaces: it searched on after
// each replacement it made, in the text with the replacement in it, so that a
// match that follows one at once is a whole word or not by the replacement's
// last character, and the replacement is never searched itself.
//
// A search backward finds nothing, as from the start of the text.
//
// While it runs, the search follows the document: a change before where it
// has come has the block it falls in searched again; a change after, when the
// search gets there.
class MatchSearch : public QObject
{
    Q_OBJECT

public:
    // The most UTF-16 units of block text searched in one turn, a block's
    // end counted as one: a few milliseconds.
    static int const UnitsPerTurn = 1 << 18;

    MatchSearch(QTextDocument& document,
                QString text,
                QTextDocument::FindFlags flags,
                std::optional<QString> replacement,
                QObject* parent = nullptr);

    // Searches the first units now, and the rest a turn at a time from the
    // event loop; true when that was all. Otherwise finished() comes later,
    // from the event loop (a receiver that may run the event loop itself
    // takes it queued, since the search may go meanwhile).
    bool start();
    bool isFinished() const { return m_finished; }

    // The starts of the matches found so far, in order; each is as long as
    // the text searched for.
    QVector<int> const& matches() const { return m_matches; }
    int length() const { return m_text.size(); }

    // Where the search has come, and the end of the document it goes to.
    int position() const { return m_position; }
    int end() const;

signals:
    void progressed();
    void finished();

private:
    void turn();
    // Searches on from `m_position` for about `units` units; false at the
    // end of the document.
    bool search(int& units);
    void readBlock(int position);
    void follow(int from, int removed, int added);

    QPointer<QTextDocument> const m_document;
    QString const m_text;
    QTextDocument::FindFlags const m_flags;
    std::optional<QString> const m_replacement;
    QVector<int> m_matches;
    int m_position = 0;
    // What stands before `m_position` in the text searched where it is not
    // the block's own text there: the end of the replacement put in just
    // before it (a null character for a block's start).
    std::optional<QChar> m_before;
    // The text of the block searched, its non-breaking spaces read as
    // spaces, while the document does not change.
    QString m_blockText;
    int m_blockPosition = -1;
    bool m_finished = false;
    QTimer m_nextTurn;
};

#endif
