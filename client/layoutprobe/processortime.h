#ifndef QUORVANE_CLIENT_LAYOUTPROBE_PROCESSORTIME_H
#define QUORVANE_CLIENT_LAYOUTPROBE_PROCESSORTIME_H

#include <time.h>

// The processor time the probe has used, all its threads together: what its
// layouts are measured by, since a loaded machine stretches the wall-clock
// time and not this.
namespace processortime {

inline double Milliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace processortime

#endif
