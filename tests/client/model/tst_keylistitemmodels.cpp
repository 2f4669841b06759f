/*
 * Fills the document key and folder key models from key records and compares what the rows show,
 * permit and give back. Two builders make keys that are usable at a fixed moment, and each test
 * alters the parts it is about before a row is filled from the result. Clock, time zone and
 * translated texts are shared by the whole process and set once before the first test, because
 * usability and cell texts depend on them. The last part compares the order of the models' own
 * sorting proxy with that of Qt's plain one.
 */
#include "support/itemdescription.h"
#include "support/keytesting.h"

#include "model/documentkeysitemmodel.h"
#include "model/folderkeysitemmodel.h"
#include "model/treeitem.h"

#include "core/lib/timezonedatabase.h"
#include "core/proxy/documentkeyvalidator.h"
#include "core/proxy/documentkeywriter.h"
#include "core/proxy/folderkeywriter.h"
#include "core/proxy/keyclock.h"
#include "gui/lib/itemdata.h"
#include "resources/data/dataresources.h"
#include "resources/translations/translations.h"

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QTranslator>
#include <QtTest>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

const std::uint32_t UserId = 100001;
// The flags of a row that can be chosen, and also those of the "Permissions" row. There is neither
// a checkable nor an editable bit in them.
constexpr Qt::ItemFlags Usable = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

// Builds a key that can be used at the fixed time. It has no revision, so its version cell is
// empty; pass another creation date to control the sort order, or "" for an empty cell.
DocumentKey MakeDocumentKey(std::uint32_t documentId, char const* created = "2026-07-01 09:15:00.000000000000")
{
    DocumentKey key;
    *key.mutable_document_key_security_descriptor() = keytesting::UsableDescriptor();
    // The writer works on `key` itself, so its setters and the direct ones below fill the same
    // record and nothing has to be copied back.
    DocumentKeyWriter writer(key);
    writer.setDocumentId(documentId);
    writer.setUserId(UserId);
    // The number becomes part of the name, so 7 gives "Plan 7" and the order of rows can be read
    // from their texts.
    writer.setDocumentName("Plan " + std::to_string(documentId));
    key.set_document_key_user_first_name("Ann");
    key.set_document_key_user_middle_name("B.");
    key.set_document_key_user_last_name("Lee");
    key.set_document_key_creation_date(created);
    return key;
}

// Folder counterpart of the builder above. It sets no middle name, so the owner reads "Lee, Ann",
// without the "B." of the document keys.
FolderKey MakeFolderKey(std::uint32_t folderId)
{
    FolderKey key;
    *key.mutable_folder_key_security_descriptor() = keytesting::UsableDescriptor();
    FolderKeyWriter writer(key);
    writer.setFolderId(folderId);
    writer.setUserId(UserId);
    writer.setFolderName("Shared");
    key.set_folder_key_user_first_name("Ann");
    key.set_folder_key_user_last_name("Lee");
    key.set_folder_key_creation_date("2026-07-01 09:15:00.000000000000");
    return key;
}

using KeyChange = std::function<void(SecurityDescriptor&)>;

// A key model under Qt's model tester, filled as the key list windows fill
// it: the rows first, then each row from its key.
template <typename Model>
struct Tested
{
    // The order of these two members matters. The tester needs a finished model when it is
    // constructed, and as the later member it is destroyed first, so it never watches a dead
    // model.
    Model model{nullptr};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};

    // The filler comes in as a function pointer, which lets one template serve both record types.
    template <typename Record>
    void append(Record const& key, void (*fill)(TreeItem&, Record const&))
    {
        int const row = model.rowCount();
        // The row must exist before it can be filled, since the filler writes into the item that
        // getChild(row) returns.
        model.insertRows(row, 1);
        fill(*model.invisibleRootItem()->getChild(row), key);
    }

    // Reaches top-level cells only; use permission() for the check-box rows below them.
    QVariant cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return model.data(model.index(row, column), role);
    }

    // Goes from the key row to its only child, "Permissions", and then to the row asked for,
    // through column 0 each time.
    QModelIndex permission(int row, int index) const
    {
        return model.index(index, 0, model.index(0, 0, model.index(row, 0)));
    }
};

template <typename Model>
void AppendDocumentKey(Tested<Model>& tested, DocumentKey const& key)
{
    tested.append(key, &DocumentKeysItemModel::InitializeTreeItemFromDocumentKey);
}

// Works on a source model and on a proxy alike, and for any parent. A cell without data adds an
// empty string, so the list is as long as the parent has rows.
QStringList Texts(QAbstractItemModel const& model, QModelIndex const& parent, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        texts << model.index(row, column, parent).data().toString();
    }
    return texts;
}

