#ifndef QUORVANE_TESTS_TESTSERVER_TESTAUTHORITY_H
#define QUORVANE_TESTS_TESTSERVER_TESTAUTHORITY_H

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace testserver {

struct PkeyDeleter
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct X509Deleter
{
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyDeleter>;
using Certificate = std::unique_ptr<X509, X509Deleter>;

// A key and the certificate that goes with it.
struct Identity
{
    Pkey key;
    Certificate certificate;
};

// A certificate authority made in memory when a test starts; no key is
// ever stored in the source tree. The process-wide trusted authority is
// written to a PEM file for SSL_CERT_FILE; any other authority is one the
// client does not know.
class TestAuthority
{
public:
    explicit TestAuthority(std::string const& commonName);
    ~TestAuthority();

    TestAuthority(TestAuthority const&) = delete;
    TestAuthority& operator=(TestAuthority const&) = delete;

    // The authority the client trusts (see trustTestAuthority()).
    static TestAuthority& trusted();

    // A server certificate with the given subjectAltName entries, e.g.
    // "DNS:localhost,IP:127.0.0.1".
    Identity issueServerIdentity(std::string const& subjectAltNames);

    // The authority's certificate as a PEM file, written on first use and
    // removed with the authority.
    std::string certificateFile();

private:
    Identity m_identity;
    long m_nextSerial = 2;
    std::string m_directory;
    std::string m_certificateFile;
};

// Makes the client trust the test authority by pointing SSL_CERT_FILE at
// it. Call it before the first exchange of the process: the client loads
// its trust store once.
void trustTestAuthority();

} // namespace testserver

#endif // QUORVANE_TESTS_TESTSERVER_TESTAUTHORITY_H
