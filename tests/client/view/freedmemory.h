#ifndef QUORVANE_TESTS_CLIENT_VIEW_FREEDMEMORY_H
#define QUORVANE_TESTS_CLIENT_VIEW_FREEDMEMORY_H

#include <QStringList>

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
// block is given back holding what was copied out of it.
namespace freedmemory {

struct Findings
{
    // The names of the watched byte strings found in a freed block, each
    // once, in the order they were first found.
    QStringList names;
    // Each run of 16 or more upper-case hexadecimal characters, a letter
    // among them, that a freed block held (a long run in overlapping
    // pieces): for secrets that are known only afterwards.
    std::vector<std::string> hexRuns;
    // More runs were found than could be kept.
    bool runsOverflowed = false;
    std::size_t blocksLookedAt = 0;
};

// Looks into the blocks this thread frees from its construction to finish().
// One at a time; it allocates nothing while it watches.
class Watch
{
public:
    Watch();
    ~Watch();

    Watch(Watch const&) = delete;
    Watch& operator=(Watch const&) = delete;

    // Watches for `bytes` in pieces of 16 (the last piece may be shorter),
    // so that a copy of any part of 32 bytes or more is found.
    void add(char const* name, std::string_view bytes);
    // Stops watching and tells what was found.
    Findings finish();
};

} // namespace freedmemory

#endif
