#ifndef QUORVANE_GUI_DIALOG_CREATEDOCUMENTDIALOG_H
#define QUORVANE_GUI_DIALOG_CREATEDOCUMENTDIALOG_H

#include "gui/dialog/namedescriptionform.h"

#include <QDialog>

// Asks for the name and the description of a new document. It checks
// nothing: OK closes it whatever the fields hold, and the browser refuses an
// empty name once it has closed.
class CreateDocumentDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CreateDocumentDialog(QWidget* parent);
    ~CreateDocumentDialog() override;

    // The texts as typed, without leading and trailing white space.
    QString getDocumentName() const;
    QString getDocumentDescription() const;

private:
    NameDescriptionForm const m_form;
};

#endif
