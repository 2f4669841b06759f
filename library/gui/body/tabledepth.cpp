/*
 * Measures table nesting by letting Qt parse the markup, then walking the resulting tree of frames
 * recursively.
 */
#include "gui/body/tabledepth.h"

#include "gui/body/resourcelessdocument.h"

#include <QTextFrame>
#include <QTextTable>

namespace bodygate::detail {

namespace {

// How deeply the tables within the frame nest.
int TablesWithin(QTextFrame const* frame)
{
    int depth = 0;
    for (QTextFrame const* const child : frame->childFrames()) {
        // Other frames add nothing but are still searched: a table in a table's cell gives 2, two
        // side by side give 1.
        int const table = qobject_cast<QTextTable const*>(child) ? 1 : 0;
        depth = qMax(depth, table + TablesWithin(child));
    }
    return depth;
}

} // namespace

int TableDepthAsRead(QString const& html)
{
    ResourcelessDocument document;
    document.setHtml(html);
    return TablesWithin(document.rootFrame());
}

} // namespace bodygate::detail
