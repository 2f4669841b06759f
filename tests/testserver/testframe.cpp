/*
 * Encodes and decodes the fixed 92-byte frame header, and encrypts and decrypts frame contents
 * with AES-128-GCM. Writer and Reader move integers byte by byte, so the result does not depend on
 * the host's byte order; encode() and decode() must list the fields in the same order and widths.
 * Seal() and Open() both get their cipher context from NewGcm(), which fixes the nonce rule for
 * the two directions. Failed OpenSSL calls throw, while a tag that does not match is an ordinary
 * false from Open().
 */
#include "testserver/testframe.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <ctime>
#include <memory>
#include <stdexcept>

namespace testserver {

namespace {

int const NonceLength = 12;
int const TagLength = 16;

class Writer
{
public:
    explicit Writer(bool swapped)
        : m_swapped(swapped)
    {
    }
    void put(std::uint64_t value, int width)
    {
        for (int i = 0; i < width; ++i) {
            // For the value 0x0102 in 4 bytes, the plain shifts 0, 8, 16, 24 give 02 01 00 00, and
            // the swapped shifts 24, 16, 8, 0 give 00 00 01 02.
            int const shift = 8 * (m_swapped ? width - 1 - i : i);
            m_bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    }
    std::string const& bytes() const { return m_bytes; }

private:
    bool const m_swapped;
    std::string m_bytes;
};

class Reader
{
public:
    // Keeps a reference, not a copy: the string must outlive the reader.
    explicit Reader(std::string const& bytes)
        : m_bytes(bytes)
    {
    }
    void swap(bool swapped) { m_swapped = swapped; }
    std::uint64_t get(int width)
    {
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i) {
            int const shift = 8 * (m_swapped ? width - 1 - i : i);
            // The cast to unsigned char stops bytes of 0x80 and above from being sign-extended
            // over the higher ones. at() throws if the read runs past the end.
            value |= std::uint64_t(static_cast<unsigned char>(m_bytes.at(m_offset + i))) << shift;
        }
        m_offset += static_cast<std::size_t>(width);
        return value;
    }
    std::uint32_t get32() { return static_cast<std::uint32_t>(get(4)); }

private:
    std::string const& m_bytes;
    std::size_t m_offset = 0;
    bool m_swapped = false;
};

struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

void RequireFrame(bool succeeded, char const* what)
{
    if (!succeeded) {
        throw std::runtime_error(std::string("test frame: ") + what);
    }
}

unsigned char const* Bytes(std::string const& text)
{
    return reinterpret_cast<unsigned char const*>(text.data());
}

// The order matters: the cipher is chosen first, then the nonce length, and only then are key and
// nonce loaded. Bytes of the IV after the twelfth are ignored; a shorter IV throws.
CipherContext NewGcm(bool encrypt, Key const& key, std::string const& ivec)
{
    RequireFrame(ivec.size() >= std::size_t(NonceLength), "IV too short");
    CipherContext context(EVP_CIPHER_CTX_new());
    RequireFrame(context != nullptr, "EVP_CIPHER_CTX_new");
    RequireFrame(EVP_CipherInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr, encrypt ? 1 : 0) == 1,
            "EVP_CipherInit_ex");
    RequireFrame(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, NonceLength, nullptr) == 1,
            "EVP_CTRL_GCM_SET_IVLEN");
    RequireFrame(EVP_CipherInit_ex(context.get(), nullptr, nullptr, key.data(), Bytes(ivec), encrypt ? 1 : 0) == 1,
            "EVP_CipherInit_ex");
    return context;
}

} // namespace

std::string FrameHeader::encode(bool swapped) const
{
    Writer writer(swapped);
    // The widths add up to the header size: 4 for this word, 11 * 4, 3 * 8 and 5 * 4 make 92.
    // Unswapped, the byteOrder field is written as it stands, so a test can send an odd value
    // there.
    writer.put(swapped ? 0 : byteOrder, 4);
    for (const std::uint32_t field : {sessionId, messageId, majorProtocol, minorProtocol, majorOpcode, minorOpcode,
                                      majorErcode, minorErcode, year, month, day}) {
        writer.put(field, 4);
    }
    for (const std::uint64_t field : {hour, minute, second}) {
        writer.put(field, 8);
    }
    for (const std::uint32_t field : {hmacLength, ivecLength, atagLength, codeLength, bodyLength}) {
        writer.put(field, 4);
    }
    return writer.bytes();
}

