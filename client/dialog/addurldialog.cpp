#include "dialog/addurldialog.h"

#include "gui/lib/url.h"

#include <QIcon>
#include <QLineEdit>
#include <QPushButton>

namespace {
int const MaximumUrlLength = 2000;
int const MaximumDescriptionLength = 256;
int const MinimumWidth = 400;
} // namespace

AddUrlDialog::AddUrlDialog(QWidget* parent)
    : QDialog(parent)
    , m_form(*this, {tr("Url:"), tr("UrlDescription:"), QObject::tr("Ok"), QObject::tr("Cancel")})
{
    m_form.nameLineEdit()->setMaxLength(MaximumUrlLength);
    m_form.nameLineEdit()->setText(QStringLiteral("https://"));
    m_form.descriptionLineEdit()->setMaxLength(MaximumDescriptionLength);
    m_form.okPushButton()->setEnabled(false);
    m_form.okPushButton()->setDefault(true);
    // Only the user's edits, not setText() above, can enable OK.
    connect(m_form.nameLineEdit(), &QLineEdit::textEdited, this, &AddUrlDialog::urlEdited);

    setWindowTitle(QDialog::tr("AddUrlDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/compass.png")));
    setMinimumWidth(MinimumWidth);
}

QString AddUrlDialog::getUrl() const
{
    return m_form.nameLineEdit()->text();
}

QString AddUrlDialog::getUrlDescription() const
{
    return m_form.descriptionLineEdit()->text();
}

void AddUrlDialog::urlEdited(QString const& text)
{
    m_form.okPushButton()->setEnabled(Url(text).isSecure());
}
