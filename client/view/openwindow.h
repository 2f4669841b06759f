#ifndef QUORVANE_CLIENT_VIEW_OPENWINDOW_H
#define QUORVANE_CLIENT_VIEW_OPENWINDOW_H

#include <QApplication>
#include <QWidget>

// The first open window of type View that `shows` accepts; null when there
// is none. A window that is closing is no longer open.
template <typename View, typename Shows>
View* FindOpenWindow(Shows shows)
{
    for (QWidget* const window : QApplication::topLevelWidgets()) {
        View* const view = qobject_cast<View*>(window);
        if (view && view->isVisible() && shows(*view)) {
            return view;
        }
    }
    return nullptr;
}

#endif
