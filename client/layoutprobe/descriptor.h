#ifndef QUORVANE_CLIENT_LAYOUTPROBE_DESCRIPTOR_H
#define QUORVANE_CLIENT_LAYOUTPROBE_DESCRIPTOR_H

#include <unistd.h>

// A file descriptor, closed when it goes out of scope. Made from what the
// call that opened it returned: below 0, it holds none.
class Descriptor
{
public:
    explicit Descriptor(long descriptor)
        : m_descriptor(int(descriptor))
    {
    }
    ~Descriptor()
    {
        if (m_descriptor >= 0) {
            close(m_descriptor);
        }
    }
    Descriptor(Descriptor const&) = delete;
    Descriptor& operator=(Descriptor const&) = delete;

    bool isOpen() const { return m_descriptor >= 0; }
    int get() const { return m_descriptor; }

private:
    int const m_descriptor;
};

#endif
