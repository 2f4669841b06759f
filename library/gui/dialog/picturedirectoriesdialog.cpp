/*
 * Lets the user add, change and remove paths held as rows of a list widget. The rows are the only
 * state: each change is made in the widget at once and Cancel undoes nothing, so a caller has to
 * look at the dialog's result before it uses the rows. Adding and editing both pass through
 * isListed(), and editing and removing both work on the row from getSelectedItem().
 */
#include "gui/dialog/picturedirectoriesdialog.h"

#include "gui/abstract/soleselecteditem.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

PictureDirectoriesDialog::PictureDirectoriesDialog(QWidget* parent)
    : QDialog(parent)
    , m_directoryListWidget(new QListWidget(this))
    , m_addPushButton(new QPushButton(tr("Add"), this))
    , m_editPushButton(new QPushButton(tr("Edit"), this))
    , m_removePushButton(new QPushButton(tr("Remove"), this))
    , m_okPushButton(new QPushButton(tr("Ok"), this))
    , m_cancelPushButton(new QPushButton(tr("Cancel"), this))
{
    // Looked up in QDialog's translation context, unlike the button texts, which use this class's
    // own.
    setWindowTitle(QDialog::tr("PictureDirectoriesDialogTitle"));

    connect(m_addPushButton, &QPushButton::clicked, this, &PictureDirectoriesDialog::addDirectory);
    connect(m_editPushButton, &QPushButton::clicked, this, &PictureDirectoriesDialog::editDirectory);
    connect(m_removePushButton, &QPushButton::clicked, this, &PictureDirectoriesDialog::removeDirectory);
    connect(m_okPushButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelPushButton, &QPushButton::clicked, this, &QDialog::reject);

    QVBoxLayout* const buttons = new QVBoxLayout;
    buttons->addWidget(m_addPushButton);
    buttons->addWidget(m_editPushButton);
    buttons->addWidget(m_removePushButton);
    buttons->addStretch();
    buttons->addWidget(m_okPushButton);
    buttons->addWidget(m_cancelPushButton);

    QHBoxLayout* const layout = new QHBoxLayout(this);
    layout->addWidget(m_directoryListWidget);
    layout->addLayout(buttons);
}

QListWidget* PictureDirectoriesDialog::getDirectoryListWidget() const
{
    return m_directoryListWidget;
}

void PictureDirectoriesDialog::addDirectory()
{
    QFileDialog dialog(this, tr("SelectPictureDirectory"), ".");
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.size() == 1 && !isListed(chosen.first())) {
        m_directoryListWidget->addItem(chosen.first());
    }
}

void PictureDirectoriesDialog::editDirectory()
{
    QListWidgetItem* const item = getSelectedItem();
    if (!item) {
        return;
    }
    bool accepted = false;
    // Starts from the row's present path. A cancelled dialog leaves accepted false, and the row
    // stays as it is.
    const QString directory =
        QInputDialog::getText(this, tr("EditDirectoryDialogTitle"), tr("EditDirectoryDialogLabel"), QLineEdit::Normal,
                              item->text(), &accepted);
    // A path another row already has is refused like a duplicate added.
    if (!accepted || directory.isEmpty() || directory == item->text() || isListed(directory)) {
        return;
    }
    // The row changes only once the directory is known to exist. A relative path is judged against
    // the program's working directory and stored as typed.
    if (QFileInfo(directory).isDir()) {
        item->setText(directory);
        return;
    }
    QMessageBox warning(QMessageBox::Warning, tr("DirectoryDoesNotExistDialogTitle"), tr("DirectoryDoesNotExist"),
                        QMessageBox::Ok, this);
    // The name is shown exactly as typed, never read as markup.
    warning.setInformativeText(Qt::convertFromPlainText(directory));
    warning.exec();
}

void PictureDirectoriesDialog::removeDirectory()
{
    // Deleting an item also takes it out of its list widget; with no item to remove the pointer is
    // null and delete does nothing.
    delete getSelectedItem();
}

bool PictureDirectoriesDialog::isListed(QString const& directory) const
{
    for (int row = 0; row < m_directoryListWidget->count(); ++row) {
        // Compared as exact text: "/pics" and "/pics/" count as two different paths, and so do
        // spellings that differ in case.
        if (m_directoryListWidget->item(row)->text() == directory) {
            return true;
        }
    }
    return false;
}

QListWidgetItem* PictureDirectoriesDialog::getSelectedItem() const
{
    return SoleSelectedItem(m_directoryListWidget->selectedItems());
}
