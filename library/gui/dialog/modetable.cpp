/*
 * Turns a table of modes and property values into registrations on a Mode.
 */
#include "gui/dialog/modetable.h"

#include "gui/lib/mode.h"
#include "gui/log/logger.h"

ModeTable::ModeTable(std::vector<Column> columns, std::vector<Row> rows)
    : m_columns(std::move(columns))
    , m_rows(std::move(rows))
{
}

void ModeTable::registerWith(Mode& mode) const
{
    for (Row const& row : m_rows) {
        // The inner loop indexes the row's values by column: a shorter row would be read past its
        // end.
        QUORVANE_ASSERT(row.values.size() == m_columns.size());
        mode.registerMode(row.mode);
        for (std::size_t column = 0; column < m_columns.size(); ++column) {
            if (row.values[column] != Keep) {
                mode.registerProp(row.mode, Mode::Enter, m_columns[column].object, m_columns[column].property,
                                  row.values[column] == On);
            }
        }
    }
}
