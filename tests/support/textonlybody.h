#ifndef QUORVANE_TESTS_SUPPORT_TEXTONLYBODY_H
#define QUORVANE_TESTS_SUPPORT_TEXTONLYBODY_H

#include "support/nestedmarkup.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QWidget>

namespace testsupport {

// A body within the nesting bound that would hold a window for seconds if it
// were laid out as it stands: `lead`, then some 64 KB of words, all inside
// eight nested tables. The readers and editors show it as its text only.
inline QString OverBudgetBody(QString const& lead)
{
    QString const words = QStringLiteral("lorem ipsum dolor sit amet ");
    return NestedTables(8, lead + QLatin1Char(' ') + words.repeated(64 * 1024 / words.size()));
}

// The place of a child widget of the reader, in the reader's coordinates.
inline QRect PlaceIn(QWidget const* reader, QWidget const* child)
{
    return QRect(child->mapTo(reader, QPoint(0, 0)), child->size());
}

// Whether a reader or editor shows the line that says that its body is shown
// as its text only, whole: above the text, and beside its scroll bar.
inline bool ShowsTextOnlyNotice(QAbstractScrollArea const* reader)
{
    QLabel const* const notice = reader->findChild<QLabel*>(QStringLiteral("textOnlyNotice"));
    if (!notice || !notice->isVisible() || notice->text().isEmpty()) {
        return false;
    }
    QRect const line = PlaceIn(reader, notice);
    QScrollBar const* const bar = reader->verticalScrollBar();
    return !line.intersects(PlaceIn(reader, reader->viewport()))
        && !(bar->isVisible() && line.intersects(PlaceIn(reader, bar)));
}

} // namespace testsupport

#endif
