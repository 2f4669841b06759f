#include "gui/dialog/changefailure.h"

#include "gui/abstract/modalchild.h"

#include "deletefolderreply.pb.h"
#include "deletemessagefolderreply.pb.h"
#include "deletemessagereply.pb.h"

#include <QMessageBox>
#include <QStatusBar>

namespace {

// The SQL code of a delete that another row's reference refuses: a folder
// that still holds something, a message that another message answers.
int const ReferencedRowSqlCode = -532;

template <typename Reply>
bool IsRefusedAsReferenced(std::string const& replyBytes)
{
    Reply reply;
    return reply.ParseFromString(replyBytes) && reply.sql_diag_rec().sqlc() == ReferencedRowSqlCode;
}

// The text of a deletion that the database refused for a reference to the
// deleted record; empty for any other failure.
QString ReferencedText(common::Opcode majorOpcode, SentChange const& change)
{
    if (change.outcome != SentChange::Outcome::Refused || change.majorErcode != common::DatabaseEr) {
        return QString();
    }
    if (majorOpcode == common::DeleteFolderOp && IsRefusedAsReferenced<DeleteFolderReply>(change.reply)) {
        return QMessageBox::tr("CannotDeleteNonEmptyFolder");
    }
    if (majorOpcode == common::DeleteMessageFolderOp && IsRefusedAsReferenced<DeleteMessageFolderReply>(change.reply)) {
        return QMessageBox::tr("CannotDeleteNonEmptyMessageFolder");
    }
    if (majorOpcode == common::DeleteMessageOp && IsRefusedAsReferenced<vesk::DeleteMessageReply>(change.reply)) {
        return QMessageBox::tr("CannotDeleteReferencedMessage");
    }
    return QString();
}

// What the user is told of a change that was not made, a deletion refused
// for a reference aside.
QString FailureText(SentChange const& change)
{
    return change.outcome == SentChange::Outcome::Refused ? QMessageBox::tr("ChangeRefused")
                                                          : QMessageBox::tr("ChangeUnanswered");
}

void WarnFailedChange(QWidget* window, common::Opcode majorOpcode, SentChange const& change)
{
    QString const referenced = ReferencedText(majorOpcode, change);
    // A child of the window, so that a window closed meanwhile takes the box
    // with it.
    ModalChild<QMessageBox> box(referenced.isEmpty()
                                    ? new QMessageBox(QMessageBox::Warning, QMessageBox::tr("ChangeFailedTitle"),
                                                      FailureText(change), QMessageBox::Ok, window)
                                    : new QMessageBox(QMessageBox::Information, QMessageBox::tr("Information"),
                                                      referenced, QMessageBox::Ok, window));
    box->exec();
}

} // namespace

void LogFailedChange(common::Opcode majorOpcode, SentChange const& change)
{
    if (change.outcome == SentChange::Outcome::Refused) {
        qWarning("Change %u refused by the server: error codes (%u, %u).", majorOpcode, change.majorErcode,
                 change.minorErcode);
    } else if (change.outcome == SentChange::Outcome::Unanswered) {
        qWarning("Change %u got no answer from the server.", majorOpcode);
    }
}

void ShowFailedChange(QStatusBar* statusBar, SentChange const& change)
{
    statusBar->showMessage(FailureText(change));
}

bool ConfirmChange(QWidget* window, common::Opcode majorOpcode, SentChange const& change)
{
    if (change.made()) {
        return true;
    }
    LogFailedChange(majorOpcode, change);
    WarnFailedChange(window, majorOpcode, change);
    return false;
}

void ChangeReport::note(common::Opcode majorOpcode, SentChange const& change)
{
    if (change.made()) {
        return;
    }
    LogFailedChange(majorOpcode, change);
    if (!m_failure) {
        m_failure = Failure{majorOpcode, change};
    }
}

bool ChangeReport::tell(QWidget* window)
{
    if (!m_failure) {
        return true;
    }
    Failure const failure = *m_failure;
    m_failure.reset();
    WarnFailedChange(window, failure.majorOpcode, failure.change);
    return false;
}
