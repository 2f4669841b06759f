/*
 * Keeps a print's latest step, page count and cancel flag behind one mutex, each step replacing
 * the one before.
 */
#include "gui/abstract/printprogress.h"

#include <QMutexLocker>

void PrintProgress::layingOut(qint64 done, qint64 total)
{
    stepTo({false, done, total});
}

void PrintProgress::painting(int page, int pages)
{
    stepTo({true, page, pages});
}

void PrintProgress::stepTo(Step const& step)
{
    {
        QMutexLocker const lock(&m_mutex);
        m_step = step;
    }
    // Emitted once the lock's scope has ended: a directly connected slot runs inside this call,
    // and its step() would deadlock on a mutex still held.
    emit stepped();
}

PrintProgress::Step PrintProgress::step() const
{
    QMutexLocker const lock(&m_mutex);
    return m_step;
}

void PrintProgress::setPageCount(int pages)
{
    QMutexLocker const lock(&m_mutex);
    m_pageCount = pages;
}

int PrintProgress::pageCount() const
{
    QMutexLocker const lock(&m_mutex);
    return m_pageCount;
}

void PrintProgress::cancel()
{
    QMutexLocker const lock(&m_mutex);
    m_cancelled = true;
}

bool PrintProgress::isCancelled() const
{
    QMutexLocker const lock(&m_mutex);
    return m_cancelled;
}
