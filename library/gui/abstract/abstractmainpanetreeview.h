#ifndef QUORVANE_GUI_ABSTRACT_ABSTRACTMAINPANETREEVIEW_H
#define QUORVANE_GUI_ABSTRACT_ABSTRACTMAINPANETREEVIEW_H

#include "gui/abstract/abstractpanetreeview.h"

// Marks a pane as the main (right-hand) pane of a two-pane browser window.
class AbstractMainPaneTreeView : public AbstractPaneTreeView
{
    Q_OBJECT

public:
    explicit AbstractMainPaneTreeView(QWidget* parent);
    ~AbstractMainPaneTreeView() override;
};

#endif
