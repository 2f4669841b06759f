/*
 * Tests the tree model that lists messages, and the sorting proxy laid over it, by turning
 * hand-built message records into rows and reading them back through the Qt model interface. A
 * fresh model is made for each run of a test function, together with a Qt model tester that
 * reports broken model rules as test failures. Rows are inserted empty and then filled from a
 * record; from there the tests compare cell texts, tick boxes and flags, and rebuild a record from
 * the row. The tree has three levels: a message row, its one "Permissions" row, and nine tickable
 * rows below that. The user id and the translations are set once at the start, and the expected
 * texts depend on both.
 */
#include "model/messageitemmodel.h"
#include "model/treeitem.h"

#include "core/lib/registry.h"
#include "core/proxy/messagereader.h"
#include "gui/lib/itemdata.h"
#include "resources/translations/translations.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <memory>

// The test runs two hours east of UTC (TZ in its CMake entry), so that a
// date shown in UTC instead of local time shows. It runs once more under an
// Arabic system locale, whose digits must not reach the null-date check;
// the shown texts are pinned to the C locale.

namespace {

// The id handed to the registry as the current user in initTestCase. A record with this author
// shows " Me" in From instead of a name.
constexpr std::uint32_t Me = 100001;
constexpr std::uint32_t Other = 100007;
// Raw Qt::ItemFlags values, compared with flags() after a cast to int. The two differ by 0x10,
// Qt::ItemIsUserCheckable, which the permission rows have and the message and "Permissions" rows
// do not.
constexpr int TextFlags = 0x21;
constexpr int CheckFlags = 0x31;
// The check states are held as int because the tests compare them with toInt() of the check state
// role, and QCOMPARE wants both sides of one type.
constexpr int Ticked = Qt::Checked;
constexpr int Clear = Qt::Unchecked;

// The bit behind each permission row, in the order of the rows.
QVector<unsigned> const PermissionBits = {0, 3, 4, 5, 6, 7, 8, 9, 10};

// Builds a record with all the fields the cells are made from, so a test changes just the field it
// is about. The id also goes into the subject, which lets a test tell rows apart by their Subject
// text.
vesk::Message MakeMessage(std::uint32_t id, std::uint32_t author = Other)
{
    vesk::Message message;
    message.set_message_id(id);
    message.set_message_user_id(author);
    message.set_message_user_last_name("Doe");
    message.set_message_user_first_name("John");
    message.set_message_user_middle_name("Q");
    message.set_message_subject("Subject " + std::to_string(id));
    // Half an hour before midnight UTC, so at two hours east the shown day changes too: 2020-01-01
    // 23:30 becomes 2020-01-02 01:30. A cell left in UTC would differ in both date and time.
    message.set_message_creation_date("2020-01-01 23:30:00.000000000000");
    message.set_message_modification_date("2020-02-03 04:05:06.000000000000");
    message.set_message_body("<p>body</p>");
    // Sets bits 0, 1, 2, 7, 8 and 9. By PermissionBits that ticks rows 0, 5, 6 and 7; bits 1 and 2
    // have no row.
    message.mutable_message_security_descriptor()->set_permissions(0x387);
    return message;
}

// Reads one column of the direct children of parent, top to bottom. With the default invalid
// parent these are the message rows. It takes the abstract model type, so it serves both the
// source model and the proxy.
QStringList Texts(QAbstractItemModel const& model, int column, QModelIndex const& parent = QModelIndex())
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        texts << model.index(row, column, parent).data().toString();
    }
    return texts;
}

// Reading a descriptor that is not set gives protobuf's default instance and does not create one,
// so this also works for the record without a descriptor.
unsigned Permissions(vesk::Message const& message)
{
    return message.message_security_descriptor().permissions();
}

} // namespace

