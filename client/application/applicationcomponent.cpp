/*
 * Assembles the client's bus: the base class is built first, then the clock and the view managers
 * are created and linked to it. Only after the linking does the constructor emit the start event
 * and the request that starts the clock, and the destructor emits the matching stop request.
 */
#include "application/applicationcomponent.h"

#include "component/clockcomponent.h"
#include "gui/abstract/linkcomponent.h"
#include "manager/consolemanager.h"
#include "manager/documentbrowsermanager.h"
#include "manager/documenteditormanager.h"
#include "manager/documentkeyringmanager.h"
#include "manager/documentkeysmanager.h"
#include "manager/folderkeyringmanager.h"
#include "manager/folderkeysmanager.h"
#include "manager/messagebrowsermanager.h"
#include "manager/messageeditormanager.h"
#include "manager/messagereadermanager.h"
#include "manager/usergroupbrowsermanager.h"
#include "manager/webbrowsermanagerfactory.h"

ApplicationComponent::ApplicationComponent(QObject* parent)
    : ApplicationComponentBase(parent)
    , m_clockComponent(new ClockComponent(this))
    // The order of the managers is the order in which they see every reply,
    // event and request. Each subsystem adds its manager here, one line each.
    // clang-format off
    , m_viewManagers{
          new ConsoleManager(this),
          new UserGroupBrowserManager(this),
          new DocumentBrowserManager(this),
          new DocumentEditorManager(this),
          NewWebBrowserManager(this),
          new FolderKeyringManager(this),
          new DocumentKeyringManager(this),
          new DocumentKeysManager(this),
          new FolderKeysManager(this),
          new MessageBrowserManager(this),
          new MessageEditorManager(this),
          new MessageReaderManager(this),
      }
// clang-format on
{
    bool linked = connectClockComponent();
    for (AbstractViewManager* viewManager : m_viewManagers) {
        // The first failed link, the clock's included, ends the linking: later managers stay
        // unconnected.
        if (!linked) {
            break;
        }
        linked = ConnectViewManager(this, viewManager);
    }
    // A signal reaches only receivers already connected, so both emits must stay below the
    // linking.
    emit deliverEvent(common::ApplicationStartEv, common::NoEv, std::string());
    emit deliverRequest(common::StartClockOp, common::NoOp, std::string());
}

ApplicationComponent::~ApplicationComponent()
{
    // Runs before the base destructors, where QObject deletes its children, so the clock is still
    // there to receive it.
    emit deliverRequest(common::StopClockOp, common::NoOp, std::string());
}

bool ApplicationComponent::connectClockComponent()
{
    return LinkToUpper(systemConnector(), m_clockComponent);
}
