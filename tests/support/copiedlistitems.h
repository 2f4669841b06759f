#ifndef QUORVANE_TESTS_SUPPORT_COPIEDLISTITEMS_H
#define QUORVANE_TESTS_SUPPORT_COPIEDLISTITEMS_H

#include "gui/abstract/editedspan.h"

#include <QTextBlock>
#include <QTextDocument>

#include <vector>

namespace testsupport {

// How many paragraphs of each copy made to measure an edit (EditedSpan)
// are items of a list, while it lives.
class CopiedListItems
{
public:
    CopiedListItems()
    {
        EditedSpan::WatchCopies([this](QTextDocument const& copy) {
            int items = 0;
            for (QTextBlock block = copy.begin(); block.isValid(); block = block.next()) {
                items += block.textList() ? 1 : 0;
            }
            m_items.push_back(items);
        });
    }
    ~CopiedListItems() { EditedSpan::WatchCopies(EditedSpan::CopyWatch()); }

    CopiedListItems(CopiedListItems const&) = delete;
    CopiedListItems& operator=(CopiedListItems const&) = delete;

    // For each copy, in the order they were made.
    std::vector<int> const& items() const { return m_items; }

private:
    std::vector<int> m_items;
};

} // namespace testsupport

#endif