// The source rows of the proxy's top-level rows, in the proxy's order.
QList<int> SourceRows(QAbstractProxyModel const& proxy)
{
    // Rows are identified by their source position, because keys that tie in a column could not be
    // told apart by their texts.
    QList<int> rows;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        rows << proxy.mapToSource(proxy.index(row, 0)).row();
    }
    return rows;
}

// Keys whose cells tie, differ only in case or by a letter outside ASCII,
// or are empty, in every column somewhere.
std::vector<DocumentKey> KeysToSort()
{
    // Number 2 is used twice, so two rows tie as "Plan 2". One creation date is missing, and the
    // others lie in 2025, 2026 and 2027.
    std::vector<DocumentKey> keys{MakeDocumentKey(1), MakeDocumentKey(2, "2025-01-01 09:15:00.000000000000"),
                                  MakeDocumentKey(3), MakeDocumentKey(2, ""),
                                  MakeDocumentKey(5), MakeDocumentKey(6, "2027-02-03 00:00:00.000000000000")};
    keys[1].set_document_key_document_revision("2025-01-02 03:04:05.123456789012");
    // The reference points into a vector element. It stays valid because the vector does not grow
    // again in this function.
    SecurityDescriptor& restricted = *keys[1].mutable_document_key_security_descriptor();
    restricted.set_active_region("Europe/Berlin");
    restricted.set_active_from("08:00:00");
    restricted.set_active_to("18:00:00");
    restricted.set_session_duration(1800);
    // A small first letter puts this name apart from the "Plan" names by case alone, as "lee" does
    // among the owners. The O with two dots tests a letter outside ASCII.
    keys[2].set_document_key_document_name("plan 3");
    keys[2].set_document_key_user_last_name("\u00d6berg");
    keys[2].mutable_document_key_security_descriptor()->clear_expiration_date();
    keys[2].mutable_document_key_security_descriptor()->set_session_duration(3600);
    keys[3].set_document_key_user_last_name("Adams");
    // The mask takes one bit out of the twenty, 0xFFFFF becoming 0xFFF7F, and so leaves this row's
    // July box empty.
    keys[3].mutable_document_key_security_descriptor()->set_active(0xFFFFF & ~0x80u);
    keys[4].set_document_key_document_name("Zed");
    keys[4].set_document_key_user_last_name("lee");
    keys[4].set_document_key_document_revision("2024-11-30 23:59:59.000000000000");
    keys[5].mutable_document_key_security_descriptor()->set_expiration_date("2030-01-01 00:00:00.000000000000");
    return keys;
}

} // namespace

// The tables carry the changes as callable values, which needs the function type declared to the
// meta-type system at global scope.
Q_DECLARE_METATYPE(KeyChange)

// The read-only models of the keys granted to the user: what each row shows,
// which rows may be chosen, and the order the windows' proxy gives them.
class TestKeyListItemModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void headers_data();
    void headers();
    void rowShowsTheKey();
    void boxesFollowTheActiveWord();
    void permissionRowsInOrder();
    void versionText_data();
    void versionText();
    void absentDatesLeaveEmptyCells();
    void onlyUsableKeysCanBeChosen_data();
    void onlyUsableKeysCanBeChosen();
    void nothingCanBeTickedOrEdited();
    void fillingAgainNeverTakesUsabilityAway();
    void windowsFillingLeavesTheRowsAsAnyFilling();
    void rowGivesBackItsKey();
    void proxySortsNewestFirstKeepingPermissions();
    void proxySortsEveryColumnAsTheToolkitsProxy_data();
    void proxySortsEveryColumnAsTheToolkitsProxy();
    void folderKeys();

private:
    // A member and not a local of initTestCase, so that the translator lives as long as the tests
    // that read translated texts.
    QTranslator m_translator;
};

// Runs once, before the first test. A failed step here makes Qt Test skip the tests, so none of
// them runs with half of the surroundings in place.
void TestKeyListItemModels::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
    RegisterRecordTypes();
    // Loaded before any key is judged, because the hours of a key can be given in a named region
    // such as Europe/Berlin.
    QVERIFY(resources::LoadTimeZoneDatabase());
    // Makes local time equal to UTC wherever the tests run. The C library takes up the changed
    // variable when tzset() is called, so the two lines belong together.
    qputenv("TZ", "UTC0");
    tzset();
    // Stops the clock at one moment. With a running clock the expiry dates, months and weekdays in
    // the tables would give different answers on different days.
    KeyClock::setUniversalTime(boost::posix_time::time_from_string(keytesting::Now));
}

void TestKeyListItemModels::cleanupTestCase()
{
    // The fixed time is held outside this object, so it has to be given up explicitly.
    KeyClock::useSystemClock();
}

