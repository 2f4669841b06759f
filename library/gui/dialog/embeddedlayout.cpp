/*
 * Frees a layout that nothing took over, including the controls in its nested layouts.
 */
#include "gui/dialog/embeddedlayout.h"

#include <QLayout>
#include <QWidget>

namespace {

void deleteParentlessWidgets(QLayout& layout)
{
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem* const item = layout.itemAt(index);
        if (QLayout* const inner = item->layout()) {
            deleteParentlessWidgets(*inner);
        } else if (QWidget* const widget = item->widget()) {
            // A widget with a parent is left alone, because that parent deletes it.
            if (!widget->parentWidget()) {
                delete widget;
            }
        }
    }
}

} // namespace

void DeleteUnclaimedLayout(QLayout* layout)
{
    if (!layout || layout->parent()) {
        return;
    }
    // Deleting a layout does not delete its widgets, so they go first, while its items still lead
    // to them.
    deleteParentlessWidgets(*layout);
    delete layout;
}
