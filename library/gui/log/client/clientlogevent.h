#ifndef QUORVANE_GUI_LOG_CLIENT_CLIENTLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_CLIENTLOGEVENT_H

#include "gui/log/logevent.h"

#include <cstdint>
#include <string>
#include <vector>

struct AuditedId;
struct AuditedRecord;

// An audit event of this client: the header names the application, and the
// placement keys say which server, user and session the event belongs to.
// Holds the label texts (context ClientLogEvent) and the key-building steps
// that the concrete audit classes share.
class ClientLogEvent : public LogEvent
{
    Q_OBJECT

public:
    explicit ClientLogEvent(QObject* parent = nullptr);
    ~ClientLogEvent() override;

protected:
    // Parses a serialized record; warns and gives false when it does not parse.
    template <typename Record>
    static bool parse(Record& record, std::string const& bytes);

    // Warns and gives false when the id is 0.
    static bool isValid(AuditedId const& id);

    // cn<index> and its label.
    void addIdPair(int index, AuditedId const& id);
    // cs<index> and its label; an empty text adds neither. A text too long
    // for the record is cut (LogEvent::addCuttableTextPair).
    void addTextPair(int index, char const* labelKey, std::string const& text);
    // cs<index> holding the ids in their order, and its label; an empty list
    // adds neither. A list too long for one record is spread over several
    // (LogEvent::addNumberListPair).
    void addIdListPair(int index, char const* labelKey, std::vector<std::uint32_t> ids);

    // cn1 for the record's id, once it is known to be valid.
    bool addIdKeys(AuditedRecord const& record);
    // cs1 for the record's name.
    void addNameKeys(AuditedRecord const& record);

private:
    void addPlacementKeys();
    void addServerAddressKeys();
    static void warn(char const* text);
};

template <typename Record>
bool ClientLogEvent::parse(Record& record, std::string const& bytes)
{
    if (record.ParseFromString(bytes)) {
        return true;
    }
    warn("ParseFromString failed!");
    return false;
}

#endif
