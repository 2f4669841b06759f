#include "component/abstractapplicationcomponent.h"
#include "component/abstractservicerouter.h"
#include "component/clockcomponent.h"
#include "component/executiveconnector.h"
#include "component/serviceconnector.h"
#include "component/systemconnector.h"
#include "component/systemrouter.h"
#include "support/busrecorder.h"

#include <QtTest>

namespace {

// Stands in for the server component: it answers every request with a reply
// before it notes the request, as the real one does inside its slot.
class AnsweringServer : public BusRecorder
{
    Q_OBJECT

public:
    // The assembling component creates its parts itself and hands over nothing but the parent, so
    // the journal has to come through the static pointer. The constructor dereferences it, so it
    // must be set by then.
    AnsweringServer(QObject* parent)
        : BusRecorder(QStringLiteral("server"), *journal, parent)
    {
    }

    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode,
                        std::string const& request) override
    {
        // The reply travels all the way up inside this emit, so its entry stands in the journal
        // before the server's own entry for the request.
        emit deliverReply(majorOpcode, minorOpcode, request, common::NoEr, common::NoEr, "answer");
        BusRecorder::receiveRequest(majorOpcode, minorOpcode, request);
    }

    static QStringList* journal;
};

QStringList* AnsweringServer::journal = nullptr;

using Stack = AbstractApplicationComponent<SystemConnector,
                                           SystemRouter,
                                           AnsweringServer,
                                           ServiceConnector,
                                           AbstractServiceRouter,
                                           ExecutiveConnector>;

// The assembling component itself, noting what reaches it at its level.
class RecordingStack : public Stack
{
public:
    // The recorder is given no parent, so it does not appear among the stack's children, which one
    // test compares with exactly the six parts.
    explicit RecordingStack(QStringList& journal)
        : m_recorder(QStringLiteral("assembler"), journal)
    {
    }

    // This and the two overrides below pass what arrives to the recorder, so the assembler's
    // entries have the same form as those of the other levels.
    void receiveEvent(common::Evcode const majorEvcode,
                      common::Evcode const minorEvcode,
                      std::string const& event) override
    {
        m_recorder.receiveEvent(majorEvcode, minorEvcode, event);
    }
    void receiveReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode,
                      std::string const& request,
                      common::Ercode const majorErcode,
                      common::Ercode const minorErcode,
                      std::string const& reply) override
    {
        m_recorder.receiveReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    }
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode,
                        std::string const& request) override
    {
        m_recorder.receiveRequest(majorOpcode, minorOpcode, request);
    }

private:
    BusRecorder m_recorder;
};

} // namespace

class TestComponentStack : public QObject
{
    Q_OBJECT

private:
    QStringList m_journal;

    // Links a part below a connector for requests alone; events from that part would need a
    // connection of their own.
    static bool sendRequestsDown(QObject const* connector, QObject const* below)
    {
        return connect(connector, SIGNAL(deliverRequest(common::Opcode, common::Opcode, std::string)), below,
                       SLOT(receiveRequest(common::Opcode, common::Opcode, std::string)));
    }

private slots:
    void init()
    {
        m_journal.clear();
        AnsweringServer::journal = &m_journal;
    }

    void createsTheSixPartsAsChildren()
    {
        RecordingStack stack(m_journal);
        QList<QObject*> const parts{stack.systemConnector(),  stack.systemRouter(),  stack.serverComponent(),
                                    stack.serviceConnector(), stack.serviceRouter(), stack.executiveConnector()};
        // Compares the order too, which is the order in which the parts were created.
        QCOMPARE(stack.children(), parts);
    }

    void requestReachesTheSystemRouterFirstThenTheServerThenTheAssembler()
    {
        RecordingStack stack(m_journal);
        BusRecorder clock(QStringLiteral("clock"), m_journal);
        BusRecorder window(QStringLiteral("window"), m_journal);
        QVERIFY(sendRequestsDown(stack.systemConnector(), &clock));
        QVERIFY(window.attachAbove(stack.executiveConnector()));

        // 0x7FFFFFD9 is 2147483609 in the journal. The request goes to the clock first and then to
        // the server, whose answer reaches the window before the server notes the request; the
        // assembler comes last and notes no reply.
        emit window.deliverRequest(31, 0x7FFFFFD9, "select");

        QCOMPARE(m_journal,
                 QStringList({
                     QStringLiteral("clock request 31 2147483609 select"),
                     QStringLiteral("window reply 31 2147483609 select 1 1 answer"),
                     QStringLiteral("server request 31 2147483609 select"),
                     QStringLiteral("assembler request 31 2147483609 select"),
                 }));
    }

    void eventFromTheClockReachesTheWindowsBeforeTheServerAndTheAssembler()
    {
        RecordingStack stack(m_journal);
        ClockComponent clock;
        BusRecorder window(QStringLiteral("window"), m_journal);
        QVERIFY(connect(&clock, SIGNAL(deliverEvent(common::Evcode, common::Evcode, std::string)),
                        stack.systemConnector(), SLOT(receiveEvent(common::Evcode, common::Evcode, std::string))));
        QVERIFY(window.attachAbove(stack.executiveConnector()));

        // Called directly in place of a timeout, so the clock need not be started and the test
        // does not wait.
        clock.handleTimeout();

        QCOMPARE(m_journal,
                 QStringList({
                     QStringLiteral("window event 2147483644 1 "),
                     QStringLiteral("server event 2147483644 1 "),
                     QStringLiteral("assembler event 2147483644 1 "),
                 }));
    }

    void requestOfTheAssemblerGoesOnlyDownwards()
    {
        RecordingStack stack(m_journal);
        ClockComponent clock;
        BusRecorder window(QStringLiteral("window"), m_journal);
        QVERIFY(sendRequestsDown(stack.systemConnector(), &clock));
        QVERIFY(window.attachAbove(stack.executiveConnector()));

        // Emitted by the assembler itself, so it enters the bus at its level and not from a
        // window.
        emit stack.deliverRequest(common::StartClockOp);

        QVERIFY(clock.findChild<QTimer*>()->isActive());
        QVERIFY(m_journal.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestComponentStack)
#include "tst_componentstack.moc"
