/*
 * Shows what the folder key will grant before the user finishes the wizard. On entry,
 * initializePage() asks the wizard for a key template, reads the permissions back from it and lets
 * the shared summary code describe the rest and the selected users. The result replaces the text
 * view's content as HTML.
 */
#include "wizard/createfolderkeyconfirmationwizardpage.h"

#include "wizard/createfolderkeywizard.h"
#include "wizard/keychoices.h"
#include "wizard/keysummary.h"
#include "wizard/selectfolderkeyuserwizardpage.h"

#include "core/proxy/folderkeyreader.h"

#include <QPixmap>
#include <QTextEdit>

// The wizard is still being constructed when it creates this page, so the pointer is only stored
// here and first used when the page is entered.
CreateFolderKeyConfirmationWizardPage::CreateFolderKeyConfirmationWizardPage(CreateFolderKeyWizard* wizard)
    : QWizardPage(wizard)
    , m_wizard(wizard)
    , m_textEdit(keysummary::AddSummaryView(*this))
{
    setTitle(QWizardPage::tr("CreateFolderKeyConfirmationWizardPageTitle"));
    setSubTitle(QWizardPage::tr("CreateFolderKeyConfirmationWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/signal_flag_checkered.png"));
}

void CreateFolderKeyConfirmationWizardPage::initializePage()
{
    FolderKey const key = m_wizard->folderKey();
    FolderKeyReader const reader(key);

    bool const view = reader.permission(FolderKeyProxy::ViewFolderContents);
    bool const search = reader.permission(FolderKeyProxy::SearchFolderContents);
    QString summary;
    // Without either permission a separate text replaces the list; with search alone, the view
    // part is empty and the list has one entry.
    if (!view && !search) {
        summary += tr("TranslationA");
    } else {
        // Each permission's text is a whole list entry.
        summary +=
            tr("TranslationB").arg((view ? tr("TranslationC") : QString()) + (search ? tr("TranslationX") : QString()));
    }
    summary += keysummary::SharedSections(keysummary::TextsOf<CreateFolderKeyConfirmationWizardPage>(), *m_wizard,
                                          key.folder_key_security_descriptor(),
                                          m_wizard->getSelectFolderKeyUserWizardPage()->selectedItems());
    m_textEdit->setHtml(summary);
}

// The empty body replaces QWizardPage's default, which would reset the page's fields when the user
// goes back.
void CreateFolderKeyConfirmationWizardPage::cleanupPage()
{
}

// Restricted hours from 17:00 to 09:00, for example, give false and keep Finish disabled.
bool CreateFolderKeyConfirmationWizardPage::isComplete() const
{
    return keychoices::IsHoursChoiceComplete(*m_wizard);
}