void TestKeyListItemModels::headers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("expected");

    // Both lists end in the same 25 columns. With three columns in front the document list has 28,
    // and with two the folder list has 27, so a shared heading stands one column further left
    // there.
    QStringList const descriptor{"Active", "January",  "February",  "March",     "April",    "May",      "June",
                                 "July",   "August",   "September", "October",   "November", "December", "Sunday",
                                 "Monday", "Tuesday",  "Wednesday", "Thursday",  "Friday",   "Saturday", "Hours",
                                 "Region", "Duration", "Created",   "Expiration"};
    QTest::newRow("document keys") << 0 << QStringList{"Document", "Owner", "Version"} + descriptor;
    QTest::newRow("folder keys") << 1 << QStringList{"Folder", "Owner"} + descriptor;
}

void TestKeyListItemModels::headers()
{
    QFETCH(int, kind);
    QFETCH(QStringList, expected);

    // Both branches are converted to the base pointer explicitly, since a conditional expression
    // needs one common type and the two models are unrelated to each other.
    std::unique_ptr<QAbstractItemModel> const model = kind == 0
        ? std::unique_ptr<QAbstractItemModel>(std::make_unique<DocumentKeysItemModel>(nullptr))
        : std::unique_ptr<QAbstractItemModel>(std::make_unique<FolderKeysItemModel>(nullptr));
    QStringList headers;
    for (int section = 0; section < model->columnCount(); ++section) {
        headers << model->headerData(section, Qt::Horizontal).toString();
    }
    QCOMPARE(headers, expected);
    // Ties the enumerators to the header, so a column added to only one of them is noticed here.
    QCOMPARE(model->columnCount(),
             kind == 0 ? int(DocumentKeysItemModel::ColumnCount) : int(FolderKeysItemModel::ColumnCount));
}

void TestKeyListItemModels::rowShowsTheKey()
{
    DocumentKey key = MakeDocumentKey(7);
    // Refers to the descriptor inside the key, so the lines below change the key itself. They come
    // before the row is filled, because a row takes its contents at filling and does not follow
    // the record afterwards.
    SecurityDescriptor& descriptor = *key.mutable_document_key_security_descriptor();
    descriptor.set_active_from("08:00:00");
    descriptor.set_active_to("17:00:00");
    descriptor.set_active_region("Europe/Berlin");
    descriptor.set_session_duration(5400);
    descriptor.set_expiration_date("2031-05-01 00:00:00.000000000000");

    Tested<DocumentKeysItemModel> tested;
    AppendDocumentKey(tested, key);
    QStringList shown;
    for (int column :
         {DocumentKeysItemModel::DocumentColumn, DocumentKeysItemModel::OwnerColumn, DocumentKeysItemModel::HoursColumn,
          DocumentKeysItemModel::RegionColumn, DocumentKeysItemModel::DurationColumn,
          DocumentKeysItemModel::CreatedColumn, DocumentKeysItemModel::ExpirationColumn}) {
        shown << tested.cell(0, column).toString();
    }
    // The cells are texts made for reading: 5400 seconds become "90 minutes", 17:00:00 becomes
    // "05:00 PM", and both dates lose their time of day.
    QCOMPARE(shown,
             (QStringList{"Plan 7", "Lee, Ann B.", "08:00 AM - 05:00 PM", "Europe/Berlin", "90 minutes", "2026-07-01",
                          "2031-05-01"}));
    // An invalid value means that the cell has no box at all, which is different from an unchecked
    // one.
    QCOMPARE(tested.cell(0, 0, Qt::CheckStateRole), QVariant());
    QCOMPARE(tested.model.rowCount(tested.model.index(0, 0)), 1);
    QCOMPARE(tested.model.index(0, 0, tested.model.index(0, 0)).data().toString(), QString("Permissions"));
}

void TestKeyListItemModels::boxesFollowTheActiveWord()
{
    // Active, March, October, Monday and Friday.
    DocumentKey key = MakeDocumentKey(7);
    // Bit n of the word belongs to the nth column after "Active". 0x8 is bit 3 and so March,
    // 0x4000 is bit 14, past the twelve months and Sunday, and so Monday.
    key.mutable_document_key_security_descriptor()->set_active(0x1 | 0x8 | 0x400 | 0x4000 | 0x40000);

    Tested<DocumentKeysItemModel> tested;
    AppendDocumentKey(tested, key);
    QList<int> ticked;
    for (int column = 0; column < tested.model.columnCount(); ++column) {
        QVariant const state = tested.cell(0, column, Qt::CheckStateRole);
        // Text columns answer an invalid state and are passed over. Where there is a state, it
        // must be fully checked or unchecked, never partial.
        if (state.isValid()) {
            QVERIFY(state == QVariant(int(Qt::Checked)) || state == QVariant(int(Qt::Unchecked)));
        }
        if (state == QVariant(int(Qt::Checked))) {
            ticked << column;
        }
    }
    QCOMPARE(ticked,
             (QList<int>{DocumentKeysItemModel::ActiveColumn, DocumentKeysItemModel::MarchColumn,
                         DocumentKeysItemModel::OctoberColumn, DocumentKeysItemModel::MondayColumn,
                         DocumentKeysItemModel::FridayColumn}));
    // Every box of the row is there, ticked or not.
    for (int column = DocumentKeysItemModel::ActiveColumn; column <= DocumentKeysItemModel::SaturdayColumn; ++column) {
        QVERIFY(tested.cell(0, column, Qt::CheckStateRole).isValid());
    }
}

