#include "layoutprobe/outofmemory.h"

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <cstddef>

// glibc's own allocator, which the functions below hand every allocation
// to.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* pointer, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
}

namespace {

std::atomic<bool> noticed{false};
QtMessageHandler previous = nullptr;

void* Noted(void* allocated)
{
    if (!allocated) {
        noticed = true;
    }
    return allocated;
}

void Notice(QtMsgType type, QMessageLogContext const& context, QString const& message)
{
    if (message.contains(QLatin1String("out of memory"), Qt::CaseInsensitive)) {
        // Not passed on: writing it out would allocate, while memory is out.
        noticed = true;
        return;
    }
    if (previous) {
        previous(type, context, message);
    }
}

} // namespace

// The probe's malloc() and friends, which the libraries it loads call in
// place of glibc's (the program's own definitions come first): glibc's,
// noting a failure.
extern "C" {

void* malloc(std::size_t size) noexcept
{
    return size == 0 ? __libc_malloc(size) : Noted(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    return count == 0 || size == 0 ? __libc_calloc(count, size) : Noted(__libc_calloc(count, size));
}

void* realloc(void* pointer, std::size_t size) noexcept
{
    return size == 0 ? __libc_realloc(pointer, size) : Noted(__libc_realloc(pointer, size));
}

void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    return Noted(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    return Noted(__libc_memalign(alignment, size));
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept
{
    if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    void* const allocated = Noted(__libc_memalign(alignment, size));
    if (!allocated) {
        return ENOMEM;
    }
    *result = allocated;
    return 0;
}
}

namespace outofmemory {

void WatchQtMessages()
{
    previous = qInstallMessageHandler(Notice);
}

bool TakeNoticed()
{
    return noticed.exchange(false);
}

} // namespace outofmemory
