/*
 * Searches the messages the user wrote and those addressed to the user, and shows both in one
 * table. search() empties the table and reads the criteria once, then runs two requests that share
 * projection, criteria and order but differ in joined tables and user condition. appendRows()
 * sends each request and adds its rows below those already there. Each row carries its message,
 * which selectedMessages() copies out for the caller.
 */
#include "gui/search/messagesearchdialog.h"

#include "core/lib/registry.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/defaultrequests.h"
#include "gui/lib/directexchange.h"
#include "gui/lib/qutils.h"
#include "gui/search/searchconditions.h"
#include "gui/search/searchresults.h"

#include "selectmessagereply.pb.h"

#include <boost/format.hpp>

#include <stdexcept>

namespace {
// These positions must agree with the column titles set in the constructor and with the cell list
// in appendRows().
enum MessageResultColumn
{
    FromColumn = 0,
    SubjectColumn = 1
};

// Grants the readers the right to search the message (bit 7).
unsigned const MessageSearchPermission = 128;

std::string UserIdLiteral()
{
    return db2sql_cast<Db2Type::INTEGER>(TheRegistry::instance()->getUserId());
}

// The projection of both searches: the message with its parent relation,
// its modification date and the author's names from the user table.
vesk::SelectMessageRequest CreateSearchMessagesRequest()
{
    vesk::SelectMessageRequest request;
    vesk::MessageColumns& columns = *request.mutable_message_columns();
    columns.set_message_id("message_id");
    columns.set_message_user_id("message_user_id");
    // The three name parts are columns of the user table, so every request built on this
    // projection has to join vesk_user.
    columns.set_message_user_last_name("user_last_name");
    columns.set_message_user_first_name("user_first_name");
    columns.set_message_user_middle_name("user_middle_name");
    columns.set_message_message_folder_id("message_message_folder_id");
    columns.set_message_parent_id("message_parent_id");
    columns.set_message_parent_relation("message_parent_relation");
    columns.set_message_subject("message_subject");
    columns.set_message_description("message_description");
    columns.set_message_properties("message_properties");
    columns.set_message_creation_date("message_creation_date");
    columns.set_message_modification_date("message_modification_date");
    columns.set_message_body("message_body");
    columns.set_message_body_format("message_body_format");
    SelectMessageDescriptorFields(columns);
    return request;
}

// The clauses after the table name and the user condition: the criteria,
// added even when empty, and the newest messages first.
void AddCriteriaAndOrder(vesk::SelectMessageRequest& request, std::string const& where)
{
    request.mutable_sql_clauses()->add_where_clause(where);
    // The order applies within one request; the two replies are put one after the other, not
    // merged by date.
    request.mutable_sql_clauses()->add_order_by_clause(
        (boost::format("%1% %2%") % "message_creation_date" % "DESC").str());
}
} // namespace

MessageSearchDialog::MessageSearchDialog(QWidget* parent)
    : AbstractSearchDialog<MessageSearchTableView>(parent)
{
    setWindowTitle(tr("WindowTitle"));
    setResultColumns({tr("MessageFrom"), tr("MessageSubject"), tr("CreationDate"), tr("ModificationDate")});
}

QString MessageSearchDialog::getWhereClause() const
{
    return WhereClauseOf(*searchTable()->getStandardItemModel(), allOfTheFollowing(), MessageCondition);
}

vesk::Messages MessageSearchDialog::selectedMessages() const
{
    vesk::Messages messages;
    for (vesk::Message const& message : SelectedRecords<vesk::Message>(*resultTable())) {
        *messages.add_message() = message;
    }
    return messages;
}

