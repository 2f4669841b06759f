/*
 * Checks the audit event classes through small factories: a Maker builds an event from serialized
 * bytes, calls it, and hands back the records together with the class's counter. The data
 * functions store Makers in Qt Test tables, and the test functions set the audits word in the
 * registry, run a Maker and compare the parsed record with the table and with the captured log.
 * The registry word and the event counters are shared by all tests, so init clears the word before
 * each run and the tests compare counter differences instead of fixed totals.
 */
#include "library/gui/log/auditfixture.h"
#include "support/logcapture.h"

#include "gui/log/cef.h"
#include "gui/log/client/authenticateuserlogevent.h"
#include "gui/log/client/copydocumenttoclipboardlogevent.h"
#include "gui/log/client/copymessagetoclipboardlogevent.h"
#include "gui/log/client/deletedocumentlogevent.h"
#include "gui/log/client/deletefolderlogevent.h"
#include "gui/log/client/deletemessagedocumentlogevent.h"
#include "gui/log/client/deletemessagelogevent.h"
#include "gui/log/client/deletemessageuserlogevent.h"
#include "gui/log/client/exportdocumenttopdffilelogevent.h"
#include "gui/log/client/exportdocumenttotextfilelogevent.h"
#include "gui/log/client/exportmessagetopdffilelogevent.h"
#include "gui/log/client/exportmessagetotextfilelogevent.h"
#include "gui/log/client/insertdocumentkeylogevent.h"
#include "gui/log/client/insertdocumentlogevent.h"
#include "gui/log/client/insertfolderkeylogevent.h"
#include "gui/log/client/insertfolderlogevent.h"
#include "gui/log/client/insertmessagedocumentlogevent.h"
#include "gui/log/client/insertmessagelogevent.h"
#include "gui/log/client/insertmessageuserlogevent.h"
#include "gui/log/client/pastedocumentfromclipboardlogevent.h"
#include "gui/log/client/pastemessagefromclipboardlogevent.h"
#include "gui/log/client/printdocumentlogevent.h"
#include "gui/log/client/printmessagelogevent.h"
#include "gui/log/client/selectdocumentlogevent.h"
#include "gui/log/client/selectfolderlogevent.h"
#include "gui/log/client/selectgrouplogevent.h"
#include "gui/log/client/selectmessagelogevent.h"
#include "gui/log/client/selectuserlogevent.h"
#include "gui/log/client/terminateusersessionlogevent.h"
#include "gui/log/client/updatedocumentlogevent.h"
#include "gui/log/client/updatefolderlogevent.h"
#include "gui/log/client/updatemessagelogevent.h"

#include "deletedocumentrequest.pb.h"
#include "deletefolderrequest.pb.h"
#include "deletemessagedocumentrequest.pb.h"
#include "deletemessagerequest.pb.h"
#include "deletemessageuserrequest.pb.h"
#include "insertdocumentkeyrequest.pb.h"
#include "insertdocumentreply.pb.h"
#include "insertdocumentrequest.pb.h"
#include "insertfolderkeyrequest.pb.h"
#include "insertfolderreply.pb.h"
#include "insertfolderrequest.pb.h"
#include "insertmessagedocumentrequest.pb.h"
#include "insertmessagereply.pb.h"
#include "insertmessagerequest.pb.h"
#include "insertmessageuserrequest.pb.h"
#include "logeventcopydocumenttoclipboardrequest.pb.h"
#include "logeventcopymessagetoclipboardrequest.pb.h"
#include "logeventexportdocumenttopdffilerequest.pb.h"
#include "logeventexportdocumenttotextfilerequest.pb.h"
#include "logeventexportmessagetopdffilerequest.pb.h"
#include "logeventexportmessagetotextfilerequest.pb.h"
#include "logeventpastedocumentfromclipboardrequest.pb.h"
#include "logeventpastemessagefromclipboardrequest.pb.h"
#include "logeventprintdocumentrequest.pb.h"
#include "logeventprintmessagerequest.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectfolderreply.pb.h"
#include "selectgroupreply.pb.h"
#include "selectmessagereply.pb.h"
#include "selectuserreply.pb.h"
#include "updatedocumentrequest.pb.h"
#include "updatefolderrequest.pb.h"
#include "updatemessagerequest.pb.h"

#include <QTranslator>
#include <QtTest>

#include <functional>
#include <set>

namespace {
// What one audited request or reply gave: the records and the count of the
// class (for replies, of the reply's outcome) after them.
struct Made
{
    std::vector<std::string> records;
    std::uint32_t count;

