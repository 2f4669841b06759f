/*
 * Fills rows of the document and folder keyring models with keys, checks the texts, boxes and
 * flags that the rows show, and rebuilds keys from the rows to see that nothing is lost or added.
 * The helpers hide the difference between the two models behind a KeyKind, so that one test body
 * can serve both through its data rows. A row holds the stored key and the box states side by
 * side: ticking a box changes the key that is rebuilt, not the one that is stored. Tests make
 * their own models; what they share is the type registration and the translator that initTestCase
 * sets up first.
 */
#include "support/itemdescription.h"

#include "model/documentkeyitemmodel.h"
#include "model/folderkeyitemmodel.h"
#include "model/treeitem.h"

#include "core/proxy/documentkeyreader.h"
#include "core/proxy/folderkeyreader.h"
#include "gui/lib/itemdata.h"
#include "resources/translations/translations.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

// Qt's item flags selectable (0x01) and enabled (0x20). Without the editable flag (0x02) a view
// opens no editor on such a cell.
constexpr int TextFlags = 0x21;
// The text flags plus user checkable (0x10): 0x21 | 0x10 = 0x31. Qt's item delegate needs this
// flag to toggle a box by click or Space.
constexpr int CheckFlags = 0x31;
// Held as int, so that QVariant(Ticked) carries the int 2, and QVariant(Clear) the int 0.
constexpr int Ticked = Qt::Checked;
constexpr int Clear = Qt::Unchecked;

// As a document revision this means that no version is pinned: the Version cell stays empty, while
// the row still keeps the value. As an expiration date it is shown like other dates.
char const* const CurrentVersion = "9999-12-31 00:00:00.000000000000";
// Has twelve fractional digits where the Version cell shows six, so a key rebuilt from the shown
// text instead of the kept revision would differ.
char const* const PinnedRevision = "2019-05-01 13:45:00.123456789012";

// The helpers below test for DocumentKind and take any other value as a folder, so a third kind
// would pass silently as a folder key until each helper has a branch for it.
enum KeyKind
{
    DocumentKind,
    FolderKind
};

// What a test needs to know of each of the two models: its columns, its
// permission rows and how it turns keys into rows and back.
int ActiveColumn(KeyKind kind)
{
    // The casts give both branches one type, as the columns come from two separate enums. Document
    // keys have User and Version before Active, so the result is 2 for them and 1 for folders.
    // From here on, the offset of a box column is its bit number in the active mask.
    return kind == DocumentKind ? int(DocumentKeyItemModel::ActiveColumn) : int(FolderKeyItemModel::ActiveColumn);
}

// Hours opens the four text columns after the 20 boxes, so it is column 22 for documents and 21
// for folders. Tests reach Region as this plus 1 and Duration as this plus 2.
int HoursColumn(KeyKind kind)
{
    return kind == DocumentKind ? int(DocumentKeyItemModel::HoursColumn) : int(FolderKeyItemModel::HoursColumn);
}

// The bit behind each permission row, in the order of the rows.
QVector<unsigned> PermissionBits(KeyKind kind)
{
    if (kind == DocumentKind) {
        // The rows do not follow the bit order: search comes last but is bit 6. Bits 2 to 5 have
        // no row, which is why tests use the mask 0x3C (4 + 8 + 16 + 32) for permissions that the
        // user cannot see.
        return {0, 1, 7, 8, 9, 10, 11, 6};
    }
    // A folder shows two of the bits. The others, such as bits 8 to 10 in 0x701, must still
    // survive a rebuild.
    return {0, 6};
}

// Entry n here and entry n of PermissionBits describe the same permission row, so a row added to
// one list must be added to the other at the same place.
QStringList PermissionLabels(KeyKind kind)
{
    if (kind == DocumentKind) {
        return {"Allow the contents of the document to be viewed",
                "Allow the contents of the document to be updated",
                "Allow the contents of the document to be copied from the clipboard",
                "Allow the contents of the document to be copied to the clipboard",
                "Allow the contents of the document to be exported to a text file",
                "Allow the contents of the document to be exported to a PDF file",
                "Allow the contents of the document to be printed",
                "Allow the contents of the document to be searched"};
    }
    return {"Allow the contents of the folder to be viewed", "Allow the contents of the folder to be searched"};
}

// Returns the common base so that tests can be written once. A test that needs a call of the
// concrete class casts back by the same kind.
std::unique_ptr<AbstractItemModel> MakeModel(KeyKind kind)
{
    if (kind == DocumentKind) {
        return std::make_unique<DocumentKeyItemModel>();
    }
    return std::make_unique<FolderKeyItemModel>();
}

// Leaves the revision unset, so that a caller can choose between an absent one and any value.
DocumentKey MakeDocumentKey(SecurityDescriptor const& descriptor)
{
    DocumentKey key;
    key.set_document_key_document_id(7);
    key.set_document_key_user_id(42);
    key.set_document_key_user_last_name("Lee");
    key.set_document_key_user_first_name("Ann");
    key.set_document_key_user_middle_name("B.");
    key.set_document_key_description("Draft");
    key.set_document_key_properties(1);
    *key.mutable_document_key_security_descriptor() = descriptor;
    return key;
}

// Names the same user as the document key, so one expected text for the User cell, "Lee, Ann B.",
// holds for both kinds.
FolderKey MakeFolderKey(SecurityDescriptor const& descriptor)
{
    FolderKey key;
    key.set_folder_key_folder_id(9);
    key.set_folder_key_user_id(42);
    key.set_folder_key_user_last_name("Lee");
    key.set_folder_key_user_first_name("Ann");
    key.set_folder_key_user_middle_name("B.");
    key.set_folder_key_properties(1);
    *key.mutable_folder_key_security_descriptor() = descriptor;
    return key;
}

// Fills the row from a key of the given kind with the descriptor; a
// document key carries `revision` unless it is null.
void FillRow(KeyKind kind, TreeItem& row, SecurityDescriptor const& descriptor, char const* revision = nullptr)
{
    if (kind == DocumentKind) {
        DocumentKey key = MakeDocumentKey(descriptor);
        // Null leaves the field absent, while "" sets it to a present but empty value. The two
        // must stay apart, because presence counts when a rebuilt key is compared.
        if (revision != nullptr) {
            key.set_document_key_document_revision(revision);
        }
        DocumentKeyItemModel::InitializeTreeItemFromDocumentKey(row, key);
    } else {
        // A folder key takes no revision here; callers that run for both kinds may pass one and it
        // is ignored.
        FolderKeyItemModel::InitializeTreeItemFromFolderKey(row, MakeFolderKey(descriptor));
    }
}

