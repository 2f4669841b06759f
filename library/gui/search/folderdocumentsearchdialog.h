#ifndef QUORVANE_GUI_SEARCH_FOLDERDOCUMENTSEARCHDIALOG_H
#define QUORVANE_GUI_SEARCH_FOLDERDOCUMENTSEARCHDIALOG_H

#include "gui/search/documentsearchdialog.h"

#include "documents.pb.h"
#include "folder.pb.h"

class QCheckBox;
class SelectDocumentReply;

// Searches the user's own documents in one folder, or in it and every
// folder below it. The caller runs exec() and, on Accepted, opens the
// documents of selectedDocuments().
class FolderDocumentSearchDialog : public DocumentSearchDialog
{
    Q_OBJECT

public:
    FolderDocumentSearchDialog(Folder const& folder, QWidget* parent);

    Documents selectedDocuments() const;

public slots:
    void search() override;

private:
    void fillRows(SelectDocumentReply const& reply);

    // A copy: the dialog never depends on the caller's record staying put.
    const Folder m_folder;
    QCheckBox* m_searchSubfolders;
};

#endif
