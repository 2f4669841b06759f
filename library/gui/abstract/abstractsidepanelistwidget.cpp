/*
 * Passes the parent on to the list pane base, adding no behaviour.
 */
#include "gui/abstract/abstractsidepanelistwidget.h"

AbstractSidePaneListWidget::AbstractSidePaneListWidget(QWidget* parent)
    : AbstractPaneListWidget(parent)
{
}

AbstractSidePaneListWidget::~AbstractSidePaneListWidget() = default;
