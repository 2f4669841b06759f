#include "view/mainpanelistwidget.h"

MainPaneListWidget::MainPaneListWidget(QWidget* parent)
    : AbstractMainPaneListWidget(parent)
{
}

MainPaneListWidget::~MainPaneListWidget() = default;

void MainPaneListWidget::addFolderItem(Folder const&)
{
}

void MainPaneListWidget::addDocumentItem(Document const&)
{
}

void MainPaneListWidget::addGroupKeyItem(GroupKey const&)
{
}

void MainPaneListWidget::addUserItem(User const&)
{
}

void MainPaneListWidget::addFolderKeyItem(FolderKey const&)
{
}

void MainPaneListWidget::addDocumentKeyItem(DocumentKey const&)
{
}

void MainPaneListWidget::removeFolderItem(Folder const&)
{
}

void MainPaneListWidget::removeDocumentItem(Document const&)
{
}

void MainPaneListWidget::renameFolderItem(Folder const&)
{
}

void MainPaneListWidget::renameDocumentItem(Document const&)
{
}

void MainPaneListWidget::updateDocumentKeyItem(DocumentKey const&)
{
}

void MainPaneListWidget::openItem()
{
}

void MainPaneListWidget::copyItem()
{
}

void MainPaneListWidget::deleteItem()
{
}

void MainPaneListWidget::renameItem()
{
}

void MainPaneListWidget::openItemKeyring()
{
}