void TestKeyListItemModels::permissionRowsInOrder()
{
    // View, copy from the clipboard, export to PDF and search only.
    DocumentKey key = MakeDocumentKey(7);
    // The rows do not follow the order of the bits: 0x40 ticks the last row, "searched", while the
    // higher 0x400 ticks the sixth, the PDF export. A new permission therefore needs its row
    // placed on purpose.
    key.mutable_document_key_security_descriptor()->set_permissions(0x1 | 0x80 | 0x400 | 0x40);

    Tested<DocumentKeysItemModel> tested;
    AppendDocumentKey(tested, key);
    QModelIndex const permissions = tested.model.index(0, 0, tested.model.index(0, 0));
    QCOMPARE(Texts(tested.model, permissions, 0),
             (QStringList{"Allow the contents of the document to be viewed",
                          "Allow the contents of the document to be updated",
                          "Allow the contents of the document to be copied from the clipboard",
                          "Allow the contents of the document to be copied to the clipboard",
                          "Allow the contents of the document to be exported to a text file",
                          "Allow the contents of the document to be exported to a PDF file",
                          "Allow the contents of the document to be printed",
                          "Allow the contents of the document to be searched"}));
    QList<int> states;
    for (int row = 0; row < 8; ++row) {
        states << tested.permission(0, row).data(Qt::CheckStateRole).toInt();
    }
    QCOMPARE(states,
             (QList<int>{Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Unchecked, Qt::Checked,
                         Qt::Unchecked, Qt::Checked}));
}

void TestKeyListItemModels::versionText_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("shown");

    // The far-off date marks a key that follows the current version. It is shown as an empty cell,
    // just like a key without any revision.
    QTest::newRow("current version") << true << "9999-12-31 00:00:00.000000000000"
                                     << "";
    QTest::newRow("no revision") << false << ""
                                 << "";
    // A pinned revision is shown with six of its twelve fractional digits; the rest is cut off.
    QTest::newRow("pinned revision") << true << "2026-06-30 18:00:00.123456789012"
                                     << "2026-06-30 18:00:00.123456";
}

void TestKeyListItemModels::versionText()
{
    QFETCH(bool, present);
    QFETCH(QString, revision);
    QFETCH(QString, shown);

    DocumentKey key = MakeDocumentKey(7);
    // A field set to an empty text is not the same as a field never set, so the setter is left out
    // entirely for the absent case.
    if (present) {
        key.set_document_key_document_revision(revision.toStdString());
    }
    Tested<DocumentKeysItemModel> tested;
    AppendDocumentKey(tested, key);
    QCOMPARE(tested.cell(0, DocumentKeysItemModel::VersionColumn).toString(), shown);
    // The unshortened revision is not kept beside the text under the user role.
    QCOMPARE(tested.cell(0, DocumentKeysItemModel::VersionColumn, Qt::UserRole), QVariant());
}

void TestKeyListItemModels::absentDatesLeaveEmptyCells()
{
    DocumentKey key = MakeDocumentKey(7);
    // One date is missing and the other is present but unreadable. Both end as an empty cell, and
    // neither keeps the rest of the row from being filled.
    key.clear_document_key_creation_date();
    key.mutable_document_key_security_descriptor()->set_expiration_date("not a date");

    Tested<DocumentKeysItemModel> tested;
    AppendDocumentKey(tested, key);
    QCOMPARE(tested.cell(0, DocumentKeysItemModel::CreatedColumn).toString(), QString());
    QCOMPARE(tested.cell(0, DocumentKeysItemModel::ExpirationColumn).toString(), QString());
    // The rest of the row is there all the same.
    QCOMPARE(tested.cell(0, DocumentKeysItemModel::OwnerColumn).toString(), QString("Lee, Ann B."));
    QCOMPARE(tested.cell(0, DocumentKeysItemModel::ActiveColumn, Qt::CheckStateRole), QVariant(int(Qt::Checked)));
    // A key whose expiry cannot be read is not used.
    QCOMPARE(tested.model.flags(tested.model.index(0, 0)), Qt::ItemFlags());
}

