/*
 * Passes the parent on to the list pane base and adds no behaviour.
 */
#include "gui/abstract/abstractmainpanelistwidget.h"

AbstractMainPaneListWidget::AbstractMainPaneListWidget(QWidget* parent)
    : AbstractPaneListWidget(parent)
{
}

AbstractMainPaneListWidget::~AbstractMainPaneListWidget() = default;
