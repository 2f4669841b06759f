#ifndef QUORVANE_TESTS_CLIENT_VIEW_MESSAGEWINDOWTESTING_H
#define QUORVANE_TESTS_CLIENT_VIEW_MESSAGEWINDOWTESTING_H

#include "core/proxy/messageproxy.h"

#include "message.pb.h"

#include <cstdint>
#include <string>

// What the tests of the message windows share: the users of their scenes
// and a message another user wrote to the logged-on one.
namespace messagewindowtesting {

std::uint32_t const Me = 100001;
std::uint32_t const Author = 100002;

inline std::uint32_t PermissionBit(MessageProxy::Permission permission)
{
    return 1u << permission;
}

// Grace Hopper's message, stored and not filed, as the message browser
// hands it on.
inline vesk::Message AuthorsMessage(std::uint32_t id, std::string const& subject, std::uint32_t permissions)
{
    vesk::Message message;
    message.set_message_id(id);
    message.set_message_user_id(Author);
    message.set_message_user_first_name("Grace");
    message.set_message_user_last_name("Hopper");
    message.set_message_message_folder_id(0);
    message.set_message_parent_id(0);
    message.set_message_parent_relation(vesk::Message::PARENT_RELATION_DEFAULT);
    message.set_message_subject(subject);
    message.set_message_properties(0);
    message.set_message_creation_date("2026-05-04 09:00:00.000000000000");
    message.set_message_modification_date("2026-05-10 09:00:00.000000000000");
    message.set_message_body("<p>Can you check the figures?</p>");
    message.set_message_body_format(0);
    SecurityDescriptor& descriptor = *message.mutable_message_security_descriptor();
    descriptor.set_active(1);
    descriptor.set_permissions(permissions);
    descriptor.set_expiration_date("9999-12-31 00:00:00.000000000000");
    return message;
}

} // namespace messagewindowtesting

#endif
