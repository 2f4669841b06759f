#include "gui/layoutprobe/lineartextlist.h"

#include <QTextBlock>
#include <private/qtextdocument_p.h>
#include <private/qtextobject_p.h>

#include <algorithm>

namespace {

QTextBlockGroupPrivate& GroupOf(QScopedPointer<QObjectData> const& data)
{
    return *static_cast<QTextBlockGroupPrivate*>(data.data());
}

} // namespace

LinearTextList::LinearTextList(QTextDocument* document)
    : QTextList(document)
{
}

void LinearTextList::blockInserted(QTextBlock const& block)
{
    QTextBlockGroupPrivate::BlockList& blocks = GroupOf(d_ptr).blocks;
    blocks.insert(std::lower_bound(blocks.begin(), blocks.end(), block), block);
    markItemsForLayout();
}

void LinearTextList::blockRemoved(QTextBlock const& block)
{
    QTextBlockGroupPrivate::BlockList& blocks = GroupOf(d_ptr).blocks;
    if (blocks.size() <= 1) {
        // Its last item gone, the list goes too, which Qt's own does.
        QTextList::blockRemoved(block);
        return;
    }
    // Found where it stands among the items, which stay in the order of the
    // text while a paragraph is merged into the one before it; looked for
    // item by item only where it is not there.
    auto const found = std::lower_bound(blocks.begin(), blocks.end(), block);
    if (found != blocks.end() && *found == block) {
        blocks.erase(found);
    } else {
        blocks.removeAll(block);
    }
    markItemsForLayout();
}

void LinearTextList::markItemsForLayout()
{
    QTextBlockGroupPrivate& group = GroupOf(d_ptr);
    if (group.blocks.isEmpty()) {
        return;
    }
    // The items are in the order of the text and do not overlap: the
    // stretch from the first to the end of the last covers what Qt would
    // mark item by item, and the document keeps one stretch of all that
    // changed in an edit anyway.
    QTextBlock const& first = group.blocks.first();
    QTextBlock const& last = group.blocks.last();
    group.pieceTable->documentChange(first.position(), last.position() + last.length() - first.position());
}
