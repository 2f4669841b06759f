#ifndef QUORVANE_TESTS_SUPPORT_TEXTONLYBODY_H
#define QUORVANE_TESTS_SUPPORT_TEXTONLYBODY_H

#include "gui/abstract/textdocument.h"
#include "gui/body/boundedbody.h"
#include "support/nestedmarkup.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QWidget>
#include <QtTest>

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

// Rows of bodies within the budget, each with what the editor makes of it,
// which is how it is stored once saved (columns "body" and "saved"): a body
// is shown as a plain document reads it, and a body the editor wrote comes
// back as it was written. `name` stands in bold in the table's body.
inline void AddBodiesSavedAsShown(QString const& name)
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("saved");

    auto const asRead = [](QString const& html) {
        TextDocument document(nullptr);
        document.setHtml(html);
        return document.toHtml("utf-8");
    };
    QString const paragraphs = "<p>Hello world</p><p>" + QString("lorem ipsum dolor sit amet ").repeated(2000) + "</p>";
    QString const table = "<p>Hello <b>" + name
        + "</b></p><table border=\"1\"><tr><td>a1</td><td><ul><li>item</li></ul></td></tr></table><p "
          "align=\"center\" style=\"-qt-block-indent:1;\">End</p>";
    QString const nested = NestedTables(bodygate::MaximumTableDepth, "Deepest words");
    QTest::newRow("ordinary paragraphs") << paragraphs << asRead(paragraphs);
    QTest::newRow("a table with a list") << table << asRead(table);
    QTest::newRow("tables at the nesting bound") << nested << asRead(nested);
    QTest::newRow("written by the editor") << asRead(table) << asRead(table);
}

} // namespace testsupport

#endif
