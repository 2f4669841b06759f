#ifndef QUORVANE_NETWORK_MESSAGEATAG_H
#define QUORVANE_NETWORK_MESSAGEATAG_H

#include "network/cryptoconstants.h"

#include <cstdint>

// The 16-byte GCM tag part of a frame, zeroed at the start like the IV.
class MessageAtag
{
public:
    virtual ~MessageAtag() = default;

    unsigned char* getAtag() { return m_atag; }
    unsigned char const* getAtag() const { return m_atag; }

protected:
    unsigned char m_atag[crypto::AtagLength] = {};
    std::uint32_t m_atagLength = crypto::AtagLength;
};

#endif // QUORVANE_NETWORK_MESSAGEATAG_H