void TestKeyListItemModels::onlyUsableKeysCanBeChosen_data()
{
    // Each row gives a change to a usable key, the exact set of conditions that must result, and
    // whether the key may still be chosen.
    QTest::addColumn<KeyChange>("change");
    QTest::addColumn<unsigned>("conditions");
    QTest::addColumn<bool>("usable");

    // Now is Wednesday 15 July 2026, noon UTC.
    QTest::newRow("usable") << KeyChange([](SecurityDescriptor&) {}) << 0u << true;
    // A session of 3600 seconds begun at 09:00 is over by 10:00, two hours before the fixed noon.
    // This is the one condition in the table that leaves a key usable.
    QTest::newRow("session elapsed only") << KeyChange([](SecurityDescriptor& descriptor) {
        descriptor.set_session_duration(3600);
        descriptor.set_session_date("2026-07-15 09:00:00");
    }) << unsigned(SessionElapsed) << true;
    // 0xFFFFE has every bit but the lowest, so the months and days are all allowed and only the
    // active mark itself is missing.
    QTest::newRow("not active") << KeyChange([](SecurityDescriptor& descriptor) { descriptor.set_active(0xFFFFE); })
                                << unsigned(NotActive) << false;
    QTest::newRow("not in July") << KeyChange(
        [](SecurityDescriptor& descriptor) { descriptor.set_active(0xFFFFF & ~0x80u); })
                                 << unsigned(NotActiveMonth) << false;
    // 0x10000 is bit 16: after the active bit and twelve months, Sunday is bit 13 and Wednesday
    // bit 16.
    QTest::newRow("not on Wednesdays") << KeyChange([](SecurityDescriptor& descriptor) {
        descriptor.set_active(0xFFFFF & ~0x10000u);
    }) << unsigned(NotActiveDay) << false;
    // Noon UTC in July is 14:00 in Berlin, four hours after the window closes at 10:00.
    QTest::newRow("outside its hours") << KeyChange([](SecurityDescriptor& descriptor) {
        descriptor.set_active_region("Europe/Berlin");
        descriptor.set_active_from("08:00:00");
        descriptor.set_active_to("10:00:00");
    }) << unsigned(NotActiveNow) << false;
    // The date is the midnight at which the current day began, so the key ran out twelve hours
    // before the fixed time.
    QTest::newRow("expired") << KeyChange(
        [](SecurityDescriptor& descriptor) { descriptor.set_expiration_date("2026-07-15 00:00:00.000000000000"); })
                             << unsigned(HasExpiredDate) << false;
    // 0xFFE lacks only the lowest bit, which is the permission to view.
    QTest::newRow("no view permission") << KeyChange([](SecurityDescriptor& descriptor) {
        descriptor.set_permissions(0xFFE);
    }) << unsigned(ViewPermissionDenied) << false;
    // Conditions add up as bits. An elapsed session does no harm alone, but it must not hide the
    // expiry that comes with it.
    QTest::newRow("session elapsed and expired") << KeyChange([](SecurityDescriptor& descriptor) {
        descriptor.set_session_duration(3600);
        descriptor.set_session_date("2026-07-15 09:00:00");
        descriptor.set_expiration_date("2026-07-01 00:00:00.000000000000");
    }) << unsigned(SessionElapsed | HasExpiredDate)
                                                 << false;
}

void TestKeyListItemModels::onlyUsableKeysCanBeChosen()
{
    QFETCH(KeyChange, change);
    QFETCH(unsigned, conditions);
    QFETCH(bool, usable);

    DocumentKey key = MakeDocumentKey(7);
    // The validator is asked first, so a wrong flag below can be put down to the model and not to
    // a key that failed for another reason than its row names.
    change(*key.mutable_document_key_security_descriptor());
    // The key is what the row says it is.
    QCOMPARE(DocumentKeyValidator(key, TheTimeZoneDatabase::instance()->getTimeZoneDatabase()).conditions(),
             conditions);

    Tested<DocumentKeysItemModel> tested;
    AppendDocumentKey(tested, key);
    QCOMPARE(tested.model.flags(tested.model.index(0, DocumentKeysItemModel::DocumentColumn)),
             usable ? Usable : Qt::ItemFlags());
    // Only the first column carries flags. The other cells have none even when the key is usable,
    // so a click on a date or a box chooses nothing.
    for (int column = 1; column < tested.model.columnCount(); ++column) {
        QCOMPARE(tested.model.flags(tested.model.index(0, column)), Qt::ItemFlags());
    }
    // The permissions of any key can be looked at, never chosen.
    QCOMPARE(tested.model.flags(tested.model.index(0, 0, tested.model.index(0, 0))), Usable);
    for (int row = 0; row < 8; ++row) {
        QCOMPARE(tested.model.flags(tested.permission(0, row)), Qt::ItemFlags());
    }
}

