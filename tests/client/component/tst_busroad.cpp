/*
 * Sends requests from a recorder above the executive connector, or from the assembling bus itself,
 * down through the assembled bus parts, and checks what comes back. The recorders at the top and
 * bottom write to one shared journal, so the order of its entries is the order of delivery across
 * the whole bus. The loopback server keeps its own list of requests, which shows whether a request
 * left the process. The journal is read straight after each signal, so the road has to be
 * synchronous. Each test starts with a cleared registry and cryptographer, session 0, and a new
 * server and bus.
 */
#include "component/abstractapplicationcomponent.h"
#include "component/executiveconnector.h"
#include "component/servercomponent.h"
#include "component/serviceconnector.h"
#include "component/servicerouter.h"
#include "component/systemconnector.h"
#include "component/systemrouter.h"
#include "core/lib/common.h"
#include "core/lib/registry.h"
#include "network/cryptographer.h"
#include "network/messagedispatcher.h"
#include "support/applicationidentity.h"
#include "support/busrecorder.h"

#include "deletedocumentreply.pb.h"
#include "deletedocumentrequest.pb.h"
#include "logeventprintdocumentrequest.pb.h"

#include "testserver/testserver.h"

#include <QApplication>
#include <QtTest>

namespace {

using Bus = AbstractApplicationComponent<SystemConnector,
                                         SystemRouter,
                                         ServerComponent,
                                         ServiceConnector,
                                         ServiceRouter,
                                         ExecutiveConnector>;

// Attaches a part below the system connector as the clock is attached.
bool AttachBelow(QObject const* systemConnector, QObject const* part)
{
    // The text form of connect matches the signatures as they are spelled, so the types must stand
    // here exactly as in the declarations. A mismatch shows only at run time, as a false result,
    // which is why the caller verifies it.
    return QObject::connect(systemConnector, SIGNAL(deliverRequest(common::Opcode, common::Opcode, std::string)), part,
                            SLOT(receiveRequest(common::Opcode, common::Opcode, std::string)));
}

} // namespace

// The whole road of a request through the real bus parts, the dispatcher and
// TLS to the loopback server, and of its reply and audit event back up.
class TestBusRoad : public QObject
{
    Q_OBJECT

private:
    // Both recorders write into this list, so it is declared before them and outlives them.
    QStringList m_journal;
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<Bus> m_bus;
    std::unique_ptr<BusRecorder> m_window;
    std::unique_ptr<BusRecorder> m_clock;

private slots:
    void initTestCase()
    {
        testserver::trustTestAuthority();
        testsupport::SetApplicationIdentity();
    }

    void init()
    {
        m_journal.clear();
        TheRegistry::instance()->clear();
        TheRegistry::instance()->setUserId(7);
        // The mask is 0xA0. Both tests that expect an audit event run with these two bits set.
        TheRegistry::instance()->setUserAudits((1u << 5) | (1u << 7));
        TheCryptographer::instance()->clear();
        MessageDispatcher::setSessionId(0);
        m_server = std::make_unique<testserver::TestServer>();
        QVERIFY(m_server->start());
        MessageDispatcher::setServerName("localhost");
        // The port is known only once the server has started, so this has to follow the start.
        QVERIFY(MessageDispatcher::setServerPort(m_server->port()));

        m_bus = std::make_unique<Bus>();
        m_window = std::make_unique<BusRecorder>(QStringLiteral("window"), m_journal);
        m_clock = std::make_unique<BusRecorder>(QStringLiteral("clock"), m_journal);
        QVERIFY(m_window->attachAbove(m_bus->executiveConnector()));
        QVERIFY(AttachBelow(m_bus->systemConnector(), m_clock.get()));
    }

    // The recorders go before the bus they are connected to, and the server goes last, after the
    // parts that talk to it.
    void cleanup()
    {
        m_window.reset();
        m_clock.reset();
        m_bus.reset();
        m_server.reset();
    }

    void servedRequestComesBackWithItsAuditEventFirst()
    {
        DeleteDocumentRequest deletion;
        deletion.mutable_document()->set_document_id(42);
        std::string const request = deletion.SerializeAsString();
        DeleteDocumentReply serverReply;
        serverReply.mutable_sql_diag_rec()->set_sqlc(0);
        testserver::ScriptedReply scripted;
        scripted.reply = serverReply.SerializeAsString();
        m_server->setReply(common::DeleteDocumentOp, scripted);

        // The exchange with the server has to be over when this returns, since the journal is read
        // without waiting.
        emit m_window->deliverRequest(common::DeleteDocumentOp, common::NoOp, request);

        QCOMPARE(m_journal.size(), 3);
        QCOMPARE(m_journal[0], QStringLiteral("clock request 5 1 ") + QString::fromStdString(request));
        QVERIFY(m_journal[1].startsWith(
            QStringLiteral("window event %1 %2 CEF:0|").arg(common::LogEventEv).arg(common::DeleteDocumentEv)));
        QVERIFY(m_journal[1].contains(QStringLiteral("cn1=42")));
        QVERIFY(m_journal[1].contains(QStringLiteral("outcome=success")));
        // The 5 and the first 1 are the two opcodes, then comes the request, then two error codes
        // of 1, which the scripted reply leaves at their defaults. Being third, the reply follows
        // the audit event.
        QCOMPARE(m_journal[2],
                 QStringLiteral("window reply 5 1 %1 1 1 %2")
                     .arg(QString::fromStdString(request), QString::fromStdString(serverReply.SerializeAsString())));
        QCOMPARE(m_server->requests().size(), std::size_t(1));
        QCOMPARE(m_server->requests().back().body, request);
    }

    void localAuditRequestGoesNoDeeperThanTheServiceRouter()
    {
        LogEventPrintDocumentRequest print;
        print.mutable_document()->set_document_id(17);
        print.set_size(3);

        emit m_window->deliverRequest(common::LogEventPrintDocumentOp, common::NoOp, print.SerializeAsString());

        // A single entry means that the window got its event but no reply, and that the clock
        // never saw the request.
        QCOMPARE(m_journal.size(), 1);
        QVERIFY(m_journal[0].startsWith(
            QStringLiteral("window event %1 %2 CEF:0|").arg(common::LogEventEv).arg(common::PrintDocumentEv)));
        QVERIFY(!m_server->waitForRequests(1, std::chrono::milliseconds(100)));
    }

    void clockRequestReachesOnlyTheClock()
    {
        emit m_bus->deliverRequest(common::StartClockOp);

        QCOMPARE(m_journal, QStringList({QStringLiteral("clock request %1 1 ").arg(common::StartClockOp)}));
        // A request that should not arrive can only be waited for in vain, so false after 100 ms
        // is the expected result.
        QVERIFY(!m_server->waitForRequests(1, std::chrono::milliseconds(100)));
    }
};

QTEST_MAIN(TestBusRoad)
#include "tst_busroad.moc"
