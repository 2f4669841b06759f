#include "network/cryptographer.h"

#include "core/lib/secretwipe.h"
#include "network/crypto.h"

#include <openssl/crypto.h>

#include <QByteArray>
#include <QString>

#include <algorithm>

Cryptographer::Cryptographer()
{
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

std::string Cryptographer::hashTypedPassword(QString const& typed) const
{
    QByteArray utf8 = typed.toUtf8();
    std::string text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    secret::WipeOnExit const wipe(utf8, text);
    return HashPassword(text);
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