// Both requests make one result: when either fails, no part of it stands.
void MessageSearchDialog::search()
{
    // An edit still open in a criteria row is committed when the focus leaves it, so this comes
    // before the clause is built.
    focusResults();
    // Emptied here and not in appendRows(), which runs twice and must keep the rows of the first
    // request.
    resultTable()->setRowCount(0);
    std::string where;
    try {
        where = getWhereClause().toStdString();
    } catch (std::invalid_argument const& error) {
        // Reached when a criterion's text cannot be written as an SQL literal; neither request has
        // been sent by then.
        qWarning("Search not sent: %s", error.what());
        failSearch("SearchNotSent");
        return;
    }
    // An empty condition is not a reason to stop here, unlike in the document searches. The second
    // request is sent only after the first has succeeded.
    if (!searchMessagesFromUser(where) || !searchMessagesToUser(where)) {
        failSearch("SearchFailed");
    }
    resizeResults();
}

bool MessageSearchDialog::searchMessagesFromUser(std::string const& where)
{
    vesk::SelectMessageRequest request = CreateSearchMessagesRequest();
    // The join runs over the author, message_user_id, which is the user here, so the names shown
    // are the user's own.
    request.add_table_name(
        (boost::format("%1% JOIN %2% ON %3% = %4%") % "vesk_message" % "vesk_user" % "message_user_id" % "user_id")
            .str());
    request.mutable_sql_clauses()->add_where_clause(
        (boost::format("%1% = %2%") % "message_user_id" % UserIdLiteral()).str());
    AddCriteriaAndOrder(request, where);
    return appendRows(request, true);
}

bool MessageSearchDialog::searchMessagesToUser(std::string const& where)
{
    vesk::SelectMessageRequest request = CreateSearchMessagesRequest();
    // vesk_message_user links a message to its readers, and a second join brings in the author's
    // names. The reader is message_user_user_id and the author message_user_id; exchanging them
    // would search for the wrong side.
    request.add_table_name((boost::format("%1% JOIN %2% ON %3% = %4% JOIN %5% ON %6% = %7%") % "vesk_message"
                            % "vesk_message_user" % "message_id" % "message_user_message_id" % "vesk_user"
                            % "message_user_id" % "user_id")
                               .str());
    // The user must be a reader and the message must grant its readers the search right.
    // Permissions 192 masked with 128 give 128 and match; 64 gives 0 and does not.
    request.mutable_sql_clauses()->add_where_clause(
        (boost::format("%1% = %2% AND BITAND(CAST(%3%..%4% AS INTEGER),%5%)=%6%") % "message_user_user_id"
         % UserIdLiteral() % "message_security_descriptor" % "permissions" % MessageSearchPermission % MessageSearchPermission)
            .str());
    AddCriteriaAndOrder(request, where);
    return appendRows(request, false);
}

bool MessageSearchDialog::appendRows(vesk::SelectMessageRequest const& request, bool ownMessagesOnly)
{
    vesk::SelectMessageReply reply;
    if (!DirectExchange(common::SelectMessageOp, common::NoOp, request, reply, LogFailedSearch)) {
        return false;
    }
    QTableWidget& table = *resultTable();
    const SortingSuspended sortingSuspended(table);
    // New rows start after the existing ones: with 3 rows present and 2 messages in the reply, the
    // table grows to 5 and the messages go to rows 3 and 4.
    int const first = table.rowCount();
    table.setRowCount(first + reply.message_size());
    const std::uint32_t userId = TheRegistry::instance()->getUserId();
    for (int index = 0; index < reply.message_size(); ++index) {
        vesk::Message const& message = reply.message(index);
        // Only the first request is limited to the user's own messages; the second exists to find
        // those of other authors, so the test is switched off for it.
        if (ownMessagesOnly && message.message_user_id() != userId) {
            continue;
        }
        const std::optional<ResultDates> dates =
            ResultDatesOf(message.message_creation_date(), message.message_modification_date());
        if (!dates) {
            continue;
        }
        const QString from = utils::GetAlphabeticalName(
            message.message_user_first_name(), message.message_user_middle_name(), message.message_user_last_name());
        // The message is attached at the subject column, while the document searches use column 0,
        // which holds the author here.
        PlaceResultRow(table, first + index,
                       {from, QString::fromStdString(message.message_subject()), dates->creation, dates->modification},
                       SubjectColumn, MessageRole, QVariant::fromValue(message));
    }
    return true;
}
