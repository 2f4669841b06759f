/*
 * Checks the SQL text that search criteria turn into, from one criterion to the whole clause built
 * from a model's rows. The condition tables pair a Criterion with the exact text expected, where
 * an empty string means that the row gives no condition. Expected dates are in UTC while the
 * criteria hold local days, so the tests depend on the zone of the process, which initTestCase
 * sets to two hours ahead of UTC before the others run. A test that changes the zone or the
 * default locale sets it back.
 */
#include "gui/search/criteria.h"
#include "gui/search/searchconditions.h"
#include "resources/translations/translations.h"

#include <QStandardItemModel>
#include <QTranslator>
#include <QtTest>

#include <stdexcept>
#include <time.h>

namespace {
// The machine's zone for the dates below; POSIX "UTC-2" is two hours ahead
// of UTC all year.
void SetZone(char const* zone)
{
    // Changing TZ is not enough by itself: tzset makes the C library read it again.
    qputenv("TZ", zone);
    tzset();
}

// Without a date argument the criterion holds a null QDate, which a date subject must turn into no
// condition.
Criterion Row(int subject, int predicate, QString const& text, QDate const& date = QDate())
{
    Criterion criterion;
    criterion.subject = subject;
    criterion.predicate = predicate;
    criterion.text = text;
    criterion.date = date;
    return criterion;
}

// Stores a criterion the way WhereClauseOf reads it, one role for each field of a single item. The
// model takes ownership of the item.
void AppendRow(QStandardItemModel& model, Criterion const& criterion)
{
    auto* const item = new QStandardItem;
    item->setData(criterion.subject, CriterionSubjectRole);
    item->setData(criterion.predicate, CriterionPredicateRole);
    item->setData(criterion.text, CriterionTextRole);
    item->setData(criterion.date, CriterionDateRole);
    model.appendRow(item);
}

// With the clock two hours ahead of UTC, 1 May begins at 22:00 UTC on 30 April. The last
// millisecond of the day is 21:59:59.999 UTC on 1 May, written without its fraction. The quotes
// belong to the expected SQL.
const QDate MayDay(2020, 5, 1);
const QString MayDayStart = "'2020-04-30 22:00:00'";
const QString MayDayEnd = "'2020-05-01 21:59:59'";
} // namespace

// Lets a Criterion travel through a QVariant, as QTest columns and QFETCH need. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Criterion)

class TestSearchConditions : public QObject
{
    Q_OBJECT

private:
    QTranslator m_translator;

    // Adds the same date cases for one column, so that document and message dates are held to one
    // set of rules. The prefix keeps the row names apart.
    void addDateRows(char const* prefix, int subject, QString const& column)
    {
        // Equality with a day means falling between its first and last second. The two inclusive
        // comparisons are built from this: on or before 1 May is earlier than its start, or
        // between its start and its end.
        const QString between = QString("(%1 BETWEEN %2 AND %3)").arg(column, MayDayStart, MayDayEnd);
        QList<QPair<int, QString>> const cases{
            {EqualDate, between},
            {NotEqualDate, QString("(%1 NOT BETWEEN %2 AND %3)").arg(column, MayDayStart, MayDayEnd)},
            {LessThanDate, QString("(%1 < %2)").arg(column, MayDayStart)},
            {GreaterThanDate, QString("(%1 > %2)").arg(column, MayDayEnd)},
            {LessThanOrEqualDate, QString("((%1 < %2) OR %3)").arg(column, MayDayStart, between)},
            {GreaterThanOrEqualDate, QString("((%1 > %2) OR %3)").arg(column, MayDayEnd, between)},
            {6, QString()},
            {-1, QString()},
        };
        // The text is filled in to show that a date subject does not use it. Predicates 6 and -1
        // match no comparison and give an empty condition.
        for (auto const& c : cases) {
            QTest::addRow("%s date predicate %d", prefix, c.first)
                << Row(subject, c.first, "ignored", MayDay) << c.second;
        }
        QTest::addRow("%s invalid date", prefix) << Row(subject, EqualDate, QString(), QDate()) << QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(translations::Install(m_translator));
        SetZone("UTC-2");
    }

