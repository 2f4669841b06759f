#ifndef QUORVANE_CLIENT_VIEW_SIDEPANELISTWIDGET_H
#define QUORVANE_CLIENT_VIEW_SIDEPANELISTWIDGET_H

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
};

#endif
