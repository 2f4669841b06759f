#include "network/cryptographer.h"

#include "network/crypto.h"

#include <openssl/crypto.h>

#include <algorithm>

Cryptographer::Cryptographer()
{
    clear();
}

Cryptographer::~Cryptographer()
{
    clear();
}

std::string Cryptographer::hashUserName(const std::string &name) const
{
    return HashUserName(name);
}

std::string Cryptographer::hashPassword(const std::string &text) const
{
    return HashPassword(text);
}

std::string Cryptographer::encodePassword(const std::string &hashed) const
{
    return EncodePassword(hashed);
}

bool Cryptographer::decodePassword(const std::string &hashed, const std::string &encoded) const
{
    return DecodePassword(hashed, encoded);
}

std::string Cryptographer::hashMessage(const std::string &text) const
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
    return std::all_of(m_ekey, m_ekey + sizeof m_ekey,
                       [](unsigned char byte) { return byte == 0; });
}
