#ifndef QUORVANE_CORE_PROXY_DOCUMENTKEYWRITER_H
#define QUORVANE_CORE_PROXY_DOCUMENTKEYWRITER_H

#include "core/proxy/documentkeyproxy.h"
#include "core/proxy/keydescriptorwriter.h"

#include "documentkey.pb.h"

#include <string>

class DocumentKeyReader;

// Writing view over one DocumentKey. It owns nothing; the record must outlive
// the writer. Every setter marks its field present (so it is sent even when
// it holds 0 or the empty text), except for the values it ignores: a document
// id or user id of 0 and an empty last name leave the record as it was.
class DocumentKeyWriter : public DocumentKeyProxy, public KeyDescriptorWriter<DocumentKeyWriter, DocumentKeyProxy>
{
public:
    explicit DocumentKeyWriter(DocumentKey& documentKey);
    ~DocumentKeyWriter() override;

    // Stamps the settings of another key onto this one: every field present
    // in the source, save the key's properties, creation date, the document's
    // own fields, audits, session date and expiration action.
    DocumentKeyWriter& operator=(DocumentKeyReader const& source);

    void setDocumentId(unsigned documentId);
    void setUserId(unsigned userId);
    void setUserLastName(std::string const& lastName);
    void setUserFirstName(std::string const& firstName);
    void setUserMiddleName(std::string const& middleName);
    void setDescription(std::string const& description);
    void setDocumentName(std::string const& documentName);
    void setDocumentRevision(std::string const& revision);
    void setProperty(DocumentKeyProxy::Property n, bool value);

private:
    friend class KeyDescriptorWriter<DocumentKeyWriter, DocumentKeyProxy>;

    SecurityDescriptor const& securityDescriptor() const;
    SecurityDescriptor& mutableSecurityDescriptor();

    DocumentKey& m_documentKey;
};

#endif // QUORVANE_CORE_PROXY_DOCUMENTKEYWRITER_H