// Qt Test runs the private slots in the order declared, calling init and cleanup around each run,
// once per data row where a matching _data slot exists. No test may therefore rely on rows left by
// another.
class TestMessageItemModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void headersAndEmptyModel();
    void newRowHasPermissionRowsClear();
    void cellTexts_data();
    void cellTexts();
    void datesShowInLocalTime();
    void refreshKeepsModifiedForNullOrMissingDate_data();
    void refreshKeepsModifiedForNullOrMissingDate();
    void rowsOfOneListingTellTheNullDateEachByItsOwnDate();
    void permissionRowsFollowTheBits_data();
    void permissionRowsFollowTheBits();
    void tickedRowsComeBackInTheRecord();
    void rowsTickedAlikeShareTheirPermissionRowsUntilOneChanges();
    void recordComesBackWhole();
    void indexHelpersThroughProxyAndSource();
    void proxySortsByDisplayText_data();
    void proxySortsByDisplayText();
    void proxySortsStablyOnEveryLevel_data();
    void proxySortsStablyOnEveryLevel();
    void modelSortKeepsInsertionOrder();

private:
    // Appends a row for each message, filled as the list fills it.
    void add(QVector<vesk::Message> const& messages);
    // The tree item behind a message row of the source model. The row must exist; proxy rows do
    // not count here, as the proxy may order them differently.
    TreeItem& row(int row) const;
    QModelIndex permissionIndex(int messageRow, int permissionRow) const;

    // Handed over by reference in initTestCase. It is a member because an installed QTranslator
    // has to stay alive for as long as texts are looked up in it.
    QTranslator m_translator;
    std::unique_ptr<MessageItemModel> m_model;
    // Watches m_model, and is declared after it so that it is also destroyed before it.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestMessageItemModel::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    // The expected headers and permission labels are the translated texts. A failure here stops
    // the run before any test function starts.
    QVERIFY(translations::Install(m_translator));
    RegisterRecordTypes();
    // Must be done before rows are filled, since the From text depends on whether the author is
    // this user.
    TheRegistry::instance()->setUserId(Me);
}

void TestMessageItemModel::init()
{
    // No QObject parent is given, so the unique_ptr is the sole owner. The tester is attached
    // while the model is still empty, and so sees the insertions that follow.
    m_model = std::make_unique<MessageItemModel>(nullptr);
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestMessageItemModel::cleanup()
{
    // The tester goes first because it still refers to the model.
    m_tester.reset();
    m_model.reset();
}

// Inserts at the end, one row at a time, then fills that row. The shared permission rows belong to
// the model and are passed each time, which is what lets rows with the same boxes ticked use the
// same lists. A failing QVERIFY leaves this helper but not the test that called it, so the caller
// would go on with fewer rows.
void TestMessageItemModel::add(QVector<vesk::Message> const& messages)
{
    for (vesk::Message const& message : messages) {
        int const rowNumber = m_model->rowCount();
        QVERIFY(m_model->insertRows(rowNumber, 1));
        MessageItemModel::InitializeTreeItemFromMessage(row(rowNumber), message, MessageItemModel::RowTexts(),
                                                        &m_model->sharedPermissionRows());
    }
}

TreeItem& TestMessageItemModel::row(int row) const
{
    // Message items hang directly under the invisible root, so the child number is the source row.
    TreeItem* const item = m_model->invisibleRootItem()->getChild(row);
    // Checked in debug builds only; callers have to insert the row first.
    Q_ASSERT(item != nullptr);
    return *item;
}

QModelIndex TestMessageItemModel::permissionIndex(int messageRow, int permissionRow) const
{
    // Goes down two levels: the "Permissions" row is child 0 of the message's column 0, and the
    // tickable rows are its children. The permission row number is a position in PermissionBits,
    // not a bit number, so row 5 stands for bit 7.
    const QModelIndex permissions = m_model->index(0, 0, m_model->index(messageRow, 0));
    return m_model->index(permissionRow, 0, permissions);
}

void TestMessageItemModel::headersAndEmptyModel()
{
    QCOMPARE(m_model->columnCount(), 4);
    QStringList headers;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        headers << m_model->headerData(column, Qt::Horizontal).toString();
    }
    QCOMPARE(headers, (QStringList{"From", "Subject", "Created", "Modified"}));
    QCOMPARE(m_model->rowCount(), 0);
}

