/*
 * Drives a ServiceRouter linked between two recorders, one above it journaling as "windows" and
 * one as "below", and compares the lines they leave. Replies and events are emitted from the lower
 * recorder and travel up; requests are emitted from the upper one and travel down. Both recorders
 * write to one journal, so it shows the order of arrival as well as the content. The audit word in
 * the registry decides whether an audit event carries record text; the event itself goes up either
 * way. init() rebuilds the chain and resets the registry, so each test sets just the audit bits it
 * needs.
 */
#include "component/servicerouter.h"
#include "core/lib/common.h"
#include "core/lib/registry.h"
#include "gui/abstract/linkcomponent.h"
#include "gui/log/cef.h"
#include "network/messagedispatcher.h"
#include "support/applicationidentity.h"
#include "support/busrecorder.h"

#include "deletedocumentrequest.pb.h"
#include "logeventprintdocumentrequest.pb.h"
#include "selectmessagereply.pb.h"
#include "updatemessagerequest.pb.h"

#include <QtTest>

namespace {

// Audit bit of a severity: bit s records events of severity s.
std::uint32_t AuditBit(int severity)
{
    // The severity has to lie in 0 to 31, as a wider shift of a 32-bit value is undefined.
    // AuditBit(5) gives 0x20, and bits are joined with |, so AuditBit(4) | AuditBit(14) gives
    // 0x4010.
    return 1u << severity;
}

std::string DeleteDocumentRequestOf(std::uint32_t documentId)
{
    // Builds the request as the bytes a reply carries back with it. The id is what a test looks
    // for later: 42 here has to come out as cn1=42 in the record.
    DeleteDocumentRequest request;
    request.mutable_document()->set_document_id(documentId);
    request.mutable_document()->set_document_name("Budget");
    return request.SerializeAsString();
}

} // namespace

class TestServiceRouter : public QObject
{
    Q_OBJECT

private:
    // Declared ahead of the recorders that write to it, so it is destroyed after them, members
    // being destroyed in reverse order.
    QStringList m_journal;
    std::unique_ptr<BusRecorder> m_windows;
    std::unique_ptr<ServiceRouter> m_router;
    std::unique_ptr<BusRecorder> m_below;

    // The journal line of an audit event without its record text.
    static QString auditEventLine(common::Evcode auditEventCode)
    {
        // The major code is LogEventEv for each audit event and the minor code tells which action
        // it was. The line ends in a space that parts it from the record, so without a record the
        // whole line ends in that space, and with one the "CEF:0|" text follows directly.
        return QStringLiteral("windows event %1 %2 ").arg(common::LogEventEv).arg(auditEventCode);
    }

private slots:
    void initTestCase()
    {
        testsupport::SetApplicationIdentity();
        MessageDispatcher::setServerName("127.0.0.1");
        // The result is checked because QtTest runs no test function once initTestCase has failed,
        // so a refused port stops the run here.
        QVERIFY(MessageDispatcher::setServerPort(5000));
    }

    void init()
    {
        // QtTest calls init before each test function and before each data row. The registry is
        // one shared instance that outlives a test, so it is emptied here, and audit word 0 means
        // that a test gets no record text unless it switches a severity on.
        m_journal.clear();
        TheRegistry::instance()->clear();
        TheRegistry::instance()->setUserAudits(0);
        m_windows = std::make_unique<BusRecorder>(QStringLiteral("windows"), m_journal);
        m_router = std::make_unique<ServiceRouter>();
        m_below = std::make_unique<BusRecorder>(QStringLiteral("below"), m_journal);
        // The order of the arguments is the order of the chain, from top to bottom. Without the
        // link nothing emitted by either recorder would reach the router.
        QVERIFY(LinkComponent(m_windows.get(), m_router.get(), m_below.get()));
    }

