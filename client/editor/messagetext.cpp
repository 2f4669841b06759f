/*
 * Turns message records into the texts the windows show and looks up the users those texts name.
 * The look-ups assemble SQL conditions from small helpers, send them through DirectExchange and
 * hand the rows on as Users. A failed exchange travels up as an absent optional, which
 * RecipientNames turns into a visible note, so callers must keep it apart from an empty list. The
 * formatting functions make no exchange themselves: the recipients have to be looked up first and
 * passed in.
 */
#include "editor/messagetext.h"

#include "core/lib/common.h"
#include "core/lib/registry.h"
#include "core/proto/db2sql_cast.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/lib/directexchange.h"
#include "gui/lib/qutils.h"

#include "selectmessageuserreply.pb.h"
#include "selectmessageuserrequest.pb.h"
#include "selectuserreply.pb.h"
#include "selectuserrequest.pb.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <boost/format.hpp>

#include <set>
#include <string>
#include <tuple>

namespace {

// User ids up to this one belong to the system and are never listed.
unsigned const LastSystemUserId = 99999;

QString FromUtf8(std::string const& text)
{
    return QString::fromStdString(text);
}

QString Escaped(QString const& text)
{
    return text.toHtmlEscaped();
}

QString DateTimeFormat()
{
    // The pattern comes from the loaded translation, so each language can set its own date and
    // time layout.
    return QApplication::translate("QApplication", "QDateTimeFormat");
}

// A UTC timestamp of a record in the machine's local time, as the user's
// locale writes it; empty when the text is not a timestamp.
QString LocalDateTimeText(QDateTime const& utc)
{
    if (!utc.isValid()) {
        return QString();
    }
    return QLocale().toString(utc.toLocalTime(), DateTimeFormat());
}

// The server writes the null date into a message that was never modified.
// It is recognised in the C locale, in which it is written.
bool IsNullDate(QDateTime const& utc)
{
    // Only the date is compared, so the time of day does not matter. The translated date pattern
    // and the translated null date must be written alike, or a null date would be shown as a real
    // modification.
    return QLocale::c().toString(utc.date(), QApplication::translate("QApplication", "QDateFormat"))
        == QApplication::translate("QApplication", "QNullDate");
}

QString ModifiedText(std::string const& modificationDate)
{
    const QDateTime utc = utils::GetDateTimeFromStringDateTime(modificationDate, Qt::UTC);
    // An unreadable date and the null date both leave the Modified line blank; the line itself
    // stays.
    if (!utc.isValid() || IsNullDate(utc)) {
        return QString();
    }
    return LocalDateTimeText(utc);
}

// The names of one recipient field, or a note that they could not be read.
QString RecipientNames(std::optional<Users> const& users)
{
    // An absent value means that the look-up failed, an empty list that the field has no users to
    // show; only the first gets the note.
    if (!users) {
        return QStringLiteral("<i>%1</i>")
            .arg(Escaped(QCoreApplication::translate("MessageViewer", "RecipientLookUpFailed")));
    }
    // FormatUserNames returns plain text, so it is escaped here, before it enters the HTML block.
    return Escaped(FormatUserNames(*users));
}

std::string Integer(unsigned value)
{
    return db2sql_cast<Db2Type::INTEGER>(value);
}

// The users of the vesk_user table under the given conditions; the log-on
// name is never asked for.
SelectUserRequest UserRequest(std::initializer_list<std::string> whereClauses)
{
    SelectUserRequest request;
    request.add_table_name("vesk_user");
    UserColumns* const columns = request.mutable_user_columns();
    columns->set_user_id("user_id");
    columns->set_user_last_name("user_last_name");
    columns->set_user_first_name("user_first_name");
    columns->set_user_middle_name("user_middle_name");
    columns->set_user_description("user_description");
    for (std::string const& where : whereClauses) {
        request.mutable_sql_clauses()->add_where_clause(where);
    }
    return request;
}

std::optional<Users> SelectUsers(SelectUserRequest const& request)
{
    SelectUserReply reply;
    // A failure is reported through LogFailedLookUp at this point; callers only pass the absent
    // value on.
    if (!DirectExchange(common::SelectUserOp, common::NoOp, request, reply, LogFailedLookUp)) {
        return std::nullopt;
    }
    Users users;
    for (User const& user : reply.user()) {
        *users.add_user() = user;
    }
    return users;
}

std::string NotSystemUser()
{
    // The comparison is strict: 99999 is left out and 100000 is the first id let in.
    return (boost::format("(%1% > %2%)") % "user_id" % Integer(LastSystemUserId)).str();
}

std::string ActiveUser()
{
    // Gives (BITAND(INTEGER(user_security_descriptor..active), 1) = 1): the lowest bit of the
    // active attribute decides, whatever the other bits hold.
    return (boost::format("(BITAND(%1%(%2%..%3%), %4%) = %5%)") % "INTEGER" % "user_security_descriptor" % "active"
            % Integer(1) % "1")
        .str();
}

// "1, 2, 3": a list of integer literals for an IN clause.
std::string IntegerList(std::set<std::uint32_t> const& ids)
{
    // The set makes ids come out ascending and once each: 7, 3 and 7 give "3, 7". An empty set
    // gives an empty text, and IN () is not valid SQL, so callers must return before they get here
    // with no ids.
    std::string list;
    for (std::uint32_t const id : ids) {
        if (!list.empty()) {
            list += ", ";
        }
        list += Integer(id);
    }
    return list;
}

// The fields a chain shows.
bool IsShownField(MessageUser_ufield field)
{
    return field == MessageUser::TO || field == MessageUser::CC;
}

// The To and Cc recipient rows of the messages, the ids alone; nothing when
// the look-up failed.
std::optional<SelectMessageUserReply> SelectRecipientRows(std::set<std::uint32_t> const& messageIds)
{
    SelectMessageUserRequest request;
    request.add_table_name("vesk_message_user");
    MessageUserColumns* const columns = request.mutable_message_user_columns();
    columns->set_message_user_message_id("message_user_message_id");
    columns->set_message_user_user_id("message_user_user_id");
    columns->set_message_user_field("message_user_field");
    // Both conditions share one clause. Messages 3 and 7 give message_user_message_id IN (3, 7),
    // joined by AND to the test for the To and Cc field numbers.
    request.mutable_sql_clauses()->add_where_clause(
        (boost::format("%1% IN (%2%) AND %3% IN (%4%, %5%)") % "message_user_message_id" % IntegerList(messageIds)
         % "message_user_field" % Integer(static_cast<unsigned>(MessageUser::TO))
         % Integer(static_cast<unsigned>(MessageUser::CC)))
            .str());
    SelectMessageUserReply reply;
    if (!DirectExchange(common::SelectMessageUserOp, common::NoOp, request, reply, LogFailedLookUp)) {
        return std::nullopt;
    }
    return reply;
}

std::string NotLoggedOnUser()
{
    return (boost::format("%1% <> %2%") % "user_id" % Integer(TheRegistry::instance()->getUserId())).str();
}

} // namespace

