/*
 * Pins the numbers behind the operation, error and event names of core/lib/common.h. Server
 * operations and error codes are compared with their place in an ordered list, while client-local
 * operations are checked twice: as a set within a range, and one by one from a data table. The
 * last test shows that the three kinds reuse each other's numbers, so a code can be read only
 * together with its kind. The tests share no state and need no order among themselves. The lists
 * and the table are written out by hand, so a new name has to be added to them before it is
 * covered.
 */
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
    void clientLocalOperationsHaveTheirFixedValues_data();
    void clientLocalOperationsHaveTheirFixedValues();
    void errorCodesAreDistinct();
    void kindsAreSeparateSpaces();
};

// Position in the list is the expected value: index 0 must be 1, index 59 must be 60. This proves
// at once that the sixty numbers are distinct, leave no gap and start at 1, so no separate check
// for duplicates is needed.
void TestCommon::serverOperationsCountUpFromOneToSixty()
{
    using namespace common;
    // The order is by number, and entries must not be sorted or regrouped. The first 56 happen to
    // be alphabetical, but the four webpage operations hold 57 to 60 and so stand last, outside
    // that order. A new name inserted in the middle would shift the expected value of every entry
    // after it.
    const std::vector<Opcode> inWireOrder = {NoOp,
                                             AuthenticateUserOp,
                                             DeleteDictionaryOp,
                                             DeleteDocumentKeyOp,
                                             DeleteDocumentOp,
                                             DeleteFolderKeyOp,
                                             DeleteFolderOp,
                                             DeleteGroupKeyOp,
                                             DeleteGroupOp,
                                             DeleteMessageDocumentOp,
                                             DeleteMessageFolderOp,
                                             DeleteMessageOp,
                                             DeleteMessageUserOp,
                                             DeleteUserGroupOp,
                                             DeleteUserOp,
                                             InsertDictionaryOp,
                                             InsertDocumentKeyOp,
                                             InsertDocumentOp,
                                             InsertFolderKeyOp,
                                             InsertFolderOp,
                                             InsertGroupKeyOp,
                                             InsertGroupOp,
                                             InsertMessageDocumentOp,
                                             InsertMessageFolderOp,
                                             InsertMessageOp,
                                             InsertMessageUserOp,
                                             InsertUserGroupOp,
                                             InsertUserOp,
                                             SelectDictionaryOp,
                                             SelectDocumentKeyOp,
                                             SelectDocumentOp,
                                             SelectFolderKeyOp,
                                             SelectFolderOp,
                                             SelectGroupKeyOp,
                                             SelectGroupOp,
                                             SelectMessageChainOp,
                                             SelectMessageDocumentOp,
                                             SelectMessageFolderOp,
                                             SelectMessageOp,
                                             SelectMessageUserOp,
                                             SelectUserGroupOp,
                                             SelectUserOp,
                                             TerminateUserSessionOp,
                                             UpdateDictionaryOp,
                                             UpdateDocumentKeyOp,
                                             UpdateDocumentOp,
                                             UpdateFolderKeyOp,
                                             UpdateFolderOp,
                                             UpdateGroupKeyOp,
                                             UpdateGroupOp,
                                             UpdateMessageDocumentOp,
                                             UpdateMessageFolderOp,
                                             UpdateMessageOp,
                                             UpdateMessageUserOp,
                                             UpdateUserGroupOp,
                                             UpdateUserOp,
                                             InsertDocumentWebpageOp,
                                             UpdateDocumentWebpageOp,
                                             DeleteDocumentWebpageOp,
                                             SelectDocumentWebpageOp};
    // Guards the list itself: an entry dropped from the end would leave the loop below with
    // nothing wrong to find.
    QCOMPARE(inWireOrder.size(), std::size_t(60));
    // A failed QCOMPARE returns from the test function, so only the first wrong entry is reported.
    // If two neighbours were swapped, the report names the lower index.
    for (std::size_t i = 0; i < inWireOrder.size(); ++i) {
        // The cast gives both sides the same type, which QCOMPARE asks for. For example
        // SelectUserOp stands at index 41 and must be 42.
        QCOMPARE(inWireOrder[i], Opcode(i + 1));
    }
}

