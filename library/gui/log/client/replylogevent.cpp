/*
 * Turns a server reply into audit records. A subclass constructor calls describe, which raises the
 * success or the failure count; calling the object later runs auditEvent and handleEvent, adds the
 * reason and message keys on a failure, and lets logEvent return the text with its outcome. The
 * major error code steers both the count and the outcome, so it has to be stored before describe
 * runs. The add...Keys helpers are there for a subclass's handleEvent, and their false result
 * means that no record is written.
 */
#include "gui/log/client/replylogevent.h"

#include "gui/log/client/auditedkey.h"
#include "gui/log/client/auditedlink.h"

#include <map>

namespace {
// QT_TRANSLATE_NOOP leaves the literal as it is and marks it for translation; the lookup happens
// in errorMessage. The context must stay ReplyLogEvent, the one tr uses there.
char const* const UnknownErrorMessageKey = QT_TRANSLATE_NOOP("ReplyLogEvent", "UnknownErMsg");

// Maps major error codes to translation keys. NoEr has no entry, so it would get the unknown-error
// key like any other code missing here. A new code needs a line in this table to get a text of its
// own.
std::map<common::Ercode, char const*> const& ErrorMessageKeys()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // and the iterators into it stay valid.
    static const std::map<common::Ercode, char const*> keys = {
        {common::DatabaseEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "DatabaseErMsg")},
        {common::DatabaseExecuteStatementEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "DatabaseExecuteStatementErMsg")},
        {common::DatabasePrepareStatementEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "DatabasePrepareStatementErMsg")},
        {common::ProtoParseFromStringEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ProtoParseFromStringErMsg")},
        {common::ProtoSerializeToStringEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ProtoSerializeToStringErMsg")},
        {common::ServiceBadDocumentIdEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadDocumentIdErMsg")},
        {common::ServiceBadDocumentKeyIdEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadDocumentKeyIdErMsg")},
        {common::ServiceBadDocumentSysEndEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadDocumentSysEndErMsg")},
        {common::ServiceBadFolderIdEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadFolderIdErMsg")},
        {common::ServiceBadFolderKeyIdEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadFolderKeyIdErMsg")},
        {common::ServiceBadGroupIdEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadGroupIdErMsg")},
        {common::ServiceBadGroupKeyIdEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadGroupKeyIdErMsg")},
        {common::ServiceBadIdEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadIdErMsg")},
        {common::ServiceBadMessageDocumentDocumentIdEr,
         QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageDocumentDocumentIdErMsg")},
        {common::ServiceBadMessageDocumentMessageIdEr,
         QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageDocumentMessageIdErMsg")},
        {common::ServiceBadMessageFolderIdEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageFolderIdErMsg")},
        {common::ServiceBadMessageFolderNameEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageFolderNameErMsg")},
        {common::ServiceBadMessageFolderParentIdEr,
         QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageFolderParentIdErMsg")},
        {common::ServiceBadMessageFolderUserIdEr,
         QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageFolderUserIdErMsg")},
        {common::ServiceBadMessageIdEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageIdErMsg")},
        {common::ServiceBadMessageSubjectEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageSubjectErMsg")},
        {common::ServiceBadMessageTimeDifferentialEr,
         QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageTimeDifferentialErMsg")},
        {common::ServiceBadMessageUserIdEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageUserIdErMsg")},
        {common::ServiceBadMessageUserMessageIdEr,
         QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageUserMessageIdErMsg")},
        {common::ServiceBadMessageUserUserIdEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageUserUserIdErMsg")},
        {common::ServiceBadNameEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadNameErMsg")},
        {common::ServiceBadPasswordEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadPasswordErMsg")},
        {common::ServiceBadSequenceValueEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadSequenceValueErMsg")},
        {common::ServiceBadServerTimezoneEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadServerTimezoneErMsg")},
        {common::ServiceBadSessionIdEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadSessionIdErMsg")},
        {common::ServiceBadUserGroupGroupIdEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadUserGroupGroupIdErMsg")},
        {common::ServiceBadUserGroupIdEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadUserGroupIdErMsg")},
        {common::ServiceBadUserIdEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadUserIdErMsg")},
        {common::ServiceCannotAllocateMessageBlockEr,
         QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceCannotAllocateMessageBlockErMsg")},
        {common::ServiceDecryptionAuthenticationEr,
         QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceDecryptionAuthenticationErMsg")},
        {common::ServiceEncryptionAuthenticationEr,
         QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceEncryptionAuthenticationErMsg")},
        {common::ServiceInsertSessionRecordEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceInsertSessionRecordErMsg")},
        {common::ServiceInvalidMajorProtocolEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceInvalidMajorProtocolErMsg")},
        {common::ServiceInvalidMinorProtocolEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceInvalidMinorProtocolErMsg")},
        {common::ServiceNoDataFoundEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceNoDataFoundErMsg")},
        {common::ServiceNoUserFoundEr, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceNoUserFoundErMsg")},
        {common::ServiceVerifyMessageDatabaseEr,
         QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceVerifyMessageDatabaseErMsg")},
    };
    return keys;
}
} // namespace

// Request and reply are copied into the event, so the caller's strings need not outlive it.
// Nothing is parsed yet.
ReplyLogEvent::ReplyLogEvent(common::Opcode majorOpcode,
                             common::Opcode minorOpcode,
                             std::string const& request,
                             common::Ercode majorErcode,
                             common::Ercode minorErcode,
                             std::string const& reply,
                             QObject* parent)
    : ClientLogEvent(parent)
    , m_majorOpcode(majorOpcode)
    , m_minorOpcode(minorOpcode)
    , m_request(request)
    , m_majorErcode(majorErcode)
    , m_minorErcode(minorErcode)
    , m_reply(reply)
{
}

ReplyLogEvent::~ReplyLogEvent() = default;

// Makes the records, or returns an empty list when the event is not audited or handleEvent refuses
// it. A failed reply goes through handleEvent too, so its record can carry ids as well as the
// reason.
std::vector<std::string> ReplyLogEvent::operator()()
{
    // The order matters: when auditEvent() says no, handleEvent is skipped and nothing gets
    // parsed.
    if (!auditEvent() || !handleEvent()) {
        return {};
    }
    if (isSuccess()) {
        return handleSuccess();
    }
    // The failure keys go in before handleFailure, because its logEvent call already returns the
    // finished records. The numeric reason is written with or without the details bit; the text
    // depends on it.
    addKeyValuePair("reason", static_cast<unsigned>(m_majorErcode));
    if (addEventDetails()) {
        addKeyValuePair("msg", errorMessage(m_majorErcode).toStdString());
    }
    return handleFailure();
}

// Looks the code up in the table and translates the key found. For DatabaseEr that key is
// DatabaseErMsg; if no installed translation has it, tr returns the key itself.
QString ReplyLogEvent::errorMessage(common::Ercode majorErcode)
{
    auto const& keys = ErrorMessageKeys();
    auto const found = keys.find(majorErcode);
    return tr(found == keys.end() ? UnknownErrorMessageKey : found->second);
}

// Kept apart from handleFailure, and virtual, so that a subclass can change how one outcome is
// written without touching operator().
std::vector<std::string> ReplyLogEvent::handleSuccess()
{
    return logEvent(cef::SuccessOutcome);
}

std::vector<std::string> ReplyLogEvent::handleFailure()
{
    return logEvent(cef::FailureOutcome);
}

// Looks at the major code alone; the minor code has no say in the outcome.
bool ReplyLogEvent::isSuccess() const
{
    return m_majorErcode == common::NoEr;
}

// Meant for the body of a subclass constructor, where the base has already stored the error code
// that isSuccess reads. It hides LogEvent::describe, hence the qualified call below.
void ReplyLogEvent::describe(std::int32_t classId,
                             QString const& name,
                             cef::Severity severity,
                             std::uint32_t& successOutcomeCnt,
                             std::uint32_t& failureOutcomeCnt)
{
    LogEvent::describe(classId, name, severity);
    // A reference, so the increment reaches the caller's own counter. With 4 successes and 2
    // failures so far, a further failure writes cnt 3 and leaves the successes at 4. The count
    // rises even if the event later gives no record.
    std::uint32_t& counter = isSuccess() ? successOutcomeCnt : failureOutcomeCnt;
    addKeyValuePair("cnt", static_cast<unsigned>(++counter));
}

// The id is required and the name is an extra: without id keys the event is dropped, while without
// the details bit the record just goes out with no name.
bool ReplyLogEvent::addRecordKeys(AuditedRecord const& record)
{
    if (!addIdKeys(record)) {
        return false;
    }
    if (addEventDetails()) {
        addNameKeys(record);
    }
    return true;
}

// Both ids are checked before either is added, so a refused link leaves no half-written pair. The
// message takes position 1 and the member position 2.
bool ReplyLogEvent::addLinkKeys(AuditedLink const& link)
{
    if (!isValid(link.message) || !isValid(link.member)) {
        return false;
    }
    addIdPair(1, link.message);
    addIdPair(2, link.member);
    return true;
}

// Needs a valid target and a valid user, both checked before the first key is added. The target's
// id goes to position 1 and the user's to position 2; the names follow when details are wanted.
bool ReplyLogEvent::addKeyKeys(AuditedKey const& key)
{
    if (!isValid(key.target.id) || !isValid(key.user)) {
        return false;
    }
    addIdPair(1, key.target.id);
    addIdPair(2, key.user);
    if (addEventDetails()) {
        addNameKeys(key.target);
        // The user's name parts take text positions 2 to 4, separate from the id positions above.
        // Their labels are marked under the ClientLogEvent context, not ReplyLogEvent, and are
        // passed on untranslated.
        addTextPair(2, QT_TRANSLATE_NOOP("ClientLogEvent", "userLastName"), key.userLastName);
        addTextPair(3, QT_TRANSLATE_NOOP("ClientLogEvent", "userFirstName"), key.userFirstName);
        addTextPair(4, QT_TRANSLATE_NOOP("ClientLogEvent", "userMiddleName"), key.userMiddleName);
    }
    return true;
}
