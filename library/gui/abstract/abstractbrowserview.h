#ifndef QUORVANE_GUI_ABSTRACT_ABSTRACTBROWSERVIEW_H
#define QUORVANE_GUI_ABSTRACT_ABSTRACTBROWSERVIEW_H

#include "gui/abstract/abstractmainwindow.h"

#include <QSplitter>

// A window of two panes side by side: the side pane on the left, from which
// the user chooses, and the main pane on the right, which shows what was
// chosen and takes the extra width. The template builds only the panes and
// the splitter; the window that derives from it makes the actions, menus,
// modes and connections.
//
// Both panes are built before the derived window's constructor runs, so
// nothing a pane emits while it builds itself reaches the window.
template <typename MainPane, typename SidePane>
class AbstractBrowserView : public AbstractMainWindow
{
public:
    explicit AbstractBrowserView(QWidget* parent)
        : AbstractMainWindow(parent)
        , m_mainPane(new MainPane(this))
        , m_sidePane(new SidePane(this))
        , m_splitter(new QSplitter(Qt::Horizontal))
    {
        m_splitter->addWidget(m_sidePane);
        m_splitter->addWidget(m_mainPane);
        m_splitter->setStretchFactor(MainPaneIndex, 1);
        // The window owns the splitter from here on.
        setCentralWidget(m_splitter);
    }

protected:
    static int const MainPaneIndex = 1;

    MainPane* const m_mainPane;
    SidePane* const m_sidePane;
    QSplitter* const m_splitter;
};

#endif
