/*
 * Extends the descriptor conditions gathered by the base class with the one that depends on the
 * document's own permission names.
 */
#include "core/proxy/documentkeyvalidator.h"

DocumentKeyValidator::DocumentKeyValidator(DocumentKey const& documentKey,
                                           boost::local_time::tz_database const& timeZoneDatabase)
    : KeyValidator<DocumentKeyReader>(DocumentKeyReader(documentKey), timeZoneDatabase)
{
    // The base is already constructed here, so setCondition can be called.
    if (!DocumentKeyReader(documentKey).permission(DocumentKeyProxy::ViewDocumentContents)) {
        setCondition(ViewPermissionDenied);
    }
}

DocumentKeyValidator::~DocumentKeyValidator() = default;