// The descriptor of the key rebuilt from the row.
SecurityDescriptor RebuiltDescriptor(KeyKind kind, TreeItem const& row)
{
    if (kind == DocumentKind) {
        // Starts from an empty key, so whatever the returned descriptor holds was put there by the
        // rebuild.
        DocumentKey key;
        DocumentKeyItemModel::InitializeDocumentKeyFromTreeItem(key, row);
        return key.document_key_security_descriptor();
    }
    FolderKey key;
    FolderKeyItemModel::InitializeFolderKeyFromTreeItem(key, row);
    return key.folder_key_security_descriptor();
}

// The descriptor of the key stored in the row, as it was last filled.
SecurityDescriptor StoredDescriptor(KeyKind kind, TreeItem const& row)
{
    if (kind == DocumentKind) {
        // QVariant::value gives a default key when the role holds nothing that converts to one, so
        // a row that was never filled yields an empty descriptor here and no failure.
        return row.getData(DocumentKeyRole).value<DocumentKey>().document_key_security_descriptor();
    }
    return row.getData(FolderKeyRole).value<FolderKey>().folder_key_security_descriptor();
}

// True when the key rebuilt from the row grants what the stored key grants,
// by the readers' equality: what the keyring windows call unmodified.
bool RowShowsStoredKey(KeyKind kind, TreeItem const& row)
{
    if (kind == DocumentKind) {
        DocumentKey rebuilt;
        DocumentKeyItemModel::InitializeDocumentKeyFromTreeItem(rebuilt, row);
        // A named copy keeps the stored key alive for as long as the reader made from it is in
        // use.
        const DocumentKey stored = row.getData(DocumentKeyRole).value<DocumentKey>();
        return DocumentKeyReader(rebuilt) == DocumentKeyReader(stored);
    }
    FolderKey rebuilt;
    FolderKeyItemModel::InitializeFolderKeyFromTreeItem(rebuilt, row);
    const FolderKey stored = row.getData(FolderKeyRole).value<FolderKey>();
    return FolderKeyReader(rebuilt) == FolderKeyReader(stored);
}

// Sets the 20 active bits (0xFFFFF) and 12 permission bits (0xFFF), the latter including bits 2 to
// 5 that no row shows. Tests start from this and change single fields, so the expected texts in
// the data rows depend on these values.
SecurityDescriptor FullDescriptor()
{
    SecurityDescriptor descriptor;
    descriptor.set_active(0xFFFFF);
    descriptor.set_active_from("08:00:00");
    descriptor.set_active_to("17:00:00");
    descriptor.set_active_region("Europe/Paris");
    descriptor.set_permissions(0xFFF);
    descriptor.set_session_duration(5400);
    descriptor.set_expiration_date("2019-05-01 00:00:00.000000000000");
    descriptor.set_password("encoded");
    descriptor.set_audits(3);
    descriptor.set_session_date("2019-04-01 10:00:00.000000000000");
    descriptor.set_expiration_action(1);
    return descriptor;
}

// A model of the given kind with one blank row; the row's item.
struct OneRow
{
    explicit OneRow(KeyKind kind)
        : model(MakeModel(kind))
    {
        // The row must be inserted before getChild(0) can find it. It has its boxes and permission
        // rows at once but holds no key until FillRow is called.
        model->insertRows(0, 1);
        row = model->invisibleRootItem()->getChild(0);
    }

    // Owns the tree that row points into, so row is not to be used after the model is gone or that
    // row is removed.
    std::unique_ptr<AbstractItemModel> model;
    TreeItem* row = nullptr;
};

// Walks three levels through column 0: the key row, its single child "Permissions", then the
// permission row under that. The result is an ordinary index of the model and is outdated once
// rows are inserted or removed.
QModelIndex PermissionIndex(QAbstractItemModel const& model, int keyRow, int permissionRow)
{
    return model.index(permissionRow, 0, model.index(0, 0, model.index(keyRow, 0)));
}

} // namespace

// Stands at global scope, as the macro specialises a Qt template, and ahead of the first addColumn
// of this type, which stores its values through the meta-type system.
Q_DECLARE_METATYPE(KeyKind)

// The keyring models of document and folder keys: their columns, the blank
// row, a key written into a row and the key rebuilt from what the row's
// boxes show, under Qt's model tester.
class TestKeyringItemModels : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot before the tests, and a failure in it keeps them from running.
    void initTestCase();

    // Qt Test calls the slot with the _data suffix to fill a table, then runs the slot of the same
    // name once per table row. The two names must match exactly, or the test runs without its
    // data.
    void headersAreTheColumnsInEnglish_data();
    void headersAreTheColumnsInEnglish();
    void newRowIsBlankWithItsPermissionRows_data();
    void newRowIsBlankWithItsPermissionRows();
    void newRowRebuildsAnEmptyKey_data();
    void newRowRebuildsAnEmptyKey();
    void rowShowsTheKeyTexts_data();
    void rowShowsTheKeyTexts();
    void versionShowsThePinnedRevisionOnly_data();
    void versionShowsThePinnedRevisionOnly();
    void rowShowsTheKeyBoxes_data();
    void rowShowsTheKeyBoxes();
    void keyComesBackFromAnUntouchedRow_data();
    void keyComesBackFromAnUntouchedRow();
    void revisionIsKeptAbsentOrAsShown_data();
    void revisionIsKeptAbsentOrAsShown();
    void tickingABoxChangesOnlyItsBit_data();
    void tickingABoxChangesOnlyItsBit();
    void spaceInATreeViewTogglesABox_data();
    void spaceInATreeViewTogglesABox();
    void textCellsCannotBeTicked_data();
    void textCellsCannotBeTicked();
    void fillingAgainLeavesOneValuePerCell_data();
    void fillingAgainLeavesOneValuePerCell();
    void windowsFillingLeavesTheRowsAsAnyFilling_data();
    void windowsFillingLeavesTheRowsAsAnyFilling();
    void rowDataThatIsNoKeyRebuildsAnEmptyKey_data();
    void rowDataThatIsNoKeyRebuildsAnEmptyKey();
    void sortingKeepsTheInsertionOrder_data();
    void sortingKeepsTheInsertionOrder();
    void passesTheModelTesterThroughAWindowsWork_data();
    void passesTheModelTesterThroughAWindowsWork();

private:
    // Kept out of the private slots, since Qt Test would otherwise run it as a test of its own.
    void addKinds();

    // A member rather than a local of initTestCase, because Qt does not take over an installed
    // translator and looks texts up in it for as long as the tests run.
    QTranslator m_translator;
};

