/*
 * Checks the text built from messages and users (reply subjects, user name lists, the HTML block
 * that heads a reply) and the user look-ups behind it. A look-up test scripts the replies of a
 * loopback server, calls the function, then compares both the returned users and the requests the
 * server recorded. The pure formatting tests need no scripted reply. Replies have to be scripted
 * before the call that consumes them, and the server is replaced between tests, so recorded
 * requests are counted from zero each time.
 */
#include "client/editor/messagetesting.h"
#include "editor/messagetext.h"
#include "gui/lib/itemdata.h"

#include "selectmessageuserrequest.pb.h"
#include "selectuserrequest.pb.h"

#include <QTranslator>
#include <QtTest>

#include <algorithm>

// The texts made of messages, and the recipient look-ups as the loopback
// server receives and answers them.
using namespace messagetesting;

using UserList = std::vector<User>;
// QTest keeps the cells of a data table as QVariant, so a type used with addColumn and QFETCH has
// to be registered as a metatype or the test does not compile.
Q_DECLARE_METATYPE(UserList)
using OptionalUsers = std::optional<Users>;
Q_DECLARE_METATYPE(OptionalUsers)
Q_DECLARE_METATYPE(testserver::ScriptedReply)
Q_DECLARE_METATYPE(MessageUser_ufield)
Q_DECLARE_METATYPE(ExcludeUserOption)

namespace {

// The expected SQL in this file spells this id out as 512, so a change here has to be made in
// those strings too.
const std::uint32_t MessageId = 512;

// Builds the message most tests start from; a test that needs another value overwrites a field of
// its own copy.
vesk::Message MakeMessage()
{
    vesk::Message message;
    message.set_message_id(MessageId);
    message.set_message_user_id(100007);
    message.set_message_user_first_name("Ann");
    message.set_message_user_last_name("Lee");
    message.set_message_subject("Budget");
    // Half an hour before midnight, so that the change to local time also changes the day: the
    // reply block is expected to show 2020-01-02 01:30:00.
    message.set_message_creation_date("2020-01-01 23:30:00.000000000000");
    // This date is expected to be shown as an empty value, as for a message that was not modified.
    message.set_message_modification_date("1753-01-01 00:00:00.000000000000");
    message.set_message_body("<p>Numbers</p>");
    return message;
}

// Copies the users in the order given, duplicates included, since the formatted text depends on
// that order.
Users ListOf(UserList const& users)
{
    Users list;
    for (User const& user : users) {
        *list.add_user() = user;
    }
    return list;
}

// The condition expected for one recipient field of message 512. The enum goes in as its number,
// so a field with the value 1 ends in "message_user_field = 1)".
QString Recipients(MessageUser_ufield field)
{
    return QStringLiteral("user_id IN (SELECT message_user_user_id FROM vesk_message_user WHERE "
                          "message_user_message_id = 512 AND message_user_field = %1)")
        .arg(static_cast<int>(field));
}

} // namespace

// QTest runs the private slots as tests in the order they are declared, and feeds a slot from the
// one with the same name plus "_data". The helpers above the slots are plain private methods so
// that they are not run as tests.
class TestMessageText : public QObject
{
    Q_OBJECT

private:
    // A member, so that it lives as long as the test object and not just during initTestCase.
    QTranslator m_translator;
    // Owned here from init to cleanup. Tests script its replies and read back the requests it
    // recorded.
    std::unique_ptr<testserver::TestServer> m_server;

