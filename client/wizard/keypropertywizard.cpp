/*
 * Builds the frame shared by the wizards that change one property of a key. SetUpWizard() dresses
 * the wizard and adds the three pages it is given. The introduction fills its text once, on
 * construction, while the confirmation page starts with an empty view and keeps the two names. A
 * derived confirmation page composes its sentence with keySentence() and displays it with
 * showSentence().
 */
#include "wizard/keypropertywizard.h"

#include "wizard/keysummary.h"

#include <QIcon>
#include <QPixmap>
#include <QTextEdit>
#include <QWizard>

namespace keypropertywizard {

namespace {

int const MinimumWidth = 640;
int const MinimumHeight = 480;

} // namespace

void SetUpWizard(QWizard& wizard,
                 QString const& title,
                 char const* icon,
                 QWizardPage* introduction,
                 QWizardPage* selection,
                 QWizardPage* confirmation)
{
    wizard.setWindowTitle(title);
    wizard.setWindowIcon(QIcon(QString::fromLatin1(icon)));
    wizard.setMinimumSize(MinimumWidth, MinimumHeight);
    wizard.setWizardStyle(QWizard::ModernStyle);
    // addPage() hands out rising ids in call order, and QWizard by default steps through the pages
    // by id, so swapping these calls would swap the steps.
    wizard.addPage(introduction);
    wizard.addPage(selection);
    wizard.addPage(confirmation);
}

} // namespace keypropertywizard

KeyPropertyIntroductionWizardPage::KeyPropertyIntroductionWizardPage(QString const& title,
                                                                     QString const& subTitle,
                                                                     char const* icon,
                                                                     QString const& text,
                                                                     QString const& userName,
                                                                     QString const& objectName,
                                                                     QWidget* parent)
    : QWizardPage(parent)
{
    setTitle(title);
    setSubTitle(subTitle);
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(icon)));
    // Both names go into one arg() call, which fills the places in a single pass: a user named
    // "%2" stays "%2" instead of turning into the object name.
    keysummary::AddSummaryView(*this)->setHtml(text.arg(userName.toHtmlEscaped(), objectName.toHtmlEscaped()));
}

KeyPropertyConfirmationWizardPage::KeyPropertyConfirmationWizardPage(
    QString const& objectName, QString const& userName, QString const& title, QString const& subTitle, QWizard* wizard)
    : QWizardPage(wizard)
    , m_objectName(objectName)
    , m_userName(userName)
    , m_textEdit(keysummary::AddSummaryView(*this))
{
    setTitle(title);
    setSubTitle(subTitle);
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/signal_flag_checkered.png"));
}

void KeyPropertyConfirmationWizardPage::cleanupPage()
{
}

void KeyPropertyConfirmationWizardPage::showSentence(QString const& html)
{
    m_textEdit->setHtml(html);
}

QString KeyPropertyConfirmationWizardPage::keySentence(QString const& sentence) const
{
    return sentence.arg(m_objectName.toHtmlEscaped(), m_userName.toHtmlEscaped());
}

QString KeyPropertyConfirmationWizardPage::keySentence(QString const& sentence,
                                                       QString const& value3,
                                                       QString const& value4) const
{
    // Only the two names are escaped here. value3 and value4 enter the rich text as they come, so
    // they may carry markup, and a caller has to escape what a person typed.
    return sentence.arg(m_objectName.toHtmlEscaped(), m_userName.toHtmlEscaped(), value3, value4);
}
