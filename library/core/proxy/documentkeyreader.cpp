/*
 * Reads one document key record on demand. Plain getters return the protobuf field as it stands,
 * while display getters pass fields to the displaytext functions and build their text anew on each
 * call. Expiration date and permissions are reached through securityDescriptor(), which the friend
 * declaration also opens to the KeyDescriptorReader base. Equality combines raw fields, derived
 * names and a masked comparison of the descriptors.
 */
#include "core/proxy/documentkeyreader.h"

#include "core/proxy/displaytext.h"
#include "core/proxy/timestamp.h"

namespace {

// The revision shown to the microsecond: "yyyy-MM-dd hh:mm:ss.ffffff".
constexpr std::string::size_type RevisionDisplayLength = 26;

} // namespace

DocumentKeyReader::DocumentKeyReader(DocumentKey const& documentKey)
    : m_documentKey(documentKey)
{
}

DocumentKeyReader::~DocumentKeyReader() = default;

// Hands out the viewed record itself, not a copy. DocumentKeyWriter's assignment relies on this to
// ask which fields are present, which the getters here cannot tell.
DocumentKeyReader::operator DocumentKey const&() const
{
    return m_documentKey;
}

unsigned DocumentKeyReader::documentId() const
{
    return m_documentKey.document_key_document_id();
}

unsigned DocumentKeyReader::userId() const
{
    return m_documentKey.document_key_user_id();
}

std::string DocumentKeyReader::userLastName() const
{
    return m_documentKey.document_key_user_last_name();
}

std::string DocumentKeyReader::userFirstName() const
{
    return m_documentKey.document_key_user_first_name();
}

std::string DocumentKeyReader::userMiddleName() const
{
    return m_documentKey.document_key_user_middle_name();
}

// Presence of the middle name is passed separately because an absent and an empty one both read as
// the empty text.
std::string DocumentKeyReader::userDisplayName() const
{
    return displaytext::PersonName(
        m_documentKey.document_key_user_first_name(), m_documentKey.document_key_user_middle_name(),
        m_documentKey.has_document_key_user_middle_name(), m_documentKey.document_key_user_last_name());
}

std::string DocumentKeyReader::userDisplayNameAlphabetical() const
{
    return displaytext::PersonNameAlphabetical(
        m_documentKey.document_key_user_first_name(), m_documentKey.document_key_user_middle_name(),
        m_documentKey.has_document_key_user_middle_name(), m_documentKey.document_key_user_last_name());
}

std::string DocumentKeyReader::description() const
{
    return m_documentKey.document_key_description();
}

std::string DocumentKeyReader::documentName() const
{
    return m_documentKey.document_key_document_name();
}

std::string DocumentKeyReader::creationDate() const
{
    return m_documentKey.document_key_creation_date();
}

std::string DocumentKeyReader::creationDateDisplay() const
{
    return displaytext::Date(m_documentKey.document_key_creation_date(), "%Y-%m-%d");
}

std::string DocumentKeyReader::expirationDateDisplay() const
{
    return displaytext::Date(securityDescriptor().expiration_date(), "%Y-%m-%d");
}

// Bits above 11 do not count: permissions of 0x1000 give true, while 0x4, a nameless bit inside
// the mask, gives false.
bool DocumentKeyReader::noPermissions() const
{
    return (securityDescriptor().permissions() & PermissionMask) == 0;
}

bool DocumentKeyReader::property(DocumentKeyProxy::Property n) const
{
    return bitword::TestBit(m_documentKey.document_key_properties(), n);
}

std::string DocumentKeyReader::documentRevision() const
{
    return m_documentKey.document_key_document_revision();
}

// Form and length are not checked: any present text other than the sentinel counts as valid.
bool DocumentKeyReader::documentRevisionValid() const
{
    return m_documentKey.has_document_key_document_revision()
        && m_documentKey.document_key_document_revision() != timestamp::Never;
}

std::string DocumentKeyReader::documentRevisionDisplay() const
{
    if (!documentRevisionValid()) {
        return std::string();
    }
    // Nineteen characters of date and time, the point and six digits make 26. The rest is cut, not
    // rounded: ".123456789012" becomes ".123456". A shorter text comes back whole.
    return m_documentKey.document_key_document_revision().substr(0, RevisionDisplayLength);
}

// For an absent descriptor protobuf returns its default instance, so callers need no check and
// reading does not create one in the record.
SecurityDescriptor const& DocumentKeyReader::securityDescriptor() const
{
    return m_documentKey.document_key_security_descriptor();
}

// Getters ignore presence, so an absent description equals an empty one. The display names also
// depend on whether a middle name is present, which comparing its text alone would miss.
bool operator==(DocumentKeyReader const& lhs, DocumentKeyReader const& rhs)
{
    DocumentKey const& left = lhs.m_documentKey;
    DocumentKey const& right = rhs.m_documentKey;
    return left.document_key_document_id() == right.document_key_document_id()
        && left.document_key_user_id() == right.document_key_user_id()
        && left.document_key_user_last_name() == right.document_key_user_last_name()
        && left.document_key_user_first_name() == right.document_key_user_first_name()
        && left.document_key_user_middle_name() == right.document_key_user_middle_name()
        && lhs.userDisplayName() == rhs.userDisplayName()
        && lhs.userDisplayNameAlphabetical() == rhs.userDisplayNameAlphabetical()
        && left.document_key_description() == right.document_key_description()
        && left.document_key_document_name() == right.document_key_document_name()
        && lhs.sameDescriptorSettings(rhs, DocumentKeyProxy::PermissionMask)
        && left.document_key_document_revision() == right.document_key_document_revision();
}

bool operator!=(DocumentKeyReader const& lhs, DocumentKeyReader const& rhs)
{
    return !(lhs == rhs);
}