    // Every user request the server received asks for the same table and
    // columns, never the log-on name, in no order.
    void verifyUserProjection()
    {
        // With no recorded request the loop checks nothing, so callers compare
        // receivedWhereClauses first, which settles how many requests there were. A failing
        // QCOMPARE returns from this helper alone: the test is marked as failed, but the caller
        // carries on.
        for (auto const& received : Received<SelectUserRequest>(*m_server, common::SelectUserOp)) {
            QCOMPARE(received.first, common::NoOp);
            SelectUserRequest const& request = received.second;
            QCOMPARE(request.table_name_size(), 1);
            QCOMPARE(request.table_name(0), std::string("vesk_user"));
            // Comparing the serialized messages covers set and unset fields at once, so an extra
            // column in the request fails just as a missing one does.
            UserColumns expected;
            expected.set_user_id("user_id");
            expected.set_user_last_name("user_last_name");
            expected.set_user_first_name("user_first_name");
            expected.set_user_middle_name("user_middle_name");
            expected.set_user_description("user_description");
            QCOMPARE(request.user_columns().SerializeAsString(), expected.SerializeAsString());
            QCOMPARE(request.sql_clauses().order_by_clause_size(), 0);
        }
    }

    // Gives one inner list per user request, in the order received. Comparing the result with a
    // list of one entry therefore also proves that exactly one user request was sent.
    QList<QStringList> receivedWhereClauses() const
    {
        QList<QStringList> clauses;
        for (auto const& received : Received<SelectUserRequest>(*m_server, common::SelectUserOp)) {
            clauses << WhereClauses(received.second.sql_clauses());
        }
        return clauses;
    }

private slots:
    void initTestCase() { StartMessageTest(m_translator); }

    // Runs before each test and each data row. If the log-on fails here, QTest skips the test
    // itself, so tests use m_server without checking it.
    void init()
    {
        m_server = LogOnToTestServer();
        QVERIFY(m_server);
    }

    // Destroys the server before the next init creates another. Without this, the assignment in
    // init would build the new server while the old one still existed.
    void cleanup() { m_server.reset(); }

    void replySubject_data()
    {
        QTest::addColumn<QByteArray>("subject");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QByteArray("Budget") << "RE: Budget";
        // The prefix is added unconditionally; an existing "RE: " is neither detected nor merged.
        QTest::newRow("already a reply") << QByteArray("RE: Budget") << "RE: RE: Budget";
        QTest::newRow("empty") << QByteArray() << "RE: ";
        QTest::newRow("utf-8") << QByteArray("Grüße an Müller") << QString::fromUtf8("RE: Grüße an Müller");
        // A subject is plain text in a line edit, never markup.
        QTest::newRow("markup") << QByteArray("<b>&amp;</b>") << "RE: <b>&amp;</b>";
        // Place markers in a subject must come out as written. They would be replaced if the
        // finished text went through a further arg() call.
        QTest::newRow("placeholder") << QByteArray("%1 %2") << "RE: %1 %2";
    }

    void replySubject()
    {
        QFETCH(QByteArray, subject);
        QFETCH(QString, expected);
        vesk::Message message;
        // The subject travels as raw bytes, so the UTF-8 row reaches the message unchanged and the
        // decoding is left to the formatter.
        message.set_message_subject(subject.toStdString());
        QCOMPARE(FormatMessageReplySubject(message), expected);
    }

    void userNames_data()
    {
        QTest::addColumn<UserList>("users");
        QTest::addColumn<QString>("expected");
        // An empty list gives an empty string, with no separator.
        QTest::newRow("none") << UserList{} << QString();
        // MakeUser takes the last name before the first. Without a middle name the text ends after
        // the first name, with no trailing space.
        QTest::newRow("no middle name") << UserList{MakeUser(100002, "Roe", "Jane")} << "Roe, Jane";
        QTest::newRow("middle name") << UserList{MakeUser(100002, "Doe", "John", "Q")} << "Doe, John Q";
        QTest::newRow("two in list order")
            << UserList{MakeUser(100003, "Doe", "John", "Q"), MakeUser(100002, "Roe", "Jane")}
            << "Doe, John Q; Roe, Jane";
        QTest::newRow("utf-8") << UserList{MakeUser(100002, "Müller", "Jürgen")} << QString::fromUtf8("Müller, Jürgen");
        // The last name is "%2", the first "%1" and the middle "%3". Chained arg() calls would
        // take an inserted name for a place still to be filled, so this row fails if the names are
        // put in one after another.
        QTest::newRow("placeholders as written") << UserList{MakeUser(100002, "%2", "%1", "%3")} << "%2, %1 %3";
    }

