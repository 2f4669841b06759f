/*
 * Checks which drags and drops the main pane and the side pane of the document browser take, by
 * calling the decision functions directly, with no browser window and no server. Table rows name a
 * payload and a target; MakeData and MakeTarget turn these names into mime data and a list item,
 * which go to the function under test. Describe turns a resulting move into a short text, so that
 * a row can state its outcome as one string. A last test reads the log after a drop whose payload
 * is refused.
 */
#include "browserrecords.h"

#include "support/logcapture.h"

#include "view/documentbrowserdrop.h"

#include "gui/lib/itemdata.h"

#include <QListWidget>
#include <QListWidgetItem>
#include <QMimeData>
#include <QtTest>

#include <memory>
#include <optional>

using namespace browserrecords;
using browserdrop::DragSource;

namespace {

// What a drag's data hold, as the tests write them.
enum class Payload
{
    Document, // document 30 of the user's, in folder 2
    Folder, // folder 8 of the user's, below folder 2
    EmptyDocument, // the document format with no bytes
    EmptyFolder,
    GarbledDocument, // bytes that are no Document
    DocumentWithoutId,
    FolderWithoutId,
    OthersDocument, // a document of another user
    OthersFolder,
    NoRecord // text only
};

// The item under the drop point.
enum class Target
{
    EmptySpace,
    Folder9, // a folder item, id 9
    Folder8, // the item of the dragged folder itself
    HomeFolder, // the Home Folder entry, id 0
    Document,
    DocumentKey,
    FolderKey,
    GroupKey,
    User,
    HomeGroups
};

// Returns data that the caller owns, holding one format at most. The altered records start from
// the same document 30 or folder 8 as the plain ones and differ in one field, so a refusal can be
// put down to that field.
std::unique_ptr<QMimeData> MakeData(Payload payload)
{
    auto data = std::make_unique<QMimeData>();
    // The bytes are copied by length, not up to the first zero byte, so a serialized record that
    // contains zeros arrives whole.
    auto const put = [&](char const* format, std::string const& bytes) {
        data->setData(format, QByteArray::fromStdString(bytes));
    };
    switch (payload) {
    case Payload::Document:
        put(browserdrop::DocumentFormat, MakeDocument(30, "Memo", 2).SerializeAsString());
        break;
    case Payload::Folder:
        put(browserdrop::FolderFormat, MakeFolder(8, "Plans", 2).SerializeAsString());
        break;
    case Payload::EmptyDocument:
        // The format is set although it has no bytes, so the data still announce a document. In
        // protobuf's encoding zero bytes stand for a message with no field set, so a successful
        // parse alone does not prove that a usable record came along.
        put(browserdrop::DocumentFormat, std::string());
        break;
    case Payload::EmptyFolder:
        put(browserdrop::FolderFormat, std::string());
        break;
    case Payload::GarbledDocument:
        // The length is given explicitly, so that exactly these four bytes are taken. Each has its
        // top bit set, which in protobuf's variable-length numbers means that another byte
        // follows, so the first number does not end within the data.
        put(browserdrop::DocumentFormat, std::string("\xff\xff\xff\xff", 4));
        break;
    case Payload::DocumentWithoutId: {
        Document document = MakeDocument(30, "Memo", 2);
        // Here the id is absent, while the folder variant carries an id that is present but 0.
        // Both forms have to be refused as a dragged record.
        document.clear_document_id();
        put(browserdrop::DocumentFormat, document.SerializeAsString());
        break;
    }
    case Payload::FolderWithoutId: {
        Folder folder = MakeFolder(8, "Plans", 2);
        folder.set_folder_id(0);
        put(browserdrop::FolderFormat, folder.SerializeAsString());
        break;
    }
    case Payload::OthersDocument: {
        Document document = MakeDocument(30, "Memo", 2);
        // The drop functions get Me as the user's id, so a record with this owner is well formed
        // but belongs to somebody else.
        document.set_document_user_id(SomeoneElse);
        put(browserdrop::DocumentFormat, document.SerializeAsString());
        break;
    }
    case Payload::OthersFolder: {
        Folder folder = MakeFolder(8, "Plans", 2);
        folder.set_folder_user_id(SomeoneElse);
        put(browserdrop::FolderFormat, folder.SerializeAsString());
        break;
    }
    case Payload::NoRecord:
        data->setText(QStringLiteral("Memo"));
        break;
    }
    return data;
}

// Builds an item that belongs to no list, so the caller owns it. The type goes in through the
// constructor because a QListWidgetItem cannot change its type afterwards, and the template hands
// SetItemRecord the concrete record type.
template <typename Record>
std::unique_ptr<QListWidgetItem> RecordItemOf(Record const& record, ItemType type)
{
    auto item = std::make_unique<QListWidgetItem>(QStringLiteral("item"), nullptr, type);
    SetItemRecord(*item, record);
    return item;
}

// Returns null for empty space, as QListWidget::itemAt does where no item lies, and otherwise an
// item that the caller owns. Folder8 has the id of the dragged folder, so that a drop of a folder
// onto itself can be tried.
std::unique_ptr<QListWidgetItem> MakeTarget(Target target)
{
    switch (target) {
    case Target::EmptySpace:
        return nullptr;
    case Target::Folder9:
        return RecordItemOf(MakeFolder(9, "Target", 2), FolderType);
    case Target::Folder8:
        return RecordItemOf(MakeFolder(8, "Plans", 2), FolderType);
    case Target::HomeFolder: {
        // The entry has an id and an owner but no name. An id of 0 is valid for a target: a
        // document dropped here is expected to move into folder 0, although a dragged folder with
        // id 0 is refused.
        Folder home;
        home.set_folder_id(0);
        home.set_folder_user_id(Me);
        return RecordItemOf(home, HomeFolderType);
    }
    case Target::Document:
        return RecordItemOf(MakeDocument(31, "Other memo", 2), DocumentType);
    case Target::DocumentKey:
        return RecordItemOf(MakeDocumentKey(31, "Shared memo"), DocumentKeyType);
    case Target::FolderKey:
        return RecordItemOf(MakeFolderKey(9, "Shared"), FolderKeyType);
    case Target::GroupKey:
        return RecordItemOf(MakeGroupKey(9, "Auditors"), GroupKeyType);
    case Target::User:
        return RecordItemOf(MakeUser(9, "Ada", "", "Lovelace"), UserType);
    case Target::HomeGroups:
        // This item carries a type and a text but no record, so a decision about it has to come
        // from the type.
        return std::make_unique<QListWidgetItem>(QStringLiteral("Home Groups"), nullptr, HomeGroupsType);
    }
    // Reached only by a value outside the enumeration; the switch returns for each of the named
    // targets.
    return nullptr;
}

// The move a drop asks for, as "document 30 into 9", "folder 8 into the
// shown folder", or "refused".
QString Describe(std::optional<browserdrop::Move> const& move)
{
    // An empty optional is how a decision function says no. The text has no reason in it, so the
    // rows cannot tell one kind of refusal from another.
    if (!move) {
        return QStringLiteral("refused");
    }
    // The test asks whether an id is there, not whether it differs from 0. A move to the Home
    // Folder therefore reads \"into 0\", and \"the shown folder\" stands for a move without a
    // target id.
    QString const into = move->folderId ? QString::number(*move->folderId) : QStringLiteral("the shown folder");
    if (Document const* const document = std::get_if<Document>(&move->record)) {
        return QStringLiteral("document %1 into %2").arg(QString::number(document->document_id()), into);
    }
    // The record is either a Document or a Folder. Once the document case is ruled out, std::get
    // must find a folder, and it would throw otherwise.
    return QStringLiteral("folder %1 into %2").arg(QString::number(std::get<Folder>(move->record).folder_id()), into);
}

} // namespace