// The boxes are drawn from the check state alone. Without the checkable flag a view does not let
// the user toggle them, and without the editable flag it opens no editor.
void TestKeyListItemModels::nothingCanBeTickedOrEdited()
{
    Tested<DocumentKeysItemModel> tested;
    AppendDocumentKey(tested, MakeDocumentKey(7));
    for (QModelIndex const& index :
         {tested.model.index(0, DocumentKeysItemModel::ActiveColumn), tested.permission(0, 0),
          tested.model.index(0, DocumentKeysItemModel::DocumentColumn)}) {
        Qt::ItemFlags const flags = tested.model.flags(index);
        QVERIFY(!(flags & Qt::ItemIsUserCheckable));
        QVERIFY(!(flags & Qt::ItemIsEditable));
    }
}

// Filling a row a second time may grant usability but does not withdraw it: the row stays
// selectable although its key is no longer active. The folder test further down shows the opposite
// direction, where a refill makes a row usable.
void TestKeyListItemModels::fillingAgainNeverTakesUsabilityAway()
{
    DocumentKey key = MakeDocumentKey(7);
    Tested<DocumentKeysItemModel> tested;
    AppendDocumentKey(tested, key);
    QCOMPARE(tested.model.flags(tested.model.index(0, 0)), Usable);

    key.mutable_document_key_security_descriptor()->set_active(0xFFFFE);
    // The filler is static and writes into the existing item, so the row keeps its place and the
    // same call serves first and later fillings.
    DocumentKeysItemModel::InitializeTreeItemFromDocumentKey(*tested.model.invisibleRootItem()->getChild(0), key);
    QCOMPARE(tested.model.flags(tested.model.index(0, 0)), Usable);
    // Everything else follows the new key.
    QCOMPARE(tested.cell(0, DocumentKeysItemModel::ActiveColumn, Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
}

// The windows fill their rows through the model, which shares lists among
// them; each row holds what any filling gives it, filled once or again.
void TestKeyListItemModels::windowsFillingLeavesTheRowsAsAnyFilling()
{
    std::vector<DocumentKey> keys = KeysToSort();
    keys.push_back(MakeDocumentKey(8));
    // With no permission bits the last key cannot be viewed either, which adds an unusable row to
    // those that share lists.
    keys.back().mutable_document_key_security_descriptor()->set_permissions(0x0);
    keys.back().set_document_key_properties(0x1);
    Tested<DocumentKeysItemModel> filled;
    DocumentKeysItemModel windows(nullptr);
    // All rows are made at once here, while the other model gets them one by one. The result has
    // to be the same.
    windows.insertRows(0, int(keys.size()));
    // Every row read from its reply entry into one record, as the window does.
    DocumentKey read;
    for (std::size_t row = 0; row < keys.size(); ++row) {
        AppendDocumentKey(filled, keys[row]);
        std::string const entry = keys[row].SerializeAsString();
        windows.fillRow(int(row), entry, read);
        // One record is reused for every row, so this also shows that nothing of the previous key
        // stays behind when a key with fewer fields is read after it.
        QCOMPARE(read.SerializeAsString(), entry);
        DocumentKey back;
        DocumentKeysItemModel::InitializeDocumentKeyFromTreeItem(back,
                                                                 *windows.invisibleRootItem()->getChild(int(row)));
        QCOMPARE(back.SerializeAsString(), entry);
    }
    // Filled again with a key of another shape, as an opening elsewhere does.
    DocumentKey changed = keys[1];
    // 0x1000 is bit 12, the December box. Together with new permissions and a revision set to an
    // empty text, it gives row 1 another shape than it had.
    changed.mutable_document_key_security_descriptor()->set_active(0xFFFFF & ~0x1000u);
    changed.mutable_document_key_security_descriptor()->set_permissions(0xF0F);
    changed.set_document_key_document_revision("");
    // Only row 1 is filled again, but all rows are compared below. If the refill wrote into a list
    // shared with other rows, those rows would change too and the comparison would fail.
    for (TreeItem* const root : {filled.model.invisibleRootItem(), windows.invisibleRootItem()}) {
        DocumentKeysItemModel::InitializeTreeItemFromDocumentKey(*root->getChild(1), changed);
    }
    for (std::size_t row = 0; row < keys.size(); ++row) {
        QCOMPARE(itemdescription::Described(*windows.invisibleRootItem()->getChild(int(row))),
                 itemdescription::Described(*filled.model.invisibleRootItem()->getChild(int(row))));
    }

    FolderKey folder = MakeFolderKey(3);
    // Searching without viewing makes an unusable folder key with one box ticked and one empty.
    folder.mutable_folder_key_security_descriptor()->set_permissions(0x40);
    Tested<FolderKeysItemModel> filledFolders;
    filledFolders.append(folder, &FolderKeysItemModel::InitializeTreeItemFromFolderKey);
    FolderKeysItemModel folderWindows(nullptr);
    folderWindows.insertRows(0, 1);
    FolderKey readFolder;
    folderWindows.fillRow(0, folder.SerializeAsString(), readFolder);
    QCOMPARE(itemdescription::Described(*folderWindows.invisibleRootItem()->getChild(0)),
             itemdescription::Described(*filledFolders.model.invisibleRootItem()->getChild(0)));
}

void TestKeyListItemModels::rowGivesBackItsKey()
{
    DocumentKey key = MakeDocumentKey(7);
    key.set_document_key_properties(0x5);
    // No box stands for these bits, yet they must come back. A key rebuilt from the boxes would
    // lose them, so the row has to carry the record itself.
    key.mutable_document_key_security_descriptor()->set_permissions(0x3C); // bits without a row
    Tested<DocumentKeysItemModel> tested;
    AppendDocumentKey(tested, key);

    DocumentKey back;
    DocumentKeysItemModel::InitializeDocumentKeyFromTreeItem(back, *tested.model.invisibleRootItem()->getChild(0));
    QCOMPARE(back.SerializeAsString(), key.SerializeAsString());

    // A row that holds no document key gives an empty one.
    TreeItem other;
    // A record of the wrong type lies under the document role. `back` still holds key 7 from
    // above, so the reader has to clear it and may not simply leave it as it is.
    other.setData(QVariant::fromValue(MakeFolderKey(3)), DocumentKeyRole);
    DocumentKeysItemModel::InitializeDocumentKeyFromTreeItem(back, other);
    QCOMPARE(back.SerializeAsString(), DocumentKey().SerializeAsString());
}

void TestKeyListItemModels::proxySortsNewestFirstKeepingPermissions()
{
    Tested<DocumentKeysItemModel> tested;
    AppendDocumentKey(tested, MakeDocumentKey(1, "2026-07-01 09:15:00.000000000000"));
    AppendDocumentKey(tested, MakeDocumentKey(2, "2025-01-01 09:15:00.000000000000"));
    AppendDocumentKey(tested, MakeDocumentKey(3, "2026-07-10 09:15:00.000000000000"));
    DocumentKeysItemProxyModel proxy(nullptr);
    // Attached before the proxy has a source, so the tester also sees the switch to the filled
    // model.
    QAbstractItemModelTester const proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&tested.model);

    proxy.sort(DocumentKeysItemModel::CreatedColumn, Qt::DescendingOrder);
    // The dates are 10 July 2026, 1 July 2026 and 1 January 2025, which belong to the third, first
    // and second key.
    QCOMPARE(Texts(proxy, QModelIndex(), 0), (QStringList{"Plan 3", "Plan 1", "Plan 2"}));
    QModelIndex const permissions = proxy.index(0, 0, proxy.index(0, 0));
    // The first proxy row is the third source row, but the permission texts are the same for every
    // document key, so the first source row can serve for comparison. Their order must survive the
    // descending sort.
    QCOMPARE(Texts(proxy, permissions, 0), Texts(tested.model, tested.model.index(0, 0, tested.model.index(0, 0)), 0));

    // The model itself keeps its order whatever it is asked.
    tested.model.sort(DocumentKeysItemModel::CreatedColumn, Qt::DescendingOrder);
    QCOMPARE(Texts(tested.model, QModelIndex(), 0), (QStringList{"Plan 1", "Plan 2", "Plan 3"}));
}

void TestKeyListItemModels::proxySortsEveryColumnAsTheToolkitsProxy_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("sortedBeforeListed");

    // Gives 112 cases: 28 columns, two directions, and sorting either before or after the source
    // is attached. Columns that hold only boxes are included, where nearly everything depends on
    // how ties are treated.
    for (int column = 0; column < DocumentKeysItemModel::ColumnCount; ++column) {
        for (Qt::SortOrder const order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            for (bool const before : {false, true}) {
                QTest::addRow("column %d %s%s", column, order == Qt::AscendingOrder ? "ascending" : "descending",
                              before ? ", sorted before the rows are listed" : "")
                    << column << int(order) << before;
            }
        }
    }
}

