/*
 * Stamps a header with the time of its construction and sets a major code together with its
 * neutral minor.
 */
#include "network/messageheader.h"

#include <ctime>

MessageHeader::MessageHeader()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // std::tm counts years from 1900 and months from 0: 125 and 0 become 2025 and 1.
    m_year = static_cast<std::uint32_t>(utc.tm_year + 1900);
    m_month = static_cast<std::uint32_t>(utc.tm_mon + 1);
    m_day = static_cast<std::uint32_t>(utc.tm_mday);
    m_hour = static_cast<std::uint64_t>(utc.tm_hour);
    m_minute = static_cast<std::uint64_t>(utc.tm_min);
    m_second = static_cast<std::uint64_t>(utc.tm_sec);
}

void MessageHeader::setOpcode(common::Opcode code)
{
    m_majorOpcode = code;
    m_minorOpcode = common::NoOp;
}

void MessageHeader::setErcode(common::Ercode code)
{
    m_majorErcode = code;
    m_minorErcode = common::NoEr;
}