    void userNames()
    {
        QFETCH(UserList, users);
        QFETCH(QString, expected);
        Users list;
        for (User const& user : users) {
            *list.add_user() = user;
        }
        QCOMPARE(FormatUserNames(list), expected);
    }

    // The ordering looks at the id and not at the names: 100009, 100002, 100005 has to become
    // 100002, 100005, 100009 although the names would sort differently. std::sort needs a strict
    // ordering, hence the check that two users with the same id are not less than one another.
    void usersOrderById()
    {
        UserList users{MakeUser(100009, "Ash", "Al"), MakeUser(100002, "Zed", "Zoe"), MakeUser(100005, "Moe", "Max")};
        std::sort(users.begin(), users.end());
        // The u suffix matters because QCOMPARE wants both values to have the same type, and the
        // ids are unsigned.
        QCOMPARE(users.at(0).user_id(), 100002u);
        QCOMPARE(users.at(1).user_id(), 100005u);
        QCOMPARE(users.at(2).user_id(), 100009u);
        // Equal ids are not ordered either way.
        QVERIFY(!(MakeUser(100002, "A", "B") < MakeUser(100002, "C", "D")));
    }

    // The clauses are compared as a list, so their order counts as well as their text: leaving out
    // the logged-on user puts its clause between the active and the system conditions, not at the
    // end.
    void recipientLookUp_data()
    {
        QTest::addColumn<MessageUser_ufield>("field");
        QTest::addColumn<ExcludeUserOption>("option");
        QTest::addColumn<QStringList>("where");
        const QString active = "(BITAND(INTEGER(user_security_descriptor..active), 1) = 1)";
        // Ids up to 99999 are kept out as system users; the first id that passes is 100000.
        const QString notSystem = "(user_id > 99999)";
        // 100001 is the id of the user logged on to the test server.
        const QString notMe = "user_id <> 100001";
        QTest::newRow("to, with me") << MessageUser::TO << IncludeLoggedOnUser
                                     << QStringList{active, notSystem, Recipients(MessageUser::TO)};
        QTest::newRow("cc, with me") << MessageUser::CC << IncludeLoggedOnUser
                                     << QStringList{active, notSystem, Recipients(MessageUser::CC)};
        QTest::newRow("bcc, with me") << MessageUser::BCC << IncludeLoggedOnUser
                                      << QStringList{active, notSystem, Recipients(MessageUser::BCC)};
        QTest::newRow("to, without me") << MessageUser::TO << ExcludeLoggedOnUser
                                        << QStringList{active, notMe, notSystem, Recipients(MessageUser::TO)};
        QTest::newRow("cc, without me") << MessageUser::CC << ExcludeLoggedOnUser
                                        << QStringList{active, notMe, notSystem, Recipients(MessageUser::CC)};
    }

    // The request as the server receives it, and the users in reply order.
    void recipientLookUp()
    {
        QFETCH(MessageUser_ufield, field);
        QFETCH(ExcludeUserOption, option);
        QFETCH(QStringList, where);
        // The reply lists 100009 before 100002, so a look-up that sorted its result by id would
        // fail the comparison of names below.
        m_server->queueReply(
            common::SelectUserOp,
            Succeeding(UsersReply({MakeUser(100009, "Zed", "Zoe"), MakeUser(100002, "Ash", "Al", "B")})));

        const std::optional<Users> users = SelectMessageUsers(MakeMessage(), field, option);

        // QVERIFY leaves the test when there is no result, which keeps the dereference in the next
        // line from reading an empty optional.
        QVERIFY(users);
        QCOMPARE(FormatUserNames(*users), QString("Zed, Zoe; Ash, Al B"));
        QCOMPARE(receivedWhereClauses(), QList<QStringList>{where});
        verifyUserProjection();
    }

