#include "view/messageeditorview.h"

#include "view/documentopening.h"

#include "core/lib/common.h"
#include "core/lib/registry.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/defaultrequests.h"
#include "editor/answeraddressees.h"
#include "editor/messagetext.h"
#include "gui/abstract/modalchild.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/dialog/selectdocumentsdialog.h"
#include "gui/dialog/selectusersdialog.h"
#include "gui/dialog/selectuserswidget.h"
#include "gui/lib/directexchange.h"
#include "gui/lib/qutils.h"
#include "wizard/createdocumentkeywizard.h"
#include "wizard/selectdocumentkeyuserwizardpage.h"

#include "deletemessagedocumentrequest.pb.h"
#include "deletemessageuserrequest.pb.h"
#include "documents.pb.h"
#include "insertdocumentkeyrequest.pb.h"
#include "insertmessagedocumentrequest.pb.h"
#include "insertmessageuserrequest.pb.h"
#include "selectdocumentrequest.pb.h"
#include "selectuserreply.pb.h"
#include "selectuserrequest.pb.h"
#include "updatemessagerequest.pb.h"

#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <boost/format.hpp>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

char const* const DocumentKeysIcon = ":icons/32x32/document_empty_keys_ok.png";

std::string Integer(unsigned value)
{
    return db2sql_cast<Db2Type::INTEGER>(value);
}

