#ifndef QUORVANE_CLIENT_VIEW_MESSAGEEDITORVIEW_H
#define QUORVANE_CLIENT_VIEW_MESSAGEEDITORVIEW_H

#include "editor/messageeditor.h"
#include "editor/messagereadermixin.h"

#include "gui/abstract/sentchange.h"
#include "gui/abstract/texteditorview.h"
#include "gui/dialog/changefailure.h"

#include "document.pb.h"
#include "message.pb.h"
#include "messageuser.pb.h"
#include "user.pb.h"
#include "users.pb.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class QCloseEvent;
class QFocusEvent;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPoint;
class QPushButton;
class QToolBar;
class QToolButton;
class TextDocument;

// The window in which the author composes a message that already exists on
// the server. The body is edited in the rich-text editor and saved on
// request; addressees, subject and attached documents are written to the
// server as soon as the user picks them. A message that answers or forwards
// another shows the chain above it below the editor, read-only and behind the
// content filters of its authors: the window's copy, export and print work on
// the chain only while the matching filter is checked. Every export, print,
// copy, cut and paste becomes an audit request.
//
// A body whose formatting would cost too much to lay out is shown as its
// text only and only read: no editing action, no save and no question on
// closing, so that its flattened text is never stored over the body.
// Addressees, subject, attachments, Send and Discard stay, since none of
// them writes the text shown (an update of the subject carries the body as
// stored); Send then closes the window and leaves the message as stored.
class MessageEditorView : public TextEditorView<MessageEditor>, public MessageReaderMixin
{
    Q_OBJECT

public:
    MessageEditorView(vesk::Message const& message, QWidget* parent);
    ~MessageEditorView() override;

    // The edited record; its managers find the open editor of a message by it.
    vesk::Message const& getMessage() const;

    // Whether this window sent the last message delete, the one editor that
    // answers a refused delete.
    bool isActiveView() const;
    // True makes this window the active one; false clears the mark only when
    // this window holds it.
    void setActiveView(bool active);

    // Before the message is deleted from elsewhere: when the window holds
    // unsaved changes it comes to the front and asks whether to save them.
    // Save saves them as the Save action does, Discard leaves them to go
    // with the message; false after Cancel or a save that was not made, when
    // the delete is not to be sent.
    bool settleChangesBeforeDeletion();
    // Closes the window of a message that has been deleted, without asking
    // or checking anything: nothing of it is left to save, and it has no
    // addressees whose keys could be missing.
    void closeDeleted();

    // The largest body, in UTF-8 bytes of its HTML, that a save sends.
    static constexpr int MaximumMessageBytes = 8388608;

signals:
    void exportToTextFile(QString pathName);
    void exportToPdfFile(QString pathName);
    void print(QString fileName);
    void printPreview(QString fileName);
    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();

public slots:
    void saveMessage();
    void send();
    void discard();
    void modificationChanged(bool changed);

protected slots:
    void receiveError(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode,
                      std::string const& request,
                      common::Ercode const majorErcode,
                      common::Ercode const minorErcode,
                      std::string const& reply) override;
    void processReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode = common::NoOp,
                      std::string const& request = std::string(),
                      std::string const& reply = std::string()) override;

private slots:
    void exportMessageToTextFile();
    void exportMessageToPdfFile();
    void printMessage();
    void printPreviewMessage();
    void cutMessageToClipboard();
    void copyMessageToClipboard();
    void pasteMessageFromClipboard();

    // Audit requests with the number of characters that left or entered.
    void exportBytesToTextFile(uint bytesOut);
    void exportBytesToPdfFile(uint bytesOut);
    void printBytes(uint bytesOut);
    void cutBytesToClipboard(uint bytesOut);
    void copyBytesToClipboard(uint bytesOut);
    void pasteBytesFromClipboard(uint bytesIn);

    // Which of the two text views the editing actions work on.
    void focusInTextEditor(QFocusEvent* event);
    void focusInMessageReader(QFocusEvent* event);

    // The content filters of the chain panel.
    void filterStateChanged(int state);
    void filterEditCopyStateChanged(int state);
    void filterExportToTextFileStateChanged(int state);
    void filterExportToPdfFileStateChanged(int state);
    void filterPrintStateChanged(int state);
    void messageReaderContextMenuEvent(QPoint const& point);

    // Addressees, subject, attachments and their document keys.
    void addressLineEditTextChanged(QString const& text);
    void addUsersTo();
    void addUsersCc();
    void addUsersBcc();
    void editSubject();
    void attachDocument();
    void detachDocument();
    void openDocument(QListWidgetItem* item);
    // Offers to create the document keys that addressees lack for attached
    // documents. Confirmation 0 also reports when none is missing; any other
    // value stays silent then.
    void verifyDocumentKeys(int confirmation = 0);

protected:
    void closeEvent(QCloseEvent* event) override;

    void initializeFileMenu() override;
    void initializeEditMenu() override;
    void initializeViewMenu() override;
    void initializeToolsMenu() override;
    virtual void initializeWindow();

