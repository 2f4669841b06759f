/*
 * Builds a self-signed P-256 root in memory and signs short-lived server certificates with it. The
 * constructor and issueServerIdentity() share the same steps: new key, blank certificate, issuer
 * name, extensions, and the signature last, because it covers all the rest. The root reaches other
 * code as a PEM file, which certificateFile() writes on demand and trustTestAuthority() names in
 * the environment. A failed key, extension, signature or file step throws.
 */
#include "testserver/testauthority.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace testserver {

namespace {

void RequireAuthority(bool succeeded, char const* what)
{
    if (!succeeded) {
        throw std::runtime_error(std::string("test authority: ") + what);
    }
}

Pkey NewKey()
{
    Pkey key(EVP_EC_gen("P-256"));
    RequireAuthority(key != nullptr, "EVP_EC_gen");
    return key;
}

// The certificate's public key must be set before this is called for a key identifier: "hash" is
// computed from that key, and "keyid:always" copies the issuer's identifier, so the root needs its
// own first.
void AddExtension(X509* certificate, X509* issuer, int nid, char const* value)
{
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    RequireAuthority(extension != nullptr, value);
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

Certificate NewCertificate(EVP_PKEY* key, std::string const& commonName, long serial)
{
    Certificate certificate(X509_new());
    RequireAuthority(certificate != nullptr, "X509_new");
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    // Valid from an hour ago, so a slightly slow clock still accepts it, until 24 hours from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate.get()), "CN", MBSTRING_ASC,
                               reinterpret_cast<unsigned char const*>(commonName.c_str()), -1, -1, 0);
    return certificate;
}

} // namespace

TestAuthority::TestAuthority(std::string const& commonName)
{
    m_identity.key = NewKey();
    m_identity.certificate = NewCertificate(m_identity.key.get(), commonName, 1);
    X509* certificate = m_identity.certificate.get();
    X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
    AddExtension(certificate, certificate, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate, certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(certificate, certificate, NID_subject_key_identifier, "hash");
    RequireAuthority(X509_sign(certificate, m_identity.key.get(), EVP_sha256()) > 0, "X509_sign");
}

TestAuthority::~TestAuthority()
{
    if (!m_certificateFile.empty()) {
        std::remove(m_certificateFile.c_str());
        rmdir(m_directory.c_str());
    }
}

TestAuthority& TestAuthority::trusted()
{
    // Created on the first call and destroyed at normal process exit, when its destructor removes
    // the PEM file and directory.
    static TestAuthority authority("Quorvane Test Authority");
    return authority;
}

Identity TestAuthority::issueServerIdentity(std::string const& subjectAltNames)
{
    Identity identity;
    identity.key = NewKey();
    // The root has serial 1, so issued certificates get 2, 3 and so on, unique under this issuer.
    identity.certificate = NewCertificate(identity.key.get(), "Quorvane Test Server", m_nextSerial++);
    X509* certificate = identity.certificate.get();
    X509* issuer = m_identity.certificate.get();
    X509_set_issuer_name(certificate, X509_get_subject_name(issuer));
    AddExtension(certificate, issuer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(certificate, issuer, NID_key_usage, "critical,digitalSignature");
    AddExtension(certificate, issuer, NID_ext_key_usage, "serverAuth");
    AddExtension(certificate, issuer, NID_subject_alt_name, subjectAltNames.c_str());
    AddExtension(certificate, issuer, NID_authority_key_identifier, "keyid:always");
    RequireAuthority(X509_sign(certificate, m_identity.key.get(), EVP_sha256()) > 0, "X509_sign");
    return identity;
}

std::string TestAuthority::certificateFile()
{
    if (m_certificateFile.empty()) {
        std::string pattern = "/tmp/quorvane-ca-XXXXXX";
        // mkdtemp() replaces the six X characters in place, so afterwards the pattern holds the
        // real directory name.
        RequireAuthority(mkdtemp(&pattern[0]) != nullptr, "mkdtemp");
        m_directory = pattern;
        const std::string file = m_directory + "/ca.pem";
        FILE* out = std::fopen(file.c_str(), "w");
        RequireAuthority(out != nullptr, "fopen");
        bool const written = PEM_write_X509(out, m_identity.certificate.get()) == 1;
        std::fclose(out);
        RequireAuthority(written, "PEM_write_X509");
        // Set only after a complete write: an empty name means there is no file to hand out, and
        // the next call writes again.
        m_certificateFile = file;
    }
    return m_certificateFile;
}

void trustTestAuthority()
{
    setenv("SSL_CERT_FILE", TestAuthority::trusted().certificateFile().c_str(), 1);
    // A directory inherited from the environment would add its own certificates to the trust
    // store.
    unsetenv("SSL_CERT_DIR");
}

} // namespace testserver