// Looks at the client-local operations as a group: none shares a number with another, and all lie
// between 0x7FFFFFC1 and 0x7FFFFFFE, far above the server's 1 to 60. The exact value of each name
// is left to the table-driven test that follows, so this one still says something useful when a
// value is changed on purpose.
void TestCommon::clientLocalOperationsAreDistinctAndDownFromTheTop()
{
    using namespace common;
    // Holds 44 names, the same ones as the rows of the data table below, and the two should be
    // kept in step. The order does not matter here, since the checks use only membership and
    // range.
    const std::vector<Opcode> local = {CloseDocumentEditorOp,
                                       CloseMessageEditorOp,
                                       CopyDocumentOp,
                                       DisplayDocumentRevisionOp,
                                       ListDocumentKeysOp,
                                       ListFolderKeysOp,
                                       LoadUrlOp,
                                       LogEventCopyDocumentToClipboardOp,
                                       LogEventCopyMessageToClipboardOp,
                                       LogEventExportDocumentToPdfFileOp,
                                       LogEventExportDocumentToTextFileOp,
                                       LogEventExportMessageToPdfFileOp,
                                       LogEventExportMessageToTextFileOp,
                                       LogEventPasteDocumentFromClipboardOp,
                                       LogEventPasteMessageFromClipboardOp,
                                       LogEventPrintDocumentOp,
                                       LogEventPrintMessageOp,
                                       MoveDocumentOp,
                                       MoveFolderOp,
                                       MoveMessageOp,
                                       NewDocumentBrowserOp,
                                       NewDocumentKeysOp,
                                       NewFolderKeysOp,
                                       NewMessageBrowserOp,
                                       NewUserGroupBrowserOp,
                                       NewWebBrowserOp,
                                       OpenDocumentKeyOp,
                                       OpenDocumentKeyringOp,
                                       OpenDocumentOp,
                                       OpenFolderKeyOp,
                                       OpenFolderKeyringOp,
                                       OpenFolderOp,
                                       OpenGroupKeyOp,
                                       OpenMessageOp,
                                       OpenUserOp,
                                       RenameDocumentOp,
                                       RenameFolderOp,
                                       RestoreDocumentOp,
                                       RevisionHistoryOp,
                                       StartClockOp,
                                       StopClockOp,
                                       SearchFolderKeyDocumentsOp,
                                       UpdateDocumentEditorOptionsOp,
                                       UpdateWebBrowserOptionsOp};
    // A set keeps one of each value, so two names with the same number make it smaller than the
    // list: 44 names with one shared number give 43.
    QCOMPARE(std::set<Opcode>(local.begin(), local.end()).size(), local.size());
    // UpdateWebBrowserOptionsOp is the lowest of the group and serves as the lower bound, so a
    // name placed below it fails here. The upper bound leaves out 0x7FFFFFFF, the highest value of
    // a signed 32-bit integer. The range has room for 62 numbers and 44 are in use, so gaps are
    // expected.
    for (const Opcode code : local) {
        QVERIFY(code >= UpdateWebBrowserOptionsOp && code <= 0x7FFFFFFEu);
    }
    // The ten audit-only requests fill 0x7FFFFFEA to 0x7FFFFFF3.
    QCOMPARE(LogEventPrintMessageOp, Opcode(0x7FFFFFEA));
    // Only the two ends are compared here. 0x7FFFFFF3 minus 0x7FFFFFEA is 9, which makes ten
    // places for the ten names; the table below fixes each name between the ends.
    QCOMPARE(LogEventCopyDocumentToClipboardOp, Opcode(0x7FFFFFF3));
}