void TestMessageItemModel::newRowHasPermissionRowsClear()
{
    // Attached before the insertion. One signal is expected although the message row arrives with
    // ten rows below it, so those are not announced on their own.
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QVERIFY(m_model->insertRows(0, 1));
    QCOMPARE(inserted.count(), 1);

    const QModelIndex message = m_model->index(0, 0);
    for (int column = 0; column < 4; ++column) {
        QCOMPARE(int(m_model->flags(m_model->index(0, column))), TextFlags);
        QCOMPARE(m_model->index(0, column).data().toString(), QString());
    }
    // The subtree is there before any record has been written. Filling a row therefore sets ticks
    // on existing rows.
    QCOMPARE(m_model->rowCount(message), 1);
    const QModelIndex permissions = m_model->index(0, 0, message);
    QCOMPARE(permissions.data().toString(), QString("Permissions"));
    QCOMPARE(int(m_model->flags(permissions)), TextFlags);
    QCOMPARE(Texts(*m_model, 0, permissions),
             (QStringList{"Allow the contents of the message to be viewed",
                          "Allow the contents of the message to be copied to the clipboard",
                          "Allow the contents of the message to be exported to a text file",
                          "Allow the contents of the message to be exported to a PDF file",
                          "Allow the contents of the message to be printed",
                          "Allow the contents of the message to be searched", "Allow reply", "Allow reply to all",
                          "Allow forward to others"}));
    for (int permission = 0; permission < 9; ++permission) {
        const QModelIndex index = m_model->index(permission, 0, permissions);
        QCOMPARE(int(m_model->flags(index)), CheckFlags);
        QCOMPARE(index.data(Qt::CheckStateRole).toInt(), Clear);
        // The permission rows are leaves.
        QCOMPARE(m_model->rowCount(index), 0);
    }
}

// Each case changes one thing in the standard record and lists the four cells in column order:
// From, Subject, Created, Modified. Expected times are the record's UTC times plus two hours, so
// 04:05:06 becomes 06:05:06.
void TestMessageItemModel::cellTexts_data()
{
    QTest::addColumn<vesk::Message>("message");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("another author with a middle name")
        << MakeMessage(1) << QStringList{"Doe, John Q", "Subject 1", "2020-01-02 01:30:00", "2020-02-03 06:05:06"};

    vesk::Message noMiddle = MakeMessage(2);
    // The text must end at the first name, with no blank left where the middle name would stand.
    noMiddle.clear_message_user_middle_name();
    QTest::newRow("no middle name") << noMiddle
                                    << QStringList{"Doe, John", "Subject 2", "2020-01-02 01:30:00",
                                                   "2020-02-03 06:05:06"};

    vesk::Message noFirst = MakeMessage(3);
    // Without a first name the whole From cell is empty, even though the last name is known. An
    // empty last name has the same effect in the next case.
    noFirst.clear_message_user_first_name();
    QTest::newRow("no first name") << noFirst
                                   << QStringList{"", "Subject 3", "2020-01-02 01:30:00", "2020-02-03 06:05:06"};

    vesk::Message noLast = MakeMessage(4);
    noLast.set_message_user_last_name("");
    QTest::newRow("empty last name") << noLast
                                     << QStringList{"", "Subject 4", "2020-01-02 01:30:00", "2020-02-03 06:05:06"};

    // The leading blank is part of the text. It matters for sorting, as a blank comes before the
    // letters of the other names.
    QTest::newRow("the user's own message")
        << MakeMessage(5, Me) << QStringList{" Me", "Subject 5", "2020-01-02 01:30:00", "2020-02-03 06:05:06"};

    vesk::Message noDates = MakeMessage(6);
    noDates.clear_message_creation_date();
    noDates.clear_message_modification_date();
    QTest::newRow("no dates") << noDates << QStringList{"Doe, John Q", "Subject 6", "", ""};

    vesk::Message badDates = MakeMessage(7);
    badDates.set_message_creation_date("yesterday");
    // Has the shape of a date but an impossible month, day and hour. Like plain words, it gives an
    // empty cell.
    badDates.set_message_modification_date("2020-13-45 99:00:00");
    QTest::newRow("unreadable dates") << badDates << QStringList{"Doe, John Q", "Subject 7", "", ""};

    vesk::Message neverModified = MakeMessage(8);
    // This date stands for "not modified": a new row shows an empty cell, not the year 1753.
    neverModified.set_message_modification_date("1753-01-01 00:00:00.000000000000");
    QTest::newRow("null modification date")
        << neverModified << QStringList{"Doe, John Q", "Subject 8", "2020-01-02 01:30:00", ""};

    vesk::Message markup = MakeMessage(9);
    // Holds a tag, a %1 and an entity, so a subject that was rendered, used as a format string or
    // unescaped on the way to the cell would come out different.
    markup.set_message_subject("<b>%1 &amp;</b>");
    QTest::newRow("subject as typed") << markup
                                      << QStringList{"Doe, John Q", "<b>%1 &amp;</b>", "2020-01-02 01:30:00",
                                                     "2020-02-03 06:05:06"};
}

