#ifndef QUORVANE_CLIENT_MANAGER_DOCUMENTEDITORMANAGER_H
#define QUORVANE_CLIENT_MANAGER_DOCUMENTEDITORMANAGER_H

#include "manager/applicationviewmanager.h"

#include <QList>
#include <QPointer>

class Document;
class DocumentEditorView;

// Opens a document editor window for every document a window selected for
// opening (its own documents and those reached through a key), raises the
// window instead when the document is open already, closes the editor of a
// deleted document without asking anything (its unsaved changes were settled
// before the delete was sent), and turns an editor's "options changed"
// request into an event for all editors. It looks the open editors up among
// the application's top-level windows, by the id of their document.
class DocumentEditorManager : public ApplicationViewManager
{
    Q_OBJECT

public:
    explicit DocumentEditorManager(ApplicationComponentBase* component);
    // The editors still open when the bus is taken down go with it.
    ~DocumentEditorManager() override;

public slots:
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;
    void receiveReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode = common::NoOp,
                      std::string const& request = std::string(),
                      common::Ercode const majorErcode = common::NoEr,
                      common::Ercode const minorErcode = common::NoEr,
                      std::string const& reply = std::string()) override;

private:
    void handleSelectDocumentReply(common::Opcode minorOpcode, std::string const& request, std::string const& reply);
    void handleDeleteDocumentReply(std::string const& request);
    // Raises the document's editor, or opens one when there is none.
    void openEditor(Document const& document);

    // The editors this manager opened, only to delete those still open
    // with it; open editors are looked up among the top-level windows.
    QList<QPointer<DocumentEditorView>> m_editors;
};

#endif
