#include "view/documentbrowserview.h"

#include "view/documentbrowserdrop.h"
#include "view/editorsbeforedeletion.h"

#include "core/lib/registry.h"
#include "core/proxy/documentkeywriter.h"
#include "core/proxy/folderkeywriter.h"
#include "core/proxy/timestamp.h"
#include "gui/dialog/createdocumentdialog.h"
#include "gui/dialog/createfolderdialog.h"

#include "deletedocumentrequest.pb.h"
#include "deletefolderrequest.pb.h"
#include "insertdocumentrequest.pb.h"
#include "insertfolderrequest.pb.h"
#include "updatedocumentrequest.pb.h"
#include "updatefolderrequest.pb.h"

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QTextDocument>
#include <QTime>

#include <memory>
#include <optional>

namespace {

// Writes the descriptor that the owner's own folder or document carries:
// active at every hour of every day of every month, every permission of
// the key's kind, no passcode, no session limit, never expires.
template <typename Writer>
void writeOwnerDescriptor(Writer& writer, std::uint32_t permissionMask)
{
    writer.setActive(true);
    writer.setActiveDuringJanuary(true);
    writer.setActiveDuringFebruary(true);
    writer.setActiveDuringMarch(true);
    writer.setActiveDuringApril(true);
    writer.setActiveDuringMay(true);
    writer.setActiveDuringJune(true);
    writer.setActiveDuringJuly(true);
    writer.setActiveDuringAugust(true);
    writer.setActiveDuringSeptember(true);
    writer.setActiveDuringOctober(true);
    writer.setActiveDuringNovember(true);
    writer.setActiveDuringDecember(true);
    writer.setActiveOnSunday(true);
    writer.setActiveOnMonday(true);
    writer.setActiveOnTuesday(true);
    writer.setActiveOnWednesday(true);
    writer.setActiveOnThursday(true);
    writer.setActiveOnFriday(true);
    writer.setActiveOnSaturday(true);
    // Equal start and end mean the whole day. The text is written in the C
    // locale, so that it reads the same whatever language the desktop has.
    const std::string midnight = QLocale::c().toString(QTime(0, 0), "h:mm AP").toStdString();
    writer.setActiveFrom(midnight);
    writer.setActiveTo(midnight);
    writer.setAudit(typename Writer::Audit(0), false);
    writer.setPassword(std::string());
    for (unsigned bit = 0; bit < 32; ++bit) {
        if (permissionMask & (1u << bit)) {
            writer.setPermission(typename Writer::Permission(bit), true);
        }
    }
    writer.setSessionDuration(0);
    writer.setExpirationDate(timestamp::Never);
    writer.setExpirationAction(typename Writer::Action(0), true);
}

SecurityDescriptor newFolderDescriptor()
{
    FolderKey scratch;
    FolderKeyWriter writer(scratch);
    writeOwnerDescriptor(writer, FolderKeyProxy::PermissionMask);
    return scratch.folder_key_security_descriptor();
}

SecurityDescriptor newDocumentDescriptor()
{
    DocumentKey scratch;
    DocumentKeyWriter writer(scratch);
    writeOwnerDescriptor(writer, DocumentKeyProxy::PermissionMask);
    return scratch.document_key_security_descriptor();
}

// The warning that refuses an empty name.
struct EmptyNameWarning
{
    char const* title;
    char const* text;
};

const EmptyNameWarning NewFolderWarning = {"NewFolder", "FolderNameIsEmptyWarning"};
const EmptyNameWarning NewDocumentWarning = {"NewDocument", "DocumentNameIsEmptyWarning"};

// The dialog that asks for an item's new name, and its warning.
struct RenameTexts
{
    char const* dialogTitle;
    char const* dialogLabel;
    EmptyNameWarning warning;
};

const RenameTexts FolderRename = {
    "RenameFolderDialogWindowTitle", "NewFolderName:", {"RenameFolder", "FolderNameIsEmptyWarning"}};
const RenameTexts DocumentRename = {
    "RenameDocumentDialogWindowTitle", "NewDocumentName:", {"RenameDocument", "DocumentNameIsEmptyWarning"}};

// The name as UTF-8, or nothing after a warning when it is empty.
std::optional<std::string> givenName(QWidget* parent, QString const& name, EmptyNameWarning const& warning)
{
    if (name.isEmpty()) {
        QMessageBox::warning(parent, QObject::tr(warning.title), QObject::tr(warning.text));
        return std::nullopt;
    }
    return name.toStdString();
}

// Asks for the new name of an item; nothing when the user cancels or
// leaves the name empty.
std::optional<std::string> askNewName(QWidget* parent, std::string const& currentName, RenameTexts const& texts)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(QObject::tr(texts.dialogTitle));
    dialog.setWindowIcon(QIcon(":icons/32x32/edit.png"));
    dialog.setLabelText(QObject::tr(texts.dialogLabel));
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(QString::fromStdString(currentName));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return givenName(parent, dialog.textValue().trimmed(), texts.warning);
}

