/*
 * Extends the descriptor conditions gathered by the base class with the folder's own view
 * permission.
 */
#include "core/proxy/folderkeyvalidator.h"

FolderKeyValidator::FolderKeyValidator(FolderKey const& folderKey,
                                       boost::local_time::tz_database const& timeZoneDatabase)
    : KeyValidator<FolderKeyReader>(FolderKeyReader(folderKey), timeZoneDatabase)
{
    // Tests bit 0 alone; holding only the search permission still sets the condition.
    if (!FolderKeyReader(folderKey).permission(FolderKeyProxy::ViewFolderContents)) {
        setCondition(ViewPermissionDenied);
    }
}

FolderKeyValidator::~FolderKeyValidator() = default;