    // The one record made; an empty text when none or several were made.
    std::string record() const { return records.size() == 1 ? records.front() : std::string(); }
};

using Maker = std::function<Made(common::Ercode majorErcode)>;
using Values = QMap<QString, QString>;

// Binds an operation and its serialized bodies into a Maker; only the major error code stays open,
// so one table row can serve for success and failure alike. The captures are copies, which lets
// the Maker outlive the data function that built it. Each call constructs a new event, and that
// moves the counter of its class.
template <typename Event>
Maker FromReply(common::Opcode opcode, std::string const& request, std::string const& reply)
{
    return [=](common::Ercode majorErcode) {
        Event event(opcode, common::NoOp, request, majorErcode, common::NoEr, reply);
        std::vector<std::string> records = event();
        // The count follows the outcome: NoEr reads the success counter, any other code the
        // failure counter. It is read while the event still exists and after it has run, so it can
        // be compared with the record's cnt.
        return Made{std::move(records),
                    majorErcode == common::NoEr ? event.getSuccessOutcomeCnt() : event.getFailureOutcomeCnt()};
    };
}

// The counterpart of FromReply for events that have a request but no reply. The error code is
// accepted only to fit the Maker signature and is ignored, and there is a single counter instead
// of one for each outcome.
template <typename Event>
Maker FromRequest(common::Opcode opcode, std::string const& request)
{
    return [=](common::Ercode) {
        Event event(opcode, common::NoOp, request);
        std::vector<std::string> records = event();
        return Made{std::move(records), event.getCnt()};
    };
}

// A message with no field set serializes to an empty string, which protobuf also accepts when
// parsing. A body of "" therefore stands for a valid but empty message and not for a broken one.
template <typename Record>
std::string Bytes(Record const& record)
{
    return record.SerializeAsString();
}

// The sample document, folder and message have the ids 42, 43 and 44, so a record that picks up
// the id of the wrong kind of object fails the comparison.
Document Budget()
{
    Document document;
    document.set_document_id(42);
    document.set_document_name("Budget");
    return document;
}

Folder Plans()
{
    Folder folder;
    folder.set_folder_id(43);
    folder.set_folder_name("Plans");
    return folder;
}

vesk::Message Hello()
{
    vesk::Message message;
    message.set_message_id(44);
    message.set_message_subject("Hello");
    return message;
}

// Calling mutable_document marks the field as present even when the document given is empty. The
// result for an empty document is thus a request holding an empty document, which differs from an
// empty body.
template <typename Request>
std::string WithDocument(Document const& document)
{
    Request request;
    *request.mutable_document() = document;
    return Bytes(request);
}

template <typename Request>
std::string WithFolder(Folder const& folder)
{
    Request request;
    *request.mutable_folder() = folder;
    return Bytes(request);
}

template <typename Request>
std::string WithMessage(vesk::Message const& message)
{
    Request request;
    *request.mutable_message() = message;
    return Bytes(request);
}

// Builds the body for copy, export, paste and print events. The size is expected back in the
// record under "out" or "in", depending on the direction of the transfer.
template <typename Request>
std::string DocumentTransfer(std::uint32_t size)
{
    Request request;
    *request.mutable_document() = Budget();
    request.set_size(size);
    return Bytes(request);
}

template <typename Request>
std::string MessageTransfer(std::uint32_t size)
{
    Request request;
    *request.mutable_message() = Hello();
    request.set_size(size);
    return Bytes(request);
}

// Either id may be 0 here; the tests for unusable bodies rely on that to build links with one side
// missing.
template <typename Request>
std::string MessageDocumentLink(std::uint32_t messageId, std::uint32_t documentId)
{
    Request request;
    request.mutable_message_document()->set_message_document_message_id(messageId);
    request.mutable_message_document()->set_message_document_document_id(documentId);
    return Bytes(request);
}

template <typename Request>
std::string MessageUserLink(std::uint32_t messageId, std::uint32_t userId)
{
    Request request;
    request.mutable_message_user()->set_message_user_message_id(messageId);
    request.mutable_message_user()->set_message_user_user_id(userId);
    return Bytes(request);
}

// The middle name is left unset on purpose of the expected keys: the table row for this request
// ends at cs3, while FolderKeyRequest sets a middle name and its row goes on to cs4.
std::string DocumentKeyRequest(std::uint32_t documentId, std::uint32_t userId)
{
    InsertDocumentKeyRequest request;
    DocumentKey* key = request.mutable_document_key();
    key->set_document_key_document_id(documentId);
    key->set_document_key_document_name("Budget");
    key->set_document_key_user_id(userId);
    key->set_document_key_user_last_name("Doe");
    key->set_document_key_user_first_name("Jane");
    return Bytes(request);
}

std::string FolderKeyRequest(std::uint32_t folderId, std::uint32_t userId)
{
    InsertFolderKeyRequest request;
    FolderKey* key = request.mutable_folder_key();
    key->set_folder_key_folder_id(folderId);
    key->set_folder_key_folder_name("Plans");
    key->set_folder_key_user_id(userId);
    key->set_folder_key_user_last_name("Roe");
    key->set_folder_key_user_first_name("Rick");
    key->set_folder_key_user_middle_name("Q");
    return Bytes(request);
}

// A name of a megabyte, from the server or another user, with characters
// of two bytes and signs the record escapes.
std::string const& LongName()
{
    // Built once and shared, since several rows need it. The piece is 21 bytes long, because the
    // umlaut takes two, so the loop stops after 49933 pieces at 1048593 bytes, just past the
    // 1048576 of a megabyte.
    static std::string const name = [] {
        std::string text;
        while (text.size() < 1024 * 1024) {
            text += "Pl\xC3\xA4ne = Budget\\2024\n";
        }
        return text;
    }();
    return name;
}

// All four names are over a megabyte, so they compete for the room in a single record, and cutting
// only one of them would not be enough.
std::string LongNamedFolderKeyRequest()
{
    InsertFolderKeyRequest request;
    FolderKey* key = request.mutable_folder_key();
    key->set_folder_key_folder_id(43);
    key->set_folder_key_folder_name(LongName());
    key->set_folder_key_user_id(8);
    key->set_folder_key_user_last_name(LongName());
    key->set_folder_key_user_first_name(LongName());
    key->set_folder_key_user_middle_name(LongName());
    return Bytes(request);
}

// The rows carry nothing but an id. Repeated ids are added as given, which the table uses to check
// that a listing keeps duplicates.
std::string SelectDocuments(std::initializer_list<std::uint32_t> ids)
{
    SelectDocumentReply reply;
    for (const std::uint32_t id : ids) {
        reply.add_document()->set_document_id(id);
    }
    return Bytes(reply);
}

std::string SelectFolders()
{
    SelectFolderReply reply;
    reply.add_folder()->set_folder_id(17);
    return Bytes(reply);
}

std::string SelectGroups()
{
    SelectGroupReply reply;
    reply.add_group()->set_group_id(3);
    reply.add_group()->set_group_id(9);
    return Bytes(reply);
}

std::string SelectMessages()
{
    vesk::SelectMessageReply reply;
    reply.add_message()->set_message_id(44);
    return Bytes(reply);
}

// The second user has a name but no id. Its id reads as 0, and the table expects "5, 0", so a row
// without an id has to stay in the list.
std::string SelectUsers()
{
    SelectUserReply reply;
    reply.add_user()->set_user_id(5);
    reply.add_user()->set_user_last_name("no id selected");
    return Bytes(reply);
}

// The ids of a listing long enough for over a dozen records, one to five
// digits long, in the order of the reply (descending).
std::vector<std::uint32_t> ListingIds()
{
    std::vector<std::uint32_t> ids;
    // Counting down to 1 and testing for id > 0 ends the loop before the unsigned value could
    // wrap. The ids have 88894 digits in all; joined by ", " they would need another 39998 bytes,
    // 128892 together.
    for (std::uint32_t id = 20000; id > 0; --id) {
        ids.push_back(id);
    }
    return ids;
}

// A select reply with a row of each id, in order.
template <typename Reply, typename AddRow, typename SetId>
std::string ManyRows(std::vector<std::uint32_t> const& ids, AddRow addRow, SetId setId)
{
    Reply reply;
    for (std::uint32_t const id : ids) {
        // std::invoke accepts a pointer to a member function as setId and applies it to the row
        // pointer that addRow returns. Callers can therefore pass a generated setter such as
        // &Document::set_document_id directly.
        std::invoke(setId, addRow(reply), id);
    }
    return Bytes(reply);
}

QStringList Keys(QString const& keys)
{
    return keys.split(' ', Qt::SkipEmptyParts);
}

// Reduces the pairs to their keys, so that a missing key and an unexpected one both show up in a
// single comparison.
std::set<std::string> KeySet(std::map<std::string, std::string> const& pairs)
{
    std::set<std::string> keys;
    for (auto const& pair : pairs) {
        keys.insert(pair.first);
    }
    return keys;
}

// The table rows list only the keys of the class itself. The process and placement keys are joined
// in here, so a change to the base keys does not touch the rows.
std::set<std::string> Expected(QStringList const& classKeys)
{
    std::set<std::string> keys = KeySet(auditfixture::BaseKeys());
    for (QString const& key : classKeys) {
        keys.insert(key.toStdString());
    }
    return keys;
}

// The bit numbered by the severity turns records of that severity on, and the bit ten places
// higher asks for details. For severity 4 with details this is 16 + 16384 = 16400; without details
// it is 16.
std::uint32_t AuditBits(int severity, bool details)
{
    return auditfixture::Bit(severity) | (details ? auditfixture::Bit(severity + 10) : 0u);
}

// Counts the toolkit warnings written while it lives.
class WarningCounter
{
public:
    WarningCounter()
    {
        // The counter is static and shared, so it starts again here; two instances alive at the
        // same time would disturb each other's count.
        s_count = 0;
        m_previous = qInstallMessageHandler(&WarningCounter::handle);
    }
    // Puts back the handler that was active before. Instances have to end in the reverse order of
    // their creation for this to restore the right one.
    ~WarningCounter() { qInstallMessageHandler(m_previous); }
    int count() const { return s_count; }

private:
    // Qt takes a plain function pointer without a context argument, hence the static function and
    // static counter. Messages are not passed on, so nothing is printed while an instance lives.
    static void handle(QtMsgType type, QMessageLogContext const&, QString const&)
    {
        if (type == QtWarningMsg) {
            ++s_count;
        }
    }
    inline static int s_count = 0;
    QtMessageHandler m_previous;
};
} // namespace