    // The counterpart of the recipient look-up: users the message does not name yet. The subquery
    // has no condition on the field, so To, Cc and Bcc recipients are all left out.
    void nonRecipientLookUp()
    {
        m_server->queueReply(common::SelectUserOp, Succeeding(UsersReply({MakeUser(100004, "Poe", "Pia")})));

        const std::optional<Users> users = SelectNonMessageUsers(MakeMessage());

        QVERIFY(users);
        QCOMPARE(FormatUserNames(*users), QString("Poe, Pia"));
        // The logged-on user is excluded twice, in the first clause and again in the last, and
        // both are part of the expected request. The list stands in parentheses because the
        // preprocessor would otherwise split the macro's argument at the commas inside the braces.
        QCOMPARE(
            receivedWhereClauses(),
            (QList<QStringList>{{"(user_id <> 100001) AND BITAND(INTEGER(user_security_descriptor..active), 1) = 1",
                                 "(user_id > 99999)",
                                 "user_id NOT IN (SELECT message_user_user_id FROM vesk_message_user WHERE "
                                 "message_user_message_id = 512)",
                                 "user_id <> 100001"}}));
        verifyUserProjection();
    }

    void failedLookUp_data()
    {
        // An index into the array of replies in failedLookUp, so rows and array have to keep the
        // same order.
        QTest::addColumn<int>("fault");
        QTest::newRow("refused") << 0;
        QTest::newRow("reply does not parse") << 1;
        QTest::newRow("no reply") << 2;
    }

    // A failed look-up is no empty list, whichever of the two it is.
    void failedLookUp()
    {
        QFETCH(int, fault);
        // The third entry is a valid reply with no users. The connection fault set below cuts it
        // off, so the case tells a lost reply from a genuinely empty list.
        const testserver::ScriptedReply replies[] = {Refused(), Unparsable(), Succeeding(UsersReply({}))};
        // Set once for both look-ups of this test, which have to meet the same fault.
        m_server->setReply(common::SelectUserOp, replies[fault]);
        if (fault == 2) {
            m_server->setConnectionFault(testserver::ConnectionFault::CloseAfterHeader);
        }
        // Has to come before the call that logs the warning. QTest fails the test if the announced
        // warning does not appear, so this also checks that the failure is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Look-up 42 failed"));
        QVERIFY(!SelectMessageUsers(MakeMessage(), MessageUser::TO, IncludeLoggedOnUser));
        // One ignoreMessage covers one warning, so the second look-up needs its own.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Look-up 42 failed"));
        QVERIFY(!SelectNonMessageUsers(MakeMessage()));
    }

