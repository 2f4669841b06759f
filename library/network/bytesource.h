#ifndef QUORVANE_NETWORK_BYTESOURCE_H
#define QUORVANE_NETWORK_BYTESOURCE_H

#include <cstddef>

// Where the bytes of a received frame come from: the TLS channel in the
// program, a buffer where a frame is read without a connection.
class ByteSource
{
public:
    virtual ~ByteSource() = default;

    // Fills the buffer with exactly length bytes: 0, or -1 when fewer
    // could be read. A length of 0 reads nothing and succeeds.
    virtual int receiveExactly(void* buffer, std::size_t length) = 0;
};

#endif // QUORVANE_NETWORK_BYTESOURCE_H