// Makes the type known to Qt's meta-type system, so that addColumn and QFETCH can carry a Maker in
// a table.
Q_DECLARE_METATYPE(Maker)

class TestAuditClasses : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the first test and init before each row of each test.
    // A slot whose name ends in _data fills the table for the slot of the same name without that
    // ending.
    void initTestCase();
    void init();

    void recordsEachClass_data();
    void recordsEachClass();
    void countsEveryEventWithoutRecord_data();
    void countsEveryEventWithoutRecord();
    void recordsFailure_data();
    void recordsFailure();
    void namesEachErrorCode_data();
    void namesEachErrorCode();
    void refusesUnusableBodies_data();
    void refusesUnusableBodies();
    void warnsNothingWithoutAuditBit();
    void skipsSuccessfulSelectWithoutRows();
    void readsNewRecordRequestOnlyForDetails();
    void countsPerClassAndOutcome();
    void spreadsLongIdListOverRecords_data();
    void spreadsLongIdListOverRecords();
    void cutsLongNamesToRecordSize_data();
    void cutsLongNamesToRecordSize();

private:
    void addClassRows();
    // A member and not a local of initTestCase, so the translator given to Prepare lives as long
    // as the tests that depend on its texts.
    QTranslator m_translator;
};

void TestAuditClasses::initTestCase()
{
    auditfixture::Prepare(m_translator);
}

void TestAuditClasses::init()
{
    // With no bit set no event writes a record. A test that expects records must set the word
    // itself, and one that leaves it alone, such as countsEveryEventWithoutRecord, depends on this
    // line.
    auditfixture::SetAudits(0);
}

