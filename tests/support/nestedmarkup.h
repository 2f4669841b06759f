#ifndef QUORVANE_TESTS_SUPPORT_NESTEDMARKUP_H
#define QUORVANE_TESTS_SUPPORT_NESTEDMARKUP_H

#include <QString>
#include <QTextDocument>
#include <QTextFrame>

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

// How deeply the tables of a laid-out document nest.
inline int FrameDepth(QTextFrame const* frame)
{
    int depth = 0;
    for (QTextFrame const* const child : frame->childFrames()) {
        depth = std::max(depth, 1 + FrameDepth(child));
    }
    return depth;
}

inline int TableDepth(QTextDocument const& document)
{
    return FrameDepth(document.rootFrame());
}

} // namespace testsupport

#endif
