#include "gui/log/cef.h"

#include "gui/log/logger.h"

namespace cef {
std::string extension(std::string const& value)
{
    std::string escaped;
    escaped.reserve(value.size());
    for (char const c : value) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '=':
            escaped += "\\=";
            break;
        default:
            escaped += c;
            break;
        }
    }
    return logger::SanitizedText(escaped);
}

std::optional<ACE_Log_Priority> logPriority(Severity severity)
{
    switch (static_cast<std::int32_t>(severity)) {
    case 1:
    case 4:
        return LM_NOTICE;
    case 2:
    case 5:
    case 7:
    case 9:
        return LM_WARNING;
    case 3:
    case 6:
    case 8:
    case 10:
        return LM_ERROR;
    default:
        return std::nullopt;
    }
}
} // namespace cef