    void documentCondition_data()
    {
        QTest::addColumn<Criterion>("criterion");
        QTest::addColumn<QString>("condition");

        QTest::newRow("name equal") << Row(DocumentNameSubject, EqualText, "abc") << "(document_name = 'abc')";
        QTest::newRow("name not equal") << Row(DocumentNameSubject, NotEqualText, "abc") << "(document_name <> 'abc')";
        // Document names are compared as they are, while the message columns below are wrapped in
        // VARCHAR for LIKE.
        QTest::newRow("name like, no cast")
            << Row(DocumentNameSubject, LikeText, "a%c_") << "(document_name LIKE 'a%c_')";
        QTest::newRow("name not like") << Row(DocumentNameSubject, NotLikeText, "a%")
                                       << "(document_name NOT LIKE 'a%')";
        QTest::newRow("name unknown predicate") << Row(DocumentNameSubject, 4, "abc") << QString();
        QTest::newRow("name negative predicate") << Row(DocumentNameSubject, -1, "abc") << QString();
        QTest::newRow("name empty text") << Row(DocumentNameSubject, EqualText, "") << QString();
        QTest::newRow("name apostrophe searched as typed")
            << Row(DocumentNameSubject, EqualText, "O'Brien") << "(document_name = 'O''Brien')";
        // The typed apostrophe is doubled, so SQL reads it as a character of the literal: x') OR
        // (1=1 becomes 'x'') OR (1=1' and the rest of the text stays data.
        QTest::newRow("name injection stays inside the literal")
            << Row(DocumentNameSubject, EqualText, "x') OR (1=1") << "(document_name = 'x'') OR (1=1')";
        // %1 is also a place marker of QString::arg. It would be replaced if the text were put in
        // before a later arg call on the same string.
        QTest::newRow("name place marker kept")
            << Row(DocumentNameSubject, LikeText, "100%1") << "(document_name LIKE '100%1')";
        QTest::newRow("name non-ASCII") << Row(DocumentNameSubject, EqualText, QString::fromUtf8("Ærø"))
                                        << QString::fromUtf8("(document_name = 'Ærø')");
        QTest::newRow("content contains")
            << Row(DocumentContentSubject, ContainsContent, "plan") << "((CONTAINS(document_body, 'plan') = 1))";
        QTest::newRow("content apostrophe")
            << Row(DocumentContentSubject, ContainsContent, "it's") << "((CONTAINS(document_body, 'it''s') = 1))";
        QTest::newRow("content empty") << Row(DocumentContentSubject, ContainsContent, "") << QString();
        QTest::newRow("content other predicate") << Row(DocumentContentSubject, 1, "plan") << QString();
        addDateRows("creation", DocumentCreationDateSubject, "document_creation_date");
        addDateRows("modification", DocumentModificationDateSubject, "document_modification_date");
        QTest::newRow("unknown subject") << Row(4, EqualText, "abc", MayDay) << QString();
        QTest::newRow("negative subject") << Row(-1, EqualText, "abc", MayDay) << QString();
    }

    void documentCondition()
    {
        QFETCH(Criterion, criterion);
        QFETCH(QString, condition);
        QCOMPARE(DocumentCondition(criterion), condition);
    }

