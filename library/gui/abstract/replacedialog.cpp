#include "gui/abstract/replacedialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

ReplaceDialog::ReplaceDialog(QTextEdit& textEdit, QWidget* parent)
    : SearchDialog(textEdit, parent)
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
    forEachMatch([this]() {
        QTextCursor cursor = m_textEdit.textCursor();
        cursor.insertText(m_replaceTextLineEdit->text());
        // The next search starts after the inserted text, so a replacement
        // that holds the text searched for is not matched again.
        m_textEdit.setTextCursor(cursor);
    });
}
