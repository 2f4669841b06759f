#ifndef QUORVANE_TESTS_GUI_LOG_AUDITFIXTURE_H
#define QUORVANE_TESTS_GUI_LOG_AUDITFIXTURE_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QTranslator;

namespace auditfixture {
constexpr char const* ServerName = "127.0.0.1";
constexpr std::int32_t ServerPort = 5000;
constexpr std::uint32_t SessionId = 3141;
constexpr std::uint32_t UserId = 17;

// The application identity, server, session and user that audit records
// name, and the English translation.
void Prepare(QTranslator& translator);

// The audits word in the registry.
void SetAudits(std::uint32_t audits);
std::uint32_t Bit(int bit);

// The process keys as the test itself sees the process: pid, node name and
// the name of the effective user.
std::map<std::string, std::string> ProcessKeys();

// The placement keys of the prepared environment plus the process keys.
std::map<std::string, std::string> BaseKeys();

struct ParsedRecord
{
    std::vector<std::string> header; // the seven header fields
    std::map<std::string, std::string> pairs; // the extension
    std::vector<std::string> keyOrder; // keys as they stand
};

// Splits a record; a record without a header parses as empty.
ParsedRecord Parse(std::string const& record);

// The records one event made, read as one.
struct RecordRun
{
    // The numbers of the list under the list key, record after record.
    std::vector<std::uint32_t> numbers;
    // How many of them each record holds.
    std::vector<std::size_t> counts;
    // Every record parses, is at most cef::MaxRecordBytes long and has the
    // first record's header and other pairs.
    bool alike = false;
};

RecordRun ReadRun(std::vector<std::string> const& records, std::string const& listKey);
} // namespace auditfixture

#endif
