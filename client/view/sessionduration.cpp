#include "view/sessionduration.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

SessionDuration::SessionDuration(QMainWindow* mainWindow)
    : m_mainWindow(mainWindow)
    , m_label(new QLabel(mainWindow->statusBar()))
{
    mainWindow->statusBar()->addPermanentWidget(m_label);
}

SessionDuration::~SessionDuration() = default;

void SessionDuration::initializeStatus(unsigned)
{
}

void SessionDuration::reset()
{
}

void SessionDuration::timeoutEventHandler(unsigned, std::string const&)
{
}
