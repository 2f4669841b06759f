/*
 * Looks through the open document editors for one showing a given document, logs a miss, and can
 * put up a modal warning over the window that asked.
 */
#include "view/documentopening.h"

#include "view/documenteditorview.h"
#include "view/openwindow.h"

#include "gui/abstract/modalchild.h"

#include <QMessageBox>

bool DocumentOpened(std::uint32_t documentId)
{
    bool const opened = FindOpenWindow<DocumentEditorView>([documentId](DocumentEditorView const& editor) {
                            return editor.getDocument().document_id() == documentId;
                        })
        != nullptr;
    if (!opened) {
        qWarning("Document %u did not open.", documentId);
    }
    return opened;
}

void WarnDocumentNotOpened(QWidget* window)
{
    // A child of the window, so that a window closed meanwhile takes the box
    // with it.
    ModalChild<QMessageBox> box(new QMessageBox(QMessageBox::Warning, QMessageBox::tr("DocumentNotOpenedTitle"),
                                                QMessageBox::tr("DocumentNotOpened"), QMessageBox::Ok, window));
    // exec runs an event loop of its own, so the window may be gone when it returns.
    box->exec();
}
