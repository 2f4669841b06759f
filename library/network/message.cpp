#include "network/message.h"

#include "network/crypto.h"
#include "network/opensslruntimeerror.h"

#include <ace/CDR_Stream.h>
#include <ace/Log_Msg.h>

#include <climits>
#include <cstring>

namespace {

// Reads every field that follows the byte order word, in wire order.
struct ReceivedHeader
{
    ACE_CDR::ULong byteOrder = 0;
    ACE_CDR::ULong sessionId = 0;
    ACE_CDR::ULong messageId = 0;
    ACE_CDR::ULong majorProtocol = 0;
    ACE_CDR::ULong minorProtocol = 0;
    ACE_CDR::ULong majorOpcode = 0;
    ACE_CDR::ULong minorOpcode = 0;
    ACE_CDR::ULong majorErcode = 0;
    ACE_CDR::ULong minorErcode = 0;
    ACE_CDR::ULong year = 0;
    ACE_CDR::ULong month = 0;
    ACE_CDR::ULong day = 0;
    ACE_CDR::ULongLong hour = 0;
    ACE_CDR::ULongLong minute = 0;
    ACE_CDR::ULongLong second = 0;
    ACE_CDR::ULong hmacLength = 0;
    ACE_CDR::ULong ivecLength = 0;
    ACE_CDR::ULong atagLength = 0;
    ACE_CDR::ULong codeLength = 0;
    ACE_CDR::ULong bodyLength = 0;

    bool read(ACE_InputCDR& cdr)
    {
        return cdr.read_ulong(byteOrder) && cdr.read_ulong(sessionId) && cdr.read_ulong(messageId)
            && cdr.read_ulong(majorProtocol) && cdr.read_ulong(minorProtocol) && cdr.read_ulong(majorOpcode)
            && cdr.read_ulong(minorOpcode) && cdr.read_ulong(majorErcode) && cdr.read_ulong(minorErcode)
            && cdr.read_ulong(year) && cdr.read_ulong(month) && cdr.read_ulong(day) && cdr.read_ulonglong(hour)
            && cdr.read_ulonglong(minute) && cdr.read_ulonglong(second) && cdr.read_ulong(hmacLength)
            && cdr.read_ulong(ivecLength) && cdr.read_ulong(atagLength) && cdr.read_ulong(codeLength)
            && cdr.read_ulong(bodyLength);
    }

    bool announcesProtocolLengths() const
    {
        return hmacLength <= Message::MaxHmacLength && ivecLength == crypto::IvecLength
            && atagLength == crypto::AtagLength && codeLength <= Message::MaxCodeLength && bodyLength == 0;
    }
};

// The payload of one TLS record.
std::size_t const CodeSentWithHeadLength = 16 * 1024;

// A zero error code from the server means "no error".
common::Ercode ReadErcode(ACE_CDR::ULong code)
{
    return code == 0 ? common::NoEr : code;
}

unsigned char* Bytes(std::string& text)
{
    return reinterpret_cast<unsigned char*>(&text[0]);
}

// The cipher takes its length as an int; a longer text fails the call
// that would have taken it.
int CipherLength(std::string const& text, char const* callName)
{
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        throw OpenSSLRuntimeError(callName);
    }
    return static_cast<int>(text.size());
}

} // namespace

Message::Message(std::uint16_t port, std::string const& host)
    : MessageChannel(port, host)
{
}

std::int32_t Message::encrypt(unsigned char const* key)
{
    if (m_body.empty()) {
        return 1;
    }
    RandomIvec(m_ivec, sizeof m_ivec);
    // Sealed in place: the body's bytes become the ciphertext without a
    // copy of what may be megabytes.
    setCode(std::move(m_body));
    setBody(std::string());
    try {
        int const length = CipherLength(m_code, "EVP_EncryptUpdate");
        return AesGcmEncrypt(Bytes(m_code), Bytes(m_code), length, key, m_ivec, m_atag);
    } catch (...) {
        // Whatever the cipher left in the buffer is neither body nor
        // ciphertext; keep the plain text out of the frame's ciphertext.
        setBody(std::move(m_code));
        setCode(std::string());
        throw;
    }
}

std::int32_t Message::decrypt(unsigned char const* key)
{
    if (m_code.empty()) {
        return 1;
    }
    // Opened in place to spare a copy of the body; when the tag does not
    // verify, running the same counter stream over the buffer again gives
    // the ciphertext back, and the body was never touched.
    int const length = CipherLength(m_code, "EVP_DecryptUpdate");
    int const opened = AesGcmDecrypt(Bytes(m_code), Bytes(m_code), length, key, m_ivec, m_atag);
    if (opened < 0) {
        unsigned char unusedTag[crypto::AtagLength];
        AesGcmEncrypt(Bytes(m_code), Bytes(m_code), length, key, m_ivec, unusedTag);
        return -1;
    }
    setBody(std::move(m_code));
    setCode(std::string());
    return opened;
}