void TestMessageItemModel::cellTexts()
{
    QFETCH(vesk::Message, message);
    QFETCH(QStringList, texts);

    add({message});
    QStringList shown;
    for (int column = 0; column < 4; ++column) {
        shown << m_model->index(0, column).data().toString();
    }
    QCOMPARE(shown, texts);
}

void TestMessageItemModel::datesShowInLocalTime()
{
    // Guards the premise of the expected texts above.
    const QDateTime utc(QDate(2020, 1, 1), QTime(23, 30), Qt::UTC);
    QCOMPARE(utc.toLocalTime().offsetFromUtc(), 2 * 3600);
    add({MakeMessage(1)});
    QCOMPARE(m_model->index(0, MessageItemModel::CreatedColumn).data().toString(), QString("2020-01-02 01:30:00"));
}

// The row already shows 2020-02-03 06:05:06 when the refresh arrives. A null or empty date must
// leave that text alone, while a real one replaces it: 08:09:10 UTC becomes 10:09:10.
void TestMessageItemModel::refreshKeepsModifiedForNullOrMissingDate_data()
{
    QTest::addColumn<QString>("modificationDate");
    QTest::addColumn<QString>("shown");

    QTest::newRow("null date") << "1753-01-01 00:00:00.000000000000"
                               << "2020-02-03 06:05:06";
    QTest::newRow("no date (a recipient's update)") << ""
                                                    << "2020-02-03 06:05:06";
    QTest::newRow("a later date") << "2021-06-07 08:09:10.000000000000"
                                  << "2021-06-07 10:09:10";
}

void TestMessageItemModel::refreshKeepsModifiedForNullOrMissingDate()
{
    QFETCH(QString, modificationDate);
    QFETCH(QString, shown);

    add({MakeMessage(1)});
    vesk::Message refreshed = MakeMessage(1);
    refreshed.set_message_modification_date(modificationDate.toStdString());
    // Writes to the row filled just above, which is what makes this a refresh. In a row not filled
    // before, the null date gives an empty cell instead.
    MessageItemModel::InitializeTreeItemFromMessage(row(0), refreshed, MessageItemModel::RowTexts());

    QCOMPARE(m_model->index(0, MessageItemModel::ModifiedColumn).data().toString(), shown);
    // The stored record is the one written last, whatever the cell shows.
    auto const stored = RecordFromVariant<vesk::Message>(row(0).getData(MessageRole));
    // The record may be missing from the variant, so this is checked before it is dereferenced.
    QVERIFY(stored);
    QCOMPARE(QString::fromStdString(stored->message_modification_date()), modificationDate);
}

// One listing writes all its rows with the same texts: a row after one with
// the null date, or with another time of the same day, is read for itself.
void TestMessageItemModel::rowsOfOneListingTellTheNullDateEachByItsOwnDate()
{
    // The fourth entry is the null date with a late hour. Two hours further east it would already
    // be 2 January, so the cell stays empty only if the day is judged before the shift to local
    // time. The second and fifth share a day but not a time, and must show 10:09:10 and 11:00:00.
    QStringList const dates{"1753-01-01 00:00:00.000000000000", "2021-06-07 08:09:10.000000000000",
                            "1753-01-01 00:00:00.000000000000", "1753-01-01 23:00:00.000000000000",
                            "2021-06-07 09:00:00.000000000000", ""};
    QVERIFY(m_model->insertRows(0, dates.size()));
    // One object serves all the rows of the loop, unlike in add, where each row gets a new one.
    // Anything it keeps from one row must not leak into the next.
    MessageItemModel::RowTexts const texts;
    for (int index = 0; index < dates.size(); ++index) {
        vesk::Message message = MakeMessage(std::uint32_t(index + 1));
        message.set_message_modification_date(dates.at(index).toStdString());
        MessageItemModel::InitializeTreeItemFromMessage(row(index), message, texts);
    }

    QCOMPARE(Texts(*m_model, MessageItemModel::ModifiedColumn),
             QStringList({"", "2021-06-07 10:09:10", "", "", "2021-06-07 11:00:00", ""}));
}

