#include "view/messagereaderview.h"

#include "editor/messagetext.h"

#include "core/lib/common.h"
#include "core/lib/registry.h"
#include "core/proxy/defaultrequests.h"
#include "core/proxy/messagereader.h"
#include "core/proxy/messagewriter.h"
#include "gui/abstract/modalchild.h"
#include "gui/lib/qutils.h"

#include "insertmessagerequest.pb.h"

#include <QMessageBox>

#include <cstdint>
#include <optional>
#include <set>

// Reply, reply to all and forward: each stores a new, empty message below
// the one being read and closes the reader. The server's reply to the
// insertion reaches this window before the request returns, and the window
// then asks for the new message to be opened in the editor, where the user
// writes it.
namespace {

// The recipient rows of an answer. Each user is listed once, in the field
// he is given first, and the writer of the answer never. The server may
// hold a user in two fields of the message read; two rows for one user
// would make his lists drop the answer.
class AnswerRecipients
{
public:
    explicit AnswerRecipients(vesk::InsertMessageRequest& request)
        : m_request(request)
        , m_listed{TheRegistry::instance()->getUserId()}
    {
    }

    void add(std::uint32_t userId, MessageUser_ufield field)
    {
        if (!m_listed.insert(userId).second) {
            return;
        }
        MessageUser& row = *m_request.add_message_user();
        row.set_message_user_user_id(userId);
        row.set_message_user_message_folder_id(0);
        row.set_message_user_field(field);
    }

    // False, adding nobody, when the look-up failed.
    bool add(std::optional<Users> const& users, MessageUser_ufield field)
    {
        if (!users) {
            return false;
        }
        for (User const& user : users->user()) {
            add(user.user_id(), field);
        }
        return true;
    }

private:
    vesk::InsertMessageRequest& m_request;
    std::set<std::uint32_t> m_listed;
};

// The empty message that answers `read`: written by the logged-on user, in
// no folder, below `read` in its chain, with the subject of an answer, the
// permissions of every new message (not those of `read`) and no documents.
vesk::InsertMessageRequest AnswerRequest(vesk::Message const& read, vesk::Message_rfield relation)
{
    vesk::InsertMessageRequest request = DefaultInsertMessageRequest();
    MessageWriter writer(*request.mutable_message());
    writer.setMessageUserId(TheRegistry::instance()->getUserId());
    writer.setMessageFolderId(0);
    writer.setMessageParentId(MessageReader(read).id());
    writer.setParentRelation(relation);
    writer.setSubject(FormatMessageReplySubject(read).toStdString());
    return request;
}

} // namespace

// Each operation checks the author's permission itself: the button's state
// is not the only gate. Once the answer is sent the reader closes, also when
// it could not be sent or the server refused it, which it says before it
// closes; reply to all sends nothing when the recipients could not be read,
// and says so too.

void MessageReaderView::replyTo()
{
    MessageReader const read(m_message);
    if (!read.permission(MessageProxy::Reply)) {
        return;
    }
    vesk::InsertMessageRequest request = AnswerRequest(m_message, vesk::Message::PARENT_RELATION_REPLY);
    AnswerRecipients(request).add(read.userId(), MessageUser::TO);
    sendAnswer(request);
    close();
}

void MessageReaderView::replyToAll()
{
    MessageReader const read(m_message);
    if (!read.permission(MessageProxy::ReplyAll)) {
        return;
    }
    vesk::InsertMessageRequest request = AnswerRequest(m_message, vesk::Message::PARENT_RELATION_REPLY_ALL);
    AnswerRecipients recipients(request);
    recipients.add(read.userId(), MessageUser::TO);
    bool listed = false;
    {
        utils::WaitCursor const waiting(true);
        // The blind-copy recipients stay hidden from the others.
        listed = recipients.add(SelectMessageUsers(m_message, MessageUser::TO, ExcludeLoggedOnUser), MessageUser::CC)
            && recipients.add(SelectMessageUsers(m_message, MessageUser::CC, ExcludeLoggedOnUser), MessageUser::CC);
    }
    if (!listed) {
        // An answer without some of the recipients would pass for one to
        // all: none is stored.
        ModalChild<QMessageBox> box(new QMessageBox(QMessageBox::Warning, tr("ReplyToAllRecipientsLookUpFailedTitle"),
                                                    tr("ReplyToAllRecipientsLookUpFailed"), QMessageBox::Ok, this));
        box->exec();
    } else {
        sendAnswer(request);
    }
    close();
}

void MessageReaderView::forwardTo()
{
    if (!MessageReader(m_message).permission(MessageProxy::Forward)) {
        return;
    }
    sendAnswer(AnswerRequest(m_message, vesk::Message::PARENT_RELATION_FORWARD));
    close();
}