// Fills the table shared by recordsEachClass and countsEveryEventWithoutRecord. Each row gives the
// Maker, three header fields, the class's own keys without and with details, and the values to
// check. The values are written for the detailed record; the test skips those whose key is absent
// from the plain one. The order of the columns here has to match the order of the << operands in
// each row.
void TestAuditClasses::addClassRows()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<int>("classId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("severity");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("detailKeys");
    QTest::addColumn<Values>("values");

    // These key sets show what details add for each kind of event. Events on one record gain its
    // name as cs1, links gain nothing, and listings carry cs1 in either case. Transfers have no
    // outcome, since no reply is involved, and they show size and direction only with details.
    const QStringList recordKeys = Keys("cn1 cn1Label cnt outcome");
    const QStringList recordDetailKeys = Keys("cn1 cn1Label cnt cs1 cs1Label outcome");
    const QStringList linkKeys = Keys("cn1 cn1Label cn2 cn2Label cnt outcome");
    const QStringList listKeys = Keys("cnt cs1 cs1Label outcome");
    const QStringList outKeys = Keys("cn1 cn1Label cnt cs1 cs1Label deviceDirection out");
    const QStringList inKeys = Keys("cn1 cn1Label cnt cs1 cs1Label deviceDirection in");
    const QStringList transferKeys = Keys("cn1 cn1Label cnt");
    const Values documentValues{
        {"cn1", "42"}, {"cn1Label", "documentId"}, {"cs1", "Budget"}, {"cs1Label", "documentName"}};
    const Values folderValues{{"cn1", "43"}, {"cn1Label", "folderId"}, {"cs1", "Plans"}, {"cs1Label", "folderName"}};
    const Values messageValues{
        {"cn1", "44"}, {"cn1Label", "messageId"}, {"cs1", "Hello"}, {"cs1Label", "messageSubject"}};
    // Takes the first map by value, so the shared base values stay as they are, and lets an entry
    // of the second map replace one with the same key.
    auto with = [](Values values, Values const& more) {
        for (auto it = more.begin(); it != more.end(); ++it) {
            values.insert(it.key(), it.value());
        }
        return values;
    };

    // This event names no object, so its plain and detailed key sets are the same.
    QTest::newRow("AuthenticateUserLogEvent")
        << FromReply<AuthenticateUserLogEvent>(common::AuthenticateUserOp, "", "") << 1 << "authenticate user" << 4
        << Keys("cnt outcome") << Keys("cnt outcome") << Values{{"outcome", "success"}};
    QTest::newRow("DeleteDocumentLogEvent")
        << FromReply<DeleteDocumentLogEvent>(common::DeleteDocumentOp, WithDocument<DeleteDocumentRequest>(Budget()),
                                             "")
        << 7 << "delete document" << 5 << recordKeys << recordDetailKeys << documentValues;
    QTest::newRow("DeleteFolderLogEvent")
        << FromReply<DeleteFolderLogEvent>(common::DeleteFolderOp, WithFolder<DeleteFolderRequest>(Plans()), "") << 9
        << "delete folder" << 5 << recordKeys << recordDetailKeys << folderValues;
    // Both ids of a link appear with or without details: cn1 is the message and cn2 the document
    // or user linked to it.
    QTest::newRow("DeleteMessageDocumentLogEvent")
        << FromReply<DeleteMessageDocumentLogEvent>(common::DeleteMessageDocumentOp,
                                                    MessageDocumentLink<DeleteMessageDocumentRequest>(44, 42), "")
        << 14 << "delete message document" << 5 << linkKeys << linkKeys
        << Values{{"cn1", "44"}, {"cn1Label", "messageId"}, {"cn2", "42"}, {"cn2Label", "documentId"}};
    QTest::newRow("DeleteMessageLogEvent")
        << FromReply<DeleteMessageLogEvent>(common::DeleteMessageOp, WithMessage<vesk::DeleteMessageRequest>(Hello()),
                                            "")
        << 13 << "delete message" << 5 << recordKeys << recordDetailKeys << messageValues;
    QTest::newRow("DeleteMessageUserLogEvent")
        << FromReply<DeleteMessageUserLogEvent>(common::DeleteMessageUserOp,
                                                MessageUserLink<DeleteMessageUserRequest>(44, 7), "")
        << 16 << "delete message user" << 5 << linkKeys << linkKeys
        << Values{{"cn1", "44"}, {"cn1Label", "messageId"}, {"cn2", "7"}, {"cn2Label", "userId"}};
    // The row with the document key puts the two ids into the plain record and keeps the document
    // name and the names of the user for the detailed one.
    QTest::newRow("InsertDocumentKeyLogEvent")
        << FromReply<InsertDocumentKeyLogEvent>(common::InsertDocumentKeyOp, DocumentKeyRequest(42, 7), "") << 25
        << "insert document key" << 4 << linkKeys
        << Keys("cn1 cn1Label cn2 cn2Label cnt cs1 cs1Label cs2 cs2Label cs3 cs3Label outcome")
        << Values{{"cn1", "42"},     {"cn1Label", "documentId"},   {"cn2", "7"},   {"cn2Label", "userId"},
                  {"cs1", "Budget"}, {"cs1Label", "documentName"}, {"cs2", "Doe"}, {"cs2Label", "userLastName"},
                  {"cs3", "Jane"},   {"cs3Label", "userFirstName"}};
    // The stored document in the reply has an id but no name, so the expected "Budget" can come
    // only from the request. Records for new objects thus draw on both bodies.
    QTest::newRow("InsertDocumentLogEvent") << FromReply<InsertDocumentLogEvent>(
        common::InsertDocumentOp, WithDocument<InsertDocumentRequest>(Budget()), WithDocument<InsertDocumentReply>([] {
            Document stored;
            stored.set_document_id(42);
            return stored;
        }())) << 24 << "insert document" << 4
                                            << recordKeys << recordDetailKeys << documentValues;
    // With a middle name in the request the detailed record grows by cs4 and its label. The values
    // name only some of the labels; the key set still demands them all.
    QTest::newRow("InsertFolderKeyLogEvent")
        << FromReply<InsertFolderKeyLogEvent>(common::InsertFolderKeyOp, FolderKeyRequest(43, 8), "") << 27
        << "insert folder key" << 4 << linkKeys
        << Keys("cn1 cn1Label cn2 cn2Label cnt cs1 cs1Label cs2 cs2Label cs3 cs3Label cs4 cs4Label outcome")
        << Values{{"cn1", "43"},    {"cn1Label", "folderId"},      {"cn2", "8"},   {"cn2Label", "userId"},
                  {"cs1", "Plans"}, {"cs1Label", "folderName"},    {"cs2", "Roe"}, {"cs3", "Rick"},
                  {"cs4", "Q"},     {"cs4Label", "userMiddleName"}};
    QTest::newRow("InsertFolderLogEvent") << FromReply<InsertFolderLogEvent>(
        common::InsertFolderOp, WithFolder<InsertFolderRequest>(Plans()), WithFolder<InsertFolderReply>([] {
            Folder stored;
            stored.set_folder_id(43);
            return stored;
        }())) << 26 << "insert folder" << 4
                                          << recordKeys << recordDetailKeys << folderValues;
    QTest::newRow("InsertMessageDocumentLogEvent") << FromReply<InsertMessageDocumentLogEvent>(
        common::InsertMessageDocumentOp, MessageDocumentLink<InsertMessageDocumentRequest>(44, 42), "")
                                                   << 31 << "insert message document" << 4 << linkKeys << linkKeys
                                                   << Values{{"cn1", "44"}, {"cn2", "42"}, {"cn2Label", "documentId"}};
    QTest::newRow("InsertMessageLogEvent")
        << FromReply<InsertMessageLogEvent>(common::InsertMessageOp, WithMessage<vesk::InsertMessageRequest>(Hello()),
                                            WithMessage<vesk::InsertMessageReply>([] {
                                                vesk::Message stored;
                                                stored.set_message_id(44);
                                                return stored;
                                            }()))
        << 30 << "insert message" << 4 << recordKeys << recordDetailKeys << messageValues;
    QTest::newRow("InsertMessageUserLogEvent") << FromReply<InsertMessageUserLogEvent>(
        common::InsertMessageUserOp, MessageUserLink<InsertMessageUserRequest>(44, 7), "")
                                               << 33 << "insert message user" << 4 << linkKeys << linkKeys
                                               << Values{{"cn1", "44"}, {"cn2", "7"}, {"cn2Label", "userId"}};
    // The values are empty because the header, the key set and the base keys already cover what
    // this record holds.
    QTest::newRow("TerminateUserSessionLogEvent")
        << FromReply<TerminateUserSessionLogEvent>(common::TerminateUserSessionOp, "", "") << 54
        << "terminate user session" << 4 << Keys("cnt outcome") << Keys("cnt outcome") << Values{};
    QTest::newRow("UpdateDocumentLogEvent")
        << FromReply<UpdateDocumentLogEvent>(common::UpdateDocumentOp, WithDocument<UpdateDocumentRequest>(Budget()),
                                             "")
        << 56 << "update document" << 4 << recordKeys << recordDetailKeys << documentValues;
    QTest::newRow("UpdateFolderLogEvent")
        << FromReply<UpdateFolderLogEvent>(common::UpdateFolderOp, WithFolder<UpdateFolderRequest>(Plans()), "") << 58
        << "update folder" << 4 << recordKeys << recordDetailKeys << folderValues;
    QTest::newRow("UpdateMessageLogEvent")
        << FromReply<UpdateMessageLogEvent>(common::UpdateMessageOp, WithMessage<vesk::UpdateMessageRequest>(Hello()),
                                            "")
        << 62 << "update message" << 4 << recordKeys << recordDetailKeys << messageValues;

    // The ids 17, 4, 17 must come out as "17, 4, 17": in the order of the reply, neither sorted
    // nor freed of duplicates, and separated by a comma and a blank.
    QTest::newRow("SelectDocumentLogEvent")
        << FromReply<SelectDocumentLogEvent>(common::SelectDocumentOp, "", SelectDocuments({17, 4, 17})) << 41
        << "select document" << 1 << listKeys << listKeys
        << Values{{"cs1", "17, 4, 17"}, {"cs1Label", "documentIdList"}};
    QTest::newRow("SelectFolderLogEvent")
        << FromReply<SelectFolderLogEvent>(common::SelectFolderOp, "", SelectFolders()) << 43 << "select folder" << 1
        << listKeys << listKeys << Values{{"cs1", "17"}, {"cs1Label", "folderIdList"}};
    QTest::newRow("SelectGroupLogEvent") << FromReply<SelectGroupLogEvent>(common::SelectGroupOp, "", SelectGroups())
                                         << 45 << "select group" << 1 << listKeys << listKeys
                                         << Values{{"cs1", "3, 9"}, {"cs1Label", "groupIdList"}};
    QTest::newRow("SelectMessageLogEvent")
        << FromReply<SelectMessageLogEvent>(common::SelectMessageOp, "", SelectMessages()) << 48 << "select message"
        << 1 << listKeys << listKeys << Values{{"cs1", "44"}, {"cs1Label", "messageIdList"}};
    // The 0 belongs to the user row that SelectUsers adds without an id.
    QTest::newRow("SelectUserLogEvent") << FromReply<SelectUserLogEvent>(common::SelectUserOp, "", SelectUsers()) << 52
                                        << "select user" << 1 << listKeys << listKeys
                                        << Values{{"cs1", "5, 0"}, {"cs1Label", "userIdList"}};

    // Data leaving the application has direction 1 and its size under "out". The two maps extend
    // the base values, so the id and name are checked as well.
    const Values documentOut = with(documentValues, {{"deviceDirection", "1"}, {"out", "120"}});
    const Values messageOut = with(messageValues, {{"deviceDirection", "1"}, {"out", "120"}});
    // From here on the rows use FromRequest. Copy, export and print share severity 7 and the same
    // keys, and differ only in class id, name and the type of the request.
    QTest::newRow("CopyDocumentToClipboardLogEvent")
        << FromRequest<CopyDocumentToClipboardLogEvent>(common::LogEventCopyDocumentToClipboardOp,
                                                        DocumentTransfer<LogEventCopyDocumentToClipboardRequest>(120))
        << 4 << "copy document to clipboard" << 7 << transferKeys << outKeys << documentOut;
    QTest::newRow("CopyMessageToClipboardLogEvent") << FromRequest<CopyMessageToClipboardLogEvent>(
        common::LogEventCopyMessageToClipboardOp, MessageTransfer<vesk::LogEventCopyMessageToClipboardRequest>(120))
                                                    << 5 << "copy message to clipboard" << 7 << transferKeys << outKeys
                                                    << messageOut;
    QTest::newRow("ExportDocumentToPdfFileLogEvent")
        << FromRequest<ExportDocumentToPdfFileLogEvent>(common::LogEventExportDocumentToPdfFileOp,
                                                        DocumentTransfer<LogEventExportDocumentToPdfFileRequest>(120))
        << 19 << "export document to pdf file" << 7 << transferKeys << outKeys << documentOut;
    QTest::newRow("ExportDocumentToTextFileLogEvent")
        << FromRequest<ExportDocumentToTextFileLogEvent>(common::LogEventExportDocumentToTextFileOp,
                                                         DocumentTransfer<LogEventExportDocumentToTextFileRequest>(120))
        << 20 << "export document to text file" << 7 << transferKeys << outKeys << documentOut;
    QTest::newRow("ExportMessageToPdfFileLogEvent") << FromRequest<ExportMessageToPdfFileLogEvent>(
        common::LogEventExportMessageToPdfFileOp, MessageTransfer<vesk::LogEventExportMessageToPdfFileRequest>(120))
                                                    << 21 << "export message to pdf file" << 7 << transferKeys
                                                    << outKeys << messageOut;
    QTest::newRow("ExportMessageToTextFileLogEvent") << FromRequest<ExportMessageToTextFileLogEvent>(
        common::LogEventExportMessageToTextFileOp, MessageTransfer<vesk::LogEventExportMessageToTextFileRequest>(120))
                                                     << 22 << "export message to text file" << 7 << transferKeys
                                                     << outKeys << messageOut;
    // Pasting is the incoming direction: direction 0, the size under "in" instead of "out", and
    // severity 2.
    QTest::newRow("PasteDocumentFromClipboardLogEvent")
        << FromRequest<PasteDocumentFromClipboardLogEvent>(
               common::LogEventPasteDocumentFromClipboardOp,
               DocumentTransfer<LogEventPasteDocumentFromClipboardRequest>(120))
        << 36 << "paste document from clipboard" << 2 << transferKeys << inKeys
        << with(documentValues, {{"deviceDirection", "0"}, {"in", "120"}});
    // A size of 0 is used here to check that the detailed record still writes "in" with the value
    // 0 and does not treat it as absent.
    QTest::newRow("PasteMessageFromClipboardLogEvent") << FromRequest<PasteMessageFromClipboardLogEvent>(
        common::LogEventPasteMessageFromClipboardOp, MessageTransfer<vesk::LogEventPasteMessageFromClipboardRequest>(0))
                                                       << 37 << "paste message from clipboard" << 2 << transferKeys
                                                       << inKeys
                                                       << with(messageValues, {{"deviceDirection", "0"}, {"in", "0"}});
    QTest::newRow("PrintDocumentLogEvent") << FromRequest<PrintDocumentLogEvent>(
        common::LogEventPrintDocumentOp, DocumentTransfer<LogEventPrintDocumentRequest>(120))
                                           << 38 << "print document" << 7 << transferKeys << outKeys << documentOut;
    QTest::newRow("PrintMessageLogEvent") << FromRequest<PrintMessageLogEvent>(
        common::LogEventPrintMessageOp, MessageTransfer<vesk::LogEventPrintMessageRequest>(120))
                                          << 39 << "print message" << 7 << transferKeys << outKeys << messageOut;
}

