#ifndef QUORVANE_NETWORK_MESSAGEBODY_H
#define QUORVANE_NETWORK_MESSAGEBODY_H

#include "core/lib/secretwipe.h"

#include <cstdint>
#include <string>

// The plain body of a frame: a serialized record before sealing and after
// opening. It never travels in the clear, and what is left of it when the
// frame goes (a body that could not be sealed) is wiped.
class MessageBody
{
public:
    virtual ~MessageBody() { secret::Wipe(m_body); }

    std::string const& getBody() const { return m_body; }
    void setBody(std::string body)
    {
        m_body = std::move(body);
        m_bodyLength = static_cast<std::uint32_t>(m_body.size());
    }
    // Hands the body over without copying it and leaves the part empty.
    std::string takeBody()
    {
        std::string body;
        body.swap(m_body);
        m_bodyLength = 0;
        return body;
    }

protected:
    std::string m_body;
    std::uint32_t m_bodyLength = 0;
};

#endif // QUORVANE_NETWORK_MESSAGEBODY_H
