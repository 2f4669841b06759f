/*
 * Wraps OpenSSL for hashing, password storage, random bytes and encryption. A password takes two
 * steps: HashPassword with one argument turns it into salted hex text, and EncodePassword derives
 * a key from that text and a random salt and stores salt and key in one string, which
 * DecodePassword checks by deriving again. Failed library calls throw through Require and wrong
 * lengths throw CryptoLengthError, while AesGcmDecrypt reports a failed tag check by its return
 * value. State that outlives a call is the fetched cipher and each thread's batch of random bytes.
 */
#include "network/crypto.h"

#include "core/lib/secretwipe.h"
#include "network/cryptolengtherror.h"
#include "network/opensslruntimeerror.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <pthread.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace {

// Each OpenSSL type has its own free call; these deleters bind it to the unique_ptr, so the object
// is released on every way out, including a throw from Require.
struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
struct DigestContextDeleter
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct MacDeleter
{
    void operator()(EVP_MAC* mac) const { EVP_MAC_free(mac); }
};
struct MacContextDeleter
{
    void operator()(EVP_MAC_CTX* context) const { EVP_MAC_CTX_free(context); }
};
struct CipherDeleter
{
    void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextDeleter>;
using Mac = std::unique_ptr<EVP_MAC, MacDeleter>;
using MacContext = std::unique_ptr<EVP_MAC_CTX, MacContextDeleter>;
using Cipher = std::unique_ptr<EVP_CIPHER, CipherDeleter>;

// The contexts are freed by their owners while the exception unwinds.
void Require(bool succeeded, char const* callName)
{
    if (!succeeded) {
        throw OpenSSLRuntimeError(callName);
    }
}

// Lengths that count the terminator are reduced before hashing: 33 becomes 32. A length of 0 stays
// 0, as the subtraction would wrap to a huge unsigned value.
std::size_t WithoutNul(std::size_t lengthWithNul)
{
    return lengthWithNul > 0 ? lengthWithNul - 1 : 0;
}

// The null-terminated form of a string, as the pointer forms expect it.
std::size_t WithNul(std::string const& text)
{
    return text.size() + 1;
}

CipherContext NewCipherContext()
{
    CipherContext context(EVP_CIPHER_CTX_new());
    Require(context != nullptr, "EVP_CIPHER_CTX_new");
    return context;
}

// The frame cipher, looked up in the providers once: naming it by
// EVP_aes_128_gcm() repeats the look-up, with its locks and name
// comparisons, for every frame sealed or opened.
EVP_CIPHER const* Aes128Gcm()
{
    // The initialisation of a local static runs once even when several threads arrive together. A
    // failed fetch is not repeated: the null pointer stays and each later call throws.
    static const Cipher cipher(EVP_CIPHER_fetch(nullptr, "AES-128-GCM", nullptr));
    Require(cipher != nullptr, "EVP_CIPHER_fetch");
    return cipher.get();
}

// Random bytes handed out once each, in order.
class RandomBatch
{
public:
    void take(unsigned char* bytes, std::size_t length)
    {
        // A request larger than the whole batch goes straight to the generator and leaves the
        // batch as it is.
        if (length > sizeof m_bytes) {
            RandomBytes(bytes, length);
            return;
        }
        // m_taken never exceeds the buffer size, so the subtraction cannot wrap. With requests of
        // 12 bytes, 341 fit into 4096; the next finds 4 bytes left, discards them and refills.
        if (sizeof m_bytes - m_taken < length) {
            RandomBytes(m_bytes, sizeof m_bytes);
            m_taken = 0;
        }
        std::memcpy(bytes, m_bytes + m_taken, length);
        m_taken += length;
    }
    // Marks every byte as used, so the next request that the batch serves has to refill it first.
    void drop() { m_taken = sizeof m_bytes; }

private:
    unsigned char m_bytes[4096];
    // Starts as if used up, which makes the first request fill the buffer.
    std::size_t m_taken = sizeof m_bytes;
};

RandomBatch& ThreadIvecs()
{
    // One batch for each thread: no lock is needed, and two threads never hand out bytes from the
    // same buffer.
    thread_local RandomBatch batch;
    return batch;
}

// Only the thread that called fork() lives on in the child.
void DropInheritedIvecs()
{
    // The child begins with a copy of the parent's memory. Without the drop both processes would
    // hand out the same remaining bytes, and AES-GCM must not see one ivec twice under the same
    // key.
    ThreadIvecs().drop();
}

} // namespace

