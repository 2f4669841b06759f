#ifndef QUORVANE_NETWORK_CRYPTOGRAPHER_H
#define QUORVANE_NETWORK_CRYPTOGRAPHER_H

#include "network/cryptoconstants.h"

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include <string>

class QStringView;

// Holds the session key and offers the hashing and encoding of names and
// passwords to the rest of the program. The key is all zero until a log-on
// fills it and after a log-off clears it. Only the GUI thread uses it.
class Cryptographer
{
public:
    Cryptographer();
    virtual ~Cryptographer();

    Cryptographer(Cryptographer const&) = delete;
    Cryptographer& operator=(Cryptographer const&) = delete;

    // The 16-byte session key: read to seal and open frames, filled by the
    // log-on.
    unsigned char* getEkey() { return m_ekey; }
    unsigned char const* getEkey() const { return m_ekey; }

    std::string hashUserName(std::string const& name) const;
    std::string hashPassword(std::string const& text) const;
    // The hashes of a user name and a password as the user typed them; the
    // copies of the typed text made on the way are wiped.
    std::string hashTypedUserName(QStringView typed) const;
    std::string hashTypedPassword(QStringView typed) const;
    std::string encodePassword(std::string const& hashed) const;
    bool decodePassword(std::string const& hashed, std::string const& encoded) const;
    std::string hashMessage(std::string const& text) const;

    void clear();
    bool isClear() const;

private:
    unsigned char m_ekey[crypto::KeyLength];
};

// The one cryptographer of the process, made on first use and destroyed by
// the ACE object manager at exit.
typedef ACE_Singleton<Cryptographer, ACE_Null_Mutex> TheCryptographer;

#endif // QUORVANE_NETWORK_CRYPTOGRAPHER_H
