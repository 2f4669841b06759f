#ifndef QUORVANE_CORE_PROXY_MESSAGEREADER_H
#define QUORVANE_CORE_PROXY_MESSAGEREADER_H

#include "core/proxy/messageproxy.h"

#include "message.pb.h"

#include <string>

// Read-only view over one internal message. It owns nothing; the record must
// outlive the reader. An absent field reads as 0, the empty text or
// PARENT_RELATION_DEFAULT; a message without descriptor grants nothing.
class MessageReader : public MessageProxy
{
public:
    explicit MessageReader(vesk::Message const& message);
    ~MessageReader() override;

    operator vesk::Message const&() const;

    unsigned id() const;
    unsigned parentId() const;
    unsigned userId() const;
    std::string userLastName() const;
    std::string userFirstName() const;
    std::string userMiddleName() const;
    std::string userDisplayName() const;
    std::string userDisplayNameAlphabetical() const;
    std::string subject() const;
    std::string description() const;
    std::string creationDate() const;
    std::string creationDateDisplay() const;
    std::string content() const;
    bool permission(MessageProxy::Permission n) const;
    vesk::Message_rfield parentRelation() const;

private:
    vesk::Message const* m_message;
};

#endif // QUORVANE_CORE_PROXY_MESSAGEREADER_H
