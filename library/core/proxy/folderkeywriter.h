#ifndef QUORVANE_CORE_PROXY_FOLDERKEYWRITER_H
#define QUORVANE_CORE_PROXY_FOLDERKEYWRITER_H

#include "core/proxy/folderkeyproxy.h"
#include "core/proxy/keydescriptorwriter.h"

#include "folderkey.pb.h"

#include <string>

class FolderKeyReader;

// Writing view over one FolderKey. It owns nothing; the record must outlive
// the writer. Every setter marks its field present (so it is sent even when
// it holds 0 or the empty text), except for the values it ignores: a folder
// id or user id of 0 and an empty last name leave the record as it was.
class FolderKeyWriter : public FolderKeyProxy, public KeyDescriptorWriter<FolderKeyWriter, FolderKeyProxy>
{
public:
    explicit FolderKeyWriter(FolderKey& folderKey);
    ~FolderKeyWriter() override;

    // Stamps the settings of another key onto this one: every field present
    // in the source, save the key's properties, creation date, audits,
    // session date and expiration action.
    FolderKeyWriter& operator=(FolderKeyReader const& source);

    void setFolderId(unsigned folderId);
    void setUserId(unsigned userId);
    void setUserLastName(std::string const& lastName);
    void setUserFirstName(std::string const& firstName);
    void setUserMiddleName(std::string const& middleName);
    void setDescription(std::string const& description);
    void setFolderName(std::string const& folderName);
    void setProperty(FolderKeyProxy::Property n, bool value);

private:
    friend class KeyDescriptorWriter<FolderKeyWriter, FolderKeyProxy>;

    SecurityDescriptor const& securityDescriptor() const;
    SecurityDescriptor& mutableSecurityDescriptor();

    FolderKey& m_folderKey;
};

#endif // QUORVANE_CORE_PROXY_FOLDERKEYWRITER_H
