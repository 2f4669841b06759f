/*
 * Forwards the hashing and encoding of names and passwords to the free functions of crypto.h and
 * zeroes the session key at both ends of its life. Typed text passes through HashTyped first,
 * which turns it into UTF-8. The hashing methods do not touch the key.
 */
#include "network/cryptographer.h"

#include "core/lib/secretwipe.h"
#include "network/crypto.h"

#include <openssl/crypto.h>

#include <QByteArray>
#include <QStringView>

#include <algorithm>

namespace {

// What `hash` makes of the typed text in UTF-8, with the copies of the text
// made on the way wiped.
template <typename Hash>
std::string HashTyped(QStringView typed, Hash hash)
{
    QByteArray utf8 = typed.toUtf8();
    std::string text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    // Declared after both copies, so it is destroyed before them and wipes them while they still
    // exist, also when the hash throws.
    secret::WipeOnExit const wipe(utf8, text);
    return hash(text);
}

} // namespace

Cryptographer::Cryptographer()
{
    // The key array has no initializer, so without this isClear() would read indeterminate bytes.
    clear();
}

Cryptographer::~Cryptographer()
{
    clear();
}

std::string Cryptographer::hashUserName(std::string const& name) const
{
    return HashUserName(name);
}

std::string Cryptographer::hashPassword(std::string const& text) const
{
    return HashPassword(text);
}

std::string Cryptographer::hashTypedUserName(QStringView typed) const
{
    return HashTyped(typed, [](std::string const& name) { return HashUserName(name); });
}

std::string Cryptographer::hashTypedPassword(QStringView typed) const
{
    // HashPassword is overloaded, so its bare name could not be deduced as Hash; the lambda picks
    // the one-argument form.
    return HashTyped(typed, [](std::string const& password) { return HashPassword(password); });
}

std::string Cryptographer::encodePassword(std::string const& hashed) const
{
    return EncodePassword(hashed);
}

bool Cryptographer::decodePassword(std::string const& hashed, std::string const& encoded) const
{
    return DecodePassword(hashed, encoded);
}

std::string Cryptographer::hashMessage(std::string const& text) const
{
    return HashMessage(text);
}

void Cryptographer::clear()
{
    // Unlike a plain fill, this is not optimised away in the destructor.
    OPENSSL_cleanse(m_ekey, sizeof m_ekey);
}

bool Cryptographer::isClear() const
{
    return std::all_of(m_ekey, m_ekey + sizeof m_ekey, [](unsigned char byte) { return byte == 0; });
}