    void replyContent_data()
    {
        QTest::addColumn<vesk::Message>("message");
        // The users looked up for the To and the Cc field; nothing for a
        // failed look-up.
        QTest::addColumn<OptionalUsers>("to");
        QTest::addColumn<OptionalUsers>("cc");
        QTest::addColumn<QString>("expected");

        const Users two = ListOf({MakeUser(100002, "Roe", "Jane"), MakeUser(100003, "Doe", "John", "Q")});
        const Users one = ListOf({MakeUser(100004, "Poe", "Pia")});
        const Users none;
        // An empty optional stands for a failed look-up, while "none" above is a successful one
        // that found nobody. For Cc the difference shows: "none" drops the line, "failed" keeps it
        // with a note.
        const OptionalUsers failed;
        // Places are %1 for the modification date, %2 for the subject and %3 for the To names. The
        // rows fill them with a single arg() call of three values, so a value is not searched for
        // places in turn.
        const QString header = "<b>From</b>: Ann Lee<br><b>Created</b>: 2020-01-02 01:30:00<br><b>Modified</b>: %1<br>"
                               "<b>Subject</b>: %2<br><b>To</b>: %3<br>";
        // The note is markup of the block itself and is therefore expected unescaped, unlike names
        // and subjects.
        const QString failedNote = "<i>(could not be read from the server)</i>";

        QTest::newRow("no copies: no Cc line") << MakeMessage() << OptionalUsers(two) << OptionalUsers(none)
                                               << header.arg("", "Budget", "Roe, Jane; Doe, John Q") + "<p>Numbers</p>";
        QTest::newRow("one copy: a Cc line")
            << MakeMessage() << OptionalUsers(two) << OptionalUsers(one)
            << header.arg("", "Budget", "Roe, Jane; Doe, John Q") + "<b>Cc</b>: Poe, Pia<br><p>Numbers</p>";

        vesk::Message modified = MakeMessage();
        // Local time is two hours ahead here as in the January date above, so the expected texts
        // hold only in a zone without summer time. 22:15:07 on 30 June becomes 00:15:07 on 1 July,
        // and the fraction of a second is dropped.
        modified.set_message_modification_date("2020-06-30 22:15:07.123456000000");
        QTest::newRow("modified, in local time")
            << modified << OptionalUsers(one) << OptionalUsers(none)
            << header.arg("2020-07-01 00:15:07", "Budget", "Poe, Pia") + "<p>Numbers</p>";

        vesk::Message undated = MakeMessage();
        // Month 13, day 45 and hour 99 make this unreadable as a date, while the modification date
        // is absent altogether. Both labels stay, with nothing after them.
        undated.set_message_creation_date("2020-13-45 99:00:00");
        undated.clear_message_modification_date();
        QTest::newRow("bad and missing dates: empty values")
            << undated << OptionalUsers(one) << OptionalUsers(none)
            << QString("<b>From</b>: Ann Lee<br><b>Created</b>: <br><b>Modified</b>: <br><b>Subject</b>: Budget<br>"
                       "<b>To</b>: Poe, Pia<br><p>Numbers</p>");

        // The sender, the subject and the recipients are plain text put into HTML, so their angle
        // brackets and ampersands are escaped; the body is HTML already and goes in as it is. The
        // subject imitates a To line and holds a %1, and neither may have an effect on the block.
        vesk::Message marked = MakeMessage();
        marked.set_message_user_first_name("<i>Ann</i>");
        marked.set_message_user_last_name("Lee & Co");
        marked.set_message_subject("<b>To</b>: everyone %1");
        QTest::newRow("names and subject escaped, body kept")
            << marked << OptionalUsers(ListOf({MakeUser(100004, "<Poe>", "Pia")})) << OptionalUsers(none)
            << QString("<b>From</b>: &lt;i&gt;Ann&lt;/i&gt; Lee &amp; Co<br><b>Created</b>: 2020-01-02 01:30:00<br>"
                       "<b>Modified</b>: <br><b>Subject</b>: &lt;b&gt;To&lt;/b&gt;: everyone %1<br>"
                       "<b>To</b>: &lt;Poe&gt;, Pia<br><p>Numbers</p>");

        vesk::Message unsaved = MakeMessage();
        unsaved.set_message_user_last_name("Müller");
        unsaved.set_message_subject("Grüße");
        unsaved.set_message_body("");
        // An empty To list still gets its line, with an empty value, whereas an empty Cc list gets
        // none. With an empty body the text ends right after the To line.
        QTest::newRow("utf-8, empty body")
            << unsaved << OptionalUsers(none) << OptionalUsers(none)
            << QString::fromUtf8("<b>From</b>: Ann Müller<br><b>Created</b>: 2020-01-02 01:30:00<br><b>Modified</b>: "
                                 "<br><b>Subject</b>: Grüße<br><b>To</b>: <br>");

        QTest::newRow("failed To look-up") << MakeMessage() << failed << OptionalUsers(none)
                                           << header.arg("", "Budget", failedNote) + "<p>Numbers</p>";
        // A failed Cc look-up must not look like a message without copies, so the line appears
        // with the note as its value.
        QTest::newRow("failed Cc look-up")
            << MakeMessage() << OptionalUsers(one) << failed
            << header.arg("", "Budget", "Poe, Pia") + "<b>Cc</b>: " + failedNote + "<br><p>Numbers</p>";
    }

