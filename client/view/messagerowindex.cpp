/*
 * Keeps pairs of message id and row in one vector sorted by id, so that a lookup is a binary
 * search and a bulk insertion sorts only the new rows before one merge.
 */
#include "view/messagerowindex.h"

#include "gui/log/logger.h"

#include <algorithm>
#include <iterator>

namespace {

bool IdBefore(MessageRowIndex::Entry const& row, std::uint32_t messageId)
{
    return row.first < messageId;
}

} // namespace

TreeItem* MessageRowIndex::find(std::uint32_t messageId) const
{
    auto const row = std::lower_bound(m_rows.begin(), m_rows.end(), messageId, IdBefore);
    return row != m_rows.end() && row->first == messageId ? row->second : nullptr;
}

void MessageRowIndex::add(std::vector<Entry> rows)
{
    std::sort(rows.begin(), rows.end());
    auto const middle = m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    // Both runs are sorted by now, so one merge is enough: ids 2, 7 followed by 3, 5 become 2, 3,
    // 5, 7.
    std::inplace_merge(m_rows.begin(), middle, m_rows.end());
    QUORVANE_ASSERT(std::adjacent_find(m_rows.begin(), m_rows.end(),
                                       [](Entry const& row, Entry const& next) { return row.first == next.first; })
                    == m_rows.end());
}

void MessageRowIndex::remove(std::uint32_t messageId)
{
    auto const row = std::lower_bound(m_rows.begin(), m_rows.end(), messageId, IdBefore);
    if (row != m_rows.end() && row->first == messageId) {
        m_rows.erase(row);
    }
}

void MessageRowIndex::clear()
{
    // Assigning a new vector lets go of the old block, whose capacity clear() would keep.
    m_rows = std::vector<Entry>();
}