void TestAuditClasses::recordsEachClass_data()
{
    addClassRows();
}

void TestAuditClasses::recordsEachClass()
{
    QFETCH(Maker, make);
    QFETCH(int, classId);
    QFETCH(QString, name);
    QFETCH(int, severity);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, detailKeys);
    QFETCH(Values, values);

    // Runs the row twice, first with the plain record and then with details. Each round makes a
    // new event, so cnt differs between the rounds and is compared with the count that the Maker
    // returned.
    for (bool const details : {false, true}) {
        auditfixture::SetAudits(AuditBits(severity, details));
        // Created anew in each round, so that the check for exactly one log entry below does not
        // see the entry of the round before.
        LogCapture capture;
        const Made made = make(common::NoEr);
        // If the event made no record or several, record() is empty and so is the parse result.
        // The header comparison then fails and leaves the function before any at() can throw on a
        // missing key.
        auto const parsed = auditfixture::Parse(made.record());

        const std::vector<std::string> header{"CEF:0",
                                              "Brantoria Inc",
                                              "QuorvaneClient",
                                              "3.0.7",
                                              std::to_string(classId),
                                              name.toStdString(),
                                              std::to_string(severity)};
        QCOMPARE(parsed.header, header);
        QCOMPARE(KeySet(parsed.pairs), Expected(details ? detailKeys : keys));
        // The keys have to stand in ascending byte order, for example cn1, cn1Label, cn2, cnt. The
        // map of pairs is sorted by nature and could not show this, which is why the order in the
        // text is kept apart.
        QVERIFY(std::is_sorted(parsed.keyOrder.begin(), parsed.keyOrder.end()));
        QCOMPARE(parsed.pairs.at("cnt"), std::to_string(made.count));
        for (auto const& [key, value] : auditfixture::BaseKeys()) {
            QCOMPARE(parsed.pairs.at(key), value);
        }
        for (auto it = values.begin(); it != values.end(); ++it) {
            // In the plain round a value is checked only if its key is there; whether the key
            // ought to be there has been settled by the key set above.
            if (details || parsed.pairs.count(it.key().toStdString())) {
                QCOMPARE(QString::fromStdString(parsed.pairs.at(it.key().toStdString())), it.value());
            }
        }
        // The text returned by the event and the text in the log must be identical, and one record
        // means one entry.
        QCOMPARE(capture.entries().size(), std::size_t(1));
        QCOMPARE(capture.entries().front().text, made.record());
    }

    // Sets all bits except the one for this severity. For severity 4 the details bit 14 stays on
    // while bit 4 is off, so this also shows that asking for details alone does not produce a
    // record.
    auditfixture::SetAudits(~AuditBits(severity, false));
    QVERIFY(make(common::NoEr).records.empty());
}

void TestAuditClasses::countsEveryEventWithoutRecord_data()
{
    addClassRows();
}

void TestAuditClasses::countsEveryEventWithoutRecord()
{
    QFETCH(Maker, make);

    LogCapture capture;
    // No audits are set here, so the word is still the 0 from init. Neither event may return a
    // record or write to the log.
    const Made first = make(common::NoEr);
    const Made second = make(common::NoEr);
    QVERIFY(first.records.empty());
    QVERIFY(second.records.empty());
    // The counter has been moved by earlier rows and tests, so only the step from one event to the
    // next is meaningful. An event counts even when it leaves no record.
    QCOMPARE(second.count, first.count + 1);
    QVERIFY(capture.entries().empty());
}

void TestAuditClasses::recordsFailure_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<common::Ercode>("majorErcode");
    QTest::addColumn<bool>("details");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QStringList>("absent");

    // Shared by several rows, which vary only the error code and the details flag. The Maker is
    // copied into each row.
    const Maker deletion =
        FromReply<DeleteDocumentLogEvent>(common::DeleteDocumentOp, WithDocument<DeleteDocumentRequest>(Budget()), "");
    QTest::newRow("database error, details")
        << deletion << common::DatabaseEr << true
        << Values{{"reason", "3"}, {"msg", "database error"}, {"outcome", "failure"}, {"cn1", "42"}, {"cs1", "Budget"}}
        << QStringList();
    // Without details the numeric reason and the outcome remain, while the message text and the
    // document name must be missing.
    QTest::newRow("database error, no details") << deletion << common::DatabaseEr << false
                                                << Values{{"reason", "3"}, {"outcome", "failure"}} << Keys("msg cs1");
    // The text says "time zone" in two words although the enumerator writes Timezone as one, so it
    // cannot be derived from the name alone.
    QTest::newRow("time zone error text")
        << deletion << common::ServiceBadServerTimezoneEr << true
        << Values{{"reason", "31"}, {"msg", "service bad server time zone error"}} << QStringList();
    // An empty reply has no rows, so there is no list to write even with details. The failure
    // still gives a record, unlike a successful select without rows. The reason 2147483646 is
    // 0x7FFFFFFE, which has no text of its own.
    QTest::newRow("no reply") << FromReply<SelectDocumentLogEvent>(common::SelectDocumentOp, "", "")
                              << common::ServiceNoReplyEr << true
                              << Values{{"reason", "2147483646"}, {"msg", "unknown error"}, {"outcome", "failure"}}
                              << Keys("cs1 cs1Label");
    // Rows that come with a failed reply are still listed. Details are off here, which removes msg
    // but not cs1, because a listing is not a detail.
    QTest::newRow("failed select lists its rows")
        << FromReply<SelectDocumentLogEvent>(common::SelectDocumentOp, "", SelectDocuments({8})) << common::DatabaseEr
        << false << Values{{"reason", "3"}, {"cs1", "8"}} << Keys("msg");
    QTest::newRow("code 2 is unknown") << deletion << common::Ercode(2) << true
                                       << Values{{"reason", "2"}, {"msg", "unknown error"}} << QStringList();
    QTest::newRow("log-on refused") << FromReply<AuthenticateUserLogEvent>(common::AuthenticateUserOp, "", "")
                                    << common::ServiceBadPasswordEr << true
                                    << Values{{"reason", "29"}, {"msg", "service bad password error"}} << QStringList();
}

