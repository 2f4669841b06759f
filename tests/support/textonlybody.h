#ifndef QUORVANE_TESTS_SUPPORT_TEXTONLYBODY_H
#define QUORVANE_TESTS_SUPPORT_TEXTONLYBODY_H

#include "support/nestedmarkup.h"

#include <QLabel>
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

// Whether a reader or editor shows, over its text, the line that says that
// its body is shown as its text only.
inline bool ShowsTextOnlyNotice(QWidget const* reader)
{
    QLabel const* const notice = reader->findChild<QLabel*>(QStringLiteral("textOnlyNotice"));
    return notice && notice->isVisible() && !notice->text().isEmpty();
}

} // namespace testsupport

#endif