// QtTest keeps table values in QVariant, which needs these types declared. The macro specializes a
// Qt template and so has to stand at global scope, outside the unnamed namespace that holds the
// enumerations.
Q_DECLARE_METATYPE(Payload)
Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(DragSource)
Q_DECLARE_METATYPE(Qt::DropAction)

class TestDocumentBrowserDrop : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs the slots by name: the one ending in _data fills a table, and its partner then
    // runs once for each row.
    void dragCarriesTheItemsRecord_data();
    void dragCarriesTheItemsRecord();
    void sourceOfADrag();
    void mainPaneDrop_data();
    void mainPaneDrop();
    void sidePaneDrop_data();
    void sidePaneDrop();
    void mainPaneTakesDrags_data();
    void mainPaneTakesDrags();
    void sidePaneTakesDrags_data();
    void sidePaneTakesDrags();
    void unreadablePayloads_data();
    void unreadablePayloads();

private:
    using DropDecision = std::optional<browserdrop::Move> (*)(
        QMimeData const&, DragSource, Qt::DropAction, QListWidgetItem const*, std::uint32_t);

    void addDropColumns();
    // The decision comes in as a plain function pointer, so both panes' functions must keep the
    // same parameters: data, source, action, item under the drop point, and user id.
    void checkDrop(DropDecision decide);
};

