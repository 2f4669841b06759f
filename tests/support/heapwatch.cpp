#include "support/heapwatch.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define HEAPWATCH_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAPWATCH_UNDER_ASAN 1
#endif
#endif

#ifdef HEAPWATCH_UNDER_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace {

constexpr std::size_t PieceLength = 16;
constexpr std::size_t MaxPieces = 64;
constexpr std::size_t MaxNames = 16;
constexpr std::size_t MinRunLength = 16;
constexpr std::size_t RunPieceLength = 256;
constexpr std::size_t RunPieceOverlap = 64;
constexpr std::size_t MaxRuns = 2048;
constexpr std::size_t MaxTyped = 4;
constexpr std::size_t MaxTypedLength = 64;
// A table of the blocks followed, open addressing kept at most half full.
constexpr unsigned HeldSlotBits = 20;
constexpr std::size_t HeldSlots = std::size_t(1) << HeldSlotBits;
constexpr std::size_t MaxHeld = HeldSlots / 2;

struct Piece
{
    char bytes[PieceLength];
    std::size_t length;
    std::size_t name;
};

struct Typed
{
    unsigned char characters[MaxTypedLength];
    std::size_t length;
    std::size_t minimumRun;
    std::size_t name;
    // For each byte, the places in the secret where it stands and a run
    // long enough could begin.
    unsigned char starts[256][MaxTypedLength];
    unsigned char startCount[256];
    // The longest run found, and where.
    std::size_t foundRun;
    std::size_t foundDistance;
    std::size_t foundBlockSize;
    bool foundHeld;
};

// Static, so that watching allocates nothing; only the watching thread
// writes them, between Watch's construction and finish(), except the table
// of held blocks, which every thread that gives a block back reads and
// writes under its lock.
Piece s_pieces[MaxPieces];
std::size_t s_pieceCount = 0;
char const* s_names[MaxNames];
std::size_t s_nameCount = 0;
bool s_nameFound[MaxNames];
std::size_t s_foundOrder[MaxNames];
std::size_t s_foundCount = 0;
char s_runs[MaxRuns][RunPieceLength];
std::size_t s_runLengths[MaxRuns];
std::size_t s_runCount = 0;
bool s_runsOverflowed = false;
Typed s_typed[MaxTyped];
std::size_t s_typedCount = 0;
std::size_t s_blocks = 0;
std::atomic<bool> s_watchExists{false};

void* s_held[HeldSlots];
std::size_t s_heldCount = 0;
bool s_heldOverflowed = false;
std::atomic<bool> s_following{false};
std::atomic_flag s_heldLock = ATOMIC_FLAG_INIT;

thread_local bool t_watching = false;

// Held only for a few steps that allocate nothing, or while finish() looks
// into the held blocks, which a thread giving one back waits for.
class HeldLock
{
public:
    HeldLock()
    {
        while (s_heldLock.test_and_set(std::memory_order_acquire)) {}
    }
    ~HeldLock() { s_heldLock.clear(std::memory_order_release); }

    HeldLock(HeldLock const&) = delete;
    HeldLock& operator=(HeldLock const&) = delete;
};

std::size_t HomeSlot(void const* block)
{
    std::uint64_t const address = reinterpret_cast<std::uintptr_t>(block);
    return static_cast<std::size_t>(((address >> 4) * 0x9E3779B97F4A7C15ull) >> (64 - HeldSlotBits));
}

std::size_t NextSlot(std::size_t slot)
{
    return (slot + 1) & (HeldSlots - 1);
}

// Under the lock.
void Follow(void* block)
{
    if (s_heldCount == MaxHeld) {
        s_heldOverflowed = true;
        return;
    }
    std::size_t slot = HomeSlot(block);
    while (s_held[slot]) {
        if (s_held[slot] == block) {
            return;
        }
        slot = NextSlot(slot);
    }
    s_held[slot] = block;
    ++s_heldCount;
}

