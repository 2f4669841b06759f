/*
 * Builds the SQL search condition from the rows of a criteria model. WhereClauseOf reads each row
 * into a Criterion, hands it to DocumentCondition or MessageCondition, whichever the caller
 * passed, and joins the answers. Those two choose a column by subject and leave the comparison to
 * the helpers for names, contents and dates. An empty string means "no condition" at every level,
 * so an unfinished row drops out instead of failing the search. Typed text enters the SQL through
 * TextLiteral and dates through TimestampLiteral.
 */
#include "gui/search/searchconditions.h"

#include "core/proto/db2sql_cast.h"
#include "gui/lib/qutils.h"
#include "gui/search/criteria.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLocale>
#include <QStringList>

namespace {
// The result carries its own quotes, so callers must add none: O'Hara becomes 'O''Hara'.
QString TextLiteral(QString const& text)
{
    return QString::fromStdString(db2sql_cast<Db2Type::VARCHAR>(text.toUtf8().toStdString()));
}

// The server keeps timestamps in UTC; the format is the program's own, and
// the digits are always ASCII whatever the user's locale.
QString TimestampLiteral(QDateTime const& time)
{
    // translate() returns its source text when it finds no translation, so the translation that
    // holds this format must be installed before a condition is built.
    const QString format = QApplication::translate("QApplication", "QDateTimeFormat");
    return QStringLiteral("'%1'").arg(QLocale::c().toString(time.toUTC(), format));
}

// "(column OPERATOR 'text')": the literal goes in by the same multi-argument
// call as the column, so a typed "%1" is never taken for a place marker.
QString TextComparison(QString const& column, int predicate, QString const& literal)
{
    // With user_last_name, LikeText and the literal 'Sm%' this gives (user_last_name LIKE 'Sm%').
    // A predicate that is not a text comparison gives an empty string, which callers treat as no
    // condition.
    switch (predicate) {
    case EqualText:
        return QStringLiteral("(%1 = %2)").arg(column, literal);
    case NotEqualText:
        return QStringLiteral("(%1 <> %2)").arg(column, literal);
    case LikeText:
        return QStringLiteral("(%1 LIKE %2)").arg(column, literal);
    case NotLikeText:
        return QStringLiteral("(%1 NOT LIKE %2)").arg(column, literal);
    default:
        return QString();
    }
}

// Pattern searches of these columns cast them to VARCHAR first.
QString CastForPattern(QString const& column, int predicate)
{
    if (predicate == LikeText || predicate == NotLikeText) {
        return QStringLiteral("VARCHAR(%1)").arg(column);
    }
    return column;
}

// CONTAINS is the text search function of Db2 and yields 1 for a matching row. ContainsContent is
// the one predicate accepted here.
QString ContentCondition(QString const& column, Criterion const& criterion)
{
    if (criterion.text.isEmpty() || criterion.predicate != ContainsContent) {
        return QString();
    }
    return QStringLiteral("((CONTAINS(%1, %2) = 1))").arg(column, TextLiteral(criterion.text));
}

// An empty text means the row is not filled in; it does not search for empty names. Without
// castForPattern the column stays bare even under LIKE.
QString NameCondition(QString const& column, Criterion const& criterion, bool castForPattern)
{
    if (criterion.text.isEmpty()) {
        return QString();
    }
    const QString compared = castForPattern ? CastForPattern(column, criterion.predicate) : column;
    return TextComparison(compared, criterion.predicate, TextLiteral(criterion.text));
}
} // namespace

Criterion CriterionOfRow(QAbstractItemModel const& model, int row)
{
    // The four roles lie on the cell in column 0, where the search delegates write them.
    const QModelIndex index = model.index(row, 0);
    Criterion criterion;
    criterion.subject = model.data(index, CriterionSubjectRole).toInt();
    criterion.predicate = model.data(index, CriterionPredicateRole).toInt();
    criterion.text = model.data(index, CriterionTextRole).toString();
    criterion.date = model.data(index, CriterionDateRole).toDate();
    return criterion;
}

