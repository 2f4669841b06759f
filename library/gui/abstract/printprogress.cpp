#include "gui/abstract/printprogress.h"

#include <QMutexLocker>

void PrintProgress::layingOut(qint64 done, qint64 total)
{
    QMutexLocker const lock(&m_mutex);
    m_step = {false, done, total};
}

void PrintProgress::painting(int page, int pages)
{
    QMutexLocker lock(&m_mutex);
    bool const started = !m_step.painting;
    m_step = {true, page, pages};
    lock.unlock();
    if (started) {
        emit paintingStarted();
    }
}

PrintProgress::Step PrintProgress::step() const
{
    QMutexLocker const lock(&m_mutex);
    return m_step;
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
