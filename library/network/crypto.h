#ifndef QUORVANE_NETWORK_CRYPTO_H
#define QUORVANE_NETWORK_CRYPTO_H

#include "network/cryptoconstants.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The cryptography of names, passwords and frames, shared with the server.
// Every OpenSSL failure is thrown as OpenSSLRuntimeError naming the call;
// wrong lengths of hashed and encoded passwords as CryptoLengthError.
//
// The pointer forms of the text functions take a length that counts one
// terminating NUL byte, which is not processed (a length of 0 is an empty
// text).

// SHA-256 of the text as 64 uppercase hexadecimal characters.
std::string HashText(char const* text, std::size_t lengthWithNul);
std::string HashText(std::string const& text);

// HashText of the name followed by the user-name salt.
std::string HashUserName(std::string const& name);

// HashText of the password or passcode followed by the password salt.
std::string HashPassword(std::string const& text);

// PBKDF2-HMAC-SHA1 of the password bytes with the salt text's characters
// as salt, as 2 * keyLength uppercase hexadecimal characters.
std::string HashPassword(std::string const& password, std::string const& salt);
std::string HashPassword(char const* password,
                         std::size_t passwordLengthWithNul,
                         char const* salt,
                         std::size_t saltLengthWithNul,
                         int iterations = crypto::Pbkdf2Iterations,
                         int keyLength = crypto::Pbkdf2KeyLength);

// A random salt text followed by HashPassword(hashed, salt): 64 characters.
std::string EncodePassword(std::string const& hashed);

// True when the encoded password was made from this hashed password.
bool DecodePassword(std::string const& hashed, std::string const& encoded);

// AES-128-GCM without additional data. The IV length is left at the
// library's default of 12 bytes, so only the first 12 of the 16 IV bytes
// take effect: the server reads frames the same way. The input and output
// may be the same buffer. Returns the ciphertext length.
int AesGcmEncrypt(unsigned char const* in,
                  unsigned char* out,
                  int length,
                  unsigned char const* key,
                  unsigned char const* ivec,
                  unsigned char* atag);
// Returns the plaintext length, or -1 when the tag does not verify.
int AesGcmDecrypt(unsigned char const* in,
                  unsigned char* out,
                  int length,
                  unsigned char const* key,
                  unsigned char const* ivec,
                  unsigned char const* atag);

// HMAC-SHA1 under the fixed message key, as 40 uppercase hexadecimal
// characters.
std::string HashMessage(char const* bytes, std::size_t lengthWithNul);
std::string HashMessage(std::string const& text);

// AES-128-CTR; the counter starts as a copy of the 16-byte IV.
void AesCtrEncrypt(unsigned char const* in,
                   unsigned char* out,
                   std::size_t length,
                   unsigned char const* key,
                   unsigned char const* ivec);

// Fills the buffer from the cryptographic random generator.
void RandomBytes(unsigned char* buffer, std::size_t length);

// Fills a frame's IV from the same generator. The bytes are drawn in
// batches kept per thread: an IV is public and needs only never to repeat
// under a key, and one call into the generator costs more than sealing a
// small frame. A child of fork() drops the batch it inherited, which would
// repeat its parent's IVs.
void RandomIvec(unsigned char* ivec, std::size_t length);

// Uppercase hexadecimal, high digit first.
std::string ToHex(unsigned char const* bytes, std::size_t length);

#endif // QUORVANE_NETWORK_CRYPTO_H