// An empty format means that the item must not give any drag data. The two filled rows end in
// \"the shown folder\" because the test drops the data onto empty space.
void TestDocumentBrowserDrop::dragCarriesTheItemsRecord_data()
{
    QTest::addColumn<Target>("item");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("carried");

    QTest::newRow("folder") << Target::Folder9 << browserdrop::FolderFormat << "folder 9 into the shown folder";
    QTest::newRow("document") << Target::Document << browserdrop::DocumentFormat << "document 31 into the shown folder";
    QTest::newRow("folder key") << Target::FolderKey << QString() << QString();
    QTest::newRow("document key") << Target::DocumentKey << QString() << QString();
    QTest::newRow("group key") << Target::GroupKey << QString() << QString();
    QTest::newRow("user") << Target::User << QString() << QString();
}

void TestDocumentBrowserDrop::dragCarriesTheItemsRecord()
{
    QFETCH(Target, item);
    QFETCH(QString, format);
    QFETCH(QString, carried);

    // The item is a temporary that is gone after this statement, so the checks below also show
    // that the data stand without it. The item is dereferenced unchecked, which is why no row may
    // name EmptySpace.
    std::unique_ptr<QMimeData> const data = browserdrop::DragData(*MakeTarget(item));

    if (format.isEmpty()) {
        // For keys and users the answer is a null pointer, not an empty QMimeData.
        QVERIFY(!data);
        return;
    }
    QVERIFY(data);
    // Exactly one format may be there. An additional one, such as plain text, would fail this
    // comparison.
    QCOMPARE(data->formats(), QStringList{format});
    QVERIFY(!data->data(format).isEmpty());
    // What one pane's drag carries, the other pane's drop reads back.
    QCOMPARE(Describe(browserdrop::MainPaneDrop(*data, DragSource::OtherList, Qt::MoveAction, nullptr, Me)), carried);
}

// The source is judged by identity and type: the pane itself, some other list, or anything else.
// Null belongs to the last case, since Qt reports a null source for a drag that comes from another
// application.
void TestDocumentBrowserDrop::sourceOfADrag()
{
    QListWidget pane;
    QListWidget other;
    QObject notAList;
    QCOMPARE(browserdrop::SourceOf(&pane, pane), DragSource::ThisPane);
    QCOMPARE(browserdrop::SourceOf(&other, pane), DragSource::OtherList);
    QCOMPARE(browserdrop::SourceOf(&notAList, pane), DragSource::Elsewhere);
    QCOMPARE(browserdrop::SourceOf(nullptr, pane), DragSource::Elsewhere);
}

// The tables of both panes share these columns. Rows must stream their values in this order, and
// the names must match those that checkDrop fetches.
void TestDocumentBrowserDrop::addDropColumns()
{
    QTest::addColumn<Payload>("payload");
    QTest::addColumn<DragSource>("source");
    QTest::addColumn<Qt::DropAction>("action");
    QTest::addColumn<Target>("target");
    QTest::addColumn<QString>("move");
}