// The high half of a byte comes first: 0x3F becomes "3F". The text is twice as long as the input
// and in upper case; stored password encodings are compared character by character, so the case
// must not change.
std::string ToHex(unsigned char const* bytes, std::size_t length)
{
    static char const Digits[] = "0123456789ABCDEF";
    std::string hex(length * 2, '0');
    for (std::size_t i = 0; i < length; ++i) {
        hex[2 * i] = Digits[bytes[i] >> 4];
        hex[2 * i + 1] = Digits[bytes[i] & 0x0F];
    }
    return hex;
}

void RandomBytes(unsigned char* buffer, std::size_t length)
{
    // RAND_bytes takes an int, so the length must not exceed INT_MAX.
    Require(RAND_bytes(buffer, static_cast<int>(length)) == 1, "RAND_bytes");
}

void RandomIvec(unsigned char* ivec, std::size_t length)
{
    static std::once_flag once;
    // The handler is registered before the first byte is taken, so no batch is ever filled without
    // it. If registering throws, the flag stays unset and the next call tries again.
    std::call_once(once, [] { Require(pthread_atfork(nullptr, nullptr, DropInheritedIvecs) == 0, "pthread_atfork"); });
    ThreadIvecs().take(ivec, length);
}

// Returns the SHA-256 digest as 64 hex characters; the terminator is not hashed. The names given
// to Require only label the exception and differ from the EVP calls made here.
std::string HashText(char const* text, std::size_t lengthWithNul)
{
    DigestContext context(EVP_MD_CTX_new());
    Require(context != nullptr, "SHA256_Init");
    Require(EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1, "SHA256_Init");
    Require(EVP_DigestUpdate(context.get(), text, WithoutNul(lengthWithNul)) == 1, "SHA256_Update");
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    Require(EVP_DigestFinal_ex(context.get(), digest, &digestLength) == 1, "SHA256_Final");
    std::string hex = ToHex(digest, digestLength);
    // The digest of a password is as good as the password.
    OPENSSL_cleanse(digest, sizeof digest);
    return hex;
}

std::string HashText(std::string const& text)
{
    return HashText(text.c_str(), WithNul(text));
}

std::string HashUserName(std::string const& name)
{
    // The salt is fixed, so the same name always gives the same hash.
    return HashText(name + crypto::UserNameSalt);
}

std::string HashPassword(std::string const& text)
{
    std::string salted;
    secret::WipeOnExit const wipe(salted);
    // Reserving the full size keeps append from moving to a larger buffer and leaving the password
    // in the old one. The size is right only while PasswordSalt is an array: sizeof then counts
    // its characters and the terminator, which the -1 removes.
    salted.reserve(text.size() + sizeof crypto::PasswordSalt - 1);
    salted.append(text).append(crypto::PasswordSalt);
    return HashText(salted);
}

// Leaves the iteration count and the key length to the defaults of the declaration. Stored
// encodings depend on both, so after a change DecodePassword would no longer match them.
std::string HashPassword(std::string const& password, std::string const& salt)
{
    return HashPassword(password.c_str(), WithNul(password), salt.c_str(), WithNul(salt));
}

