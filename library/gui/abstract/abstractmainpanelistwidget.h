#ifndef QUORVANE_GUI_ABSTRACT_ABSTRACTMAINPANELISTWIDGET_H
#define QUORVANE_GUI_ABSTRACT_ABSTRACTMAINPANELISTWIDGET_H

#include "gui/abstract/abstractpanelistwidget.h"

// Marks a pane as the main (right-hand) pane of a two-pane browser window.
class AbstractMainPaneListWidget : public AbstractPaneListWidget
{
    Q_OBJECT

public:
    explicit AbstractMainPaneListWidget(QWidget* parent);
    ~AbstractMainPaneListWidget() override;
};

#endif
