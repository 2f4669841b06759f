/*
 * Runs a TextReplacement through an edit maker and turns a refusal or an early failure into a
 * warning box. Make() passes the maker a callback that works on whichever document its cursor
 * belongs to, and notes when that is the one on display. The note decides whether an exception is
 * reported here or passed on.
 */
#include "gui/abstract/replacementedit.h"

#include "gui/abstract/modalchild.h"
#include "gui/abstract/textreplacement.h"
#include "gui/lib/failurereason.h"

#include <QMessageBox>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>

#include <exception>

namespace {

void TellNotMade(QWidget& over, QString const& text)
{
    ModalChild<QMessageBox> box(
        new QMessageBox(QMessageBox::Warning, ReplacementEdit::tr("ChangeNotMade"), QString(), QMessageBox::Ok, &over));
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box.exec();
}

} // namespace

EditMaker ReplacementEdit::MakingAtOnce(QTextEdit& textEdit)
{
    return [&textEdit](qint64, DocumentEdit const& edit, ChangedText) {
        QTextCursor cursor(textEdit.document());
        EditBlock const block(cursor);
        edit(cursor);
        return true;
    };
}

bool ReplacementEdit::Make(TextReplacement const& replacing,
                           QTextEdit& textEdit,
                           EditMaker const& makeEdit,
                           QWidget& dialog)
{
    if (!replacing.fits()) {
        TellNotMade(dialog, tr("ResultTooLong"));
        return false;
    }
    QPointer<QWidget> const over(&dialog);
    QTextDocument const* const shown = textEdit.document();
    bool touched = false;
    try {
        return makeEdit(
            replacing.changedUnits(),
            [&replacing, shown, &touched](QTextCursor& cursor) {
                // The texts are made before touched is set, so a failure while making them still
                // counts as nothing changed. Once true, touched stays true even if the edit runs
                // again on another document.
                QVector<QString> const texts = replacing.textsIn(*cursor.document());
                touched = touched || cursor.document() == shown;
                replacing.apply(cursor, texts);
            },
            replacing.changed());
    } catch (std::exception const& error) {
        if (touched) {
            throw;
        }
        qWarning("%s",
                 qUtf8Printable(QStringLiteral("A replacement failed before the text was changed: %1")
                                    .arg(QString::fromUtf8(error.what()))));
        // Null if the dialog was destroyed during makeEdit; the logged warning is then the sole
        // report.
        if (over) {
            TellNotMade(*over, tr("ChangeFailed").arg(FailureReason::Of(error)));
        }
        return false;
    }
}
