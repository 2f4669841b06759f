#ifndef QUORVANE_GUI_DIALOG_SELECTDOCUMENTSDIALOG_H
#define QUORVANE_GUI_DIALOG_SELECTDOCUMENTSDIALOG_H

#include "document.pb.h"
#include "documents.pb.h"

#include <QDialog>

class QDialogButtonBox;
class SelectDocumentsWidget;

// The document picker as a modal dialog: the picker's controls above Ok,
// Cancel and Reset. Ok is enabled while the selected list holds documents;
// Reset lists the top-level folders again and keeps the selection.
//
//   SelectDocumentsDialog dialog(parent);
//   dialog.setUserId(userId);
//   dialog.addExcludedDocument(...);   // and addDocument(...)
//   dialog.init();
//   if (dialog.exec() == QDialog::Accepted) ... dialog.selectedDocuments()
class SelectDocumentsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SelectDocumentsDialog(QWidget* parent);
    ~SelectDocumentsDialog() override;

    void setUserId(unsigned int userId);
    void addDocument(Document const& document);
    void addExcludedDocument(unsigned int documentId);
    Documents selectedDocuments() const;

public slots:
    void init();

private slots:
    void setMode(int mode);

private:
    SelectDocumentsWidget* m_selectDocumentsWidget;
    QDialogButtonBox* m_dialogButtonBox;
};

#endif
