#ifndef QUORVANE_CLIENT_WIZARD_KEYPROPERTYWIZARD_H
#define QUORVANE_CLIENT_WIZARD_KEYPROPERTYWIZARD_H

#include <QString>
#include <QWizardPage>

class QTextEdit;
class QWizard;

// What the wizards that change one property of a key share: an
// introduction that names the key's user and object, the selection page of
// the property, and a confirmation that sums the choice up in one sentence.
namespace keypropertywizard {

// Gives the wizard its title, icon, size and style, and its three pages in
// order (ids 0, 1 and 2).
void SetUpWizard(QWizard& wizard,
                 QString const& title,
                 char const* icon,
                 QWizardPage* introduction,
                 QWizardPage* selection,
                 QWizardPage* confirmation);

} // namespace keypropertywizard

// The first page: its header and one sentence about the key.
class KeyPropertyIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

protected:
    // The text's %1 is the user name and %2 the object name; both are shown
    // as typed.
    KeyPropertyIntroductionWizardPage(QString const& title,
                                      QString const& subTitle,
                                      char const* icon,
                                      QString const& text,
                                      QString const& userName,
                                      QString const& objectName,
                                      QWidget* parent);
};

// The last page: one sentence that sums the choice up, rewritten by the
// member's initializePage() each time the page is entered.
class KeyPropertyConfirmationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    // The choice survives going Back.
    void cleanupPage() override;

protected:
    KeyPropertyConfirmationWizardPage(QString const& objectName,
                                      QString const& userName,
                                      QString const& title,
                                      QString const& subTitle,
                                      QWizard* wizard);

    void showSentence(QString const& html);
    // A sentence about the key that grants the user the object: %1 is the
    // object name and %2 the user name, both shown as typed, and %3 and %4
    // the further values of the second form.
    QString keySentence(QString const& sentence) const;
    QString keySentence(QString const& sentence, QString const& value3, QString const& value4) const;

private:
    QString const m_objectName;
    QString const m_userName;
    QTextEdit* const m_textEdit;
};

#endif