// The users sorted by id, the order in which two lists are compared.
std::vector<User> SortedById(Users const& users)
{
    std::vector<User> sorted(users.user().begin(), users.user().end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// The users of `from` whose ids are not in `other`, both sorted by id; the
// result keeps that order.
std::vector<User> Without(std::vector<User> const& from, std::vector<User> const& other)
{
    std::vector<User> rest;
    std::set_difference(from.begin(), from.end(), other.begin(), other.end(), std::back_inserter(rest));
    return rest;
}

// "Last, First Middle; Last, First" in the order given.
template <class UserList>
QString AddresseeLine(UserList const& users)
{
    QStringList names;
    for (User const& user : users) {
        names << utils::GetAlphabeticalName(user.user_first_name(), user.user_middle_name(), user.user_last_name());
    }
    return names.join(QStringLiteral("; "));
}

// The users of `users` that `keep` accepts, in their order.
template <class UserList, class Keep>
std::vector<User> Kept(UserList const& users, Keep keep)
{
    std::vector<User> kept;
    std::copy_if(users.begin(), users.end(), std::back_inserter(kept), keep);
    return kept;
}

// The addressees of the message, in any field, who hold no key to the
// document that they could use: a key that is switched off or has expired
// opens nothing, so its holder still lacks one.
std::string AddresseesWithoutUsableKey(unsigned messageId, unsigned documentId)
{
    const std::string addressees =
        (boost::format("%1% IN (SELECT %2% FROM %3% WHERE %4% = %5%)") % "user_id" % "message_user_user_id"
         % "vesk_message_user" % "message_user_message_id" % Integer(messageId))
            .str();
    const std::string holders =
        (boost::format("%1% NOT IN (SELECT %2% FROM %3% WHERE %4% = %5% AND BITAND(INTEGER(%6%..%7%), 1) = 1"
                       " AND %6%..%8% > %9%)")
         % "user_id" % "document_key_user_id" % "vesk_document_key" % "document_key_document_id" % Integer(documentId)
         % "document_key_security_descriptor" % "active" % "expiration_date" % "CURRENT_TIMESTAMP - CURRENT_TIMEZONE")
            .str();
    return (boost::format("(%1%) AND (%2%)") % addressees % holders).str();
}

// The addressees who lack a usable key to the document, in the order of
// their last names; nothing when they could not be read.
std::optional<Users> AddresseesLackingKey(unsigned messageId, unsigned documentId)
{
    SelectUserReply reply;
    if (!DirectExchange(
            common::SelectUserOp, common::NoOp,
            DefaultSelectUserRequest(AddresseesWithoutUsableKey(messageId, documentId), "user_last_name", "vesk_user"),
            reply, LogFailedLookUp)) {
        return std::nullopt;
    }
    Users users;
    for (User const& user : reply.user()) {
        *users.add_user() = user;
    }
    return users;
}

// The whole document, body included, with the parts of its descriptor
// that the document editor enforces.
SelectDocumentRequest OpenDocumentRequest(unsigned documentId)
{
    SelectDocumentRequest request = DefaultSelectDocumentRequest(
        (boost::format("%1% = %2%") % "document_id" % Integer(documentId)).str(), std::string(), "vesk_document");
    request.mutable_sql_clauses()->clear_order_by_clause();
    DocumentColumns& columns = *request.mutable_document_columns();
    columns.clear_document_properties();
    columns.clear_document_creation_date();
    columns.clear_document_modification_date();
    columns.set_document_body("document_body");
    columns.set_document_body_format("document_body_format");
    return request;
}

// A box about one attached document, named below the text as it was typed.
int ShowDocumentBox(QWidget* parent,
                    QMessageBox::Icon icon,
                    char const* title,
                    char const* text,
                    Document const& document,
                    QMessageBox::StandardButtons buttons,
                    QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(parent);
    box.setWindowTitle(MessageEditorView::tr(title));
    box.setWindowIcon(QIcon(DocumentKeysIcon));
    box.setIcon(icon);
    box.setText(MessageEditorView::tr(text));
    box.setInformativeText(Qt::convertFromPlainText(QString::fromStdString(document.document_name())));
    box.setStandardButtons(buttons);
    box.setDefaultButton(defaultButton);
    return box.exec();
}

} // namespace

void MessageEditorView::addressLineEditTextChanged(QString const&)
{
    m_sendButton->setEnabled(!m_toLineEdit->text().isEmpty() || !m_ccLineEdit->text().isEmpty()
                             || !m_bccLineEdit->text().isEmpty());
}

void MessageEditorView::addUsersTo()
{
    addUsers(m_toLineEdit, MessageUser::TO);
}

void MessageEditorView::addUsersCc()
{
    addUsers(m_ccLineEdit, MessageUser::CC);
}

void MessageEditorView::addUsersBcc()
{
    addUsers(m_bccLineEdit, MessageUser::BCC);
}

void MessageEditorView::addUsers(QLineEdit* lineEdit, MessageUser_ufield field)
{
    vesk::Message const& message = m_message;
    // The server's recipient rows, not the lines on screen, are the state
    // that the choice is compared with. Without all three the picker would
    // offer users of another field or add rows that exist already. Indexed
    // by field: TO 0, CC 1, BCC 2.
    std::optional<Users> fields[] = {SelectMessageUsers(message, MessageUser::TO, IncludeLoggedOnUser),
                                     SelectMessageUsers(message, MessageUser::CC, IncludeLoggedOnUser),
                                     SelectMessageUsers(message, MessageUser::BCC, IncludeLoggedOnUser)};
    for (std::optional<Users> const& users : fields) {
        if (!users) {
            WarnFailedLookUp(this);
            return;
        }
    }

    ModalChild<SelectUsersDialog> dialog(new SelectUsersDialog(this));
    dialog->setUserId(TheRegistry::instance()->getUserId(), SelectUsersWidget::ExcludeUser);
    Users const& current = *fields[field];
    for (User const& user : current.user()) {
        dialog->addUser(user);
    }
    // A user stands in one field at most.
    for (int other : {MessageUser::TO, MessageUser::CC, MessageUser::BCC}) {
        if (other == field) {
            continue;
        }
        for (User const& user : fields[other]->user()) {
            dialog->addExcludedUser(user.user_id());
        }
    }
    dialog->init();
    if (!dialog.exec()) {
        return;
    }

    const Users selected = dialog->selectedUsers();
    const std::vector<User> chosen = SortedById(selected);
    const std::vector<User> existing = SortedById(current);
    const std::vector<User> added = Without(chosen, existing);
    // Sorted by id, as the additions are.
    const std::vector<User> refused = refuseForwarding(message, added);
    auto const isAddressed = [&refused](User const& user) {
        return !std::binary_search(refused.begin(), refused.end(), user);
    };
    // Every addition goes out before any removal.
    ChangeReport changes;
    insertUsers(Kept(added, isAddressed), field, changes);
    deleteUsers(Without(existing, chosen), changes);
    if (changes.tell(this)) {
        utils::SetTextFromStart(*lineEdit, AddresseeLine(Kept(selected.user(), isAddressed)));
        return;
    }
    // Some of the choice was not stored: the line shows who the message is
    // addressed to, as the server holds it.
    lineEdit->clear();
    showAddressees(lineEdit, SelectMessageUsers(message, field, IncludeLoggedOnUser));
}

std::vector<User> MessageEditorView::refuseForwarding(vesk::Message const& message, std::vector<User> const& added)
{
    // A message without a parent is checked too: a reply or a forward that
    // names none is refused, not taken for a message of its own.
    if (added.empty()) {
        return {};
    }
    utils::WaitCursor waitCursor(true);
    std::optional<AnswerAddressees> const addressees = AnswerAddressees::LookUp(message);
    waitCursor.restore();
    // Who may read the messages above this one could not be learnt: nobody
    // is added, since anybody might be one who may not.
    std::vector<User> const refused = addressees
        ? Kept(added, [&addressees](User const& user) { return !addressees->mayAdd(user.user_id()); })
        : added;
    if (refused.empty()) {
        return refused;
    }
    ModalChild<QMessageBox> box(new QMessageBox(this));
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(tr("AddresseesNotAddedWindowTitle"));
    box->setText(addressees ? tr("ChainMessageMayNotBeForwarded") : tr("MessageChainLookUpFailed"));
    // Names as the server holds them, never read as markup.
    box->setInformativeText(Qt::convertFromPlainText(AddresseeLine(refused)));
    box->setStandardButtons(QMessageBox::Ok);
    box->exec();
    return refused;
}

void MessageEditorView::insertUsers(std::vector<User> const& users, MessageUser_ufield field, ChangeReport& changes)
{
    for (User const& user : users) {
        InsertMessageUserRequest request;
        MessageUser& row = *request.mutable_message_user();
        row.set_message_user_message_id(m_message.message_id());
        row.set_message_user_user_id(user.user_id());
        row.set_message_user_message_folder_id(0);
        row.set_message_user_field(field);
        changes.note(common::InsertMessageUserOp, sendChange(common::InsertMessageUserOp, common::NoOp, request));
    }
}

void MessageEditorView::deleteUsers(std::vector<User> const& users, ChangeReport& changes)
{
    for (User const& user : users) {
        // Without the field: the user's row goes whatever field it has.
        DeleteMessageUserRequest request;
        MessageUser& row = *request.mutable_message_user();
        row.set_message_user_message_id(m_message.message_id());
        row.set_message_user_user_id(user.user_id());
        changes.note(common::DeleteMessageUserOp, sendChange(common::DeleteMessageUserOp, common::NoOp, request));
    }
}

void MessageEditorView::editSubject()
{
    bool accepted = false;
    const QString subject = QInputDialog::getText(this, tr("EditMessageInputDialog"), tr("MessageSubject:"),
                                                  QLineEdit::Normal, m_subjectLineEdit->text(), &accepted)
                                .trimmed();
    if (!accepted || subject.isEmpty()) {
        return;
    }
    m_message.set_message_subject(subject.toStdString());
    // The whole record: an update writes every field it carries. The line
    // shows the subject once the server has taken it.
    vesk::UpdateMessageRequest request;
    *request.mutable_message() = m_message;
    ConfirmChange(this, common::UpdateMessageOp, sendChange(common::UpdateMessageOp, common::NoOp, request));
}

void MessageEditorView::attachDocument()
{
    ModalChild<SelectDocumentsDialog> dialog(new SelectDocumentsDialog(this));
    dialog->setUserId(TheRegistry::instance()->getUserId());
    for (int row = 0; row < m_documentsListWidget->count(); ++row) {
        dialog->addExcludedDocument(itemDocument(m_documentsListWidget->item(row)).document_id());
    }
    dialog->init();
    if (!dialog.exec()) {
        return;
    }
    const Documents selected = dialog->selectedDocuments();
    utils::WaitCursor waiting(true);
    ChangeReport changes;
    for (Document const& document : selected.document()) {
        InsertMessageDocumentRequest request;
        MessageDocument& attachment = *request.mutable_message_document();
        attachment.set_message_document_message_id(m_message.message_id());
        attachment.set_message_document_document_id(document.document_id());
        SentChange const attached = sendChange(common::InsertMessageDocumentOp, common::NoOp, request);
        // Listed only once the server has stored it: a document it refused
        // would read as attached.
        if (attached.made()) {
            addDocumentItem(document);
        }
        changes.note(common::InsertMessageDocumentOp, attached);
    }
    waiting.restore();
    changes.tell(this);
}

void MessageEditorView::detachDocument()
{
    QList<QListWidgetItem*> const selected = m_documentsListWidget->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    // The ids are read first: a successful reply arrives inside the emission
    // and deletes its item.
    std::vector<unsigned> documentIds;
    for (QListWidgetItem const* const item : selected) {
        documentIds.push_back(itemDocument(item).document_id());
    }
    utils::WaitCursor waiting(true);
    ChangeReport changes;
    for (unsigned const documentId : documentIds) {
        DeleteMessageDocumentRequest request;
        MessageDocument& attachment = *request.mutable_message_document();
        attachment.set_message_document_message_id(m_message.message_id());
        attachment.set_message_document_document_id(documentId);
        changes.note(common::DeleteMessageDocumentOp,
                     sendChange(common::DeleteMessageDocumentOp, common::NoOp, request));
    }
    waiting.restore();
    changes.tell(this);
}

void MessageEditorView::handleDeleteMessageDocument(common::Opcode,
                                                    common::Opcode,
                                                    std::string const& request,
                                                    std::string const&)
{
    DeleteMessageDocumentRequest detached;
    if (!detached.ParseFromString(request)
        || detached.message_document().message_document_message_id() != m_message.message_id()) {
        return;
    }
    unsigned const documentId = detached.message_document().message_document_document_id();
    for (int row = 0; row < m_documentsListWidget->count(); ++row) {
        if (itemDocument(m_documentsListWidget->item(row)).document_id() == documentId) {
            delete m_documentsListWidget->takeItem(row);
            return;
        }
    }
}

void MessageEditorView::openDocument(QListWidgetItem* item)
{
    // The document editor manager opens the document, or raises its open
    // editor, when the reply passes.
    unsigned const documentId = itemDocument(item).document_id();
    sendRequest(common::SelectDocumentOp, common::OpenDocumentOp, OpenDocumentRequest(documentId));
    if (!DocumentOpened(documentId)) {
        WarnDocumentNotOpened(this);
    }
}

void MessageEditorView::verifyDocumentKeys(int confirmation)
{
    // Only a list read from the server may say that nothing is attached.
    if (!m_documentsListed && !listAttachedDocuments()) {
        ModalChild<QMessageBox> box(new QMessageBox(QMessageBox::Warning, tr("DocumentKeysLookUpFailedWindowTitle"),
                                                    tr("AttachedDocumentsLookUpFailed"), QMessageBox::Ok, this));
        box->exec();
        return;
    }
    if (m_documentsListWidget->count() == 0) {
        return;
    }
    bool allVerified = true;
    // The count is read again after each document: the boxes and the wizard
    // run event loops.
    for (int row = 0; row < m_documentsListWidget->count(); ++row) {
        const Document document = itemDocument(m_documentsListWidget->item(row));
        const std::optional<Users> lacking = AddresseesLackingKey(m_message.message_id(), document.document_id());
        if (!lacking) {
            // A document whose keys could not be read is not verified.
            allVerified = false;
            ShowDocumentBox(this, QMessageBox::Warning, "DocumentKeysLookUpFailedWindowTitle",
                            "DocumentKeysLookUpFailed", document, QMessageBox::Ok, QMessageBox::Ok);
            continue;
        }
        if (lacking->user_size() == 0) {
            continue;
        }
        allVerified = false;
        if (ShowDocumentBox(this, QMessageBox::Question, "CreateDocumentKeysForMessageUsersConfirmationWindowTitle",
                            "CreateDocumentKeysForMessageUsersConfirmation", document,
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes) {
            continue;
        }
        ModalChild<CreateDocumentKeyWizard> wizard(new CreateDocumentKeyWizard(
            document.document_id(), QString::fromStdString(document.document_name()), this));
        SelectUsersWidget* const users = wizard->getSelectDocumentKeyUserWizardPage()->getSelectUsersWidget();
        for (User const& user : lacking->user()) {
            users->addUser(user);
        }
        if (!wizard.exec()) {
            continue;
        }
        ChangeReport keys;
        for (DocumentKey const& key : wizard->documentKeys()) {
            InsertDocumentKeyRequest request;
            *request.mutable_document_key() = key;
            keys.note(common::InsertDocumentKeyOp, sendChange(common::InsertDocumentKeyOp, common::NoOp, request));
        }
        keys.tell(this);
    }
    if (confirmation == 0 && allVerified) {
        QMessageBox::information(this, tr("AllDocumentKeysVerifiedWindowTitle"), tr("AllDocumentKeysVerified"),
                                 QMessageBox::Ok);
    }
}