// Under the lock. The entries after the one removed move back into the hole
// where their probe passes it, so that every entry stays reachable.
bool Unfollow(void const* block)
{
    std::size_t slot = HomeSlot(block);
    while (s_held[slot] != block) {
        if (!s_held[slot]) {
            return false;
        }
        slot = NextSlot(slot);
    }
    std::size_t hole = slot;
    for (std::size_t next = NextSlot(hole); s_held[next]; next = NextSlot(next)) {
        std::size_t const home = HomeSlot(s_held[next]);
        if (((next - home) & (HeldSlots - 1)) >= ((next - hole) & (HeldSlots - 1))) {
            s_held[hole] = s_held[next];
            hole = next;
        }
    }
    s_held[hole] = nullptr;
    --s_heldCount;
    return true;
}

void StopFollowing()
{
    HeldLock const lock;
    if (s_heldCount > 0) {
        std::fill(std::begin(s_held), std::end(s_held), nullptr);
    }
    s_heldCount = 0;
    s_heldOverflowed = false;
    s_following = false;
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

void NoteFound(std::size_t name)
{
    if (!s_nameFound[name]) {
        s_nameFound[name] = true;
        s_foundOrder[s_foundCount++] = name;
    }
}

void KeepRun(char const* run, std::size_t length)
{
    if (length < MinRunLength || std::none_of(run, run + length, [](char c) { return c >= 'A' && c <= 'F'; })) {
        return;
    }
    for (std::size_t start = 0;; start += RunPieceLength - RunPieceOverlap) {
        if (s_runCount == MaxRuns) {
            s_runsOverflowed = true;
            return;
        }
        std::size_t const pieceLength = std::min(RunPieceLength, length - start);
        std::memcpy(s_runs[s_runCount], run + start, pieceLength);
        s_runLengths[s_runCount++] = pieceLength;
        if (start + pieceLength == length) {
            return;
        }
    }
}

// Every run of a typed secret's characters at one distance, each byte of the
// block taken in turn as the first of a run.
void LookForTyped(unsigned char const* block, std::size_t size, bool held)
{
    for (std::size_t t = 0; t < s_typedCount; ++t) {
        Typed& typed = s_typed[t];
        for (std::size_t first = 0; first < size; ++first) {
            unsigned char const byte = block[first];
            for (std::size_t start = 0; start < typed.startCount[byte]; ++start) {
                std::size_t const from = typed.starts[byte][start];
                for (std::size_t distance = 1; distance <= heapwatch::Watch::MaximumDistance; ++distance) {
                    if (first + (typed.minimumRun - 1) * distance >= size) {
                        break;
                    }
                    std::size_t run = 1;
                    while (from + run < typed.length && first + run * distance < size
                           && block[first + run * distance] == typed.characters[from + run]) {
                        ++run;
                    }
                    if (run >= typed.minimumRun && run > typed.foundRun) {
                        typed.foundRun = run;
                        typed.foundDistance = distance;
                        typed.foundBlockSize = size;
                        typed.foundHeld = held;
                        NoteFound(typed.name);
                    }
                }
            }
        }
    }
}

void LookInto(char const* block, std::size_t size)
{
    ++s_blocks;
    for (std::size_t i = 0; i < s_pieceCount; ++i) {
        Piece const& piece = s_pieces[i];
        if (!s_nameFound[piece.name] && memmem(block, size, piece.bytes, piece.length) != nullptr) {
            NoteFound(piece.name);
        }
    }
    LookForTyped(reinterpret_cast<unsigned char const*>(block), size, false);
    std::size_t runStart = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && IsHexDigit(block[i])) {
            continue;
        }
        KeepRun(block + runStart, i - runStart);
        runStart = i + 1;
    }
}