void TestKeyringItemModels::initTestCase()
{
    RegisterRecordTypes();
    // QSignalSpy can record arguments only of types known to the meta-type system. These two are
    // the arguments of layoutAboutToBeChanged, which the sorting test spies on.
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    // Headers and permission labels are compared as English texts, so the tests stop here if the
    // translations cannot be installed.
    QVERIFY(translations::Install(m_translator));
}

// The table for tests that need nothing but the kind. A test with more columns builds its own,
// because the columns must be declared before the first row is added.
void TestKeyringItemModels::addKinds()
{
    QTest::addColumn<KeyKind>("kind");
    QTest::newRow("document keys") << DocumentKind;
    QTest::newRow("folder keys") << FolderKind;
}

void TestKeyringItemModels::headersAreTheColumnsInEnglish_data()
{
    QTest::addColumn<KeyKind>("kind");
    QTest::addColumn<QStringList>("headers");

    // The first 20 entries follow the bits of the active mask: Active is 0, the months are 1 to 12
    // and Sunday to Saturday are 13 to 19. With the four text columns that makes 24, so 26 columns
    // for documents and 25 for folders.
    const QStringList descriptorHeaders = {"Active",   "January",  "February", "March",     "April",     "May",
                                           "June",     "July",     "August",   "September", "October",   "November",
                                           "December", "Sunday",   "Monday",   "Tuesday",   "Wednesday", "Thursday",
                                           "Friday",   "Saturday", "Hours",    "Region",    "Duration",  "Expiration"};
    QTest::newRow("document keys") << DocumentKind << QStringList({"User", "Version"}) + descriptorHeaders;
    QTest::newRow("folder keys") << FolderKind << QStringList({"User"}) + descriptorHeaders;
}

void TestKeyringItemModels::headersAreTheColumnsInEnglish()
{
    QFETCH(KeyKind, kind);
    QFETCH(QStringList, headers);
    auto const model = MakeModel(kind);

    QStringList shown;
    for (int column = 0; column < model->columnCount(); ++column) {
        shown << model->headerData(column, Qt::Horizontal).toString();
    }

    QCOMPARE(shown, headers);
    QCOMPARE(model->columnCount(), kind == DocumentKind ? 26 : 25);
    // Ties the enum to the real column count: the last document column is 25, and 25 + 1 = 26. A
    // column added to one and not the other fails here.
    QCOMPARE(
        model->columnCount(),
        (kind == DocumentKind ? int(DocumentKeyItemModel::ExpirationColumn) : int(FolderKeyItemModel::ExpirationColumn))
            + 1);
}

void TestKeyringItemModels::newRowIsBlankWithItsPermissionRows_data()
{
    addKinds();
}

void TestKeyringItemModels::newRowIsBlankWithItsPermissionRows()
{
    QFETCH(KeyKind, kind);
    OneRow fixture(kind);
    QAbstractItemModel const& model = *fixture.model;
    int const firstCheck = ActiveColumn(kind);

    for (int column = 0; column < model.columnCount(); ++column) {
        const QModelIndex cell = model.index(0, column);
        // Box columns are the 20 from Active on: 2 to 21 for documents and 1 to 20 for folders.
        bool const check = column >= firstCheck && column < firstCheck + 20;
        QCOMPARE(int(model.flags(cell)), check ? CheckFlags : TextFlags);
        // A text cell has to answer with an invalid variant, because views draw a check box for
        // any valid state, an unchecked one included.
        QCOMPARE(cell.data(Qt::CheckStateRole), check ? QVariant(Clear) : QVariant());
        // In a blank row the text is invalid, not an empty string. Filling changes that:
        // rowShowsTheKeyTexts expects a QString even where there is nothing to show.
        QVERIFY(!cell.data().isValid());
    }
    QCOMPARE(model.rowCount(model.index(0, 0)), 1);
    const QModelIndex permissions = model.index(0, 0, model.index(0, 0));
    QCOMPARE(permissions.data().toString(), QString("Permissions"));
    QCOMPARE(int(model.flags(permissions)), TextFlags);
    QVERIFY(!permissions.data(Qt::CheckStateRole).isValid());

    QStringList labels;
    for (int row = 0; row < model.rowCount(permissions); ++row) {
        const QModelIndex permission = model.index(row, 0, permissions);
        labels << permission.data().toString();
        QCOMPARE(int(model.flags(permission)), CheckFlags);
        QCOMPARE(permission.data(Qt::CheckStateRole), QVariant(Clear));
        // Permission rows are leaves, so the tree under a key row ends at this level.
        QCOMPARE(model.rowCount(permission), 0);
    }
    QCOMPARE(labels, PermissionLabels(kind));
}

void TestKeyringItemModels::newRowRebuildsAnEmptyKey_data()
{
    addKinds();
}

void TestKeyringItemModels::newRowRebuildsAnEmptyKey()
{
    QFETCH(KeyKind, kind);
    OneRow fixture(kind);

    QVERIFY(!fixture.row->getData(kind == DocumentKind ? DocumentKeyRole : FolderKeyRole).isValid());
    if (kind == DocumentKind) {
        DocumentKey key;
        // The preset id shows that a rebuild clears the key it is given: had it merged into the
        // old contents, 99 would still be there.
        key.set_document_key_document_id(99);
        DocumentKeyItemModel::InitializeDocumentKeyFromTreeItem(key, *fixture.row);
        QVERIFY(!key.has_document_key_document_id());
        QVERIFY(!key.has_document_key_user_id());
        QVERIFY(!key.has_document_key_document_revision());
    } else {
        FolderKey key;
        key.set_folder_key_folder_id(99);
        FolderKeyItemModel::InitializeFolderKeyFromTreeItem(key, *fixture.row);
        QVERIFY(!key.has_folder_key_folder_id());
        QVERIFY(!key.has_folder_key_user_id());
    }
    const SecurityDescriptor descriptor = RebuiltDescriptor(kind, *fixture.row);
    // The boxes of a blank row exist and are clear, so the rebuilt masks are zero even without a
    // stored key to start from.
    QCOMPARE(descriptor.active(), 0u);
    QCOMPARE(descriptor.permissions(), 0u);
}

