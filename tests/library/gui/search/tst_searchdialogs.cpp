/*
 * Drives the folder, folder key and message search dialogs by keys and clicks against a test
 * server. A typical test types a criterion with state, queues a reply, clicks Search, and then
 * checks both ends: the request the server recorded, and the rows, boxes and buttons the dialog
 * shows. A search has finished when the click returns, so replies, the box closer and expected log
 * messages must be in place before it. init makes a new server and session for each test and
 * cleanup destroys them, which keeps requests and unused replies out of the next one.
 */
#include "core/lib/common.h"
#include "gui/lib/itemdata.h"
#include "gui/search/criteria.h"
#include "gui/search/folderdocumentsearchdialog.h"
#include "gui/search/folderkeydocumentsearchdialog.h"
#include "gui/search/messagesearchdialog.h"
#include "resources/translations/translations.h"
#include "searchserver.h"
#include "support/hostiletext.h"
#include "support/modalboxcloser.h"

#include "selectdocumentkeyreply.pb.h"
#include "selectdocumentkeyrequest.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectdocumentrequest.pb.h"
#include "selectmessagereply.pb.h"
#include "selectmessagerequest.pb.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTranslator>
#include <QtTest>

#include <google/protobuf/util/message_differencer.h>

#include <memory>
#include <time.h>

namespace {
// As a modification date this stands for a document that has never been modified, which the tables
// show as an empty cell.
char const* const NullDate = "1753-01-01 00:00:00.000000000000";
// Documents owned by this user are listed in folder searches; those of another owner leave their
// row without cells.
const std::uint32_t Me = SearchServer::UserId;
const QString FailureText = "The search could not be completed: the server did not answer, or reported an error. "
                            "The results shown before have been cleared.";

// Dates are UTC text as the server sends them. An empty creation date cannot be read and gives a
// row without cells.
Document MakeDocument(std::uint32_t id,
                      std::uint32_t owner,
                      std::string const& name,
                      std::string const& created,
                      std::string const& modified = NullDate)
{
    Document document;
    document.set_document_id(id);
    document.set_document_user_id(owner);
    document.set_document_name(name);
    document.set_document_creation_date(created);
    document.set_document_modification_date(modified);
    return document;
}

// Makes a key owned by the logged-on user. Properties 1 makes the dialog show the name in bold as
// never opened, 0 as opened. The region is set so that a test can see whether nested fields
// survive the way through the table.
DocumentKey MakeKey(std::uint32_t documentId, std::string const& name, std::uint32_t properties)
{
    DocumentKey key;
    key.set_document_key_document_id(documentId);
    key.set_document_key_user_id(Me);
    key.set_document_key_document_name(name);
    key.set_document_key_properties(properties);
    key.set_document_key_document_creation_date("2020-03-01 10:00:00.000000000000");
    key.set_document_key_document_modification_date(NullDate);
    key.mutable_document_key_security_descriptor()->set_active_region("Europe/Berlin");
    return key;
}

// The author decides the name shown: user 42 becomes "Mine, Ann B.", another becomes "Other, Ann",
// where the empty middle name must leave no space at the end.
vesk::Message MakeMessage(std::uint32_t id, std::uint32_t author, std::string const& subject)
{
    vesk::Message message;
    message.set_message_id(id);
    message.set_message_user_id(author);
    message.set_message_user_first_name("Ann");
    message.set_message_user_middle_name(author == Me ? "B." : "");
    message.set_message_user_last_name(author == Me ? "Mine" : "Other");
    message.set_message_subject(subject);
    message.set_message_creation_date("2020-06-01 12:00:00.000000000000");
    message.set_message_modification_date("2020-06-02 12:00:00.000000000000");
    return message;
}

QStringList RowTexts(QTableWidget const& table, int row)
{
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column) {
        QTableWidgetItem const* const item = table.item(row, column);
        texts << (item ? item->text() : QString("<none>"));
    }
    return texts;
}

QStringList Where(SqlClauses const& clauses)
{
    QStringList where;
    for (std::string const& clause : clauses.where_clause()) {
        where << QString::fromStdString(clause);
    }
    return where;
}

// Compares field by field, nested messages included, as generated protobuf classes have no
// equality operator.
template <typename Record>
bool Same(Record const& a, Record const& b)
{
    return google::protobuf::util::MessageDifferencer::Equals(a, b);
}
} // namespace

class TestSearchDialogs : public QObject
{
    Q_OBJECT

private:
    QTranslator m_translator;
    std::unique_ptr<SearchServer> m_search;

    testserver::TestServer& server() { return m_search->server(); }

