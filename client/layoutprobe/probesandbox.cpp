#include "layoutprobe/probesandbox.h"

#include "layoutprobe/descriptor.h"
#include "layoutprobe/processmemory.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <linux/audit.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/landlock.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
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

bool HoldsNoCapability()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(__NR_capget, &header, sets) != 0) {
        return false;
    }
    for (__user_cap_data_struct const& set : sets) {
        if (set.effective != 0 || set.permitted != 0 || set.inheritable != 0) {
            return false;
        }
    }
    return true;
}

bool DropCapabilities()
{
    // The bounding set first, which takes CAP_SETPCAP, still held here by a
    // probe that has it. Without it each drop fails, and the set stays as
    // it is: it bounds only what executing a program could grant.
    for (int capability = 0; prctl(PR_CAPBSET_READ, capability, 0, 0, 0) >= 0; ++capability) {
        prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
    }
    // Fails on a kernel older than ambient capabilities, which has none.
    prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct const none[_LINUX_CAPABILITY_U32S_3] = {};
    return syscall(__NR_capset, &header, none) == 0 && HoldsNoCapability();
}

// What each version of Landlock knows, where the kernel's headers may be
// older than the kernel.
std::uint64_t const TruncateAccess = 1ULL << 14; // version 3
int const TruncateVersion = 3;

// 0 on a kernel without Landlock.
int LandlockVersion()
{
    long const version = syscall(__NR_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return version > 0 ? int(version) : 0;
}

// Enters a Landlock domain of its own, in which the `handled` accesses to
// files are refused except beneath the `allowedBeneath` directories. A
// directory that cannot be opened (one that does not exist) has nothing
// beneath it to allow.
bool EnterDomain(std::uint64_t handled, QByteArrayList const& allowedBeneath = QByteArrayList())
{
    landlock_ruleset_attr attributes{};
    attributes.handled_access_fs = handled;
    Descriptor const ruleset(syscall(__NR_landlock_create_ruleset, &attributes, sizeof attributes, 0));
    if (!ruleset.isOpen()) {
        return false;
    }
    for (QByteArray const& path : allowedBeneath) {
        Descriptor const directory(open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!directory.isOpen()) {
            continue;
        }
        landlock_path_beneath_attr rule{};
        rule.allowed_access = handled;
        rule.parent_fd = directory.get();
        if (syscall(__NR_landlock_add_rule, ruleset.get(), LANDLOCK_RULE_PATH_BENEATH, &rule, 0) != 0) {
            return false;
        }
    }
    return syscall(__NR_landlock_restrict_self, ruleset.get(), 0) == 0;
}

// The directories fontconfig finds fonts in, with those beneath them: the
// fonts a fallback for a script opens as a body first needs them are there.
QByteArrayList FontDirectories()
{
    QByteArrayList directories;
    FcStrList* const list = FcConfigGetFontDirs(nullptr);
    if (!list) {
        return directories;
    }
    while (FcChar8 const* const directory = FcStrListNext(list)) {
        directories.append(QByteArray(reinterpret_cast<char const*>(directory)));
    }
    FcStrListDone(list);
    return directories;
}

// The flags of open() and openat() that open a file for anything but
// reading, or make one: O_TMPFILE by its own bit, since it shares
// O_DIRECTORY's.
std::uint32_t const WritingOpenFlags = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | (O_TMPFILE & ~O_DIRECTORY);

// The flag of pipe2() that makes a notification pipe (O_NOTIFICATION_PIPE
// of <linux/watch_queue.h>, whose headers clash with <fcntl.h>'s).
std::uint32_t const NotificationPipeFlag = O_EXCL;

// The flags of clone() that make a thread, and those that make namespaces.
std::uint32_t const ThreadCloneFlags = CLONE_THREAD | CLONE_SIGHAND | CLONE_VM;
std::uint32_t const NamespaceCloneFlags =
    CLONE_NEWNS | CLONE_NEWCGROUP | CLONE_NEWUTS | CLONE_NEWIPC | CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNET;

// The offset in seccomp_data of the lower 32 bits of an argument: all that
// the kernel reads of each argument checked here (an int, or flags that fit
// in one).
std::uint32_t LowerHalfOfArgument(int index)
{
    std::uint32_t const offset = offsetof(seccomp_data, args) + index * sizeof(std::uint64_t);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return offset;
#else
    return offset + sizeof(std::uint32_t);
#endif
}

std::uint32_t Refusal(int error)
{
    return SECCOMP_RET_ERRNO | (std::uint32_t(error) & SECCOMP_RET_DATA);
}

// A seccomp program built call by call. Each rule compares the number of
// the call, which the accumulator holds between rules, and decides the
// call it is for, however its arguments are; any other goes on to the next
// rule.
class FilterProgram
{
public:
    void allow(long number) { rule(number, {Return(SECCOMP_RET_ALLOW)}); }

    void refuse(long number, int error) { rule(number, {Return(Refusal(error))}); }

    // Allowed when none of `forbidden` is set in the argument.
    void allowWithout(long number, int argument, std::uint32_t forbidden)
    {
        rule(number,
             {Load(argument), BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, forbidden, 0, 1), Return(Refusal(EPERM)),
              Return(SECCOMP_RET_ALLOW)});
    }

    // Allowed when all of `required` and none of `forbidden` is set in the
    // argument.
    void allowWith(long number, int argument, std::uint32_t required, std::uint32_t forbidden)
    {
        rule(number,
             {Load(argument), BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, forbidden, 2, 0),
              BPF_STMT(BPF_ALU | BPF_AND | BPF_K, required), BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, required, 1, 0),
              Return(Refusal(EPERM)), Return(SECCOMP_RET_ALLOW)});
    }

    // Allowed when the argument is one of `values`.
    void allowWhenOneOf(long number, int argument, std::vector<std::uint32_t> const& values)
    {
        std::vector<sock_filter> block{Load(argument)};
        for (std::size_t i = 0; i < values.size(); ++i) {
            // On to the last instruction, which allows it.
            block.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, values[i], std::uint8_t(values.size() - i), 0));
        }
        block.push_back(Return(Refusal(EPERM)));
        block.push_back(Return(SECCOMP_RET_ALLOW));
        rule(number, block);
    }

    // The program, which refuses every call of another kind than the
    // processor's (32-bit ones on a 64-bit kernel, which go by other
    // numbers), then follows the rules, and refuses what none decides.
    std::vector<sock_filter> program() const
    {
        std::vector<sock_filter> program{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
                                         BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, NativeArchitecture, 1, 0),
                                         Return(Refusal(EPERM)),
                                         BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
#if defined(__x86_64__)
        // x32 calls come with the native architecture, numbered from this
        // bit on: refused before any rule, so that none can ever take one
        // for the native call of the same number.
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 0x40000000U, 0, 1));
        program.push_back(Return(Refusal(EPERM)));
