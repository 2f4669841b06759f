#include "layoutprobe/processmemory.h"

#include "layoutprobe/descriptor.h"

#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace processmemory {

namespace {

// The value of a line "Name:   1234 kB" of /proc/self/status, in bytes.
qint64 StatusBytes(char const* name)
{
    // Opened at the first question, which the probe asks while it warms up,
    // and kept open for its life: once closed off, it may open no file of
    // /proc. Each read from its start has the kernel write it anew.
    static Descriptor const status(open("/proc/self/status", O_RDONLY | O_CLOEXEC));
    if (!status.isOpen()) {
        return 0;
    }
    char text[8192];
    ssize_t length = 0;
    ssize_t got = 0;
    while (length < ssize_t(sizeof text) - 1
           && (got = pread(status.get(), text + length, sizeof text - 1 - length, length)) > 0) {
        length += got;
    }
    text[length] = '\0';
    std::size_t const nameLength = std::strlen(name);
    for (char const* line = text; *line != '\0';) {
        if (std::strncmp(line, name, nameLength) == 0 && line[nameLength] == ':') {
            return qint64(std::strtoll(line + nameLength + 1, nullptr, 10)) * 1024;
        }
        char const* const end = std::strchr(line, '\n');
        if (!end) {
            break;
        }
        line = end + 1;
    }
    return 0;
}

} // namespace

qint64 AddressSpaceBytes()
{
    return StatusBytes("VmSize");
}

qint64 PeakResidentBytes()
{
    return StatusBytes("VmHWM");
}

} // namespace processmemory
