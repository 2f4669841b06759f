#ifndef QUORVANE_CORE_PROXY_MESSAGEWRITER_H
#define QUORVANE_CORE_PROXY_MESSAGEWRITER_H

#include "core/proxy/messageproxy.h"

#include "message.pb.h"

#include <string>

class MessageReader;

// Writing view over one internal message. It owns nothing; the record must
// outlive the writer. Every setter marks its field present, 0 and the empty
// text included, so that it goes on the wire.
class MessageWriter : public MessageProxy
{
public:
    explicit MessageWriter(vesk::Message& message);
    ~MessageWriter() override;

    // Replaces the whole record with a copy of the reader's record: a field
    // absent there becomes absent here.
    MessageWriter& operator=(MessageReader const& source);

    void setMessageId(unsigned messageId);
    void setMessageUserId(unsigned userId);
    void setMessageParentId(unsigned parentId);
    void setMessageFolderId(unsigned folderId);
    void setSubject(std::string const& subject);
    void setDescription(std::string const& description);
    void setText(std::string const& text);
    void setTextFormat(MessageProxy::TextFormat format);
    // Sets or clears one permission bit; attaches a descriptor to a message
    // that has none. An index above 31 throws before anything changes.
    void setPermission(MessageProxy::Permission n, bool value);
    // Takes one of the four enumerators only.
    void setParentRelation(vesk::Message_rfield relation);
    // Sets or clears the active bit; the other bits of the word stay.
    void setActive(bool value);

private:
    vesk::Message* m_message;
};

#endif // QUORVANE_CORE_PROXY_MESSAGEWRITER_H
