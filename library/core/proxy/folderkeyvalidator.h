#ifndef QUORVANE_CORE_PROXY_FOLDERKEYVALIDATOR_H
#define QUORVANE_CORE_PROXY_FOLDERKEYVALIDATOR_H

#include "core/proxy/folderkeyreader.h"
#include "core/proxy/keyvalidator.h"

// The condition word of a folder key at the moment of construction: the
// conditions of its descriptor and, in addition, a missing view permission.
class FolderKeyValidator : public KeyValidator<FolderKeyReader>
{
public:
    FolderKeyValidator(FolderKey const& folderKey, boost::local_time::tz_database const& timeZoneDatabase);
    ~FolderKeyValidator() override;
};

#endif // QUORVANE_CORE_PROXY_FOLDERKEYVALIDATOR_H
