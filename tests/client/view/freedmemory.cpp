#include "freedmemory.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Kept in front of every block: its size, at the alignment operator new
// promises.
constexpr std::size_t HeaderSize = alignof(std::max_align_t);

constexpr std::size_t PieceLength = 16;
constexpr std::size_t MaxPieces = 64;
constexpr std::size_t MaxNames = 16;
constexpr std::size_t MinRunLength = 16;
constexpr std::size_t RunPieceLength = 256;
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
std::size_t s_foundOrder[MaxNames];
std::size_t s_foundCount = 0;
char s_runs[MaxRuns][RunPieceLength];
std::size_t s_runLengths[MaxRuns];
std::size_t s_runCount = 0;
bool s_runsOverflowed = false;
std::size_t s_blocks = 0;
std::atomic<bool> s_watchExists{false};

thread_local bool t_watching = false;

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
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
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && IsHexDigit(block[i])) {
            continue;
        }
        KeepRun(block + runStart, i - runStart);
        runStart = i + 1;
    }
}

void* Allocate(std::size_t size)
{
    char* const base = static_cast<char*>(std::malloc(HeaderSize + size));
    if (!base) {
        return nullptr;
    }
    std::memcpy(base, &size, sizeof size);
    std::memset(base + HeaderSize, 0, size);
    return base + HeaderSize;
}

void Release(void* pointer)
{
    if (!pointer) {
        return;
    }
    char* const base = static_cast<char*>(pointer) - HeaderSize;
    if (t_watching) {
        std::size_t size = 0;
        std::memcpy(&size, base, sizeof size);
        LookInto(static_cast<char const*>(pointer), size);
    }
    std::free(base);
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* const pointer = Allocate(size)) {
        return pointer;
    }
    throw std::bad_alloc();
}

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
    t_watching = true;
}

Watch::~Watch()
{
    t_watching = false;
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

Findings Watch::finish()
{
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

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new(std::size_t size, std::nothrow_t const&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, std::nothrow_t const&) noexcept
{
    return Allocate(size);
}

void operator delete(void* pointer) noexcept
{
    Release(pointer);
}

void operator delete[](void* pointer) noexcept
{
    Release(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept
{
    Release(pointer);
}

void operator delete[](void* pointer, std::size_t) noexcept
{
    Release(pointer);
}

void operator delete(void* pointer, std::nothrow_t const&) noexcept
{
    Release(pointer);
}

void operator delete[](void* pointer, std::nothrow_t const&) noexcept
{
    Release(pointer);
}
