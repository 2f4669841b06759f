#ifndef QUORVANE_TESTS_FUZZ_FUZZINPUT_H
#define QUORVANE_TESTS_FUZZ_FUZZINPUT_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The layouts of the fuzz inputs, shared by the targets that read them and
// the seed maker that writes them.
namespace fuzzinput {

// The session key every sealed input is sealed under.
const std::array<unsigned char, 16> SessionKey = {0x3c, 0x91, 0x0e, 0x5a, 0xd7, 0x22, 0x68, 0xb4,
                                                  0x1f, 0xe3, 0x47, 0x8d, 0x06, 0xca, 0x75, 0x19};

// The user the server component's replies are read for, and the session
// that the header of the log-on reply names.
const std::uint32_t UserId = 7;
const std::uint32_t SessionId = 0x2f1;

// A sealed body: IV (16 bytes), tag (16 bytes), then the ciphertext.
const std::size_t SealedIvecOffset = 0;
const std::size_t SealedAtagOffset = 16;
const std::size_t SealedCodeOffset = 32;

// A server reply input: one byte naming the reply, then its parts, each as
// a two-byte little-endian length and that many bytes.
enum class ReplyKind : std::uint8_t
{
    LogOn, // the log-on reply, then the log-on request it answers
    SelectMessage, // the select message reply, then one recipient row
                   // select reply for each row looked up
    UpdateRecipient, // a recipient row update reply
    DeleteRecipient, // a recipient row delete reply
    Count
};

// A document browser input: one byte naming the reply, then the request
// the reply echoes, the reply, and the window's current folder id as four
// little-endian bytes (an empty part: the window has no current folder).
enum class BrowserReplyKind : std::uint8_t
{
    Folders,
    Documents,
    GroupKeys,
    Users,
    FolderKeys,
    DocumentKeys,
    InsertFolder,
    InsertDocument,
    MoveFolder,
    MoveDocument,
    RenameFolder,
    RenameDocument,
    DeleteFolder,
    DeleteDocument,
    UpdateDocumentKey,
    Count
};

// A key list input: one byte naming what is read, then the key list reply
// and, for an update, the update request another window's opening echoes.
enum class KeyListReplyKind : std::uint8_t
{
    DocumentKeys,
    FolderKeys,
    UpdateDocumentKey, // the document key list, then the echoed update
    Count
};

// A message browser input: one byte naming the reply, then the request the
// reply echoes, the reply, and what the window lists: one byte (0 all
// messages, 1 messages filed in no folder, 2 one folder; taken modulo 3)
// and the folder id as four little-endian bytes (a shorter part: all
// messages).
enum class MessageReplyKind : std::uint8_t
{
    MessageFolders,
    Messages,
    InsertMessageFolder,
    InsertMessage,
    UpdateMessageFolder,
    DeleteMessageFolder,
    DeleteMessage,
    MoveMessage,
    UpdateMessage,
    Count
};

inline std::string FolderIdPart(std::uint32_t folderId)
{
    std::string part;
    for (int shift = 0; shift < 32; shift += 8) {
        part.push_back(static_cast<char>((folderId >> shift) & 0xFF));
    }
    return part;
}

inline void AppendPart(std::string& input, std::string const& part)
{
    std::size_t const length = part.size() < 0xFFFF ? part.size() : 0xFFFF;
    input.push_back(static_cast<char>(length & 0xFF));
    input.push_back(static_cast<char>(length >> 8));
    input.append(part, 0, length);
}

// Hands out the parts of a server reply input in order; a part cut short
// by the end of the input is what is left of it.
class Parts
{
public:
    Parts(std::uint8_t const* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool atEnd() const { return m_offset >= m_size; }

    std::string next()
    {
        if (m_size - m_offset < 2) {
            m_offset = m_size;
            return std::string();
        }
        std::size_t length = m_data[m_offset] | (std::size_t(m_data[m_offset + 1]) << 8);
        m_offset += 2;
        if (length > m_size - m_offset) {
            length = m_size - m_offset;
        }
        std::string part(reinterpret_cast<char const*>(m_data + m_offset), length);
        m_offset += length;
        return part;
    }

private:
    std::uint8_t const* const m_data;
    std::size_t const m_size;
    std::size_t m_offset = 0;
};

} // namespace fuzzinput

#endif // QUORVANE_TESTS_FUZZ_FUZZINPUT_H
