#include "manager/folderkeyringmanager.h"

#include "view/folderkeyringview.h"

#include "gui/lib/qutils.h"

#include "selectfolderkeyreply.pb.h"
#include "selectfolderkeyrequest.pb.h"

#include <QString>

#include <memory>
#include <utility>

FolderKeyringManager::FolderKeyringManager(ApplicationComponentBase* component)
    : KeyWindowManager(component)
{
}

void FolderKeyringManager::receiveReply(common::Opcode const majorOpcode,
                                        common::Opcode const minorOpcode,
                                        std::string const& request,
                                        common::Ercode const majorErcode,
                                        common::Ercode const minorErcode,
                                        std::string const& reply)
{
    if (majorOpcode == common::SelectFolderKeyOp) {
        handleSelectFolderKeyReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    }
}

void FolderKeyringManager::handleSelectFolderKeyReply(common::Opcode,
                                                      common::Opcode minorOpcode,
                                                      std::string const& request,
                                                      common::Ercode majorErcode,
                                                      common::Ercode minorErcode,
                                                      std::string const& reply)
{
    // The same select also lists keys in the browsers; only a keyring's own
    // purpose opens a window.
    if (minorOpcode != common::OpenFolderKeyringOp) {
        return;
    }
    SelectFolderKeyRequest selectRequest;
    if (!selectRequest.ParseFromString(request)) {
        qWarning("The folder keyring manager dropped a keyring request that does not parse.");
        return;
    }
    // An open keyring keeps its rows whatever the reply holds: it comes to
    // the front, as asked, however the server answered.
    std::uint32_t const folderId = selectRequest.folder_id();
    if (RaiseOpenWindow<FolderKeyringView>(
            [folderId](FolderKeyringView const& view) { return view.getFolderId() == folderId; })) {
        return;
    }
    // The browser that asked tells the user when no window opens.
    if (majorErcode != common::NoEr || minorErcode != common::NoEr) {
        qWarning("The keyring of folder %u could not be listed: error codes (%u, %u).", folderId, majorErcode,
                 minorErcode);
        return;
    }
    // A keyring of a hundred thousand keys takes a while to fill.
    utils::WaitCursor const waiting(true);
    SelectFolderKeyReply selectReply;
    if (!selectReply.ParseFromString(reply)) {
        qWarning("The keyring of folder %u could not be listed: its reply does not parse.", folderId);
        return;
    }
    auto view =
        std::make_unique<FolderKeyringView>(folderId, QString::fromStdString(selectRequest.folder_name()), nullptr);
    view->addFolderKeys(std::move(*selectReply.mutable_folder_key()));
    openWindow(std::move(view));
}
