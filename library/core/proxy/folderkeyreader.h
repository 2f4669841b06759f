#ifndef QUORVANE_CORE_PROXY_FOLDERKEYREADER_H
#define QUORVANE_CORE_PROXY_FOLDERKEYREADER_H

#include "core/proxy/folderkeyproxy.h"
#include "core/proxy/keydescriptorreader.h"

#include "folderkey.pb.h"

#include <string>

// Read-only view over one FolderKey: typed values, display texts and
// equality. It owns nothing; the record must outlive the reader, whose
// getters see later changes of the record. An absent field reads as 0 or the
// empty text, an absent descriptor as a key that grants nothing.
class FolderKeyReader : public FolderKeyProxy, public KeyDescriptorReader<FolderKeyReader, FolderKeyProxy>
{
public:
    explicit FolderKeyReader(FolderKey const& folderKey);
    ~FolderKeyReader() override;

    operator FolderKey const&() const;

    unsigned folderId() const;
    unsigned userId() const;
    std::string userLastName() const;
    std::string userFirstName() const;
    std::string userMiddleName() const;
    std::string userDisplayName() const;
    std::string userDisplayNameAlphabetical() const;
    std::string description() const;
    std::string folderName() const;
    std::string creationDate() const;
    std::string creationDateDisplay() const;
    // Month, day and two-digit year: "05/01/19"; "12/31/99" for a key that
    // never expires.
    std::string expirationDateDisplay() const;

    bool noPermissions() const;
    bool property(FolderKeyProxy::Property n) const;

private:
    friend class KeyDescriptorReader<FolderKeyReader, FolderKeyProxy>;
    friend bool operator==(FolderKeyReader const& lhs, FolderKeyReader const& rhs);

    SecurityDescriptor const& securityDescriptor() const;

    FolderKey const& m_folderKey;
};

// Equal when the two keys grant the same holder the same folder on the same
// terms; properties, creation date, audits, session date and expiration
// action are not compared.
bool operator==(FolderKeyReader const& lhs, FolderKeyReader const& rhs);
bool operator!=(FolderKeyReader const& lhs, FolderKeyReader const& rhs);

#endif // QUORVANE_CORE_PROXY_FOLDERKEYREADER_H
