#ifndef QUORVANE_NETWORK_CRYPTOLENGTHERROR_H
#define QUORVANE_NETWORK_CRYPTOLENGTHERROR_H

#include <stdexcept>
#include <string>

// A hashed password, an encoded password or a digest has the wrong length:
// "bad pass size", "bad key size" or "bad digest length".
class CryptoLengthError : public std::length_error
{
public:
    explicit CryptoLengthError(std::string const& what)
        : std::length_error(what)
    {
    }
};

#endif // QUORVANE_NETWORK_CRYPTOLENGTHERROR_H
