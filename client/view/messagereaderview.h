#ifndef QUORVANE_CLIENT_VIEW_MESSAGEREADERVIEW_H
#define QUORVANE_CLIENT_VIEW_MESSAGEREADERVIEW_H

#include "editor/messagereadermixin.h"

#include "gui/abstract/abstractmainwindow.h"

#include "documentkey.pb.h"
#include "insertmessagerequest.pb.h"
#include "message.pb.h"
#include "selectdocumentkeyrequest.pb.h"

#include <QString>

#include <cstdint>
#include <string>

namespace google::protobuf {
class MessageLite;
}

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPoint;
class QPushButton;
class QToolBar;

// Fills the request that lists the keys the user holds, unexpired, to the
// documents attached to a message, each with its document's name.
void BuildSelectMessageDocumentKeysRequest(SelectDocumentKeyRequest* request,
                                           std::uint32_t userId,
                                           std::uint32_t messageId);

// The window in which the user reads a message another user wrote: its
// author, its other visible recipients and its subject above, the message
// with the chain it answers in a read-only panel, and the attached documents
// the user holds a usable key to. The author's rights decide what the user
// may do: the reply buttons follow the message's own rights, and the text
// leaves the window (copied, exported, printed) only while the content
// filter shows nothing but messages whose authors allow it; every such
// operation becomes an audit request.
class MessageReaderView : public AbstractMainWindow, public MessageReaderMixin
{
    Q_OBJECT

public:
    MessageReaderView(vesk::Message const& message, QWidget* parent);
    ~MessageReaderView() override;

    vesk::Message const& getMessage() const;
    // Closes the window of a message the user has deleted; a reader holds
    // nothing to save, so it asks nothing.
    void closeDeleted();

signals:
    void exportToTextFile(QString pathName);
    void exportToPdfFile(QString pathName);
    void print(QString fileName);
    void printPreview(QString fileName);
    void copyToClipboard();

public slots:
    // Create the answer on the server, have it opened in the message
    // editor, and close the window.
    void replyTo();
    void replyToAll();
    void forwardTo();

protected slots:
    // Failed replies are ignored here: the answer that sent a request tells
    // of its own failure once the bus has returned.
    void receiveError(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode,
                      std::string const& request,
                      common::Ercode const majorErcode,
                      common::Ercode const minorErcode,
                      std::string const& reply) override;
    void processReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode,
                      std::string const& request,
                      std::string const& reply) override;

private slots:
    void messageReaderContextMenuEvent(QPoint const& position);
    void exportMessageToTextFile();
    void exportMessageToPdfFile();
    void printMessage();
    void printPreviewMessage();
    void copyMessageToClipboard();

    // Audit requests with the number of characters that left the window.
    void exportBytesToTextFile(uint bytesOut);
    void exportBytesToPdfFile(uint bytesOut);
    void printBytes(uint bytesOut);
    void copyBytesToClipboard(uint bytesOut);

    // The content filter: the chain shown anew, then the operation of the
    // box switched.
    void filterStateChanged(int state);
    void filterEditCopyStateChanged(int state);
    void filterExportToTextFileStateChanged(int state);
    void filterExportToPdfFileStateChanged(int state);
    void filterPrintStateChanged(int state);

    void documentItemDoubleClicked(QListWidgetItem* item);

protected:
    // The window has no standard tool bar.
    void initializeStandardToolBar() override;

    virtual void initializeWindow();
    virtual void initializeFileMenu();
    virtual void initializeEditMenu();
    virtual void initializeViewMenu();
    virtual void initializeToolsMenu();

    // Sends a request down the bus, marked as this window's own while the
    // bus answers it; false, sending nothing, when it cannot be serialized.
    bool sendRequest(common::Opcode majorOpcode,
                     common::Opcode minorOpcode,
                     google::protobuf::MessageLite const& request);
    // Stores an answer to the message, marked as sendRequest marks a
    // request, and tells the user once, after the bus has returned, when the
    // server refused it or did not answer.
    void sendAnswer(vesk::InsertMessageRequest const& request);

    // The message as it is read; its chain cache is spent once shown.
    vesk::Message m_message;

private:
    void initializeAddresseeToolBar();
    void initializeMessageReader();
    void initializeDocumentsListWidget();

    void openDocument(DocumentKey const& documentKey);
    void handleUpdateDocumentKey(std::string const& request);
    void handleInsertMessage(std::string const& reply);

    // An audit request about the message as it is read.
    template <class LogEventRequest>
    void sendAuditRequest(common::Opcode majorOpcode, uint size);

    // Whether a filter box is checked: the user's right to the operation.
    static bool isChecked(QCheckBox const* box);
    QString subject() const;

    QAction* const m_closeAction;
    QAction* const m_exportToTextFileAction;
    QAction* const m_exportToPdfFileAction;
    QAction* const m_printAction;
    QAction* const m_printPreviewAction;
    QAction* const m_copyAction;
    QAction* const m_selectAllAction;
    QAction* const m_findAction;
    QAction* const m_aboutAction;
    QToolBar* const m_addresseeToolBar;
    QPushButton* const m_replyToButton;
    QLineEdit* const m_replyToLineEdit;
    QPushButton* const m_replyToAllButton;
    QLineEdit* const m_replyToAllLineEdit;
    QPushButton* const m_forwardToButton;
    QLabel* const m_subjectLabel;
    QLineEdit* const m_subjectLineEdit;
    QListWidget* const m_documentsListWidget;

    // Set while the bus answers a request of this window's own: only then
    // does an inserted message open from here.
    bool m_sending;
};

#endif
