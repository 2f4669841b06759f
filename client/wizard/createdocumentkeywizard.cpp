/*
 * Turns the answers of a chain of wizard pages into document keys. The constructor builds the
 * pages and adds them in the order the user walks through them, and the pages hand over their
 * answers as named wizard fields. documentKey() reads those fields into a template; documentKeys()
 * copies that template for the selected users and adds the document. Both read the fields as they
 * are at the moment of the call, so they are meant for when the pages have been filled in.
 */
#include "wizard/createdocumentkeywizard.h"

#include "wizard/createdocumentkeyconfirmationwizardpage.h"
#include "wizard/createdocumentkeyintroductionwizardpage.h"
#include "wizard/keychoices.h"
#include "wizard/selectdocumentkeypermissionswizardpage.h"
#include "wizard/selectdocumentkeyuserwizardpage.h"
#include "wizard/selectdocumentversionwizardpage.h"

#include "core/proxy/documentkeyreader.h"
#include "core/proxy/documentkeywriter.h"

namespace {

// The permission fields of the permissions page with their bits, in the
// order the key template sets them.
struct PermissionField
{
    DocumentKeyProxy::Permission bit;
    char const* field;
};
// Each name must match the one under which the permissions page registers its field:
// QWizard::field() returns an invalid variant for an unknown name, which reads as false, so a
// misspelt name would withhold that permission.
PermissionField const PermissionFields[] = {
    {DocumentKeyProxy::ViewDocumentContents, "permissionViewDocumentContents"},
    {DocumentKeyProxy::UpdateDocument, "permissionUpdateDocument"},
    {DocumentKeyProxy::CopyDocumentContentsFromClipboard, "permissionCopyDocumentContentsFromClipboard"},
    {DocumentKeyProxy::CopyDocumentContentsToClipboard, "permissionCopyDocumentContentsToClipboard"},
    {DocumentKeyProxy::ExportDocumentContentsToTextFile, "permissionExportDocumentContentsToTextFile"},
    {DocumentKeyProxy::ExportDocumentContentsToPdfFile, "permissionExportDocumentContentsToPdfFile"},
    {DocumentKeyProxy::PrintDocumentContents, "permissionPrintDocumentContents"},
    {DocumentKeyProxy::SearchDocumentContents, "permissionSearchDocumentContents"},
};

} // namespace

CreateDocumentKeyWizard::CreateDocumentKeyWizard(unsigned int documentId, QString const& documentName, QWidget* parent)
    : CreateKeyWizard(QWizard::tr("CreateDocumentKeyWizardTitle"), ":icons/32x32/key_add.png", parent)
    , m_documentId(documentId)
    , m_documentName(documentName)
    , m_createDocumentKeyIntroductionWizardPage(new CreateDocumentKeyIntroductionWizardPage(this))
    , m_selectDocumentVersionWizardPage(new SelectDocumentVersionWizardPage(this, documentId))
    , m_selectDocumentKeyPermissionsWizardPage(new SelectDocumentKeyPermissionsWizardPage(this))
    , m_selectDocumentKeyUserWizardPage(new SelectDocumentKeyUserWizardPage(this))
    , m_createDocumentKeyConfirmationWizardPage(new CreateDocumentKeyConfirmationWizardPage(this))
{
    // QWizard numbers pages in the order they are added and by default moves on to the next higher
    // number, so the order of these calls is the order of the pages. A page's fields can be read
    // through the wizard only once the page is added.
    addPage(m_createDocumentKeyIntroductionWizardPage);
    addPage(m_selectDocumentVersionWizardPage);
    addPage(m_selectDocumentKeyPermissionsWizardPage);
    addConditionPages();
    addPage(m_selectDocumentKeyUserWizardPage);
    addPage(m_createDocumentKeyConfirmationWizardPage);
}

// The pages are Qt children of the wizard and are deleted with it, so nothing is released here.
CreateDocumentKeyWizard::~CreateDocumentKeyWizard() = default;

DocumentKey CreateDocumentKeyWizard::documentKey() const
{
    DocumentKey key;
    DocumentKeyWriter writer(key);

    QString const revisionSysStart = field(QStringLiteral("revisionSysStart")).toString();
    // A missing revision start counts as the current version even when the box is not ticked, so
    // the key is never given an empty revision.
    bool const currentVersion = field(QStringLiteral("currentVersion")).toBool() || revisionSysStart.isEmpty();
    writer.setDocumentRevision(currentVersion ? std::string(keychoices::CurrentVersion)
                                              : revisionSysStart.toStdString());

    keychoices::WriteDescriptorChoices(keychoices::ReadDescriptorChoices(*this), writer);
    // A permission that is not ticked is passed on as false rather than skipped, so the setter
    // runs for all eight bits.
    for (PermissionField const& permission : PermissionFields) {
        writer.setPermission(permission.bit, field(QString::fromLatin1(permission.field)).toBool());
    }
    return key;
}

// Three selected users give three keys that differ only in their user; an empty selection gives an
// empty vector.
QVector<DocumentKey> CreateDocumentKeyWizard::documentKeys() const
{
    // One template for every user, so that they share one encoded passcode.
    return keychoices::KeysForUsers<DocumentKey, DocumentKeyWriter, DocumentKeyReader>(
        documentKey(), m_selectDocumentKeyUserWizardPage->selectedItems(), [this](DocumentKeyWriter& writer) {
            // Runs for each key after the template has been copied into it, so the copy cannot
            // overwrite the document set here.
            writer.setDocumentId(m_documentId);
            writer.setDocumentName(m_documentName.toStdString());
        });
}

unsigned int CreateDocumentKeyWizard::getDocumentId() const
{
    return m_documentId;
}

QString CreateDocumentKeyWizard::getDocumentName() const
{
    return m_documentName;
}

CreateDocumentKeyIntroductionWizardPage* CreateDocumentKeyWizard::getCreateDocumentKeyIntroductionWizardPage() const
{
    return m_createDocumentKeyIntroductionWizardPage;
}

SelectDocumentVersionWizardPage* CreateDocumentKeyWizard::getSelectDocumentVersionWizardPage() const
{
    return m_selectDocumentVersionWizardPage;
}

SelectDocumentKeyPermissionsWizardPage* CreateDocumentKeyWizard::getSelectDocumentKeyPermissionsWizardPage() const
{
    return m_selectDocumentKeyPermissionsWizardPage;
}

SelectDocumentKeyUserWizardPage* CreateDocumentKeyWizard::getSelectDocumentKeyUserWizardPage() const
{
    return m_selectDocumentKeyUserWizardPage;
}

CreateDocumentKeyConfirmationWizardPage* CreateDocumentKeyWizard::getCreateDocumentKeyConfirmationWizardPage() const
{
    return m_createDocumentKeyConfirmationWizardPage;
}