std::string Message::encodeHeader() const
{
    ACE_OutputCDR cdr(m_HeaderLength, ACE_CDR::BYTE_ORDER_LITTLE_ENDIAN);
    cdr.write_ulong(getByteOrder());
    cdr.write_ulong(getSessionId());
    cdr.write_ulong(getMessageId());
    cdr.write_ulong(getMajorProtocol());
    cdr.write_ulong(getMinorProtocol());
    cdr.write_ulong(getMajorOpcode());
    cdr.write_ulong(getMinorOpcode());
    cdr.write_ulong(getMajorErcode());
    cdr.write_ulong(getMinorErcode());
    cdr.write_ulong(getYear());
    cdr.write_ulong(getMonth());
    cdr.write_ulong(getDay());
    cdr.write_ulonglong(getHour());
    cdr.write_ulonglong(getMinute());
    cdr.write_ulonglong(getSecond());
    cdr.write_ulong(m_hmacLength);
    cdr.write_ulong(m_ivecLength);
    cdr.write_ulong(m_atagLength);
    cdr.write_ulong(m_codeLength);
    cdr.write_ulong(m_bodyLength);
    return std::string(cdr.begin()->rd_ptr(), cdr.begin()->length());
}

ssize_t Message::send()
{
    // The small pieces go out together, and with them a ciphertext that
    // fits one TLS record; a larger one is written from where it lies
    // rather than copied.
    std::string head = encodeHeader();
    head.append(m_hmac, 0, m_hmacLength);
    head.append(reinterpret_cast<char const*>(m_ivec), m_ivecLength);
    head.append(reinterpret_cast<char const*>(m_atag), m_atagLength);
    bool const codeInHead = m_code.size() <= CodeSentWithHeadLength;
    if (codeInHead) {
        head += m_code;
    }
    std::string const nothing;
    std::string const* const pieces[] = {&head, codeInHead ? &nothing : &m_code, &m_body};
    ssize_t sent = 0;
    for (std::string const* piece : pieces) {
        if (sendExactly(piece->data(), piece->size()) != 0) {
            ACE_ERROR((LM_ERROR, ACE_TEXT("(%P|%t) %p\n"), ACE_TEXT("Message::send()")));
            return -1;
        }
        sent += static_cast<ssize_t>(piece->size());
    }
    return sent;
}

int Message::receive()
{
    return receive(*this);
}

int Message::receive(ByteSource& source)
{
    if (receiveHeader(source) != 0 || receiveString(source, m_hmac, m_hmacLength) != 0
        || source.receiveExactly(m_ivec, m_ivecLength) != 0 || source.receiveExactly(m_atag, m_atagLength) != 0
        || receiveString(source, m_code, m_codeLength) != 0 || receiveString(source, m_body, m_bodyLength) != 0) {
        return -1;
    }
    return 0;
}

int Message::receiveHeader(ByteSource& source)
{
    // CDR reads its 8-byte fields at 8-byte aligned addresses.
    alignas(ACE_CDR::MAX_ALIGNMENT) char buffer[m_HeaderLength];
    if (source.receiveExactly(buffer, sizeof buffer) != 0) {
        return -1;
    }
    ACE_CDR::ULong byteOrder = 0;
    ACE_InputCDR littleEndian(buffer, sizeof buffer, ACE_CDR::BYTE_ORDER_LITTLE_ENDIAN);
    littleEndian.read_ulong(byteOrder);
    // A sender of the other byte order is read with every field swapped.
    ACE_InputCDR cdr(buffer, sizeof buffer,
                     byteOrder == NativeByteOrder ? ACE_CDR::BYTE_ORDER_LITTLE_ENDIAN : ACE_CDR::BYTE_ORDER_BIG_ENDIAN);
    ReceivedHeader header;
    if (!header.read(cdr) || !header.announcesProtocolLengths()) {
        return -1;
    }
    setByteOrder(byteOrder);
    setSessionId(header.sessionId);
    setMessageId(header.messageId);
    setMajorProtocol(header.majorProtocol);
    setMinorProtocol(header.minorProtocol);
    setMajorOpcode(header.majorOpcode);
    setMinorOpcode(header.minorOpcode);
    setMajorErcode(ReadErcode(header.majorErcode));
    setMinorErcode(ReadErcode(header.minorErcode));
    setYear(header.year);
    setMonth(header.month);
    setDay(header.day);
    setHour(header.hour);
    setMinute(header.minute);
    setSecond(header.second);
    m_hmacLength = header.hmacLength;
    m_ivecLength = header.ivecLength;
    m_atagLength = header.atagLength;
    m_codeLength = header.codeLength;
    m_bodyLength = header.bodyLength;
    return 0;
}

int Message::certifyHmac(std::string const& text) const
{
    return !text.empty() && text == m_hmac ? 0 : -1;
}

int Message::receiveString(ByteSource& source, std::string& part, std::uint32_t length)
{
    part.resize(length);
    return source.receiveExactly(&part[0], length);
}
