#ifndef QUORVANE_CLIENT_LAYOUTPROBE_PROBESANDBOX_H
#define QUORVANE_CLIENT_LAYOUTPROBE_PROBESANDBOX_H

#include <QByteArrayList>
#include <QtGlobal>

// How the layout probe closes itself off. A body from another user could
// take over the probe through a fault in the layout; the probe then holds
// nothing of the program's (it is a separate program, started by fork and
// exec), and these leave it no more than a layout needs: reading the fonts
// and the pictures it is given, and answering on its pipes.
namespace probesandbox {

// First thing at start: every descriptor above standard input, output and
// error inherited from the program is closed; the probe cannot be made
// dumpable again, traced or made to write a core file, nor gain privileges
// by executing anything; it is killed with the program that started it; and
// it holds no capability: none effective, permitted, inheritable or
// ambient, and an empty bounding set where it may empty it (a process
// without CAP_SETPCAP may not, and gains nothing from it, since it executes
// nothing). As root it then passes no check of a capability. False when a
// capability is left.
bool CloseOff();

// Next, before Qt is set up: the probe goes into a Landlock domain in which
// no file may be written, truncated, created, removed, renamed, linked or
// executed, from the very start, so that nothing Qt sets up on first use
// is written either (a runtime directory in /tmp, a font cache); and from
// which no process outside it can be traced or have its memory or
// environment read through /proc (the program's, which holds keys and
// passwords, above all: the same user may otherwise read it). False on a
// kernel without Landlock.
bool ForbidChanges();

// Once warmed up: files may be read only beneath the directories a layout
// reads, the font directories of fontconfig's configuration and the picture
// directories given, in a further Landlock domain. Everything else the layout
// reads (libraries, plugins, configuration) was read while warming up; what the
// probe opened then stays open. As root too, where the owner's permissions
// would let it read root's files. The domain holds the calling thread and those
// it starts from then on: the probe has no other yet. False on a kernel without
// Landlock.
bool ConfineReading(QByteArrayList const& pictureDirectories);

// Then, its threads started: the probe's address space is limited to what
// it takes now plus `memoryLimit` bytes. False when the limit could not be
// set.
bool LimitAddressSpace(qint64 memoryLimit);

// Last, in every thread: only the system calls a layout makes are allowed, each
// refused otherwise with EPERM (ENOSYS for those that callers replace by
// another when the kernel lacks them: clone3, openat2). Files open only for
// reading; memory is mapped but never made executable (every library the probe
// runs was loaded while warming up); threads start, but no other process and no
// namespace, each with what its event loop is woken by (an eventfd, or a pipe
// where the kernel makes none: Qt makes one for every thread it starts, and
// converts and scales a large picture on threads of its pool), descriptors that
// reach nothing outside the probe; signals go to the probe itself only; and the
// probe stays non-dumpable. System calls of another processor's kind are
// refused whatever they are. False, with nothing installed, on a processor this
// filter does not know or a kernel without seccomp.
bool FilterSystemCalls();

} // namespace probesandbox

#endif