// Qt Test calls this function before the test of the same name without the _data ending, then runs
// that test once per row. The row's name appears in the report, so it repeats the constant's name
// to show which one is wrong.
void TestCommon::clientLocalOperationsHaveTheirFixedValues_data()
{
    // The column names are looked up as text by QFETCH in the test, so they must match its
    // variable names exactly.
    QTest::addColumn<quint32>("code");
    QTest::addColumn<quint32>("value");
    // Values go down from here in the order of the rows. The u suffix makes each literal unsigned,
    // as the quint32 column requires: Qt Test checks the type of each value against its column
    // when the row is filled.
    QTest::newRow("CloseDocumentEditorOp") << common::CloseDocumentEditorOp << 0x7FFFFFFEu;
    QTest::newRow("CloseMessageEditorOp") << common::CloseMessageEditorOp << 0x7FFFFFFDu;
    QTest::newRow("CopyDocumentOp") << common::CopyDocumentOp << 0x7FFFFFFCu;
    QTest::newRow("DisplayDocumentRevisionOp") << common::DisplayDocumentRevisionOp << 0x7FFFFFFBu;
    QTest::newRow("ListDocumentKeysOp") << common::ListDocumentKeysOp << 0x7FFFFFFAu;
    QTest::newRow("ListFolderKeysOp") << common::ListFolderKeysOp << 0x7FFFFFF9u;
    // 0x7FFFFFF8 and 0x7FFFFFF7 have no name in this table, so the value drops by three from the
    // row above. The values are written out rather than counted because of such gaps.
    QTest::newRow("LoadUrlOp") << common::LoadUrlOp << 0x7FFFFFF6u;
    // Two more numbers, 0x7FFFFFF5 and 0x7FFFFFF4, are skipped before the ten LogEvent rows, which
    // then run without a gap down to 0x7FFFFFEA.
    QTest::newRow("LogEventCopyDocumentToClipboardOp") << common::LogEventCopyDocumentToClipboardOp << 0x7FFFFFF3u;
    QTest::newRow("LogEventCopyMessageToClipboardOp") << common::LogEventCopyMessageToClipboardOp << 0x7FFFFFF2u;
    QTest::newRow("LogEventExportDocumentToPdfFileOp") << common::LogEventExportDocumentToPdfFileOp << 0x7FFFFFF1u;
    QTest::newRow("LogEventExportDocumentToTextFileOp") << common::LogEventExportDocumentToTextFileOp << 0x7FFFFFF0u;
    QTest::newRow("LogEventExportMessageToPdfFileOp") << common::LogEventExportMessageToPdfFileOp << 0x7FFFFFEFu;
    QTest::newRow("LogEventExportMessageToTextFileOp") << common::LogEventExportMessageToTextFileOp << 0x7FFFFFEEu;
    QTest::newRow("LogEventPasteDocumentFromClipboardOp")
        << common::LogEventPasteDocumentFromClipboardOp << 0x7FFFFFEDu;
    QTest::newRow("LogEventPasteMessageFromClipboardOp") << common::LogEventPasteMessageFromClipboardOp << 0x7FFFFFECu;
    QTest::newRow("LogEventPrintDocumentOp") << common::LogEventPrintDocumentOp << 0x7FFFFFEBu;
    QTest::newRow("LogEventPrintMessageOp") << common::LogEventPrintMessageOp << 0x7FFFFFEAu;
    QTest::newRow("MoveDocumentOp") << common::MoveDocumentOp << 0x7FFFFFE9u;
    QTest::newRow("MoveFolderOp") << common::MoveFolderOp << 0x7FFFFFE8u;
    // 0x7FFFFFE7 is skipped.
    QTest::newRow("MoveMessageOp") << common::MoveMessageOp << 0x7FFFFFE6u;
    QTest::newRow("NewDocumentBrowserOp") << common::NewDocumentBrowserOp << 0x7FFFFFE5u;
    QTest::newRow("NewDocumentKeysOp") << common::NewDocumentKeysOp << 0x7FFFFFE4u;
    QTest::newRow("NewFolderKeysOp") << common::NewFolderKeysOp << 0x7FFFFFE3u;
    QTest::newRow("NewMessageBrowserOp") << common::NewMessageBrowserOp << 0x7FFFFFE2u;
    // 0x7FFFFFE1 is skipped.
    QTest::newRow("NewUserGroupBrowserOp") << common::NewUserGroupBrowserOp << 0x7FFFFFE0u;
    QTest::newRow("NewWebBrowserOp") << common::NewWebBrowserOp << 0x7FFFFFDFu;
    QTest::newRow("OpenDocumentKeyOp") << common::OpenDocumentKeyOp << 0x7FFFFFDEu;
    QTest::newRow("OpenDocumentKeyringOp") << common::OpenDocumentKeyringOp << 0x7FFFFFDDu;
    QTest::newRow("OpenDocumentOp") << common::OpenDocumentOp << 0x7FFFFFDCu;
    QTest::newRow("OpenFolderKeyOp") << common::OpenFolderKeyOp << 0x7FFFFFDBu;
    QTest::newRow("OpenFolderKeyringOp") << common::OpenFolderKeyringOp << 0x7FFFFFDAu;
    QTest::newRow("OpenFolderOp") << common::OpenFolderOp << 0x7FFFFFD9u;
    QTest::newRow("OpenGroupKeyOp") << common::OpenGroupKeyOp << 0x7FFFFFD8u;
    // 0x7FFFFFD7 and 0x7FFFFFD6 are skipped.
    QTest::newRow("OpenMessageOp") << common::OpenMessageOp << 0x7FFFFFD5u;
    QTest::newRow("OpenUserOp") << common::OpenUserOp << 0x7FFFFFD4u;
    QTest::newRow("RenameDocumentOp") << common::RenameDocumentOp << 0x7FFFFFD3u;
    QTest::newRow("RenameFolderOp") << common::RenameFolderOp << 0x7FFFFFD2u;
    // 0x7FFFFFD1 is skipped.
    QTest::newRow("RestoreDocumentOp") << common::RestoreDocumentOp << 0x7FFFFFD0u;
    QTest::newRow("RevisionHistoryOp") << common::RevisionHistoryOp << 0x7FFFFFCFu;
    QTest::newRow("StartClockOp") << common::StartClockOp << 0x7FFFFFCEu;
    QTest::newRow("StopClockOp") << common::StopClockOp << 0x7FFFFFCDu;
    // The rows follow the numbers, not the alphabet, which is why this one stands after
    // StopClockOp.
    QTest::newRow("SearchFolderKeyDocumentsOp") << common::SearchFolderKeyDocumentsOp << 0x7FFFFFCCu;
    // 0x7FFFFFCB is skipped.
    QTest::newRow("UpdateDocumentEditorOptionsOp") << common::UpdateDocumentEditorOptionsOp << 0x7FFFFFCAu;
    // The lowest value of the group, eight unnamed numbers below the row above. The range check in
    // the previous test uses this constant as its lower bound, so changing it also moves that
    // bound.
    QTest::newRow("UpdateWebBrowserOptionsOp") << common::UpdateWebBrowserOptionsOp << 0x7FFFFFC1u;
}

