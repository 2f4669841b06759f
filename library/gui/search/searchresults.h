#ifndef QUORVANE_GUI_SEARCH_SEARCHRESULTS_H
#define QUORVANE_GUI_SEARCH_SEARCHRESULTS_H

#include "core/lib/common.h"
#include "gui/lib/itemdata.h"
#include "gui/lib/serverexchange.h"

#include <QString>
#include <QStringList>
#include <QTableWidget>

#include <optional>
#include <string>

// What the search dialogs share about their result tables and their
// exchanges with the server.

// Sorting stays off while a table is filled: a sorted table would move a
// row as soon as its first cell is placed and scatter the record's cells.
class SortingSuspended
{
public:
    explicit SortingSuspended(QTableWidget& table);
    ~SortingSuspended();

    SortingSuspended(SortingSuspended const&) = delete;
    SortingSuspended& operator=(SortingSuspended const&) = delete;

private:
    QTableWidget& m_table;
    bool const m_sorting;
};

// The two date cells of a record read from its UTC timestamp texts: the
// local date of each, and an empty modification cell for the null date.
// Nothing when either text is not a timestamp.
struct ResultDates
{
    QString creation;
    QString modification;
};

std::optional<ResultDates> ResultDatesOf(std::string const& creation, std::string const& modification);

// Places one record's cells into a row, the record itself under its role in
// the cell of recordColumn; returns that cell.
QTableWidgetItem* PlaceResultRow(
    QTableWidget& table, int row, QStringList const& texts, int recordColumn, int role, QVariant const& record);

// One copy of the record of every selected row, in the order in which the
// table reports its selected cells; only one cell of a row holds it.
template <typename Record>
std::vector<Record> SelectedRecords(QTableWidget const& table)
{
    std::vector<Record> records;
    for (QTableWidgetItem const* item : table.selectedItems()) {
        if (const std::optional<Record> record = RecordFromVariant<Record>(item->data(RecordItem<Record>::role))) {
            records.push_back(*record);
        }
    }
    return records;
}

// Writes a failed search exchange to the log: no exchange, a refusal with
// its error codes, or a reply that does not parse; the failure log of the
// search dialogs' direct exchanges.
void LogFailedSearch(common::Opcode majorOpcode, ServerExchange const& outcome);

#endif
