#ifndef QUORVANE_TESTS_TESTSERVER_TESTFRAME_H
#define QUORVANE_TESTS_TESTSERVER_TESTFRAME_H

#include <array>
#include <cstdint>
#include <string>

// The server's side of the frame, written apart from the client's Message
// so that each checks the other: byte by byte little-endian, and sealing
// with the 12-byte GCM nonce spelled out.
namespace testserver {

using Key = std::array<unsigned char, 16>;

struct FrameHeader
{
    static const std::size_t Size = 92;

    std::uint32_t byteOrder = 1;
    std::uint32_t sessionId = 0;
    std::uint32_t messageId = 0;
    std::uint32_t majorProtocol = 1000;
    std::uint32_t minorProtocol = 1;
    std::uint32_t majorOpcode = 0;
    std::uint32_t minorOpcode = 0;
    std::uint32_t majorErcode = 0;
    std::uint32_t minorErcode = 0;
    std::uint32_t year = 0;
    std::uint32_t month = 0;
    std::uint32_t day = 0;
    std::uint64_t hour = 0;
    std::uint64_t minute = 0;
    std::uint64_t second = 0;
    std::uint32_t hmacLength = 0;
    std::uint32_t ivecLength = 16;
    std::uint32_t atagLength = 16;
    std::uint32_t codeLength = 0;
    std::uint32_t bodyLength = 0;

    // Little-endian; swapped writes a byte order word of 0 and every later
    // field in the other byte order.
    std::string encode(bool swapped = false) const;
    // Reads 92 bytes; a byte order word other than 1 swaps the rest.
    static FrameHeader decode(std::string const& bytes);
    // Today's UTC date and time.
    void stampNow();
};

// AES-128-GCM under the key with the first 12 IV bytes as nonce, no
// additional data.
void Seal(Key const& key, std::string const& ivec, std::string const& plain, std::string& code, std::string& atag);
// False when the tag does not verify.
bool Open(
    Key const& key, std::string const& ivec, std::string const& code, std::string const& atag, std::string& plain);

std::string RandomString(std::size_t length);

} // namespace testserver

#endif // QUORVANE_TESTS_TESTSERVER_TESTFRAME_H
