/*
 * Turns requests for document browsers into windows attached to the bus. receiveRequest opens one
 * plain window, or one for each folder key in the request, and openView does the creating,
 * attaching and showing for both. m_views tracks the windows without keeping them alive, so the
 * destructor deletes only those that still exist.
 */
#include "manager/documentbrowsermanager.h"

#include "view/documentbrowserview.h"

#include "openfolderkeyrequest.pb.h"

#include <memory>

DocumentBrowserManager::DocumentBrowserManager(ApplicationComponentBase* component)
    : ApplicationViewManager(component)
{
}

DocumentBrowserManager::~DocumentBrowserManager()
{
    for (QPointer<DocumentBrowserView> const& view : m_views) {
        delete view.data();
    }
}

void DocumentBrowserManager::receiveRequest(common::Opcode const majorOpcode,
                                            common::Opcode const minorOpcode,
                                            std::string const& request)
{
    if (majorOpcode != common::NewDocumentBrowserOp) {
        return;
    }
    if (minorOpcode == common::NoOp) {
        openView();
    } else if (minorOpcode == common::OpenFolderKeyOp) {
        OpenFolderKeyRequest openFolderKeyRequest;
        if (!openFolderKeyRequest.ParseFromString(request)) {
            qWarning("The document browser manager dropped a folder key request that does not parse.");
            return;
        }
        // A key whose window could not be attached is skipped, and the keys after it still get
        // theirs.
        for (FolderKey const& folderKey : openFolderKeyRequest.folder_key()) {
            if (DocumentBrowserView* const view = openView()) {
                emit view->addFolderKeyShortcutItem(folderKey);
                view->openFolderKeyInDelivery(folderKey);
            }
        }
    }
}

DocumentBrowserView* DocumentBrowserManager::openView()
{
    // The unique_ptr destroys the window on the early return; release gives it up only once it is
    // listed and shown.
    auto view = std::make_unique<DocumentBrowserView>(nullptr);
    // A window the bus cannot reach is of no use and is not kept.
    if (!connectView(view.get())) {
        qWarning("A new document browser window could not be attached to the bus.");
        return nullptr;
    }
    // Drops the entries of windows destroyed since the last opening, so the list does not grow
    // with them.
    m_views.removeAll(nullptr);
    m_views.append(view.get());
    view->show();
    return view.release();
}
