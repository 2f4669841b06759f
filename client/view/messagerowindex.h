#ifndef QUORVANE_CLIENT_VIEW_MESSAGEROWINDEX_H
#define QUORVANE_CLIENT_VIEW_MESSAGEROWINDEX_H

#include <cstdint>
#include <utility>
#include <vector>

class TreeItem;

// The rows of a message list by their message's id, in one block sorted by
// id: a listing of a hundred thousand messages finds each row without a
// node per message to make, and to free again at the next listing.
class MessageRowIndex
{
public:
    using Entry = std::pair<std::uint32_t, TreeItem*>;

    // The row of the message; null when it has none.
    TreeItem* find(std::uint32_t messageId) const;
    // Rows of messages that have none yet, each message once.
    void add(std::vector<Entry> rows);
    void remove(std::uint32_t messageId);
    void clear();

private:
    std::vector<Entry> m_rows;
};

#endif // QUORVANE_CLIENT_VIEW_MESSAGEROWINDEX_H
