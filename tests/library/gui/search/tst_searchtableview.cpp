/*
 * Drives the search tables for documents and messages the way a user would, through header clicks
 * and the editor widget in each row, and checks what ends up in the item model. A row's criterion
 * travels from the editor's widgets through a commit into four item roles, and the tests read
 * either end of that path. Each test builds its own table, so the installed translator is the one
 * thing they share. The small helpers find a row's editor, click the middle of a header section
 * and commit a text, while the data functions supply the cases for both kinds of table.
 */
#include "gui/search/abstractsearcheditor.h"
#include "gui/search/criteria.h"
#include "gui/search/searchtableview.h"
#include "resources/translations/translations.h"
#include "support/modalboxcloser.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// Reads the entries in list order, so a comparison with one of the constants below checks wording,
// count and position together.
QStringList Items(QComboBox const* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i) {
        items << list->itemText(i);
    }
    return items;
}

// The position in each list is the predicate index used in the tests: 3 is "Not like" here, and 5
// is "Greater than or equal" among the date predicates.
const QStringList TextPredicates{"Equal", "Not equal", "Like", "Not like"};
const QStringList ContentPredicates{"Contains"};
const QStringList DatePredicates{"Equal",        "Not equal",          "Less than",
                                 "Greater than", "Less than or equal", "Greater than or equal"};

// The parts of an editor, in the order of its layout.
struct EditorParts
{
    // Finds the widgets by type, so the first combo box must be the subjects and the second the
    // predicates. The editor must exist and have both, since a list index past the end is not
    // handled here. The pointers are borrowed and stay usable only while the editor lives.
    explicit EditorParts(QWidget* editor)
        : subjects(editor->findChildren<QComboBox*>().at(0))
        , predicates(editor->findChildren<QComboBox*>().at(1))
        , text(editor->findChild<QLineEdit*>())
        , date(editor->findChild<QDateEdit*>())
    {
    }

    QComboBox* subjects;
    QComboBox* predicates;
    QLineEdit* text;
    QDateEdit* date;
};

// True only if all four roles are absent; a single stored role makes it false.
bool HoldsNoRoles(QModelIndex const& index)
{
    for (int role : {CriterionSubjectRole, CriterionPredicateRole, CriterionTextRole, CriterionDateRole}) {
        // Validity is tested rather than the value, because a stored subject of 0 or an empty text
        // is still data.
        if (index.data(role).isValid()) {
            return false;
        }
    }
    return true;
}
} // namespace

// Qt Test runs the private slots, pairing a slot with the one of the same name plus "_data", which
// fills its table of cases. The private functions above the slots are helpers and are not run as
// tests.
class TestSearchTableView : public QObject
{
    Q_OBJECT

private:
    // A member rather than a local, so that it outlives initTestCase and stays in place for all
    // the tests.
    QTranslator m_translator;

    // The table gets no parent widget, so the returned pointer is its only owner and deletes it
    // when the test ends.
    static std::unique_ptr<SearchTableView> makeTable(bool messages)
    {
        if (messages) {
            return std::make_unique<MessageSearchTableView>(nullptr);
        }
        return std::make_unique<DocumentSearchTableView>(nullptr);
    }

    // Looks the editor up by the row's present position. After a deletion the same number can mean
    // another editor, so fetch it again instead of keeping the old pointer.
    static QWidget* editorOf(SearchTableView& table, int row)
    {
        return table.indexWidget(table.getStandardItemModel()->index(row, 0));
    }

