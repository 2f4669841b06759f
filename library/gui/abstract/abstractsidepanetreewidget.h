#ifndef QUORVANE_GUI_ABSTRACT_ABSTRACTSIDEPANETREEWIDGET_H
#define QUORVANE_GUI_ABSTRACT_ABSTRACTSIDEPANETREEWIDGET_H

#include "gui/abstract/abstractpanetreewidget.h"

// Marks a pane as the side (left-hand) pane of a two-pane browser window.
class AbstractSidePaneTreeWidget : public AbstractPaneTreeWidget
{
    Q_OBJECT

public:
    explicit AbstractSidePaneTreeWidget(QWidget* parent);
    ~AbstractSidePaneTreeWidget() override;
};

#endif