// Derives the key by PBKDF2 with HMAC-SHA1 and returns it as hex, two characters for each byte: a
// keyLength of 20 gives 40. The salt goes in as the characters given, so a hex salt is not turned
// back into bytes.
std::string HashPassword(char const* password,
                         std::size_t passwordLengthWithNul,
                         char const* salt,
                         std::size_t saltLengthWithNul,
                         int iterations,
                         int keyLength)
{
    // Checked before the allocation, where a negative keyLength would become an enormous size.
    Require(iterations > 0 && keyLength > 0, "PKCS5_PBKDF2_HMAC");
    std::string key(static_cast<std::size_t>(keyLength), '\0');
    secret::WipeOnExit const wipe(key);
    Require(PKCS5_PBKDF2_HMAC(password, static_cast<int>(WithoutNul(passwordLengthWithNul)),
                              reinterpret_cast<unsigned char const*>(salt),
                              static_cast<int>(WithoutNul(saltLengthWithNul)), iterations, EVP_sha1(), keyLength,
                              reinterpret_cast<unsigned char*>(&key[0]))
                == 1,
            "PKCS5_PBKDF2_HMAC");
    return ToHex(reinterpret_cast<unsigned char const*>(key.data()), key.size());
}

// Expects the hex text of a hashed password, not the password itself. The salt is drawn anew on
// each call, so encoding the same password twice gives different strings.
std::string EncodePassword(std::string const& hashed)
{
    if (hashed.size() != crypto::HashedTextLength) {
        throw CryptoLengthError("bad pass size");
    }
    // Each random byte gives two characters of salt, so SaltTextLength must be even; 8 characters
    // would take 4 bytes.
    unsigned char saltBytes[crypto::SaltTextLength / 2];
    RandomBytes(saltBytes, sizeof saltBytes);
    const std::string salt = ToHex(saltBytes, sizeof saltBytes);
    std::string derived = HashPassword(hashed, salt);
    secret::WipeOnExit const wipe(derived);
    // Built in a buffer of its final size: growing one would leave the
    // first buffer's bytes behind.
    std::string encoded;
    encoded.reserve(salt.size() + derived.size());
    encoded.append(salt).append(derived);
    return encoded;
}

// Nothing is decrypted: the key is derived again from the given hash and the stored salt, then
// compared with the stored key. A mismatch returns false, while wrong lengths throw.
bool DecodePassword(std::string const& hashed, std::string const& encoded)
{
    if (hashed.size() != crypto::HashedTextLength) {
        throw CryptoLengthError("bad pass size");
    }
    // This check also covers the offsets below, where the salt is cut off the front and the rest
    // is read as the key.
    if (encoded.size() != crypto::EncodedPasswordLength) {
        throw CryptoLengthError("bad key size");
    }
    const std::string salt = encoded.substr(0, crypto::SaltTextLength);
    std::string actual = HashPassword(hashed, salt);
    secret::WipeOnExit const wipe(actual);
    // Compared in place, without a copy of the encoded password, and in
    // constant time, which tells an attacker nothing about how many
    // characters of a guess were right.
    return actual.size() == encoded.size() - crypto::SaltTextLength
        && CRYPTO_memcmp(actual.data(), encoded.data() + crypto::SaltTextLength, actual.size()) == 0;
}

// GCM adds no padding, so out needs room for length bytes, and atag for AtagLength. No ivec length
// is set, so OpenSSL reads its GCM default of 12 bytes. An ivec must not be used twice with the
// same key.
int AesGcmEncrypt(unsigned char const* in,
                  unsigned char* out,
                  int length,
                  unsigned char const* key,
                  unsigned char const* ivec,
                  unsigned char* atag)
{
    CipherContext context = NewCipherContext();
    Require(EVP_EncryptInit_ex(context.get(), Aes128Gcm(), nullptr, key, ivec) == 1, "EVP_EncryptInit_ex");
    int written = 0;
    Require(EVP_EncryptUpdate(context.get(), out, &written, in, length) == 1, "EVP_EncryptUpdate");
    int finalWritten = 0;
    Require(EVP_EncryptFinal_ex(context.get(), out + written, &finalWritten) == 1, "EVP_EncryptFinal_ex");
    // The tag exists only once EVP_EncryptFinal_ex has run, so this call must stay after it.
    Require(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(crypto::AtagLength), atag) == 1,
            "EVP_CIPHER_CTX_ctrl");
    return written + finalWritten;
}