    // The block is made of the message and the users given, without an
    // exchange of its own.
    void replyContent()
    {
        QFETCH(vesk::Message, message);
        QFETCH(OptionalUsers, to);
        QFETCH(OptionalUsers, cc);
        QFETCH(QString, expected);

        QCOMPARE(FormatMessageReplyContent(message, to, cc), expected);
        // The log-on made in init does not count among these requests, so an empty list means the
        // formatter itself asked for nothing.
        QVERIFY(m_server->requests().empty());
    }

    // The recipients of several messages: their To and Cc rows in one
    // look-up, then each user they name once, active and not of the system;
    // each field in the order the server lists the users.
    void recipientsOfSeveralMessages()
    {
        // User 100003 is named by both messages and has to be asked for once. Message 999 was not
        // asked about and the Bcc row is of the wrong field, so the code must filter the rows
        // itself instead of relying on the server's answer.
        m_server->queueReply(common::SelectMessageUserOp,
                             Succeeding(RowsReply({{512, MessageUser::TO, 100002},
                                                   {512, MessageUser::TO, 100003},
                                                   {512, MessageUser::CC, 100004},
                                                   {300, MessageUser::TO, 100003},
                                                   {300, MessageUser::CC, 100002},
                                                   {300, MessageUser::CC, 100004},
                                                   // Not answered by the users' look-up: inactive.
                                                   {300, MessageUser::TO, 100009},
                                                   // Never asked for, and never shown.
                                                   {300, MessageUser::BCC, 100005},
                                                   {999, MessageUser::TO, 100006}})));
        // The server's order, which is not the order of the ids.
        m_server->queueReply(common::SelectUserOp,
                             Succeeding(UsersReply({MakeUser(100004, "Poe", "Pia"), MakeUser(100003, "Doe", "John"),
                                                    MakeUser(100002, "Roe", "Jane")})));

        // 512 is given twice and 100 has no rows. The ids go into the request once each and in
        // ascending order, as 100, 300, 512, and the result has three entries.
        auto const recipients = SelectRecipients({512, 300, 100, 512});

        QVERIFY(recipients);
        QCOMPARE(int(recipients->size()), 3);
        // Rows name 100002 before 100003 for this message, but the users' reply lists Doe (100003)
        // before Roe (100002), and the reply decides.
        QCOMPARE(FormatUserNames(recipients->at(512).to), QString("Doe, John; Roe, Jane"));
        QCOMPARE(FormatUserNames(recipients->at(512).copied), QString("Poe, Pia"));
        // The row for 100009 names a To recipient too, but the users' reply does not contain that
        // id, so it is dropped without failing the look-up.
        QCOMPARE(FormatUserNames(recipients->at(300).to), QString("Doe, John"));
        QCOMPARE(FormatUserNames(recipients->at(300).copied), QString("Poe, Pia; Roe, Jane"));
        // A message without recipients still has its entry, with two empty lists, so callers can
        // use at() for any id they passed in.
        QCOMPARE(recipients->at(100).to.user_size(), 0);
        QCOMPARE(recipients->at(100).copied.user_size(), 0);

        auto const rows = Received<SelectMessageUserRequest>(*m_server, common::SelectMessageUserOp);
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(rows.front().first, common::NoOp);
        SelectMessageUserRequest const& rowRequest = rows.front().second;
        QCOMPARE(rowRequest.table_name_size(), 1);
        QCOMPARE(rowRequest.table_name(0), std::string("vesk_message_user"));
        MessageUserColumns columns;
        columns.set_message_user_message_id("message_user_message_id");
        columns.set_message_user_user_id("message_user_user_id");
        columns.set_message_user_field("message_user_field");
        QCOMPARE(rowRequest.message_user_columns().SerializeAsString(), columns.SerializeAsString());
        QCOMPARE(WhereClauses(rowRequest.sql_clauses()),
                 QStringList{"message_user_message_id IN (100, 300, 512) AND message_user_field IN (0, 1)"});
        // The ids are those of the To and Cc rows of the requested messages, without repeats and
        // ascending. 100009 is included, since its being inactive is for the server to find out;
        // 100005 and 100006 are not.
        QCOMPARE(receivedWhereClauses(),
                 (QList<QStringList>{{"(BITAND(INTEGER(user_security_descriptor..active), 1) = 1)", "(user_id > 99999)",
                                      "user_id IN (100002, 100003, 100004, 100009)"}}));
        verifyUserProjection();
        // One request for the rows and one for the users, however many messages are asked about.
        QCOMPARE(int(m_server->requests().size()), 2);
    }

