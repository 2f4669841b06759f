/*
 * Turns the criteria rows of a document search into one SQL condition and decides whether there is
 * anything to send.
 */
#include "gui/search/documentsearchdialog.h"

#include "gui/search/searchconditions.h"

#include <stdexcept>

DocumentSearchDialog::DocumentSearchDialog(QWidget* parent)
    : AbstractSearchDialog<DocumentSearchTableView>(parent)
{
    setResultColumns({tr("DocumentName"), tr("CreationDate"), tr("ModificationDate")});
}

QString DocumentSearchDialog::getWhereClause() const
{
    return WhereClauseOf(*searchTable()->getStandardItemModel(), allOfTheFollowing(), DocumentCondition);
}

std::optional<QString> DocumentSearchDialog::criteriaToSend()
{
    // Moving the focus ends an edit still open in a row, so its text is committed before
    // getWhereClause() reads the model.
    focusResults();
    try {
        const QString where = getWhereClause();
        if (where.isEmpty()) {
            return std::nullopt;
        }
        return where;
    } catch (std::invalid_argument const& error) {
        qWarning("Search not sent: %s", error.what());
        failSearch("SearchNotSent");
        return std::nullopt;
    }
}
