#include "manager/documenteditormanager.h"

#include "view/documenteditorview.h"

#include "core/lib/registry.h"
#include "gui/lib/qutils.h"

#include "deletedocumentrequest.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectdocumentrequest.pb.h"

#include <QApplication>
#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

namespace {

enum class EditorAction
{
    Raise = 1,
    // The document has been deleted: its editors close without asking.
    CloseDeleted = 2,
};

// Raises, or closes as deleted, every open editor of the document; false
// when there is none. Showing and closing windows changes the list of them,
// so the editors are collected first and each is looked at only while it
// lives.
bool FindDocumentEditorView(Document const& document, EditorAction action)
{
    QList<QPointer<DocumentEditorView>> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        DocumentEditorView* const editor = qobject_cast<DocumentEditorView*>(window);
        if (editor && editor->getDocument().document_id() == document.document_id()) {
            found.append(editor);
        }
    }
    for (QPointer<DocumentEditorView> const& editor : found) {
        if (!editor) {
            continue;
        }
        if (action == EditorAction::Raise) {
            utils::BringToFront(*editor);
        } else {
            editor->closeDeleted();
        }
    }
    return !found.isEmpty();
}

bool Succeeded(common::Ercode majorErcode, common::Ercode minorErcode)
{
    return majorErcode == common::NoEr && minorErcode == common::NoEr;
}

// The document of a key-path reply with the key's permissions and session
// in place of its own; nothing when the reply does not answer the key the
// request carried for the logged-on user. Such a reply is the server's
// fault, not the program's: it is logged and opens nothing.
std::optional<Document> DocumentThroughKey(SelectDocumentReply const& reply, std::string const& requestBytes)
{
    if (reply.document_size() != 1) {
        qWarning("The document editor manager ignored a reply to a key that holds %d documents instead of one.",
                 reply.document_size());
        return std::nullopt;
    }
    SelectDocumentRequest request;
    if (!request.ParseFromString(requestBytes)) {
        qWarning("The document editor manager ignored a reply to a key whose request does not parse.");
        return std::nullopt;
    }
    Document document = reply.document(0);
    DocumentKey const& key = request.document_key();
    if (key.document_key_document_id() != document.document_id()) {
        qWarning("The document editor manager ignored document %u, which the key for document %u does not open.",
                 document.document_id(), key.document_key_document_id());
        return std::nullopt;
    }
    std::uint32_t const userId = TheRegistry::instance()->getUserId();
    if (key.document_key_user_id() != userId) {
        qWarning("The document editor manager ignored document %u, opened through a key of user %u for user %u.",
                 document.document_id(), key.document_key_user_id(), userId);
        return std::nullopt;
    }
    *document.mutable_document_security_descriptor() = key.document_key_security_descriptor();
    return document;
}

} // namespace

DocumentEditorManager::DocumentEditorManager(ApplicationComponentBase* component)
    : ApplicationViewManager(component)
{
}

DocumentEditorManager::~DocumentEditorManager()
{
    for (QPointer<DocumentEditorView> const& editor : m_editors) {
        delete editor.data();
    }
}

void DocumentEditorManager::receiveRequest(common::Opcode const majorOpcode, common::Opcode const, std::string const&)
{
    if (majorOpcode == common::UpdateDocumentEditorOptionsOp) {
        emit deliverEvent(common::UpdateDocumentEditorOptionsEv, common::NoEv, std::string());
    }
}

void DocumentEditorManager::receiveReply(common::Opcode const majorOpcode,
                                         common::Opcode const minorOpcode,
                                         std::string const& request,
                                         common::Ercode const majorErcode,
                                         common::Ercode const minorErcode,
                                         std::string const& reply)
{
    if (!Succeeded(majorErcode, minorErcode)) {
        return;
    }
    if (majorOpcode == common::SelectDocumentOp) {
        handleSelectDocumentReply(minorOpcode, request, reply);
    } else if (majorOpcode == common::DeleteDocumentOp) {
        handleDeleteDocumentReply(request);
    }
}

void DocumentEditorManager::handleSelectDocumentReply(common::Opcode minorOpcode,
                                                      std::string const& request,
                                                      std::string const& reply)
{
    if (minorOpcode != common::OpenDocumentOp && minorOpcode != common::OpenDocumentKeyOp) {
        return;
    }
    SelectDocumentReply selected;
    if (!selected.ParseFromString(reply)) {
        qWarning("The document editor manager ignored a document reply that does not parse.");
        return;
    }
    if (minorOpcode == common::OpenDocumentOp) {
        for (Document const& document : selected.document()) {
            openEditor(document);
        }
    } else if (std::optional<Document> const document = DocumentThroughKey(selected, request)) {
        openEditor(*document);
    }
}

void DocumentEditorManager::handleDeleteDocumentReply(std::string const& request)
{
    DeleteDocumentRequest deleted;
    if (deleted.ParseFromString(request)) {
        FindDocumentEditorView(deleted.document(), EditorAction::CloseDeleted);
    }
}

void DocumentEditorManager::openEditor(Document const& document)
{
    // An open editor keeps its text, unsaved changes and permissions; the
    // record just read is not used.
    if (FindDocumentEditorView(document, EditorAction::Raise)) {
        return;
    }
    auto editor = std::make_unique<DocumentEditorView>(document, nullptr);
    // A window the bus cannot reach could never save and is not kept.
    if (!connectView(editor.get())) {
        qWarning("A new document editor window could not be attached to the bus.");
        return;
    }
    m_editors.removeAll(nullptr);
    m_editors.append(editor.get());
    editor->show();
    editor.release();
}
