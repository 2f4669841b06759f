#ifndef QUORVANE_CLIENT_VIEW_MAINPANELISTWIDGET_H
#define QUORVANE_CLIENT_VIEW_MAINPANELISTWIDGET_H

#include "gui/abstract/abstractmainpanelistwidget.h"

#include "document.pb.h"
#include "documentkey.pb.h"
#include "folder.pb.h"
#include "folderkey.pb.h"
#include "groupkey.pb.h"
#include "user.pb.h"

#include <cstdint>

// The right-hand pane of the document browser: the folders and documents of
// the current folder, or the group keys, users, folder keys and document keys
// the user holds. Items carry their records; the pane says what the user did
// with them and leaves the requests to the window.
class MainPaneListWidget : public AbstractMainPaneListWidget
{
    Q_OBJECT

public:
    explicit MainPaneListWidget(QWidget* parent);
    ~MainPaneListWidget() override;

public slots:
    void addFolderItem(Folder const& folder);
    void addDocumentItem(Document const& document);
    void addGroupKeyItem(GroupKey const& groupKey);
    void addUserItem(User const& user);
    void addFolderKeyItem(FolderKey const& folderKey);
    void addDocumentKeyItem(DocumentKey const& documentKey);
    void removeFolderItem(Folder const& folder);
    void removeDocumentItem(Document const& document);
    void renameFolderItem(Folder const& folder);
    void renameDocumentItem(Document const& document);
    void updateDocumentKeyItem(DocumentKey const& documentKey);

    // The window's actions, on the selected item.
    void openItem();
    void copyItem();
    void deleteItem();
    void renameItem();
    void openItemKeyring();

signals:
    void openFolder(Folder const& folder);
    void openDocument(Document const& document);
    void openDocumentKey(DocumentKey const& documentKey);
    void openFolderKey(FolderKey const& folderKey);
    void openGroupKey(GroupKey const& groupKey);
    void openUser(User const& user);
    void openFolderKeyring(Folder const& folder);
    void openDocumentKeyring(Document const& document);
    void renameFolder(Folder const& folder);
    void renameDocument(Document const& document);
    void deleteFolder(Folder const& folder);
    void deleteDocument(Document const& document);
    void copyDocument(Document const& document);
    void moveFolder(Folder const& folder);
    void moveFolder(Folder const& folder, std::uint32_t folderId);
    void moveDocument(Document const& document);
    void moveDocument(Document const& document, std::uint32_t folderId);

    void noItemSelected();
    void folderItemSelected(Folder const& folder);
    void documentItemSelected(Document const& document);
    void groupKeyItemSelected(GroupKey const& groupKey);
    void userItemSelected(User const& user);
    void folderKeyItemSelected(FolderKey const& folderKey);
    void documentKeyItemSelected(DocumentKey const& documentKey);

    void addFolderShortcutItem(Folder const& folder);
    void addGroupKeyShortcutItem(GroupKey const& groupKey);
    void addUserShortcutItem(User const& user);
    void addFolderKeyShortcutItem(FolderKey const& folderKey);
    void renameFolderShortcutItem(Folder const& folder);
    void removeFolderShortcutItem(Folder const& folder);
};

#endif
