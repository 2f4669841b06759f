/*
 * Edits a message record that the caller owns and that must outlive the writer. Most setters store
 * a single field, but setPermission() and setActive() read a whole word of the descriptor, change
 * one bit and store the word again. Assigning from a reader replaces the whole record, so it has
 * to come before the individual setters, whose values it would otherwise discard.
 */
#include "core/proxy/messagewriter.h"

#include "core/proxy/activeword.h"
#include "core/proxy/bitword.h"
#include "core/proxy/messagereader.h"

#include <QtGlobal>

#include <cstdint>

MessageWriter::MessageWriter(vesk::Message& message)
    : m_message(&message)
{
}

MessageWriter::~MessageWriter() = default;

MessageWriter& MessageWriter::operator=(MessageReader const& source)
{
    vesk::Message const& record = source;
    if (&record != m_message) {
        m_message->CopyFrom(record);
    }
    return *this;
}

void MessageWriter::setMessageId(unsigned messageId)
{
    m_message->set_message_id(messageId);
}

void MessageWriter::setMessageUserId(unsigned userId)
{
    m_message->set_message_user_id(userId);
}

void MessageWriter::setMessageParentId(unsigned parentId)
{
    m_message->set_message_parent_id(parentId);
}

void MessageWriter::setMessageFolderId(unsigned folderId)
{
    m_message->set_message_message_folder_id(folderId);
}

void MessageWriter::setSubject(std::string const& subject)
{
    m_message->set_message_subject(subject);
}

void MessageWriter::setDescription(std::string const& description)
{
    m_message->set_message_description(description);
}

void MessageWriter::setText(std::string const& text)
{
    m_message->set_message_body(text);
}

// Only labels the body: text stored by setText() is not converted.
void MessageWriter::setTextFormat(MessageProxy::TextFormat format)
{
    m_message->set_message_body_format(format);
}

void MessageWriter::setPermission(MessageProxy::Permission n, bool value)
{
    // The word is computed before the mutable accessor attaches a descriptor, so an index that
    // SetBit rejects by throwing leaves the message unchanged.
    const std::uint32_t word = bitword::SetBit(m_message->message_security_descriptor().permissions(), n, value);
    m_message->mutable_message_security_descriptor()->set_permissions(word);
}

void MessageWriter::setParentRelation(vesk::Message_rfield relation)
{
    // The record accepts no other value; a release build of the generated
    // setter would store it anyway and the server would refuse the message.
    if (!vesk::Message_rfield_IsValid(relation)) {
        qWarning("MessageWriter::setParentRelation(%d): invalid relation", static_cast<int>(relation));
        // The earlier relation stays in place, and the log entry is the only sign of the refusal.
        return;
    }
    m_message->set_message_parent_relation(relation);
}

// Touches the active bit alone; on a message without a descriptor the word starts from 0, so the
// weekday and month bits stay clear.
void MessageWriter::setActive(bool value)
{
    const std::uint32_t word =
        bitword::SetBit(m_message->message_security_descriptor().active(), activeword::ActiveBit, value);
    m_message->mutable_message_security_descriptor()->set_active(word);
}
