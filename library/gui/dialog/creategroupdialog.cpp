#include "gui/dialog/creategroupdialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

int const MinimumWidth = 300;
int const SeparatorMinimumHeight = 10;

} // namespace

CreateGroupDialog::CreateGroupDialog(QWidget* parent)
    : QDialog(parent)
    , m_nameLabel(new QLabel(tr("GroupName"), this))
    , m_descriptionLabel(new QLabel(tr("GroupDescription"), this))
    , m_nameLineEdit(new QLineEdit(this))
    , m_descriptionLineEdit(new QLineEdit(this))
    , m_okPushButton(new QPushButton(tr("Ok"), this))
    , m_cancelPushButton(new QPushButton(tr("Cancel"), this))
{
    setWindowTitle(QDialog::tr("CreateGroupDialogWindowTitle"));
    setWindowIcon(QIcon(":icons/32x32/users_add.png"));
    setMinimumWidth(MinimumWidth);

    m_nameLabel->setBuddy(m_nameLineEdit);
    m_descriptionLabel->setBuddy(m_descriptionLineEdit);

    QFrame* const separator = new QFrame(this);
    separator->setFrameStyle(QFrame::HLine | QFrame::Raised);
    separator->setMinimumHeight(SeparatorMinimumHeight);

    QGridLayout* const fields = new QGridLayout;
    fields->addWidget(m_nameLabel, 0, 0);
    fields->addWidget(m_nameLineEdit, 0, 1);
    fields->addWidget(m_descriptionLabel, 1, 0);
    fields->addWidget(m_descriptionLineEdit, 1, 1);

    QHBoxLayout* const buttons = new QHBoxLayout;
    buttons->addWidget(m_okPushButton);
    buttons->addStretch();
    buttons->addWidget(m_cancelPushButton);

    QVBoxLayout* const layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(separator);
    layout->addLayout(buttons);

    connect(m_okPushButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelPushButton, &QPushButton::clicked, this, &QDialog::reject);
}

CreateGroupDialog::~CreateGroupDialog() = default;

QString CreateGroupDialog::getGroupName() const
{
    return m_nameLineEdit->text().trimmed();
}

QString CreateGroupDialog::getGroupDescription() const
{
    return m_descriptionLineEdit->text().trimmed();
}

void CreateGroupDialog::setNameText(QString const& text)
{
    m_nameLineEdit->setText(text);
}

void CreateGroupDialog::setDescriptionText(QString const& text)
{
    m_descriptionLineEdit->setText(text);
}