private:
    void initializeAddresseeToolBar();
    void initializeMessageEditor();
    void initializeDocumentsListWidget();
    // Lists the documents the server holds as attached to the message, in
    // place of what the list showed; false, leaving the list alone, when
    // they could not be read.
    bool listAttachedDocuments();
    void initializeMessageReader();
    // Shows the chain above the message under the current filters; when the
    // message it answers cannot be fetched, the panel says so and nothing
    // else.
    void displayMessageParentChain();

    void connectTextEditor(bool connect);
    // Lets the body be edited while the editor shows it formatted only.
    void applyBodyForm();
    // Switches the editing actions for the editor: all of them, or only
    // those that read the text while its body is shown as its text only.
    void enableTextEditorActions();
    // Whether the body may be edited and saved: not when it is shown as its
    // text only.
    bool mayEditBody() const;
    // Asks whether to save the unsaved changes of the body; true when they
    // were saved or are to be discarded.
    bool settleChanges();
    void connectMessageReader(bool connect);
    void enableMessageReaderWidgets(bool enabled);
    void filterMessageReader();
    // Whether a copy, export or print may go to the text view that holds
    // the editing actions: always to the editor; to the chain panel only
    // while it shows the chain under the filters and the filter of that use
    // is checked.
    bool readerPermits(QCheckBox const* filter) const;

    // Lets the user choose the addressees of one field, sends the
    // differences and shows the field's new addressees in its line; where
    // the server did not store all of them, the line shows those it holds.
    void addUsers(QLineEdit* lineEdit, MessageUser_ufield field);
    // Of the users about to be added to an answer, the ones who may not
    // read the message it answers, named to the user in a warning; all of
    // them when that could not be learnt.
    std::vector<User> refuseForwarding(vesk::Message const& message, std::vector<User> const& added);
    // A recipient field that could not be read says so instead of showing no
    // one; it stays without text, so it does not count as an addressee.
    void showAddressees(QLineEdit* lineEdit, std::optional<Users> const& users);
    void insertUsers(std::vector<User> const& users, MessageUser_ufield field, ChangeReport& changes);
    void deleteUsers(std::vector<User> const& users, ChangeReport& changes);

    void handleDeleteMessageDocument(common::Opcode majorOpcode,
                                     common::Opcode minorOpcode,
                                     std::string const& request,
                                     std::string const& reply);
    void handleUpdateMessage(common::Opcode majorOpcode,
                             common::Opcode minorOpcode,
                             std::string const& request,
                             std::string const& reply);
    void handleDeleteMessageError(std::string const& request,
                                  common::Ercode majorErcode,
                                  common::Ercode minorErcode,
                                  std::string const& reply);

    // An attached document in the list, in the one form the window gives
    // its items.
    void addDocumentItem(Document const& document);
    static Document itemDocument(QListWidgetItem const* item);

    // An audit request about the message with a count of characters.
    template <class LogEventRequest>
    void sendAuditRequest(common::Opcode majorOpcode, uint size);

    QString subject() const;
    // The subject, with an asterisk when the body is modified, and the
    // server's name.
    void updateCaption(bool changed);
    // A stored body as its HTML declares its character set; UTF-8, the
    // character set of every body this program saves, when it declares none.
    static QString decodedHtml(std::string const& body);

    static MessageEditorView* m_activeView;

    vesk::Message m_message;
    TextDocument* const m_textDocument;
    QMenu* const m_attachMenu;
    QAction* const m_attachDocumentAction;
    QAction* const m_verifyDocumentKeysAction;
    QToolBar* const m_addresseeToolBar;
    QPushButton* const m_sendButton;
    QPushButton* const m_discardButton;
    QPushButton* const m_toButton;
    QLineEdit* const m_toLineEdit;
    QPushButton* const m_ccButton;
    QLineEdit* const m_ccLineEdit;
    QPushButton* const m_bccButton;
    QLineEdit* const m_bccLineEdit;
    QPushButton* const m_subjectButton;
    QLineEdit* const m_subjectLineEdit;
    QListWidget* const m_documentsListWidget;
    QToolButton* const m_attachDocumentToolButton;
    QToolButton* const m_detachDocumentToolButton;
    QToolButton* const m_verifyDocumentKeysToolButton;

    // Whether the save the bus is answering is this window's own body save:
    // only that one clears the modified flag.
    bool m_saving;
    // Set once the message has been deleted: the window closes without
    // asking or checking anything.
    bool m_deleted = false;
    // Whether the window's delete got no reply from the server, so that the
    // message may or may not still exist.
    bool m_deleteUnanswered = false;
    // Whether the server refused the window's delete for a reason the status
    // bar does not tell: anything but the message's place in a chain.
    bool m_deleteRefused = false;
    // The refusal of the window's delete for the message's place in a chain,
    // which the status bar tells and a box explains once the bus has
    // returned.
    std::optional<SentChange> m_chainedRefusal;
    // Whether the documents list holds what the server holds: not after a
    // failed look-up, when an empty list would read as a message without
    // attachments and its keys would go unchecked.
    bool m_documentsListed;
    // Whether the chain panel holds the editing actions.
    bool m_readerFocused;
    // Whether the chain panel shows the chain as the filters narrow it; not
    // after a failed look-up of the message it answers.
    bool m_chainFiltered;
};

#endif
