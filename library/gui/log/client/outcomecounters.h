#ifndef QUORVANE_GUI_LOG_CLIENT_OUTCOMECOUNTERS_H
#define QUORVANE_GUI_LOG_CLIENT_OUTCOMECOUNTERS_H

#include <cstdint>

// The run-long counts of one reply audit class, one per outcome; every class
// that names itself as Event gets counters of its own.
template <typename Event>
class OutcomeCounters
{
public:
    std::uint32_t getSuccessOutcomeCnt() const { return m_SuccessOutcomeCnt; }
    std::uint32_t getFailureOutcomeCnt() const { return m_FailureOutcomeCnt; }

protected:
    inline static std::uint32_t m_SuccessOutcomeCnt = 0;
    inline static std::uint32_t m_FailureOutcomeCnt = 0;
};

#endif
