#include "core/lib/common.h"

#include <QtTest>

#include <set>
#include <vector>

// The codes are the server's numbers. These checks catch a name given the
// wrong number or two names sharing one within a kind.
class TestCommon : public QObject
{
    Q_OBJECT

private slots:
    void serverOperationsCountUpFromOneToSixty();
    void clientLocalOperationsAreDistinctAndDownFromTheTop();
    void errorCodesAreDistinct();
    void kindsAreSeparateSpaces();
};

void TestCommon::serverOperationsCountUpFromOneToSixty()
{
    using namespace common;
    const std::vector<Opcode> inWireOrder = {
        NoOp, AuthenticateUserOp, DeleteDictionaryOp, DeleteDocumentKeyOp, DeleteDocumentOp,
        DeleteFolderKeyOp, DeleteFolderOp, DeleteGroupKeyOp, DeleteGroupOp,
        DeleteMessageDocumentOp, DeleteMessageFolderOp, DeleteMessageOp, DeleteMessageUserOp,
        DeleteUserGroupOp, DeleteUserOp, InsertDictionaryOp, InsertDocumentKeyOp,
        InsertDocumentOp, InsertFolderKeyOp, InsertFolderOp, InsertGroupKeyOp, InsertGroupOp,
        InsertMessageDocumentOp, InsertMessageFolderOp, InsertMessageOp, InsertMessageUserOp,
        InsertUserGroupOp, InsertUserOp, SelectDictionaryOp, SelectDocumentKeyOp,
        SelectDocumentOp, SelectFolderKeyOp, SelectFolderOp, SelectGroupKeyOp, SelectGroupOp,
        SelectMessageChainOp, SelectMessageDocumentOp, SelectMessageFolderOp, SelectMessageOp,
        SelectMessageUserOp, SelectUserGroupOp, SelectUserOp, TerminateUserSessionOp,
        UpdateDictionaryOp, UpdateDocumentKeyOp, UpdateDocumentOp, UpdateFolderKeyOp,
        UpdateFolderOp, UpdateGroupKeyOp, UpdateGroupOp, UpdateMessageDocumentOp,
        UpdateMessageFolderOp, UpdateMessageOp, UpdateMessageUserOp, UpdateUserGroupOp,
        UpdateUserOp, InsertDocumentWebpageOp, UpdateDocumentWebpageOp,
        DeleteDocumentWebpageOp, SelectDocumentWebpageOp};
    QCOMPARE(inWireOrder.size(), std::size_t(60));
    for (std::size_t i = 0; i < inWireOrder.size(); ++i) {
        QCOMPARE(inWireOrder[i], Opcode(i + 1));
    }
}

void TestCommon::clientLocalOperationsAreDistinctAndDownFromTheTop()
{
    using namespace common;
    const std::vector<Opcode> local = {
        CloseDocumentEditorOp, CloseMessageEditorOp, CopyDocumentOp, DisplayDocumentRevisionOp,
        ListDocumentKeysOp, ListFolderKeysOp, LoadUrlOp, LogEventCopyDocumentToClipboardOp,
        LogEventCopyMessageToClipboardOp, LogEventExportDocumentToPdfFileOp,
        LogEventExportDocumentToTextFileOp, LogEventExportMessageToPdfFileOp,
        LogEventExportMessageToTextFileOp, LogEventPasteDocumentFromClipboardOp,
        LogEventPasteMessageFromClipboardOp, LogEventPrintDocumentOp, LogEventPrintMessageOp,
        MoveDocumentOp, MoveFolderOp, MoveMessageOp, NewDocumentBrowserOp, NewDocumentKeysOp,
        NewFolderKeysOp, NewMessageBrowserOp, NewUserGroupBrowserOp, NewWebBrowserOp,
        OpenDocumentKeyOp, OpenDocumentKeyringOp, OpenDocumentOp, OpenFolderKeyOp,
        OpenFolderKeyringOp, OpenFolderOp, OpenGroupKeyOp, OpenMessageOp, OpenUserOp,
        RenameDocumentOp, RenameFolderOp, RestoreDocumentOp, RevisionHistoryOp, StartClockOp,
        StopClockOp, SearchFolderKeyDocumentsOp, UpdateDocumentEditorOptionsOp,
        UpdateWebBrowserOptionsOp};
    QCOMPARE(std::set<Opcode>(local.begin(), local.end()).size(), local.size());
    for (const Opcode code : local) {
        QVERIFY(code >= UpdateWebBrowserOptionsOp && code <= 0x7FFFFFFEu);
    }
    // The ten audit-only requests fill 0x7FFFFFEA to 0x7FFFFFF3.
    QCOMPARE(LogEventPrintMessageOp, Opcode(0x7FFFFFEA));
    QCOMPARE(LogEventCopyDocumentToClipboardOp, Opcode(0x7FFFFFF3));
}

