#include "layoutprobe/probesandbox.h"

#include "layoutprobe/processmemory.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/landlock.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace probesandbox {

namespace {

#if defined(__x86_64__)
std::uint32_t const NativeArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
std::uint32_t const NativeArchitecture = AUDIT_ARCH_AARCH64;
#else
std::uint32_t const NativeArchitecture = 0;
#endif

// The flags of open() and openat() that open a file for anything but
// reading.
std::uint32_t const WritingFlags = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC;

struct Refusal
{
    long number;
    int error;
};

// Every system call refused whatever its arguments, where the processor has
// it.
std::vector<Refusal> RefusedCalls()
{
    return {
    // Sockets, and so any connection.
#ifdef __NR_socket
        {__NR_socket, EPERM},
#endif
#ifdef __NR_socketpair
        {__NR_socketpair, EPERM},
#endif
#ifdef __NR_connect
        {__NR_connect, EPERM},
#endif
#ifdef __NR_bind
        {__NR_bind, EPERM},
#endif
#ifdef __NR_listen
        {__NR_listen, EPERM},
#endif
#ifdef __NR_accept
        {__NR_accept, EPERM},
#endif
#ifdef __NR_accept4
        {__NR_accept4, EPERM},
#endif
    // Programs and other processes.
#ifdef __NR_execve
        {__NR_execve, EPERM},
#endif
#ifdef __NR_execveat
        {__NR_execveat, EPERM},
#endif
#ifdef __NR_ptrace
        {__NR_ptrace, EPERM},
#endif
#ifdef __NR_process_vm_readv
        {__NR_process_vm_readv, EPERM},
#endif
#ifdef __NR_process_vm_writev
        {__NR_process_vm_writev, EPERM},
#endif
    // io_uring would open, write and connect on the probe's behalf without
    // a system call this filter sees.
#ifdef __NR_io_uring_setup
        {__NR_io_uring_setup, EPERM},
#endif
#ifdef __NR_io_uring_enter
        {__NR_io_uring_enter, EPERM},
#endif
#ifdef __NR_io_uring_register
        {__NR_io_uring_register, EPERM},
#endif
    // Files created or opened for writing by other ways than open().
#ifdef __NR_creat
        {__NR_creat, EACCES},
#endif
    // openat2's flags are behind a pointer, which a filter cannot read.
    // ENOSYS makes a caller fall back to openat(), whose flags it reads.
#ifdef __NR_openat2
        {__NR_openat2, ENOSYS},
#endif
#ifdef __NR_open_by_handle_at
        {__NR_open_by_handle_at, EACCES},
#endif
#ifdef __NR_mknod
        {__NR_mknod, EACCES},
#endif
#ifdef __NR_mknodat
        {__NR_mknodat, EACCES},
#endif
    // Changes to the file system.
#ifdef __NR_unlink
        {__NR_unlink, EACCES},
#endif
#ifdef __NR_unlinkat
        {__NR_unlinkat, EACCES},
#endif
#ifdef __NR_rename
        {__NR_rename, EACCES},
#endif
#ifdef __NR_renameat
        {__NR_renameat, EACCES},
#endif
#ifdef __NR_renameat2
        {__NR_renameat2, EACCES},
#endif
#ifdef __NR_mkdir
        {__NR_mkdir, EACCES},
#endif
#ifdef __NR_mkdirat
        {__NR_mkdirat, EACCES},
#endif
#ifdef __NR_rmdir
        {__NR_rmdir, EACCES},
#endif
#ifdef __NR_link
        {__NR_link, EACCES},
#endif
#ifdef __NR_linkat
        {__NR_linkat, EACCES},
#endif
#ifdef __NR_symlink
        {__NR_symlink, EACCES},
#endif
#ifdef __NR_symlinkat
        {__NR_symlinkat, EACCES},
#endif
#ifdef __NR_truncate
        {__NR_truncate, EACCES},
#endif
#ifdef __NR_ftruncate
        {__NR_ftruncate, EACCES},
#endif
#ifdef __NR_chmod
        {__NR_chmod, EACCES},
#endif
#ifdef __NR_fchmod
        {__NR_fchmod, EACCES},
#endif
#ifdef __NR_fchmodat
        {__NR_fchmodat, EACCES},
#endif
#ifdef __NR_fchmodat2
        {__NR_fchmodat2, EACCES},
#endif
#ifdef __NR_chown
        {__NR_chown, EACCES},
#endif
#ifdef __NR_fchown
        {__NR_fchown, EACCES},
#endif
#ifdef __NR_lchown
        {__NR_lchown, EACCES},
#endif
#ifdef __NR_fchownat
        {__NR_fchownat, EACCES},
#endif
    };
}

struct FlagsCheck
{
    long number;
    int flagsArgument;
};

// The system calls that open a file, and which of their arguments holds the
// flags.
std::vector<FlagsCheck> OpeningCalls()
{
    return {
#ifdef __NR_open
        {__NR_open, 1},
#endif
        {__NR_openat, 2},
    };
}

// The offset in seccomp_data of the lower 32 bits of an argument, where the
// flags of open() are.
std::uint32_t LowerHalfOfArgument(int index)
{
    std::uint32_t const offset = offsetof(seccomp_data, args) + index * sizeof(std::uint64_t);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return offset;
#else
    return offset + sizeof(std::uint32_t);
#endif
}

std::uint32_t Refuse(int error)
{
    return SECCOMP_RET_ERRNO | (std::uint32_t(error) & SECCOMP_RET_DATA);
}

std::vector<sock_filter> Filter()
{
    std::vector<sock_filter> program;
    auto statement = [&program](std::uint16_t code, std::uint32_t k) { program.push_back(BPF_STMT(code, k)); };
    auto jump = [&program](std::uint16_t code, std::uint32_t k, std::uint8_t ifTrue, std::uint8_t ifFalse) {
        program.push_back(BPF_JUMP(code, k, ifTrue, ifFalse));
    };
    // System calls of another processor's kind (32-bit ones on a 64-bit
    // kernel) would go by other numbers: all of them are refused.
    statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch));
    jump(BPF_JMP | BPF_JEQ | BPF_K, NativeArchitecture, 1, 0);
    statement(BPF_RET | BPF_K, Refuse(EPERM));
    statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