// Every block is handed out zeroed, so that what a block holds when it is
// given back was written by its owner; a block handed out to the watching
// thread is followed until it is given back.
void HandedOut(void* block, std::size_t size)
{
    std::memset(block, 0, size);
    if (t_watching) {
        HeldLock const lock;
        Follow(block);
    }
}

// A block the watching thread gives back is looked into first.
void GivenBack(void const* block, std::size_t size)
{
    if (s_following.load(std::memory_order_acquire)) {
        HeldLock const lock;
        Unfollow(block);
    }
    if (t_watching) {
        LookInto(static_cast<char const*>(block), size);
    }
}

#ifdef HEAPWATCH_UNDER_ASAN

std::size_t BlockSize(void const* block)
{
    return __sanitizer_get_allocated_size(block);
}

// AddressSanitizer owns malloc and operator new; it reports every block to
// these hooks, the one given back before it is let go.
void OnHandedOut(void const volatile* block, std::size_t size)
{
    HandedOut(const_cast<void*>(block), size);
}

void OnGivenBack(void const volatile* block)
{
    void const* const pointer = const_cast<void const*>(block);
    GivenBack(pointer, __sanitizer_get_allocated_size(pointer));
}

[[maybe_unused]] bool const s_hooked = __sanitizer_install_malloc_and_free_hooks(OnHandedOut, OnGivenBack) != 0;

#else

std::size_t BlockSize(void const* block)
{
    return malloc_usable_size(const_cast<void*>(block));
}

void* Zeroed(void* block)
{
    if (block) {
        HandedOut(block, malloc_usable_size(block));
    }
    return block;
}

#endif

} // namespace

namespace heapwatch {

Watch::Watch()
{
    if (s_watchExists.exchange(true)) {
        std::abort();
    }
    s_pieceCount = 0;
    s_nameCount = 0;
    s_foundCount = 0;
    s_runCount = 0;
    s_runsOverflowed = false;
    s_typedCount = 0;
    s_blocks = 0;
    std::fill(std::begin(s_nameFound), std::end(s_nameFound), false);
    s_following = true;
    t_watching = true;
}

Watch::~Watch()
{
    t_watching = false;
    if (s_following) {
        StopFollowing();
    }
    s_watchExists = false;
}

void Watch::add(char const* name, std::string_view bytes)
{
    if (s_nameCount == MaxNames || s_pieceCount + (bytes.size() + PieceLength - 1) / PieceLength > MaxPieces) {
        std::abort();
    }
    std::size_t const nameIndex = s_nameCount++;
    s_names[nameIndex] = name;
    for (std::size_t start = 0; start < bytes.size(); start += PieceLength) {
        Piece& piece = s_pieces[s_pieceCount++];
        piece.length = std::min(PieceLength, bytes.size() - start);
        std::memcpy(piece.bytes, bytes.data() + start, piece.length);
        piece.name = nameIndex;
    }
}

void Watch::addTyped(char const* name, QStringView typed, std::size_t minimumRun)
{
    std::size_t const length = static_cast<std::size_t>(typed.size());
    bool const latin1 =
        std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() > 0 && c.unicode() <= 0xFF; });
    if (s_nameCount == MaxNames || s_typedCount == MaxTyped || length > MaxTypedLength || minimumRun < 2
        || minimumRun > length || !latin1) {
        std::abort();
    }
    std::size_t const nameIndex = s_nameCount++;
    s_names[nameIndex] = name;
    Typed& watched = s_typed[s_typedCount++];
    watched.length = length;
    watched.minimumRun = minimumRun;
    watched.name = nameIndex;
    watched.foundRun = 0;
    std::fill(std::begin(watched.startCount), std::end(watched.startCount), 0);
    for (std::size_t i = 0; i < length; ++i) {
        unsigned char const character = static_cast<unsigned char>(typed[static_cast<int>(i)].unicode());
        watched.characters[i] = character;
        if (i + minimumRun <= length) {
            watched.starts[character][watched.startCount[character]++] = static_cast<unsigned char>(i);
        }
    }
}