void TestKeyringItemModels::rowShowsTheKeyTexts_data()
{
    QTest::addColumn<KeyKind>("kind");
    QTest::addColumn<SecurityDescriptor>("descriptor");
    QTest::addColumn<QStringList>("texts"); // hours, region, duration, expiration

    const SecurityDescriptor full = FullDescriptor();
    SecurityDescriptor unrestricted = full;
    // Hours that start and end at midnight mean no restriction, so the Hours cell stays empty.
    unrestricted.set_active_from("00:00:00");
    unrestricted.set_active_to("00:00:00");
    unrestricted.set_active_region("");
    unrestricted.set_session_duration(0);
    // The far date does not empty the Expiration cell: documents show it as 9999-12-31 and folders
    // as 12/31/99.
    unrestricted.set_expiration_date(CurrentVersion);
    SecurityDescriptor hourly = full;
    hourly.set_session_duration(7200);
    SecurityDescriptor shortSession = full;
    // Durations are in seconds. 90 is cut to whole minutes and reads "1 minute"; 7200 divides
    // evenly and reads "2 hours"; 5400 is no whole number of hours and stays at "90 minutes".
    shortSession.set_session_duration(90);
    // Texts that cannot be made leave their cells empty, the others filled.
    SecurityDescriptor absentDates = full;
    absentDates.clear_expiration_date();
    // One missing bound is enough to empty the whole Hours text, although the other is well
    // formed. The malformed case below does the same with the end time.
    absentDates.clear_active_from();
    SecurityDescriptor malformed = full;
    malformed.set_expiration_date("not a date");
    malformed.set_active_to("late");

    QTest::newRow("document, restricted")
        << DocumentKind << full << QStringList({"08:00 AM - 05:00 PM", "Europe/Paris", "90 minutes", "2019-05-01"});
    // The same date reads 05/01/19 here and 2019-05-01 in the document model, so the two kinds
    // cannot share an expected text.
    QTest::newRow("folder, restricted") << FolderKind << full
                                        << QStringList(
                                               {"08:00 AM - 05:00 PM", "Europe/Paris", "90 minutes", "05/01/19"});
    QTest::newRow("document, unrestricted") << DocumentKind << unrestricted << QStringList({"", "", "", "9999-12-31"});
    QTest::newRow("folder, never expires") << FolderKind << unrestricted << QStringList({"", "", "", "12/31/99"});
    QTest::newRow("whole hours") << DocumentKind << hourly
                                 << QStringList({"08:00 AM - 05:00 PM", "Europe/Paris", "2 hours", "2019-05-01"});
    QTest::newRow("a minute and a half") << FolderKind << shortSession
                                         << QStringList(
                                                {"08:00 AM - 05:00 PM", "Europe/Paris", "1 minute", "05/01/19"});
    QTest::newRow("document, absent dates")
        << DocumentKind << absentDates << QStringList({"", "Europe/Paris", "90 minutes", ""});
    QTest::newRow("folder, absent dates")
        << FolderKind << absentDates << QStringList({"", "Europe/Paris", "90 minutes", ""});
    QTest::newRow("malformed texts") << FolderKind << malformed << QStringList({"", "Europe/Paris", "90 minutes", ""});
}

void TestKeyringItemModels::rowShowsTheKeyTexts()
{
    QFETCH(KeyKind, kind);
    QFETCH(SecurityDescriptor, descriptor);
    QFETCH(QStringList, texts);
    OneRow fixture(kind);

    FillRow(kind, *fixture.row, descriptor);

    QAbstractItemModel const& model = *fixture.model;
    QCOMPARE(model.index(0, 0).data().toString(), QString("Lee, Ann B."));
    QStringList shown;
    for (int column = HoursColumn(kind); column < model.columnCount(); ++column) {
        const QVariant text = model.index(0, column).data();
        // Checks the type as well, since toString would turn an invalid variant into the same
        // empty text and hide a cell that was never filled.
        QCOMPARE(text.userType(), int(QMetaType::QString));
        shown << text.toString();
    }
    QCOMPARE(shown, texts);
}

void TestKeyringItemModels::versionShowsThePinnedRevisionOnly_data()
{
    // A null QString stands for an absent field, which isNull tells apart from an empty one.
    QTest::addColumn<QString>("revision"); // null: absent
    QTest::addColumn<QString>("text");

    QTest::newRow("pinned") << QString(PinnedRevision) << "2019-05-01 13:45:00.123456";
    QTest::newRow("current version") << QString(CurrentVersion) << "";
    QTest::newRow("absent") << QString() << "";
}

void TestKeyringItemModels::versionShowsThePinnedRevisionOnly()
{
    QFETCH(QString, revision);
    QFETCH(QString, text);
    OneRow fixture(DocumentKind);
    // Owns the bytes that constData points to, so it must live until FillRow has returned.
    const QByteArray raw = revision.toUtf8();

    FillRow(DocumentKind, *fixture.row, FullDescriptor(), revision.isNull() ? nullptr : raw.constData());

    const QModelIndex version = fixture.model->index(0, DocumentKeyItemModel::VersionColumn);
    QCOMPARE(version.data().toString(), text);
    // The row keeps the full revision under a role of its own, however much of it the text shows:
    // all twelve digits for the pinned one, and the far date where the cell is empty. An absent
    // revision reads as an empty string.
    QCOMPARE(version.data(DocumentKeyItemModel::DocumentRevisionRole).toString(),
             revision.isNull() ? QString("") : revision);
    QCOMPARE(int(fixture.model->flags(version)), TextFlags);
}

void TestKeyringItemModels::rowShowsTheKeyBoxes_data()
{
    QTest::addColumn<KeyKind>("kind");
    QTest::addColumn<uint>("active");
    QTest::addColumn<uint>("permissions");

    for (KeyKind kind : {DocumentKind, FolderKind}) {
        char const* name = kind == DocumentKind ? "document" : "folder";
        QTest::addRow("%s, everything", name) << kind << 0xFFFFFu << 0xFFFu;
        QTest::addRow("%s, nothing", name) << kind << 0u << 0u;
        // 0x55555 sets the even bits and 0xAAAAA the odd ones, so the two rows put each box
        // through both states with unlike neighbours, and a mapping that is off by one column
        // fails.
        QTest::addRow("%s, alternate bits", name) << kind << 0x55555u << 0x555u;
        QTest::addRow("%s, other alternate bits", name) << kind << 0xAAAAAu << 0xAAAu;
        // The high bits belong to no box and must not disturb those that do. 0xFFFFE000 starts at
        // bit 13, so the weekdays are ticked and Active and the months are not. 0xFFFFF0C1 has
        // bits 0, 6 and 7, which ticks document rows 0, 7 and 2 and both folder rows.
        QTest::addRow("%s, weekdays and high bits", name) << kind << 0xFFFFE000u << 0xFFFFF0C1u;
    }
}

