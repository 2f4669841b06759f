#ifndef QUORVANE_GUI_LOG_CLIENT_AUDITEDID_H
#define QUORVANE_GUI_LOG_CLIENT_AUDITEDID_H

#include <cstdint>

// One id that an audit record names: its value, the translation key of its
// label (context ClientLogEvent) and the warning written when it is 0.
struct AuditedId
{
    std::uint32_t value;
    char const* labelKey;
    char const* invalidIdWarning;

    static AuditedId document(std::uint32_t value);
    static AuditedId folder(std::uint32_t value);
    static AuditedId message(std::uint32_t value);
    static AuditedId user(std::uint32_t value);
};

#endif
