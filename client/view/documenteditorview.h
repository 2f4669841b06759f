#ifndef QUORVANE_CLIENT_VIEW_DOCUMENTEDITORVIEW_H
#define QUORVANE_CLIENT_VIEW_DOCUMENTEDITORVIEW_H

#include "editor/documenteditor.h"

#include "gui/abstract/texteditorview.h"
#include "gui/lib/url.h"

#include "document.pb.h"
#include "securitydescriptor.pb.h"

#include <QMessageBox>
#include <QString>

#include <memory>
#include <string>

class QCloseEvent;
class QDockWidget;
class QListWidget;
class QListWidgetItem;
class QToolBar;
class SessionDuration;
class TextDocument;
class UrlDockWidget;

// The window in which one document is read or edited. The document's
// security descriptor decides what the user may see and do; every export,
// print, copy, cut and paste becomes an audit request; the document is saved
// as HTML of at most 8 MiB; the key's session counts down in the status bar
// and closes the window when it ends. Two docks show the document's web-page
// attachments and its earlier revisions; while the revision history is
// shown, the window is a read-only viewer of the revision picked in it.
// A body whose formatting would cost too much to lay out is shown as its
// text only and only read, as without the update right, so that its
// flattened text is never saved over the stored body.
class DocumentEditorView : public TextEditorView<DocumentEditor>
{
    Q_OBJECT

public:
    DocumentEditorView(Document const& document, QWidget* parent);
    ~DocumentEditorView() override;

    // The record the window was opened with, its name following a rename
    // made elsewhere.
    Document const& getDocument() const;

    // Before the document is deleted: when the window holds unsaved changes
    // it comes to the front and asks whether to save them. Save saves them
    // as the Save action does, Discard leaves them to go with the document;
    // false after Cancel or a save that was not made, when the delete is
    // not to be sent.
    bool settleChangesBeforeDeletion();
    // Closes the window of a document that has been deleted, without asking
    // anything: nothing of it is left to save.
    void closeDeleted();

    // The largest body, in UTF-8 bytes of its HTML, that a save sends.
    static constexpr int MaximumDocumentBytes = 8388608;

signals:
    void exportToTextFile(QString pathName);
    void exportToPdfFile(QString pathName);
    void print(QString fileName);
    void printPreview(QString fileName);
    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();
    void addUrl(Url const& url);

public slots:
    // Sends the edited document when it is modified. The minor code is
    // common::CloseDocumentEditorOp when the save is the last step of
    // closing: the window then closes once the server has accepted it.
    void saveDocument(common::Opcode minorOpcode = common::NoOp);

protected slots:
    void receiveEvent(common::Evcode const majorEvcode,
                      common::Evcode const minorEvcode = common::NoEv,
                      std::string const& event = std::string()) override;

private slots:
    void exportDocumentToTextFile();
    void exportDocumentToPdfFile();
    void printDocument();
    void printPreviewDocument();
    void cutDocumentToClipboard();
    void copyDocumentToClipboard();
    void pasteDocumentFromClipboard();

    // Audit requests with the number of characters that left or entered.
    void exportBytesToTextFile(uint bytesOut);
    void exportBytesToPdfFile(uint bytesOut);
    void printBytes(uint bytesOut);
    void cutBytesToClipboard(uint bytesOut);
    void copyBytesToClipboard(uint bytesOut);
    void pasteBytesFromClipboard(uint bytesIn);

    void modificationChanged(bool changed);
    void options();

    // Web-page attachments.
    void toggleUrlAttachments(bool checked);
    void loadUrl(Url const& url);
    void newUrl(Url const& url);
    void editUrl(Url const& url);
    void removeUrl(Url const& url);

    // Revision history.
    void toggleRevisionHistory(bool checked);
    void revisionClicked(QListWidgetItem* item);

protected:
    void handleReply(common::Opcode majorOpcode,
                     common::Opcode minorOpcode,
                     std::string const& request,
                     common::Ercode majorErcode,
                     common::Ercode minorErcode,
                     std::string const& reply) override;
    void closeEvent(QCloseEvent* event) override;

    void initializeStandardToolBar() override;
    void initializeFileMenu() override;
    void initializeEditMenu() override;
    void initializeViewMenu() override;
    void initializeToolsMenu() override;
    void initializeFormattingToolBar() override;
    void initializeIconToolBar() override;
    virtual void initializeWindow();
    virtual void setDockWidgetsEnabled(bool enabled);

private:
    void initializeDocumentEditor();
    void initializeUrlAttachmentsDockWidget();
    void initializeRevisionHistoryDockWidget();
    void initializeRevisionTextSecurityDescriptor();

    // Lays out the tool bars and docks as the options say.
    void updateOptions();
    // Applies one descriptor to the editor, tool bars, docks, actions and
    // the session count-down.
    void setSecurity(SecurityDescriptor const& descriptor);
    void enableToolBars(SecurityDescriptor const& descriptor);
    void enableDockWidgets(SecurityDescriptor const& descriptor);
    void enableActions(SecurityDescriptor const& descriptor);

    void updateDocumentReplyHandler(common::Opcode majorOpcode,
                                    common::Opcode minorOpcode,
                                    std::string const& request,
                                    common::Ercode majorErcode,
                                    common::Ercode minorErcode,
                                    std::string const& reply);
    void selectDocumentRevisionsHandler(std::string const& reply);
    void displayDocumentRevisionHandler(std::string const& reply);
    void selectDocumentUrlsHandler(std::string const& reply);

    // An audit request about the document as it was opened.
    template <class LogEventRequest>
    void sendAuditRequest(common::Opcode majorOpcode, uint size);

    QString documentName() const;
    // A stored body as its HTML declares its character set, Latin-1 when it
    // declares none.
    static QString decodedHtml(std::string const& body);
    // Whether the logged-on user owns the document.
    bool ownsDocument() const;
    // Whether the document may be saved: the window was opened with the
    // right to view and update it, and shows its body as stored, not as its
    // text only.
    bool mayUpdateDocument() const;
    // Asks whether to save the unsaved changes, offering `buttons`, and
    // saves them with the minor code given on Save; true when they were
    // saved or are to be discarded.
    bool settleChanges(QMessageBox::StandardButtons buttons, common::Opcode saveMinorOpcode);
    // The document's name, with an asterisk when it is modified, and the
    // server's name.
    void updateCaption(bool changed);
    // The two docks' titles name the document.
    void updateDockWidgetTitles();
    // Shows a tool bar or dock only when it has a place in the window.
    void showIfPlaced(QToolBar* toolBar, bool visible);
    void showIfPlaced(QDockWidget* dockWidget, bool visible);

    Document m_document;
    TextDocument* const m_textDocument;
    UrlDockWidget* const m_urlAttachmentsDockWidget;
    QDockWidget* const m_revisionHistoryDockWidget;
    QListWidget* const m_revisionHistoryListWidget;
    std::unique_ptr<SessionDuration> m_sessionDuration;
    TextDocument* const m_revisionTextDocument;
    // The descriptor setSecurity() last applied: applied again when the
    // body's form changes.
    SecurityDescriptor m_shownSecurityDescriptor;
    SecurityDescriptor m_revisionTextSecurityDescriptor;
    QAction* const m_optionsAction;

    // Whether the save the bus is answering is this window's own: only that
    // one clears the modified flag.
    bool m_saving;
    // Set once the key's session has run out: the document stays read-only
    // and a close can no longer be cancelled.
    bool m_sessionEnded;
    // Set once the document has been deleted: the window closes without
    // asking.
    bool m_deleted = false;
};

#endif
