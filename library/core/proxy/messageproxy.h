#ifndef QUORVANE_CORE_PROXY_MESSAGEPROXY_H
#define QUORVANE_CORE_PROXY_MESSAGEPROXY_H

// Names of the permission bits and body formats of an internal message.
class MessageProxy
{
public:
    // Bits of the descriptor's `permissions`: what the readers of a message
    // may do with its content. Indexes 1 and 2 are nameless and set on every
    // new message.
    enum Permission : unsigned
    {
        ViewMessageContents = 0,
        CopyMessageContentsToClipboard = 3,
        ExportMessageContentsToTextFile = 4,
        ExportMessageContentsToPdfFile = 5,
        PrintMessageContents = 6,
        SearchMessageContents = 7,
        Reply = 8,
        ReplyAll = 9,
        Forward = 10
    };

    // Values of `message_body_format`; the client writes only the rich text
    // format 0.
    enum TextFormat : unsigned
    {
        RichText = 0
    };

    MessageProxy() = default;
    virtual ~MessageProxy() = default;
};

#endif // QUORVANE_CORE_PROXY_MESSAGEPROXY_H