int AesGcmDecrypt(unsigned char const* in,
                  unsigned char* out,
                  int length,
                  unsigned char const* key,
                  unsigned char const* ivec,
                  unsigned char const* atag)
{
    CipherContext context = NewCipherContext();
    Require(EVP_DecryptInit_ex(context.get(), Aes128Gcm(), nullptr, key, ivec) == 1, "EVP_DecryptInit_ex");
    int written = 0;
    // The plain bytes reach out before the tag is checked; the caller must discard them when the
    // result is -1.
    Require(EVP_DecryptUpdate(context.get(), out, &written, in, length) == 1, "EVP_DecryptUpdate");
    // The control call only reads the tag; the cast serves its generic
    // signature.
    Require(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(crypto::AtagLength),
                                const_cast<unsigned char*>(atag))
                == 1,
            "EVP_CIPHER_CTX_ctrl");
    int finalWritten = 0;
    // The final call compares the tag set above. A mismatch means altered data or another key or
    // ivec, an expected outcome, so it returns -1 where the other failures throw.
    if (EVP_DecryptFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        return -1;
    }
    return written + finalWritten;
}

// Computes HMAC-SHA1 under the fixed message key and returns 40 hex characters.
std::string HashMessage(char const* bytes, std::size_t lengthWithNul)
{
    Mac mac(EVP_MAC_fetch(nullptr, OSSL_MAC_NAME_HMAC, nullptr));
    Require(mac != nullptr, "HMAC_Init_ex");
    MacContext context(EVP_MAC_CTX_new(mac.get()));
    Require(context != nullptr, "HMAC_Init_ex");
    // A writable array, because the parameter constructor takes a plain char pointer. The
    // parameter keeps that pointer, so the array must live until EVP_MAC_init has read it; the
    // length 0 lets OpenSSL measure the string.
    char digestName[] = "SHA1";
    const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                                     OSSL_PARAM_construct_end()};
    // The -1 keeps the key's terminator out of the HMAC; both sides must use the same key bytes to
    // get equal results.
    Require(EVP_MAC_init(context.get(), reinterpret_cast<unsigned char const*>(crypto::MessageHmacKey),
                         sizeof crypto::MessageHmacKey - 1, parameters)
                == 1,
            "HMAC_Init_ex");
    Require(EVP_MAC_update(context.get(), reinterpret_cast<unsigned char const*>(bytes), WithoutNul(lengthWithNul))
                == 1,
            "HMAC_Update");
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t digestLength = 0;
    Require(EVP_MAC_final(context.get(), digest, &digestLength, sizeof digest) == 1, "HMAC_Final");
    const std::size_t Sha1Length = 20;
    if (digestLength != Sha1Length) {
        throw CryptoLengthError("bad digest length");
    }
    return ToHex(digest, digestLength);
}

std::string HashMessage(std::string const& text)
{
    return HashMessage(text.c_str(), WithNul(text));
}

// Counter mode writes exactly as many bytes as it reads, so out needs length bytes, and length
// must fit in an int. It combines the data with a key stream by XOR, so the same call with the
// same key and 16-byte ivec also decrypts.
void AesCtrEncrypt(unsigned char const* in,
                   unsigned char* out,
                   std::size_t length,
                   unsigned char const* key,
                   unsigned char const* ivec)
{
    CipherContext context = NewCipherContext();
    Require(EVP_EncryptInit_ex(context.get(), EVP_aes_128_ctr(), nullptr, key, ivec) == 1, "EVP_EncryptInit_ex");
    int written = 0;
    Require(EVP_EncryptUpdate(context.get(), out, &written, in, static_cast<int>(length)) == 1, "EVP_EncryptUpdate");
    int finalWritten = 0;
    Require(EVP_EncryptFinal_ex(context.get(), out + written, &finalWritten) == 1, "EVP_EncryptFinal_ex");
}
