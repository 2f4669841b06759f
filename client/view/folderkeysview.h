#ifndef QUORVANE_CLIENT_VIEW_FOLDERKEYSVIEW_H
#define QUORVANE_CLIENT_VIEW_FOLDERKEYSVIEW_H

#include "view/documentkeysview.h"

#include "selectfolderkeyrequest.pb.h"

#include <cstdint>
#include <string>

// Fills the request that lists the folder keys the user holds and that have
// not expired, each with its folder's name and its owner's names.
void BuildSelectMyFolderKeysRequest(SelectFolderKeyRequest* request, std::uint32_t userId);

// "My Folder Keyring": every unexpired folder key that others granted to the
// logged-on user, newest first, shown and loaded as the document key list
// is. Open Folder opens the selected key's folder in a new document browser
// window, which checks the key and asks for its passcode itself. Folder keys
// carry no unopened mark, so the list follows no replies.
class FolderKeysView : public DocumentKeysView
{
    Q_OBJECT

public:
    explicit FolderKeysView(QWidget* parent = nullptr);
    ~FolderKeysView() override;

protected:
    LoadedModel loadModel() override;

protected slots:
    void openKey() override;
};

#endif