void TestKeyringItemModels::rowShowsTheKeyBoxes()
{
    QFETCH(KeyKind, kind);
    QFETCH(uint, active);
    QFETCH(uint, permissions);
    OneRow fixture(kind);
    SecurityDescriptor descriptor = FullDescriptor();
    descriptor.set_active(active);
    descriptor.set_permissions(permissions);

    FillRow(kind, *fixture.row, descriptor);

    QAbstractItemModel const& model = *fixture.model;
    for (int bit = 0; bit < 20; ++bit) {
        int const expected = (active >> bit) & 1u ? Ticked : Clear;
        QCOMPARE(model.index(0, ActiveColumn(kind) + bit).data(Qt::CheckStateRole), QVariant(expected));
    }
    QVector<unsigned> const bits = PermissionBits(kind);
    for (int row = 0; row < bits.size(); ++row) {
        int const expected = (permissions >> bits.at(row)) & 1u ? Ticked : Clear;
        QCOMPARE(PermissionIndex(model, 0, row).data(Qt::CheckStateRole), QVariant(expected));
    }
}

void TestKeyringItemModels::keyComesBackFromAnUntouchedRow_data()
{
    QTest::addColumn<KeyKind>("kind");
    QTest::addColumn<uint>("active");
    QTest::addColumn<uint>("permissions");

    for (KeyKind kind : {DocumentKind, FolderKind}) {
        char const* name = kind == DocumentKind ? "document" : "folder";
        // 0x3C is bits 2 to 5 alone: no permission box is ticked, yet the rebuilt key has to carry
        // them.
        QTest::addRow("%s, creator's key with the unshown bits", name) << kind << 0xFFFFFu << 0x3Cu;
        QTest::addRow("%s, every bit", name) << kind << 0xFFFFFFFFu << 0xFFFFFFFFu;
        // 0x1C0B is bits 0, 1, 3, 10, 11 and 12: Active, January, March, October, November and
        // December. 0x701 is bits 0, 8, 9 and 10, of which a folder shows just the first.
        QTest::addRow("%s, some months and permissions", name) << kind << 0x1C0Bu << 0x701u;
        QTest::addRow("%s, nothing", name) << kind << 0u << 0u;
    }
}

void TestKeyringItemModels::keyComesBackFromAnUntouchedRow()
{
    QFETCH(KeyKind, kind);
    QFETCH(uint, active);
    QFETCH(uint, permissions);
    OneRow fixture(kind);
    SecurityDescriptor descriptor = FullDescriptor();
    descriptor.set_active(active);
    descriptor.set_permissions(permissions);

    if (kind == DocumentKind) {
        DocumentKey original = MakeDocumentKey(descriptor);
        original.set_document_key_document_revision(PinnedRevision);
        DocumentKeyItemModel::InitializeTreeItemFromDocumentKey(*fixture.row, original);
        DocumentKey rebuilt;
        DocumentKeyItemModel::InitializeDocumentKeyFromTreeItem(rebuilt, *fixture.row);
        // The serialized bytes also differ when a field is absent in one key and set to its
        // default in the other, so presence is checked along with the values.
        QCOMPARE(rebuilt.SerializeAsString(), original.SerializeAsString());
        QVERIFY(DocumentKeyReader(rebuilt) == DocumentKeyReader(original));
    } else {
        const FolderKey original = MakeFolderKey(descriptor);
        FolderKeyItemModel::InitializeTreeItemFromFolderKey(*fixture.row, original);
        FolderKey rebuilt;
        FolderKeyItemModel::InitializeFolderKeyFromTreeItem(rebuilt, *fixture.row);
        QCOMPARE(rebuilt.SerializeAsString(), original.SerializeAsString());
        QVERIFY(FolderKeyReader(rebuilt) == FolderKeyReader(original));
    }
}

void TestKeyringItemModels::revisionIsKeptAbsentOrAsShown_data()
{
    QTest::addColumn<QString>("stored"); // null: absent
    QTest::addColumn<QString>("shown"); // written into the row after filling; null: left
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("rebuilt");

    QTest::newRow("absent stays absent") << QString() << QString() << false << "";
    QTest::newRow("current version") << QString(CurrentVersion) << QString() << true << CurrentVersion;
    QTest::newRow("pinned") << QString(PinnedRevision) << QString() << true << PinnedRevision;
    // A revision written into the row brings the field into being, though the stored key has none.
    QTest::newRow("absent, then pinned") << QString() << QString(PinnedRevision) << true << PinnedRevision;
    QTest::newRow("pinned, then current")
        << QString(PinnedRevision) << QString(CurrentVersion) << true << CurrentVersion;
}

void TestKeyringItemModels::revisionIsKeptAbsentOrAsShown()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(bool, present);
    QFETCH(QString, rebuilt);
    OneRow fixture(DocumentKind);
    const QByteArray raw = stored.toUtf8();
    FillRow(DocumentKind, *fixture.row, FullDescriptor(), stored.isNull() ? nullptr : raw.constData());
    if (!shown.isNull()) {
        // Writes to the row's revision role without touching the stored key, so the row and its
        // key disagree. The rebuild has to follow the row.
        fixture.row->setData(shown, DocumentKeyItemModel::VersionColumn, DocumentKeyItemModel::DocumentRevisionRole);
    }

    // The empty revision of an unpinned row must not become a present but empty field, which is
    // why presence and value are compared separately below.
    DocumentKey key;
    DocumentKeyItemModel::InitializeDocumentKeyFromTreeItem(key, *fixture.row);

    QCOMPARE(key.has_document_key_document_revision(), present);
    QCOMPARE(QString::fromStdString(key.document_key_document_revision()), rebuilt);
}

void TestKeyringItemModels::tickingABoxChangesOnlyItsBit_data()
{
    // Either column or permissionRow is -1, and the bit that belongs to the unused one is 0, so a
    // single body can check that the other mask did not move.
    QTest::addColumn<KeyKind>("kind");
    QTest::addColumn<int>("column"); // of the key row; -1 for a permission row
    QTest::addColumn<int>("permissionRow"); // -1 for a cell of the key row
    QTest::addColumn<uint>("activeBit");
    QTest::addColumn<uint>("permissionBit");

    for (KeyKind kind : {DocumentKind, FolderKind}) {
        char const* name = kind == DocumentKind ? "document" : "folder";
        int const first = ActiveColumn(kind);
        QTest::addRow("%s, Active", name) << kind << first << -1 << 1u << 0u;
        // Boxes at both ends of the month and weekday runs are picked, as a wrong offset between
        // the runs would show there.
        QTest::addRow("%s, January", name) << kind << first + 1 << -1 << (1u << 1) << 0u;
        QTest::addRow("%s, December", name) << kind << first + 12 << -1 << (1u << 12) << 0u;
        QTest::addRow("%s, Sunday", name) << kind << first + 13 << -1 << (1u << 13) << 0u;
        QTest::addRow("%s, Saturday", name) << kind << first + 19 << -1 << (1u << 19) << 0u;
        QVector<unsigned> const bits = PermissionBits(kind);
        for (int row = 0; row < bits.size(); ++row) {
            // The tag carries the row number while the expected bit comes from PermissionBits:
            // document row 7 expects 1 << 6 = 0x40.
            QTest::addRow("%s, permission row %d", name, row) << kind << -1 << row << 0u << (1u << bits.at(row));
        }
    }
}

