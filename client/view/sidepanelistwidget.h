#ifndef QUORVANE_CLIENT_VIEW_SIDEPANELISTWIDGET_H
#define QUORVANE_CLIENT_VIEW_SIDEPANELISTWIDGET_H

#include "view/documentbrowseritems.h"

#include "gui/abstract/abstractsidepanelistwidget.h"

#include "document.pb.h"
#include "folder.pb.h"
#include "folderkey.pb.h"
#include "groupkey.pb.h"
#include "user.pb.h"

#include <cstdint>

// The left-hand pane of the document browser: the fixed Home Folder and Home
// Groups items, then a shortcut for each folder, group key, user and folder
// key the user opened. Its selected item is the window's current folder.
class SidePaneListWidget : public AbstractSidePaneListWidget
{
    Q_OBJECT

public:
    explicit SidePaneListWidget(QWidget* parent);
    ~SidePaneListWidget() override;

public slots:
    // A click on an entry: says what was chosen, then asks to open it.
    void open(QListWidgetItem* item);
    void addFolderShortcutItem(Folder const& folder);
    void addGroupKeyShortcutItem(GroupKey const& groupKey);
    void addUserShortcutItem(User const& user);
    void addFolderKeyShortcutItem(FolderKey const& folderKey);
    void updateFolderKeyShortcutItem(FolderKey const& folderKey);
    void renameFolderShortcutItem(Folder const& folder);
    void removeFolderShortcutItem(Folder const& folder);

signals:
    void folderShortcutItemSelected(Folder const& folder);
    void folderKeyShortcutItemSelected(FolderKey const& folderKey);
    void groupKeyItemSelected(GroupKey const& groupKey);
    void userItemSelected(User const& user);
    void openHomeFolder();
    void openFolder(Folder const& folder);
    void openFolderKey(FolderKey const& folderKey);
    void openHomeGroups();
    void openGroupKey(GroupKey const& groupKey);
    void openUser(User const& user);
    void moveDocument(Document const& document, std::uint32_t folderId);
    void moveFolder(Folder const& folder, std::uint32_t folderId);

protected:
    // The arrow keys do not move from one shortcut to another: a shortcut
    // opens on a click only.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    // The pane has no context menu, and the window's shows none over it.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Makes the shortcut to the record current, adding it first if the pane
    // has none; a shortcut already there keeps the record it holds.
    template <typename Record>
    void addShortcutItem(Record const& record);

    BrowserItemIndex m_items;
};

#endif
