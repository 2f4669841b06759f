#ifndef QUORVANE_CLIENT_LAYOUTPROBE_PROCESSMEMORY_H
#define QUORVANE_CLIENT_LAYOUTPROBE_PROCESSMEMORY_H

#include <QtGlobal>

// The probe's own memory, as the kernel counts it in /proc/self/status.
// Each reads the file anew, without allocating, so that it can be asked
// when memory has run out; 0 when it cannot be read. The first must come
// before the probe closes itself off: the file is opened then, for good.
namespace processmemory {

// The address space the process has mapped (VmSize).
qint64 AddressSpaceBytes();

// The most memory the process has held resident since it started (VmHWM).
qint64 PeakResidentBytes();

} // namespace processmemory

#endif