// The window's proxy sorts from the column's texts read once; the order,
// ties and empty cells included, is the one the toolkit's proxy gives by
// comparing the cells through the model, whether a header is clicked on a
// shown list or a new list comes into a proxy that sorts already.
void TestKeyListItemModels::proxySortsEveryColumnAsTheToolkitsProxy()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(bool, sortedBeforeListed);

    Tested<DocumentKeysItemModel> tested;
    std::vector<DocumentKey> const keys = KeysToSort();
    for (DocumentKey const& key : keys) {
        AppendDocumentKey(tested, key);
        // The addresses are compared, which works because the loop goes by reference. The blank
        // row becomes source row 3, so the fourth key lies in row 4 and the later ones are shifted
        // likewise.
        if (&key == &keys[2]) {
            // A row not filled yet: no text at all in any cell.
            tested.model.insertRows(tested.model.rowCount(), 1);
        }
    }
    DocumentKeysItemProxyModel proxy(nullptr);
    QAbstractItemModelTester const proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSortFilterProxyModel toolkits;
    // The cast gives both proxies one pointer type, so they go through exactly the same calls in
    // the same order.
    for (QSortFilterProxyModel* const sorting : {static_cast<QSortFilterProxyModel*>(&proxy), &toolkits}) {
        if (sortedBeforeListed) {
            // With no source yet there is nothing to order; the proxy has to remember the column
            // and direction and apply them when the model arrives.
            sorting->sort(column, Qt::SortOrder(order));
            sorting->setSourceModel(&tested.model);
        } else {
            sorting->setSourceModel(&tested.model);
            sorting->sort(column, Qt::SortOrder(order));
        }
    }
    // Source positions are compared and not texts, so two tied rows in exchanged places count as a
    // difference.
    QCOMPARE(SourceRows(proxy), SourceRows(toolkits));
}