    void messageCondition_data()
    {
        QTest::addColumn<Criterion>("criterion");
        QTest::addColumn<QString>("condition");

        // A name matches if one of its three parts does, so the parts are joined by OR. The
        // negated forms use AND, since with OR a sender named Ann Other would pass "not equal Ann"
        // through the last name.
        QTest::newRow("from equal") << Row(
            MessageFromSubject, EqualText,
            "v") << "((user_last_name = 'v') OR (user_first_name = 'v') OR (user_middle_name = 'v'))";
        QTest::newRow("from not equal") << Row(
            MessageFromSubject, NotEqualText,
            "v") << "((user_last_name <> 'v') AND (user_first_name <> 'v') AND (user_middle_name <> 'v'))";
        QTest::newRow("from like keeps a typed place marker")
            << Row(MessageFromSubject, LikeText, "100%1")
            << "((VARCHAR(user_last_name) LIKE '100%1') OR (VARCHAR(user_first_name) LIKE '100%1') OR "
               "(VARCHAR(user_middle_name) LIKE '100%1'))";
        QTest::newRow("from not like")
            << Row(MessageFromSubject, NotLikeText, "a%")
            << "((VARCHAR(user_last_name) NOT LIKE 'a%') AND (VARCHAR(user_first_name) NOT LIKE 'a%') AND "
               "(VARCHAR(user_middle_name) NOT LIKE 'a%'))";
        QTest::newRow("from apostrophe") << Row(MessageFromSubject, EqualText, "O'Brien")
                                         << "((user_last_name = 'O''Brien') OR (user_first_name = 'O''Brien') OR "
                                            "(user_middle_name = 'O''Brien'))";
        QTest::newRow("from empty") << Row(MessageFromSubject, EqualText, "") << QString();
        QTest::newRow("from unknown predicate") << Row(MessageFromSubject, 4, "v") << QString();
        QTest::newRow("subject equal") << Row(MessageSubjectSubject, EqualText, "Hi") << "(message_subject = 'Hi')";
        QTest::newRow("subject not equal")
            << Row(MessageSubjectSubject, NotEqualText, "Hi") << "(message_subject <> 'Hi')";
        QTest::newRow("subject like, cast")
            << Row(MessageSubjectSubject, LikeText, "H%") << "(VARCHAR(message_subject) LIKE 'H%')";
        QTest::newRow("subject not like, cast")
            << Row(MessageSubjectSubject, NotLikeText, "H%") << "(VARCHAR(message_subject) NOT LIKE 'H%')";
        QTest::newRow("subject empty") << Row(MessageSubjectSubject, EqualText, "") << QString();
        QTest::newRow("subject unknown predicate") << Row(MessageSubjectSubject, 7, "Hi") << QString();
        QTest::newRow("content contains")
            << Row(MessageContentSubject, ContainsContent, "plan") << "((CONTAINS(message_body, 'plan') = 1))";
        QTest::newRow("content empty") << Row(MessageContentSubject, ContainsContent, "") << QString();
        QTest::newRow("content other predicate") << Row(MessageContentSubject, 2, "plan") << QString();
        addDateRows("creation", MessageCreationDateSubject, "message_creation_date");
        addDateRows("modification", MessageModificationDateSubject, "message_modification_date");
        // Documents have four subjects and messages five, so the unknown number is 5 here and 4
        // for documents.
        QTest::newRow("unknown subject") << Row(5, EqualText, "abc", MayDay) << QString();
    }

    void messageCondition()
    {
        QFETCH(Criterion, criterion);
        QFETCH(QString, condition);
        QCOMPARE(MessageCondition(criterion), condition);
    }

    // The interval follows the machine's zone at the time of the search, and
    // a day on which the clock is put forward or back still ends 24 hours
    // less one millisecond after its local midnight.
    void dateIntervalFollowsTheZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("condition");

