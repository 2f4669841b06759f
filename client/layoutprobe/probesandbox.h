#ifndef QUORVANE_CLIENT_LAYOUTPROBE_PROBESANDBOX_H
#define QUORVANE_CLIENT_LAYOUTPROBE_PROBESANDBOX_H

#include <QtGlobal>

// How the layout probe closes itself off. A body from another user could
// take over the probe through a fault in the layout; the probe then holds
// nothing of the program's (it is a separate program, started by fork and
// exec), and these keep it from doing more than reading files and answering
// on its pipes.
namespace probesandbox {

// First thing at start: every descriptor above standard input, output and
// error inherited from the program is closed; the probe cannot be made
// dumpable again, traced or made to write a core file, nor gain privileges
// by executing anything; and it is killed with the program that started
// it.
void CloseOff();

// Once warmed up: the probe's address space is limited to what it takes
// now plus `memoryLimit` bytes. False when the limit could not be set.
bool LimitAddressSpace(qint64 memoryLimit);

// Then: the probe goes into a Landlock domain of its own, in which no file
// may be written, and from which no process outside it can be traced or
// have its memory read through /proc (the program's, which holds keys and
// passwords, above all: the same user may otherwise read it). False on a
// kernel without Landlock.
bool ConfineToOwnDomain();

// Last: system calls that create sockets or connect, open a file for
// writing or create one, change the file system (unlink, rename, mkdir,
// rmdir, link, symlink, truncate, chmod, chown, mknod), execute a program,
// trace a process or go around the filter (io_uring, another processor's
// system calls) fail with EACCES or EPERM from now on, in every thread.
// Reading files stays allowed. False, with nothing installed, on a
// processor this filter does not know or a kernel without seccomp.
bool FilterSystemCalls();

} // namespace probesandbox

#endif
