/*
 * Searches heap blocks for watched bytes and hexadecimal runs at the moment they are freed.
 * Constructing a Watch empties the static tables and sets a flag for its thread; add() then fills
 * in the pieces to look for. From there each free on that thread passes through GivenBack() to
 * LookInto(), which notes its finds in the same tables, and finish() clears the flag and copies
 * them out. The blocks arrive either from AddressSanitizer's hooks or from the replaced C
 * allocator at the end, and the code they run through must not allocate.
 */
#include "freedmemory.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define FREEDMEMORY_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Nested, because a preprocessor without __has_feature could not parse the call even behind a
// defined() test.
#define FREEDMEMORY_UNDER_ASAN 1
#endif
#endif

#ifdef FREEDMEMORY_UNDER_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace {

// A copy of bytes 1 to 32 misses the start of the first piece but still holds the second, bytes 16
// to 31, whole.
constexpr std::size_t PieceLength = 16;
constexpr std::size_t MaxPieces = 64;
constexpr std::size_t MaxNames = 16;
constexpr std::size_t MinRunLength = 16;
constexpr std::size_t RunPieceLength = 256;
// Pieces start 256 - 64 = 192 characters apart, so a stretch of up to 64 digits lies whole in at
// least one of them.
constexpr std::size_t RunPieceOverlap = 64;
constexpr std::size_t MaxRuns = 2048;

struct Piece
{
    char bytes[PieceLength];
    std::size_t length;
    std::size_t name;
};

// Static, so that watching allocates nothing; only the watching thread
// writes them, between Watch's construction and finish().
Piece s_pieces[MaxPieces];
std::size_t s_pieceCount = 0;
char const* s_names[MaxNames];
std::size_t s_nameCount = 0;
bool s_nameFound[MaxNames];
// Cannot overflow: s_nameFound lets each name in once.
std::size_t s_foundOrder[MaxNames];
std::size_t s_foundCount = 0;
char s_runs[MaxRuns][RunPieceLength];
std::size_t s_runLengths[MaxRuns];
std::size_t s_runCount = 0;
bool s_runsOverflowed = false;
std::size_t s_blocks = 0;
// Atomic, unlike the tables, because two threads may try to construct a Watch at once.
std::atomic<bool> s_watchExists{false};

thread_local bool t_watching = false;

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The letter is looked for in the whole run, before it is cut, so a piece kept from a long run may
// hold decimal digits only.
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
        // A run of 400 gives 256 characters from 0, then 208 from 192, which reaches the end. The
        // subtraction cannot wrap, since the loop goes on only while characters are left.
        std::size_t const pieceLength = std::min(RunPieceLength, length - start);
        std::memcpy(s_runs[s_runCount], run + start, pieceLength);
        s_runLengths[s_runCount++] = pieceLength;
        if (start + pieceLength == length) {
            return;
        }
    }
}

void LookInto(char const* block, std::size_t size)
{
    ++s_blocks;
    for (std::size_t i = 0; i < s_pieceCount; ++i) {
        Piece const& piece = s_pieces[i];
        if (!s_nameFound[piece.name] && memmem(block, size, piece.bytes, piece.length) != nullptr) {
            s_nameFound[piece.name] = true;
            s_foundOrder[s_foundCount++] = piece.name;
        }
    }
    std::size_t runStart = 0;
    // Goes one step past the end, where nothing is read, so that a run reaching the last byte is
    // kept too. Neighbouring characters that are no digits give runs of length 0, which KeepRun()
    // drops.
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && IsHexDigit(block[i])) {
            continue;
        }
        KeepRun(block + runStart, i - runStart);
        runStart = i + 1;
    }
}

// Every block is handed out zeroed, so that what a block holds when it is
// given back was written by its owner; a block the watching thread gives
// back is looked into first.
void HandedOut(void* block, std::size_t size)
{
    std::memset(block, 0, size);
}

void GivenBack(void const* block, std::size_t size)
{
    if (t_watching) {
        LookInto(static_cast<char const*>(block), size);
    }
}

#ifdef FREEDMEMORY_UNDER_ASAN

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

// Installed during static initialisation; blocks handed out before that were not zeroed by the
// hook.
[[maybe_unused]] bool const s_hooked = __sanitizer_install_malloc_and_free_hooks(OnHandedOut, OnGivenBack) != 0;

#else

void* Zeroed(void* block)
{
    if (block) {
        // The usable size may exceed the one asked for, and free() looks through all of it, so the
        // surplus has to be zeroed as well.
        HandedOut(block, malloc_usable_size(block));
    }
    return block;
}

#endif

} // namespace

namespace freedmemory {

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
    s_blocks = 0;
    std::fill(std::begin(s_nameFound), std::end(s_nameFound), false);
    // Set last, so that no freed block is looked into while the tables are half reset.
    t_watching = true;
}

Watch::~Watch()
{
    t_watching = false;
    s_watchExists = false;
}

// The bytes are copied but the name is kept as a pointer, so it has to stay valid until finish()
// has read it.
void Watch::add(char const* name, std::string_view bytes)
{
    // Rounds up: 40 bytes need (40 + 15) / 16 = 3 pieces, of 16, 16 and 8.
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

Findings Watch::finish()
{
    // Has to come first: filling the findings allocates and frees, and those blocks would
    // otherwise add to the tables being read.
    t_watching = false;
    Findings findings;
    for (std::size_t i = 0; i < s_foundCount; ++i) {
        findings.names << QString::fromLatin1(s_names[s_foundOrder[i]]);
    }
    for (std::size_t i = 0; i < s_runCount; ++i) {
        findings.hexRuns.emplace_back(s_runs[i], s_runLengths[i]);
    }
    findings.runsOverflowed = s_runsOverflowed;
    findings.blocksLookedAt = s_blocks;
    return findings;
}

} // namespace freedmemory

#ifndef FREEDMEMORY_UNDER_ASAN

// The C allocator of the process, replaced around glibc's own: operator new
// and Qt's containers both allocate through it.
extern "C" {

// glibc's own entry points, declared here to be called directly; calling malloc from its
// replacement would recurse without end.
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
    // Tells a power of two by its single bit: 24 is a multiple of 8, but 24 & 23 is 16, so it is
    // refused.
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
        // Has to happen before the block is released, since the allocator may then write its own
        // links over the contents.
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
        // On failure the old block is left untouched and still belongs to the caller, as realloc
        // promises.
        if (moved) {
            std::memcpy(moved, block, std::min(oldSize, size));
            free(block);
        }
        return moved;
    }
    void* const resized = __libc_realloc(block, size);
    if (resized) {
        std::size_t const newSize = malloc_usable_size(resized);
        // Only the growth is cleared, to keep the contents: from 24 usable bytes to 104, bytes 24
        // to 103.
        if (newSize > oldSize) {
            std::memset(static_cast<char*>(resized) + oldSize, 0, newSize - oldSize);
        }
    }
    return resized;
}

} // extern "C"

#endif
