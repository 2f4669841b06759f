/*
 * Sorts the subject numbers of the document and message tables into kinds and gives the number of
 * predicates each kind offers, which bounds the choice in the editor.
 */
#include "gui/search/criteria.h"

SubjectKind DocumentSubjectKind(int subject)
{
    switch (subject) {
    case DocumentContentSubject:
        return SubjectKind::Content;
    case DocumentCreationDateSubject:
    case DocumentModificationDateSubject:
        return SubjectKind::Date;
    // Names fall here, and so does a number outside the enumeration, such as -1; callers check the
    // range themselves.
    default:
        return SubjectKind::Text;
    }
}

SubjectKind MessageSubjectKind(int subject)
{
    switch (subject) {
    case MessageContentSubject:
        return SubjectKind::Content;
    case MessageCreationDateSubject:
    case MessageModificationDateSubject:
        return SubjectKind::Date;
    default:
        return SubjectKind::Text;
    }
}

int PredicateCount(SubjectKind kind)
{
    switch (kind) {
    case SubjectKind::Content:
        return ContentPredicateCount;
    case SubjectKind::Date:
        return DatePredicateCount;
    case SubjectKind::Text:
        break;
    }
    return TextPredicateCount;
}