void TestAuditClasses::recordsFailure()
{
    QFETCH(Maker, make);
    QFETCH(common::Ercode, majorErcode);
    QFETCH(bool, details);
    QFETCH(Values, values);
    QFETCH(QStringList, absent);

    // Covers the severities of the events in the table: 1 for select, 4 for authentication and 5
    // for deletion. Without details the word is 2 + 16 + 32 = 50. A row with another severity
    // would need its bit added here.
    auditfixture::SetAudits(AuditBits(1, details) | AuditBits(4, details) | AuditBits(5, details));
    LogCapture capture;
    const Made made = make(majorErcode);
    auto const pairs = auditfixture::Parse(made.record()).pairs;

    // The failure counter is meant here, since no row of this test passes NoEr and the Maker
    // chooses the counter by that code.
    QCOMPARE(pairs.at("cnt"), std::to_string(made.count));
    for (auto it = values.begin(); it != values.end(); ++it) {
        QCOMPARE(QString::fromStdString(pairs.at(it.key().toStdString())), it.value());
    }
    for (QString const& key : absent) {
        // Passes the key as the message, because the failed expression alone would not tell which
        // of the absent keys turned up.
        QVERIFY2(!pairs.count(key.toStdString()), qPrintable(key));
    }
}

void TestAuditClasses::namesEachErrorCode_data()
{
    // The codes are plain numbers and not enumerators, so a shifted enumeration would not shift
    // the expected texts along with it.
    QTest::addColumn<unsigned>("majorErcode");
    QTest::addColumn<QString>("text");

    // The codes 3 to 44 each have a text, without a gap. A new code needs a row here, and the row
    // for 45 below then has to move on.
    QTest::newRow("3") << 3u << "database error";
    QTest::newRow("4") << 4u << "database execute statement error";
    QTest::newRow("5") << 5u << "database prepare statement error";
    QTest::newRow("6") << 6u << "proto parse from string error";
    QTest::newRow("7") << 7u << "proto serialize to string error";
    QTest::newRow("8") << 8u << "service bad document id error";
    QTest::newRow("9") << 9u << "service bad document key id error";
    QTest::newRow("10") << 10u << "service bad document sys end error";
    QTest::newRow("11") << 11u << "service bad folder id error";
    QTest::newRow("12") << 12u << "service bad folder key id error";
    QTest::newRow("13") << 13u << "service bad group id error";
    QTest::newRow("14") << 14u << "service bad group key id error";
    QTest::newRow("15") << 15u << "service bad id error";
    QTest::newRow("16") << 16u << "service bad message document document id error";
    QTest::newRow("17") << 17u << "service bad message document message id error";
    QTest::newRow("18") << 18u << "service bad message folder id error";
    QTest::newRow("19") << 19u << "service bad message folder name error";
    QTest::newRow("20") << 20u << "service bad message folder parent id error";
    QTest::newRow("21") << 21u << "service bad message folder user id error";
    QTest::newRow("22") << 22u << "service bad message id error";
    QTest::newRow("23") << 23u << "service bad message subject error";
    QTest::newRow("24") << 24u << "service bad message time differential error";
    QTest::newRow("25") << 25u << "service bad message user id error";
    QTest::newRow("26") << 26u << "service bad message user message id error";
    QTest::newRow("27") << 27u << "service bad message user user id error";
    QTest::newRow("28") << 28u << "service bad name error";
    QTest::newRow("29") << 29u << "service bad password error";
    QTest::newRow("30") << 30u << "service bad sequence value error";
    QTest::newRow("31") << 31u << "service bad server time zone error";
    QTest::newRow("32") << 32u << "service bad session id error";
    QTest::newRow("33") << 33u << "service bad user group group id error";
    QTest::newRow("34") << 34u << "service bad user group id error";
    QTest::newRow("35") << 35u << "service bad user id error";
    QTest::newRow("36") << 36u << "service cannot allocate message block error";
    QTest::newRow("37") << 37u << "service decryption authentication error";
    QTest::newRow("38") << 38u << "service encryption authentication error";
    QTest::newRow("39") << 39u << "service insert session record error";
    QTest::newRow("40") << 40u << "service invalid major protocol error";
    QTest::newRow("41") << 41u << "service invalid minor protocol error";
    QTest::newRow("42") << 42u << "service no data found error";
    QTest::newRow("43") << 43u << "service no user found error";
    QTest::newRow("44") << 44u << "service verify message database error";
    // The neighbours on both sides of the named range, and a value far above it, have to give the
    // common fallback text.
    QTest::newRow("2") << 2u << "unknown error";
    QTest::newRow("45") << 45u << "unknown error";
    QTest::newRow("no reply") << 0x7FFFFFFEu << "unknown error";
}

void TestAuditClasses::namesEachErrorCode()
{
    QFETCH(unsigned, majorErcode);
    QFETCH(QString, text);
    // Called on the class without an event, so this checks the texts apart from audits, bodies and
    // counters. They are English because initTestCase prepared the translation.
    QCOMPARE(ReplyLogEvent::errorMessage(majorErcode), text);
}

