#ifndef QUORVANE_NETWORK_CRYPTOCONSTANTS_H
#define QUORVANE_NETWORK_CRYPTOCONSTANTS_H

#include <cstddef>

// The fixed texts the server shares with the client. The salts only keep
// equal names and passwords of different systems apart; they are not
// secrets, but they must never change, or no stored hash matches again.
namespace crypto {

// Appended to a user name before it is hashed.
char const UserNameSalt[] = "6D0B3F92A41C58E7B2D94A06C3E1F578";
// Appended to a password or passcode before it is hashed.
char const PasswordSalt[] = "A93E51C70F2B684DD15C9E3B7A40628F";
// Key of the message HMAC.
char const MessageHmacKey[] = "1F7C4A92E05B3D68C8A1F2049E7D35B6";

// Session keys, frame IVs and tags.
const std::size_t KeyLength = 16;
const std::size_t IvecLength = 16;
const std::size_t AtagLength = 16;

// PBKDF2 of an encoded password.
int const Pbkdf2Iterations = 4096;
int const Pbkdf2KeyLength = 16;

// A hashed text is a SHA-256 digest in hexadecimal; an encoded password is
// a salt of SaltTextLength characters followed by the PBKDF2 digest.
const std::size_t HashedTextLength = 64;
const std::size_t EncodedPasswordLength = 64;
const std::size_t SaltTextLength = 32;

} // namespace crypto

#endif // QUORVANE_NETWORK_CRYPTOCONSTANTS_H
