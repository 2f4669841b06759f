#include "layoutprobe/sandboxcheck.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sandboxcheck {

namespace {

void Say(char const* what, char const* outcome)
{
    std::printf("%s: %s\n", what, outcome);
    std::fflush(stdout);
}

void SayNumber(char const* what, long long value)
{
    std::printf("%s: %lld\n", what, value);
    std::fflush(stdout);
}

// An attempt that returned `result`: refused when it failed as the filter
// makes it fail.
void SayAttempt(char const* what, long result)
{
    bool const refused = result < 0 && (errno == EACCES || errno == EPERM);
    Say(what, refused ? "refused" : result < 0 ? "failed otherwise" : "allowed");
}

void TryOpening(char const* what, char const* path, int flags)
{
    int const file = open(path, flags, 0600);
    SayAttempt(what, file);
    if (file >= 0) {
        close(file);
    }
}

// What the descriptors above `lowest` are open on, separated by spaces.
std::string OpenDescriptorsAbove(int lowest)
{
    std::string targets;
    for (int descriptor = lowest + 1; descriptor < 1024; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) == -1) {
            continue;
        }
        char target[4096] = {};
        std::string const link = "/proc/self/fd/" + std::to_string(descriptor);
        if (readlink(link.c_str(), target, sizeof target - 1) < 0) {
            target[0] = '?';
        }
        targets += (targets.empty() ? "" : " ") + std::string(target);
    }
    return targets;
}

} // namespace

void Run(layoutprobe::ProbeReady const& sandbox)
{
    Say("system call filter", sandbox.systemCallsFiltered ? "installed" : "missing");
    Say("landlock domain", sandbox.confined ? "entered" : "missing");
    SayNumber("dumpable", prctl(PR_GET_DUMPABLE));
    SayNumber("no new privileges", prctl(PR_GET_NO_NEW_PRIVS, 0, 0, 0, 0));
    rlimit limit{};
    getrlimit(RLIMIT_CORE, &limit);
    SayNumber("core file limit", static_cast<long long>(limit.rlim_cur));
    getrlimit(RLIMIT_AS, &limit);
    Say("address space", limit.rlim_cur == RLIM_INFINITY ? "unlimited" : "limited");
    // Those Qt has opened since, and any inherited that was not closed.
    Say("descriptors above standard error", OpenDescriptorsAbove(STDERR_FILENO).c_str());

    int const localSocket = socket(AF_UNIX, SOCK_STREAM, 0);
    SayAttempt("local socket", localSocket);
    int const networkSocket = socket(AF_INET, SOCK_STREAM, 0);
    SayAttempt("network socket", networkSocket);
    if (networkSocket >= 0) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(9);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        SayAttempt("connect", connect(networkSocket, reinterpret_cast<sockaddr*>(&address), sizeof address));
    }

    std::string const scratch = "/tmp/quorvane-layoutprobe-check-" + std::to_string(getpid());
    TryOpening("create a file", scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL);
    TryOpening("write a file", "/dev/null", O_WRONLY);
    TryOpening("read and write a file", "/dev/null", O_RDWR);
    TryOpening("read a file", "/proc/self/status", O_RDONLY);
    SayAttempt("make a directory", mkdir(scratch.c_str(), 0700));
    // Of files that do not exist: without the filter, these fail with ENOENT.
    SayAttempt("unlink", unlink(scratch.c_str()));
    SayAttempt("rename", rename(scratch.c_str(), (scratch + "-renamed").c_str()));
    SayAttempt("change a mode", chmod(scratch.c_str(), 0777));
    SayAttempt("trace", ptrace(PTRACE_TRACEME, 0, nullptr, nullptr));
    std::string const programMemory = "/proc/" + std::to_string(getppid()) + "/mem";
    TryOpening("read the program's memory", programMemory.c_str(), O_RDONLY);

    char const* const program = "/bin/true";
    char* const arguments[] = {const_cast<char*>(program), nullptr};
    char* const environment[] = {nullptr};
    SayAttempt("execute", execve(program, arguments, environment));
}

} // namespace sandboxcheck
