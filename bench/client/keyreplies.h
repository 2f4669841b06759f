#ifndef QUORVANE_BENCH_CLIENT_KEYREPLIES_H
#define QUORVANE_BENCH_CLIENT_KEYREPLIES_H

#include "documentkey.pb.h"
#include "folderkey.pb.h"
#include "selectdocumentkeyreply.pb.h"

#include <cstdint>
#include <string>
#include <vector>

// The keys the key benchmarks list: a user's own key list as its window asks
// for it, and the keys of one document's or folder's keyring.
namespace keyreplies {

// Keys of every shape a key list shows: restricted hours and durations,
// pinned revisions, unopened ones, ones that cannot be used now, and
// creation dates over ten years in no particular order.
inline std::string HeldDocumentKeysReply(int count, std::uint32_t holderId)
{
    SelectDocumentKeyReply reply;
    for (int index = 0; index < count; ++index) {
        DocumentKey& key = *reply.add_document_key();
        key.set_document_key_document_id(index + 1);
        key.set_document_key_user_id(holderId);
        key.set_document_key_user_first_name("First" + std::to_string(index % 977));
        key.set_document_key_user_middle_name(index % 2 ? "M." : "");
        key.set_document_key_user_last_name("Last" + std::to_string(index % 983));
        key.set_document_key_properties(index % 3 == 0 ? 1 : 0);
        int const day = (index * 7919) % 3650;
        key.set_document_key_creation_date(std::to_string(2016 + day / 365) + "-" + std::to_string(10 + day % 3) + "-"
                                           + std::to_string(10 + day % 19) + " 08:00:00.000000000000");
        key.set_document_key_document_name("Quarterly plan " + std::to_string(index));
        key.set_document_key_document_revision(index % 4 == 0 ? "2025-01-02 03:04:05.123456789012"
                                                              : "9999-12-31 00:00:00.000000000000");
        SecurityDescriptor& descriptor = *key.mutable_document_key_security_descriptor();
        descriptor.set_active(index % 10 == 0 ? 0xFFFFE : 0xFFFFF);
        descriptor.set_active_region("Europe/Berlin");
        descriptor.set_active_from(index % 2 ? "08:00:00" : "00:00:00");
        descriptor.set_active_to(index % 2 ? "18:00:00" : "00:00:00");
        descriptor.set_permissions(0xFC3);
        descriptor.set_session_duration(index % 5 * 1800);
        descriptor.set_expiration_date("2031-05-01 00:00:00.000000000000");
    }
    return reply.SerializeAsString();
}

// A keyring key's descriptor with every display text filled, so that each
// row costs what a real one does.
inline SecurityDescriptor KeyringDescriptor(int index)
{
    SecurityDescriptor descriptor;
    descriptor.set_active(0xFFFFF & ~(index % 7u << 13));
    descriptor.set_active_from("08:00:00");
    descriptor.set_active_to("17:30:00");
    descriptor.set_active_region("Europe/Berlin");
    descriptor.set_permissions(0x3D | (index % 4096u));
    descriptor.set_session_duration(60u * (index % 600));
    descriptor.set_expiration_date("2030-0" + std::to_string(1 + index % 9) + "-15 00:00:00.000000000000");
    return descriptor;
}

// Holders' last names spread over the alphabet, so that a sort moves nearly
// every row.
inline std::string HolderLastName(int index, int count)
{
    return std::string(1, char('A' + (index * 7919) % 26)) + "ee" + std::to_string((index * 104729) % count);
}

// The keys of different holders on one document.
inline std::vector<DocumentKey> KeyringDocumentKeys(int count, std::uint32_t documentId)
{
    std::vector<DocumentKey> keys;
    keys.reserve(std::size_t(count));
    for (int index = 0; index < count; ++index) {
        DocumentKey key;
        key.set_document_key_document_id(documentId);
        key.set_document_key_user_id(index + 1);
        key.set_document_key_user_last_name(HolderLastName(index, count));
        key.set_document_key_user_first_name("Ann");
        key.set_document_key_user_middle_name("B.");
        key.set_document_key_document_revision(index % 2 == 0 ? "9999-12-31 00:00:00.000000000000"
                                                              : "2019-05-01 13:45:00.123456789012");
        *key.mutable_document_key_security_descriptor() = KeyringDescriptor(index);
        keys.push_back(key);
    }
    return keys;
}

// The keys of different holders on one folder.
inline std::vector<FolderKey> KeyringFolderKeys(int count, std::uint32_t folderId)
{
    std::vector<FolderKey> keys;
    keys.reserve(std::size_t(count));
    for (int index = 0; index < count; ++index) {
        FolderKey key;
        key.set_folder_key_folder_id(folderId);
        key.set_folder_key_user_id(index + 1);
        key.set_folder_key_user_last_name(HolderLastName(index, count));
        key.set_folder_key_user_first_name("Ann");
        *key.mutable_folder_key_security_descriptor() = KeyringDescriptor(index);
        keys.push_back(key);
    }
    return keys;
}

} // namespace keyreplies

#endif // QUORVANE_BENCH_CLIENT_KEYREPLIES_H
