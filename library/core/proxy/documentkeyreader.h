#ifndef QUORVANE_CORE_PROXY_DOCUMENTKEYREADER_H
#define QUORVANE_CORE_PROXY_DOCUMENTKEYREADER_H

#include "core/proxy/documentkeyproxy.h"
#include "core/proxy/keydescriptorreader.h"

#include "documentkey.pb.h"

#include <string>

// Read-only view over one DocumentKey: typed values, display texts and
// equality. It owns nothing; the record must outlive the reader, whose
// getters see later changes of the record. An absent field reads as 0 or the
// empty text, an absent descriptor as a key that grants nothing.
class DocumentKeyReader : public DocumentKeyProxy, public KeyDescriptorReader<DocumentKeyReader, DocumentKeyProxy>
{
public:
    // Length of a revision timestamp text, "yyyy-MM-dd hh:mm:ss" and twelve
    // digits of a fraction of a second.
    static constexpr std::string::size_type documentRevisionLength = 32;

    explicit DocumentKeyReader(DocumentKey const& documentKey);
    ~DocumentKeyReader() override;

    operator DocumentKey const&() const;

    unsigned documentId() const;
    unsigned userId() const;
    std::string userLastName() const;
    std::string userFirstName() const;
    std::string userMiddleName() const;
    std::string userDisplayName() const;
    std::string userDisplayNameAlphabetical() const;
    std::string description() const;
    std::string documentName() const;
    std::string creationDate() const;
    std::string creationDateDisplay() const;
    std::string expirationDateDisplay() const;

    bool noPermissions() const;
    bool property(DocumentKeyProxy::Property n) const;

    std::string documentRevision() const;
    // False for an absent revision and for the current version's sentinel.
    bool documentRevisionValid() const;
    // The revision to the microsecond; empty when it is not valid.
    std::string documentRevisionDisplay() const;

private:
    friend class KeyDescriptorReader<DocumentKeyReader, DocumentKeyProxy>;
    friend bool operator==(DocumentKeyReader const& lhs, DocumentKeyReader const& rhs);

    SecurityDescriptor const& securityDescriptor() const;

    DocumentKey const& m_documentKey;
};

// Equal when the two keys grant the same holder the same document on the same
// terms; properties, creation date, the document's own fields, audits,
// session date and expiration action are not compared.
bool operator==(DocumentKeyReader const& lhs, DocumentKeyReader const& rhs);
bool operator!=(DocumentKeyReader const& lhs, DocumentKeyReader const& rhs);

#endif // QUORVANE_CORE_PROXY_DOCUMENTKEYREADER_H
