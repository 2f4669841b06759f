#ifndef QUORVANE_NETWORK_MESSAGEHMAC_H
#define QUORVANE_NETWORK_MESSAGEHMAC_H

#include <cstdint>
#include <string>

// The HMAC part of a frame; the client sends it empty.
class MessageHmac
{
public:
    virtual ~MessageHmac() = default;

    std::string const& getHmac() const { return m_hmac; }
    void setHmac(std::string hmac)
    {
        m_hmac = std::move(hmac);
        m_hmacLength = static_cast<std::uint32_t>(m_hmac.size());
    }

protected:
    std::string m_hmac;
    std::uint32_t m_hmacLength = 0;
};

#endif // QUORVANE_NETWORK_MESSAGEHMAC_H
