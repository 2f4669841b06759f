#ifndef QUORVANE_CORE_LIB_REGISTRY_H
#define QUORVANE_CORE_LIB_REGISTRY_H

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include <cstdint>
#include <string>

// Who is logged on, as the log-on exchange delivered it: the user's id
// (0 while nobody is logged on), the hashed user name, the encoded password
// of the user's security descriptor and its audit bits. Only the GUI thread
// uses it, so it has no lock.
class Registry
{
public:
    Registry() = default;
    // Wipes the name and password, as clear() does.
    virtual ~Registry();

    std::uint32_t getUserId() const { return m_userId; }
    // Read in place: a copy of either would outlive the wiping.
    std::string const& getUserName() const { return m_userName; }
    std::string const& getUserPassword() const { return m_userPassword; }
    std::uint32_t getUserAudits() const { return m_userAudits; }

    void setUserId(std::uint32_t userId) { m_userId = userId; }
    // The value replaced is wiped first.
    void setUserName(std::string const& userName);
    void setUserPassword(std::string const& userPassword);
    void setUserAudits(std::uint32_t userAudits) { m_userAudits = userAudits; }

    // Logs off: the hashed name and the encoded password are overwritten
    // in memory, as the session key is, before they are emptied. The audit
    // bits keep their value until the next log-on replaces them.
    void clear();
    // True when nobody is logged on; the audit bits are not looked at.
    bool isClear() const;

private:
    std::uint32_t m_userId = 0;
    std::string m_userName;
    std::string m_userPassword;
    std::uint32_t m_userAudits = 0;
};

// The one registry of the process, made on first use and destroyed by the
// ACE object manager at exit.
typedef ACE_Singleton<Registry, ACE_Null_Mutex> TheRegistry;

#endif // QUORVANE_CORE_LIB_REGISTRY_H
