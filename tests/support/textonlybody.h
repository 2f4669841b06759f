#ifndef QUORVANE_TESTS_SUPPORT_TEXTONLYBODY_H
#define QUORVANE_TESTS_SUPPORT_TEXTONLYBODY_H

#include "gui/abstract/textdocument.h"
#include "gui/body/boundedbody.h"
#include "support/nestedmarkup.h"

#include <QAbstractScrollArea>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace testsupport {

// A body within the nesting bound that would hold a window for many
// seconds if it were laid out as it stands: `lead`, then some 256 KB of
// words, all inside eight nested tables. Its estimate is far over the
// budget (bodygate::FarOverBudget), so the readers and editors show it as
// its text only at once, without measuring it.
inline QString OverBudgetBody(QString const& lead)
{
    QString const words = QStringLiteral("lorem ipsum dolor sit amet ");
    return NestedTables(8, lead + QLatin1Char(' ') + words.repeated(256 * 1024 / words.size()));
}

// Waits until the body given to a reader or editor over a TextDocument is
// in its final form: no longer being measured, and shown formatted or as
// its text only, all of the text that goes in in. The measurement runs in
// the layout probe; the wait is long, for a loaded machine, and a body
// meant to come back formatted is far inside the probe's limits.
inline bool WaitForBodyForm(QAbstractScrollArea const* reader, int timeoutMs = 60000)
{
    QTextEdit const* const edit = qobject_cast<QTextEdit const*>(reader);
    TextDocument const* const document = edit ? qobject_cast<TextDocument const*>(edit->document()) : nullptr;
    if (!document) {
        return false;
    }
    QPointer<TextDocument const> const watched(document);
    auto const final = [watched] {
        return watched && watched->form() != TextDocument::BodyForm::Pending && watched->isTextPut();
    };
    if (final()) {
        return true;
    }
    // The event loop runs all the while, never sleeping between turns: a
    // text goes in a piece at each turn.
    QEventLoop loop;
    // Looked at once the change is done: a form changes before its text goes
    // in.
    auto const checkLater = [&loop, &final] {
        QMetaObject::invokeMethod(
            &loop,
            [&loop, &final] {
                if (final()) {
                    loop.quit();
                }
            },
            Qt::QueuedConnection);
    };
    QObject::connect(document, &TextDocument::formChanged, &loop, checkLater);
    QObject::connect(document, &TextDocument::textPut, &loop, checkLater);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return final();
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
    QWidget const* const notice = reader->findChild<QWidget*>(QStringLiteral("textOnlyNotice"));
    QLabel const* const line = notice ? notice->findChild<QLabel*>(QStringLiteral("textOnlyLine")) : nullptr;
    if (!line || !notice->isVisible() || line->text().isEmpty()) {
        return false;
    }
    QRect const place = PlaceIn(reader, notice);
    QScrollBar const* const bar = reader->verticalScrollBar();
    return !place.intersects(PlaceIn(reader, reader->viewport()))
        && !(bar->isVisible() && place.intersects(PlaceIn(reader, bar)));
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