// Each case gives the permission word and whether the record has a descriptor at all. The word
// must decide the ticks and also come back unchanged from the row.
void TestMessageItemModel::permissionRowsFollowTheBits_data()
{
    QTest::addColumn<unsigned>("permissions");
    QTest::addColumn<bool>("hasDescriptor");

    QTest::newRow("create-message default 0x387") << 0x387u << true;
    QTest::newRow("reply default 0x307") << 0x307u << true;
    QTest::newRow("every bit") << 0xFFFFFFFFu << true;
    // Bits 0, 4, 6, 8 and 10 tick rows 0, 2, 4, 6 and 8 and leave the odd rows clear, so a table
    // shifted by one row would fail at once.
    QTest::newRow("alternate rows 0x551") << 0x551u << true;
    // Neither bit has a row: all boxes stay clear, yet 0x6 must still be read back.
    QTest::newRow("only the unnamed bits 1 and 2") << 0x6u << true;
    QTest::newRow("no descriptor") << 0u << false;
}

void TestMessageItemModel::permissionRowsFollowTheBits()
{
    QFETCH(unsigned, permissions);
    QFETCH(bool, hasDescriptor);

    vesk::Message message = MakeMessage(1);
    message.mutable_message_security_descriptor()->set_permissions(permissions);
    if (!hasDescriptor) {
        // Has to follow the line that sets the permissions, because the mutable accessor creates
        // the descriptor. The read-back is then expected to be 0.
        message.clear_message_security_descriptor();
    }
    // The record under test goes into row 1, behind one with 0x387, so a mix-up between message
    // rows shows in most cases.
    add({MakeMessage(2), message});

    for (int permission = 0; permission < PermissionBits.size(); ++permission) {
        // For 0x387, row 5 has bit 7: shifted right by 7 the word is 7, whose lowest bit is 1, so
        // the box is ticked. Row 8 has bit 10: the shift leaves 0, so it is clear.
        int const expected = (permissions >> PermissionBits[permission]) & 1u ? Ticked : Clear;
        QCOMPARE(permissionIndex(1, permission).data(Qt::CheckStateRole).toInt(), expected);
        // The flags stay those of the row factory.
        QCOMPARE(int(m_model->flags(permissionIndex(1, permission))), CheckFlags);
    }
    // Unchanged rows read back their own word.
    QCOMPARE(Permissions(MessageItemModel::MessageFromTreeItem(row(1))), permissions);
}