    void auditedReplyIsPrecededByItsAuditEvent_data()
    {
        // Operations and events are numbered by separate enumerations, so each row spells out
        // which event belongs to which operation instead of deriving one from the other.
        QTest::addColumn<common::Opcode>("majorOpcode");
        QTest::addColumn<common::Evcode>("auditEventCode");

        QTest::newRow("authenticate user") << common::AuthenticateUserOp << common::AuthenticateUserEv;
        QTest::newRow("delete document") << common::DeleteDocumentOp << common::DeleteDocumentEv;
        QTest::newRow("delete folder") << common::DeleteFolderOp << common::DeleteFolderEv;
        QTest::newRow("delete message document") << common::DeleteMessageDocumentOp << common::DeleteMessageDocumentEv;
        QTest::newRow("delete message") << common::DeleteMessageOp << common::DeleteMessageEv;
        QTest::newRow("delete message user") << common::DeleteMessageUserOp << common::DeleteMessageUserEv;
        QTest::newRow("insert document key") << common::InsertDocumentKeyOp << common::InsertDocumentKeyEv;
        QTest::newRow("insert document") << common::InsertDocumentOp << common::InsertDocumentEv;
        QTest::newRow("insert folder key") << common::InsertFolderKeyOp << common::InsertFolderKeyEv;
        QTest::newRow("insert folder") << common::InsertFolderOp << common::InsertFolderEv;
        QTest::newRow("insert message document") << common::InsertMessageDocumentOp << common::InsertMessageDocumentEv;
        QTest::newRow("insert message") << common::InsertMessageOp << common::InsertMessageEv;
        QTest::newRow("insert message user") << common::InsertMessageUserOp << common::InsertMessageUserEv;
        QTest::newRow("select document") << common::SelectDocumentOp << common::SelectDocumentEv;
        QTest::newRow("select folder") << common::SelectFolderOp << common::SelectFolderEv;
        QTest::newRow("select message") << common::SelectMessageOp << common::SelectMessageEv;
        QTest::newRow("select user") << common::SelectUserOp << common::SelectUserEv;
        QTest::newRow("terminate user session") << common::TerminateUserSessionOp << common::TerminateUserSessionEv;
        QTest::newRow("update document") << common::UpdateDocumentOp << common::UpdateDocumentEv;
        QTest::newRow("update folder") << common::UpdateFolderOp << common::UpdateFolderEv;
        QTest::newRow("update message") << common::UpdateMessageOp << common::UpdateMessageEv;
    }

    void auditedReplyIsPrecededByItsAuditEvent()
    {
        QFETCH(common::Opcode, majorOpcode);
        QFETCH(common::Evcode, auditEventCode);

        // With every audit bit off no record is made, yet the event goes up.
        emit m_below->deliverReply(majorOpcode, 0x7FFFFFD9, "request", 3, 2, "reply");

        // Comparing the complete list checks three things at once: the event comes first, the
        // reply follows, and nothing else was delivered. The minor code 0x7FFFFFD9 is journaled in
        // decimal as 2147483609, and the codes 3 and 2 and both byte strings have to arrive as
        // they were sent.
        QCOMPARE(m_journal,
                 QStringList({
                     auditEventLine(auditEventCode),
                     QStringLiteral("windows reply %1 2147483609 request 3 2 reply").arg(majorOpcode),
                 }));
    }

    void recordOfAFailedDeleteComesBeforeTheReply()
    {
        // With the bit of severity 5 on, the failed delete gets its record text; under the word 0
        // left by init() the event would go up without any.
        TheRegistry::instance()->setUserAudits(AuditBit(5));
        std::string const request = DeleteDocumentRequestOf(42);

        // The reply bytes are empty, so the document id in the record can come only from the
        // request that travels with the reply. The first of the two codes, 3, is the one that
        // turns up as reason=3 and makes the outcome a failure.
        emit m_below->deliverReply(common::DeleteDocumentOp, common::NoOp, request, 3, 1, std::string());

        QCOMPARE(m_journal.size(), 2);
        QVERIFY(m_journal[0].startsWith(auditEventLine(common::DeleteDocumentEv) + "CEF:0|Brantoria Inc|"));
        QVERIFY(m_journal[0].contains(QStringLiteral("cn1=42")));
        QVERIFY(m_journal[0].contains(QStringLiteral("outcome=failure")));
        QVERIFY(m_journal[0].contains(QStringLiteral("reason=3")));
        // The reply is the second line, after the record. Its numbers are DeleteDocumentOp, 5, and
        // NoOp, 1.
        QVERIFY(m_journal[1].startsWith(QStringLiteral("windows reply 5 1 ")));
    }

