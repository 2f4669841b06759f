#include "view/messageeditorview.h"

#include "gui/abstract/modalchild.h"
#include "gui/abstract/textdocument.h"
#include "gui/dialog/changefailure.h"
#include "gui/lib/qutils.h"

#include "deletemessagereply.pb.h"
#include "deletemessagerequest.pb.h"
#include "updatemessagerequest.pb.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTextDocument>

namespace {

// The SQL state of a delete that another row's reference refuses: the
// message is the parent of another message of its chain.
char const* const ReferencedRowState = "23504";
int const DeleteWarningMilliseconds = 4000;

// The texts the message browser asks and warns with about the same deletion.
QString BrowserText(char const* key)
{
    return QCoreApplication::translate("MessageBrowserView", key);
}

// Tells the user that the discard may have left the message in place.
void WarnAboutDeletion(QWidget* window, QString const& text)
{
    // A child of the window, so that a window closed meanwhile takes the box
    // with it.
    ModalChild<QMessageBox> box(
        new QMessageBox(QMessageBox::Warning, BrowserText("DeleteMessageDialogTitle"), text, QMessageBox::Ok, window));
    box->exec();
}

} // namespace

MessageEditorView* MessageEditorView::m_activeView = nullptr;

bool MessageEditorView::isActiveView() const
{
    return m_activeView == this;
}

void MessageEditorView::setActiveView(bool active)
{
    if (active) {
        m_activeView = this;
    } else if (m_activeView == this) {
        m_activeView = nullptr;
    }
}

void MessageEditorView::modificationChanged(bool changed)
{
    updateCaption(changed);
}

void MessageEditorView::saveMessage()
{
    // Never a body shown as its text only, whatever changed it.
    if (!mayEditBody() || !m_textDocument->isModified()) {
        return;
    }
    QByteArray const body = m_textDocument->toHtml("utf-8").toUtf8();
    qint64 const excess = qint64(body.size()) - MaximumMessageBytes;
    if (excess > 0) {
        // A child of the window, so that a window closed meanwhile takes the
        // box with it.
        ModalChild<QMessageBox> box(new QMessageBox(
            QMessageBox::NoIcon, QString(), tr("MessageContainsExcessCharacters").arg(excess), QMessageBox::Ok, this));
        box->exec();
        return;
    }
    // The record keeps the body as last stored: the reply of this save puts
    // the new one there, and a refused save leaves the stored one in place
    // for the subject's next update.
    vesk::UpdateMessageRequest request;
    vesk::Message* const message = request.mutable_message();
    *message = m_message;
    message->mutable_message_body()->assign(body.constData(), std::size_t(body.size()));
    QScopedValueRollback<bool> const saving(m_saving, true);
    // The text stays modified when the save was not made.
    ConfirmChange(this, common::UpdateMessageOp, sendChange(common::UpdateMessageOp, common::NoOp, request));
}

void MessageEditorView::send()
{
    saveMessage();
    // A body shown as its text only stays as stored: the message goes as it
    // is.
    if (!mayEditBody() || !m_textDocument->isModified()) {
        close();
    }
}

void MessageEditorView::discard()
{
    if (!m_textDocument->isEmpty()) {
        ModalChild<QMessageBox> box(new QMessageBox(this));
        box->setWindowTitle(BrowserText("DeleteMessageDialogTitle"));
        box->setWindowIcon(QIcon(QStringLiteral(":icons/32x32/mail_delete.png")));
        box->setIcon(QMessageBox::Question);
        box->setText(BrowserText("DeleteMessageDialogText"));
        // The subject is the user's text, shown as typed.
        box->setInformativeText(Qt::convertFromPlainText(subject(), Qt::WhiteSpaceNormal));
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Cancel);
        int const answer = box->exec();
        if (!box.get() || answer != QMessageBox::Ok) {
            return;
        }
    }
    m_textDocument->setModified(false);
    vesk::DeleteMessageRequest request;
    *request.mutable_message() = m_message;
    m_deleteUnanswered = false;
    m_deleteRefused = false;
    m_chainedRefusal.reset();
    setActiveView(true);
    sendRequest(common::DeleteMessageOp, common::NoOp, request);
    // The bus answers inside the emit, and every answer clears the mark; one
    // still set means that none came, as when the exchange broke off after
    // the reply's header. The message may well still exist.
    if (isActiveView()) {
        setActiveView(false);
        m_deleteUnanswered = true;
    }
    if (m_deleteUnanswered) {
        qWarning("Deleting message %u got no answer from the server.", m_message.message_id());
        WarnAboutDeletion(this, tr("DeleteMessageNoAnswer"));
    } else if (m_deleteRefused) {
        WarnAboutDeletion(this, tr("DeleteMessageRefused"));
    } else if (m_chainedRefusal) {
        ConfirmChange(this, common::DeleteMessageOp, *m_chainedRefusal);
    }
}