// A listing row may come without the record's id, and a request made from
// it would name record 0: such an item is refused, with a warning, before
// anything is asked or sent.
bool namesRecord(std::uint32_t id, char const* refusal)
{
    if (id == 0) {
        qWarning("%s", refusal);
        return false;
    }
    return true;
}

// Asks whether to delete the named item; true only for OK.
bool confirmDelete(QWidget* parent, char const* title, char const* icon, char const* text, std::string const& name)
{
    QMessageBox box(parent);
    box.setWindowTitle(QObject::tr(title));
    box.setWindowIcon(QIcon(icon));
    box.setIcon(QMessageBox::Question);
    box.setText(QObject::tr(text));
    // The name is the user's own text: shown as typed, never as markup.
    box.setInformativeText(Qt::convertFromPlainText(QString::fromStdString(name)));
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

// The document on the clipboard when it is one the user may paste: a
// record of the user's own, with its id. Anything else on the clipboard,
// left there by another program or by an earlier session, is refused.
std::optional<Document> pastableDocument()
{
    QMimeData const* const mimeData = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!mimeData || !mimeData->hasFormat(browserdrop::DocumentFormat)) {
        return std::nullopt;
    }
    const QByteArray bytes = mimeData->data(browserdrop::DocumentFormat);
    Document document;
    if (!document.ParseFromArray(bytes.constData(), bytes.size())) {
        qCritical("document.ParseFromString() error \n");
        return std::nullopt;
    }
    if (document.document_id() == 0 || document.document_user_id() == 0) {
        qWarning("Paste refused: the clipboard's document has no id or owner.");
        return std::nullopt;
    }
    if (document.document_user_id() != TheRegistry::instance()->getUserId()) {
        qWarning("Paste refused: the clipboard's document is not the user's own.");
        return std::nullopt;
    }
    return document;
}

} // namespace

void DocumentBrowserView::newFolder()
{
    unsigned folderId = 0;
    if (!currentFolderId(folderId)) {
        return;
    }
    CreateFolderDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const std::optional<std::string> name = givenName(this, dialog.getFolderName(), NewFolderWarning);
    if (!name) {
        return;
    }
    InsertFolderRequest request;
    Folder& folder = *request.mutable_folder();
    folder.set_folder_user_id(TheRegistry::instance()->getUserId());
    folder.set_folder_parent_id(folderId);
    folder.set_folder_name(*name);
    folder.set_folder_description(dialog.getFolderDescription().toStdString());
    *folder.mutable_folder_security_descriptor() = newFolderDescriptor();
    sendChange(common::InsertFolderOp, common::NoOp, request);
}

void DocumentBrowserView::newDocument()
{
    unsigned folderId = 0;
    if (!currentFolderId(folderId)) {
        return;
    }
    CreateDocumentDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const std::optional<std::string> name = givenName(this, dialog.getDocumentName(), NewDocumentWarning);
    if (!name) {
        return;
    }
    InsertDocumentRequest request;
    Document& document = *request.mutable_document();
    document.set_document_user_id(TheRegistry::instance()->getUserId());
    document.set_document_folder_id(folderId);
    document.set_document_name(*name);
    document.set_document_description(dialog.getDocumentDescription().toStdString());
    *document.mutable_document_security_descriptor() = newDocumentDescriptor();
    sendChange(common::InsertDocumentOp, common::NoOp, request);
}

void DocumentBrowserView::renameFolder(Folder const& folder)
{
    const std::optional<std::string> name = askNewName(this, folder.folder_name(), FolderRename);
    if (!name) {
        return;
    }
    UpdateFolderRequest request;
    *request.mutable_folder() = folder;
    request.mutable_folder()->set_folder_name(*name);
    sendChange(common::UpdateFolderOp, common::RenameFolderOp, request);
}

