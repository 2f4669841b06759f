#ifndef QUORVANE_NETWORK_MESSAGECODE_H
#define QUORVANE_NETWORK_MESSAGECODE_H

#include <cstdint>
#include <string>

// The ciphertext part of a frame.
class MessageCode
{
public:
    virtual ~MessageCode() = default;

    std::string const& getCode() const { return m_code; }
    void setCode(std::string code)
    {
        m_code = std::move(code);
        m_codeLength = static_cast<std::uint32_t>(m_code.size());
    }
    // Cuts the ciphertext or extends it with zero bytes.
    void resizeCode(std::uint32_t length)
    {
        m_code.resize(length, '\0');
        m_codeLength = length;
    }

protected:
    std::string m_code;
    std::uint32_t m_codeLength = 0;
};

#endif // QUORVANE_NETWORK_MESSAGECODE_H
