/*
 * Builds a two-field form straight onto a dialog that the caller supplies. The constructor makes
 * the widgets as children of the dialog, installs the layout and wires the buttons to the dialog
 * itself. The form keeps only pointers to the two fields and the OK button, so its methods may be
 * called only while the dialog lives.
 */
#include "gui/dialog/namedescriptionform.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

int const SeparatorMinimumHeight = 10;

} // namespace

NameDescriptionForm::NameDescriptionForm(QDialog& dialog, Texts const& texts)
    : m_nameLineEdit(new QLineEdit(&dialog))
    , m_descriptionLineEdit(new QLineEdit(&dialog))
    , m_okPushButton(new QPushButton(texts.ok, &dialog))
{
    QLabel* const nameLabel = new QLabel(texts.nameLabel, &dialog);
    QLabel* const descriptionLabel = new QLabel(texts.descriptionLabel, &dialog);
    QPushButton* const cancelPushButton = new QPushButton(texts.cancel, &dialog);

    // A mnemonic in the label's text moves the focus to its buddy.
    nameLabel->setBuddy(m_nameLineEdit);
    descriptionLabel->setBuddy(m_descriptionLineEdit);

    QFrame* const separator = new QFrame(&dialog);
    separator->setFrameStyle(QFrame::HLine | QFrame::Raised);
    separator->setMinimumHeight(SeparatorMinimumHeight);

    // Made without a parent: the outer layout takes it over in addLayout below.
    QGridLayout* const fields = new QGridLayout;
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(m_nameLineEdit, 0, 1);
    fields->addWidget(descriptionLabel, 1, 0);
    fields->addWidget(m_descriptionLineEdit, 1, 1);

    QHBoxLayout* const buttons = new QHBoxLayout;
    buttons->addWidget(m_okPushButton);
    buttons->addStretch();
    buttons->addWidget(cancelPushButton);

    // Becomes the dialog's layout at once, so the dialog must not have one yet: Qt refuses a
    // second.
    QVBoxLayout* const layout = new QVBoxLayout(&dialog);
    layout->addLayout(fields);
    layout->addWidget(separator);
    layout->addLayout(buttons);

    QObject::connect(m_okPushButton, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancelPushButton, &QPushButton::clicked, &dialog, &QDialog::reject);
}

QString NameDescriptionForm::name() const
{
    // Trimmed on reading only: the field keeps what was typed, and a text of blanks alone comes
    // back empty.
    return m_nameLineEdit->text().trimmed();
}

QString NameDescriptionForm::description() const
{
    return m_descriptionLineEdit->text().trimmed();
}

void NameDescriptionForm::setName(QString const& text)
{
    m_nameLineEdit->setText(text);
}

void NameDescriptionForm::setDescription(QString const& text)
{
    m_descriptionLineEdit->setText(text);
}

QLineEdit* NameDescriptionForm::nameLineEdit() const
{
    return m_nameLineEdit;
}

QLineEdit* NameDescriptionForm::descriptionLineEdit() const
{
    return m_descriptionLineEdit;
}

QPushButton* NameDescriptionForm::okPushButton() const
{
    return m_okPushButton;
}
