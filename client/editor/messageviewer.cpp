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
    const QString head = canDisplayMessage(message, copied, exportedToTextFile, exportedToPdfFile, printed)
        ? FormatMessageReplyContent(message)
        : QString();

    // Asked also for a message without parent: the server answers with no
    // messages.
    SelectMessageChainRequest request;
    request.set_message_id(message.message_parent_id());
    vesk::SelectMessageChainReply reply;
    QStringList shown;
    if (DirectExchange(common::SelectMessageChainOp, common::NoOp, request, reply, LogFailedLookUp)) {
        for (vesk::Message const& above : reply.message()) {
            if (canDisplayMessage(above, copied, exportedToTextFile, exportedToPdfFile, printed)) {
                shown << FormatMessageReplyContent(above);
            }
        }
    } else if (message.message_parent_id() != 0) {
        shown << ChainLookUpFailedNote();
    }
    const QString ancestors = shown.join(Rule);
    return {Joined(head, ancestors), ancestors};
}

bool MessageViewer::canDisplayMessage(
    vesk::Message const& message, bool copied, bool exportedToTextFile, bool exportedToPdfFile, bool printed)
{
    const MessageReader reader(message);
    if (!reader.permission(MessageProxy::ViewMessageContents)) {
        return false;
    }
    const std::pair<bool, MessageProxy::Permission> uses[] = {
        {copied, MessageProxy::CopyMessageContentsToClipboard},
        {exportedToTextFile, MessageProxy::ExportMessageContentsToTextFile},
        {exportedToPdfFile, MessageProxy::ExportMessageContentsToPdfFile},
        {printed, MessageProxy::PrintMessageContents}};
    for (auto const& use : uses) {
        if (use.first && !reader.permission(use.second)) {
            return false;
        }
    }
    return true;
}
