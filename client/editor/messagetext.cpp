#include "editor/messagetext.h"

#include "core/lib/common.h"
#include "core/lib/registry.h"
#include "core/proto/db2sql_cast.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/lib/directexchange.h"
#include "gui/lib/qutils.h"

#include "selectuserreply.pb.h"
#include "selectuserrequest.pb.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <boost/format.hpp>

#include <string>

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
    return QLocale::c().toString(utc.date(), QApplication::translate("QApplication", "QDateFormat"))
        == QApplication::translate("QApplication", "QNullDate");
}

QString ModifiedText(std::string const& modificationDate)
{
    const QDateTime utc = utils::GetDateTimeFromStringDateTime(modificationDate, Qt::UTC);
    if (!utc.isValid() || IsNullDate(utc)) {
        return QString();
    }
    return LocalDateTimeText(utc);
}

// The names of one recipient field, or a note that they could not be read.
QString RecipientNames(std::optional<Users> const& users)
{
    if (!users) {
        return QStringLiteral("<i>%1</i>")
            .arg(Escaped(QCoreApplication::translate("MessageViewer", "RecipientLookUpFailed")));
    }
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
    return (boost::format("(%1% > %2%)") % "user_id" % Integer(LastSystemUserId)).str();
}

std::string NotLoggedOnUser()
{
    return (boost::format("%1% <> %2%") % "user_id" % Integer(TheRegistry::instance()->getUserId())).str();
}

} // namespace

QString FormatMessageReplyContent(vesk::Message const& message)
{
    const QString from = Escaped(utils::GetFullName(
        message.message_user_first_name(), message.message_user_middle_name(), message.message_user_last_name()));
    const QString created =
        LocalDateTimeText(utils::GetDateTimeFromStringDateTime(message.message_creation_date(), Qt::UTC));
    const QString modified = ModifiedText(message.message_modification_date());
    const QString subject = Escaped(FromUtf8(message.message_subject()));
    const QString to = RecipientNames(SelectMessageUsers(message, MessageUser::TO, IncludeLoggedOnUser));
    const std::optional<Users> copied = SelectMessageUsers(message, MessageUser::CC, IncludeLoggedOnUser);
    const QString body = FromUtf8(message.message_body());

    // The labels are fixed texts. One substitution pass: a name or subject
    // that contains "%2" comes out as written.
    if (!copied || copied->user_size() > 0) {
        return QStringLiteral("<b>From</b>: %1<br><b>Created</b>: %2<br><b>Modified</b>: %3<br>"
                              "<b>Subject</b>: %4<br><b>To</b>: %5<br><b>Cc</b>: %6<br>%7")
            .arg(from, created, modified, subject, to, RecipientNames(copied), body);
    }
    return QStringLiteral("<b>From</b>: %1<br><b>Created</b>: %2<br><b>Modified</b>: %3<br>"
                          "<b>Subject</b>: %4<br><b>To</b>: %5<br>%6")
        .arg(from, created, modified, subject, to, body);
}

QString FormatMessageReplySubject(vesk::Message const& message)
{
    return QStringLiteral("RE: %1").arg(FromUtf8(message.message_subject()));
}

QString FormatUserNames(Users const& users)
{
    QStringList names;
    for (User const& user : users.user()) {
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
    return left.user_id() < right.user_id();
}

std::optional<Users> SelectMessageUsers(vesk::Message const& message,
                                        MessageUser_ufield field,
                                        ExcludeUserOption option)
{
    const std::string active = (boost::format("(BITAND(%1%(%2%..%3%), %4%) = %5%)") % "INTEGER"
                                % "user_security_descriptor" % "active" % Integer(1) % "1")
                                   .str();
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

std::optional<Users> SelectNonMessageUsers(vesk::Message const& message)
{
    const std::string activeOther =
        (boost::format("(%1% <> %2%) AND BITAND(INTEGER(user_security_descriptor..active), 1) = 1") % "user_id"
         % Integer(TheRegistry::instance()->getUserId()))
            .str();
    const std::string notRecipient =
        (boost::format("%1% NOT IN (SELECT %2% FROM %3% WHERE %4% = %5%)") % "user_id" % "message_user_user_id"
         % "vesk_message_user" % "message_user_message_id" % Integer(message.message_id()))
            .str();
    return SelectUsers(UserRequest({activeOther, NotSystemUser(), notRecipient, NotLoggedOnUser()}));
}
