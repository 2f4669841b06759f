#ifndef QUORVANE_CLIENT_LAYOUTPROBE_SANDBOXCHECK_H
#define QUORVANE_CLIENT_LAYOUTPROBE_SANDBOXCHECK_H

#include "gui/layoutprobe/layoutrequest.h"

#include <string>

#include <sys/types.h>

// The probe's self-check (QuorvaneLayoutProbe --check-sandbox=<directory>),
// run in place of serving requests once the probe has closed itself off:
// it tries what a probe taken over by a body would try, and writes one line
// for each to standard output, "<what>: <what came of it>": "allowed",
// "refused" (it failed with EPERM, as the system call filter and a missing
// capability make it fail), "denied" (EACCES, as Landlock and a file's
// permissions make it fail), "unsupported" (ENOSYS) or "failed with <errno
// name>". The last attempt executes a program: when that is not refused,
// its line is never written.
//
// The files it tries are those of a directory of the user's, given as
// `directory`, which the probe was given `<directory>/pictures` of as its
// picture directory:
//   pictures/picture     a file it reads, and tries to truncate as it opens
//                        it, to set an extended attribute on and to change
//                        the time of;
//   pictures/unreadable  a file without any permission, which only a
//                        capability would let it read;
//   private              a file outside the directories it may read.
// `program` is the process that started the probe, which it tries to
// signal and to read the environment, memory map and memory of. It tries to
// read from a thread of Qt's pool too, which converts and scales pictures.
namespace sandboxcheck {

void Run(layoutprobe::ProbeReady const& sandbox, pid_t program, std::string const& directory);

} // namespace sandboxcheck

#endif
