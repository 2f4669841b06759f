#ifndef QUORVANE_GUI_DIALOG_MODETABLE_H
#define QUORVANE_GUI_DIALOG_MODETABLE_H

#include <QObject>

#include <string>
#include <utility>
#include <vector>

class Mode;

// The value a mode gives a control's property when it is entered.
enum ModeValue
{
    Off,
    On,
    Keep // the control keeps its state
};

// The property values that a widget's modes set on entry, as a table: one
// column per control property, one row per mode.
class ModeTable
{
public:
    struct Column
    {
        QObject* object;
        std::string property;
    };

    struct Row
    {
        int mode;
        std::vector<ModeValue> values; // one per column
    };

    ModeTable(std::vector<Column> columns, std::vector<Row> rows);

    // Registers every mode and its enter values.
    void registerWith(Mode& mode) const;

private:
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
};

#endif
