#ifndef QUORVANE_CORE_PROXY_DOCUMENTKEYVALIDATOR_H
#define QUORVANE_CORE_PROXY_DOCUMENTKEYVALIDATOR_H

#include "core/proxy/documentkeyreader.h"
#include "core/proxy/keyvalidator.h"

// The condition word of a document key at the moment of construction: the
// conditions of its descriptor and, in addition, a missing view permission.
class DocumentKeyValidator : public KeyValidator<DocumentKeyReader>
{
public:
    DocumentKeyValidator(DocumentKey const& documentKey, boost::local_time::tz_database const& timeZoneDatabase);
    ~DocumentKeyValidator() override;
};

#endif // QUORVANE_CORE_PROXY_DOCUMENTKEYVALIDATOR_H
