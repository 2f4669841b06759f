#ifndef QUORVANE_GUI_ABSTRACT_MATCHMARKS_H
#define QUORVANE_GUI_ABSTRACT_MATCHMARKS_H

#include <QObject>
#include <QTimer>
#include <QVector>

class QTextEdit;

// The marks of Find All in a text edit: every match is known, but only those
// in the lines the view shows are marked (as the text edit's extra
// selections, in light gray), and of those at most MaximumMarks, the nearest
// the text edit's cursor, so that what the marks cost stays that of a
// screen however many matches there are. The marks follow the view as it
// scrolls or is resized, and the matches follow the text as it changes: a
// match the change touches is no longer one. They go when this goes.
class MatchMarks : public QObject
{
    Q_OBJECT

public:
    // Qt draws each extra selection over every line of its paragraph that
    // the view shows, merging its region with those of the selections
    // before it: a screen of marks in one long paragraph costs the square
    // of their number, 0.3 s for 425. This many take a few milliseconds.
    static int const MaximumMarks = 128;

    explicit MatchMarks(QTextEdit& textEdit);
    ~MatchMarks() override;

    MatchMarks(MatchMarks const&) = delete;
    MatchMarks& operator=(MatchMarks const&) = delete;

    // Marks the matches starting at `starts` (in order), each `length` long,
    // in place of those marked before.
    void show(QVector<int> starts, int length);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Marks the matches in view now.
    void mark();
    void follow(int from, int removed, int added);

    QTextEdit& m_textEdit;
    QVector<int> m_starts;
    int m_length = 0;
    // How many are marked now.
    int m_marked = 0;
    // Marks again once the view has settled, after a scroll, a resize, a
    // move of the cursor or a change of the text.
    QTimer m_markAgain;
};

#endif
