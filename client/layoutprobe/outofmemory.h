#ifndef QUORVANE_CLIENT_LAYOUTPROBE_OUTOFMEMORY_H
#define QUORVANE_CLIENT_LAYOUTPROBE_OUTOFMEMORY_H

// Notices memory running out in the probe, which is not always an exception:
// Qt makes a null image of a picture too large to allocate, without a word
// (a decoder) or with a warning ("QImage: out of memory, returning null
// image"), and goes on to a layout that looks done. Every allocation of the
// probe, by any library, goes through its malloc() and friends here, which
// note a failure before returning it; Qt's warnings are noticed too.
namespace outofmemory {

// Installs the message handler that notices Qt's warnings; other messages
// go on to the handler there was.
void WatchQtMessages();

// True when an allocation has failed, or Qt has warned of memory running
// out, since the last call.
bool TakeNoticed();

} // namespace outofmemory

#endif