// Runs once for each row of the table. A failing row does not stop the others, so one run lists
// every constant that has the wrong value.
void TestCommon::clientLocalOperationsHaveTheirFixedValues()
{
    QFETCH(quint32, code);
    QFETCH(quint32, value);
    QCOMPARE(code, value);
}

// Proves distinctness by exact value: the first code is 1 and the rest rise by one from 3, so no
// two can be equal. ServiceNoReplyEr lies far outside that run and is checked apart from it.
void TestCommon::errorCodesAreDistinct()
{
    using namespace common;
    // Listed by number, so the order must stay as it is; an entry put in the middle moves the
    // expected value of all that follow.
    const std::vector<Ercode> codes = {NoEr,
                                       DatabaseEr,
                                       DatabaseExecuteStatementEr,
                                       DatabasePrepareStatementEr,
                                       ProtoParseFromStringEr,
                                       ProtoSerializeToStringEr,
                                       ServiceBadDocumentIdEr,
                                       ServiceBadDocumentKeyIdEr,
                                       ServiceBadDocumentSysEndEr,
                                       ServiceBadFolderIdEr,
                                       ServiceBadFolderKeyIdEr,
                                       ServiceBadGroupIdEr,
                                       ServiceBadGroupKeyIdEr,
                                       ServiceBadIdEr,
                                       ServiceBadMessageDocumentDocumentIdEr,
                                       ServiceBadMessageDocumentMessageIdEr,
                                       ServiceBadMessageFolderIdEr,
                                       ServiceBadMessageFolderNameEr,
                                       ServiceBadMessageFolderParentIdEr,
                                       ServiceBadMessageFolderUserIdEr,
                                       ServiceBadMessageIdEr,
                                       ServiceBadMessageSubjectEr,
                                       ServiceBadMessageTimeDifferentialEr,
                                       ServiceBadMessageUserIdEr,
                                       ServiceBadMessageUserMessageIdEr,
                                       ServiceBadMessageUserUserIdEr,
                                       ServiceBadNameEr,
                                       ServiceBadPasswordEr,
                                       ServiceBadSequenceValueEr,
                                       ServiceBadServerTimezoneEr,
                                       ServiceBadSessionIdEr,
                                       ServiceBadUserGroupGroupIdEr,
                                       ServiceBadUserGroupIdEr,
                                       ServiceBadUserIdEr,
                                       ServiceCannotAllocateMessageBlockEr,
                                       ServiceDecryptionAuthenticationEr,
                                       ServiceEncryptionAuthenticationEr,
                                       ServiceInsertSessionRecordEr,
                                       ServiceInvalidMajorProtocolEr,
                                       ServiceInvalidMinorProtocolEr,
                                       ServiceNoDataFoundEr,
                                       ServiceNoUserFoundEr,
                                       ServiceVerifyMessageDatabaseEr};
    // 1, then 3 to 44 in order: 2 has no name.
    QCOMPARE(codes.front(), Ercode(1));
    // Starts at 1 because the first code does not fit the formula. The offset of 2 covers the
    // unnamed number: DatabaseEr at index 1 must be 3, and ServiceVerifyMessageDatabaseEr at index
    // 42 must be 44.
    for (std::size_t i = 1; i < codes.size(); ++i) {
        QCOMPARE(codes[i], Ercode(i + 2));
    }
    // Sits at the top of the range, away from the run that ends at 44. CloseDocumentEditorOp has
    // the same number, which is allowed between kinds.
    QCOMPARE(ServiceNoReplyEr, Ercode(0x7FFFFFFE));
}

