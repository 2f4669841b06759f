/*
 * Shows the final summary of a restore and guards Finish. Both initializePage() and validatePage()
 * find the restore wizard anew and ask it whether its properties are complete, so an incomplete
 * choice gives an empty summary and a Finish that does nothing.
 */
#include "wizard/restoredocumentconfirmationwizardpage.h"

#include "wizard/restoredocumentwizard.h"

#include "gui/dialog/documentrevisiondialog.h"

#include <QPixmap>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The home folder's name in the summary; not translated.
char const* const HomeFolderName = "Home";

} // namespace

RestoreDocumentConfirmationWizardPage::RestoreDocumentConfirmationWizardPage(QWidget* parent)
    : QWizardPage(parent)
    , m_textEdit(new QTextEdit)
{
    setTitle(QWizardPage::tr("RestoreDocumentConfirmationWizardPageTitle"));
    setSubTitle(QWizardPage::tr("RestoreDocumentConfirmationWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/signal_flag_checkered.png"));
    // Marks the page as one that offers Finish, whatever pages the wizard holds after it.
    setFinalPage(true);

    m_textEdit->setReadOnly(true);
    m_textEdit->setFocusPolicy(Qt::NoFocus);
    m_textEdit->setTextInteractionFlags(Qt::NoTextInteraction);
    QVBoxLayout* const layout = new QVBoxLayout;
    layout->addWidget(m_textEdit);
    setLayout(layout);
}

void RestoreDocumentConfirmationWizardPage::initializePage()
{
    RestoreDocumentWizard const* const restoreWizard = RestoreWizardOf(wizard());
    if (!restoreWizard || !restoreWizard->hasCompleteRestoreProperties()) {
        m_textEdit->clear();
        return;
    }
    // 0 stands for home, which has no stored name to show, so the fixed one is used.
    unsigned const folderId = restoreWizard->property("documentFolderId").toUInt();
    const QString folder =
        folderId != 0 ? restoreWizard->property("documentFolderName").toString() : QString::fromLatin1(HomeFolderName);
    // Plain text, filled in one pass: names written by people are shown as
    // typed, never read as markup or as further place markers.
    m_textEdit->setPlainText(tr("ConfirmationText")
                                 .arg(restoreWizard->property("documentName").toString(),
                                      LocalRevisionText(restoreWizard->property("documentSysEnd").toString()), folder));
}

bool RestoreDocumentConfirmationWizardPage::validatePage()
{
    RestoreDocumentWizard const* const restoreWizard = RestoreWizardOf(wizard());
    // A false result keeps the wizard open on this page.
    return restoreWizard && restoreWizard->hasCompleteRestoreProperties();
}