    // No message, no exchange; rows that name no one, no look-up of users.
    void recipientsWithoutLookUps()
    {
        // No ids give a present but empty result, which is distinct from the missing result of a
        // failure.
        auto const noMessage = SelectRecipients({});
        QVERIFY(noMessage);
        QVERIFY(noMessage->empty());
        QVERIFY(m_server->requests().empty());

        // Neither row counts: one is a Bcc row, the other belongs to a message not asked for. No
        // user id is left, and an IN condition over no ids would not be valid SQL, so the second
        // look-up has to be left out.
        m_server->queueReply(common::SelectMessageUserOp,
                             Succeeding(RowsReply({{512, MessageUser::BCC, 100005}, {999, MessageUser::TO, 100006}})));
        auto const nobody = SelectRecipients({512});
        QVERIFY(nobody);
        QCOMPARE(nobody->at(512).to.user_size(), 0);
        QCOMPARE(nobody->at(512).copied.user_size(), 0);
        QCOMPARE(int(m_server->requests().size()), 1);
    }

    void recipientsLookUpFailed_data()
    {
        QTest::addColumn<testserver::ScriptedReply>("rows");
        QTest::addColumn<testserver::ScriptedReply>("users");
        QTest::addColumn<QString>("failing");
        const testserver::ScriptedReply rows = Succeeding(RowsReply({{512, MessageUser::TO, 100002}}));
        const testserver::ScriptedReply users = Succeeding(UsersReply({MakeUser(100002, "Roe", "Jane")}));
        // The number in the warning tells the look-ups apart: 40 reads the rows, 42 the users. In
        // the first two cases the users' reply is a good one, so the failure can come from the
        // rows alone.
        QTest::newRow("rows refused") << Refused() << users << "^Look-up 40 failed";
        QTest::newRow("rows do not parse") << Unparsable() << users << "^Look-up 40 failed";
        QTest::newRow("users refused") << rows << Refused() << "^Look-up 42 failed";
        QTest::newRow("users do not parse") << rows << Unparsable() << "^Look-up 42 failed";
    }

    // Either look-up failing fails them all: no field reads as empty.
    void recipientsLookUpFailed()
    {
        QFETCH(testserver::ScriptedReply, rows);
        QFETCH(testserver::ScriptedReply, users);
        QFETCH(QString, failing);
        m_server->setReply(common::SelectMessageUserOp, rows);
        m_server->setReply(common::SelectUserOp, users);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(failing));
        // Message 300 has no row in the reply, yet it gets no empty entry either: the whole result
        // is missing.
        QVERIFY(!SelectRecipients({512, 300}));
    }
};

// Generates main, which creates the Qt application and runs the slots. The moc output is included
// after the class because a Q_OBJECT class defined in a .cpp file has no header for moc to work
// from.
QTEST_MAIN(TestMessageText)
#include "tst_messagetext.moc"
