/*
 * Writes single fields of a document key and stamps one key's settings onto another. The
 * assignment tests presence in the source record and then goes through the setters, so the values
 * they ignore are ignored there too. Descriptor settings take their own path through the
 * KeyDescriptorWriter base, which has friend access to the two descriptor accessors.
 */
#include "core/proxy/documentkeywriter.h"

#include "core/proxy/documentkeyreader.h"

DocumentKeyWriter::DocumentKeyWriter(DocumentKey& documentKey)
    : m_documentKey(documentKey)
{
}

DocumentKeyWriter::~DocumentKeyWriter() = default;

// Merges rather than replaces: a description missing in the source leaves the target's text, but
// one that is present and empty overwrites it.
DocumentKeyWriter& DocumentKeyWriter::operator=(DocumentKeyReader const& source)
{
    DocumentKey const& record = source;
    // A present id of 0 passes this test but is dropped by the setter, so the target keeps its old
    // id.
    if (record.has_document_key_document_id()) {
        setDocumentId(record.document_key_document_id());
    }
    if (record.has_document_key_user_id()) {
        setUserId(record.document_key_user_id());
    }
    if (record.has_document_key_user_last_name()) {
        setUserLastName(record.document_key_user_last_name());
    }
    if (record.has_document_key_user_first_name()) {
        setUserFirstName(record.document_key_user_first_name());
    }
    if (record.has_document_key_user_middle_name()) {
        setUserMiddleName(record.document_key_user_middle_name());
    }
    if (record.has_document_key_description()) {
        setDescription(record.document_key_description());
    }
    if (record.has_document_key_document_name()) {
        setDocumentName(record.document_key_document_name());
    }
    // Not guarded by a presence test, unlike the fields around it; an absent source descriptor is
    // passed as protobuf's default instance.
    copyDescriptorSettings(record.document_key_security_descriptor(), PermissionMask);
    if (record.has_document_key_document_revision()) {
        setDocumentRevision(record.document_key_document_revision());
    }
    return *this;
}

void DocumentKeyWriter::setDocumentId(unsigned documentId)
{
    if (documentId != 0) {
        m_documentKey.set_document_key_document_id(documentId);
    }
}

void DocumentKeyWriter::setUserId(unsigned userId)
{
    if (userId != 0) {
        m_documentKey.set_document_key_user_id(userId);
    }
}

void DocumentKeyWriter::setUserLastName(std::string const& lastName)
{
    if (!lastName.empty()) {
        m_documentKey.set_document_key_user_last_name(lastName);
    }
}

void DocumentKeyWriter::setUserFirstName(std::string const& firstName)
{
    m_documentKey.set_document_key_user_first_name(firstName);
}

// An empty text still makes the middle name present, and that changes which form the reader's
// display names take.
void DocumentKeyWriter::setUserMiddleName(std::string const& middleName)
{
    m_documentKey.set_document_key_user_middle_name(middleName);
}

void DocumentKeyWriter::setDescription(std::string const& description)
{
    m_documentKey.set_document_key_description(description);
}

void DocumentKeyWriter::setDocumentName(std::string const& documentName)
{
    m_documentKey.set_document_key_document_name(documentName);
}

void DocumentKeyWriter::setDocumentRevision(std::string const& revision)
{
    m_documentKey.set_document_key_document_revision(revision);
}

// Starts from the current word, so the other properties have to be carried through. The word
// becomes present even when a bit is cleared.
void DocumentKeyWriter::setProperty(DocumentKeyProxy::Property n, bool value)
{
    m_documentKey.set_document_key_properties(bitword::SetBit(m_documentKey.document_key_properties(), n, value));
}

SecurityDescriptor const& DocumentKeyWriter::securityDescriptor() const
{
    return m_documentKey.document_key_security_descriptor();
}

// Calling this creates the descriptor when it is absent, so use the const accessor for mere
// reading.
SecurityDescriptor& DocumentKeyWriter::mutableSecurityDescriptor()
{
    return *m_documentKey.mutable_document_key_security_descriptor();
}
