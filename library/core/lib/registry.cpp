/*
 * Overwrites the stored name and password whenever they are replaced, cleared or destroyed.
 */
#include "core/lib/registry.h"

#include "core/lib/secretwipe.h"

void Registry::setUserName(std::string const& userName)
{
    // The argument must not be getUserName() itself, which this wipe would empty before the copy.
    secret::Wipe(m_userName);
    m_userName = userName;
}

void Registry::setUserPassword(std::string const& userPassword)
{
    secret::Wipe(m_userPassword);
    m_userPassword = userPassword;
}

void Registry::clear()
{
    m_userId = 0;
    secret::Wipe(m_userName);
    secret::Wipe(m_userPassword);
}

Registry::~Registry()
{
    clear();
}

bool Registry::isClear() const
{
    return m_userId == 0 && m_userName.empty() && m_userPassword.empty();
}
