#ifndef QUORVANE_TESTS_SUPPORT_NOTINGMAKER_H
#define QUORVANE_TESTS_SUPPORT_NOTINGMAKER_H

#include "gui/abstract/documentedit.h"

#include <QList>
#include <QTextEdit>

namespace testsupport {

// An edit maker that notes the units each edit counts, and makes it in one
// edit block or refuses it unmade.
inline EditMaker NotingMaker(QTextEdit& edit, QList<qint64>& counted, bool make = true)
{
    return [&edit, &counted, make](qint64 changedUnits, DocumentEdit const& documentEdit, ChangedText) {
        counted << changedUnits;
        if (make) {
            QTextCursor cursor(edit.document());
            EditBlock const block(cursor);
            documentEdit(cursor);
        }
        return make;
    };
}

} // namespace testsupport

#endif