    void longSelectGoesUpAsOneEventPerRecordBeforeTheReply()
    {
        TheRegistry::instance()->setUserAudits(AuditBit(1));
        vesk::SelectMessageReply reply;
        // Written with ", " between them, the ids take 9 + 180 + 2700 + 16004 digits and 4999
        // separators of two characters, 28891 characters in all, which is what forces the list to
        // be split over several records.
        for (std::uint32_t id = 1; id <= 5000; ++id) {
            reply.add_message()->set_message_id(id);
        }
        std::string const bytes = reply.SerializeAsString();

        emit m_below->deliverReply(common::SelectMessageOp, common::NoOp, "request", 1, 1, bytes);

        // About 30 KB of ids: four records or more, each listing the ids
        // that follow the previous one's.
        QVERIFY(m_journal.size() >= 5);
        QString const event = auditEventLine(common::SelectMessageEv);
        // One counter runs through all the records. As the ids are 1 to 5000 without a gap, a
        // lost, repeated or misplaced id breaks the comparison at the spot where it happens, also
        // across the border between two records.
        std::uint32_t next = 1;
        // The bound leaves out the last line, which is the reply and is checked after the loop.
        // With five lines, i runs from 0 to 3.
        for (int i = 0; i + 1 < m_journal.size(); ++i) {
            QVERIFY(m_journal[i].startsWith(event + "CEF:0|"));
            QString const record = m_journal[i].mid(event.size());
            // The limit counts bytes, while a QString counts UTF-16 units, so the record is
            // converted to UTF-8 before it is measured.
            QVERIFY(static_cast<std::size_t>(record.toUtf8().size()) <= cef::MaxRecordBytes);
            // The class in the brackets holds no letters, so the match cannot run on into the next
            // field, and the blank before cs1Label is left out of the captured list.
            QRegularExpressionMatch const list = QRegularExpression(" cs1=([0-9, ]+) cs1Label=").match(record);
            QVERIFY2(list.hasMatch(), qPrintable(record));
            for (QString const& id : list.captured(1).split(", ")) {
                QCOMPARE(id.toUInt(), next++);
            }
        }
        // The loop alone would not notice a list that stops early: had the last record ended at
        // 4990, next would stand at 4991 here.
        QCOMPARE(next, 5001u);
        QVERIFY(m_journal.last().startsWith(
            QStringLiteral("windows reply %1 %2 request 1 1 ").arg(common::SelectMessageOp).arg(common::NoOp)));
    }

    void longSubjectIsCutToFitItsRecord()
    {
        // The details of an updated message name its subject.
        TheRegistry::instance()->setUserAudits(AuditBit(4) | AuditBit(14));
        std::string subject;
        // Each pass adds 34 bytes, and the loop ends with the first length of at least 1048576, so
        // the text is far too long for a record. The equals sign, backslashes and line break in it
        // are characters that CEF escapes, so the written form is longer than the subject itself.
        while (subject.size() < 1024 * 1024) {
            // The literal is split after \xBC because the "b" that follows is a hexadecimal digit
            // and would otherwise be read as part of the escape.
            subject += "Quartalsbericht \xC3\xBC"
                       "ber Q3 = \\Plan\\\n";
        }
        vesk::UpdateMessageRequest request;
        request.mutable_message()->set_message_id(44);
        request.mutable_message()->set_message_subject(subject);

        emit m_below->deliverReply(common::UpdateMessageOp, common::NoOp, request.SerializeAsString(), common::NoEr,
                                   common::NoEr, std::string());

        // One record, within the limit, holding the subject's beginning as
        // the record writes it, marked as cut.
        QCOMPARE(m_journal.size(), 2);
        QString const event = auditEventLine(common::UpdateMessageEv);
        QVERIFY(m_journal[0].startsWith(event + "CEF:0|"));
        std::string const record = m_journal[0].mid(event.size()).toStdString();
        QVERIFY(record.size() <= cef::MaxRecordBytes);
        QVERIFY(record.find("|cn1=44 cn1Label=messageId ") != std::string::npos);
        std::size_t const start = record.find(" cs1=");
        // Searching for the marker together with the label that follows shows that the marker
        // stands at the very end of the value.
        std::size_t const end = record.find(std::string(cef::CutMarker) + " cs1Label=messageSubject ");
        QVERIFY(start != std::string::npos && end != std::string::npos);
        // " cs1=" is five characters long, so the value begins at start + 5. With start at 100 and
        // end at 140 the kept text is the 35 characters from 105 on, without the marker.
        std::string const kept = record.substr(start + 5, end - start - 5);
        // Guards against a cut that throws away far more than it has to: more than half of the
        // record must still be subject text.
        QVERIFY(kept.size() > cef::MaxRecordBytes / 2);
        // The kept text is compared with the escaped form of the whole subject, since the record
        // holds the escaped form; the raw subject would differ at the first escaped character.
        QVERIFY(cef::extension(subject).compare(0, kept.size(), kept) == 0);
        QVERIFY(m_journal[1].startsWith(QStringLiteral("windows reply %1 ").arg(common::UpdateMessageOp)));
    }

    void otherRepliesPassWithoutEvent_data()
    {
        QTest::addColumn<common::Opcode>("majorOpcode");
        QTest::newRow("select document key") << common::SelectDocumentKeyOp;
        QTest::newRow("select group") << common::SelectGroupOp;
        QTest::newRow("update document key") << common::UpdateDocumentKeyOp;
        QTest::newRow("insert dictionary") << common::InsertDictionaryOp;
        // The same operation does lead to an audit event when it comes down as a request, as
        // localAuditRequestEndsAsAnAuditEvent shows. Coming up as a reply it must not.
        QTest::newRow("print document") << common::LogEventPrintDocumentOp;
    }