void TestKeyringItemModels::tickingABoxChangesOnlyItsBit()
{
    QFETCH(KeyKind, kind);
    QFETCH(int, column);
    QFETCH(int, permissionRow);
    QFETCH(uint, activeBit);
    QFETCH(uint, permissionBit);
    OneRow fixture(kind);
    QAbstractItemModel& model = *fixture.model;
    // Taken once and used after several fillings, which is valid because filling changes the
    // contents of the row and not its place in the model.
    const QModelIndex box = permissionRow < 0 ? model.index(0, column) : PermissionIndex(model, 0, permissionRow);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Runs once without and once with the permissions that have no row, to show that a tick
    // neither drops nor adds them.
    for (uint unshown : {0x00u, 0x3Cu}) {
        const SecurityDescriptor cleared = [unshown]() {
            SecurityDescriptor descriptor = FullDescriptor();
            descriptor.set_active(0);
            descriptor.set_permissions(unshown);
            return descriptor;
        }();
        FillRow(kind, *fixture.row, cleared);
        // Leaves just the signals of the tick itself to be counted.
        changed.clear();
        QVERIFY(RowShowsStoredKey(kind, *fixture.row));

        QVERIFY(model.setData(box, Ticked, Qt::CheckStateRole));
        QVERIFY(!RowShowsStoredKey(kind, *fixture.row));

        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), box);
        const SecurityDescriptor ticked = RebuiltDescriptor(kind, *fixture.row);
        QCOMPARE(ticked.active(), activeBit);
        // For the print row, bit 11, with the unshown bits set this expects 0x800 | 0x3C = 0x83C.
        QCOMPARE(ticked.permissions(), permissionBit | unshown);
        // The stored key changes only when the row is filled again.
        QCOMPARE(StoredDescriptor(kind, *fixture.row).SerializeAsString(), cleared.SerializeAsString());

        // And back: clearing the box from a key that grants everything.
        SecurityDescriptor full = FullDescriptor();
        full.set_active(0xFFFFF);
        full.set_permissions(0xFFF);
        FillRow(kind, *fixture.row, full);
        QVERIFY(model.setData(box, Clear, Qt::CheckStateRole));
        const SecurityDescriptor unticked = RebuiltDescriptor(kind, *fixture.row);
        QCOMPARE(unticked.active(), 0xFFFFFu & ~activeBit);
        // For the same row this expects 0xFFF & ~0x800 = 0x7FF, so the bits without a row stay set
        // here too.
        QCOMPARE(unticked.permissions(), 0xFFFu & ~permissionBit);
        QVERIFY(!RowShowsStoredKey(kind, *fixture.row));
        // Ticking the box again makes the row equal to its stored key: modified is judged by
        // comparing contents, not by remembering that a box was touched.
        QVERIFY(model.setData(box, Ticked, Qt::CheckStateRole));
        QVERIFY(RowShowsStoredKey(kind, *fixture.row));
    }
}

void TestKeyringItemModels::spaceInATreeViewTogglesABox_data()
{
    QTest::addColumn<KeyKind>("kind");
    QTest::addColumn<int>("column"); // of the key row; -1 for a permission row
    QTest::addColumn<int>("permissionRow"); // -1 for a cell of the key row
    QTest::addColumn<uint>("activeBit");
    QTest::addColumn<uint>("permissionBit");

    QTest::newRow("document, March") << DocumentKind << int(DocumentKeyItemModel::MarchColumn) << -1 << (1u << 3) << 0u;
    // Row 6 of the document permissions is bit 11, as PermissionBits has it; row 1 of a folder is
    // bit 6.
    QTest::newRow("document, print permission") << DocumentKind << -1 << 6 << 0u << (1u << 11);
    QTest::newRow("folder, Active") << FolderKind << int(FolderKeyItemModel::ActiveColumn) << -1 << 1u << 0u;
    QTest::newRow("folder, search permission") << FolderKind << -1 << 1 << 0u << (1u << 6);
}

// A box toggled by keyboard reaches the model as a click does: through
// setData, with its dataChanged.
void TestKeyringItemModels::spaceInATreeViewTogglesABox()
{
    QFETCH(KeyKind, kind);
    QFETCH(int, column);
    QFETCH(int, permissionRow);
    QFETCH(uint, activeBit);
    QFETCH(uint, permissionBit);
    OneRow fixture(kind);
    SecurityDescriptor cleared = FullDescriptor();
    cleared.set_active(0);
    cleared.set_permissions(0);
    FillRow(kind, *fixture.row, cleared);
    // Declared after the fixture and so destroyed before it, which keeps the view from outliving
    // the model it shows.
    QTreeView view;
    view.setModel(fixture.model.get());
    // Permission rows lie two levels below the key row and have to be expanded before they can be
    // the current item on screen.
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QModelIndex box =
        permissionRow < 0 ? fixture.model->index(0, column) : PermissionIndex(*fixture.model, 0, permissionRow);
    // Space acts on the current cell, so the box has to be made current first.
    view.setCurrentIndex(box);
    QSignalSpy changed(fixture.model.get(), &QAbstractItemModel::dataChanged);

    QTest::keyClick(view.viewport(), Qt::Key_Space);

    // One key press must give one dataChanged for exactly this cell; a second would mean that the
    // toggle also wrote somewhere else.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), box);
    QCOMPARE(box.data(Qt::CheckStateRole), QVariant(Ticked));
    const SecurityDescriptor ticked = RebuiltDescriptor(kind, *fixture.row);
    QCOMPARE(ticked.active(), activeBit);
    QCOMPARE(ticked.permissions(), permissionBit);
    QVERIFY(!RowShowsStoredKey(kind, *fixture.row));

    // The second press clears the box again, and the row once more counts as unmodified.
    QTest::keyClick(view.viewport(), Qt::Key_Space);
    QCOMPARE(box.data(Qt::CheckStateRole), QVariant(Clear));
    QVERIFY(RowShowsStoredKey(kind, *fixture.row));
}