void TestCommon::errorCodesAreDistinct()
{
    using namespace common;
    const std::vector<Ercode> codes = {
        NoEr, DatabaseEr, DatabaseExecuteStatementEr, DatabasePrepareStatementEr,
        ProtoParseFromStringEr, ProtoSerializeToStringEr, ServiceBadDocumentIdEr,
        ServiceBadDocumentKeyIdEr, ServiceBadDocumentSysEndEr, ServiceBadFolderIdEr,
        ServiceBadFolderKeyIdEr, ServiceBadGroupIdEr, ServiceBadGroupKeyIdEr, ServiceBadIdEr,
        ServiceBadMessageDocumentDocumentIdEr, ServiceBadMessageDocumentMessageIdEr,
        ServiceBadMessageFolderIdEr, ServiceBadMessageFolderNameEr,
        ServiceBadMessageFolderParentIdEr, ServiceBadMessageFolderUserIdEr,
        ServiceBadMessageIdEr, ServiceBadMessageSubjectEr, ServiceBadMessageTimeDifferentialEr,
        ServiceBadMessageUserIdEr, ServiceBadMessageUserMessageIdEr,
        ServiceBadMessageUserUserIdEr, ServiceBadNameEr, ServiceBadPasswordEr,
        ServiceBadSequenceValueEr, ServiceBadServerTimezoneEr, ServiceBadSessionIdEr,
        ServiceBadUserGroupGroupIdEr, ServiceBadUserGroupIdEr, ServiceBadUserIdEr,
        ServiceCannotAllocateMessageBlockEr, ServiceDecryptionAuthenticationEr,
        ServiceEncryptionAuthenticationEr, ServiceInsertSessionRecordEr,
        ServiceInvalidMajorProtocolEr, ServiceInvalidMinorProtocolEr, ServiceNoDataFoundEr,
        ServiceNoUserFoundEr, ServiceVerifyMessageDatabaseEr};
    // 1, then 3 to 44 in order: 2 has no name.
    QCOMPARE(codes.front(), Ercode(1));
    for (std::size_t i = 1; i < codes.size(); ++i) {
        QCOMPARE(codes[i], Ercode(i + 2));
    }
    QCOMPARE(ServiceNoReplyEr, Ercode(0x7FFFFFFE));
}

void TestCommon::kindsAreSeparateSpaces()
{
    QCOMPARE(common::NewWebBrowserOp, common::LogEventEv);
    QCOMPARE(common::RestoreDocumentOp, common::UpdateDocumentEditorOptionsEv);
    QCOMPARE(common::NoOp, common::NoEv);
    QCOMPARE(common::NoEv, common::NoEr);
    QCOMPARE(common::ApplicationStartEv, common::Evcode(0x7FFFFFFE));
    QCOMPARE(common::ClockTickEv, common::Evcode(0x7FFFFFFC));
    QCOMPARE(common::UpdateWebBrowserOptionsEv, common::Evcode(0x7FFFFFBF));
}

QTEST_APPLESS_MAIN(TestCommon)
#include "tst_common.moc"