#endif
        program.insert(program.end(), m_rules.begin(), m_rules.end());
        program.push_back(Return(Refusal(EPERM)));
        return program;
    }

private:
    static sock_filter Return(std::uint32_t action)
    {
        return BPF_STMT(BPF_RET | BPF_K, action);
    }

    static sock_filter Load(int argument)
    {
        return BPF_STMT(BPF_LD | BPF_W | BPF_ABS, LowerHalfOfArgument(argument));
    }

    // The block decides the call: each of its ways ends in a return.
    void rule(long number, std::vector<sock_filter> const& block)
    {
        m_rules.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(number), 0, std::uint8_t(block.size())));
        m_rules.insert(m_rules.end(), block.begin(), block.end());
    }

    std::vector<sock_filter> m_rules;
};

// The calls a layout makes, whatever their arguments, as measured on bodies
// of every kind (text in many scripts and their fallback fonts, tables,
// lists, pictures of every format read, printing, memory running out), with
// those that the C library and Qt make on other ways through the same code
// (a thread started and ended, a large block grown, a lock waited for, an
// abort).
long const AllowedCalls[] = {
    // Memory.
    __NR_brk,
    __NR_munmap,
    __NR_mremap,
    __NR_madvise,
    // The files opened and the pipes, and what a file is.
    __NR_read,
    __NR_pread64,
    __NR_readv,
    __NR_write,
    __NR_writev,
    __NR_lseek,
    __NR_close,
    __NR_fstat,
    __NR_newfstatat,
    __NR_statx,
    __NR_readlinkat,
    __NR_faccessat,
    __NR_faccessat2,
#ifdef __NR_stat
    __NR_stat,
    __NR_lstat,
    __NR_access,
    __NR_readlink,
#endif
    // Time, and waiting.
    __NR_clock_gettime,
    __NR_clock_getres,
    __NR_gettimeofday,
    __NR_nanosleep,
    __NR_clock_nanosleep,
    __NR_futex,
    __NR_sched_yield,
    // Signals the probe handles, and blocks.
    __NR_rt_sigaction,
    __NR_rt_sigprocmask,
    __NR_rt_sigreturn,
    __NR_sigaltstack,
    __NR_restart_syscall,
    // Threads, and what they are.
    __NR_set_robust_list,
    __NR_rseq,
    __NR_sched_getaffinity,
    __NR_gettid,
    __NR_getpid,
    __NR_getuid,
    __NR_geteuid,
    __NR_getgid,
    __NR_getegid,
    __NR_getrandom,
    __NR_exit,
    __NR_exit_group,
    // What wakes a thread's event loop, which Qt makes for every thread as
    // it starts (QThreadPrivate::start; GLib's g_wakeup_new): an eventfd,
    // a counter in the probe's own memory.
    __NR_eventfd2,
};

