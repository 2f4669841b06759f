#ifndef QUORVANE_TESTS_SUPPORT_BUSSESSION_H
#define QUORVANE_TESTS_SUPPORT_BUSSESSION_H

#include "support/applicationidentity.h"
#include "support/testsession.h"

#include "application/applicationcomponent.h"
#include "component/clockcomponent.h"
#include "gui/abstract/abstractviewwindow.h"
#include "resources/translations/translations.h"
#include "testserver/testserver.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTranslator>

#include <google/protobuf/message_lite.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// What every test of the whole program's windows does first: the test
// authority trusted, the program's name for its settings, windows that may
// all close, and the program's texts installed by `translator`.
inline bool PrepareApplication(QTranslator& translator)
{
    testserver::trustTestAuthority();
    SetApplicationIdentity();
    QApplication::setQuitOnLastWindowClosed(false);
    return translations::Install(translator);
}

// The entry of a window's menu bar, its sub-menus included, with this text.
inline QAction* MenuAction(QMainWindow const* window, QString const& text)
{
    QList<QAction*> entries = window->menuBar()->actions();
    while (!entries.isEmpty()) {
        QAction* const entry = entries.takeFirst();
        if (entry->menu()) {
            entries << entry->menu()->actions();
        } else if (entry->text() == text) {
            return entry;
        }
    }
    return nullptr;
}

// Another window on the bus, such as a document browser: it sends requests
// of its own and notes every event that reaches the windows.
class BusWindow : public AbstractViewWindow
{
public:
    BusWindow()
        : AbstractViewWindow(nullptr)
    {
    }

    void send(common::Opcode majorOpcode, common::Opcode minorOpcode, google::protobuf::MessageLite const& request)
    {
        sendRaw(majorOpcode, minorOpcode, request.SerializeAsString());
    }

    void sendRaw(common::Opcode majorOpcode, common::Opcode minorOpcode, std::string const& request)
    {
        emit deliverRequest(majorOpcode, minorOpcode, request);
    }

    struct Event
    {
        common::Evcode major;
        common::Evcode minor;
        std::string text;
    };
    std::vector<Event> events;

    std::vector<Event> eventsOf(common::Evcode majorEvcode) const
    {
        std::vector<Event> found;
        for (Event const& event : events) {
            if (event.major == majorEvcode) {
                found.push_back(event);
            }
        }
        return found;
    }

protected:
    void receiveEvent(common::Evcode const majorEvcode,
                      common::Evcode const minorEvcode,
                      std::string const& event) override
    {
        events.push_back({majorEvcode, minorEvcode, event});
    }
};

// A user logged on to a loopback test server, the whole program's bus
// whose every exchange goes to that server, and a BusWindow on the bus.
class BusSession
{
public:
    // False when the server does not start, its port is refused or the
    // window cannot be attached.
    bool start(std::uint32_t userId, std::uint32_t sessionId)
    {
        m_server = std::make_unique<testserver::TestServer>();
        if (!m_server->start() || !LogOnToTestServer(*m_server, userId, sessionId)) {
            return false;
        }
        m_component = std::make_unique<ApplicationComponent>(nullptr);
        // The tests tick the clock themselves: the program's own tick, once
        // a minute, would end a key's session at whatever moment of a slow
        // run it came.
        ClockComponent* const clock = m_component->findChild<ClockComponent*>();
        if (!clock) {
            return false;
        }
        clock->receiveRequest(common::StopClockOp);
        m_window = std::make_unique<BusWindow>();
        return ConnectView(m_component.get(), m_window.get());
    }

    // Detaches the window and ends the bus; the server keeps running.
    void stop()
    {
        m_window.reset();
        m_component.reset();
    }

    testserver::TestServer& server() const { return *m_server; }
    ApplicationComponent* component() const { return m_component.get(); }
    BusWindow& window() const { return *m_window; }

    // The requests the server received with this major opcode, in order.
    std::vector<testserver::RecordedRequest> requestsOf(std::uint32_t majorOpcode) const
    {
        std::vector<testserver::RecordedRequest> found;
        for (testserver::RecordedRequest const& request : m_server->requests()) {
            if (request.header.majorOpcode == majorOpcode) {
                found.push_back(request);
            }
        }
        return found;
    }

private:
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<ApplicationComponent> m_component;
    std::unique_ptr<BusWindow> m_window;
};

} // namespace testsupport

#endif
