#ifndef QUORVANE_CLIENT_VIEW_MAINPANELISTWIDGET_H
#define QUORVANE_CLIENT_VIEW_MAINPANELISTWIDGET_H

#include "view/documentbrowseritems.h"

#include "gui/abstract/abstractmainpanelistwidget.h"

#include "document.pb.h"
#include "documentkey.pb.h"
#include "folder.pb.h"
#include "folderkey.pb.h"
#include "groupkey.pb.h"
#include "user.pb.h"

#include <QPoint>

#include <cstdint>

class QAction;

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

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    // Reports the one selected item, or that there is none.
    void reportSelection();
    void openItem(QListWidgetItem* item);

private:
    void copyItem(QListWidgetItem* item);
    void deleteItem(QListWidgetItem* item);
    void renameItem(QListWidgetItem* item);
    void openItemKeyring(QListWidgetItem* item);
    void performDrag();

    // Adds the key, or refreshes the look of the item already shown for it;
    // an expired key leaves the list.
    template <typename Key, typename Validator, typename Reader>
    void addKeyItem(Key const& key);
    void showItemMenu(QListWidgetItem* item, QPoint const& globalPos);
    // The window's Paste, new folder and new document actions, for a right
    // click where no item is selected.
    void showCreationMenu(QPoint const& globalPos);
    QAction* windowAction(char const* key) const;

    QAction* const m_openItemAction;
    QAction* const m_copyItemAction;
    QAction* const m_deleteItemAction;
    QAction* const m_renameItemAction;
    QAction* const m_openItemKeyringAction;
    QPoint m_dragStartPosition;
    BrowserItemIndex m_items;
};

#endif