        QTest::newRow("two hours ahead") << QByteArray("UTC-2") << MayDay
                                         << "(c BETWEEN '2020-04-30 22:00:00' AND '2020-05-01 21:59:59')";
        QTest::newRow("UTC") << QByteArray("UTC0") << MayDay
                             << "(c BETWEEN '2020-05-01 00:00:00' AND '2020-05-01 23:59:59')";
        // POSIX counts hours west of Greenwich as positive, so UTC+5 is five hours behind: local
        // midnight is 05:00 UTC and the last second is 04:59:59 UTC on the next day.
        QTest::newRow("behind UTC") << QByteArray("UTC+5") << MayDay
                                    << "(c BETWEEN '2020-05-01 05:00:00' AND '2020-05-02 04:59:59')";
        // Midnight on 29 March is still at UTC+1, hence 23:00 UTC the day before. The end is
        // counted from there and not from the next midnight, although this day has 23 hours.
        QTest::newRow("clock put forward") << QByteArray("Europe/Berlin") << QDate(2020, 3, 29)
                                           << "(c BETWEEN '2020-03-28 23:00:00' AND '2020-03-29 22:59:59')";
        // Midnight on 25 October is still at UTC+2, hence 22:00 UTC the day before, and the end
        // again lies 24 hours less a millisecond later, on a day of 25 hours.
        QTest::newRow("clock put back") << QByteArray("Europe/Berlin") << QDate(2020, 10, 25)
                                        << "(c BETWEEN '2020-10-24 22:00:00' AND '2020-10-25 21:59:59')";
    }

    void dateIntervalFollowsTheZone()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, date);
        QFETCH(QString, condition);
        SetZone(zone.constData());
        QCOMPARE(FormatDateCondition(date, "c", EqualDate), condition);
        SetZone("UTC-2");
    }

    // The dates reach SQL in ASCII digits whatever the user's locale.
    void dateDigitsIgnoreTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        const QString condition = FormatDateCondition(MayDay, "c", LessThanDate);
        // The default locale is put back before the comparison, since a failing QCOMPARE leaves
        // the function at once.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(condition, QString("(c < %1)").arg(MayDayStart));
    }

    void textWithNulIsRefused()
    {
        // The text is put together from parts because a C string literal would end at the NUL.
        const QString text = QString("a") + QChar(0) + "b";
        QVERIFY_EXCEPTION_THROWN(DocumentCondition(Row(DocumentNameSubject, EqualText, text)), std::invalid_argument);
        QVERIFY_EXCEPTION_THROWN(FormatUserNameCondition(text, EqualText), std::invalid_argument);
    }

    void whereClause_data()
    {
        QTest::addColumn<QList<Criterion>>("rows");
        QTest::addColumn<bool>("allOf");
        QTest::addColumn<QString>("clause");

        const Criterion abc = Row(DocumentNameSubject, EqualText, "abc");
        // A content criterion with no text gives no condition, so it must leave no trace in the
        // clause, neither a stray AND or OR nor empty parentheses.
        const Criterion none = Row(DocumentContentSubject, ContainsContent, "");
        const Criterion third = Row(DocumentCreationDateSubject, LessThanDate, QString(), MayDay);
        const QString thirdCondition = QString("(document_creation_date < %1)").arg(MayDayStart);

        // With no condition at all the clause is an empty string and not a bare pair of
        // parentheses, so a caller can test for it.
        QTest::newRow("no rows") << QList<Criterion>() << true << QString();
        QTest::newRow("only rows without a condition") << QList<Criterion>{none, none} << true << QString();
        QTest::newRow("one row") << QList<Criterion>{abc} << true << "((document_name = 'abc'))";
        QTest::newRow("all of, middle row skipped") << QList<Criterion>{abc, none, third} << true
                                                    << QString("((document_name = 'abc') AND %1)").arg(thirdCondition);
        QTest::newRow("any of, middle row skipped") << QList<Criterion>{abc, none, third} << false
                                                    << QString("((document_name = 'abc') OR %1)").arg(thirdCondition);
    }

    void whereClause()
    {
        QFETCH(QList<Criterion>, rows);
        QFETCH(bool, allOf);
        QFETCH(QString, clause);
        QStandardItemModel model(0, 1);
        for (Criterion const& row : rows) {
            AppendRow(model, row);
        }
        QCOMPARE(WhereClauseOf(model, allOf, DocumentCondition), clause);
    }

    // A row whose editor has not committed yet holds no roles and reads as
    // subject 0, predicate 0, empty text: no condition.
    void rowWithoutRolesYieldsNothing()
    {
        QStandardItemModel model(2, 1);
        QCOMPARE(WhereClauseOf(model, true, DocumentCondition), QString());
        QCOMPARE(WhereClauseOf(model, false, MessageCondition), QString());
    }
};

QTEST_MAIN(TestSearchConditions)
#include "tst_searchconditions.moc"
