/*
 * Builds an HTML summary of the document key about to be made and shows it in a text view. On
 * entry, initializePage() takes the version from the wizard's field and version page, the
 * permissions from the key the wizard returns, and the remaining sections from the shared summary
 * code, then replaces the whole text. Separately, isComplete() lets the hours choice decide
 * whether the wizard can finish.
 */
#include "wizard/createdocumentkeyconfirmationwizardpage.h"

#include "wizard/createdocumentkeywizard.h"
#include "wizard/keychoices.h"
#include "wizard/keysummary.h"
#include "wizard/selectdocumentkeyuserwizardpage.h"
#include "wizard/selectdocumentversionwizardpage.h"

#include "core/proxy/documentkeyreader.h"

#include <QListWidgetItem>
#include <QPixmap>
#include <QTextEdit>

namespace {

// The permissions in the order the summary lists them, with their names.
struct PermissionName
{
    DocumentKeyProxy::Permission bit;
    // Only marked for translation here; QObject::tr() looks it up when the summary is built, so
    // the context given in the table must stay "QObject".
    char const* name;
};
// A permission without a row here is left out of the summary even when the key grants it.
PermissionName const PermissionNames[] = {
    {DocumentKeyProxy::ViewDocumentContents, QT_TRANSLATE_NOOP("QObject", "PermissionViewDocumentContents")},
    {DocumentKeyProxy::ExportDocumentContentsToTextFile,
     QT_TRANSLATE_NOOP("QObject", "PermissionExportDocumentContentsToTextFile")},
    {DocumentKeyProxy::ExportDocumentContentsToPdfFile,
     QT_TRANSLATE_NOOP("QObject", "PermissionExportDocumentContentsToPdfFile")},
    {DocumentKeyProxy::UpdateDocument, QT_TRANSLATE_NOOP("QObject", "PermissionUpdateDocument")},
    {DocumentKeyProxy::CopyDocumentContentsToClipboard,
     QT_TRANSLATE_NOOP("QObject", "PermissionCopyDocumentContentsToClipboard")},
    {DocumentKeyProxy::CopyDocumentContentsFromClipboard,
     QT_TRANSLATE_NOOP("QObject", "PermissionCopyDocumentContentsFromClipboard")},
    {DocumentKeyProxy::PrintDocumentContents, QT_TRANSLATE_NOOP("QObject", "PermissionPrintDocumentContents")},
    {DocumentKeyProxy::SearchDocumentContents, QT_TRANSLATE_NOOP("QObject", "PermissionSearchDocumentContents")},
};

} // namespace

CreateDocumentKeyConfirmationWizardPage::CreateDocumentKeyConfirmationWizardPage(CreateDocumentKeyWizard* wizard)
    : QWizardPage(wizard)
    , m_wizard(wizard)
    , m_textEdit(keysummary::AddSummaryView(*this))
{
    setTitle(QWizardPage::tr("CreateDocumentKeyConfirmationWizardPageTitle"));
    setSubTitle(QWizardPage::tr("CreateDocumentKeyConfirmationWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/signal_flag_checkered.png"));
}

void CreateDocumentKeyConfirmationWizardPage::initializePage()
{
    DocumentKey const key = m_wizard->documentKey();
    DocumentKeyReader const reader(key);

    QString summary;
    QListWidgetItem const* const revision =
        m_wizard->getSelectDocumentVersionWizardPage()->revisionHistoryListWidgetItem();
    // A revision is named only when the current-version field is off and the version page has an
    // item to give; with the field off and no item, the text is the same as with the field on.
    if (!m_wizard->field(QStringLiteral("currentVersion")).toBool() && revision) {
        // Escaped because the summary is set as HTML, where a less-than sign in the revision's
        // text would start a tag.
        summary += tr("TranslationX").arg(revision->text().toHtmlEscaped());
    } else {
        summary += tr("TranslationY");
    }

    // A key without permissions gets a sentence of its own, so the list is never begun with no
    // entries.
    if (reader.noPermissions()) {
        summary += tr("TranslationA");
    } else {
        summary += tr("TranslationB");
        for (PermissionName const& permission : PermissionNames) {
            if (reader.permission(permission.bit)) {
                summary += keysummary::ListEntry(QObject::tr(permission.name));
            }
        }
        summary += keysummary::ListEnd;
    }

    summary += keysummary::SharedSections(keysummary::TextsOf<CreateDocumentKeyConfirmationWizardPage>(), *m_wizard,
                                          key.document_key_security_descriptor(),
                                          m_wizard->getSelectDocumentKeyUserWizardPage()->selectedItems());
    m_textEdit->setHtml(summary);
}

// Nothing to undo on Back: the page registers no fields, and the old summary is overwritten on the
// next entry.
void CreateDocumentKeyConfirmationWizardPage::cleanupPage()
{
}

bool CreateDocumentKeyConfirmationWizardPage::isComplete() const
{
    return keychoices::IsHoursChoiceComplete(*m_wizard);
}
