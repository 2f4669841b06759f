#ifndef QUORVANE_NETWORK_MESSAGEIVEC_H
#define QUORVANE_NETWORK_MESSAGEIVEC_H

#include "network/cryptoconstants.h"

#include <cstdint>

// The 16-byte IV part of a frame. It starts zeroed, so a frame without a
// body (whose IV nobody reads) carries no stale memory.
class MessageIvec
{
public:
    virtual ~MessageIvec() = default;

    unsigned char* getIvec() { return m_ivec; }
    unsigned char const* getIvec() const { return m_ivec; }

protected:
    unsigned char m_ivec[crypto::IvecLength] = {};
    std::uint32_t m_ivecLength = crypto::IvecLength;
};

#endif // QUORVANE_NETWORK_MESSAGEIVEC_H
