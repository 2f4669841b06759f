#ifndef QUORVANE_TESTS_SUPPORT_DELIVERYWATCH_H
#define QUORVANE_TESTS_SUPPORT_DELIVERYWATCH_H

#include "gui/abstract/abstractviewwindow.h"
#include "testserver/testserver.h"

#include <QObject>

#include <cstddef>
#include <cstdint>

// Tells whether the bus is delivering the reply to a request of one kind
// that a window sends: from the moment the loopback server has read such a
// request until the window's emit of it has returned. A box that a test's
// answer finds open while this says so opened inside the delivery.
//
// It counts the requests the server reads from its making on, so the test
// makes it after its last clearRequests(). It hears the window's emit after
// the bus has, as it is connected after the window was attached.
class DeliveryWatch
{
public:
    DeliveryWatch(AbstractViewWindow& window, testserver::TestServer const& server, std::uint32_t majorOpcode)
        : m_server(server)
        , m_majorOpcode(majorOpcode)
        , m_before(received())
        , m_returned(QObject::connect(&window,
                                      &AbstractViewWindow::deliverRequest,
                                      [this](common::Opcode const major, common::Opcode, std::string const&) {
                                          if (major == m_majorOpcode) {
                                              ++m_emitsReturned;
                                          }
                                      }))
    {
    }

    ~DeliveryWatch() { QObject::disconnect(m_returned); }

    DeliveryWatch(DeliveryWatch const&) = delete;
    DeliveryWatch& operator=(DeliveryWatch const&) = delete;

    bool delivering() const { return received() - m_before > m_emitsReturned; }

private:
    std::size_t received() const
    {
        std::size_t count = 0;
        for (testserver::RecordedRequest const& request : m_server.requests()) {
            count += request.header.majorOpcode == m_majorOpcode ? 1 : 0;
        }
        return count;
    }

    testserver::TestServer const& m_server;
    std::uint32_t const m_majorOpcode;
    std::size_t const m_before;
    std::size_t m_emitsReturned = 0;
    QMetaObject::Connection const m_returned;
};

#endif
