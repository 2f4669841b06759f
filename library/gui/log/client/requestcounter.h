#ifndef QUORVANE_GUI_LOG_CLIENT_REQUESTCOUNTER_H
#define QUORVANE_GUI_LOG_CLIENT_REQUESTCOUNTER_H

#include <cstdint>

// The run-long count of one local-request audit class; every class that
// names itself as Event gets a counter of its own.
template <typename Event>
class RequestCounter
{
public:
    std::uint32_t getCnt() const { return m_Cnt; }

protected:
    inline static std::uint32_t m_Cnt = 0;
};

#endif
