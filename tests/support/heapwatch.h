#ifndef QUORVANE_TESTS_SUPPORT_HEAPWATCH_H
#define QUORVANE_TESTS_SUPPORT_HEAPWATCH_H

#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What a secret leaves behind in the heap. The executable that links this
// replaces malloc and free (under AddressSanitizer, which owns them, it
// hooks into them instead): every block is handed out zeroed, so what a
// block holds when it is given back was written by its owner, and while a
// Watch lives every block the watching thread gives back is looked into
// before it goes. That covers std::string, protobuf records and every other
// C++ allocation as well as Qt's strings and containers. While watching, a
// block that is resized always moves, as the allocator may move it: the old
// block is given back holding what was copied out of it. The blocks handed
// out to the watching thread while it watches are also followed until they
// are given back, so that those still held at the end are looked into too.
// A test program that links this has it for all its tests.
namespace heapwatch {

struct Findings
{
    // The names of the watched secrets found, each once, in the order they
    // were first found.
    QStringList names;
    // For each typed secret found (see addTyped), the longest run of it
    // found and where.
    QStringList runs;
    // Each run of 16 or more upper-case hexadecimal characters, a letter
    // among them, that a freed block held (a long run in overlapping
    // pieces): for secrets that are known only afterwards.
    std::vector<std::string> hexRuns;
    // More runs were found than could be kept.
    bool runsOverflowed = false;
    std::size_t blocksLookedAt = 0;
    // Blocks handed out while watching and still held at the end.
    std::size_t heldBlocksLookedAt = 0;
    // More blocks were held at once than could be followed.
    bool heldOverflowed = false;
};

// Looks into the blocks this thread frees from its construction to finish(),
// and at finish() into those handed out to it meanwhile and still held.
// One at a time; it allocates nothing while it watches.
class Watch
{
public:
    // The greatest distance between two characters of a typed secret that is
    // looked for: a record of an array holding one character each, such as
    // the entries of a line edit's undo history, is rarely longer.
    static constexpr std::size_t MaximumDistance = 64;

    Watch();
    ~Watch();

    Watch(Watch const&) = delete;
    Watch& operator=(Watch const&) = delete;

    // Watches the freed blocks for `bytes` in pieces of 16 (the last piece
    // may be shorter), so that a copy of any part of 32 bytes or more is
    // found.
    void add(char const* name, std::string_view bytes);
    // Watches freed and held blocks for what typing `typed` may leave
    // anywhere: `minimumRun` or more of its consecutive characters, in
    // order, each as one byte (its Latin-1 code, which is also the low byte
    // of its UTF-16 unit), the same number of bytes apart, 1 to
    // MaximumDistance. Distance 1 is a copy of the text in UTF-8, 2 a
    // QString's copy, 16 one character in each 16-byte record of an array.
    // The characters must be Latin-1 and not zero, and the minimum run at
    // least 2; choose it long enough that the run cannot be met by chance.
    void addTyped(char const* name, QStringView typed, std::size_t minimumRun);
    // Stops watching and tells what was found.
    Findings finish();
};

} // namespace heapwatch

#endif