void TestKeyringItemModels::textCellsCannotBeTicked_data()
{
    QTest::addColumn<KeyKind>("kind");
    // The "Permissions" row has no bit of its own, though it stands directly above rows that do,
    // so it is tested along with the text columns.
    QTest::addColumn<int>("column"); // of the key row; -1 for the "Permissions" row

    QTest::newRow("document, User") << DocumentKind << int(DocumentKeyItemModel::UserColumn);
    QTest::newRow("document, Version") << DocumentKind << int(DocumentKeyItemModel::VersionColumn);
    QTest::newRow("document, Expiration") << DocumentKind << int(DocumentKeyItemModel::ExpirationColumn);
    QTest::newRow("document, Permissions row") << DocumentKind << -1;
    QTest::newRow("folder, Hours") << FolderKind << int(FolderKeyItemModel::HoursColumn);
    QTest::newRow("folder, Permissions row") << FolderKind << -1;
}

void TestKeyringItemModels::textCellsCannotBeTicked()
{
    QFETCH(KeyKind, kind);
    QFETCH(int, column);
    OneRow fixture(kind);
    FillRow(kind, *fixture.row, FullDescriptor());
    QTreeView view;
    view.setModel(fixture.model.get());
    view.expandAll();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QModelIndex cell =
        column < 0 ? fixture.model->index(0, 0, fixture.model->index(0, 0)) : fixture.model->index(0, column);
    view.setCurrentIndex(cell);
    QSignalSpy changed(fixture.model.get(), &QAbstractItemModel::dataChanged);

    QTest::keyClick(view.viewport(), Qt::Key_Space);
    // Double clicking is a default edit trigger of item views. On a cell without the editable flag
    // it must leave the data alone.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());

    QCOMPARE(changed.count(), 0);
    // An attempt to toggle must not leave a check state behind either, since a view would then
    // draw a box in the text cell.
    QVERIFY(!cell.data(Qt::CheckStateRole).isValid());
    QVERIFY(RowShowsStoredKey(kind, *fixture.row));
}

void TestKeyringItemModels::fillingAgainLeavesOneValuePerCell_data()
{
    addKinds();
}

void TestKeyringItemModels::fillingAgainLeavesOneValuePerCell()
{
    QFETCH(KeyKind, kind);
    OneRow fixture(kind);
    FillRow(kind, *fixture.row, FullDescriptor(), PinnedRevision);
    // Counts the stored pairs for each column. A filling that appended values instead of replacing
    // them would still read correctly in places, but the lists would grow.
    QVector<int> pairsPerColumn;
    for (DatumList const& list : fixture.row->getDatumLists()) {
        pairsPerColumn << list.size();
    }
    // The data of the row as a whole, where the key is stored, is counted apart from that of its
    // columns.
    int const rowPairs = fixture.row->getDatumList().size();

    SecurityDescriptor second = FullDescriptor();
    // 0x2 is January without Active, and 0x1 is the first permission row alone. Both differ from
    // the first filling, so a leftover box state would be seen.
    second.set_active(0x2);
    second.set_permissions(0x1);
    second.set_active_region("Asia/Tokyo");
    second.set_session_duration(3600);
    FillRow(kind, *fixture.row, second, CurrentVersion);

    QVector<int> pairsAfter;
    for (DatumList const& list : fixture.row->getDatumLists()) {
        pairsAfter << list.size();
    }
    QCOMPARE(pairsAfter, pairsPerColumn);
    QCOMPARE(fixture.row->getDatumList().size(), rowPairs);
    QAbstractItemModel const& model = *fixture.model;
    QCOMPARE(model.index(0, HoursColumn(kind) + 1).data().toString(), QString("Asia/Tokyo"));
    // 3600 seconds also covers the singular form of the duration text.
    QCOMPARE(model.index(0, HoursColumn(kind) + 2).data().toString(), QString("1 hour"));
    QCOMPARE(model.index(0, ActiveColumn(kind)).data(Qt::CheckStateRole), QVariant(Clear));
    QCOMPARE(model.index(0, ActiveColumn(kind) + 1).data(Qt::CheckStateRole), QVariant(Ticked));
    QCOMPARE(PermissionIndex(model, 0, 0).data(Qt::CheckStateRole), QVariant(Ticked));
    QCOMPARE(PermissionIndex(model, 0, 1).data(Qt::CheckStateRole), QVariant(Clear));
    QCOMPARE(StoredDescriptor(kind, *fixture.row).active_region(), std::string("Asia/Tokyo"));
    if (kind == DocumentKind) {
        QCOMPARE(model.index(0, DocumentKeyItemModel::VersionColumn).data().toString(), QString());
    }
}

void TestKeyringItemModels::windowsFillingLeavesTheRowsAsAnyFilling_data()
{
    addKinds();
}

// A window fills a keyring's rows through its model, which shares lists
// among them; each row holds what any filling gives it, also after the user
// ticks a box and after the row is filled again.
void TestKeyringItemModels::windowsFillingLeavesTheRowsAsAnyFilling()
{
    QFETCH(KeyKind, kind);
    // Rows 0 and 3 have mostly equal contents, row 1 differs in boxes and region, and row 2 has
    // nothing set, so the filling meets both repeated and changing values.
    std::vector<SecurityDescriptor> descriptors{FullDescriptor(), FullDescriptor(), SecurityDescriptor(),
                                                FullDescriptor()};
    // Clears bits 0 and 13, the Active and Sunday boxes. The permissions 0x5 below are bit 0,
    // which is shown, and bit 2, which is not.
    descriptors[1].set_active(0xFFFFF & ~0x2001u);
    descriptors[1].set_permissions(0x5);
    descriptors[1].set_active_region("Asia/Tokyo");
    descriptors[3].set_active_from("00:00:00");
    descriptors[3].set_active_to("00:00:00");
    // Covers a pinned, an absent and a present but empty revision. The folder branches leave these
    // unused.
    char const* const revisions[] = {PinnedRevision, nullptr, "", PinnedRevision};
    std::unique_ptr<AbstractItemModel> const filled = MakeModel(kind);
    std::unique_ptr<AbstractItemModel> const windows = MakeModel(kind);
    int const rows = int(descriptors.size());
    filled->insertRows(0, rows);
    windows->insertRows(0, rows);
    for (int row = 0; row < rows; ++row) {
        FillRow(kind, *filled->invisibleRootItem()->getChild(row), descriptors[std::size_t(row)], revisions[row]);
        if (kind == DocumentKind) {
            DocumentKey key = MakeDocumentKey(descriptors[std::size_t(row)]);
            if (revisions[row] != nullptr) {
                key.set_document_key_document_revision(revisions[row]);
            }
            // The cast holds because MakeModel built this model from the same kind. The key is
            // moved in, so it must not be relied on afterwards except to show that it was taken.
            static_cast<DocumentKeyItemModel&>(*windows).fillRow(row, std::move(key));
            // An empty key after the call proves that fillRow took the contents over and did not
            // leave them behind as a copy.
            QCOMPARE(key.ByteSizeLong(), std::size_t(0));
        } else {
            static_cast<FolderKeyItemModel&>(*windows).fillRow(row, MakeFolderKey(descriptors[std::size_t(row)]));
        }
    }
    for (AbstractItemModel* const model : {filled.get(), windows.get()}) {
        // The user ticks boxes of the first row; the second is filled anew.
        QVERIFY(model->setData(model->index(0, ActiveColumn(kind) + 3), int(Qt::Unchecked), Qt::CheckStateRole));
        // Writes to row 0 after lists may have been shared with other rows. If a write went
        // through to a shared list, the comparison or the last two checks would find it in another
        // row.
        QVERIFY(model->setData(PermissionIndex(*model, 0, 1), int(Qt::Unchecked), Qt::CheckStateRole));
        FillRow(kind, *model->invisibleRootItem()->getChild(1), FullDescriptor(), PinnedRevision);
    }
    for (int row = 0; row < rows; ++row) {
        // Compares the whole description of each row, so differences outside the cells that this
        // test reads by hand are found as well.
        QCOMPARE(itemdescription::Described(*windows->invisibleRootItem()->getChild(row)),
                 itemdescription::Described(*filled->invisibleRootItem()->getChild(row)));
    }
    // The other rows still show their own keys.
    QCOMPARE(windows->index(2, HoursColumn(kind) + 1).data().toString(), QString());
    // Checked against a fixed text too, because two models that went wrong in the same way would
    // still match each other.
    QCOMPARE(windows->index(3, HoursColumn(kind) + 1).data().toString(), QString("Europe/Paris"));
}