// Shows that equal numbers in different kinds are accepted. Code that handles an operation, an
// event and an error together must therefore carry the kind along, since the number alone does not
// tell them apart.
void TestCommon::kindsAreSeparateSpaces()
{
    // Both are 0x7FFFFFDF, going by the operation's row in the table above.
    QCOMPARE(common::NewWebBrowserOp, common::LogEventEv);
    // Both are 0x7FFFFFD0.
    QCOMPARE(common::RestoreDocumentOp, common::UpdateDocumentEditorOptionsEv);
    // With the next line this ties the three kinds together at 1, the number that the earlier
    // tests require of NoOp and NoEr.
    QCOMPARE(common::NoOp, common::NoEv);
    QCOMPARE(common::NoEv, common::NoEr);
    // The same number as CloseDocumentEditorOp and ServiceNoReplyEr.
    QCOMPARE(common::ApplicationStartEv, common::Evcode(0x7FFFFFFE));
    // The same number as CopyDocumentOp.
    QCOMPARE(common::ClockTickEv, common::Evcode(0x7FFFFFFC));
    // Lies two below UpdateWebBrowserOptionsOp, so events reach further down than the client-local
    // operations do.
    QCOMPARE(common::UpdateWebBrowserOptionsEv, common::Evcode(0x7FFFFFBF));
}

// Runs the tests without creating an application object, which is enough for comparing constants.
QTEST_APPLESS_MAIN(TestCommon)
#include "tst_common.moc"