void AllowLayout(FilterProgram& filter)
{
    for (long const number : AllowedCalls) {
        filter.allow(number);
    }
#ifdef __NR_open
    filter.allowWithout(__NR_open, 1, WritingOpenFlags);
#endif
    filter.allowWithout(__NR_openat, 2, WritingOpenFlags);
    // A library loaded later could not be read anyway (ConfineReading()),
    // and code written into memory is not run.
    filter.allowWithout(__NR_mmap, 2, PROT_EXEC);
    filter.allowWithout(__NR_mprotect, 2, PROT_EXEC);
    filter.allowWith(__NR_clone, 0, ThreadCloneFlags, NamespaceCloneFlags);
    // The pipe GLib and Qt wake a thread's event loop by where the kernel
    // makes no eventfd: its two ends in the probe alone. Not a notification
    // pipe, which would carry the kernel's news of keys and mounts.
    filter.allowWithout(__NR_pipe2, 1, NotificationPipeFlag);
    // Its own limits only: another process's could be read or lowered.
    filter.allowWhenOneOf(__NR_prlimit64, 0, {0});
    std::uint32_t const self = std::uint32_t(getpid());
    filter.allowWhenOneOf(__NR_kill, 0, {self});
    filter.allowWhenOneOf(__NR_tgkill, 0, {self});
    filter.allowWhenOneOf(__NR_tkill, 0, {self});
    // Naming a thread, and reading what the probe is; never setting it
    // dumpable again.
    filter.allowWhenOneOf(__NR_prctl, 0, {PR_SET_NAME, PR_GET_NAME, PR_GET_DUMPABLE, PR_GET_NO_NEW_PRIVS});
    // Descriptors' flags; no owner, which a signal could be sent to.
    filter.allowWhenOneOf(__NR_fcntl, 1, {F_GETFD, F_SETFD, F_GETFL, F_SETFL, F_DUPFD_CLOEXEC});
    // Their arguments are behind a pointer, which a filter cannot read:
    // ENOSYS makes callers fall back to clone() and openat(), whose
    // arguments it reads.
    filter.refuse(__NR_clone3, ENOSYS);
    filter.refuse(__NR_openat2, ENOSYS);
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

bool CloseOff()
{
    CloseDescriptorsAbove(STDERR_FILENO + 1);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    prctl(PR_SET_DUMPABLE, 0);
    rlimit const noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    return DropCapabilities();
}

bool ForbidChanges()
{
    int const version = LandlockVersion();
    if (version == 0) {
        return false;
    }
    std::uint64_t handled = LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR
        | LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR
        | LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO
        | LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
    // Linking and renaming into another directory are refused by every
    // version without a rule. Truncating is known from version 3 on; before
    // that, only the filter keeps a file from being truncated.
    if (version >= TruncateVersion) {
        handled |= TruncateAccess;
    }
    return EnterDomain(handled);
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

bool ConfineReading(QByteArrayList const& pictureDirectories)
{
    return EnterDomain(LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR,
                       FontDirectories() + pictureDirectories);
}

bool FilterSystemCalls()
{
    if (NativeArchitecture == 0) {
        std::fputs("QuorvaneLayoutProbe: no system call filter for this processor\n", stderr);
        return false;
    }
    FilterProgram filter;
    AllowLayout(filter);
    std::vector<sock_filter> program = filter.program();
    sock_fprog const code{static_cast<unsigned short>(program.size()), program.data()};
    return syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &code) == 0;
}

} // namespace probesandbox
