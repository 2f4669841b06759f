/*
 * Puts the shared name and description form into a window for a new folder; the getters ask the
 * form anew and return what the fields hold at that moment.
 */
#include "gui/dialog/createfolderdialog.h"

#include <QIcon>

namespace {

int const FolderDialogMinimumWidth = 400;

} // namespace

// The captions go to the form in the order name, description, OK, Cancel.
CreateFolderDialog::CreateFolderDialog(QWidget* parent)
    : QDialog(parent)
    , m_form(*this,
             {QDialog::tr("FolderName"), QDialog::tr("FolderDescription"), QObject::tr("Ok"), QObject::tr("Cancel")})
{
    setWindowTitle(QDialog::tr("CreateFolderDialogWindowTitle"));
    setWindowIcon(QIcon(":icons/32x32/folder_add.png"));
    setMinimumWidth(FolderDialogMinimumWidth);
}

CreateFolderDialog::~CreateFolderDialog() = default;

QString CreateFolderDialog::getFolderName() const
{
    return m_form.name();
}

QString CreateFolderDialog::getFolderDescription() const
{
    return m_form.description();
}