void TestDocumentBrowserDrop::mainPaneDrop_data()
{
    addDropColumns();
    // The return type is spelled out because a lambda would otherwise deduce a value instead of a
    // reference, and the row's values have to go into the row that QtTest keeps.
    auto const row = [](char const* name) -> QTestData& { return QTest::newRow(name); };
    auto const own = DragSource::ThisPane;
    auto const other = DragSource::OtherList;
    auto const move = Qt::MoveAction;

    // The first four rows are moves that must succeed. The later ones are refusals, many of them
    // differing from an accepted drop in a single column.
    row("document onto a folder") << Payload::Document << own << move << Target::Folder9 << "document 30 into 9";
    row("folder onto a folder") << Payload::Folder << own << move << Target::Folder9 << "folder 8 into 9";
    // Empty space names no folder, so the expected move has no target id and goes into the folder
    // on show.
    row("document from another window onto empty space")
        << Payload::Document << other << move << Target::EmptySpace << "document 30 into the shown folder";
    row("folder from another window onto empty space")
        << Payload::Folder << other << move << Target::EmptySpace << "folder 8 into the shown folder";
    // The same drop as two rows above except for its source. The document is dragged out of the
    // very folder that the pane shows, so there is nothing to move.
    row("document from this pane onto empty space")
        << Payload::Document << own << move << Target::EmptySpace << "refused";
    row("document onto a document") << Payload::Document << own << move << Target::Document << "refused";
    row("document onto a document key") << Payload::Document << own << move << Target::DocumentKey << "refused";
    row("document onto a folder key") << Payload::Document << own << move << Target::FolderKey << "refused";
    row("folder onto a user") << Payload::Folder << own << move << Target::User << "refused";
    // Payload and target are both folder 8; accepting the drop would make the folder its own
    // parent.
    row("folder onto itself") << Payload::Folder << own << move << Target::Folder8 << "refused";
    row("copy instead of move") << Payload::Document << own << Qt::CopyAction << Target::Folder9 << "refused";
    row("link instead of move") << Payload::Folder << other << Qt::LinkAction << Target::EmptySpace << "refused";
    // A well-formed document over a proper folder is still refused when the drag began outside the
    // browser's lists.
    row("from outside the browser") << Payload::Document << DragSource::Elsewhere << move << Target::Folder9
                                    << "refused";
    row("empty document payload") << Payload::EmptyDocument << own << move << Target::Folder9 << "refused";
    row("empty folder payload") << Payload::EmptyFolder << other << move << Target::EmptySpace << "refused";
    row("garbled document") << Payload::GarbledDocument << own << move << Target::Folder9 << "refused";
    row("document without an id") << Payload::DocumentWithoutId << own << move << Target::Folder9 << "refused";
    row("folder without an id") << Payload::FolderWithoutId << other << move << Target::EmptySpace << "refused";
    row("another user's document") << Payload::OthersDocument << other << move << Target::EmptySpace << "refused";
    row("another user's folder") << Payload::OthersFolder << own << move << Target::Folder9 << "refused";
    row("no record") << Payload::NoRecord << own << move << Target::Folder9 << "refused";
}

// Runs one row against either pane's decision. QFETCH reads from the row that QtTest is running at
// the moment, so it works in a helper as well as in the slot itself.
void TestDocumentBrowserDrop::checkDrop(DropDecision decide)
{
    QFETCH(Payload, payload);
    QFETCH(DragSource, source);
    QFETCH(Qt::DropAction, action);
    QFETCH(Target, target);
    QFETCH(QString, move);

    std::unique_ptr<QMimeData> const data = MakeData(payload);
    // The item is kept alive here while the decision borrows it. For empty space get() yields
    // null, and the decision must cope with that.
    std::unique_ptr<QListWidgetItem> const item = MakeTarget(target);
    QCOMPARE(Describe(decide(*data, source, action, item.get(), Me)), move);
}

void TestDocumentBrowserDrop::mainPaneDrop()
{
    checkDrop(&browserdrop::MainPaneDrop);
}