#if defined(__x86_64__)
    // So are those of the x32 kind, numbered from this bit on.
    jump(BPF_JMP | BPF_JGE | BPF_K, 0x40000000U, 0, 1);
    statement(BPF_RET | BPF_K, Refuse(EPERM));
#endif
    for (Refusal const& refusal : RefusedCalls()) {
        jump(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(refusal.number), 0, 1);
        statement(BPF_RET | BPF_K, Refuse(refusal.error));
    }
    for (FlagsCheck const& check : OpeningCalls()) {
        // Not this call: on to the next check, four instructions on.
        jump(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(check.number), 0, 4);
        statement(BPF_LD | BPF_W | BPF_ABS, LowerHalfOfArgument(check.flagsArgument));
        jump(BPF_JMP | BPF_JSET | BPF_K, WritingFlags, 0, 1);
        statement(BPF_RET | BPF_K, Refuse(EACCES));
        statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    }
    statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    return program;
}

void CloseDescriptorsAbove(int lowest)
{
#ifdef __NR_close_range
    if (syscall(__NR_close_range, lowest, UINT_MAX, 0) == 0) {
        return;
    }
#endif
    long const open = sysconf(_SC_OPEN_MAX);
    for (long descriptor = lowest; descriptor < (open > 0 ? open : 1024); ++descriptor) {
        close(int(descriptor));
    }
}

} // namespace

void CloseOff()
{
    CloseDescriptorsAbove(STDERR_FILENO + 1);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    prctl(PR_SET_DUMPABLE, 0);
    rlimit const noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
}

bool LimitAddressSpace(qint64 memoryLimit)
{
    qint64 const now = processmemory::AddressSpaceBytes();
    if (now <= 0 || memoryLimit <= 0) {
        return false;
    }
    rlim_t const limit = rlim_t(now) + rlim_t(memoryLimit);
    rlimit const addressSpace{limit, limit};
    return setrlimit(RLIMIT_AS, &addressSpace) == 0;
}

bool ConfineToOwnDomain()
{
#if defined(__NR_landlock_create_ruleset) && defined(__NR_landlock_restrict_self)
    // What every kernel with Landlock handles: no rule grants any of it.
    landlock_ruleset_attr attributes{};
    attributes.handled_access_fs = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR
        | LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR
        | LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO
        | LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
    long const ruleset = syscall(__NR_landlock_create_ruleset, &attributes, sizeof attributes, 0);
    if (ruleset < 0) {
        return false;
    }
    bool const confined = syscall(__NR_landlock_restrict_self, ruleset, 0) == 0;
    close(int(ruleset));
    return confined;
#else
    return false;
#endif
}

bool FilterSystemCalls()
{
    if (NativeArchitecture == 0) {
        std::fputs("QuorvaneLayoutProbe: no system call filter for this processor\n", stderr);
        return false;
    }
    std::vector<sock_filter> filter = Filter();
    sock_fprog const program{static_cast<unsigned short>(filter.size()), filter.data()};
    return syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &program) == 0;
}

} // namespace probesandbox
