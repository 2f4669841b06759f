/*
 * Reads a message through a pointer to the caller's record, so a later change to that record shows
 * at the next call. The plain text getters return copies of the fields, while the display getters
 * build their text anew through displaytext each time. Nothing is cached and nothing is written
 * back.
 */
#include "core/proxy/messagereader.h"

#include "core/proxy/bitword.h"
#include "core/proxy/displaytext.h"

MessageReader::MessageReader(vesk::Message const& message)
    : m_message(&message)
{
}

MessageReader::~MessageReader() = default;

// Gives the viewed record itself, not a copy; MessageWriter's assignment compares its address with
// that of its own record.
MessageReader::operator vesk::Message const&() const
{
    return *m_message;
}

unsigned MessageReader::id() const
{
    return m_message->message_id();
}

unsigned MessageReader::parentId() const
{
    return m_message->message_parent_id();
}

unsigned MessageReader::userId() const
{
    return m_message->message_user_id();
}

std::string MessageReader::userLastName() const
{
    return m_message->message_user_last_name();
}

std::string MessageReader::userFirstName() const
{
    return m_message->message_user_first_name();
}

std::string MessageReader::userMiddleName() const
{
    return m_message->message_user_middle_name();
}

// The presence flag goes along because the field's getter returns the empty text both for an
// absent middle name and for an empty one.
std::string MessageReader::userDisplayName() const
{
    return displaytext::PersonName(m_message->message_user_first_name(), m_message->message_user_middle_name(),
                                   m_message->has_message_user_middle_name(), m_message->message_user_last_name());
}

std::string MessageReader::userDisplayNameAlphabetical() const
{
    return displaytext::PersonNameAlphabetical(
        m_message->message_user_first_name(), m_message->message_user_middle_name(),
        m_message->has_message_user_middle_name(), m_message->message_user_last_name());
}

std::string MessageReader::subject() const
{
    return m_message->message_subject();
}

std::string MessageReader::description() const
{
    return m_message->message_description();
}

std::string MessageReader::creationDate() const
{
    return m_message->message_creation_date();
}

std::string MessageReader::creationDateDisplay() const
{
    return displaytext::Date(m_message->message_creation_date(), "%Y-%m-%d");
}

std::string MessageReader::content() const
{
    return m_message->message_body();
}

// The enum value is a bit index, not a mask: Reply is passed as 8. Without a descriptor the getter
// yields the default instance.
bool MessageReader::permission(MessageProxy::Permission n) const
{
    return bitword::TestBit(m_message->message_security_descriptor().permissions(), n);
}

vesk::Message_rfield MessageReader::parentRelation() const
{
    return m_message->message_parent_relation();
}
