/*
 * Picks the user's wording by the exception's dynamic type, falling back on its what() text, read
 * as UTF-8.
 */
#include "gui/lib/failurereason.h"

#include <new>
#include <stdexcept>

QString FailureReason::Of(std::exception const& error)
{
    if (dynamic_cast<std::bad_alloc const*>(&error)) {
        return tr("OutOfMemory");
    }
    if (dynamic_cast<std::length_error const*>(&error)) {
        return tr("TooLong");
    }
    return tr("Error").arg(QString::fromUtf8(error.what()));
}
