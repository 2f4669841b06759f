#ifndef QUORVANE_GUI_SEARCH_CRITERIA_H
#define QUORVANE_GUI_SEARCH_CRITERIA_H

#include <Qt>

// The vocabulary of a search criterion. A row of the criteria model keeps
// its criterion in column 0 under the four roles below; the subject and
// predicate are indexes into the lists of the row's editor, so the same
// number names different subjects in the document and the message table.
// These roles belong to the criteria model alone: they are not item roles.
enum CriterionRole
{
    CriterionSubjectRole = Qt::UserRole + 1, // int
    CriterionPredicateRole = Qt::UserRole + 2, // int
    CriterionTextRole = Qt::UserRole + 3, // QString, trimmed
    CriterionDateRole = Qt::UserRole + 4 // QDate
};

enum DocumentSubject
{
    DocumentNameSubject = 0,
    DocumentContentSubject = 1,
    DocumentCreationDateSubject = 2,
    DocumentModificationDateSubject = 3,
    DocumentSubjectCount = 4
};

enum MessageSubject
{
    MessageFromSubject = 0,
    MessageSubjectSubject = 1,
    MessageContentSubject = 2,
    MessageCreationDateSubject = 3,
    MessageModificationDateSubject = 4,
    MessageSubjectCount = 5
};

// What a subject is compared by; it fixes the predicates offered and which
// field of the editor is visible.
enum class SubjectKind
{
    Text,
    Content,
    Date
};

enum TextPredicate
{
    EqualText = 0,
    NotEqualText = 1,
    LikeText = 2,
    NotLikeText = 3,
    TextPredicateCount = 4
};

enum ContentPredicate
{
    ContainsContent = 0,
    ContentPredicateCount = 1
};

enum DatePredicate
{
    EqualDate = 0,
    NotEqualDate = 1,
    LessThanDate = 2,
    GreaterThanDate = 3,
    LessThanOrEqualDate = 4,
    GreaterThanOrEqualDate = 5,
    DatePredicateCount = 6
};

SubjectKind DocumentSubjectKind(int subject);
SubjectKind MessageSubjectKind(int subject);
int PredicateCount(SubjectKind kind);

#endif
