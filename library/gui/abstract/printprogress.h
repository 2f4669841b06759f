#ifndef QUORVANE_GUI_ABSTRACT_PRINTPROGRESS_H
#define QUORVANE_GUI_ABSTRACT_PRINTPROGRESS_H

#include <QMutex>
#include <QObject>

// What a print under way and the window that runs it tell each other: the
// print, which lays out and paints its pages in a thread of its own, how far
// it got; the window, which shows that, whether the user cancelled it. Every
// member may be called from either thread.
class PrintProgress : public QObject
{
    Q_OBJECT

public:
    // How far the print got: laying its pages out, `done` of `total` (0 of 0
    // where the layout is one step), or painting page `done` of the `total`
    // it prints.
    struct Step
    {
        bool painting = false;
        qint64 done = 0;
        qint64 total = 0;
    };

    void layingOut(qint64 done, qint64 total);
    void painting(int page, int pages);
    Step step() const;

    // How many pages the print has, all of them (whatever the range of
    // pages printed), once it is laid out; 0 before.
    void setPageCount(int pages);
    int pageCount() const;

    // Asked by the user: the print stops before its next page, or its next
    // piece of layout.
    void cancel();
    bool isCancelled() const;

signals:
    // From the print's thread, at each step it comes to (a piece of its
    // layout, a page), as it comes to it: told at once, not at the next
    // look.
    void stepped();

private:
    void stepTo(Step const& step);

    mutable QMutex m_mutex;
    Step m_step;
    int m_pageCount = 0;
    bool m_cancelled = false;
};

#endif
