/*
 * Links recorders, a Connector and a plain Component with LinkComponent, and checks how requests
 * travel down and how events and replies travel up between neighbours. The recorders write a line
 * for what reaches them into one shared journal, so a test sees both what arrived and in which
 * order. A test builds its chain, checks what LinkComponent returns, emits signals at the ends and
 * then compares the journal. The last test makes a link fail on purpose, with a lower neighbour
 * that has no request slot, to show which connections remain.
 */
#include "gui/abstract/connector.h"
#include "gui/abstract/linkcomponent.h"
#include "support/busrecorder.h"

#include <QtTest>

// QtTest carries data columns in a QVariant, so the enum has to be a known metatype before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(LinkOrder)

namespace {

// A recorder that passes each request on downwards before it notes it, to
// show where a nested delivery ends.
class ForwardingRecorder : public BusRecorder
{
    Q_OBJECT

public:
    using BusRecorder::BusRecorder;

    void receiveRequest(common::Opcode const major, common::Opcode const minor, std::string const& request) override
    {
        // The slots linked below run inside this emit, so their journal lines come before the one
        // the next statement writes. With the two statements swapped, "first" would stand before
        // "lower".
        emit deliverRequest(major, minor, request);
        BusRecorder::receiveRequest(major, minor, request);
    }
};

// A lower neighbour that sends events and replies but takes no requests.
class DeafBelow : public QObject
{
    Q_OBJECT

signals:
    void deliverEvent(common::Evcode const majorEvcode,
                      common::Evcode const minorEvcode = common::NoEv,
                      std::string const& event = std::string());
    void deliverReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode = common::NoOp,
                      std::string const& request = std::string(),
                      common::Ercode const majorErcode = common::NoEr,
                      common::Ercode const minorErcode = common::NoEr,
                      std::string const& reply = std::string());
};

} // namespace

class TestBus : public QObject
{
    Q_OBJECT

private:
    QStringList m_journal;

private slots:
    // QtTest calls this before each test function and again before each data row, so the second
    // row of the failed link does not start with the lines of the first.
    void init() { m_journal.clear(); }

    void connectorPassesEverythingUnchanged()
    {
        BusRecorder upper(QStringLiteral("upper"), m_journal);
        Connector connector;
        BusRecorder lower(QStringLiteral("lower"), m_journal);
        QVERIFY(LinkComponent(&upper, &connector, &lower));

        // The journal writes codes in decimal: 0x7FFFFFD9 appears there as 2147483609.
        emit upper.deliverRequest(31, 0x7FFFFFD9, "select");
        emit lower.deliverReply(31, 0x7FFFFFD9, "select", 3, 7, "reply");
        emit lower.deliverEvent(0x7FFFFFDF, 0x7FFFFFDA, "CEF:0|x");

        QCOMPARE(m_journal,
                 QStringList({
                     QStringLiteral("lower request 31 2147483609 select"),
                     QStringLiteral("upper reply 31 2147483609 select 3 7 reply"),
                     QStringLiteral("upper event 2147483615 2147483610 CEF:0|x"),
                 }));
    }

    void componentDropsWhatItReceives()
    {
        BusRecorder upper(QStringLiteral("upper"), m_journal);
        Component component;
        BusRecorder lower(QStringLiteral("lower"), m_journal);
        QVERIFY(LinkComponent(&upper, &component, &lower));

        // Both neighbours are linked and both directions are tried, so an empty journal means that
        // the Component kept everything back.
        emit upper.deliverRequest(31);
        emit lower.deliverReply(31);
        emit lower.deliverEvent(0x7FFFFFFC);

        QVERIFY(m_journal.isEmpty());
    }

    void trailingArgumentsDefaultToNeutralCodesAndEmptyTexts()
    {
        BusRecorder upper(QStringLiteral("upper"), m_journal);
        Connector connector;
        BusRecorder lower(QStringLiteral("lower"), m_journal);
        QVERIFY(LinkComponent(&upper, &connector, &lower));

        emit upper.deliverRequest(29);
        emit lower.deliverReply(29);
        emit lower.deliverEvent(0x7FFFFFFC);

        // The neutral codes are written as 1. The reply line has two spaces in a row where the
        // empty request text stands, and it ends in the space before the empty reply.
        QCOMPARE(m_journal,
                 QStringList({
                     QStringLiteral("lower request 29 1 "),
                     QStringLiteral("upper reply 29 1  1 1 "),
                     QStringLiteral("upper event 2147483644 1 "),
                 }));
    }

    void partsOfOneLevelReceiveInLinkOrderAfterNestedDelivery()
    {
        Connector upper;
        BusRecorder lower(QStringLiteral("lower"), m_journal);
        ForwardingRecorder first(QStringLiteral("first"), m_journal);
        BusRecorder second(QStringLiteral("second"), m_journal);
        QVERIFY(LinkComponent(&upper, &first, &lower));
        // The second part is a plain recorder and passes nothing down, so the lower one notes a
        // single request although two parts sit above it.
        QVERIFY(LinkComponent(&upper, &second, &lower));

        upper.receiveRequest(46, 0x7FFFFFD3, "rename");
        emit lower.deliverEvent(0x7FFFFFFC);

        QCOMPARE(m_journal,
                 QStringList({
                     QStringLiteral("lower request 46 2147483603 rename"),
                     QStringLiteral("first request 46 2147483603 rename"),
                     QStringLiteral("second request 46 2147483603 rename"),
                     QStringLiteral("first event 2147483644 1 "),
                     QStringLiteral("second event 2147483644 1 "),
                 }));
    }

    void failedLinkKeepsOnlyTheConnectionsBeforeIt_data()
    {
        QTest::addColumn<LinkOrder>("order");
        QTest::addColumn<QStringList>("expected");

        // The lower part has no request slot: in the standard order the third
        // connection fails, in the system router's order the last one.
        QTest::newRow("standard") << LinkOrder::Standard
                                  << QStringList({
                                         QStringLiteral("part event 7 1 "),
                                         QStringLiteral("part reply 8 1  1 1 "),
                                     });
        // Here the upper neighbour is connected before the link that fails, so five lines are
        // expected instead of two. They follow the order of the emits in the test, not that of the
        // connections.
        QTest::newRow("system router") << LinkOrder::SystemRouter
                                       << QStringList({
                                              QStringLiteral("part event 7 1 "),
                                              QStringLiteral("part reply 8 1  1 1 "),
                                              QStringLiteral("part request 9 1 "),
                                              QStringLiteral("upper event 10 1 "),
                                              QStringLiteral("upper reply 11 1  1 1 "),
                                          });
    }

    void failedLinkKeepsOnlyTheConnectionsBeforeIt()
    {
        QFETCH(LinkOrder, order);
        QFETCH(QStringList, expected);

        BusRecorder upper(QStringLiteral("upper"), m_journal);
        BusRecorder part(QStringLiteral("part"), m_journal);
        DeafBelow lower;
        // QObject::connect warns about the absent slot. The warning has to be announced before the
        // link is made, and the test fails if it does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No such slot")));
        QVERIFY(!LinkComponent(&upper, &part, &lower, order));

        emit lower.deliverEvent(7);
        emit lower.deliverReply(8);
        emit upper.deliverRequest(9);
        emit part.deliverEvent(10);
        emit part.deliverReply(11);

        QCOMPARE(m_journal, expected);
    }
};

QTEST_GUILESS_MAIN(TestBus)
#include "tst_bus.moc"
