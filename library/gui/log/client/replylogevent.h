#ifndef QUORVANE_GUI_LOG_CLIENT_REPLYLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_REPLYLOGEVENT_H

#include "core/lib/common.h"
#include "gui/log/client/auditedrecord.h"
#include "gui/log/client/clientlogevent.h"

#include <google/protobuf/arena.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct AuditedKey;
struct AuditedLink;

// An audit event made from a server reply: a success or a failure record by
// the reply's major error code, a failure naming its reason and, with the
// details bit, its error message (context ReplyLogEvent).
class ReplyLogEvent : public ClientLogEvent
{
    Q_OBJECT

public:
    ReplyLogEvent(common::Opcode majorOpcode,
                  common::Opcode minorOpcode,
                  std::string const& request,
                  common::Ercode majorErcode,
                  common::Ercode minorErcode,
                  std::string const& reply,
                  QObject* parent = nullptr);
    ~ReplyLogEvent() override;

    // The records in order: one, several for a long id list, or none.
    virtual std::vector<std::string> operator()();

    // The English text of a major error code.
    static QString errorMessage(common::Ercode majorErcode);

protected:
    virtual std::vector<std::string> handleSuccess();
    virtual std::vector<std::string> handleFailure();

    bool isSuccess() const;

    // Fixes the class id, name and severity, then counts the reply under its
    // outcome and adds cnt.
    void describe(std::int32_t classId,
                  QString const& name,
                  cef::Severity severity,
                  std::uint32_t& successOutcomeCnt,
                  std::uint32_t& failureOutcomeCnt);

    // The keys of the record kinds, each the whole work of a handleEvent.
    // A deleted or changed record named in the request.
    bool addRecordKeys(AuditedRecord const& record);
    // A link between a message and a document or user; no details.
    bool addLinkKeys(AuditedLink const& link);
    // A key granted on a document or folder.
    bool addKeyKeys(AuditedKey const& key);
    // A newly stored record: its id from the reply, its name from the request.
    template <typename Reply, typename Request, typename RecordOf>
    bool addNewRecordKeys(RecordOf recordOf);
    // The ids of the rows a select returned, in reply order. The reply is
    // parsed on an arena: a listing of a hundred thousand rows is read and
    // let go in a few large blocks instead of a million small ones.
    template <typename Reply, typename Rows, typename IdOf>
    bool addListedIdKeys(Rows const& (Reply::*rows)() const, IdOf idOf, char const* labelKey);

    common::Opcode m_majorOpcode;
    common::Opcode m_minorOpcode;
    std::string m_request;
    common::Ercode m_majorErcode;
    common::Ercode m_minorErcode;
    std::string m_reply;
};

template <typename Reply, typename Request, typename RecordOf>
bool ReplyLogEvent::addNewRecordKeys(RecordOf recordOf)
{
    Reply reply;
    if (!parse(reply, m_reply) || !addIdKeys(AuditedRecord::from(recordOf(reply)))) {
        return false;
    }
    if (!addEventDetails()) {
        return true;
    }
    Request request;
    if (!parse(request, m_request)) {
        return false;
    }
    addNameKeys(AuditedRecord::from(recordOf(request)));
    return true;
}

template <typename Reply, typename Rows, typename IdOf>
bool ReplyLogEvent::addListedIdKeys(Rows const& (Reply::*rowsOf)() const, IdOf idOf, char const* labelKey)
{
    google::protobuf::Arena arena;
    Reply* const reply = google::protobuf::Arena::CreateMessage<Reply>(&arena);
    if (!parse(*reply, m_reply)) {
        return false;
    }
    Rows const& rows = (reply->*rowsOf)();
    // A select that found nothing is worth a record only when it failed.
    if (rows.empty()) {
        return !isSuccess();
    }
    std::vector<std::uint32_t> ids;
    ids.reserve(static_cast<std::size_t>(rows.size()));
    for (auto const& row : rows) {
        ids.push_back(std::invoke(idOf, row));
    }
    addIdListPair(1, labelKey, std::move(ids));
    return true;
}

#endif
