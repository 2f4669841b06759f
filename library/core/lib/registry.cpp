#include "core/lib/registry.h"

#include <openssl/crypto.h>

namespace {

// Overwrites every byte the string's buffer holds, the spare capacity an
// earlier, longer value may have left behind included, and empties it.
// Clearing alone would leave the bytes in memory until it is reused.
void Wipe(std::string& secret)
{
    secret.resize(secret.capacity());
    OPENSSL_cleanse(&secret[0], secret.size());
    secret.clear();
}

} // namespace

void Registry::setUserName(std::string const& userName)
{
    Wipe(m_userName);
    m_userName = userName;
}

void Registry::setUserPassword(std::string const& userPassword)
{
    Wipe(m_userPassword);
    m_userPassword = userPassword;
}

void Registry::clear()
{
    m_userId = 0;
    Wipe(m_userName);
    Wipe(m_userPassword);
}

Registry::~Registry()
{
    clear();
}

bool Registry::isClear() const
{
    return m_userId == 0 && m_userName.empty() && m_userPassword.empty();
}