// The day has a start S and an end E, and BETWEEN includes both. Equal is therefore S <= t <= E,
// less is t < S and greater is t > E, so each timestamp falls under exactly one of the three.
QString FormatDateCondition(QDate const& date, QString const& column, int predicate)
{
    if (!date.isValid()) {
        return QString();
    }
    auto const day = utils::DateToDurationUTC(date);
    const QString start = TimestampLiteral(day.first);
    const QString end = TimestampLiteral(day.second);
    const QString between = QStringLiteral("(%1 BETWEEN %2 AND %3)").arg(column, start, end);
    switch (predicate) {
    case EqualDate:
        return between;
    case NotEqualDate:
        return QStringLiteral("(%1 NOT BETWEEN %2 AND %3)").arg(column, start, end);
    case LessThanDate:
        return QStringLiteral("(%1 < %2)").arg(column, start);
    case GreaterThanDate:
        return QStringLiteral("(%1 > %2)").arg(column, end);
    case LessThanOrEqualDate:
        // "Up to and including the day" is written as before its start or within it. The outer
        // parentheses keep the OR together when the row is later joined to others by AND.
        return QStringLiteral("((%1 < %2) OR %3)").arg(column, start, between);
    case GreaterThanOrEqualDate:
        return QStringLiteral("((%1 > %2) OR %3)").arg(column, end, between);
    default:
        return QString();
    }
}

QString FormatUserNameCondition(QString const& text, int predicate)
{
    if (text.isEmpty()) {
        return QString();
    }
    QString joiner;
    // A name matches when one of its three parts does, so the positive predicates join by OR. The
    // negative ones are the exact opposite and need AND: "not equal Ann" must hold for last, first
    // and middle name, while OR would accept Ann Smith because Smith differs.
    switch (predicate) {
    case EqualText:
    case LikeText:
        joiner = QStringLiteral(" OR ");
        break;
    case NotEqualText:
    case NotLikeText:
        joiner = QStringLiteral(" AND ");
        break;
    default:
        return QString();
    }
    // Converted once for all three columns, and only after the predicate is known to be usable, so
    // an unknown predicate returns empty before the conversion can throw.
    const QString literal = TextLiteral(text);
    QStringList comparisons;
    for (char const* column : {"user_last_name", "user_first_name", "user_middle_name"}) {
        comparisons << TextComparison(CastForPattern(QLatin1String(column), predicate), predicate, literal);
    }
    return QStringLiteral("(%1)").arg(comparisons.join(joiner));
}

// Subjects that belong to messages fall to the default and give no condition. The name column is
// compared without a cast, unlike message_subject.
QString DocumentCondition(Criterion const& criterion)
{
    switch (criterion.subject) {
    case DocumentNameSubject:
        return NameCondition(QStringLiteral("document_name"), criterion, false);
    case DocumentContentSubject:
        return ContentCondition(QStringLiteral("document_body"), criterion);
    case DocumentCreationDateSubject:
        return FormatDateCondition(criterion.date, QStringLiteral("document_creation_date"), criterion.predicate);
    case DocumentModificationDateSubject:
        return FormatDateCondition(criterion.date, QStringLiteral("document_modification_date"), criterion.predicate);
    default:
        return QString();
    }
}

// The sender is the one subject that spreads over several columns. The date subjects use the date
// of the criterion and ignore its text; the others do the reverse.
QString MessageCondition(Criterion const& criterion)
{
    switch (criterion.subject) {
    case MessageFromSubject:
        return FormatUserNameCondition(criterion.text, criterion.predicate);
    case MessageSubjectSubject:
        return NameCondition(QStringLiteral("message_subject"), criterion, true);
    case MessageContentSubject:
        return ContentCondition(QStringLiteral("message_body"), criterion);
    case MessageCreationDateSubject:
        return FormatDateCondition(criterion.date, QStringLiteral("message_creation_date"), criterion.predicate);
    case MessageModificationDateSubject:
        return FormatDateCondition(criterion.date, QStringLiteral("message_modification_date"), criterion.predicate);
    default:
        return QString();
    }
}

// Rows yielding A, nothing and B give (A AND B) under allOf and (A OR B) otherwise. The outer
// parentheses let a caller add further conditions with AND without changing the meaning of an OR
// inside. An exception from conditionOf passes through, so no partial clause is returned.
QString WhereClauseOf(QAbstractItemModel const& model, bool allOf, ConditionOf conditionOf)
{
    const QString joiner = allOf ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    QStringList conditions;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString condition = conditionOf(CriterionOfRow(model, row));
        if (!condition.isEmpty()) {
            conditions << condition;
        }
    }
    if (conditions.isEmpty()) {
        return QString();
    }
    return QStringLiteral("(%1)").arg(conditions.join(joiner));
}
