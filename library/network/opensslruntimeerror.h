#ifndef QUORVANE_NETWORK_OPENSSLRUNTIMEERROR_H
#define QUORVANE_NETWORK_OPENSSLRUNTIMEERROR_H

#include <stdexcept>
#include <string>

// An OpenSSL call failed; the text names the call.
class OpenSSLRuntimeError : public std::runtime_error
{
public:
    explicit OpenSSLRuntimeError(std::string const& callName)
        : std::runtime_error(callName)
    {
    }
};

#endif // QUORVANE_NETWORK_OPENSSLRUNTIMEERROR_H
