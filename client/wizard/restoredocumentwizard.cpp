/*
 * Builds the wizard's four pages and holds the values that pass between them: the document, the
 * revision and the folder to restore into. The document page stores its choice as named
 * properties, and hasChosenRevision() checks them by the same names, so a renamed property has to
 * change on both sides. The two look-ups near the end ask the server afresh on each call and keep
 * a failed exchange apart from an empty answer.
 */
#include "wizard/restoredocumentwizard.h"

#include "wizard/restoredocumentconfirmationwizardpage.h"
#include "wizard/restoredocumentintroductionwizardpage.h"
#include "wizard/restoredocumentqueries.h"
#include "wizard/restoredocumentselectdocumentwizardpage.h"
#include "wizard/restoredocumentselectfolderwizardpage.h"

#include "core/lib/registry.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/lib/directexchange.h"

#include "selectdocumentreply.pb.h"
#include "selectfolderreply.pb.h"

#include <QIcon>
#include <QVariant>

namespace {

int const RestoreWizardMinimumWidth = 640;
int const RestoreWizardMinimumHeight = 480;

// An unsigned property, or nothing when the variant holds none.
std::optional<unsigned> UnsignedOf(QVariant const& value)
{
    bool converted = false;
    unsigned const number = value.toUInt(&converted);
    // Zero is passed on, since folder 0 is the home folder. A caller for which 0 means none has to
    // test for it, as hasChosenRevision() does.
    return converted ? std::optional<unsigned>(number) : std::nullopt;
}

// Qt holds a null and an empty QString to be equal, so clearing a text that is already empty
// writes nothing.
template <typename Value>
void assignIfChanged(Value& member, Value const& value)
{
    if (member != value) {
        member = value;
    }
}

} // namespace

RestoreDocumentWizard::RestoreDocumentWizard(QWidget* parent)
    : QWizard(parent)
    , m_documentId(0)
    , m_documentFolderId(0)
{
    QWizardPage* const introduction = new RestoreDocumentIntroductionWizardPage(this);
    QWizardPage* const selectDocument = new RestoreDocumentSelectDocumentWizardPage(this);
    QWizardPage* const selectFolder = new RestoreDocumentSelectFolderWizardPage(this);
    QWizardPage* const confirmation = new RestoreDocumentConfirmationWizardPage(this);

    setWindowTitle(QWizard::tr("RestoreDocumentWizardTitle"));
    setWindowIcon(QIcon(":icons/32x32/recycle.png"));
    setMinimumSize(RestoreWizardMinimumWidth, RestoreWizardMinimumHeight);
    setWizardStyle(QWizard::ModernStyle);

    // addPage() numbers the pages from 0 in this order. The document page's nextId() returns
    // RestoreDocumentWizard's page constants, so the order has to agree with them.
    addPage(introduction);
    addPage(selectDocument);
    addPage(selectFolder);
    addPage(confirmation);
}

unsigned RestoreDocumentWizard::getDocumentId() const
{
    return m_documentId;
}

void RestoreDocumentWizard::setDocumentId(unsigned documentId)
{
    assignIfChanged(m_documentId, documentId);
}

QString RestoreDocumentWizard::getDocumentName() const
{
    return m_documentName;
}

void RestoreDocumentWizard::setDocumentName(QString const& documentName)
{
    assignIfChanged(m_documentName, documentName);
}

QString RestoreDocumentWizard::getDocumentSysEnd() const
{
    return m_documentSysEnd;
}

void RestoreDocumentWizard::setDocumentSysEnd(QString const& documentSysEnd)
{
    assignIfChanged(m_documentSysEnd, documentSysEnd);
}

unsigned RestoreDocumentWizard::getDocumentFolderId() const
{
    return m_documentFolderId;
}

void RestoreDocumentWizard::setDocumentFolderId(unsigned documentFolderId)
{
    assignIfChanged(m_documentFolderId, documentFolderId);
}

QString RestoreDocumentWizard::getDocumentFolderName() const
{
    return m_documentFolderName;
}

void RestoreDocumentWizard::setDocumentFolderName(QString const& documentFolderName)
{
    assignIfChanged(m_documentFolderName, documentFolderName);
}

bool RestoreDocumentWizard::hasChosenRevision() const
{
    const std::optional<unsigned> documentId = UnsignedOf(property("documentId"));
    const QVariant documentName = property("documentName");
    const QVariant documentSysEnd = property("documentSysEnd");
    if (!documentId || *documentId == 0) {
        return false;
    }
    if (!documentName.canConvert<QString>() || documentName.toString().isEmpty()) {
        return false;
    }
    return documentSysEnd.canConvert<QString>() && !documentSysEnd.toString().isEmpty();
}

// Folder 12 with an empty name fails, while folder 0 with an empty name passes.
bool RestoreDocumentWizard::hasCompleteRestoreProperties() const
{
    const std::optional<unsigned> folderId = UnsignedOf(property("documentFolderId"));
    const QVariant folderName = property("documentFolderName");
    if (!hasChosenRevision() || !folderId || !folderName.canConvert<QString>()) {
        return false;
    }
    // The home folder needs no name.
    return *folderId == 0 || !folderName.toString().isEmpty();
}

// Zero and empty texts are the values hasChosenRevision() refuses for the document. For the
// folder, 0 is also the home folder's id, so the folder id alone does not show that the values
// were cleared.
void RestoreDocumentWizard::clearRestoreProperties()
{
    setDocumentId(0);
    setDocumentName(QString());
    setDocumentSysEnd(QString());
    setDocumentFolderId(0);
    setDocumentFolderName(QString());
}

// Tells whether the folder holds a document of that name. The result is empty when the name cannot
// be written as a literal or the exchange failed; a caller must test for that first, since an
// optional holding false still counts as true in a condition.
std::optional<bool> RestoreDocumentWizard::IsFolderParentOfDocument(unsigned folderId, std::string const& documentName)
{
    const std::optional<SelectDocumentRequest> request =
        restorequeries::DocumentsNamed(TheRegistry::instance()->getUserId(), folderId, documentName);
    SelectDocumentReply reply;
    if (!request || !DirectExchange(common::SelectDocumentOp, common::NoOp, *request, reply, LogFailedLookUp)) {
        return std::nullopt;
    }
    return reply.document_size() > 0;
}

// Empty after a failed exchange, the folder when exactly one was found, otherwise a default
// Folder, whose id is 0.
std::optional<Folder> RestoreDocumentWizard::GetFolder(unsigned folderId)
{
    SelectFolderReply reply;
    if (!DirectExchange(common::SelectFolderOp, common::NoOp,
                        restorequeries::FolderById(TheRegistry::instance()->getUserId(), folderId), reply,
                        LogFailedLookUp)) {
        return std::nullopt;
    }
    return reply.folder_size() == 1 ? reply.folder(0) : Folder();
}

// Null when the page is in no wizard or in one of another class, so callers check the result
// before using it.
RestoreDocumentWizard* RestoreWizardOf(QWizard* wizard)
{
    return qobject_cast<RestoreDocumentWizard*>(wizard);
}
