#ifndef QUORVANE_TESTS_SUPPORT_NESTEDMARKUP_H
#define QUORVANE_TESTS_SUPPORT_NESTEDMARKUP_H

#include <QString>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

namespace testsupport {

// A body of a few hundred bytes whose tables nest `depth` deep around
// `inner`: laid out as it stands, thirty levels would take hours.
inline QString NestedTables(int depth, QString const& inner)
{
    QString html;
    for (int i = 0; i < depth; ++i) {
        html += QStringLiteral("<table><tr><td>");
    }
    html += inner;
    for (int i = 0; i < depth; ++i) {
        html += QStringLiteral("</td></tr></table>");
    }
    return html;
}

// How deeply the tables of a document nest within the frame. Frames that are
// no tables (the reader adds an empty one after a picture) are not counted.
inline int TablesWithin(QTextFrame const* frame)
{
    int depth = 0;
    for (QTextFrame const* const child : frame->childFrames()) {
        int const table = qobject_cast<QTextTable const*>(child) ? 1 : 0;
        depth = std::max(depth, table + TablesWithin(child));
    }
    return depth;
}

inline int TableDepth(QTextDocument const& document)
{
    return TablesWithin(document.rootFrame());
}

} // namespace testsupport

#endif