QString FormatMessageReplyContent(vesk::Message const& message,
                                  std::optional<Users> const& to,
                                  std::optional<Users> const& copied)
{
    const QString from = Escaped(utils::GetFullName(
        message.message_user_first_name(), message.message_user_middle_name(), message.message_user_last_name()));
    const QString created =
        LocalDateTimeText(utils::GetDateTimeFromStringDateTime(message.message_creation_date(), Qt::UTC));
    const QString modified = ModifiedText(message.message_modification_date());
    const QString subject = Escaped(FromUtf8(message.message_subject()));
    const QString toNames = RecipientNames(to);
    const QString body = FromUtf8(message.message_body());

    // The labels are fixed texts. One substitution pass: a name or subject
    // that contains "%2" comes out as written.
    if (!copied || copied->user_size() > 0) {
        // A failed Cc look-up takes this branch too, so that its note is seen; only a list known
        // to be empty drops the Cc line. The body is then %6 instead of %7, so the two patterns
        // and their argument lists have to be changed together.
        return QStringLiteral("<b>From</b>: %1<br><b>Created</b>: %2<br><b>Modified</b>: %3<br>"
                              "<b>Subject</b>: %4<br><b>To</b>: %5<br><b>Cc</b>: %6<br>%7")
            .arg(from, created, modified, subject, toNames, RecipientNames(copied), body);
    }
    return QStringLiteral("<b>From</b>: %1<br><b>Created</b>: %2<br><b>Modified</b>: %3<br>"
                          "<b>Subject</b>: %4<br><b>To</b>: %5<br>%6")
        .arg(from, created, modified, subject, toNames, body);
}

QString FormatMessageReplySubject(vesk::Message const& message)
{
    // The prefix is added without looking for an earlier one: "RE: Plan" becomes "RE: RE: Plan".
    return QStringLiteral("RE: %1").arg(FromUtf8(message.message_subject()));
}

QString FormatUserNames(Users const& users)
{
    QStringList names;
    for (User const& user : users.user()) {
        // The shorter pattern keeps a missing middle name from leaving a space behind the first
        // name.
        names << (user.user_middle_name().empty()
                      ? QStringLiteral("%1, %2").arg(FromUtf8(user.user_last_name()), FromUtf8(user.user_first_name()))
                      : QStringLiteral("%1, %2 %3")
                            .arg(FromUtf8(user.user_last_name()), FromUtf8(user.user_first_name()),
                                 FromUtf8(user.user_middle_name())));
    }
    return names.join(QStringLiteral("; "));
}

