/*
 * Holds the header fields of a frame as plain values in native form, with no conversion or
 * checking of its own. The constructor stamps the time, and the setters then replace single
 * fields, whether for a request about to be sent or for values read from a reply.
 */
#ifndef QUORVANE_NETWORK_MESSAGEHEADER_H
#define QUORVANE_NETWORK_MESSAGEHEADER_H

#include "core/lib/common.h"

#include <cstddef>
#include <cstdint>

// The fields of a frame's 92-byte header, apart from the part lengths that
// the other parts of the frame hold. A new header carries byte order 1,
// protocol 1000/1, zero codes and the current UTC date and time.
class MessageHeader
{
public:
    // Counts the bytes in the frame and is not sizeof(MessageHeader), which also covers a virtual
    // table pointer and leaves out the part lengths.
    static const std::size_t m_HeaderLength = 92;
    static const std::uint32_t NativeByteOrder = 1;
    static const std::uint32_t MajorProtocol = 1000;
    static const std::uint32_t MinorProtocol = 1;

    MessageHeader();
    virtual ~MessageHeader() = default;

    std::uint32_t getByteOrder() const { return m_byteOrder; }
    std::uint32_t getSessionId() const { return m_sessionId; }
    std::uint32_t getMessageId() const { return m_messageId; }
    std::uint32_t getMajorProtocol() const { return m_majorProtocol; }
    std::uint32_t getMinorProtocol() const { return m_minorProtocol; }
    common::Opcode getMajorOpcode() const { return m_majorOpcode; }
    common::Opcode getMinorOpcode() const { return m_minorOpcode; }
    common::Ercode getMajorErcode() const { return m_majorErcode; }
    common::Ercode getMinorErcode() const { return m_minorErcode; }
    std::uint32_t getYear() const { return m_year; }
    std::uint32_t getMonth() const { return m_month; }
    std::uint32_t getDay() const { return m_day; }
    std::uint64_t getHour() const { return m_hour; }
    std::uint64_t getMinute() const { return m_minute; }
    std::uint64_t getSecond() const { return m_second; }

    // The setters store what they are given: a month of 13 or another byte order is kept as it is,
    // so a reader of received values has to judge them.
    void setByteOrder(std::uint32_t byteOrder) { m_byteOrder = byteOrder; }
    void setSessionId(std::uint32_t sessionId) { m_sessionId = sessionId; }
    void setMessageId(std::uint32_t messageId) { m_messageId = messageId; }
    void setMajorProtocol(std::uint32_t protocol) { m_majorProtocol = protocol; }
    void setMinorProtocol(std::uint32_t protocol) { m_minorProtocol = protocol; }
    // Leaves the minor code alone, while setOpcode() overwrites it; a minor code therefore has to
    // be set after setOpcode(), not before.
    void setMajorOpcode(common::Opcode code) { m_majorOpcode = code; }
    void setMinorOpcode(common::Opcode code) { m_minorOpcode = code; }
    void setMajorErcode(common::Ercode code) { m_majorErcode = code; }
    void setMinorErcode(common::Ercode code) { m_minorErcode = code; }
    void setYear(std::uint32_t year) { m_year = year; }
    void setMonth(std::uint32_t month) { m_month = month; }
    void setDay(std::uint32_t day) { m_day = day; }
    void setHour(std::uint64_t hour) { m_hour = hour; }
    void setMinute(std::uint64_t minute) { m_minute = minute; }
    void setSecond(std::uint64_t second) { m_second = second; }

    // The major code with the neutral minor.
    void setOpcode(common::Opcode code);
    void setErcode(common::Ercode code);
    // Tells only the major code, so two operations that differ in their minor code look the same
    // here.
    common::Opcode getOpcode() const { return m_majorOpcode; }
    common::Ercode getErcode() const { return m_majorErcode; }

private:
    std::uint32_t m_byteOrder = NativeByteOrder;
    std::uint32_t m_sessionId = 0;
    std::uint32_t m_messageId = 0;
    std::uint32_t m_majorProtocol = MajorProtocol;
    std::uint32_t m_minorProtocol = MinorProtocol;
    common::Opcode m_majorOpcode = 0;
    common::Opcode m_minorOpcode = 0;
    // 0 differs from common::NoEr, which is 1, so a header that never received codes does not read
    // as success.
    common::Ercode m_majorErcode = 0;
    common::Ercode m_minorErcode = 0;
    // The constructor replaces the zeros of the date and time fields.
    std::uint32_t m_year = 0;
    std::uint32_t m_month = 0;
    std::uint32_t m_day = 0;
    std::uint64_t m_hour = 0;
    std::uint64_t m_minute = 0;
    std::uint64_t m_second = 0;
};

#endif // QUORVANE_NETWORK_MESSAGEHEADER_H
