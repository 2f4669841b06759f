/*
 * Passes the parent on to the tree view base, adding no behaviour.
 */
#include "gui/abstract/abstractmainpanetreeview.h"

AbstractMainPaneTreeView::AbstractMainPaneTreeView(QWidget* parent)
    : AbstractPaneTreeView(parent)
{
}

AbstractMainPaneTreeView::~AbstractMainPaneTreeView() = default;
