#ifndef QUORVANE_NETWORK_MESSAGE_H
#define QUORVANE_NETWORK_MESSAGE_H

#include "network/messageatag.h"
#include "network/messagebody.h"
#include "network/messagechannel.h"
#include "network/messagecode.h"
#include "network/messageheader.h"
#include "network/messagehmac.h"
#include "network/messageivec.h"

#include <sys/types.h>

#include <cstdint>
#include <string>

// One frame of the exchange with the server: the header, the HMAC, IV,
// tag, ciphertext and plain body, and the TLS channel it travels on. It is
// sealed, sent, then received into and opened, for one exchange.
class Message : public MessageHeader,
                public MessageHmac,
                public MessageIvec,
                public MessageAtag,
                public MessageCode,
                public MessageBody,
                public MessageChannel
{
public:
    // Upper bounds of what a reply may announce; a server never sends
    // more, and more would have to be allocated before anything is known
    // about the frame.
    static const std::uint32_t MaxHmacLength = 64;
    static const std::uint32_t MaxCodeLength = 64u * 1024u * 1024u;

    Message(std::uint16_t port, std::string const& host);

    // Seals the body into the ciphertext under the 16-byte key. Returns
    // the ciphertext length, or 1 for an empty body (nothing to seal).
    std::int32_t encrypt(unsigned char const* key);
    // Opens the ciphertext into the body. Returns the plaintext length, 1
    // for an empty ciphertext, or -1 when the tag does not verify; then
    // body and ciphertext stay as they were.
    std::int32_t decrypt(unsigned char const* key);

    // Writes the whole frame: the byte count, or -1 (logged).
    ssize_t send();
    // Reads a whole frame from the channel into this one: 0, or -1 at the
    // first piece that cannot be read. A header that announces lengths
    // other than the protocol's (IV or tag not 16, a plain body, an
    // oversized HMAC or ciphertext) is refused as if it had not been read.
    int receive();
    // The same from any source of the frame's bytes.
    int receive(ByteSource& source);

    // 0 when the text equals the stored HMAC, -1 when it is empty or not.
    int certifyHmac(std::string const& text) const;

    // The 92 header bytes as they go on the wire.
    std::string encodeHeader() const;

private:
    int receiveHeader(ByteSource& source);
    static int receiveString(ByteSource& source, std::string& part, std::uint32_t length);
};

#endif // QUORVANE_NETWORK_MESSAGE_H