    // Widgets are found by type, which relies on a dialog having one results table, one button box
    // and one criteria view; with more, findChild would return just one of them. The dialog keeps
    // ownership.
    static QTableWidget* results(QDialog& dialog) { return dialog.findChild<QTableWidget*>(); }
    static QPushButton* button(QDialog& dialog, QDialogButtonBox::StandardButton which)
    {
        return dialog.findChild<QDialogButtonBox*>()->button(which);
    }
    static SearchTableView* criteria(QDialog& dialog) { return dialog.findChild<SearchTableView*>(); }
    // The editor of a criterion is the widget set on column 0 of its row; it holds the two combo
    // boxes and the text field that state uses.
    static QWidget* editor(QDialog& dialog, int row)
    {
        return criteria(dialog)->indexWidget(criteria(dialog)->getStandardItemModel()->index(row, 0));
    }

    // Chooses the subject and predicate of a row and types its text, as the
    // user would; the text is committed by Return unless told otherwise.
    static void state(QDialog& dialog, int row, int subject, int predicate, QString const& text, bool commit = true)
    {
        QWidget* const rowEditor = editor(dialog, row);
        // The first combo box is the subject and the second the predicate. The constants passed in
        // serve as list positions, so the order of the entries has to match their values.
        rowEditor->findChildren<QComboBox*>().at(0)->setCurrentIndex(subject);
        rowEditor->findChildren<QComboBox*>().at(1)->setCurrentIndex(predicate);
        auto* const field = rowEditor->findChild<QLineEdit*>();
        field->setFocus();
        // The keys add to what the field already holds, so a test that wants another text has to
        // clear the field first.
        QTest::keyClicks(field, text);
        // Without Return the text is still being edited, which is the state in which
        // textBeingTypedTakesPart presses Search.
        if (commit) {
            QTest::keyClick(field, Qt::Key_Return);
        }
    }