void TestAuditClasses::refusesUnusableBodies_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<int>("severity");
    QTest::addColumn<QString>("warning");

    // The first byte announces a field with a length and the second gives that length as 5, but no
    // bytes follow, so protobuf rejects the body.
    const std::string truncated("\x0a\x05", 2);
    QTest::newRow("record kind, unparsable")
        << FromReply<DeleteDocumentLogEvent>(common::DeleteDocumentOp, truncated, "") << 5 << "ParseFromString failed!";
    // An empty body parses without error and leaves the folder id at 0. The warning therefore
    // concerns the id and not the parsing.
    QTest::newRow("record kind, empty body")
        << FromReply<UpdateFolderLogEvent>(common::UpdateFolderOp, "", "") << 4 << "Invalid folder id!";
    // Here the message is present in the request but has no id, which has to end in the same kind
    // of refusal as an empty body.
    QTest::newRow("record kind, message id 0")
        << FromReply<DeleteMessageLogEvent>(common::DeleteMessageOp, WithMessage<vesk::DeleteMessageRequest>({}), "")
        << 5 << "Invalid message id!";
    // The next rows set one id of a pair to 0 and keep the other valid, so each warning shows
    // which of the two was refused.
    QTest::newRow("link kind, message id 0") << FromReply<InsertMessageDocumentLogEvent>(
        common::InsertMessageDocumentOp, MessageDocumentLink<InsertMessageDocumentRequest>(0, 42), "")
                                             << 4 << "Invalid message id!";
    QTest::newRow("link kind, document id 0") << FromReply<DeleteMessageDocumentLogEvent>(
        common::DeleteMessageDocumentOp, MessageDocumentLink<DeleteMessageDocumentRequest>(44, 0), "")
                                              << 5 << "Invalid document id!";
    QTest::newRow("link kind, user id 0") << FromReply<InsertMessageUserLogEvent>(
        common::InsertMessageUserOp, MessageUserLink<InsertMessageUserRequest>(44, 0), "")
                                          << 4 << "Invalid user id!";
    QTest::newRow("key kind, document id 0")
        << FromReply<InsertDocumentKeyLogEvent>(common::InsertDocumentKeyOp, DocumentKeyRequest(0, 7), "") << 4
        << "Invalid document id!";
    QTest::newRow("key kind, user id 0") << FromReply<InsertFolderKeyLogEvent>(common::InsertFolderKeyOp,
                                                                               FolderKeyRequest(43, 0), "")
                                         << 4 << "Invalid user id!";
    // The request names document 42, yet the event is refused since the reply holds no id. For a
    // new object the id of the request is not used as a substitute.
    QTest::newRow("new record kind, nothing stored") << FromReply<InsertDocumentLogEvent>(
        common::InsertDocumentOp, WithDocument<InsertDocumentRequest>(Budget()), "")
                                                     << 4 << "Invalid document id!";
    // The opposite case: the reply is complete but the request cannot be parsed. This is refused
    // only because the test asks for details; readsNewRecordRequestOnlyForDetails covers the plain
    // record.
    QTest::newRow("new record kind, unparsable request")
        << FromReply<InsertFolderLogEvent>(common::InsertFolderOp, truncated, WithFolder<InsertFolderReply>(Plans()))
        << 4 << "ParseFromString failed!";
    QTest::newRow("select, unparsable") << FromReply<SelectUserLogEvent>(common::SelectUserOp, "", truncated) << 1
                                        << "ParseFromString failed!";
    QTest::newRow("local, unparsable") << FromRequest<PrintDocumentLogEvent>(common::LogEventPrintDocumentOp, truncated)
                                       << 7 << "ParseFromString failed!";
    // Events without a reply follow the same rule: an empty body is readable, but an id of 0 is
    // not accepted.
    QTest::newRow("local, empty body") << FromRequest<PasteMessageFromClipboardLogEvent>(
        common::LogEventPasteMessageFromClipboardOp, "")
                                       << 2 << "Invalid message id!";
}

void TestAuditClasses::refusesUnusableBodies()
{
    QFETCH(Maker, make);
    QFETCH(int, severity);
    QFETCH(QString, warning);

    // Details are on so that each body that can contribute to a record is read. With the
    // severity's bit off there would be no warning to expect.
    auditfixture::SetAudits(AuditBits(severity, true));
    LogCapture capture;
    // Each call announces one warning and is used up by it, hence the repetition before the second
    // event. It must come before the event runs, and Qt Test fails the test if the announced
    // warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    const Made first = make(common::NoEr);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    const Made second = make(common::NoEr);

    QVERIFY(first.records.empty());
    // A refused event writes nothing but still counts, so the gap in the cnt values of the log
    // shows that something happened.
    QCOMPARE(second.count, first.count + 1);
    QVERIFY(capture.entries().empty());
}

void TestAuditClasses::warnsNothingWithoutAuditBit()
{
    // Everything is audited except severity 5, the one of a deletion. Its details bit 15 stays set
    // and must not cause the body to be read either.
    auditfixture::SetAudits(~AuditBits(5, false));
    // Installed before the event exists, so warnings from its construction are counted as well as
    // those from the call.
    const WarningCounter warnings;
    // The body is one that gives a parse warning when the severity is audited. Silence here shows
    // that an event which is not audited does not complain about its body.
    DeleteDocumentLogEvent event(common::DeleteDocumentOp, common::NoOp, std::string("\x0a\x05", 2), common::NoEr,
                                 common::NoEr, std::string());
    QVERIFY(event().empty());
    QCOMPARE(warnings.count(), 0);
}

void TestAuditClasses::skipsSuccessfulSelectWithoutRows()
{
    auditfixture::SetAudits(AuditBits(1, true));
    // A reply without rows serializes to an empty string. With the code NoEr that is a valid,
    // empty result, and nothing was shown that a record could list.
    const Maker select = FromReply<SelectFolderLogEvent>(common::SelectFolderOp, "", Bytes(SelectFolderReply()));
    const Made first = select(common::NoEr);
    const Made second = select(common::NoEr);
    QVERIFY(first.records.empty());
    // The success is counted although no record was written.
    QCOMPARE(second.count, first.count + 1);
}

void TestAuditClasses::readsNewRecordRequestOnlyForDetails()
{
    Folder stored;
    stored.set_folder_id(43);
    // The request cannot be parsed, while the reply holds the new id 43. Whether the event needs
    // the request depends on the audits word set next.
    const Maker insert = FromReply<InsertFolderLogEvent>(common::InsertFolderOp, std::string("\x0a\x05", 2),
                                                         WithFolder<InsertFolderReply>(stored));
    // Without details the id from the reply is enough, so the broken request must go unnoticed and
    // the record still be made.
    auditfixture::SetAudits(AuditBits(4, false));
    auto const pairs = auditfixture::Parse(insert(common::NoEr).record()).pairs;
    QCOMPARE(pairs.at("cn1"), std::string("43"));
    QVERIFY(!pairs.count("cs1"));

    // The second half uses a readable request whose folder has no name. With details on, the
    // request is read, but there is no text to write.
    Folder unnamed;
    const Maker insertUnnamed = FromReply<InsertFolderLogEvent>(
        common::InsertFolderOp, WithFolder<InsertFolderRequest>(unnamed), WithFolder<InsertFolderReply>(stored));
    auditfixture::SetAudits(AuditBits(4, true));
    auto const detailed = auditfixture::Parse(insertUnnamed(common::NoEr).record()).pairs;
    QCOMPARE(detailed.at("cn1"), std::string("43"));
    // An empty name leaves out both the value and its label, so a record has no label that refers
    // to nothing.
    QVERIFY(!detailed.count("cs1"));
    QVERIFY(!detailed.count("cs1Label"));
}

void TestAuditClasses::countsPerClassAndOutcome()
{
    const std::string request = WithDocument<DeleteDocumentRequest>(Budget());
    DeleteDocumentLogEvent success(common::DeleteDocumentOp, common::NoOp, request, common::NoEr, common::NoEr, "");
    // Read after the construction, so this number already includes the event itself. None of the
    // events in this test is called; constructing one is enough to count it.
    const std::uint32_t successes = success.getSuccessOutcomeCnt();
    const std::uint32_t failures = success.getFailureOutcomeCnt();
    // The temporary event is there to read the counter of the other class, and it adds one to that
    // counter itself.
    const std::uint32_t folderSuccesses =
        DeleteFolderLogEvent(common::DeleteFolderOp, common::NoOp, "", common::NoEr, common::NoEr, "")
            .getSuccessOutcomeCnt();

    const DeleteDocumentLogEvent failure(common::DeleteDocumentOp, common::NoOp, request, common::DatabaseEr,
                                         common::NoEr, "");
    // A failure moves only the failure counter of its class; the successes stay at the number
    // taken before.
    QCOMPARE(failure.getFailureOutcomeCnt(), failures + 1);
    QCOMPARE(failure.getSuccessOutcomeCnt(), successes);
    const DeleteFolderLogEvent folder(common::DeleteFolderOp, common::NoOp, "", common::NoEr, common::NoEr, "");
    // Exactly one folder deletion has been constructed since the number was taken, so the document
    // deletions in between have not leaked into this counter.
    QCOMPARE(folder.getSuccessOutcomeCnt(), folderSuccesses + 1);
    QCOMPARE(failure.getSuccessOutcomeCnt(), successes);

    // Events without a reply have one counter for each class. The bodies are empty because they
    // are not looked at when the event is only constructed.
    const CopyDocumentToClipboardLogEvent copyDocument(common::LogEventCopyDocumentToClipboardOp, common::NoOp, "");
    const std::uint32_t documentCopies = copyDocument.getCnt();
    const std::uint32_t messageCopies =
        CopyMessageToClipboardLogEvent(common::LogEventCopyMessageToClipboardOp, common::NoOp, "").getCnt();
    const CopyMessageToClipboardLogEvent copyMessage(common::LogEventCopyMessageToClipboardOp, common::NoOp, "");
    QCOMPARE(copyMessage.getCnt(), messageCopies + 1);
    // The two copies of messages must leave the number for copies of documents unchanged.
    QCOMPARE(copyDocument.getCnt(), documentCopies);
}