// A listing of a hundred thousand messages has mostly the same boxes
// ticked: the rows share those lists, and each row still shows and changes
// its own.
void TestMessageItemModel::rowsTickedAlikeShareTheirPermissionRowsUntilOneChanges()
{
    QVector<vesk::Message> messages;
    // Rows 0 and 1 have the same boxes ticked; row 2 has none and is what row 1 should match after
    // its refresh.
    for (std::uint32_t const permissions : {0x387u, 0x387u, 0x0u}) {
        messages.append(MakeMessage(std::uint32_t(messages.size() + 1)));
        messages.back().mutable_message_security_descriptor()->set_permissions(permissions);
    }
    add(messages);
    // Gives the address of a permission row's data. Equal addresses mean that two rows share one
    // list, and constData() reads the address without detaching it.
    auto const lists = [this](int messageRow, int permission) {
        return row(messageRow).getChild(0)->getChild(permission)->getDatumLists().constData();
    };
    for (int permission = 0; permission < PermissionBits.size(); ++permission) {
        QCOMPARE(lists(0, permission), lists(1, permission));
    }

    // The user clears a box of the first row; a refresh clears all of the
    // second's.
    int const view = 0;
    // Changing a shared list must give row 0 its own copy. Otherwise the box would also be cleared
    // in row 1, or in later rows that use the same list.
    QVERIFY(m_model->setData(permissionIndex(0, view), Clear, Qt::CheckStateRole));
    vesk::Message refreshed = messages.at(1);
    refreshed.mutable_message_security_descriptor()->set_permissions(0);
    // Passes the model's shared rows again, so the refreshed row can take over the all-clear lists
    // that row 2 uses instead of getting its own.
    MessageItemModel::InitializeTreeItemFromMessage(row(1), refreshed, MessageItemModel::RowTexts(),
                                                    &m_model->sharedPermissionRows());

    for (int permission = 0; permission < PermissionBits.size(); ++permission) {
        // Of the rows granted by 0x387, which are 0, 5, 6 and 7, row 0 should keep all but the
        // cleared first one.
        bool const granted = (0x387u >> PermissionBits[permission]) & 1u;
        QCOMPARE(permissionIndex(0, permission).data(Qt::CheckStateRole).toInt(),
                 granted && permission != view ? Ticked : Clear);
        QCOMPARE(permissionIndex(1, permission).data(Qt::CheckStateRole).toInt(), Clear);
        QCOMPARE(permissionIndex(2, permission).data(Qt::CheckStateRole).toInt(), Clear);
        // Checks the sharing and not just equal ticks: row 1 has moved from the lists it had in
        // common with row 0 to those of row 2.
        QCOMPARE(lists(1, permission), lists(2, permission));
        QCOMPARE(int(m_model->flags(permissionIndex(1, permission))), CheckFlags);
    }
    // Only bit 0 is gone from 0x387; bits 1 and 2, which have no row, are still there.
    QCOMPARE(MessageItemModel::MessageFromTreeItem(row(0)).message_security_descriptor().permissions(), 0x386u);
}

void TestMessageItemModel::tickedRowsComeBackInTheRecord()
{
    vesk::Message message = MakeMessage(1);
    // Bits 1 and 2 and a bit above 10 have no row: they come back as stored.
    message.mutable_message_security_descriptor()->set_permissions(0x1006 | 0x1);
    add({message});

    // Created after the row is filled, so the count covers just the four ticks below, one signal
    // for each.
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    // Clear View, tick Copy, Search and Forward.
    QVERIFY(m_model->setData(permissionIndex(0, 0), Clear, Qt::CheckStateRole));
    QVERIFY(m_model->setData(permissionIndex(0, 1), Ticked, Qt::CheckStateRole));
    QVERIFY(m_model->setData(permissionIndex(0, 5), Ticked, Qt::CheckStateRole));
    QVERIFY(m_model->setData(permissionIndex(0, 8), Ticked, Qt::CheckStateRole));
    QCOMPARE(changed.count(), 4);
    QCOMPARE(changed.first().at(0).value<QModelIndex>(), permissionIndex(0, 0));

    const vesk::Message back = MessageItemModel::MessageFromTreeItem(row(0));
    // Rows 1, 5 and 8 stand for bits 3, 7 and 10. The result is 0x148E: bit 0 is gone, while bits
    // 1, 2 and 12 come through from the stored word.
    QCOMPARE(Permissions(back), 0x1006u | (1u << 3) | (1u << 7) | (1u << 10));
    // The stored record keeps the bits it was filled with until it is saved.
    auto const stored = RecordFromVariant<vesk::Message>(row(0).getData(MessageRole));
    QVERIFY(stored);
    // Rebuilding the record from the ticks works on a copy and leaves the one under MessageRole as
    // it was, at 0x1007.
    QCOMPARE(Permissions(*stored), 0x1007u);
}

// Compares the serialized bytes, so fields that no column shows, such as the folder id or the
// parent relation, are covered as well. A row that is read back without changes must lose nothing.
void TestMessageItemModel::recordComesBackWhole()
{
    vesk::Message message = MakeMessage(44);
    message.set_message_message_folder_id(9);
    message.set_message_properties(1);
    message.set_message_parent_id(43);
    message.set_message_parent_relation(vesk::Message::PARENT_RELATION_FORWARD);
    message.set_sys_start("2020-01-01 23:30:00.000000000000");
    add({message});

    const vesk::Message back = MessageItemModel::MessageFromTreeItem(row(0));
    QCOMPARE(back.SerializeAsString(), message.SerializeAsString());
}