    // A click on the header of the criteria view adds a row. The event goes to the viewport, since
    // that is the widget of a scroll area that receives mouse input.
    static void addCriterionRow(QDialog& dialog)
    {
        QHeaderView* const header = criteria(dialog)->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(header->width() / 2, 5));
    }

    static void clickSearch(QDialog& dialog)
    {
        QTest::mouseClick(button(dialog, QDialogButtonBox::Apply), Qt::LeftButton);
    }

    // Selects a row by a click on one of its cells.
    static void clickRow(QTableWidget& table, int row, int column = 0)
    {
        // The cell must exist: a row without items has nothing to locate, so selectionAndOpen uses
        // selectRow for it. In these tables a further click on a selected row takes it out of the
        // selection again.
        const QRect cell = table.visualItemRect(table.item(row, column));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    static void showActive(QDialog& dialog)
    {
        dialog.show();
        // Key input and hasFocus need an active window, so a test calls this before it types or
        // clicks.
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }

    static Folder MakeFolder(std::uint32_t id, std::string const& name)
    {
        Folder folder;
        folder.set_folder_id(id);
        folder.set_folder_name(name);
        return folder;
    }

    // Runs a folder search for one document name and answers it.
    void searchDocuments(FolderDocumentSearchDialog& dialog, std::vector<Document> const& documents)
    {
        SelectDocumentReply reply;
        for (Document const& document : documents) {
            *reply.add_document() = document;
        }
        // The reply is queued first because the click runs the whole search before it returns.
        m_search->queue(common::SelectDocumentOp, reply);
        clickSearch(dialog);
    }

private slots:
    void initTestCase()
    {
        // Set once for all tests: the texts compared below are those of the translation, and the
        // dates shown are local, two hours ahead of UTC.
        QVERIFY(translations::Install(m_translator));
        testserver::trustTestAuthority();
        qputenv("TZ", "UTC-2");
        tzset();
    }

    void init()
    {
        m_search = std::make_unique<SearchServer>();
        QVERIFY(server().port() != 0);
    }

    void cleanup() { m_search.reset(); }

    void freshDialog_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("headers");
        const QStringList documentHeaders{"Document Name", "Creation Date", "Modification Date"};
        // Another user's folder name, shown as typed.
        QTest::newRow("folder") << 0 << "Search for Documents in '" + testsupport::HostileName + "'" << documentHeaders;
        QTest::newRow("home folder") << 1 << "Search for Documents in 'Home Folder'" << documentHeaders;
        QTest::newRow("folder key") << 2 << QString() << documentHeaders;
        QTest::newRow("messages") << 3 << "Search for Messages"
                                  << QStringList{"Message From", "Message Subject", "Creation Date",
                                                 "Modification Date"};
    }

    void freshDialog()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QStringList, headers);
        const Folder plans = MakeFolder(7, testsupport::HostileName.toStdString());
        // Folder id 0 is the home folder. It has no name of its own here, so the title must supply
        // one.
        const Folder home = MakeFolder(0, "");
        std::unique_ptr<QDialog> dialog;
        switch (kind) {
        case 0:
            dialog = std::make_unique<FolderDocumentSearchDialog>(plans, nullptr);
            break;
        case 1:
            dialog = std::make_unique<FolderDocumentSearchDialog>(home, nullptr);
            break;
        case 2:
            dialog = std::make_unique<FolderKeyDocumentSearchDialog>(FolderKey(), nullptr);
            break;
        default:
            dialog = std::make_unique<MessageSearchDialog>(nullptr);
        }
        showActive(*dialog);
        QCOMPARE(testsupport::ShownCaption(*dialog), title);
        QCOMPARE(criteria(*dialog)->getStandardItemModel()->rowCount(), 1);
        auto const radios = dialog->findChildren<QRadioButton*>();
        QCOMPARE(radios.size(), 2);
        QCOMPARE(radios.at(0)->text(), QString("All of the following"));
        QVERIFY(radios.at(0)->isChecked());
        QCOMPARE(radios.at(1)->text(), QString("Any of the following"));
        QCOMPARE(dialog->findChild<QGroupBox*>()->title(), QString("Search for"));
        QCOMPARE(results(*dialog)->rowCount(), 0);
        QStringList shown;
        for (int column = 0; column < results(*dialog)->columnCount(); ++column) {
            shown << results(*dialog)->horizontalHeaderItem(column)->text();
        }
        QCOMPARE(shown, headers);
        QVERIFY(results(*dialog)->isSortingEnabled());
        QCOMPARE(results(*dialog)->selectionMode(), QAbstractItemView::MultiSelection);
        QCOMPARE(button(*dialog, QDialogButtonBox::Ok)->text(), QString("Open"));
        QVERIFY(!button(*dialog, QDialogButtonBox::Ok)->isEnabled());
        QCOMPARE(button(*dialog, QDialogButtonBox::Apply)->text(), QString("Search"));
        // Focus starts on Search and not on Open, which is disabled until a record is selected.
        QVERIFY(button(*dialog, QDialogButtonBox::Apply)->hasFocus());
        QVERIFY(dialog->minimumWidth() >= 640 && dialog->minimumHeight() >= 480);
        // The check box for sub-folders belongs to the folder dialog, kinds 0 and 1; the pointer
        // is turned into a bool to compare presence alone.
        QCOMPARE(bool(dialog->findChild<QCheckBox*>()), kind < 2);
    }

    // Each case gives the where clauses in the order sent. The user and folder conditions are
    // elements of their own after the criteria, so an OR among the criteria stays inside their own
    // element.
    void folderRequest_data()
    {
        QTest::addColumn<std::uint32_t>("folderId");
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<QStringList>("where");
        QTest::addColumn<QString>("cte");
        const QString criteria = "((document_name = 'abc'))";
        QTest::newRow("folder 7") << 7u << false
                                  << QStringList{criteria, "document_user_id = 42", "document_folder_id = 7"}
                                  << QString();
        QTest::newRow("home folder") << 0u << false
                                     << QStringList{criteria, "document_user_id = 42", "document_folder_id = 0"}
                                     << QString();
        // All of the user's folders lie below the home folder, so the folder condition falls away
        // and no recursion is needed.
        QTest::newRow("home folder and below")
            << 0u << true << QStringList{criteria, "document_user_id = 42"} << QString();
        // The recursive query starts with the direct children of folder 7 at depth 1 and adds
        // their children level by level. If 8 lies in 7 and 9 in 8, it yields (1, 8) and (2, 9).
        // Folder 7 is not among them, hence the separate document_folder_id = 7. The depth is
        // bounded by the largest 32-bit signed integer.
        QTest::newRow("folder 7 and below")
            << 7u << true
            << QStringList{criteria, "document_user_id = 42",
                           "(document_folder_id = 7 OR document_folder_id IN (SELECT folder_id FROM vesk_cte))"}
            << "WITH vesk_cte (depth, folder_id) AS (SELECT 1, folder_id FROM vesk_folder WHERE folder_parent_id = 7 "
               "UNION ALL SELECT parent.depth + 1, child.folder_id FROM vesk_folder AS child, vesk_cte AS parent "
               "WHERE child.folder_parent_id = parent.folder_id AND parent.depth < 2147483647)";
    }

    void folderRequest()
    {
        QFETCH(std::uint32_t, folderId);
        QFETCH(bool, subfolders);
        QFETCH(QStringList, where);
        QFETCH(QString, cte);
        FolderDocumentSearchDialog dialog(MakeFolder(folderId, "Plans"), nullptr);
        showActive(dialog);
        dialog.findChild<QCheckBox*>()->setChecked(subfolders);
        state(dialog, 0, DocumentNameSubject, EqualText, "abc");
        clickSearch(dialog);

        auto const requests = server().requests();
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(requests.at(0).header.majorOpcode, common::SelectDocumentOp);
        QCOMPARE(requests.at(0).header.minorOpcode, common::NoOp);
        const SelectDocumentRequest request = m_search->received<SelectDocumentRequest>().at(0);
        QCOMPARE(Where(request.sql_clauses()), where);
        QCOMPARE(request.sql_clauses().order_by_clause_size(), 1);
        QCOMPARE(request.sql_clauses().order_by_clause(0), std::string("document_name"));
        // The clause must be absent and not just empty when no recursion is wanted.
        QCOMPARE(request.sql_clauses().has_common_table_expression_clause(), !cte.isEmpty());
        QCOMPARE(QString::fromStdString(request.sql_clauses().common_table_expression_clause()), cte);
        QCOMPARE(request.table_name_size(), 1);
        QCOMPARE(request.table_name(0), std::string("vesk_document"));
        QVERIFY(request.document_columns().has_document_name());
        QVERIFY(!request.document_columns().has_document_body());
    }

    // Only rows without a condition: nothing is sent and the earlier results
    // stay, still selectable.
    void documentSearchWithoutConditionSendsNothing()
    {
        FolderDocumentSearchDialog dialog(MakeFolder(7, "Plans"), nullptr);
        showActive(dialog);
        state(dialog, 0, DocumentNameSubject, EqualText, "abc");
        searchDocuments(dialog, {MakeDocument(1, Me, "abc", "2020-01-01 10:00:00.000000000000")});
        QCOMPARE(results(dialog)->rowCount(), 1);

        QLineEdit* const field = editor(dialog, 0)->findChild<QLineEdit*>();
        // The empty text is committed by Return and replaces "abc", which leaves the row without a
        // condition.
        field->clear();
        QTest::keyClick(field, Qt::Key_Return);
        server().clearRequests();
        clickSearch(dialog);
        QCOMPARE(server().requests().size(), std::size_t(0));
        QCOMPARE(results(dialog)->rowCount(), 1);
        clickRow(*results(dialog), 0);
        QVERIFY(button(dialog, QDialogButtonBox::Ok)->isEnabled());

        dialog.reset();
        clickSearch(dialog);
        QCOMPARE(server().requests().size(), std::size_t(0));
    }

    // The cells of each document stay in one row although the table sorts by
    // name; dates are local, a never-modified document shows no modification
    // date, and a record whose dates cannot be read leaves its row empty.
    void documentRowsFilled()
    {
        FolderDocumentSearchDialog dialog(MakeFolder(7, "Plans"), nullptr);
        showActive(dialog);
        // Sorting by name is on before the rows arrive, so a row that moved while it was being
        // filled would get the cells of another.
        results(dialog)->sortItems(0, Qt::AscendingOrder);
        // Lives until the end of the test and reports it if the table's model breaks the rules for
        // item models while rows are added.
        QAbstractItemModelTester tester(results(dialog)->model());
        state(dialog, 0, DocumentNameSubject, LikeText, "%");
        // The times are chosen around midnight: 23:30 UTC on 1 January is 01:30 on 2 January
        // locally, while 21:59 UTC on 8 July is 23:59 and stays on the same day. Document 3 has no
        // readable date and document 4 belongs to user 99, so both give an empty row.
        searchDocuments(
            dialog,
            {MakeDocument(1, Me, "zeta", "2020-01-01 23:30:00.000000000000", "2020-02-03 10:00:00.000000000000"),
             MakeDocument(2, Me, "alpha", "2020-05-05 10:00:00.000000000000"), MakeDocument(3, Me, "broken", ""),
             MakeDocument(4, 99, "stranger", "2020-01-01 10:00:00.000000000000"),
             MakeDocument(5, Me, "Ærø", "2021-07-07 10:00:00.000000000000", "2021-07-08 21:59:00.000000000000")});

        QTableWidget& table = *results(dialog);
        QCOMPARE(table.rowCount(), 5);
        QStringList rows;
        for (int row = 0; row < table.rowCount(); ++row) {
            rows << RowTexts(table, row).join('|');
        }
        // The texts are sorted here so that the comparison does not depend on where the table
        // places its rows. By character code "<" comes before the letters a to z and "Æ" after
        // them.
        rows.sort();
        QCOMPARE(rows,
                 (QStringList{"<none>|<none>|<none>", "<none>|<none>|<none>", "alpha|2020-05-05|",
                              "zeta|2020-01-02|2020-02-03", QString::fromUtf8("Ærø|2021-07-07|2021-07-08")}));
        for (int row = 0; row < table.rowCount(); ++row) {
            QTableWidgetItem const* const name = table.item(row, 0);
            if (name) {
                // Column 0 carries the whole record, and it must belong to the name beside it even
                // after sorting. Column 1 is checked to carry none.
                auto const document = RecordFromVariant<Document>(name->data(DocumentRole));
                QVERIFY(document);
                QCOMPARE(QString::fromStdString(document->document_name()), name->text());
                QVERIFY(!table.item(row, 1)->data(DocumentRole).isValid());
            }
        }
        QVERIFY(table.isSortingEnabled());
    }

    // Open follows the selection; several cells of a row give one record;
    // rows without cells give none.
    void selectionAndOpen()
    {
        FolderDocumentSearchDialog dialog(MakeFolder(7, "Plans"), nullptr);
        showActive(dialog);
        state(dialog, 0, DocumentNameSubject, LikeText, "%");
        const Document a = MakeDocument(1, Me, "a", "2020-01-01 10:00:00.000000000000");
        const Document b = MakeDocument(2, Me, "b", "2020-01-01 10:00:00.000000000000");
        const Document c = MakeDocument(3, Me, "c", "2020-01-01 10:00:00.000000000000");
        searchDocuments(dialog, {a, b, c, MakeDocument(4, Me, "d", "")});
        QTableWidget& table = *results(dialog);
        QPushButton* const open = button(dialog, QDialogButtonBox::Ok);
        QVERIFY(!open->isEnabled());

        // Rows without items sort after the others, so row 3 is document 4, whose date cannot be
        // read. Selecting it must neither enable Open nor yield a record.
        table.selectRow(3);
        QVERIFY(!open->isEnabled());
        QCOMPARE(dialog.selectedDocuments().document_size(), 0);
        // The clicks fall in a different column each time, since any cell has to select the record
        // of its row.
        clickRow(table, 0, 2);
        QVERIFY(open->isEnabled());
        clickRow(table, 1, 1);
        clickRow(table, 2, 0);
        const Documents selected = dialog.selectedDocuments();
        QCOMPARE(selected.document_size(), 3);
        std::vector<std::uint32_t> ids;
        for (Document const& document : selected.document()) {
            ids.push_back(document.document_id());
        }
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (std::vector<std::uint32_t>{1, 2, 3}));
        // Selections add up in this table. Without clearing, the click on the row of "a" would
        // deselect it and leave the others selected.
        table.clearSelection();
        QVERIFY(!open->isEnabled());

        QList<QTableWidgetItem*> const named = table.findItems("a", Qt::MatchExactly);
        QCOMPARE(named.size(), 1);
        clickRow(table, named.at(0)->row());
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(Same(dialog.selectedDocuments().document(0), a));
    }

    void closeRejects()
    {
        MessageSearchDialog dialog(nullptr);
        showActive(dialog);
        QTest::mouseClick(button(dialog, QDialogButtonBox::Close), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    // A second search replaces the rows of the first, and with them the
    // selection.
    void secondSearchReplacesRows()
    {
        FolderDocumentSearchDialog dialog(MakeFolder(7, "Plans"), nullptr);
        showActive(dialog);
        state(dialog, 0, DocumentNameSubject, LikeText, "%");
        searchDocuments(dialog,
                        {MakeDocument(1, Me, "a", "2020-01-01 10:00:00.000000000000"),
                         MakeDocument(2, Me, "b", "2020-01-01 10:00:00.000000000000")});
        clickRow(*results(dialog), 0);
        searchDocuments(dialog, {MakeDocument(3, Me, "c", "2020-01-01 10:00:00.000000000000")});
        QCOMPARE(results(dialog)->rowCount(), 1);
        QCOMPARE(results(dialog)->item(0, 0)->text(), QString("c"));
        QVERIFY(!button(dialog, QDialogButtonBox::Ok)->isEnabled());
    }

    void failedSearchClearsAndWarns_data()
    {
        QTest::addColumn<int>("failure");
        QTest::newRow("no connection") << 0;
        QTest::newRow("server error") << 1;
        QTest::newRow("reply does not parse") << 2;
    }

    // Old rows never stand under new criteria, and a failure never reads as
    // "nothing found".
    void failedSearchClearsAndWarns()
    {
        QFETCH(int, failure);
        FolderDocumentSearchDialog dialog(MakeFolder(7, "Plans"), nullptr);
        showActive(dialog);
        state(dialog, 0, DocumentNameSubject, LikeText, "%");
        searchDocuments(dialog, {MakeDocument(1, Me, "a", "2020-01-01 10:00:00.000000000000")});
        QCOMPARE(results(dialog)->rowCount(), 1);

        testserver::ScriptedReply scripted;
        switch (failure) {
        case 0:
            // No reply can reach the dialog in this case, so the one queued below plays no part.
            server().setConnectionFault(testserver::ConnectionFault::CloseBeforeHandshake);
            break;
        case 1:
            scripted.majorErcode = common::DatabaseEr;
            // A reply that parses is sent with the error code, so it is the code alone that makes
            // the search fail.
            scripted.reply = SelectDocumentReply().SerializeAsString();
            break;
        default:
            // Each byte has its top bit set, which in the protobuf encoding says that more bytes
            // follow, so the first field tag never ends.
            scripted.reply = "\xff\xff\xff";
        }
        server().queueReply(common::SelectDocumentOp, scripted);
        // The closer has to exist before the click: the warning box is modal and would hold up the
        // test inside it.
        ModalBoxCloser closer;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Search 31: .*"));
        clickSearch(dialog);
        QCOMPARE(results(dialog)->rowCount(), 0);
        QCOMPARE(closer.texts(), QStringList(FailureText));
        QVERIFY(!button(dialog, QDialogButtonBox::Ok)->isEnabled());
    }

    // Reset leaves one fresh criterion row, no result rows, the columns, the
    // all/any choice and the sub-folder box.
    void reset()
    {
        FolderDocumentSearchDialog dialog(MakeFolder(7, "Plans"), nullptr);
        showActive(dialog);
        // Both choices are set away from their starting state, so the checks below can tell a kept
        // value from a reset one.
        dialog.findChildren<QRadioButton*>().at(1)->setChecked(true);
        dialog.findChild<QCheckBox*>()->setChecked(true);
        state(dialog, 0, DocumentNameSubject, LikeText, "%");
        addCriterionRow(dialog);
        searchDocuments(dialog, {MakeDocument(1, Me, "a", "2020-01-01 10:00:00.000000000000")});
        clickRow(*results(dialog), 0);

        QTest::mouseClick(button(dialog, QDialogButtonBox::Reset), Qt::LeftButton);
        QStandardItemModel* const model = criteria(dialog)->getStandardItemModel();
        QCOMPARE(model->rowCount(), 1);
        // The role must be unset and not just empty: the row is a new one, not the old one with
        // its text erased.
        QVERIFY(!model->index(0, 0).data(CriterionTextRole).isValid());
        QVERIFY(editor(dialog, 0)->findChild<QLineEdit*>()->text().isEmpty());
        QCOMPARE(results(dialog)->rowCount(), 0);
        QCOMPARE(results(dialog)->columnCount(), 3);
        QVERIFY(dialog.findChildren<QRadioButton*>().at(1)->isChecked());
        QVERIFY(dialog.findChild<QCheckBox*>()->isChecked());
        QVERIFY(!button(dialog, QDialogButtonBox::Ok)->isEnabled());
    }

    // A text still being typed when Search is pressed takes part, and so
    // does the any-of choice.
    void textBeingTypedTakesPart()
    {
        FolderDocumentSearchDialog dialog(MakeFolder(7, "Plans"), nullptr);
        showActive(dialog);
        dialog.findChildren<QRadioButton*>().at(1)->setChecked(true);
        state(dialog, 0, DocumentNameSubject, EqualText, "O'Brien");
        addCriterionRow(dialog);
        state(dialog, 1, DocumentContentSubject, ContainsContent, "plans", false);
        clickSearch(dialog);
        // Each condition has its own parentheses, the content condition two pairs, and one more
        // pair encloses the joined whole. The second part shows that Search took the uncommitted
        // text, and OR that it followed the second radio button.
        QCOMPARE(m_search->received<SelectDocumentRequest>().size(), std::size_t(1));
        QCOMPARE(m_search->received<SelectDocumentRequest>().at(0).sql_clauses().where_clause(0),
                 std::string("((document_name = 'O''Brien') OR ((CONTAINS(document_body, 'plans') = 1)))"));
    }

    // A text that cannot be written as a literal is never sent.
    void unwritableCriterionSendsNothing()
    {
        FolderDocumentSearchDialog dialog(MakeFolder(7, "Plans"), nullptr);
        showActive(dialog);
        QStandardItemModel* const model = criteria(dialog)->getStandardItemModel();
        // A NUL cannot be typed as text, so it goes straight into the model. Building the
        // condition then throws, and the dialog has to answer with a box and send no request.
        model->setData(model->index(0, 0), QString("a") + QChar(0), CriterionTextRole);
        ModalBoxCloser closer;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Search not sent: .*"));
        dialog.search();
        QCOMPARE(server().requests().size(), std::size_t(0));
        QCOMPARE(closer.texts(),
                 QStringList("A search criterion cannot be sent to the server. Correct it and "
                             "search again."));
    }

    void folderKeyRequest()
    {
        FolderKey folderKey;
        folderKey.set_folder_key_folder_id(7);
        FolderKeyDocumentSearchDialog dialog(folderKey, nullptr);
        showActive(dialog);
        state(dialog, 0, DocumentNameSubject, EqualText, "abc");
        clickSearch(dialog);

        auto const requests = server().requests();
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(requests.at(0).header.majorOpcode, common::SelectDocumentKeyOp);
        QCOMPARE(requests.at(0).header.minorOpcode, common::SearchFolderKeyDocumentsOp);
        // The name alone would still match if its value changed. The number fixes what goes over
        // the wire.
        QCOMPARE(requests.at(0).header.minorOpcode, 0x7FFFFFCCu);
        const SelectDocumentKeyRequest request = m_search->received<SelectDocumentKeyRequest>().at(0);
        // The search reaches documents through keys the user holds: bit 64 of the permissions must
        // be set, the key must belong to user 42, the document must lie in folder 7, and the key
        // must not have expired. Subtracting CURRENT_TIMEZONE turns the local timestamp into UTC,
        // in which the expiry is compared.
        QCOMPARE(
            Where(request.sql_clauses()),
            (QStringList{"((document_name = 'abc'))",
                         "BITAND(CAST(document_key_security_descriptor..permissions AS INTEGER),64)=64",
                         "document_key_user_id = 42", "document_folder_id = 7",
                         "document_key_security_descriptor..expiration_date > CURRENT_TIMESTAMP - CURRENT_TIMEZONE"}));
        // One entry holds the whole join. The criteria and the folder condition name columns of
        // the document, while the rows returned are keys.
        QCOMPARE(request.table_name_size(), 1);
        QCOMPARE(request.table_name(0),
                 std::string("vesk_document_key JOIN vesk_document on document_id = "
                             "document_key_document_id"));
        QCOMPARE(request.sql_clauses().order_by_clause(0), std::string("document_name"));
        QVERIFY(request.document_key_columns().has_document_key_document_name());

        server().clearRequests();
        dialog.reset();
        clickSearch(dialog);
        QCOMPARE(server().requests().size(), std::size_t(0));
    }

    // A key never opened shows its document name in bold, and only the name;
    // the selected keys come back whole.
    void folderKeyRowsFilled()
    {
        FolderKey folderKey;
        folderKey.set_folder_key_folder_id(7);
        FolderKeyDocumentSearchDialog dialog(folderKey, nullptr);
        showActive(dialog);
        state(dialog, 0, DocumentNameSubject, LikeText, "%");
        SelectDocumentKeyReply reply;
        const DocumentKey unopened = MakeKey(1, "new", 1);
        const DocumentKey opened = MakeKey(2, "old", 0);
        *reply.add_document_key() = unopened;
        *reply.add_document_key() = opened;
        m_search->queue(common::SelectDocumentKeyOp, reply);
        clickSearch(dialog);

        QTableWidget& table = *results(dialog);
        QCOMPARE(table.rowCount(), 2);
        for (int row = 0; row < 2; ++row) {
            bool const isNew = table.item(row, 0)->text() == "new";
            QCOMPARE(table.item(row, 0)->font().bold(), isNew);
            QVERIFY(!table.item(row, 1)->font().bold());
            QVERIFY(!table.item(row, 2)->font().bold());
            QCOMPARE(RowTexts(table, row).mid(1), (QStringList{"2020-03-01", ""}));
        }
        clickRow(table, 0);
        clickRow(table, 1, 2);
        const DocumentKeys keys = dialog.selectedDocumentKeys();
        QCOMPARE(keys.document_key_size(), 2);
        for (DocumentKey const& key : keys.document_key()) {
            QVERIFY(Same(key, key.document_key_document_id() == 1 ? unopened : opened));
            QCOMPARE(key.document_key_security_descriptor().active_region(), std::string("Europe/Berlin"));
        }
    }

    void messageRequests()
    {
        MessageSearchDialog dialog(nullptr);
        showActive(dialog);
        state(dialog, 0, MessageFromSubject, LikeText, "100%1");
        clickSearch(dialog);

        // One search sends two requests, first for the messages the user wrote and then for those
        // addressed to the user.
        auto const recorded = server().requests();
        QCOMPARE(recorded.size(), std::size_t(2));
        auto const requests = m_search->received<vesk::SelectMessageRequest>();
        // The outermost pair of parentheses comes from joining the rows, the next from joining the
        // three names. The typed %1 comes through unchanged in each.
        const QString criteria = "(((VARCHAR(user_last_name) LIKE '100%1') OR (VARCHAR(user_first_name) LIKE "
                                 "'100%1') OR (VARCHAR(user_middle_name) LIKE '100%1')))";
        // This list and the next run in step. Both entries join vesk_user on the author, so a From
        // criterion tests the sender in either request. Entry 1 also goes through
        // vesk_message_user to find the recipient, and it alone asks for permission bit 128.
        const QStringList tables{
            "vesk_message JOIN vesk_user ON message_user_id = user_id",
            "vesk_message JOIN vesk_message_user ON message_id = message_user_message_id JOIN vesk_user ON "
            "message_user_id = user_id"};
        const QStringList users{
            "message_user_id = 42",
            "message_user_user_id = 42 AND BITAND(CAST(message_security_descriptor..permissions AS INTEGER),128)=128"};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(recorded.at(i).header.majorOpcode, common::SelectMessageOp);
            QCOMPARE(recorded.at(i).header.minorOpcode, common::NoOp);
            vesk::SelectMessageRequest const& request = requests.at(i);
            QCOMPARE(request.table_name_size(), 1);
            QCOMPARE(QString::fromStdString(request.table_name(0)), tables.at(i));
            // The user condition comes first and the criteria second, the other way round from the
            // document searches.
            QCOMPARE(Where(request.sql_clauses()), (QStringList{users.at(i), criteria}));
            QCOMPARE(request.sql_clauses().order_by_clause_size(), 1);
            QCOMPARE(request.sql_clauses().order_by_clause(0), std::string("message_creation_date DESC"));
            vesk::MessageColumns const& columns = request.message_columns();
            // Each column field that is set carries the SQL expression to select for it. The body
            // is asked for here, unlike in a folder search.
            QCOMPARE(columns.message_user_last_name(), std::string("user_last_name"));
            QCOMPARE(columns.message_parent_relation(), std::string("message_parent_relation"));
            QCOMPARE(columns.message_modification_date(), std::string("message_modification_date"));
            QCOMPARE(columns.message_body(), std::string("message_body"));
            QVERIFY(!columns.has_sys_start() && !columns.has_sys_end());
            QCOMPARE(columns.message_security_descriptor().permissions(),
                     std::string("message_security_descriptor..permissions"));
            QCOMPARE(columns.message_security_descriptor().expiration_action(),
                     std::string("message_security_descriptor..expiration_action"));
            QVERIFY(!columns.message_security_descriptor().has_active_region());
        }
    }

    // With no condition both requests still go, each with an empty criteria
    // element, after the table has been emptied.
    void messageSearchWithoutCondition()
    {
        MessageSearchDialog dialog(nullptr);
        showActive(dialog);
        clickSearch(dialog);
        auto const requests = m_search->received<vesk::SelectMessageRequest>();
        QCOMPARE(requests.size(), std::size_t(2));
        for (auto const& request : requests) {
            QCOMPARE(request.sql_clauses().where_clause_size(), 2);
            // An empty element is sent where the criteria would be, so the count of two stays the
            // same. Document searches send nothing in this case.
            QCOMPARE(request.sql_clauses().where_clause(1), std::string());
        }
    }

    // The user's own messages first (only the user's), then those addressed
    // to the user; a message that is both is listed twice.
    void messageRowsFilled()
    {
        MessageSearchDialog dialog(nullptr);
        showActive(dialog);
        QAbstractItemModelTester tester(results(dialog)->model());
        vesk::SelectMessageReply own;
        *own.add_message() = MakeMessage(1, Me, "mine");
        *own.add_message() = MakeMessage(2, 77, "not mine");
        vesk::SelectMessageReply toMe;
        *toMe.add_message() = MakeMessage(3, 77, "to me");
        *toMe.add_message() = MakeMessage(1, Me, "mine");
        // Replies to the same opcode are used in the order queued, so the first answers the
        // request for own messages.
        m_search->queue(common::SelectMessageOp, own);
        m_search->queue(common::SelectMessageOp, toMe);
        clickSearch(dialog);

        QTableWidget& table = *results(dialog);
        // Message 2 was not written by the user and yet came in the first reply: it gets a row
        // with no cells. Message 1 is in both replies and has two rows, which makes four.
        QCOMPARE(table.rowCount(), 4);
        QStringList rows;
        for (int row = 0; row < table.rowCount(); ++row) {
            rows << RowTexts(table, row).join('|');
        }
        rows.sort();
        QCOMPARE(rows,
                 (QStringList{"<none>|<none>|<none>|<none>", "Mine, Ann B.|mine|2020-06-01|2020-06-02",
                              "Mine, Ann B.|mine|2020-06-01|2020-06-02", "Other, Ann|to me|2020-06-01|2020-06-02"}));

        for (int row = 0; row < table.rowCount(); ++row) {
            // The empty row has no item, so the pointer is tested before the text. The click is on
            // the last column to show that the record does not depend on the cell.
            if (table.item(row, 1) && table.item(row, 1)->text() == "to me") {
                clickRow(table, row, 3);
            }
        }
        const vesk::Messages selected = dialog.selectedMessages();
        QCOMPARE(selected.message_size(), 1);
        QVERIFY(Same(selected.message(0), MakeMessage(3, 77, "to me")));
    }

    void messageFailure_data()
    {
        QTest::addColumn<bool>("firstFails");
        QTest::newRow("first request fails") << true;
        QTest::newRow("second request fails") << false;
    }

    // One failed request of the two fails the whole result.
    void messageFailure()
    {
        QFETCH(bool, firstFails);
        MessageSearchDialog dialog(nullptr);
        showActive(dialog);
        vesk::SelectMessageReply reply;
        *reply.add_message() = MakeMessage(1, Me, "mine");
        if (firstFails) {
            m_search->queue(common::SelectMessageOp, vesk::SelectMessageReply(), common::DatabaseEr);
            // This reply stays unused: the dialog stops at the first failure and sends one request
            // instead of two.
            m_search->queue(common::SelectMessageOp, reply);
        } else {
            m_search->queue(common::SelectMessageOp, reply);
            m_search->queue(common::SelectMessageOp, vesk::SelectMessageReply(), common::DatabaseEr);
        }
        ModalBoxCloser closer;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Search 39: the server reports error 3, 1"));
        clickSearch(dialog);
        // When the second request fails, message 1 has already arrived, and it still must not be
        // shown.
        QCOMPARE(results(dialog)->rowCount(), 0);
        QCOMPARE(closer.texts(), QStringList(FailureText));
        QCOMPARE(server().requests().size(), std::size_t(firstFails ? 1 : 2));
    }
};

QTEST_MAIN(TestSearchDialogs)
#include "tst_searchdialogs.moc"
