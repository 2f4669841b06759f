#ifndef QUORVANE_GUI_ABSTRACT_ABSTRACTSIDEPANELISTWIDGET_H
#define QUORVANE_GUI_ABSTRACT_ABSTRACTSIDEPANELISTWIDGET_H

#include "gui/abstract/abstractpanelistwidget.h"

// Marks a pane as the side (left-hand) pane of a two-pane browser window.
class AbstractSidePaneListWidget : public AbstractPaneListWidget
{
    Q_OBJECT

public:
    explicit AbstractSidePaneListWidget(QWidget* parent);
    ~AbstractSidePaneListWidget() override;
};

#endif
