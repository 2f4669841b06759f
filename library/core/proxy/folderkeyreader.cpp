/*
 * Reads one folder key record on demand, without keeping any value of its own besides the
 * reference. Names and dates are turned into text by the displaytext functions, and permissions
 * and expiration date come from the nested descriptor. The KeyDescriptorReader base has friend
 * access to that descriptor, and equality uses the base for the descriptor's part of the
 * comparison.
 */
#include "core/proxy/folderkeyreader.h"

#include "core/proxy/displaytext.h"

FolderKeyReader::FolderKeyReader(FolderKey const& folderKey)
    : m_folderKey(folderKey)
{
}

FolderKeyReader::~FolderKeyReader() = default;

// FolderKeyWriter's assignment uses this conversion to reach the presence flags of the record.
FolderKeyReader::operator FolderKey const&() const
{
    return m_folderKey;
}

unsigned FolderKeyReader::folderId() const
{
    return m_folderKey.folder_key_folder_id();
}

unsigned FolderKeyReader::userId() const
{
    return m_folderKey.folder_key_user_id();
}

std::string FolderKeyReader::userLastName() const
{
    return m_folderKey.folder_key_user_last_name();
}

std::string FolderKeyReader::userFirstName() const
{
    return m_folderKey.folder_key_user_first_name();
}

std::string FolderKeyReader::userMiddleName() const
{
    return m_folderKey.folder_key_user_middle_name();
}

// The flag lets a present but empty middle name be told from an absent one, since both read as the
// empty text.
std::string FolderKeyReader::userDisplayName() const
{
    return displaytext::PersonName(m_folderKey.folder_key_user_first_name(), m_folderKey.folder_key_user_middle_name(),
                                   m_folderKey.has_folder_key_user_middle_name(),
                                   m_folderKey.folder_key_user_last_name());
}

std::string FolderKeyReader::userDisplayNameAlphabetical() const
{
    return displaytext::PersonNameAlphabetical(
        m_folderKey.folder_key_user_first_name(), m_folderKey.folder_key_user_middle_name(),
        m_folderKey.has_folder_key_user_middle_name(), m_folderKey.folder_key_user_last_name());
}

std::string FolderKeyReader::description() const
{
    return m_folderKey.folder_key_description();
}

std::string FolderKeyReader::folderName() const
{
    return m_folderKey.folder_key_folder_name();
}

std::string FolderKeyReader::creationDate() const
{
    return m_folderKey.folder_key_creation_date();
}

std::string FolderKeyReader::creationDateDisplay() const
{
    return displaytext::Date(m_folderKey.folder_key_creation_date(), "%Y-%m-%d");
}

// Unlike the creation date, this drops the century: 2019 and 2119 both end in "19", so the text
// suits display, not sorting or parsing.
std::string FolderKeyReader::expirationDateDisplay() const
{
    return displaytext::Date(securityDescriptor().expiration_date(), "%m/%d/%y");
}

// Only bits 0 to 6 count: permissions of 0x80 give true, while 0x02, a nameless bit, gives false.
bool FolderKeyReader::noPermissions() const
{
    return (securityDescriptor().permissions() & PermissionMask) == 0;
}

bool FolderKeyReader::property(FolderKeyProxy::Property n) const
{
    return bitword::TestBit(m_folderKey.folder_key_properties(), n);
}

// The reference points into the record, or to protobuf's default instance when the descriptor is
// absent.
SecurityDescriptor const& FolderKeyReader::securityDescriptor() const
{
    return m_folderKey.folder_key_security_descriptor();
}

// An absent text field equals an empty one here, except that the presence of a middle name also
// enters through the two display names.
bool operator==(FolderKeyReader const& lhs, FolderKeyReader const& rhs)
{
    FolderKey const& left = lhs.m_folderKey;
    FolderKey const& right = rhs.m_folderKey;
    return left.folder_key_folder_id() == right.folder_key_folder_id()
        && left.folder_key_user_id() == right.folder_key_user_id()
        && left.folder_key_user_last_name() == right.folder_key_user_last_name()
        && left.folder_key_user_first_name() == right.folder_key_user_first_name()
        && left.folder_key_user_middle_name() == right.folder_key_user_middle_name()
        && lhs.userDisplayName() == rhs.userDisplayName()
        && lhs.userDisplayNameAlphabetical() == rhs.userDisplayNameAlphabetical()
        && left.folder_key_description() == right.folder_key_description()
        && left.folder_key_folder_name() == right.folder_key_folder_name()
        && lhs.sameDescriptorSettings(rhs, FolderKeyProxy::PermissionMask);
}

bool operator!=(FolderKeyReader const& lhs, FolderKeyReader const& rhs)
{
    return !(lhs == rhs);
}