    static void clickHeader(QHeaderView* header, int section)
    {
        // The middle is measured along the header's own axis. A section that starts at 60 and is
        // 30 long gives 60 + 15 = 75; in a vertical header 20 wide the click then lands at (10,
        // 75).
        int const middle = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        const QPoint point = header->orientation() == Qt::Horizontal ? QPoint(middle, header->height() / 2)
                                                                     : QPoint(header->width() / 2, middle);
        // The click goes to the viewport, because that is the widget that receives a header's
        // mouse events and the one the point is relative to.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }

    // Setting the text from code does not end editing, so the Return key is needed to make the
    // editor commit. The new text replaces the old one entirely.
    static void commitText(SearchTableView& table, int row, QString const& text)
    {
        EditorParts parts(editorOf(table, row));
        parts.text->setText(text);
        QTest::keyClick(parts.text, Qt::Key_Return);
    }

private slots:
    // Runs once before the other tests, which compare translated labels; if it fails, Qt Test
    // skips them.
    void initTestCase() { QVERIFY(translations::Install(m_translator)); }

    void freshTable_data()
    {
        QTest::addColumn<bool>("messages");
        QTest::addColumn<QString>("firstSubject");
        QTest::addColumn<int>("subjectCount");
        QTest::newRow("documents") << false << "Document name" << 4;
        QTest::newRow("messages") << true << "Message from" << 5;
    }

    // One row with the editor's defaults, while the row itself holds no
    // roles and so yields no condition.
    void freshTable()
    {
        QFETCH(bool, messages);
        QFETCH(QString, firstSubject);
        QFETCH(int, subjectCount);
        auto const table = makeTable(messages);
        QAbstractItemModelTester tester(table->getStandardItemModel());
        QStandardItemModel* const model = table->getStandardItemModel();

        QVERIFY(table->isVisible());
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->columnCount(), 1);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("+"));
        QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QString("-"));
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(HoldsNoRoles(model->index(0, 0)));

        EditorParts parts(editorOf(*table, 0));
        QCOMPARE(parts.subjects->count(), subjectCount);
        QCOMPARE(parts.subjects->currentText(), firstSubject);
        QCOMPARE(Items(parts.predicates), TextPredicates);
        QCOMPARE(parts.predicates->currentIndex(), 0);
        // Asks whether the field itself is hidden inside its parent, whatever the state of the
        // windows further up.
        QVERIFY(parts.text->isVisibleTo(parts.text->parentWidget()));
        QVERIFY(!parts.date->isVisibleTo(parts.date->parentWidget()));
        QCOMPARE(parts.text->text(), QString());
        QCOMPARE(parts.date->date(), QDate::currentDate());
        QCOMPARE(parts.date->maximumDate(), QDate::currentDate());
        QCOMPARE(parts.date->displayFormat(), QString("yyyy-MM-dd"));
    }

    // "+" appends at the bottom whichever row is current; "-" removes exactly
    // its row, down to none, and "+" then adds a first row again.
    void headerClicksAddAndDeleteRows()
    {
        DocumentSearchTableView table(nullptr);
        // Watches the model from here on and reports a failure if an insertion or removal breaks
        // the rules of the item model interface.
        QAbstractItemModelTester tester(table.getStandardItemModel());
        QStandardItemModel* const model = table.getStandardItemModel();
        table.setCurrentIndex(model->index(0, 0));
        // The table starts with one row, so two clicks make three.
        clickHeader(table.horizontalHeader(), 0);
        clickHeader(table.horizontalHeader(), 0);
        QCOMPARE(model->rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            // Each row gets its own text, so that after a deletion the survivors can be told
            // apart.
            commitText(table, row, QString("row %1").arg(row));
            QCOMPARE(model->headerData(row, Qt::Vertical).toString(), QString("-"));
            QVERIFY(qobject_cast<DocumentSearchEditor*>(editorOf(table, row)));
        }

        // Removing the middle row shows that exactly the clicked one goes: "row 0" stays at 0 and
        // "row 2" moves up to 1.
        clickHeader(table.verticalHeader(), 1);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(0, 0).data(CriterionTextRole).toString(), QString("row 0"));
        QCOMPARE(model->index(1, 0).data(CriterionTextRole).toString(), QString("row 2"));
        // The editor must move up along with its row, not just the model's data.
        QCOMPARE(EditorParts(editorOf(table, 1)).text->text(), QString("row 2"));

        // The same section is clicked twice because the remaining row moves up to position 0 after
        // the first removal.
        clickHeader(table.verticalHeader(), 0);
        clickHeader(table.verticalHeader(), 0);
        QCOMPARE(model->rowCount(), 0);
        // With no rows left, the horizontal header must still be there to take the click.
        clickHeader(table.horizontalHeader(), 0);
        QCOMPARE(model->rowCount(), 1);
        QVERIFY(editorOf(table, 0));
        QVERIFY(HoldsNoRoles(model->index(0, 0)));
    }

    void severalRowsInsertedAtOnce()
    {
        MessageSearchTableView table(nullptr);
        QStandardItemModel* const model = table.getStandardItemModel();
        // Drops the initial row, so that the three rows checked below all come from the one
        // insertion.
        model->removeRows(0, model->rowCount());
        // Goes straight to the model instead of through the header. A single insertion announces
        // rows 0 to 2 together, so the whole range has to get labels and editors, not just its
        // first row.
        model->insertRows(0, 3);
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(model->headerData(row, Qt::Vertical).toString(), QString("-"));
            QVERIFY(qobject_cast<MessageSearchEditor*>(editorOf(table, row)));
        }
    }

    void subjectDecidesFieldAndPredicates_data()
    {
        QTest::addColumn<bool>("messages");
        QTest::addColumn<int>("subject");
        QTest::addColumn<QStringList>("predicates");
        QTest::addColumn<bool>("byDate");
        // The subjects are cast to int because the value streamed into a column must have exactly
        // the type the column was declared with.
        QTest::newRow("document name") << false << int(DocumentNameSubject) << TextPredicates << false;
        QTest::newRow("document content") << false << int(DocumentContentSubject) << ContentPredicates << false;
        QTest::newRow("document creation") << false << int(DocumentCreationDateSubject) << DatePredicates << true;
        QTest::newRow("document modification")
            << false << int(DocumentModificationDateSubject) << DatePredicates << true;
        QTest::newRow("message from") << true << int(MessageFromSubject) << TextPredicates << false;
        QTest::newRow("message subject") << true << int(MessageSubjectSubject) << TextPredicates << false;
        QTest::newRow("message content") << true << int(MessageContentSubject) << ContentPredicates << false;
        QTest::newRow("message creation") << true << int(MessageCreationDateSubject) << DatePredicates << true;
        QTest::newRow("message modification") << true << int(MessageModificationDateSubject) << DatePredicates << true;
    }

    // Choosing a subject shows its field and offers its predicates with the
    // first selected, and the row then holds the new state.
    void subjectDecidesFieldAndPredicates()
    {
        QFETCH(bool, messages);
        QFETCH(int, subject);
        QFETCH(QStringList, predicates);
        QFETCH(bool, byDate);
        auto const table = makeTable(messages);
        EditorParts parts(editorOf(*table, 0));
        // Leave the first subject's first predicate so the reset shows.
        parts.subjects->setCurrentIndex(subject == 0 ? 1 : 0);
        // For document creation, subject 2, the editor is first at subject 0 with predicate 3,
        // "Not like"; choosing subject 2 must then bring the predicate back to 0.
        parts.predicates->setCurrentIndex(parts.predicates->count() - 1);

        parts.subjects->setCurrentIndex(subject);
        QCOMPARE(Items(parts.predicates), predicates);
        QCOMPARE(parts.predicates->currentIndex(), 0);
        QCOMPARE(parts.text->isVisibleTo(parts.text->parentWidget()), !byDate);
        QCOMPARE(parts.date->isVisibleTo(parts.date->parentWidget()), byDate);
        const QModelIndex row = table->getStandardItemModel()->index(0, 0);
        // Nothing was committed explicitly, so the change of subject must have written the row by
        // itself.
        QCOMPARE(row.data(CriterionSubjectRole).toInt(), subject);
        QCOMPARE(row.data(CriterionPredicateRole).toInt(), 0);
    }

    // Between two subjects of the same kind the predicate goes back to the first.
    void sameKindSubjectResetsPredicate()
    {
        DocumentSearchTableView table(nullptr);
        EditorParts parts(editorOf(table, 0));
        parts.subjects->setCurrentIndex(DocumentCreationDateSubject);
        parts.predicates->setCurrentIndex(GreaterThanDate);
        // Both subjects offer the same six predicates, so the old index would still fit. The reset
        // has to come from the change of subject, not from a shorter list.
        parts.subjects->setCurrentIndex(DocumentModificationDateSubject);
        QCOMPARE(parts.predicates->currentIndex(), 0);
        QCOMPARE(table.getStandardItemModel()->index(0, 0).data(CriterionPredicateRole).toInt(), 0);
    }

    // The text reaches the row, trimmed, only when editing ends.
    void textCommitsWhenEditingEnds()
    {
        DocumentSearchTableView table(nullptr);
        EditorParts parts(editorOf(table, 0));
        // A plain model index may be kept here because no row is inserted or removed while it is
        // in use.
        const QModelIndex row = table.getStandardItemModel()->index(0, 0);
        // Real key events are sent, seven in all, yet none of them ends editing, so the row must
        // still be empty.
        QTest::keyClicks(parts.text, "  abc  ");
        QVERIFY(HoldsNoRoles(row));
        QTest::keyClick(parts.text, Qt::Key_Return);
        QCOMPARE(row.data(CriterionTextRole).toString(), QString("abc"));
        // One commit writes all four roles, including those the user never touched, with the
        // editor's defaults.
        QCOMPARE(row.data(CriterionSubjectRole).toInt(), 0);
        QCOMPARE(row.data(CriterionPredicateRole).toInt(), 0);
        QCOMPARE(row.data(CriterionDateRole).toDate(), QDate::currentDate());
    }

    // A new date reaches the row at once, without the Return key that a text needs.
    void dateCommits()
    {
        MessageSearchTableView table(nullptr);
        EditorParts parts(editorOf(table, 0));
        parts.subjects->setCurrentIndex(MessageCreationDateSubject);
        const QDate date = QDate::currentDate().addDays(-3);
        parts.date->setDate(date);
        QCOMPARE(table.getStandardItemModel()->index(0, 0).data(CriterionDateRole).toDate(), date);
        // Two days ahead lies past the editor's maximum, so the date is pulled back to today.
        parts.date->setDate(QDate::currentDate().addDays(2));
        QCOMPARE(parts.date->date(), QDate::currentDate());
    }

    void roundTrip_data()
    {
        QTest::addColumn<bool>("messages");
        QTest::addColumn<int>("subject");
        QTest::addColumn<int>("predicate");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("daysBack");
        // Subject and predicate are positions in their combo boxes. The texts include percent
        // signs and an apostrophe, which must come back exactly as typed.
        QTest::newRow("document name not like") << false << 0 << 3 << "a%b" << 0;
        QTest::newRow("document content") << false << 1 << 0 << "plans" << 0;
        QTest::newRow("document creation greater or equal") << false << 2 << 5 << "" << 10;
        QTest::newRow("document modification less than") << false << 3 << 2 << "" << 400;
        QTest::newRow("message from not equal") << true << 0 << 1 << "O'Brien" << 0;
        QTest::newRow("message subject like") << true << 1 << 2 << "100%1" << 0;
        QTest::newRow("message content") << true << 2 << 0 << "x" << 0;
        QTest::newRow("message creation not equal") << true << 3 << 1 << "" << 1;
        QTest::newRow("message modification less or equal") << true << 4 << 4 << "" << 30;
    }

    // What one editor writes into its row, a fresh editor loaded from that
    // row shows again, and writes back unchanged.
    void roundTrip()
    {
        QFETCH(bool, messages);
        QFETCH(int, subject);
        QFETCH(int, predicate);
        QFETCH(QString, text);
        QFETCH(int, daysBack);
        auto const table = makeTable(messages);
        QStandardItemModel* const model = table->getStandardItemModel();
        EditorParts first(editorOf(*table, 0));
        first.subjects->setCurrentIndex(subject);
        // Must follow the subject, since choosing a subject resets the predicate to the first.
        first.predicates->setCurrentIndex(predicate);
        first.date->setDate(QDate::currentDate().addDays(-daysBack));
        first.text->setText(text);
        QTest::keyClick(first.text, Qt::Key_Return);

        const QModelIndex source = model->index(0, 0);
        QCOMPARE(source.data(CriterionSubjectRole).toInt(), subject);
        QCOMPARE(source.data(CriterionPredicateRole).toInt(), predicate);
        QCOMPARE(source.data(CriterionTextRole).toString(), text);
        QCOMPARE(source.data(CriterionDateRole).toDate(), QDate::currentDate().addDays(-daysBack));

        QAbstractItemDelegate* const delegate = table->itemDelegateForColumn(0);
        // The new row is appended as row 1, so the source index keeps pointing at row 0.
        clickHeader(table->horizontalHeader(), 0);
        QWidget* const second = editorOf(*table, 1);
        // Loads the editor of row 1 from the data of row 0, calling the delegate directly.
        delegate->setEditorData(second, source);
        EditorParts parts(second);
        QCOMPARE(parts.subjects->currentIndex(), subject);
        QCOMPARE(parts.predicates->currentIndex(), predicate);
        QCOMPARE(parts.text->text(), text);
        QCOMPARE(parts.date->date(), QDate::currentDate().addDays(-daysBack));

        delegate->setModelData(second, model, model->index(1, 0));
        for (int role : {CriterionSubjectRole, CriterionPredicateRole, CriterionTextRole, CriterionDateRole}) {
            QCOMPARE(model->index(1, 0).data(role), source.data(role));
        }
    }

    void rowMissingARoleLeavesEditorUnchanged_data()
    {
        QTest::addColumn<int>("missingRole");
        QTest::newRow("subject") << int(CriterionSubjectRole);
        QTest::newRow("predicate") << int(CriterionPredicateRole);
        QTest::newRow("text") << int(CriterionTextRole);
        QTest::newRow("date") << int(CriterionDateRole);
    }

    void rowMissingARoleLeavesEditorUnchanged()
    {
        QFETCH(int, missingRole);
        DocumentSearchTableView table(nullptr);
        QStandardItemModel source(1, 1);
        const QModelIndex row = source.index(0, 0);
        // All four values differ from the editor's defaults, so loading even one of them would
        // show in the checks below.
        source.setData(row, int(DocumentCreationDateSubject), CriterionSubjectRole);
        source.setData(row, 3, CriterionPredicateRole);
        source.setData(row, QString("zzz"), CriterionTextRole);
        source.setData(row, QDate(2001, 2, 3), CriterionDateRole);
        // An invalid variant makes the role read as absent. In the "subject" case the predicate,
        // text and date are still there, yet none of them may be loaded.
        source.setData(row, QVariant(), missingRole);

        table.itemDelegateForColumn(0)->setEditorData(editorOf(table, 0), row);
        EditorParts parts(editorOf(table, 0));
        QCOMPARE(parts.subjects->currentIndex(), 0);
        QCOMPARE(parts.predicates->currentIndex(), 0);
        QCOMPARE(parts.text->text(), QString());
        QCOMPARE(parts.date->date(), QDate::currentDate());
    }

    // A predicate out of range for the subject is ignored without a word; a
    // subject out of range, or an invalid date, is refused with a warning.
    void outOfRangeValues()
    {
        DocumentSearchTableView documents(nullptr);
        auto* const document = qobject_cast<DocumentSearchEditor*>(editorOf(documents, 0));
        document->setSubject(DocumentContentSubject);
        // Document content has a single predicate, so -1 and 1 lie just outside the only valid
        // index, 0.
        document->setPredicate(-1);
        document->setPredicate(1);
        QCOMPARE(document->getPredicate(), 0);
        // The expected warning has to be announced before the call that emits it, and the test
        // fails if it never arrives. Document subjects run from 0 to 3, so 4 is the first one past
        // the end.
        QTest::ignoreMessage(QtWarningMsg, "DocumentSearchEditor::setSubject(4): invalid index");
        document->setSubject(4);
        QTest::ignoreMessage(QtWarningMsg, "DocumentSearchEditor::setSubject(-1): invalid index");
        document->setSubject(-1);
        QCOMPARE(document->getSubject(), int(DocumentContentSubject));
        QTest::ignoreMessage(QtWarningMsg, "AbstractSearchEditor::setDate(): invalid date");
        document->setDate(QDate());
        QCOMPARE(document->getDate(), QDate::currentDate());

        MessageSearchTableView messages(nullptr);
        auto* const message = qobject_cast<MessageSearchEditor*>(editorOf(messages, 0));
        QTest::ignoreMessage(QtWarningMsg, "MessageSearchEditor::setSubject(5): invalid index");
        message->setSubject(5);
        message->setSubject(MessageCreationDateSubject);
        // A date subject has six predicates, so 5 is the last one accepted; 6 is ignored and
        // leaves 5 in place.
        message->setPredicate(5);
        QCOMPARE(message->getPredicate(), 5);
        message->setPredicate(6);
        QCOMPARE(message->getPredicate(), 5);
    }

    // A text that cannot be written as an SQL literal never reaches the row:
    // the editor says so and the row keeps its last text.
    void unwritableTextIsRefusedVisibly()
    {
        DocumentSearchTableView table(nullptr);
        const QModelIndex row = table.getStandardItemModel()->index(0, 0);
        // Stores a valid text first, so there is an earlier value for the row to keep.
        commitText(table, 0, "plans");
        // Has to exist before the refused commit, whose message it is expected to hold exactly
        // once.
        ModalBoxCloser closer;
        // Joined from pieces because a plain string literal would be cut off at the null
        // character.
        commitText(table, 0, QString("a") + QChar(0) + "b");
        QCOMPARE(closer.texts(),
                 QStringList("The text contains a character that cannot be searched for. Remove it and try again."));
        QCOMPARE(row.data(CriterionTextRole).toString(), QString("plans"));
    }

    // The height must stay the same whether the text or the date field shows, so that switching
    // subjects does not call for a different row height.
    void sizeHintIgnoresTheVisibleField()
    {
        DocumentSearchTableView table(nullptr);
        auto* const editor = qobject_cast<DocumentSearchEditor*>(editorOf(table, 0));
        const QSize textHint = editor->sizeHint();
        editor->setSubject(DocumentCreationDateSubject);
        QCOMPARE(editor->sizeHint().height(), textHint.height());
        // Measured in the editor's own font, so the minimum of 24 wide letters does not depend on
        // the font size of the platform.
        QVERIFY(textHint.width() > QFontMetrics(editor->font()).horizontalAdvance(QString(24, 'X')));
    }
};

// Supplies the main function, which creates the application object and runs the tests. The moc
// output is included below because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestSearchTableView)
#include "tst_searchtableview.moc"
