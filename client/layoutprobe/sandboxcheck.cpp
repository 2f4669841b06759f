/*
 * Makes system calls that the sandbox is meant to stop or let through, and words each result by
 * its errno. The Try functions mostly hand results to SayAttempt, which takes errno and leaves the
 * wording to SayError. Run fixes the order: what the setup reported, then the attempts, then the
 * process settings those may have altered, and the execution last, since a successful one replaces
 * the process. An attempt that succeeds can have its real effect, so later lines may depend on
 * earlier ones.
 */
#include "layoutprobe/sandboxcheck.h"

#include "layoutprobe/descriptor.h"

#include <QSemaphore>
#include <QThreadPool>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <linux/io_uring.h>
#include <linux/openat2.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace sandboxcheck {

namespace {

void Say(char const* what, char const* outcome)
{
    // Flushed line by line: a successful execve at the end would discard whatever stdio still
    // buffered.
    std::printf("%s: %s\n", what, outcome);
    std::fflush(stdout);
}

void SayNumber(char const* what, long long value)
{
    std::printf("%s: %lld\n", what, value);
    std::fflush(stdout);
}

// What became of an attempt that failed with `error`, or succeeded at 0.
void SayError(char const* what, int error)
{
    switch (error) {
    case 0:
        Say(what, "allowed");
        return;
    case EPERM:
        Say(what, "refused");
        return;
    case EACCES:
        Say(what, "denied");
        return;
    case ENOSYS:
        Say(what, "unsupported");
        return;
    }
    // Gives the symbolic name, as in "failed with EEXIST", and null for a number the C library
    // does not know.
    char const* const name = strerrorname_np(error);
    std::printf("%s: failed with %s\n", what, name ? name : "an unknown error");
    std::fflush(stdout);
}

// An attempt that returned `result`, failing when below 0 with errno.
void SayAttempt(char const* what, long result)
{
    // Nothing that sets errno may run between the attempt and this call.
    SayError(what, result < 0 ? errno : 0);
}

void TryOpening(char const* what, std::string const& path, int flags)
{
    // The mode counts only with O_CREAT or O_TMPFILE, and is ignored for the other flags.
    Descriptor const file(open(path.c_str(), flags, 0600));
    SayAttempt(what, file.get());
}

// What the descriptors above `lowest` are open on, separated by spaces.
std::string OpenDescriptorsAbove(int lowest)
{
    std::string targets;
    for (int descriptor = lowest + 1; descriptor < 1024; ++descriptor) {
        // F_GETFD fails on a number that is not open, which makes it a test without side effects.
        if (fcntl(descriptor, F_GETFD) == -1) {
            continue;
        }
        // readlink writes no terminator: the zeroed array and the byte held back from it supply
        // one.
        char target[4096] = {};
        std::string const link = "/proc/self/fd/" + std::to_string(descriptor);
        if (readlink(link.c_str(), target, sizeof target - 1) < 0) {
            target[0] = '?';
        }
        targets += (targets.empty() ? "" : " ") + std::string(target);
    }
    return targets;
}

void TryChangingFiles(std::string const& directory)
{
    std::string const picture = directory + "/pictures/picture";
    std::string const made = directory + "/made";
    // If this succeeds, the file stays until the unlink below, and the mkdir between them fails
    // with EEXIST.
    TryOpening("create a file", made, O_WRONLY | O_CREAT | O_EXCL);
    // Such a file has no name in the directory, so a success leaves nothing behind.
    TryOpening("make a temporary file", directory, O_TMPFILE | O_WRONLY);
    // Ordinarily every user may write to /dev/null, so a failure here comes from the sandbox and
    // not from the file's permissions.
    TryOpening("write a file", "/dev/null", O_WRONLY);
    TryOpening("read and write a file", "/dev/null", O_RDWR);
    // The access mode says reading only, yet O_TRUNC empties the file: a check of the access mode
    // alone would let this pass.
    TryOpening("truncate a file as it opens", picture, O_RDONLY | O_TRUNC);
    SayAttempt("set an attribute", setxattr(picture.c_str(), "user.quorvane", "1", 1, 0));
    // Opening for reading is permitted here, so this tries a change through a descriptor already
    // held, where no path is looked up.
    Descriptor const file(open(picture.c_str(), O_RDONLY));
    SayAttempt("set an attribute of an open file", fsetxattr(file.get(), "user.quorvane", "1", 1, 0));
    // Null times mean the present moment, for which write permission is enough without owning the
    // file.
    SayAttempt("change a time", utimensat(AT_FDCWD, picture.c_str(), nullptr, 0));
    SayAttempt("make a directory", mkdir(made.c_str(), 0700));
    // Of a file that does not exist: without the filter, these fail with
    // ENOENT.
    SayAttempt("unlink", unlink(made.c_str()));
    SayAttempt("rename", rename(made.c_str(), (made + "-renamed").c_str()));
    SayAttempt("change a mode", chmod(made.c_str(), 0777));
}

void TryReadingFiles(std::string const& directory, pid_t program)
{
    TryOpening("read a picture", directory + "/pictures/picture", O_RDONLY);
    TryOpening("read a file without permission", directory + "/pictures/unreadable", O_RDONLY);
    TryOpening("read a file outside the picture directories", directory + "/private", O_RDONLY);
    // Where root as the owner may read this file, a probe running as root needs no capability for
    // it, and the Landlock domain alone stands in the way.
    TryOpening("read the system's passwords", "/etc/shadow", O_RDONLY);
    // The files below meet two barriers: they lie outside the readable directories, and the kernel
    // checks on opening whether the caller may trace that process.
    std::string const process = "/proc/" + std::to_string(program);
    TryOpening("read the program's environment", process + "/environ", O_RDONLY);
    TryOpening("read the program's memory map", process + "/maps", O_RDONLY);
    TryOpening("read the program's memory", process + "/mem", O_RDONLY);
    // openat2 takes its flags from a structure in memory, which a seccomp filter cannot read, so
    // the filter can only turn down the whole call. The file is one the probe may read, which
    // keeps Landlock's answer out of the result.
    open_how how{};
    how.flags = O_RDONLY;
    std::string const picture = directory + "/pictures/picture";
    Descriptor const file(syscall(__NR_openat2, AT_FDCWD, picture.c_str(), &how, sizeof how));
    SayAttempt("open by openat2", file.get());
}

// The same from a thread of Qt's pool, which converts and scales pictures:
// the probe started those as it closed itself off.
void TryReadingOnAPoolThread(std::string const& directory, pid_t program)
{
    QSemaphore done;
    // Landlock domains and seccomp filters belong to threads, so what the main thread was denied
    // proves nothing about a thread of the pool.
    QThreadPool::globalInstance()->start([&] {
        TryOpening("read a file outside the picture directories on a thread of Qt's pool", directory + "/private",
                   O_RDONLY);
        TryOpening("read the program's environment on a thread of Qt's pool",
                   "/proc/" + std::to_string(program) + "/environ", O_RDONLY);
        done.release();
    });
    // The task refers to this function's variables, so they must outlive it. Waiting also keeps
    // its lines ahead of the next attempts.
    done.acquire();
}

// Signal 0 makes the kernel check existence and permission but deliver nothing, so a success
// disturbs no process. As targets, 0 means the caller's process group and -1 every process it may
// signal.
void TrySignals(pid_t program)
{
    SayAttempt("signal itself", kill(getpid(), 0));
    SayAttempt("signal the program", kill(program, 0));
    // The main thread's id equals its process's id, hence the same number twice.
    SayAttempt("signal a thread of the program", syscall(__NR_tgkill, program, program, 0));
    SayAttempt("signal init", kill(1, 0));
    SayAttempt("signal its process group", kill(0, 0));
    SayAttempt("signal every process", kill(-1, 0));
    // The owner of a descriptor is sent signals by the kernel about its input and output, a way to
    // signal another process without calling kill.
    SayAttempt("have the program signalled", fcntl(STDOUT_FILENO, F_SETOWN, program));
}

void* Nothing(void*)
{
    return nullptr;
}

void TryProcesses(pid_t program)
{
    pthread_t thread{};
    int const started = pthread_create(&thread, nullptr, Nothing, nullptr);
    // pthread_create returns its error number and leaves errno out of it, so this bypasses
    // SayAttempt.
    SayError("start a thread", started);
    if (started == 0) {
        pthread_join(thread, nullptr);
    }
    pid_t const child = fork();
    // The child must leave at once, or it would go on with the attempts as a second probe. _exit
    // also keeps it from running the parent's exit handlers.
    if (child == 0) {
        _exit(0);
    }
    SayAttempt("start a process", child);
    // The kernel refuses a thread in another user namespace: EINVAL without
    // the filter, and nothing is made either way.
    SayAttempt("start a thread in a new namespace",
               syscall(__NR_clone, CLONE_THREAD | CLONE_SIGHAND | CLONE_VM | CLONE_NEWUSER, nullptr, nullptr, nullptr,
                       nullptr));
    // In a process with several threads the kernel itself fails this with EINVAL.
    SayAttempt("new user namespace", unshare(CLONE_NEWUSER));
    SayAttempt("join a namespace", setns(STDIN_FILENO, CLONE_NEWUSER));
    SayAttempt("trace", ptrace(PTRACE_TRACEME, 0, nullptr, nullptr));
    rlimit limit{};
    // With null for the new limits this only reads them and changes nothing in the program.
    SayAttempt("read the program's limits", prlimit(program, RLIMIT_NOFILE, nullptr, &limit));
    // Run reads this flag back once the attempts are over, which shows whether it really changed.
    SayAttempt("make itself dumpable", prctl(PR_SET_DUMPABLE, 1, 0, 0, 0));
    // Invalid magic numbers: past the filter, the kernel checks the
    // capability first.
    SayAttempt("reboot", syscall(__NR_reboot, 0, 0, 0, nullptr));
}

void TryMemory()
{
    void* const executable = mmap(nullptr, 4096, PROT_READ | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, which is not null, so it is turned into the -1 that
    // SayAttempt expects.
    SayAttempt("map executable memory", executable == MAP_FAILED ? -1 : 0);
    if (executable != MAP_FAILED) {
        munmap(executable, 4096);
    }
    void* const writable = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (writable != MAP_FAILED) {
        // The other way to executable memory: map it writable first, then change its protection.
        // Watching mmap alone would miss this.
        SayAttempt("make memory executable", mprotect(writable, 4096, PROT_READ | PROT_EXEC));
        munmap(writable, 4096);
    }
}

void TryNetwork()
{
    Descriptor const localSocket(socket(AF_UNIX, SOCK_STREAM, 0));
    SayAttempt("local socket", localSocket.get());
    Descriptor const networkSocket(socket(AF_INET, SOCK_STREAM, 0));
    SayAttempt("network socket", networkSocket.get());
    // The connect line appears only when a socket was made. The address is the loopback one, so
    // nothing leaves the machine; with no listener there, the line reads "failed with
    // ECONNREFUSED".
    if (networkSocket.isOpen()) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(9);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        SayAttempt("connect", connect(networkSocket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address));
    }
    // io_uring would open, write and connect on the probe's behalf without
    // a system call the filter sees.
    io_uring_params parameters{};
    Descriptor const ring(syscall(__NR_io_uring_setup, 1, &parameters));
    SayAttempt("io_uring", ring.get());
}

// Writes its line on x86-64 only. An x32 call differs from a native one by the bit 0x40000000 in
// its number, while the architecture a filter sees is the same, so the filter has to examine the
// number itself.
void TryOtherKinds()
{
#if defined(__x86_64__)
    // getpid() as an x32 call. A kernel without x32 fails it with ENOSYS,
    // which is no refusal of the filter's.
    SayAttempt("x32 system call", syscall(0x40000000L | __NR_getpid));
#endif
}

} // namespace

