/*
 * Answers every resource request with an invalid QVariant, ignoring type and URL.
 */
#include "gui/body/resourcelessdocument.h"

#include <QVariant>

namespace bodygate::detail {

QVariant ResourcelessDocument::loadResource(int, QUrl const&)
{
    return QVariant();
}

} // namespace bodygate::detail
