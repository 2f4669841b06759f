/*
 * Builds protobuf records in memory for tests: plain folders, documents, group keys and users, and
 * folder and document keys with a security descriptor. A key is first filled in by Usable() and
 * then handed to a Condition, which overwrites only the descriptor fields it is about, so the rest
 * stay as a usable key has them. The conditions are worked out against Now(), so a test must have
 * its keys judged at that moment.
 */
#ifndef QUORVANE_TESTS_CLIENT_VIEW_BROWSERRECORDS_H
#define QUORVANE_TESTS_CLIENT_VIEW_BROWSERRECORDS_H

#include "core/proxy/keyclock.h"

#include "document.pb.h"
#include "documentkey.pb.h"
#include "folder.pb.h"
#include "folderkey.pb.h"
#include "groupkey.pb.h"
#include "user.pb.h"

#include <QMetaType>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdint>
#include <functional>

// Records as the document browser's panes receive them, and keys whose
// condition the test chooses against a fixed clock.
namespace browserrecords {

std::uint32_t const Me = 100001;
std::uint32_t const SomeoneElse = 100002;

// Wednesday 4 March 2026, noon UTC: the moment every key is judged at.
inline boost::posix_time::ptime Now()
{
    // A ptime carries no time zone; that it means UTC is a convention the code comparing with it
    // has to share.
    return boost::posix_time::time_from_string("2026-03-04 12:00:00");
}

inline Folder MakeFolder(std::uint32_t id, char const* name, std::uint32_t parentId = 0)
{
    Folder folder;
    folder.set_folder_id(id);
    folder.set_folder_user_id(Me);
    folder.set_folder_parent_id(parentId);
    folder.set_folder_name(name);
    folder.set_folder_description("about " + std::string(name));
    return folder;
}

inline Document MakeDocument(std::uint32_t id, char const* name, std::uint32_t folderId = 0)
{
    Document document;
    document.set_document_id(id);
    document.set_document_user_id(Me);
    document.set_document_folder_id(folderId);
    document.set_document_name(name);
    // The name goes in unescaped, so angle brackets or ampersands in it become markup of the body.
    document.set_document_body("<p>body of " + std::string(name) + "</p>");
    return document;
}

inline GroupKey MakeGroupKey(std::uint32_t groupId, char const* name)
{
    GroupKey groupKey;
    groupKey.set_group_key_group_id(groupId);
    groupKey.set_group_key_user_id(Me);
    groupKey.set_group_key_group_name(name);
    return groupKey;
}

inline User MakeUser(std::uint32_t id, char const* first, char const* middle, char const* last)
{
    User user;
    user.set_user_id(id);
    user.set_user_first_name(first);
    user.set_user_middle_name(middle);
    user.set_user_last_name(last);
    return user;
}

// A change to a usable key's descriptor, making one condition true at Now().
using Condition = std::function<void(SecurityDescriptor&)>;

inline void Usable(SecurityDescriptor& descriptor)
{
    // Bit 0 is the active flag, bits 1 to 12 are the months and the other seven the weekdays: 1 +
    // 12 + 7 = 20 bits, or 0xFFFFF.
    descriptor.set_active(0xFFFFF); // active, every month and weekday
    descriptor.set_active_from("00:00:00");
    descriptor.set_active_to("00:00:00");
    descriptor.set_active_region("");
    descriptor.set_permissions(0x1); // view
    descriptor.set_session_duration(0);
    descriptor.set_expiration_date("9999-12-31 00:00:00.000000000000");
}

inline void Inactive(SecurityDescriptor& descriptor)
{
    // Clears bit 0 alone, so the month and weekday still match and cannot be the cause.
    descriptor.set_active(0xFFFFE);
}

inline void NotThisMonth(SecurityDescriptor& descriptor)
{
    descriptor.set_active(0xFFFFF & ~(1u << 3)); // March cleared
}

inline void OutsideItsHours(SecurityDescriptor& descriptor)
{
    // Noon is an hour past the end of these hours, given in the same zone as Now().
    descriptor.set_active_from("08:00:00");
    descriptor.set_active_to("11:00:00");
    descriptor.set_active_region("UTC");
}

inline void ViewDenied(SecurityDescriptor& descriptor)
{
    descriptor.set_permissions(0x2);
}

inline void SessionOver(SecurityDescriptor& descriptor)
{
    // Usable() sets no session date, so both fields are needed. Counted from 10:00, sixty seconds
    // and sixty minutes are both over by noon.
    descriptor.set_session_duration(60);
    descriptor.set_session_date("2026-03-04 10:00:00");
}

inline void Expired(SecurityDescriptor& descriptor)
{
    descriptor.set_expiration_date("2000-01-01 00:00:00.000000000000");
}

inline void NoChange(SecurityDescriptor&)
{
}

inline FolderKey MakeFolderKey(std::uint32_t folderId,
                               char const* name,
                               Condition const& condition = NoChange,
                               bool unopened = false)
{
    FolderKey key;
    key.set_folder_key_folder_id(folderId);
    key.set_folder_key_user_id(Me);
    key.set_folder_key_folder_name(name);
    key.set_folder_key_properties(unopened ? 1 : 0);
    SecurityDescriptor& descriptor = *key.mutable_folder_key_security_descriptor();
    Usable(descriptor);
    // Has to come after Usable(), which would otherwise overwrite what the condition set. An empty
    // std::function throws here; NoChange is the way to ask for a plain usable key.
    condition(descriptor);
    return key;
}

inline DocumentKey MakeDocumentKey(std::uint32_t documentId,
                                   char const* name,
                                   Condition const& condition = NoChange,
                                   bool unopened = false)
{
    DocumentKey key;
    key.set_document_key_document_id(documentId);
    key.set_document_key_user_id(Me);
    key.set_document_key_document_name(name);
    key.set_document_key_properties(unopened ? 1 : 0);
    SecurityDescriptor& descriptor = *key.mutable_document_key_security_descriptor();
    Usable(descriptor);
    condition(descriptor);
    return key;
}

} // namespace browserrecords

// Lets a Condition travel in a QVariant, as a column of QTest data does; the macro has to stand
// outside the namespace.
Q_DECLARE_METATYPE(browserrecords::Condition)

#endif