void DocumentBrowserView::renameDocument(Document const& document)
{
    const std::optional<std::string> name = askNewName(this, document.document_name(), DocumentRename);
    if (!name) {
        return;
    }
    UpdateDocumentRequest request;
    *request.mutable_document() = document;
    request.mutable_document()->set_document_name(*name);
    sendChange(common::UpdateDocumentOp, common::RenameDocumentOp, request);
}

void DocumentBrowserView::moveFolder(Folder const& folder)
{
    unsigned folderId = 0;
    if (currentFolderId(folderId)) {
        moveFolder(folder, folderId);
    }
}

void DocumentBrowserView::moveFolder(Folder const& folder, std::uint32_t folderId)
{
    // A folder dropped onto itself would become its own parent.
    if (folder.folder_id() == 0 || folder.folder_id() == folderId) {
        return;
    }
    UpdateFolderRequest request;
    *request.mutable_folder() = folder;
    request.mutable_folder()->set_folder_parent_id(folderId);
    sendChange(common::UpdateFolderOp, common::MoveFolderOp, request);
}

void DocumentBrowserView::moveDocument(Document const& document)
{
    unsigned folderId = 0;
    if (currentFolderId(folderId)) {
        moveDocument(document, folderId);
    }
}

void DocumentBrowserView::moveDocument(Document const& document, std::uint32_t folderId)
{
    if (document.document_id() == 0) {
        return;
    }
    UpdateDocumentRequest request;
    *request.mutable_document() = document;
    request.mutable_document()->set_document_folder_id(folderId);
    sendChange(common::UpdateDocumentOp, common::MoveDocumentOp, request);
}

void DocumentBrowserView::deleteFolder(Folder const& folder)
{
    if (!namesRecord(folder.folder_id(), "Delete refused: the folder has no id.")
        || !confirmDelete(this, "DeleteFolderWindowTitle", ":icons/32x32/folder3_delete.png",
                          "DeleteFolderConfirmation", folder.folder_name())) {
        return;
    }
    DeleteFolderRequest request;
    *request.mutable_folder() = folder;
    sendChange(common::DeleteFolderOp, common::NoOp, request);
}

void DocumentBrowserView::deleteDocument(Document const& document)
{
    // The editors of the document settle their unsaved changes before the
    // delete goes; once it is made, they close without asking.
    if (!namesRecord(document.document_id(), "Delete refused: the document has no id.")
        || !confirmDelete(this, "DeleteDocumentWindowTitle", ":icons/32x32/document_empty_delete.png",
                          "DeleteDocumentConfirmation", document.document_name())
        || !deletion::SettleDocumentEditors(document.document_id())) {
        return;
    }
    DeleteDocumentRequest request;
    *request.mutable_document() = document;
    sendChange(common::DeleteDocumentOp, common::NoOp, request);
}

void DocumentBrowserView::copyDocument(Document const& document)
{
    std::string bytes;
    if (!document.SerializeToString(&bytes)) {
        return;
    }
    auto mimeData = std::make_unique<QMimeData>();
    mimeData->setData(browserdrop::DocumentFormat, QByteArray::fromStdString(bytes));
    // The clipboard takes the data over.
    QApplication::clipboard()->setMimeData(mimeData.release(), QClipboard::Clipboard);
}

void DocumentBrowserView::pasteItem()
{
    const std::optional<Document> source = pastableDocument();
    unsigned folderId = 0;
    if (!source || !currentFolderId(folderId)) {
        return;
    }
    // The time of the paste to the millisecond tells one copy from the next.
    const QString time = QLocale::c().toString(QTime::currentTime(), "hh:mm:ss.zzz");
    InsertDocumentRequest request;
    Document& copy = *request.mutable_document();
    copy.set_document_id(source->document_id());
    copy.set_document_user_id(TheRegistry::instance()->getUserId());
    copy.set_document_folder_id(folderId);
    copy.set_document_name(
        QString("%1 - Copy (%2)").arg(QString::fromStdString(source->document_name()), time).toStdString());
    sendChange(common::InsertDocumentOp, common::CopyDocumentOp, request);
}
