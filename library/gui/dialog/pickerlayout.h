#ifndef QUORVANE_GUI_DIALOG_PICKERLAYOUT_H
#define QUORVANE_GUI_DIALOG_PICKERLAYOUT_H

#include <QString>

#include <cstdint>
#include <set>
#include <string>

class QDialog;
class QDialogButtonBox;
class QHBoxLayout;
class QLayout;
class QWidget;

// The two buttons under a picker's list, side by side.
QHBoxLayout* ButtonRow(QWidget* first, QWidget* second);

// Shapes a picker dialog: title and icon, at least 800 x 600, the picker's
// controls above a separator line and the button box. The dialog takes over
// the picker's layout and with it every control.
void LayOutPickerDialog(
    QDialog& dialog, QString const& title, char const* icon, QLayout* pickerLayout, QDialogButtonBox* buttonBox);

// "0, 1, 100001": the ids in ascending order, for a NOT IN list. Only ids
// reach the text, so nothing but digits gets into the SQL.
std::string IdList(std::set<std::uint32_t> const& ids);

#endif
