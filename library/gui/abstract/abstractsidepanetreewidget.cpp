/*
 * Passes the parent on to the tree pane base, adding no behaviour.
 */
#include "gui/abstract/abstractsidepanetreewidget.h"

AbstractSidePaneTreeWidget::AbstractSidePaneTreeWidget(QWidget* parent)
    : AbstractPaneTreeWidget(parent)
{
}

AbstractSidePaneTreeWidget::~AbstractSidePaneTreeWidget() = default;