void TestMessageItemModel::indexHelpersThroughProxyAndSource()
{
    add({MakeMessage(1), MakeMessage(2), MakeMessage(3)});
    MessageItemProxyModel proxy(nullptr);
    proxy.setSourceModel(m_model.get());
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Three messages in descending order keep message 2 in the middle. Row 1 is thus the same
    // message in both models, and the loop can use the same row numbers for each.
    proxy.sort(MessageItemModel::SubjectColumn, Qt::DescendingOrder);

    for (QAbstractItemModel const* model :
         {static_cast<QAbstractItemModel const*>(m_model.get()), static_cast<QAbstractItemModel const*>(&proxy)}) {
        const QModelIndex message = model->index(1, MessageItemModel::SubjectColumn);
        // Children hang under column 0 only, so the parent is taken there even though the message
        // index above is in the Subject column.
        const QModelIndex permissions = model->index(0, 0, model->index(1, 0));
        const QModelIndex permission = model->index(4, 0, permissions);

        QVERIFY(MessageItemModel::IsMessageIndex(message));
        QVERIFY(!MessageItemModel::IsMessageIndex(permissions));
        QVERIFY(!MessageItemModel::IsMessagePermissionsIndex(message));
        QVERIFY(MessageItemModel::IsMessagePermissionsIndex(permissions));
        // This helper accepts both the "Permissions" row and the rows below it;
        // IsMessagePermissionIndex accepts just the latter.
        QVERIFY(MessageItemModel::IsMessagePermissionsIndex(permission));
        QVERIFY(!MessageItemModel::IsMessagePermissionIndex(permissions));
        QVERIFY(MessageItemModel::IsMessagePermissionIndex(permission));
        QVERIFY(!MessageItemModel::IsMessageIndex(QModelIndex()));
        QVERIFY(!MessageItemModel::IsMessagePermissionsIndex(QModelIndex()));

        // A message index is not its own descendant, so it gives an invalid index. Code that may
        // hold either kind has to test for a message index first.
        QVERIFY(!MessageItemModel::GetMessageIndexFromDescendantIndex(message).isValid());
        QVERIFY(!MessageItemModel::GetMessageIndexFromDescendantIndex(QModelIndex()).isValid());
        QCOMPARE(MessageItemModel::GetMessageIndexFromDescendantIndex(permissions), model->index(1, 0));
        QCOMPARE(MessageItemModel::GetMessageIndexFromDescendantIndex(permission), model->index(1, 0));
    }
    // Row 1 of the proxy, sorted by subject descending, is message 2.
    QCOMPARE(proxy.index(1, MessageItemModel::SubjectColumn).data().toString(), QString("Subject 2"));
}

// Subjects serve as row labels here, since the sorted column itself may be empty. The order
// travels as an int and is cast back to Qt::SortOrder in the test.
void TestMessageItemModel::proxySortsByDisplayText_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("subjects");

    // An author without a first name shows an empty From, which sorts even
    // before " Me".
    QTest::newRow("From ascending: Me first, then names")
        << int(MessageItemModel::FromColumn) << int(Qt::AscendingOrder)
        << QStringList{"from nobody", "mine", "from Adams", "from Doe"};
    QTest::newRow("Created ascending: no date first, then by time")
        << int(MessageItemModel::CreatedColumn) << int(Qt::AscendingOrder)
        << QStringList{"from nobody", "from Doe", "mine", "from Adams"};
    QTest::newRow("Created descending: newest first")
        << int(MessageItemModel::CreatedColumn) << int(Qt::DescendingOrder)
        << QStringList{"from Adams", "mine", "from Doe", "from nobody"};
}

