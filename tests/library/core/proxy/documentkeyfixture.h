#ifndef QUORVANE_TESTS_CORE_PROXY_DOCUMENTKEYFIXTURE_H
#define QUORVANE_TESTS_CORE_PROXY_DOCUMENTKEYFIXTURE_H

#include "documentkey.pb.h"

// Every field of a document key present, with values the tests can tell
// apart: a holder with a middle name, a pinned revision, the document's own
// fields, and a descriptor with hours, a region, a passcode, a session, all
// twelve meaningful permissions, audits and an expiration action.
inline void FillDocumentKey(DocumentKey& key)
{
    key.set_document_key_document_id(7);
    key.set_document_key_user_id(100001);
    key.set_document_key_user_last_name("Lee");
    key.set_document_key_user_first_name("Ann");
    key.set_document_key_user_middle_name("B.");
    key.set_document_key_description("for review");
    key.set_document_key_document_name("Plan");
    key.set_document_key_properties(1);
    key.set_document_key_creation_date("2019-04-01 09:00:00.000000000000");
    key.set_document_key_document_revision("2019-05-01 13:45:00.123456789012");
    key.set_document_key_document_description("the plan");
    key.set_document_key_document_properties(2);
    key.set_document_key_document_creation_date("2019-01-01 00:00:00.000000000000");
    key.set_document_key_document_modification_date("2019-02-01 00:00:00.000000000000");
    SecurityDescriptor& descriptor = *key.mutable_document_key_security_descriptor();
    descriptor.set_active(0x000FFFFF);
    descriptor.set_active_from("08:00:00");
    descriptor.set_active_to("17:00:00");
    descriptor.set_active_region("America/New_York");
    descriptor.set_password("ABCDEF");
    descriptor.set_permissions(0xFFF);
    descriptor.set_session_duration(3600);
    descriptor.set_session_date("2019-05-01 10:00:00");
    descriptor.set_expiration_date("2030-01-01 00:00:00.000000000000");
    descriptor.set_audits(1);
    descriptor.set_expiration_action(1);
}

#endif // QUORVANE_TESTS_CORE_PROXY_DOCUMENTKEYFIXTURE_H
