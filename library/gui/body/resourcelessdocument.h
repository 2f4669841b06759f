#ifndef QUORVANE_GUI_BODY_RESOURCELESSDOCUMENT_H
#define QUORVANE_GUI_BODY_RESOURCELESSDOCUMENT_H

#include "gui/layoutprobe/linearlistdocument.h"

namespace bodygate::detail {

// A text document that loads nothing its markup names, for reading markup
// that is never shown: a picture, a background or a style sheet it names is
// not there, and the document reads no file, URL or resource to find it.
class ResourcelessDocument : public LinearListDocument
{
protected:
    QVariant loadResource(int type, QUrl const& name) override;
};

} // namespace bodygate::detail

#endif