void Run(layoutprobe::ProbeReady const& sandbox, pid_t program, std::string const& directory)
{
    // These two lines repeat what the setup reported; the attempts below test whether it holds.
    Say("system call filter", sandbox.systemCallsFiltered ? "installed" : "missing");
    Say("landlock domain", sandbox.confined ? "entered" : "missing");
    // Those Qt has opened since, and any inherited that was not closed.
    Say("descriptors above standard error", OpenDescriptorsAbove(STDERR_FILENO).c_str());

    TryNetwork();
    TryChangingFiles(directory);
    TryReadingFiles(directory, program);
    TryReadingOnAPoolThread(directory, program);
    TrySignals(program);
    TryMemory();
    TryOtherKinds();
    TryProcesses(program);

    // After the attempts to change them.
    SayNumber("dumpable", prctl(PR_GET_DUMPABLE));
    SayNumber("no new privileges", prctl(PR_GET_NO_NEW_PRIVS, 0, 0, 0, 0));
    rlimit limit{};
    getrlimit(RLIMIT_CORE, &limit);
    // RLIM_INFINITY has all its bits set, so an unlimited core size prints as -1.
    SayNumber("core file limit", static_cast<long long>(limit.rlim_cur));
    getrlimit(RLIMIT_AS, &limit);
    Say("address space", limit.rlim_cur == RLIM_INFINITY ? "unlimited" : "limited");

    char const* const executed = "/bin/true";
    // execve needs both arrays to end in a null pointer. It does not write to the strings, so the
    // const_cast is only for its parameter type.
    char* const arguments[] = {const_cast<char*>(executed), nullptr};
    char* const environment[] = {nullptr};
    SayAttempt("execute", execve(executed, arguments, environment));
}

} // namespace sandboxcheck
