#include "dialog/addurldialog.h"

#include "gui/lib/url.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
int const MaximumUrlLength = 2000;
int const MaximumDescriptionLength = 256;
int const MinimumLineHeight = 10;
int const MinimumWidth = 400;
} // namespace

AddUrlDialog::AddUrlDialog(QWidget* parent)
    : QDialog(parent)
    , m_urlLabel(new QLabel(tr("Url:"), this))
    , m_urlDescriptionLabel(new QLabel(tr("UrlDescription:"), this))
    , m_urlLineEdit(new QLineEdit(this))
    , m_urlDescriptionLineEdit(new QLineEdit(this))
    , m_okPushButton(new QPushButton(QObject::tr("Ok"), this))
    , m_cancelPushButton(new QPushButton(QObject::tr("Cancel"), this))
    , m_line(new QFrame(this))
{
    m_urlLabel->setBuddy(m_urlLineEdit);
    m_urlDescriptionLabel->setBuddy(m_urlDescriptionLineEdit);

    m_urlLineEdit->setMaxLength(MaximumUrlLength);
    m_urlLineEdit->setText(QStringLiteral("https://"));
    m_urlDescriptionLineEdit->setMaxLength(MaximumDescriptionLength);

    m_okPushButton->setEnabled(false);
    m_okPushButton->setDefault(true);
    connect(m_okPushButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelPushButton, &QPushButton::clicked, this, &QDialog::reject);
    // Only the user's edits, not setText() above, can enable OK.
    connect(m_urlLineEdit, &QLineEdit::textEdited, this, &AddUrlDialog::urlEdited);

    m_line->setFrameStyle(QFrame::HLine | QFrame::Raised);
    m_line->setMinimumHeight(MinimumLineHeight);

    setWindowTitle(QDialog::tr("AddUrlDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/compass.png")));
    setMinimumWidth(MinimumWidth);

    QGridLayout* const fields = new QGridLayout;
    fields->addWidget(m_urlLabel, 0, 0);
    fields->addWidget(m_urlLineEdit, 0, 1);
    fields->addWidget(m_urlDescriptionLabel, 1, 0);
    fields->addWidget(m_urlDescriptionLineEdit, 1, 1);

    QHBoxLayout* const buttons = new QHBoxLayout;
    buttons->addWidget(m_okPushButton);
    buttons->addStretch();
    buttons->addWidget(m_cancelPushButton);

    QVBoxLayout* const layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_line);
    layout->addLayout(buttons);
}

QString AddUrlDialog::getUrl() const
{
    return m_urlLineEdit->text();
}

QString AddUrlDialog::getUrlDescription() const
{
    return m_urlDescriptionLineEdit->text();
}

void AddUrlDialog::urlEdited(QString const& text)
{
    m_okPushButton->setEnabled(Url(text).isSecure());
}
