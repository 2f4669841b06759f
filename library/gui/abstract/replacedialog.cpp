/*
 * Adds replacing to the search dialog. Replace turns the text edit's current selection into one
 * TextReplacement, while Replace All hands searchAll() a callback that builds one from the matches
 * found. Both pass it to make(), which runs the edit with the buttons off and reports whether it
 * was made. As the dialog can be destroyed during that call, both go on to use its members only
 * when it returns true.
 */
#include "gui/abstract/replacedialog.h"

#include "gui/abstract/replacementedit.h"
#include "gui/abstract/textreplacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

ReplaceDialog::ReplaceDialog(QTextEdit& textEdit, QWidget* parent, EditMaker makeEdit)
    : SearchDialog(textEdit, parent)
    , m_makeEdit(makeEdit ? std::move(makeEdit) : ReplacementEdit::MakingAtOnce(textEdit))
    , m_replaceWithLabel(new QLabel(tr("ReplaceWith"), this))
    , m_replacePushButton(new QPushButton(tr("Replace"), this))
    , m_replaceAllPushButton(new QPushButton(tr("ReplaceAll"), this))
    , m_replaceTextLineEdit(new QLineEdit(this))
{
    // The base constructor neither builds the layout nor calls connectSignals(), so both happen
    // here, once the widgets of both classes exist.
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
    QTextCursor const selection = m_textEdit.textCursor();
    if (!selection.hasSelection()) {
        return;
    }
    int const start = selection.selectionStart();
    // One start and one length: a selection from 5 to 9 gives {5} and 4.
    TextReplacement const replacing(*m_textEdit.document(), {start}, selection.selectionEnd() - start,
                                    m_replaceTextLineEdit->text());
    if (make(replacing)) {
        QTextCursor end(m_textEdit.document());
        end.setPosition(replacing.end());
        m_textEdit.setTextCursor(end);
    }
}

void ReplaceDialog::replaceAll()
{
    if (m_findTextLineEdit->text().isEmpty() || m_textEdit.isReadOnly()) {
        return;
    }
    // Copied now because the entry stays editable during a long search: what is typed meanwhile
    // does not alter this replacement.
    QString const replacement = m_replaceTextLineEdit->text();
    searchAll(replacement, [this, replacement] { replaceFound(replacement); });
}

void ReplaceDialog::replaceFound(QString const& replacement)
{
    // The right to change the text may have ended while the search ran.
    if (m_textEdit.isReadOnly()) {
        return;
    }
    bool const found = !m_search->matches().isEmpty();
    QTextCursor end(m_textEdit.document());
    if (found) {
        TextReplacement const replacing(*m_textEdit.document(), m_search->matches(), m_search->length(), replacement);
        if (!make(replacing)) {
            return;
        }
        end.setPosition(replacing.end());
    }
    m_textEdit.setTextCursor(end);
    if (found) {
        m_textEdit.ensureCursorVisible();
    }
}

bool ReplaceDialog::make(TextReplacement const& replacing)
{
    // Make() may run an event loop in which the dialog is destroyed. The pointer is then null, and
    // returning false at once keeps setChanging() here, and the callers after it, off a destroyed
    // object.
    QPointer<ReplaceDialog> const self(this);
    setChanging(true);
    bool const made = ReplacementEdit::Make(replacing, m_textEdit, m_makeEdit, *this);
    if (!self) {
        return false;
    }
    setChanging(false);
    return made;
}
