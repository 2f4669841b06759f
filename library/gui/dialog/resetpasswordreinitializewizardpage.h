#ifndef QUORVANE_GUI_DIALOG_RESETPASSWORDREINITIALIZEWIZARDPAGE_H
#define QUORVANE_GUI_DIALOG_RESETPASSWORDREINITIALIZEWIZARDPAGE_H

#include <QWizardPage>

#include <array>

class PasswordRequirements;
class QCheckBox;
class QLineEdit;

// Takes the new password, shows as it is typed which rules it meets (check
// boxes and a traffic light in the page's logo), and on Commit sends it to
// the server. The password is judged and stored without white space at
// either end, as the log-on dialog will read it.
class ResetPasswordReinitializeWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ResetPasswordReinitializeWizardPage(QWidget* parent = nullptr);

    void initializePage() override;
    bool validatePage() override;

private slots:
    void newPasswordTextChanged(QString text);

private:
    // The two wordings of one optional requirement's box.
    struct Wording
    {
        QCheckBox* box;
        QString mandatory;
        QString optional;
    };

    std::array<Wording, 4> optionalWordings() const;
    void showRequirements(PasswordRequirements const& requirements);
    void showMandatoryWordings();
    void showLight(char const* light);
    void closeConfirmation();
    // The first refusal of the new password, or null when it may be sent.
    char const* findRefusal() const;

    QCheckBox* const m_lengthCheckBox;
    QCheckBox* const m_lowercaseCheckBox;
    QCheckBox* const m_uppercaseCheckBox;
    QCheckBox* const m_numberCheckBox;
    QCheckBox* const m_symbolCheckBox;
    QLineEdit* const m_enterNewPasswordLineEdit;
    QLineEdit* const m_confirmNewPasswordLineEdit;
};

#endif