bool MessageEditorView::settleChangesBeforeDeletion()
{
    if (!mayEditBody() || !m_textDocument->isModified()) {
        return true;
    }
    utils::BringToFront(*this);
    return settleChanges();
}

void MessageEditorView::closeDeleted()
{
    m_deleted = true;
    close();
}

void MessageEditorView::closeEvent(QCloseEvent* event)
{
    // A deleted message closes the window while the bus is still delivering
    // the delete's reply, where no box may open.
    if (m_deleted) {
        event->accept();
        return;
    }
    verifyDocumentKeys(1);
    // A body shown as its text only is never saved, so nothing is asked.
    if (!mayEditBody() || !m_textDocument->isModified()) {
        event->accept();
        return;
    }
    event->setAccepted(settleChanges());
}

bool MessageEditorView::settleChanges()
{
    switch (askToSaveChanges(QMessageBox::NoIcon, subject(),
                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) {
    case QMessageBox::Save:
        saveMessage();
        return !m_textDocument->isModified();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void MessageEditorView::processReply(common::Opcode const majorOpcode,
                                     common::Opcode const minorOpcode,
                                     std::string const& request,
                                     std::string const& reply)
{
    switch (majorOpcode) {
    case common::DeleteMessageDocumentOp:
        handleDeleteMessageDocument(majorOpcode, minorOpcode, request, reply);
        break;
    case common::UpdateMessageOp:
        handleUpdateMessage(majorOpcode, minorOpcode, request, reply);
        break;
    default:
        break;
    }
    setActiveView(false);
}

void MessageEditorView::receiveError(common::Opcode const majorOpcode,
                                     common::Opcode const,
                                     std::string const& request,
                                     common::Ercode const majorErcode,
                                     common::Ercode const minorErcode,
                                     std::string const& reply)
{
    if (majorOpcode == common::DeleteMessageOp) {
        handleDeleteMessageError(request, majorErcode, minorErcode, reply);
    }
    // The mark answers one request: a refused delete sent later by another
    // window is none of this window's.
    setActiveView(false);
}

void MessageEditorView::handleUpdateMessage(common::Opcode,
                                            common::Opcode,
                                            std::string const& request,
                                            std::string const&)
{
    vesk::UpdateMessageRequest updated;
    if (!updated.ParseFromString(request)) {
        qWarning("An answered message update was ignored: its request does not parse.");
        return;
    }
    vesk::Message const& message = updated.message();
    if (message.message_id() != m_message.message_id()) {
        return;
    }
    // What other windows change of the message (its folder, permissions,
    // marks and subject) is kept, so that the next save of this window does
    // not undo it.
    if (message.has_message_message_folder_id()) {
        m_message.set_message_message_folder_id(message.message_message_folder_id());
    }
    if (message.has_message_security_descriptor()) {
        *m_message.mutable_message_security_descriptor() = message.message_security_descriptor();
    }
    if (message.has_message_properties()) {
        m_message.set_message_properties(message.message_properties());
    }
    if (message.has_message_subject()) {
        m_message.set_message_subject(message.message_subject());
    }
    utils::SetTextFromStart(*m_subjectLineEdit, subject());
    // Only this window's own save says that the text it shows is stored.
    if (m_saving) {
        m_message.set_message_body(message.message_body());
        m_textDocument->setModified(false);
    }
    modificationChanged(m_textDocument->isModified());
}

void MessageEditorView::handleDeleteMessageError(std::string const&,
                                                 common::Ercode const majorErcode,
                                                 common::Ercode const minorErcode,
                                                 std::string const& reply)
{
    if (!isActiveView()) {
        return;
    }
    // An exchange that failed before the server's reply may have deleted the
    // message or not; the discard says so once the bus has returned, where a
    // box may open.
    if (majorErcode == common::ServiceNoReplyEr) {
        m_deleteUnanswered = true;
        return;
    }
    vesk::DeleteMessageReply refusal;
    if (refusal.ParseFromString(reply) && refusal.sql_diag_rec().sqls() == ReferencedRowState) {
        statusBar()->showMessage(BrowserText("DeleteMessageWarning"), DeleteWarningMilliseconds);
        m_chainedRefusal = SentChange{SentChange::Outcome::Refused, majorErcode, minorErcode, reply};
        return;
    }
    // Any other refusal is told by the discard once the bus has returned.
    qWarning("Deleting message %u was refused: error codes (%u, %u).", m_message.message_id(), majorErcode,
             minorErcode);
    m_deleteRefused = true;
}
