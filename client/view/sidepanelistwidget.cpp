#include "view/sidepanelistwidget.h"

SidePaneListWidget::SidePaneListWidget(QWidget* parent)
    : AbstractSidePaneListWidget(parent)
{
}

SidePaneListWidget::~SidePaneListWidget() = default;

void SidePaneListWidget::addFolderShortcutItem(Folder const&)
{
}

void SidePaneListWidget::addGroupKeyShortcutItem(GroupKey const&)
{
}

void SidePaneListWidget::addUserShortcutItem(User const&)
{
}

void SidePaneListWidget::addFolderKeyShortcutItem(FolderKey const&)
{
}

void SidePaneListWidget::updateFolderKeyShortcutItem(FolderKey const&)
{
}

void SidePaneListWidget::renameFolderShortcutItem(Folder const&)
{
}

void SidePaneListWidget::removeFolderShortcutItem(Folder const&)
{
}
