#ifndef QUORVANE_GUI_ABSTRACT_ABSTRACTMAINWINDOW_H
#define QUORVANE_GUI_ABSTRACT_ABSTRACTMAINWINDOW_H

#include "gui/abstract/abstractviewwindow.h"

#include <memory>

class Mode;
class QAction;
class QIcon;
class QMenu;
class QStatusBar;
class QToolBar;

// What every window of the client has: the File, Edit, View, Tools and Help
// menus, the standard tool bar, the status bar, a Mode that switches the
// window's widgets, the caption rule and the About box. A window deletes
// itself when it is closed and cannot be made smaller than 640 by 480.
class AbstractMainWindow : public AbstractViewWindow
{
    Q_OBJECT

public:
    explicit AbstractMainWindow(QWidget* parent);
    ~AbstractMainWindow() override;

    // The title alone, or "title [subtitle]" when there is a subtitle (the
    // server name of the session).
    void setWindowCaption(QString const& title, QString const& subtitle);

    // Keeps QWidget's own addAction(QAction*) family reachable beside the
    // action makers below.
    using QMainWindow::addAction;

signals:
    void setMode(int mode);

protected:
    // Names the standard tool bar "StandardToolBar" and places it at the top
    // of the window. A window that never calls it shows no standard tool bar;
    // overrides call it first and then add their buttons.
    virtual void initializeStandardToolBar();

    // Action makers: the action belongs to `parent`; a status tip is set only
    // when it is not empty; a shortcut is text in the platform's native form;
    // an action given a menu is appended to it.
    QAction* addAction(QObject* parent, QString const& text, QString const& statusTip);
    QAction* addAction(QObject* parent, QMenu* menu, QString const& text, QString const& statusTip);
    QAction* addAction(QObject* parent, QIcon const& icon, QString const& text, QString const& statusTip);
    QAction* addAction(QObject* parent, QMenu* menu, QIcon const& icon, QString const& text, QString const& statusTip);
    QAction* addAction(
        QObject* parent, QMenu* menu, QString const& text, QString const& shortcut, QString const& statusTip);
    QAction* addAction(QObject* parent,
                       QMenu* menu,
                       QIcon const& icon,
                       QString const& text,
                       QString const& shortcut,
                       QString const& statusTip);

protected slots:
    // The About box: the program's name and version, with the licence text
    // of ":legal/license.txt" as details.
    virtual void helpAbout();
    // Called by the window's Mode after it entered or left a mode.
    virtual void enterMode(int mode);
    virtual void leaveMode(int mode);

protected:
    QMenu* m_fileMenu;
    QMenu* m_editMenu;
    QMenu* m_viewMenu;
    QMenu* m_toolsMenu;
    QMenu* m_helpMenu;
    QToolBar* m_standardToolBar;
    QStatusBar* m_statusBar;
    QAction* m_fileMenuAction;
    QAction* m_editMenuAction;
    QAction* m_viewMenuAction;
    QAction* m_toolsMenuAction;
    QAction* m_helpMenuAction;
    Mode* m_mode;

private:
    // Owns the standard tool bar until initializeStandardToolBar hands it to
    // the window, so that a tool bar never placed is still deleted.
    std::unique_ptr<QToolBar> m_unplacedStandardToolBar;
};

#endif
