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
    if (minorOpcode != common::OpenFolderKeyringOp || majorErcode != common::NoEr || minorErcode != common::NoEr) {
        return;
    }
    SelectFolderKeyRequest selectRequest;
    if (!selectRequest.ParseFromString(request)) {
        return;
    }
    std::uint32_t const folderId = selectRequest.folder_id();
    if (RaiseOpenWindow<FolderKeyringView>(
            [folderId](FolderKeyringView const& view) { return view.getFolderId() == folderId; })) {
        return;
    }
    // A keyring of a hundred thousand keys takes a while to fill.
    utils::WaitCursor const waiting(true);
    SelectFolderKeyReply selectReply;
    if (!selectReply.ParseFromString(reply)) {
        return;
    }
    auto view =
        std::make_unique<FolderKeyringView>(folderId, QString::fromStdString(selectRequest.folder_name()), nullptr);
    view->addFolderKeys(std::move(*selectReply.mutable_folder_key()));
    openWindow(std::move(view));
}