void TestMessageItemModel::proxySortsByDisplayText()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, subjects);

    vesk::Message doe = MakeMessage(1);
    doe.set_message_subject("from Doe");
    // This is midnight local time on 2020-01-01, so the three dated rows fall on one local day and
    // the time decides their order: 00:00, 09:00, 10:00.
    doe.set_message_creation_date("2019-12-31 22:00:00.000000000000");
    vesk::Message mine = MakeMessage(2, Me);
    mine.set_message_subject("mine");
    // 09:00 local time.
    mine.set_message_creation_date("2020-01-01 07:00:00.000000000000");
    vesk::Message adams = MakeMessage(3);
    adams.set_message_user_last_name("Adams");
    adams.set_message_subject("from Adams");
    // 10:00 local time: after nine only as a zero-padded text.
    adams.set_message_creation_date("2020-01-01 08:00:00.000000000000");
    vesk::Message nobody = MakeMessage(4);
    // Makes the From text empty, although the last name is still "Doe".
    nobody.clear_message_user_first_name();
    nobody.set_message_subject("from nobody");
    nobody.clear_message_creation_date();
    add({doe, mine, adams, nobody});

    MessageItemProxyModel proxy(nullptr);
    proxy.setSourceModel(m_model.get());
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.sort(column, Qt::SortOrder(order));
    QCOMPARE(Texts(proxy, MessageItemModel::SubjectColumn), subjects);
}

// The nine labels all differ, so the descending list is the exact reverse of the ascending one.
// Where one label begins another, the shorter comes first: "Allow reply" before "Allow reply to
// all".
void TestMessageItemModel::proxySortsStablyOnEveryLevel_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("permissions");
    QTest::newRow("ascending") << int(Qt::AscendingOrder)
                               << QStringList{"Allow forward to others",
                                              "Allow reply",
                                              "Allow reply to all",
                                              "Allow the contents of the message to be copied to the clipboard",
                                              "Allow the contents of the message to be exported to a PDF file",
                                              "Allow the contents of the message to be exported to a text file",
                                              "Allow the contents of the message to be printed",
                                              "Allow the contents of the message to be searched",
                                              "Allow the contents of the message to be viewed"};
    QTest::newRow("descending") << int(Qt::DescendingOrder)
                                << QStringList{"Allow the contents of the message to be viewed",
                                               "Allow the contents of the message to be searched",
                                               "Allow the contents of the message to be printed",
                                               "Allow the contents of the message to be exported to a text file",
                                               "Allow the contents of the message to be exported to a PDF file",
                                               "Allow the contents of the message to be copied to the clipboard",
                                               "Allow reply to all",
                                               "Allow reply",
                                               "Allow forward to others"};
}

void TestMessageItemModel::proxySortsStablyOnEveryLevel()
{
    QFETCH(int, order);
    QFETCH(QStringList, permissions);

    // One author: equal From texts keep the order the rows came in, in
    // either direction.
    add({MakeMessage(3), MakeMessage(1), MakeMessage(2)});
    MessageItemProxyModel proxy(nullptr);
    proxy.setSourceModel(m_model.get());
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The permission rows as a view shows them before the sort.
    QCOMPARE(proxy.rowCount(proxy.index(0, 0, proxy.index(1, 0))), permissions.size());
    // One call has to order both levels: the message rows tie on the author, while the permission
    // rows below them are sorted by their labels.
    proxy.sort(MessageItemModel::FromColumn, Qt::SortOrder(order));

    QCOMPARE(Texts(proxy, MessageItemModel::SubjectColumn), (QStringList{"Subject 3", "Subject 1", "Subject 2"}));
    QCOMPARE(Texts(proxy, 0, proxy.index(0, 0, proxy.index(1, 0))), permissions);
}

// The source model itself ignores a request to sort: the rows stay as added and no layoutChanged
// is sent. Ordering is the proxy's work, so source row numbers stay valid as positions under the
// root item.
void TestMessageItemModel::modelSortKeepsInsertionOrder()
{
    add({MakeMessage(3), MakeMessage(1), MakeMessage(2)});
    QSignalSpy layout(m_model.get(), &QAbstractItemModel::layoutChanged);
    m_model->sort(MessageItemModel::SubjectColumn, Qt::AscendingOrder);
    QCOMPARE(Texts(*m_model, MessageItemModel::SubjectColumn), (QStringList{"Subject 3", "Subject 1", "Subject 2"}));
    QCOMPARE(layout.count(), 0);
}

// Supplies main(), which creates the application object and runs the slots. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMessageItemModel)
#include "tst_messageitemmodel.moc"
