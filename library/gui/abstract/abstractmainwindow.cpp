/*
 * Builds the frame that windows share: five menus, a status bar, a Mode and a tool bar that stays
 * unplaced until initializeStandardToolBar runs. A mode change makes a round trip: the setMode
 * signal reaches the Mode, whose enterMode and leaveMode signals come back to the virtual slots
 * here. The shorter addAction overloads fill in a null menu, an empty icon or an empty shortcut
 * and forward to the longest one, which creates the action.
 */
#include "gui/abstract/abstractmainwindow.h"

#include "gui/lib/mode.h"
#include "gui/lib/qutils.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

namespace {

int const MinimumWidth = 640;
int const MinimumHeight = 480;
char const* const LicenseResource = ":legal/license.txt";

// The leading colon of the path makes QFile read a Qt resource. If it cannot be opened, the result
// is an empty text, not an error.
QString readLicense()
{
    QFile license(LicenseResource);
    if (!license.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return QString();
    }
    return QString::fromUtf8(license.readAll());
}

} // namespace

// Members are initialised in the order the header declares them, so each menu exists before
// menuBar() takes it in. addMenu does not take ownership, hence this window as the menus' parent.
AbstractMainWindow::AbstractMainWindow(QWidget* parent)
    : AbstractViewWindow(parent)
    , m_fileMenu(new QMenu(tr("File"), this))
    , m_editMenu(new QMenu(tr("Edit"), this))
    , m_viewMenu(new QMenu(tr("View"), this))
    , m_toolsMenu(new QMenu(tr("Tools"), this))
    , m_helpMenu(new QMenu(tr("Help"), this))
    , m_standardToolBar(new QToolBar(QToolBar::tr("StandardToolbar")))
    , m_statusBar(statusBar())
    , m_fileMenuAction(menuBar()->addMenu(m_fileMenu))
    , m_editMenuAction(menuBar()->addMenu(m_editMenu))
    , m_viewMenuAction(menuBar()->addMenu(m_viewMenu))
    , m_toolsMenuAction(menuBar()->addMenu(m_toolsMenu))
    , m_helpMenuAction(menuBar()->addMenu(m_helpMenu))
    , m_mode(new Mode(this))
    , m_unplacedStandardToolBar(m_standardToolBar)
{
    setMinimumSize(MinimumWidth, MinimumHeight);
    // Closing deletes the object, so a window must be created with new and not be used after its
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &AbstractMainWindow::setMode, m_mode, &Mode::setMode);
    // Both slots are virtual, so a derived window's override is what runs.
    connect(m_mode, &Mode::enterMode, this, &AbstractMainWindow::enterMode);
    connect(m_mode, &Mode::leaveMode, this, &AbstractMainWindow::leaveMode);
}

AbstractMainWindow::~AbstractMainWindow() = default;

void AbstractMainWindow::setWindowCaption(QString const& title, QString const& subtitle)
{
    // One arg call fills both places, so a "%2" inside the title stays as it is. "Inbox" and
    // "main" give "Inbox [main]".
    setWindowTitle(utils::LiteralWindowTitle(subtitle.isEmpty() ? title : QString("%1 [%2]").arg(title, subtitle)));
}

void AbstractMainWindow::initializeStandardToolBar()
{
    // QMainWindow's saveState and restoreState identify a tool bar by this name.
    m_standardToolBar->setObjectName("StandardToolBar");
    addToolBar(Qt::TopToolBarArea, m_standardToolBar);
    // The window is the tool bar's parent from here on.
    m_unplacedStandardToolBar.release();
}

QAction* AbstractMainWindow::addAction(QObject* parent, QString const& text, QString const& statusTip)
{
    return addAction(parent, nullptr, QIcon(), text, QString(), statusTip);
}

QAction* AbstractMainWindow::addAction(QObject* parent, QMenu* menu, QString const& text, QString const& statusTip)
{
    return addAction(parent, menu, QIcon(), text, QString(), statusTip);
}

QAction* AbstractMainWindow::addAction(QObject* parent,
                                       QIcon const& icon,
                                       QString const& text,
                                       QString const& statusTip)
{
    return addAction(parent, nullptr, icon, text, QString(), statusTip);
}

QAction* AbstractMainWindow::addAction(
    QObject* parent, QMenu* menu, QIcon const& icon, QString const& text, QString const& statusTip)
{
    return addAction(parent, menu, icon, text, QString(), statusTip);
}

QAction* AbstractMainWindow::addAction(
    QObject* parent, QMenu* menu, QString const& text, QString const& shortcut, QString const& statusTip)
{
    return addAction(parent, menu, QIcon(), text, shortcut, statusTip);
}

QAction* AbstractMainWindow::addAction(QObject* parent,
                                       QMenu* menu,
                                       QIcon const& icon,
                                       QString const& text,
                                       QString const& shortcut,
                                       QString const& statusTip)
{
    QAction* const action = new QAction(icon, text, parent);
    if (!shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(shortcut, QKeySequence::NativeText));
    }
    if (!statusTip.isEmpty()) {
        action->setStatusTip(statusTip);
    }
    // Without a menu, placing the action is left to the caller.
    if (menu) {
        menu->addAction(action);
    }
    return action;
}

void AbstractMainWindow::helpAbout()
{
    QMessageBox box(this);
    box.setWindowTitle(tr("AboutBoxTitle"));
    box.setText(QString("%1 %2").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()));
    // With an empty licence text the box has no details button.
    box.setDetailedText(readLicense());
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

// Empty, so that a window without modes need not override it.
void AbstractMainWindow::enterMode(int)
{
}

void AbstractMainWindow::leaveMode(int)
{
}
