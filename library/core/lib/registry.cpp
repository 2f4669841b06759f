#include "core/lib/registry.h"

void Registry::clear()
{
    m_userId = 0;
    m_userName.clear();
    m_userPassword.clear();
}

bool Registry::isClear() const
{
    return m_userId == 0 && m_userName.empty() && m_userPassword.empty();
}