void TestKeyringItemModels::rowDataThatIsNoKeyRebuildsAnEmptyKey_data()
{
    addKinds();
}

void TestKeyringItemModels::rowDataThatIsNoKeyRebuildsAnEmptyKey()
{
    QFETCH(KeyKind, kind);
    OneRow fixture(kind);
    FillRow(kind, *fixture.row, FullDescriptor());
    // The wrong kind of record, then a text, under the key's role.
    int const role = kind == DocumentKind ? DocumentKeyRole : FolderKeyRole;
    for (QVariant const& wrong : {kind == DocumentKind ? QVariant::fromValue(MakeFolderKey(FullDescriptor()))
                                                       : QVariant::fromValue(MakeDocumentKey(FullDescriptor())),
                                  QVariant(QString("not a key"))}) {
        // Replaces the stored key alone; the cells keep the box states from the filling above.
        fixture.row->setData(wrong, role);
        if (kind == DocumentKind) {
            DocumentKey key;
            DocumentKeyItemModel::InitializeDocumentKeyFromTreeItem(key, *fixture.row);
            QVERIFY(!key.has_document_key_user_id());
            QVERIFY(!key.has_document_key_description());
        } else {
            FolderKey key;
            FolderKeyItemModel::InitializeFolderKeyFromTreeItem(key, *fixture.row);
            QVERIFY(!key.has_folder_key_user_id());
        }
        // What the boxes show still comes back.
        const SecurityDescriptor rebuilt = RebuiltDescriptor(kind, *fixture.row);
        // The boxes are read from the cells and so do not depend on the stored key. The region is
        // taken from that key and is absent here, although its cell still shows a text.
        QCOMPARE(rebuilt.active(), 0xFFFFFu);
        QVERIFY(!rebuilt.has_active_region());
    }
}

void TestKeyringItemModels::sortingKeepsTheInsertionOrder_data()
{
    addKinds();
}

void TestKeyringItemModels::sortingKeepsTheInsertionOrder()
{
    QFETCH(KeyKind, kind);
    auto const model = MakeModel(kind);
    // Neither ascending nor descending, so a sort by region in either direction would change the
    // order.
    const QStringList regions = {"b", "c", "a"};
    for (QString const& region : regions) {
        int const row = model->rowCount();
        model->insertRows(row, 1);
        SecurityDescriptor descriptor = FullDescriptor();
        descriptor.set_active_region(region.toStdString());
        FillRow(kind, *model->invisibleRootItem()->getChild(row), descriptor);
    }
    // An unchanged order alone would not rule out a sort that announces a new layout and upsets
    // the views' indexes, so the signal is counted as well.
    QSignalSpy aboutToChange(model.get(), &QAbstractItemModel::layoutAboutToBeChanged);

    model->sort(HoursColumn(kind) + 1, Qt::AscendingOrder);
    // The rows all show the same user, so a stable sort here could not be told from none by the
    // order; the signal count covers this call.
    model->sort(0, Qt::DescendingOrder);

    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row) {
        shown << model->index(row, HoursColumn(kind) + 1).data().toString();
    }
    QCOMPARE(shown, regions);
    QCOMPARE(aboutToChange.count(), 0);
}

void TestKeyringItemModels::passesTheModelTesterThroughAWindowsWork_data()
{
    addKinds();
}

void TestKeyringItemModels::passesTheModelTesterThroughAWindowsWork()
{
    QFETCH(KeyKind, kind);
    auto const model = MakeModel(kind);
    // Checks the model's structure each time the model reports a change, and reports faults as
    // test failures. It is declared after the model and so goes first.
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    for (int row = 0; row < 4; ++row) {
        // Appends at the end, so the new row's number equals the loop counter and getChild(row)
        // finds it.
        model->insertRows(model->rowCount(), 1);
        TreeItem* item = model->invisibleRootItem()->getChild(row);
        FillRow(kind, *item, FullDescriptor(), PinnedRevision);
        // What the windows add to the user cell.
        item->setData(QIcon(), 0, Qt::DecorationRole);
        item->setData(QColor(128, 128, 128, 255), 0, Qt::ForegroundRole);
        // Called after the last write to the row, so that whoever listens reads the finished
        // contents.
        model->notifyRowChanged(row);
    }
    // From here on rows are changed, removed and inserted in turn: four rows become three, then
    // four again, then none, which takes the tester through the empty model as well.
    model->setData(model->index(1, ActiveColumn(kind) + 3), Clear, Qt::CheckStateRole);
    model->setData(PermissionIndex(*model, 2, 1), Clear, Qt::CheckStateRole);
    model->removeRows(1, 1);
    model->insertRows(0, 1);
    model->removeRows(0, model->rowCount());
    // The tester records a failure without leaving this function, so the result is asked for once
    // the work is done.
    QVERIFY(!QTest::currentTestFailed());
}

// Supplies main with the application object that the tree view tests need. The moc output is
// included after it because the class with Q_OBJECT is defined in a source file rather than a
// header.
QTEST_MAIN(TestKeyringItemModels)
#include "tst_keyringitemmodels.moc"
