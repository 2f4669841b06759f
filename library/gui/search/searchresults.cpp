/*
 * Helps to show search records in a table and to log searches that failed. While a
 * SortingSuspended lives, row numbers stay put, so PlaceResultRow can fill one row cell by cell,
 * with date texts taken from ResultDatesOf.
 */
#include "gui/search/searchresults.h"

#include "gui/lib/qutils.h"

#include <QApplication>
#include <QLocale>
#include <QtGlobal>

SortingSuspended::SortingSuspended(QTableWidget& table)
    : m_table(table)
    , m_sorting(table.isSortingEnabled())
{
    // The previous setting is read in the initialiser list, before this call overwrites it.
    m_table.setSortingEnabled(false);
}

SortingSuspended::~SortingSuspended()
{
    // Turning sorting back on makes the table sort once, now with complete rows. A table that was
    // unsorted before stays so.
    m_table.setSortingEnabled(m_sorting);
}

std::optional<ResultDates> ResultDatesOf(std::string const& creation, std::string const& modification)
{
    const QDateTime created = utils::GetDateTimeFromStringDateTime(creation, Qt::UTC);
    const QDateTime modified = utils::GetDateTimeFromStringDateTime(modification, Qt::UTC);
    if (!created.isValid() || !modified.isValid()) {
        return std::nullopt;
    }
    // The comparison below uses the UTC date, before any conversion to local time: west of UTC,
    // midnight belongs to the previous day and would no longer match the null date.
    const QString format = QApplication::translate("QApplication", "QDateFormat");
    // The null date is recognised in the C locale, in which it is written;
    // the cells are shown in the user's.
    bool const neverModified =
        QLocale::c().toString(modified.date(), format) == QApplication::translate("QApplication", "QNullDate");
    const QLocale shown;
    return ResultDates{shown.toString(created.toLocalTime().date(), format),
                       neverModified ? QString() : shown.toString(modified.toLocalTime().date(), format)};
}

// The row must already exist in the table, which takes ownership of the items. A recordColumn
// outside the texts stores no record and returns null.
QTableWidgetItem* PlaceResultRow(
    QTableWidget& table, int row, QStringList const& texts, int recordColumn, int role, QVariant const& record)
{
    QTableWidgetItem* recordCell = nullptr;
    for (int column = 0; column < texts.size(); ++column) {
        auto* const item = new QTableWidgetItem(texts.at(column));
        if (column == recordColumn) {
            item->setData(role, record);
            recordCell = item;
        }
        table.setItem(row, column, item);
    }
    return recordCell;
}

// Call this for failures only: an outcome that succeeded is taken to mean that its reply could not
// be parsed.
void LogFailedSearch(common::Opcode majorOpcode, ServerExchange const& outcome)
{
    if (!outcome.dispatched) {
        qWarning("Search %u: no exchange with the server (error codes %u, %u)", majorOpcode, outcome.majorErcode,
                 outcome.minorErcode);
    } else if (!outcome.succeeded()) {
        qWarning("Search %u: the server reports error %u, %u", majorOpcode, outcome.majorErcode, outcome.minorErcode);
    } else {
        qWarning("Search %u: the reply does not parse", majorOpcode);
    }
}