FrameHeader FrameHeader::decode(std::string const& bytes)
{
    RequireFrame(bytes.size() >= Size, "header too short");
    Reader reader(bytes);
    FrameHeader header;
    header.byteOrder = reader.get32();
    // The first word is read as little-endian before the order is known. A big-endian 1 would read
    // as 0x01000000, which also differs from 1 and turns swapping on.
    reader.swap(header.byteOrder != 1);
    header.sessionId = reader.get32();
    header.messageId = reader.get32();
    header.majorProtocol = reader.get32();
    header.minorProtocol = reader.get32();
    header.majorOpcode = reader.get32();
    header.minorOpcode = reader.get32();
    header.majorErcode = reader.get32();
    header.minorErcode = reader.get32();
    header.year = reader.get32();
    header.month = reader.get32();
    header.day = reader.get32();
    header.hour = reader.get(8);
    header.minute = reader.get(8);
    header.second = reader.get(8);
    header.hmacLength = reader.get32();
    header.ivecLength = reader.get32();
    header.atagLength = reader.get32();
    header.codeLength = reader.get32();
    header.bodyLength = reader.get32();
    return header;
}

void FrameHeader::stampNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // std::tm counts years from 1900 and months from 0: March 2021 is held as 121 and 2.
    year = std::uint32_t(utc.tm_year + 1900);
    month = std::uint32_t(utc.tm_mon + 1);
    day = std::uint32_t(utc.tm_mday);
    hour = std::uint64_t(utc.tm_hour);
    minute = std::uint64_t(utc.tm_min);
    second = std::uint64_t(utc.tm_sec);
}

void Seal(Key const& key, std::string const& ivec, std::string const& plain, std::string& code, std::string& atag)
{
    CipherContext context = NewGcm(true, key, ivec);
    code.assign(plain.size(), '\0');
    int written = 0;
    // GCM keeps the length, so the code is as long as the plain text. For empty text the result of
    // the update is ignored, as there is nothing to encrypt.
    RequireFrame(EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(&code[0]), &written, Bytes(plain),
                             int(plain.size()))
                    == 1
                || plain.empty(),
            "EVP_CipherUpdate");
    int finalWritten = 0;
    unsigned char scratch[16];
    RequireFrame(EVP_CipherFinal_ex(context.get(), scratch, &finalWritten) == 1, "EVP_CipherFinal_ex");
    // The tag can be fetched only after the final step, which completes it and writes no further
    // bytes in GCM.
    atag.assign(std::size_t(TagLength), '\0');
    RequireFrame(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagLength, &atag[0]) == 1, "EVP_CTRL_GCM_GET_TAG");
}

bool Open(Key const& key, std::string const& ivec, std::string const& code, std::string const& atag, std::string& plain)
{
    if (atag.size() != std::size_t(TagLength)) {
        return false;
    }
    CipherContext context = NewGcm(false, key, ivec);
    std::string opened(code.size(), '\0');
    int written = 0;
    if (!code.empty()) {
        RequireFrame(EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(&opened[0]), &written, Bytes(code),
                                 int(code.size()))
                    == 1,
                "EVP_CipherUpdate");
    }
    // A copy, because the control call takes a non-const pointer.
    std::string tag = atag;
    RequireFrame(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagLength, &tag[0]) == 1, "EVP_CTRL_GCM_SET_TAG");
    unsigned char scratch[16];
    int finalWritten = 0;
    // The final step compares the tag, so it has to be set before this. Until it succeeds the
    // decrypted bytes are unverified and stay in the local string.
    if (EVP_CipherFinal_ex(context.get(), scratch, &finalWritten) != 1) {
        return false;
    }
    // Reached only with a matching tag; on failure the caller's string keeps its old contents.
    plain = std::move(opened);
    return true;
}

std::string RandomString(std::size_t length)
{
    std::string bytes(length, '\0');
    RequireFrame(RAND_bytes(reinterpret_cast<unsigned char*>(&bytes[0]), int(length)) == 1, "RAND_bytes");
    return bytes;
}

} // namespace testserver
