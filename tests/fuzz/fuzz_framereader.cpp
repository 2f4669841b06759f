#include "network/bytesource.h"
#include "network/message.h"

#include <cstdlib>
#include <cstring>

// A received frame as the client reads it from the channel, read from the
// fuzz input instead of a connection.

namespace {

class InputSource : public ByteSource
{
public:
    InputSource(std::uint8_t const* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    int receiveExactly(void* buffer, std::size_t length) override
    {
        if (length > m_size - m_offset) {
            m_offset = m_size;
            return -1;
        }
        if (length > 0) {
            std::memcpy(buffer, m_data + m_offset, length);
        }
        m_offset += length;
        return 0;
    }

    std::size_t consumed() const { return m_offset; }

private:
    std::uint8_t const* const m_data;
    std::size_t const m_size;
    std::size_t m_offset = 0;
};

void Require(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    Message message(0, std::string());
    InputSource source(data, size);
    if (message.receive(source) != 0) {
        return 0;
    }
    // A frame that was taken holds exactly the parts its header announced,
    // within the protocol's bounds, and nothing in the clear.
    Require(message.getHmac().size() <= Message::MaxHmacLength);
    Require(message.getCode().size() <= Message::MaxCodeLength);
    Require(message.getBody().empty());
    Require(source.consumed()
            == Message::m_HeaderLength + message.getHmac().size() + crypto::IvecLength + crypto::AtagLength
                + message.getCode().size());
    return 0;
}
