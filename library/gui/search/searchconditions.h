#ifndef QUORVANE_GUI_SEARCH_SEARCHCONDITIONS_H
#define QUORVANE_GUI_SEARCH_SEARCHCONDITIONS_H

#include <QDate>
#include <QString>

class QAbstractItemModel;

// Turns the criteria of a search into one SQL search condition. Every typed
// text is written as a VARCHAR literal (single quotes doubled), so it is
// always searched for as typed and never becomes part of the statement; a
// text holding a NUL character cannot be written and throws
// std::invalid_argument. An empty result means that no criterion yields a
// condition.

// One criterion as a row of the criteria model keeps it; a missing role
// reads as subject 0, predicate 0, empty text, invalid date.
struct Criterion
{
    int subject = 0;
    int predicate = 0;
    QString text;
    QDate date;
};

Criterion CriterionOfRow(QAbstractItemModel const& model, int row);

// The condition of a date row over the column: the local calendar day as an
// interval of UTC timestamps. Empty for an invalid date or an unknown
// predicate.
QString FormatDateCondition(QDate const& date, QString const& column, int predicate);

// The condition of a message-sender row over the three name columns. Empty
// for an empty text or an unknown predicate.
QString FormatUserNameCondition(QString const& text, int predicate);

QString DocumentCondition(Criterion const& criterion);
QString MessageCondition(Criterion const& criterion);

using ConditionOf = QString (*)(Criterion const&);

// The conditions of every row, in row order, joined by AND (all of) or OR
// (any of) inside one pair of parentheses; rows without a condition add
// nothing.
QString WhereClauseOf(QAbstractItemModel const& model, bool allOf, ConditionOf conditionOf);

#endif