void TestDocumentBrowserDrop::sidePaneDrop_data()
{
    addDropColumns();
    auto const row = [](char const* name) -> QTestData& { return QTest::newRow(name); };
    // Seen from the side pane, a drag out of the main pane comes from another list.
    auto const main = DragSource::OtherList;
    auto const move = Qt::MoveAction;

    // The Home Folder entry counts as a folder here, and the expected target is its id 0, stated
    // explicitly rather than left out.
    row("document onto Home Folder") << Payload::Document << main << move << Target::HomeFolder << "document 30 into 0";
    row("folder onto Home Folder") << Payload::Folder << main << move << Target::HomeFolder << "folder 8 into 0";
    row("document onto a folder shortcut")
        << Payload::Document << main << move << Target::Folder9 << "document 30 into 9";
    row("folder onto a folder shortcut") << Payload::Folder << main << move << Target::Folder9 << "folder 8 into 9";
    row("folder onto its own shortcut") << Payload::Folder << main << move << Target::Folder8 << "refused";
    row("document onto Home Groups") << Payload::Document << main << move << Target::HomeGroups << "refused";
    row("document onto a group key shortcut") << Payload::Document << main << move << Target::GroupKey << "refused";
    row("folder onto a user shortcut") << Payload::Folder << main << move << Target::User << "refused";
    row("folder onto a folder key shortcut") << Payload::Folder << main << move << Target::FolderKey << "refused";
    // Unlike the main pane, the side pane has no shown folder to fall back on, so a drop beside
    // its entries is refused.
    row("onto no shortcut") << Payload::Document << main << move << Target::EmptySpace << "refused";
    // This row and the next differ from the accepted Home Folder row in the source alone: the side
    // pane takes records from another list and from nowhere else.
    row("from the side pane itself") << Payload::Document << DragSource::ThisPane << move << Target::HomeFolder
                                     << "refused";
    row("from outside the browser") << Payload::Document << DragSource::Elsewhere << move << Target::HomeFolder
                                    << "refused";
    row("copy instead of move") << Payload::Document << main << Qt::CopyAction << Target::HomeFolder << "refused";
    row("empty document payload") << Payload::EmptyDocument << main << move << Target::HomeFolder << "refused";
    row("empty folder payload") << Payload::EmptyFolder << main << move << Target::Folder9 << "refused";
    row("garbled document") << Payload::GarbledDocument << main << move << Target::HomeFolder << "refused";
    row("folder without an id") << Payload::FolderWithoutId << main << move << Target::HomeFolder << "refused";
    row("another user's document") << Payload::OthersDocument << main << move << Target::HomeFolder << "refused";
    row("no record") << Payload::NoRecord << main << move << Target::HomeFolder << "refused";
}

void TestDocumentBrowserDrop::sidePaneDrop()
{
    checkDrop(&browserdrop::SidePaneDrop);
}

// \"entering\" is the answer for the pane as a whole, \"passing\" the one over a given item. A
// drag over a document may enter without passing: Qt sends no move events after a refused enter,
// so the pointer could otherwise not go on to a folder.
void TestDocumentBrowserDrop::mainPaneTakesDrags_data()
{
    QTest::addColumn<Payload>("payload");
    QTest::addColumn<Qt::DropAction>("action");
    QTest::addColumn<Target>("over");
    QTest::addColumn<bool>("entering");
    QTest::addColumn<bool>("passing");

    QTest::newRow("document over empty space")
        << Payload::Document << Qt::MoveAction << Target::EmptySpace << true << true;
    QTest::newRow("folder over a folder") << Payload::Folder << Qt::MoveAction << Target::Folder9 << true << true;
    QTest::newRow("document over a document")
        << Payload::Document << Qt::MoveAction << Target::Document << true << false;
    QTest::newRow("folder over a group key") << Payload::Folder << Qt::MoveAction << Target::GroupKey << true << false;
    QTest::newRow("a copy") << Payload::Document << Qt::CopyAction << Target::Folder9 << false << false;
    QTest::newRow("text") << Payload::NoRecord << Qt::MoveAction << Target::Folder9 << false << false;
}

void TestDocumentBrowserDrop::mainPaneTakesDrags()
{
    QFETCH(Payload, payload);
    QFETCH(Qt::DropAction, action);
    QFETCH(Target, over);
    QFETCH(bool, entering);
    QFETCH(bool, passing);

    std::unique_ptr<QMimeData> const data = MakeData(payload);
    std::unique_ptr<QListWidgetItem> const item = MakeTarget(over);
    // Neither call gets the user's id or the drag's source; those are handed over with the drop
    // itself.
    QCOMPARE(browserdrop::MainPaneTakesDrag(*data, action), entering);
    QCOMPARE(browserdrop::MainPaneTakesDragOver(*data, action, item.get()), passing);
}

