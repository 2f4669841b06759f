/*
 * Writes single fields of a folder key and stamps one key's settings onto another. Assignment
 * copies the top-level fields that are present in the source through the setters, then leaves the
 * descriptor to the KeyDescriptorWriter base. That base has friend access to the descriptor
 * accessors, one for reading and one for changing.
 */
#include "core/proxy/folderkeywriter.h"

#include "core/proxy/folderkeyreader.h"

FolderKeyWriter::FolderKeyWriter(FolderKey& folderKey)
    : m_folderKey(folderKey)
{
}

FolderKeyWriter::~FolderKeyWriter() = default;

// Fields absent from the source keep the target's values, so stamping onto a used record can leave
// a mixture of both keys.
FolderKeyWriter& FolderKeyWriter::operator=(FolderKeyReader const& source)
{
    FolderKey const& record = source;
    if (record.has_folder_key_folder_id()) {
        setFolderId(record.folder_key_folder_id());
    }
    if (record.has_folder_key_user_id()) {
        setUserId(record.folder_key_user_id());
    }
    // A last name that is present but empty gets past this test, yet the setter ignores it and the
    // old name stays.
    if (record.has_folder_key_user_last_name()) {
        setUserLastName(record.folder_key_user_last_name());
    }
    if (record.has_folder_key_user_first_name()) {
        setUserFirstName(record.folder_key_user_first_name());
    }
    if (record.has_folder_key_user_middle_name()) {
        setUserMiddleName(record.folder_key_user_middle_name());
    }
    if (record.has_folder_key_description()) {
        setDescription(record.folder_key_description());
    }
    if (record.has_folder_key_folder_name()) {
        setFolderName(record.folder_key_folder_name());
    }
    // The mask confines the permissions to bits 0 to 6, those that mean something on a folder key.
    copyDescriptorSettings(record.folder_key_security_descriptor(), PermissionMask);
    return *this;
}

// Since 0 is ignored, an id once set can be replaced but not cleared through this writer.
void FolderKeyWriter::setFolderId(unsigned folderId)
{
    if (folderId != 0) {
        m_folderKey.set_folder_key_folder_id(folderId);
    }
}

void FolderKeyWriter::setUserId(unsigned userId)
{
    if (userId != 0) {
        m_folderKey.set_folder_key_user_id(userId);
    }
}

void FolderKeyWriter::setUserLastName(std::string const& lastName)
{
    if (!lastName.empty()) {
        m_folderKey.set_folder_key_user_last_name(lastName);
    }
}

// Unlike the last name, an empty first name is stored and replaces the old one.
void FolderKeyWriter::setUserFirstName(std::string const& firstName)
{
    m_folderKey.set_folder_key_user_first_name(firstName);
}

void FolderKeyWriter::setUserMiddleName(std::string const& middleName)
{
    m_folderKey.set_folder_key_user_middle_name(middleName);
}

void FolderKeyWriter::setDescription(std::string const& description)
{
    m_folderKey.set_folder_key_description(description);
}

void FolderKeyWriter::setFolderName(std::string const& folderName)
{
    m_folderKey.set_folder_key_folder_name(folderName);
}

// The new word is derived from the stored one, which reads as 0 when absent.
void FolderKeyWriter::setProperty(FolderKeyProxy::Property n, bool value)
{
    m_folderKey.set_folder_key_properties(bitword::SetBit(m_folderKey.folder_key_properties(), n, value));
}

SecurityDescriptor const& FolderKeyWriter::securityDescriptor() const
{
    return m_folderKey.folder_key_security_descriptor();
}

// Adds an empty descriptor to the record if it has none, so a call alone can change what is
// present.
SecurityDescriptor& FolderKeyWriter::mutableSecurityDescriptor()
{
    return *m_folderKey.mutable_folder_key_security_descriptor();
}