bool operator<(User const& left, User const& right)
{
    // Records with the same id count as equivalent even when their names differ, so a set ordered
    // this way keeps just one of them.
    return left.user_id() < right.user_id();
}

std::optional<Users> SelectMessageUsers(vesk::Message const& message,
                                        MessageUser_ufield field,
                                        ExcludeUserOption option)
{
    const std::string active = ActiveUser();
    // A subselect picks the recipients, so one exchange is enough and a user named by several rows
    // still matches once. For message 42 it reads the message_user_user_id values from
    // vesk_message_user where message_user_message_id = 42 and the field number fits.
    const std::string recipient =
        (boost::format("%1% IN (SELECT %2% FROM %3% WHERE %4% = %5% AND %6% = %7%)") % "user_id"
         % "message_user_user_id" % "vesk_message_user" % "message_user_message_id" % Integer(message.message_id())
         % "message_user_field" % Integer(static_cast<unsigned>(field)))
            .str();
    if (option == ExcludeLoggedOnUser) {
        return SelectUsers(UserRequest({active, NotLoggedOnUser(), NotSystemUser(), recipient}));
    }
    return SelectUsers(UserRequest({active, NotSystemUser(), recipient}));
}

std::optional<std::map<std::uint32_t, MessageRecipients>> SelectRecipients(std::vector<std::uint32_t> const& messageIds)
{
    std::set<std::uint32_t> const asked(messageIds.begin(), messageIds.end());
    std::map<std::uint32_t, MessageRecipients> recipients;
    // Gives each message asked for an entry, even if it turns out to have no recipients, so
    // callers may use at() with any id they passed in.
    for (std::uint32_t const id : asked) {
        recipients[id];
    }
    // Without ids the row look-up would be built with an empty IN list.
    if (asked.empty()) {
        return recipients;
    }
    std::optional<SelectMessageUserReply> const rows = SelectRecipientRows(asked);
    if (!rows) {
        return std::nullopt;
    }
    // Who is named in which field of which message; each user is looked up
    // once, whatever the messages and fields that name them.
    std::set<std::tuple<std::uint32_t, MessageUser_ufield, std::uint32_t>> named;
    std::set<std::uint32_t> userIds;
    for (MessageUser const& row : rows->message_user()) {
        // Rows are checked against what was asked for, so a stray one adds no user to the second
        // look-up.
        if (asked.count(row.message_user_message_id()) > 0 && IsShownField(row.message_user_field())) {
            named.emplace(row.message_user_message_id(), row.message_user_field(), row.message_user_user_id());
            userIds.insert(row.message_user_user_id());
        }
    }
    // No rows is a valid answer, not a failure: the entries go back empty, and the user look-up is
    // spared an empty IN list.
    if (userIds.empty()) {
        return recipients;
    }
    const std::string listed = (boost::format("%1% IN (%2%)") % "user_id" % IntegerList(userIds)).str();
    // This look-up also filters: a user named in a row who is inactive or a system user is not
    // returned and so appears in no field.
    std::optional<Users> const users = SelectUsers(UserRequest({ActiveUser(), NotSystemUser(), listed}));
    if (!users) {
        return std::nullopt;
    }
    // Each field lists its users in the order the server lists them all, as
    // a look-up of that field alone does.
    for (auto& [messageId, fields] : recipients) {
        for (User const& user : users->user()) {
            // With (5, TO, 100001) and (5, CC, 100001) in named, user 100001 lands in both lists
            // of message 5, since the two fields are tested independently.
            if (named.count({messageId, MessageUser::TO, user.user_id()}) > 0) {
                *fields.to.add_user() = user;
            }
            if (named.count({messageId, MessageUser::CC, user.user_id()}) > 0) {
                *fields.copied.add_user() = user;
            }
        }
    }
    return recipients;
}

std::optional<Users> SelectNonMessageUsers(vesk::Message const& message)
{
    const std::string activeOther =
        (boost::format("(%1% <> %2%) AND BITAND(INTEGER(user_security_descriptor..active), 1) = 1") % "user_id"
         % Integer(TheRegistry::instance()->getUserId()))
            .str();
    // No field is named here, so a row in any field, a blind copy included, keeps its user out of
    // the result.
    const std::string notRecipient =
        (boost::format("%1% NOT IN (SELECT %2% FROM %3% WHERE %4% = %5%)") % "user_id" % "message_user_user_id"
         % "vesk_message_user" % "message_user_message_id" % Integer(message.message_id()))
            .str();
    return SelectUsers(UserRequest({activeOther, NotSystemUser(), notRecipient, NotLoggedOnUser()}));
}
