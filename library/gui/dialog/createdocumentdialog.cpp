/*
 * Wraps a shared name and description form in a titled window and reads both texts back from that
 * form, so the dialog keeps no copy of them.
 */
#include "gui/dialog/createdocumentdialog.h"

#include <QIcon>

namespace {

int const MinimumWidth = 400;

} // namespace

// The QDialog base is complete before m_form is built on it.
CreateDocumentDialog::CreateDocumentDialog(QWidget* parent)
    : QDialog(parent)
    , m_form(
          *this,
          {QDialog::tr("DocumentName"), QDialog::tr("DocumentDescription"), QObject::tr("Ok"), QObject::tr("Cancel")})
{
    setWindowTitle(QDialog::tr("CreateDocumentDialogWindowTitle"));
    setWindowIcon(QIcon(":icons/32x32/document_empty_add.png"));
    setMinimumWidth(MinimumWidth);
}

CreateDocumentDialog::~CreateDocumentDialog() = default;

QString CreateDocumentDialog::getDocumentName() const
{
    return m_form.name();
}

QString CreateDocumentDialog::getDocumentDescription() const
{
    return m_form.description();
}