void TestKeyListItemModels::folderKeys()
{
    FolderKey key = MakeFolderKey(3);
    key.mutable_folder_key_security_descriptor()->set_expiration_date("2031-05-01 00:00:00.000000000000");
    // Grants searching but not viewing, which ticks the second permission row and leaves the key
    // unusable for now.
    key.mutable_folder_key_security_descriptor()->set_permissions(0x40);
    FolderKey unusable = MakeFolderKey(4);
    // Only the active bit is set. The key counts as active, but with no month and no weekday it
    // can never be used.
    unusable.mutable_folder_key_security_descriptor()->set_active(0x1);

    Tested<FolderKeysItemModel> tested;
    tested.append(key, &FolderKeysItemModel::InitializeTreeItemFromFolderKey);
    tested.append(unusable, &FolderKeysItemModel::InitializeTreeItemFromFolderKey);
    QCOMPARE(tested.cell(0, FolderKeysItemModel::FolderColumn).toString(), QString("Shared"));
    QCOMPARE(tested.cell(0, FolderKeysItemModel::OwnerColumn).toString(), QString("Lee, Ann"));
    QCOMPARE(tested.cell(0, FolderKeysItemModel::ExpirationColumn).toString(), QString("05/01/31"));
    QCOMPARE(tested.cell(0, FolderKeysItemModel::ActiveColumn, Qt::CheckStateRole), QVariant(int(Qt::Checked)));
    QCOMPARE(tested.cell(0, FolderKeysItemModel::SaturdayColumn, Qt::CheckStateRole), QVariant(int(Qt::Checked)));
    QVERIFY(!tested.cell(0, FolderKeysItemModel::HoursColumn, Qt::CheckStateRole).isValid());

    QModelIndex const permissions = tested.model.index(0, 0, tested.model.index(0, 0));
    // A folder key has two permission rows where a document key has eight, so searching is row 1
    // here and not row 7.
    QCOMPARE(Texts(tested.model, permissions, 0),
             (QStringList{"Allow the contents of the folder to be viewed",
                          "Allow the contents of the folder to be searched"}));
    QCOMPARE(tested.permission(0, 0).data(Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
    QCOMPARE(tested.permission(0, 1).data(Qt::CheckStateRole), QVariant(int(Qt::Checked)));

    // Without the view permission the first key cannot be used either; the
    // second is active in no month.
    QCOMPARE(tested.model.flags(tested.model.index(0, 0)), Qt::ItemFlags());
    QCOMPARE(tested.model.flags(tested.model.index(1, 0)), Qt::ItemFlags());
    // 0x41 joins viewing to searching. Filling the same row again now makes it selectable, with no
    // need to insert a new one.
    key.mutable_folder_key_security_descriptor()->set_permissions(0x41);
    FolderKeysItemModel::InitializeTreeItemFromFolderKey(*tested.model.invisibleRootItem()->getChild(0), key);
    QCOMPARE(tested.model.flags(tested.model.index(0, 0)), Usable);

    FolderKey back;
    FolderKeysItemModel::InitializeFolderKeyFromTreeItem(back, *tested.model.invisibleRootItem()->getChild(0));
    // The record read back is the one from the second filling, so a refill replaces the stored key
    // as well as the texts.
    QCOMPARE(back.SerializeAsString(), key.SerializeAsString());
    TreeItem const& row = *tested.model.invisibleRootItem()->getChild(0);
    // Each kind of row keeps its record under its own role. Asking a folder row for a document key
    // finds nothing, and so the two kinds cannot be confused.
    QVERIFY(row.getData(FolderKeyRole).canConvert<FolderKey>());
    QVERIFY(!row.getData(DocumentKeyRole).isValid());
}

// Creates the core application before initTestCase runs, which the installed translator depends
// on. No window is opened, so no display is needed.
QTEST_GUILESS_MAIN(TestKeyListItemModels)
#include "tst_keylistitemmodels.moc"