    void otherRepliesPassWithoutEvent()
    {
        QFETCH(common::Opcode, majorOpcode);
        // With all bits on, the missing event can only be due to the operation, not to a severity
        // that is switched off.
        TheRegistry::instance()->setUserAudits(0xFFFFFFFF);

        emit m_below->deliverReply(majorOpcode, 1, "request", 1, 1, "reply");

        QCOMPARE(m_journal,
                 QStringList({
                     QStringLiteral("windows reply %1 1 request 1 1 reply").arg(majorOpcode),
                 }));
    }

    void localAuditRequestEndsAsAnAuditEvent_data()
    {
        QTest::addColumn<common::Opcode>("majorOpcode");
        QTest::addColumn<common::Evcode>("auditEventCode");

        QTest::newRow("copy document") << common::LogEventCopyDocumentToClipboardOp
                                       << common::CopyDocumentToClipboardEv;
        QTest::newRow("copy message") << common::LogEventCopyMessageToClipboardOp << common::CopyMessageToClipboardEv;
        QTest::newRow("document to pdf") << common::LogEventExportDocumentToPdfFileOp
                                         << common::ExportDocumentToPdfFileEv;
        QTest::newRow("document to text")
            << common::LogEventExportDocumentToTextFileOp << common::ExportDocumentToTextFileEv;
        QTest::newRow("message to pdf") << common::LogEventExportMessageToPdfFileOp << common::ExportMessageToPdfFileEv;
        QTest::newRow("message to text") << common::LogEventExportMessageToTextFileOp
                                         << common::ExportMessageToTextFileEv;
        QTest::newRow("paste document") << common::LogEventPasteDocumentFromClipboardOp
                                        << common::PasteDocumentFromClipboardEv;
        QTest::newRow("paste message") << common::LogEventPasteMessageFromClipboardOp
                                       << common::PasteMessageFromClipboardEv;
        QTest::newRow("print document") << common::LogEventPrintDocumentOp << common::PrintDocumentEv;
        QTest::newRow("print message") << common::LogEventPrintMessageOp << common::PrintMessageEv;
    }

    void localAuditRequestEndsAsAnAuditEvent()
    {
        QFETCH(common::Opcode, majorOpcode);
        QFETCH(common::Evcode, auditEventCode);

        emit m_windows->deliverRequest(majorOpcode, common::NoOp, "request");

        // The single line shows two things: the request turned into an event going up, and nothing
        // was passed on to the recorder below. The audit word is still 0 from init(), so no record
        // follows the event line.
        QCOMPARE(m_journal, QStringList({auditEventLine(auditEventCode)}));
    }

    void printOfADocumentIsRecorded()
    {
        // Printing is recorded under severity 7, so this one bit is enough for the record to
        // appear.
        TheRegistry::instance()->setUserAudits(AuditBit(7));
        LogEventPrintDocumentRequest print;
        print.mutable_document()->set_document_id(17);
        print.mutable_document()->set_document_name("Plan");
        print.set_size(120);

        emit m_windows->deliverRequest(common::LogEventPrintDocumentOp, common::NoOp, print.SerializeAsString());

        // One line means that the request ended at the router here too, now that a record is made.
        QCOMPARE(m_journal.size(), 1);
        QVERIFY(m_journal[0].startsWith(auditEventLine(common::PrintDocumentEv) + "CEF:0|"));
        QVERIFY(m_journal[0].contains(QStringLiteral("cn1=17")));
    }

    void otherRequestsAndEventsPassUnchanged()
    {
        TheRegistry::instance()->setUserAudits(0xFFFFFFFF);

        // Deleting a document is audited when its reply comes back up, so the request on its way
        // down passes without an event even though all audit bits are on.
        emit m_windows->deliverRequest(common::DeleteDocumentOp, 0x7FFFFFD9, "delete");
        emit m_windows->deliverRequest(common::NewWebBrowserOp);
        emit m_below->deliverEvent(common::ClockTickEv);

        // The order of the lines is the order of the three emits. The last two were emitted
        // without a minor code and payload, and the defaults show up as 1 and as nothing after the
        // final space.
        QCOMPARE(m_journal,
                 QStringList({
                     QStringLiteral("below request 5 2147483609 delete"),
                     QStringLiteral("below request 2147483615 1 "),
                     QStringLiteral("windows event 2147483644 1 "),
                 }));
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc file is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestServiceRouter)
#include "tst_servicerouter.moc"
