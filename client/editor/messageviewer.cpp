/*
 * Builds the rich text of a message and the chain above it, and shows it in the reader.
 * getMessageChain fetches the messages above, drops those that canDisplayMessage refuses, looks up
 * the recipients of the remaining ones together and formats each as a block. displayMessageChain
 * puts the result into the reader. Failed look-ups leave notes in the text instead of stopping the
 * display.
 */
#include "editor/messageviewer.h"

#include "core/lib/common.h"
#include "core/proxy/messagereader.h"
#include "editor/messagetext.h"
#include "gui/abstract/textreader.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/lib/directexchange.h"
#include "gui/lib/qutils.h"

#include "selectmessagechainreply.pb.h"
#include "selectmessagechainrequest.pb.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace {

QString const Rule = QStringLiteral("<hr>");

// Said where the messages above could not be fetched, so that a failure
// never looks like a message without a chain.
QString ChainLookUpFailedNote()
{
    return QStringLiteral("<i>%1</i>")
        .arg(QCoreApplication::translate("MessageViewer", "MessageChainLookUpFailed").toHtmlEscaped());
}

QString Joined(QString const& first, QString const& second)
{
    // The rule stands only between two texts, so a hidden message or an empty chain leaves no
    // stray line.
    if (first.isEmpty()) {
        return second;
    }
    if (second.isEmpty()) {
        return first;
    }
    return first + Rule + second;
}

} // namespace

MessageViewer::MessageViewer()
    : m_messageReader(new TextReader(nullptr))
    , m_unownedReader(m_messageReader)
{
}

MessageViewer::~MessageViewer()
{
    // A window that laid the reader out owns and deletes it.
    if (m_unownedReader && !m_unownedReader->parent()) {
        delete m_unownedReader;
    }
}

void MessageViewer::displayMessageChain(
    vesk::Message const& message, bool copied, bool exportedToTextFile, bool exportedToPdfFile, bool printed)
{
    const utils::WaitCursor waitCursor(true);
    // The text is built before the reader is cleared, so the old chain stays in place while the
    // exchanges run.
    const QString chain = getMessageChain(message, copied, exportedToTextFile, exportedToPdfFile, printed).first;
    m_messageReader->clear();
    m_messageReader->setHtml(chain);
}

void MessageViewer::displayChainLookUpFailed()
{
    m_messageReader->clear();
    m_messageReader->setHtml(ChainLookUpFailedNote());
}

std::pair<QString, QString> MessageViewer::getMessageChain(
    vesk::Message const& message, bool copied, bool exportedToTextFile, bool exportedToPdfFile, bool printed)
{
    const utils::WaitCursor waitCursor(true);
    auto const shows = [&](vesk::Message const& candidate) {
        return canDisplayMessage(candidate, copied, exportedToTextFile, exportedToPdfFile, printed);
    };

    // Asked also for a message without parent: the server answers with no
    // messages.
    SelectMessageChainRequest request;
    // The request starts from the parent, since the message itself is already at hand.
    request.set_message_id(message.message_parent_id());
    vesk::SelectMessageChainReply reply;
    bool const chainRead = DirectExchange(common::SelectMessageChainOp, common::NoOp, request, reply, LogFailedLookUp);
    // These pointers refer into reply, which must stay alive and unchanged until the blocks are
    // built.
    std::vector<vesk::Message const*> above;
    if (chainRead) {
        for (vesk::Message const& ancestor : reply.message()) {
            if (shows(ancestor)) {
                above.push_back(&ancestor);
            }
        }
    }

    // The recipients of every message shown, at once: the same users recur
    // from message to message of a chain.
    std::vector<std::uint32_t> ids;
    // Only messages that pass the filter are listed, so no recipients are asked for on behalf of a
    // hidden one.
    if (shows(message)) {
        ids.push_back(message.message_id());
    }
    for (vesk::Message const* const ancestor : above) {
        ids.push_back(ancestor->message_id());
    }
    const std::optional<std::map<std::uint32_t, MessageRecipients>> recipients = SelectRecipients(ids);
    auto const block = [&recipients](vesk::Message const& one) {
        // One failed look-up covers all messages, so every block then carries the note in both its
        // To and its Cc line.
        if (!recipients) {
            return FormatMessageReplyContent(one, std::nullopt, std::nullopt);
        }
        // at() finds its entry because block is called only for messages whose ids went into the
        // look-up.
        MessageRecipients const& fields = recipients->at(one.message_id());
        return FormatMessageReplyContent(one, fields.to, fields.copied);
    };

    const QString head = shows(message) ? block(message) : QString();
    QStringList shown;
    for (vesk::Message const* const ancestor : above) {
        shown << block(*ancestor);
    }
    // A parent id of 0 means that there is nothing above, so a failed exchange loses nothing and
    // needs no note.
    if (!chainRead && message.message_parent_id() != 0) {
        shown << ChainLookUpFailedNote();
    }
    const QString ancestors = shown.join(Rule);
    // For message M below A and B, the first text is M, A, B and the second A, B. If M is hidden,
    // both are A, B.
    return {Joined(head, ancestors), ancestors};
}

bool MessageViewer::canDisplayMessage(
    vesk::Message const& message, bool copied, bool exportedToTextFile, bool exportedToPdfFile, bool printed)
{
    const MessageReader reader(message);
    // Viewing is required whatever uses are named, even when all four flags are false.
    if (!reader.permission(MessageProxy::ViewMessageContents)) {
        return false;
    }
    const std::pair<bool, MessageProxy::Permission> uses[] = {
        {copied, MessageProxy::CopyMessageContentsToClipboard},
        {exportedToTextFile, MessageProxy::ExportMessageContentsToTextFile},
        {exportedToPdfFile, MessageProxy::ExportMessageContentsToPdfFile},
        {printed, MessageProxy::PrintMessageContents}};
    for (auto const& use : uses) {
        // Only requested uses are tested, and all of them must be allowed: with printed alone, a
        // message that forbids copying still shows; with copied and printed, it does not.
        if (use.first && !reader.permission(use.second)) {
            return false;
        }
    }
    return true;
}
