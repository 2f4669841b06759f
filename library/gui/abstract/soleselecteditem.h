#ifndef QUORVANE_GUI_ABSTRACT_SOLESELECTEDITEM_H
#define QUORVANE_GUI_ABSTRACT_SOLESELECTEDITEM_H

#include <QList>

// The one selected item of a view, or null when none or several are
// selected, so that no action runs on an ambiguous selection.
template <typename Item>
Item* SoleSelectedItem(QList<Item*> const& selectedItems)
{
    return selectedItems.size() == 1 ? selectedItems.first() : nullptr;
}

#endif