void TestAuditClasses::spreadsLongIdListOverRecords_data()
{
    QTest::addColumn<Maker>("make");

    // One list serves all five rows, and the test builds the same list again to compare with, so
    // ListingIds has to give the same result on each call.
    const std::vector<std::uint32_t> ids = ListingIds();
    // Each reply type has its own name for adding a row and for setting the id, so both are passed
    // in and ManyRows stays free of the type.
    QTest::newRow("SelectDocumentLogEvent") << FromReply<SelectDocumentLogEvent>(
        common::SelectDocumentOp, "",
        ManyRows<SelectDocumentReply>(
            ids, [](auto& reply) { return reply.add_document(); }, &Document::set_document_id));
    QTest::newRow("SelectFolderLogEvent") << FromReply<SelectFolderLogEvent>(
        common::SelectFolderOp, "",
        ManyRows<SelectFolderReply>(
            ids, [](auto& reply) { return reply.add_folder(); }, &Folder::set_folder_id));
    QTest::newRow("SelectGroupLogEvent") << FromReply<SelectGroupLogEvent>(
        common::SelectGroupOp, "",
        ManyRows<SelectGroupReply>(
            ids, [](auto& reply) { return reply.add_group(); }, &Group::set_group_id));
    QTest::newRow("SelectMessageLogEvent") << FromReply<SelectMessageLogEvent>(
        common::SelectMessageOp, "",
        ManyRows<vesk::SelectMessageReply>(
            ids, [](auto& reply) { return reply.add_message(); }, &vesk::Message::set_message_id));
    QTest::newRow("SelectUserLogEvent") << FromReply<SelectUserLogEvent>(
        common::SelectUserOp, "",
        ManyRows<SelectUserReply>(
            ids, [](auto& reply) { return reply.add_user(); }, &User::set_user_id));
}

void TestAuditClasses::spreadsLongIdListOverRecords()
{
    QFETCH(Maker, make);

    // Details are off, since the listing belongs to the plain record as well.
    auditfixture::SetAudits(AuditBits(1, false));
    LogCapture capture;
    const Made made = make(common::NoEr);

    // Every id once, in the reply's order, over records that each fit and
    // differ in nothing else.
    const auditfixture::RecordRun run = auditfixture::ReadRun(made.records, "cs1");
    // Guards the rest of the test: a single record would satisfy the comparison between records
    // without any splitting having taken place.
    QVERIFY(made.records.size() > 1);
    // The pairs compared here include cnt, so all records of one event have to carry the same
    // count. The split must not look like several events.
    QVERIFY(run.alike);
    // The numbers of all records, put one after another, must be the whole list. This shows an id
    // that was lost, repeated or torn apart where one record ends and the next begins.
    QCOMPARE(run.numbers, ListingIds());
    QCOMPARE(capture.entries().size(), made.records.size());
    // The log holds the records one by one and in the order in which they were returned.
    for (std::size_t i = 0; i < made.records.size(); ++i) {
        QCOMPARE(capture.entries()[i].text, made.records[i]);
    }
}

void TestAuditClasses::cutsLongNamesToRecordSize_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<int>("severity");
    QTest::addColumn<QStringList>("textKeys");

    // The samples keep their valid ids and get only a long name, so the events are not refused and
    // the length is the one thing out of the ordinary.
    vesk::Message message = Hello();
    message.set_message_subject(LongName());
    Document document = Budget();
    document.set_document_name(LongName());
    QTest::newRow("UpdateMessageLogEvent") << FromReply<UpdateMessageLogEvent>(
        common::UpdateMessageOp, WithMessage<vesk::UpdateMessageRequest>(message), "")
                                           << 4 << Keys("cs1");
    QTest::newRow("DeleteDocumentLogEvent") << FromReply<DeleteDocumentLogEvent>(
        common::DeleteDocumentOp, WithDocument<DeleteDocumentRequest>(document), "")
                                            << 5 << Keys("cs1");
    // This row has four long texts in one record, so the room has to be shared and each of them
    // must still end in the marker.
    QTest::newRow("InsertFolderKeyLogEvent")
        << FromReply<InsertFolderKeyLogEvent>(common::InsertFolderKeyOp, LongNamedFolderKeyRequest(), "") << 4
        << Keys("cs1 cs2 cs3 cs4");
    LogEventPrintDocumentRequest print;
    *print.mutable_document() = document;
    // Built by hand because DocumentTransfer fixes the document to the short sample name.
    print.set_size(120);
    QTest::newRow("PrintDocumentLogEvent")
        << FromRequest<PrintDocumentLogEvent>(common::LogEventPrintDocumentOp, Bytes(print)) << 7 << Keys("cs1");
}

void TestAuditClasses::cutsLongNamesToRecordSize()
{
    QFETCH(Maker, make);
    QFETCH(int, severity);
    QFETCH(QStringList, textKeys);

    // The names of records, keys and transfers appear only with details, so the details bit is
    // needed for anything to be cut.
    auditfixture::SetAudits(AuditBits(severity, true));
    LogCapture capture;
    const Made made = make(common::NoEr);

    // One record that fits, each name in it the beginning of the name as
    // the record writes it, marked as cut.
    QCOMPARE(made.records.size(), std::size_t(1));
    QVERIFY(made.record().size() <= cef::MaxRecordBytes);
    auto const pairs = auditfixture::Parse(made.record()).pairs;
    // The comparison uses the escaped form of the whole name, since the limit applies to the bytes
    // as written and escaping makes the text longer.
    std::string const escaped = cef::extension(LongName());
    std::string const marker = cef::CutMarker;
    for (QString const& key : textKeys) {
        std::string const& value = pairs.at(key.toStdString());
        // The value must be longer than the marker, so at least one byte of the name is left. The
        // comparison with > also keeps the subtraction from wrapping below zero.
        QVERIFY2(value.size() > marker.size()
                     && value.compare(value.size() - marker.size(), marker.size(), marker) == 0,
                 qPrintable(key));
        // Compares all but the marker with the beginning of the escaped name. If a value had 100
        // bytes and the marker 3, the first 97 bytes would have to agree.
        QVERIFY(escaped.compare(0, value.size() - marker.size(), value, 0, value.size() - marker.size()) == 0);
        // Cutting a text must not cost the record its label, which would leave the value without a
        // meaning.
        QVERIFY(pairs.count(key.toStdString() + "Label"));
    }
    QCOMPARE(capture.entries().size(), std::size_t(1));
}

// Generates a main function with a core application and no GUI. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAuditClasses)
#include "tst_auditclasses.moc"
