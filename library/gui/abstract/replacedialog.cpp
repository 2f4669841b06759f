#include "gui/abstract/replacedialog.h"

#include "gui/abstract/textreplacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// A plain text edit takes every edit, in one undo step.
EditMaker MakingAtOnce(QTextEdit& textEdit)
{
    return [&textEdit](qint64, DocumentEdit const& edit) {
        QTextCursor cursor(textEdit.document());
        cursor.beginEditBlock();
        edit(cursor);
        cursor.endEditBlock();
        return true;
    };
}

} // namespace

ReplaceDialog::ReplaceDialog(QTextEdit& textEdit, QWidget* parent, EditMaker makeEdit)
    : SearchDialog(textEdit, parent)
    , m_makeEdit(makeEdit ? std::move(makeEdit) : MakingAtOnce(textEdit))
    , m_replaceWithLabel(new QLabel(tr("ReplaceWith"), this))
    , m_replacePushButton(new QPushButton(tr("Replace"), this))
    , m_replaceAllPushButton(new QPushButton(tr("ReplaceAll"), this))
    , m_replaceTextLineEdit(new QLineEdit(this))
{
    initializeLayout();
    connectSignals();
    connect(m_replacePushButton, &QPushButton::clicked, this, &ReplaceDialog::replace);
    connect(m_replaceAllPushButton, &QPushButton::clicked, this, &ReplaceDialog::replaceAll);
}

void ReplaceDialog::initializeLayout()
{
    QVBoxLayout* const framedBlock = new QVBoxLayout;
    framedBlock->addLayout(createEntryRow(m_findWhatLabel, m_findTextLineEdit, m_findPushButton, m_findAllPushButton));
    framedBlock->addWidget(createSunkenLine());
    framedBlock->addLayout(
        createEntryRow(m_replaceWithLabel, m_replaceTextLineEdit, m_replacePushButton, m_replaceAllPushButton));
    layOut(framedBlock, tr("ReplaceDialogWindowTitle"), QStringLiteral(":icons/32x32/find_replace.png"));
}

void ReplaceDialog::setSearching(bool searching)
{
    SearchDialog::setSearching(searching);
    m_replacePushButton->setEnabled(!searching);
    m_replaceAllPushButton->setEnabled(!searching);
}

void ReplaceDialog::replace()
{
    if (m_findTextLineEdit->text().isEmpty() || m_textEdit.isReadOnly()) {
        return;
    }
    QTextCursor cursor = m_textEdit.textCursor();
    if (cursor.hasSelection()) {
        cursor.insertText(m_replaceTextLineEdit->text());
        m_textEdit.setTextCursor(cursor);
    }
}

void ReplaceDialog::replaceAll()
{
    if (m_findTextLineEdit->text().isEmpty() || m_textEdit.isReadOnly()) {
        return;
    }
    QString const replacement = m_replaceTextLineEdit->text();
    searchAll(replacement, [this, replacement] { replaceFound(replacement); });
}

void ReplaceDialog::replaceFound(QString const& replacement)
{
    // The right to change the text may have ended while the search ran.
    if (m_textEdit.isReadOnly()) {
        return;
    }
    QVector<int> const& matches = m_search->matches();
    QTextCursor end(m_textEdit.document());
    if (!matches.isEmpty()) {
        TextReplacement const replacing(*m_textEdit.document(), matches, m_search->length(), replacement);
        // The dialog may go while an editor measures the result.
        if (!m_makeEdit(replacing.insertedUnits(), [&replacing](QTextCursor& cursor) { replacing.apply(cursor); })) {
            return;
        }
        end.setPosition(replacing.end());
    }
    m_textEdit.setTextCursor(end);
    if (!matches.isEmpty()) {
        m_textEdit.ensureCursorVisible();
    }
}
