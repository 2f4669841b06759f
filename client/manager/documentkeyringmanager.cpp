#include "manager/documentkeyringmanager.h"

#include "view/documentkeyringview.h"

#include "gui/lib/qutils.h"

#include "selectdocumentkeyreply.pb.h"
#include "selectdocumentkeyrequest.pb.h"

#include <QString>

#include <memory>
#include <utility>

DocumentKeyringManager::DocumentKeyringManager(ApplicationComponentBase* component)
    : KeyWindowManager(component)
{
}

void DocumentKeyringManager::receiveReply(common::Opcode const majorOpcode,
                                          common::Opcode const minorOpcode,
                                          std::string const& request,
                                          common::Ercode const majorErcode,
                                          common::Ercode const minorErcode,
                                          std::string const& reply)
{
    if (majorOpcode == common::SelectDocumentKeyOp) {
        handleSelectDocumentKeyReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    }
}

void DocumentKeyringManager::handleSelectDocumentKeyReply(common::Opcode,
                                                          common::Opcode minorOpcode,
                                                          std::string const& request,
                                                          common::Ercode majorErcode,
                                                          common::Ercode minorErcode,
                                                          std::string const& reply)
{
    // The same select also lists keys in the browsers; only a keyring's own
    // purpose opens a window.
    if (minorOpcode != common::OpenDocumentKeyringOp) {
        return;
    }
    SelectDocumentKeyRequest selectRequest;
    if (!selectRequest.ParseFromString(request)) {
        qWarning("The document keyring manager dropped a keyring request that does not parse.");
        return;
    }
    // An open keyring keeps its rows whatever the reply holds: it comes to
    // the front, as asked, however the server answered.
    std::uint32_t const documentId = selectRequest.document_id();
    if (RaiseOpenWindow<DocumentKeyringView>(
            [documentId](DocumentKeyringView const& view) { return view.getDocumentId() == documentId; })) {
        return;
    }
    // The browser that asked tells the user when no window opens.
    if (majorErcode != common::NoEr || minorErcode != common::NoEr) {
        qWarning("The keyring of document %u could not be listed: error codes (%u, %u).", documentId, majorErcode,
                 minorErcode);
        return;
    }
    // A keyring of a hundred thousand keys takes a while to fill.
    utils::WaitCursor const waiting(true);
    SelectDocumentKeyReply selectReply;
    if (!selectReply.ParseFromString(reply)) {
        qWarning("The keyring of document %u could not be listed: its reply does not parse.", documentId);
        return;
    }
    auto view = std::make_unique<DocumentKeyringView>(documentId, QString::fromStdString(selectRequest.document_name()),
                                                      nullptr);
    view->addDocumentKeys(std::move(*selectReply.mutable_document_key()));
    openWindow(std::move(view));
}
