#ifndef QUORVANE_GUI_SEARCH_FOLDERKEYDOCUMENTSEARCHDIALOG_H
#define QUORVANE_GUI_SEARCH_FOLDERKEYDOCUMENTSEARCHDIALOG_H

#include "gui/search/documentsearchdialog.h"

#include "documentkeys.pb.h"
#include "folderkey.pb.h"

class SelectDocumentKeyReply;

// Searches the documents of a folder key's folder that the user holds a
// document key for, one that allows searching and has not expired. What it
// finds are the user's document keys; the caller opens each document of
// selectedDocumentKeys() through its key after exec() returned Accepted.
class FolderKeyDocumentSearchDialog : public DocumentSearchDialog
{
    Q_OBJECT

public:
    FolderKeyDocumentSearchDialog(FolderKey const& folderKey, QWidget* parent);

    DocumentKeys selectedDocumentKeys() const;

public slots:
    void search() override;

private:
    void fillRows(SelectDocumentKeyReply const& reply);

    // A copy: the dialog never depends on the caller's record staying put.
    const FolderKey m_folderKey;
};

#endif
