#ifndef QUORVANE_CLIENT_EDITOR_MESSAGEVIEWER_H
#define QUORVANE_CLIENT_EDITOR_MESSAGEVIEWER_H

#include "message.pb.h"

#include <QPointer>
#include <QString>

#include <utility>

class TextReader;

// Shows a message with the chain of messages it answers, as one rich text:
// the message first, then the messages above it in the server's order,
// separated by rules. Only messages whose authors allow them to be viewed
// are shown, and of those only the ones that also allow every use the
// caller names: copied to the clipboard, exported to a text file, exported
// to a PDF file, printed. The chain is fetched in a direct exchange, and
// the To and Cc recipients of the messages shown in two more, however long
// the chain (SelectRecipients).
//
// The windows that show chains inherit it and lay out m_messageReader, which
// is created without a parent; once laid out, the window owns it.
class MessageViewer
{
public:
    MessageViewer();
    virtual ~MessageViewer();

    MessageViewer(MessageViewer const&) = delete;
    MessageViewer& operator=(MessageViewer const&) = delete;

    // Replaces what the reader shows with the whole chain.
    void displayMessageChain(
        vesk::Message const& message, bool copied, bool exportedToTextFile, bool exportedToPdfFile, bool printed);

    // The whole chain, and the chain above the message without the message
    // itself. When the messages above could not be fetched, both texts end
    // in a line that says so.
    std::pair<QString, QString> getMessageChain(
        vesk::Message const& message, bool copied, bool exportedToTextFile, bool exportedToPdfFile, bool printed);

    // True when the message may be viewed and allows every use named.
    static bool canDisplayMessage(
        vesk::Message const& message, bool copied, bool exportedToTextFile, bool exportedToPdfFile, bool printed);

protected:
    // Shows, in place of the chain, only the line that says that the
    // messages above could not be read.
    void displayChainLookUpFailed();

    TextReader* const m_messageReader;

private:
    // Watches the reader so that one never laid out is not leaked.
    QPointer<TextReader> const m_unownedReader;
};

#endif