Findings Watch::finish()
{
    t_watching = false;
    std::size_t heldBlocks = 0;
    bool heldOverflowed = false;
    {
        HeldLock const lock;
        for (void* const block : s_held) {
            if (block) {
                ++heldBlocks;
                LookForTyped(static_cast<unsigned char const*>(block), BlockSize(block), true);
            }
        }
        heldOverflowed = s_heldOverflowed;
    }
    StopFollowing();

    Findings findings;
    for (std::size_t i = 0; i < s_foundCount; ++i) {
        findings.names << QString::fromLatin1(s_names[s_foundOrder[i]]);
    }
    for (std::size_t t = 0; t < s_typedCount; ++t) {
        Typed const& typed = s_typed[t];
        if (typed.foundRun > 0) {
            findings.runs << QStringLiteral("%1: %2 characters %3 bytes apart, in a %4 block of %5 bytes")
                                 .arg(QString::fromLatin1(s_names[typed.name]))
                                 .arg(typed.foundRun)
                                 .arg(typed.foundDistance)
                                 .arg(typed.foundHeld ? QStringLiteral("held") : QStringLiteral("freed"))
                                 .arg(typed.foundBlockSize);
        }
    }
    for (std::size_t i = 0; i < s_runCount; ++i) {
        findings.hexRuns.emplace_back(s_runs[i], s_runLengths[i]);
    }
    findings.runsOverflowed = s_runsOverflowed;
    findings.blocksLookedAt = s_blocks;
    findings.heldBlocksLookedAt = heldBlocks;
    findings.heldOverflowed = heldOverflowed;
    return findings;
}

} // namespace heapwatch

#ifndef HEAPWATCH_UNDER_ASAN

// The C allocator of the process, replaced around glibc's own: operator new
// and Qt's containers both allocate through it.
extern "C" {

void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* block);

void* malloc(std::size_t size)
{
    return Zeroed(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size)
{
    return Zeroed(__libc_calloc(count, size));
}

void* memalign(std::size_t alignment, std::size_t size)
{
    return Zeroed(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    return Zeroed(__libc_memalign(alignment, size));
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size)
{
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    void* const aligned = Zeroed(__libc_memalign(alignment, size));
    if (!aligned) {
        return ENOMEM;
    }
    *block = aligned;
    return 0;
}

void* valloc(std::size_t size)
{
    return Zeroed(__libc_valloc(size));
}

void* pvalloc(std::size_t size)
{
    return Zeroed(__libc_pvalloc(size));
}

void free(void* block)
{
    if (block) {
        GivenBack(block, malloc_usable_size(block));
    }
    __libc_free(block);
}

void* realloc(void* block, std::size_t size)
{
    if (!block) {
        return malloc(size);
    }
    if (size == 0) {
        free(block);
        return nullptr;
    }
    std::size_t const oldSize = malloc_usable_size(block);
    if (t_watching) {
        // Always to a new block, as the allocator may: the old one, given
        // back, still holds what was copied out of it.
        void* const moved = malloc(size);
        if (moved) {
            std::memcpy(moved, block, std::min(oldSize, size));
            free(block);
        }
        return moved;
    }
    // Another thread resizing a block the watching thread was handed: the
    // block is followed where it goes.
    bool followed = false;
    if (s_following.load(std::memory_order_acquire)) {
        HeldLock const lock;
        followed = Unfollow(block);
    }
    void* const resized = __libc_realloc(block, size);
    if (resized) {
        std::size_t const newSize = malloc_usable_size(resized);
        if (newSize > oldSize) {
            std::memset(static_cast<char*>(resized) + oldSize, 0, newSize - oldSize);
        }
    }
    if (followed) {
        HeldLock const lock;
        if (s_following) {
            Follow(resized ? resized : block);
        }
    }
    return resized;
}

} // extern "C"

#endif