void TestDocumentBrowserDrop::sidePaneTakesDrags_data()
{
    QTest::addColumn<Payload>("payload");
    QTest::addColumn<DragSource>("source");
    QTest::addColumn<Qt::DropAction>("action");
    QTest::addColumn<Target>("over");
    QTest::addColumn<bool>("entering");
    QTest::addColumn<bool>("passing");

    auto const main = DragSource::OtherList;
    QTest::newRow("over Home Folder") << Payload::Document << main << Qt::MoveAction << Target::HomeFolder << true
                                      << true;
    QTest::newRow("over a folder shortcut")
        << Payload::Folder << main << Qt::MoveAction << Target::Folder9 << true << true;
    QTest::newRow("over Home Groups") << Payload::Document << main << Qt::MoveAction << Target::HomeGroups << true
                                      << false;
    QTest::newRow("over a user") << Payload::Document << main << Qt::MoveAction << Target::User << true << false;
    QTest::newRow("over empty space") << Payload::Folder << main << Qt::MoveAction << Target::EmptySpace << true
                                      << false;
    // Source, action or format rule out the last four rows at the pane's edge, though the Home
    // Folder beneath would be a valid target.
    QTest::newRow("from the side pane") << Payload::Document << DragSource::ThisPane << Qt::MoveAction
                                        << Target::HomeFolder << false << false;
    QTest::newRow("from elsewhere") << Payload::Document << DragSource::Elsewhere << Qt::MoveAction
                                    << Target::HomeFolder << false << false;
    QTest::newRow("a copy") << Payload::Document << main << Qt::CopyAction << Target::HomeFolder << false << false;
    QTest::newRow("text") << Payload::NoRecord << main << Qt::MoveAction << Target::HomeFolder << false << false;
}

void TestDocumentBrowserDrop::sidePaneTakesDrags()
{
    QFETCH(Payload, payload);
    QFETCH(DragSource, source);
    QFETCH(Qt::DropAction, action);
    QFETCH(Target, over);
    QFETCH(bool, entering);
    QFETCH(bool, passing);

    std::unique_ptr<QMimeData> const data = MakeData(payload);
    std::unique_ptr<QListWidgetItem> const item = MakeTarget(over);
    QCOMPARE(browserdrop::SidePaneTakesDrag(*data, source, action), entering);
    QCOMPARE(browserdrop::SidePaneTakesDragOver(*data, source, action, item.get()), passing);
}

// An empty \"logged\" means that the refusal must leave the log untouched. That holds for another
// user's document, which can be read and is merely not the user's, while a folder with id 0 is
// logged with the parse message.
void TestDocumentBrowserDrop::unreadablePayloads_data()
{
    QTest::addColumn<Payload>("payload");
    QTest::addColumn<QString>("logged");

    QTest::newRow("garbled document") << Payload::GarbledDocument << "document.ParseFromString() error";
    QTest::newRow("empty document") << Payload::EmptyDocument << "document.ParseFromString() error";
    QTest::newRow("empty folder") << Payload::EmptyFolder << "folder.ParseFromString() error";
    QTest::newRow("folder without an id") << Payload::FolderWithoutId << "folder.ParseFromString() error";
    QTest::newRow("another user's document") << Payload::OthersDocument << QString();
}

void TestDocumentBrowserDrop::unreadablePayloads()
{
    QFETCH(Payload, payload);
    QFETCH(QString, logged);
    std::unique_ptr<QMimeData> const data = MakeData(payload);
    std::unique_ptr<QListWidgetItem> const folder = MakeTarget(Target::Folder9);

    // The capture has to exist before the drop is decided, since it collects what is logged from
    // then on. Source, action and target are ones that a readable record would pass with, which
    // leaves the payload as the cause.
    LogCapture mainPaneLog;
    QVERIFY(!browserdrop::MainPaneDrop(*data, DragSource::ThisPane, Qt::MoveAction, folder.get(), Me));
    if (logged.isEmpty()) {
        QVERIFY(mainPaneLog.entries().empty());
    } else {
        QCOMPARE(mainPaneLog.entries().size(), std::size_t(1));
        QCOMPARE(mainPaneLog.entries().front().priority, LM_ERROR);
        // The entry may hold more than the expected words, so the text is searched rather than
        // compared.
        QVERIFY(QString::fromStdString(mainPaneLog.text()).contains(logged));
    }

    // The side pane refuses such a drop silently.
    LogCapture sidePaneLog;
    // The source is now another list, as the side pane demands; with ThisPane the drop would be
    // refused for that reason and prove nothing about the payload.
    QVERIFY(!browserdrop::SidePaneDrop(*data, DragSource::OtherList, Qt::MoveAction, folder.get(), Me));
    QVERIFY(sidePaneLog.entries().empty());
}

// The generated main creates the QApplication that the list widgets in sourceOfADrag need. The
// class is declared in a source file, so its moc output is included below.
QTEST_MAIN(TestDocumentBrowserDrop)

#include "tst_documentbrowserdrop.moc"
