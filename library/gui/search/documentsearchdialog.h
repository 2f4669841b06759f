#ifndef QUORVANE_GUI_SEARCH_DOCUMENTSEARCHDIALOG_H
#define QUORVANE_GUI_SEARCH_DOCUMENTSEARCHDIALOG_H

#include "gui/search/abstractsearchdialog.h"
#include "gui/search/searchtableview.h"

#include <optional>

// The frame of the two document searches: document criteria and the
// columns name, creation date and modification date.
class DocumentSearchDialog : public AbstractSearchDialog<DocumentSearchTableView>
{
    Q_OBJECT

public:
    explicit DocumentSearchDialog(QWidget* parent);

    // The criteria as one SQL condition; empty when no row yields one.
    // Throws std::invalid_argument for a text that cannot be written as a
    // literal.
    QString getWhereClause() const;

protected:
    // The criteria of a search about to be sent, read after the editors have
    // given up the focus; nothing when the search must not be sent (no
    // condition, or a criterion that cannot be written, which is reported).
    std::optional<QString> criteriaToSend();
};

#endif
