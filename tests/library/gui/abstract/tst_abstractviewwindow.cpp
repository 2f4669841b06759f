/*
 * Checks how a view window deals with the bus: how it sorts replies, sends requests and reports
 * what became of a change. attach() joins a window to a part below it, so requests travel down
 * through deliverRequest and replies come back up to receiveReply. The connections run directly
 * within one thread, so a part can answer before the emit that sent the request returns. That is
 * why sendChange() can return an outcome, and why the tests compare results without waiting.
 */
#include "gui/abstract/abstractviewwindow.h"
#include "support/busrecorder.h"

#include <QtTest>

#include <optional>
#include <utility>

namespace {

// A window that notes which of the two reply slots a reply reached.
class RecordingWindow : public AbstractViewWindow
{
    Q_OBJECT

public:
    RecordingWindow()
        : AbstractViewWindow(nullptr)
    {
    }

    // One entry for each reply that arrives, so a reply handed to both slots would show up as two
    // entries.
    QStringList calls;

protected:
    void processReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode,
                      std::string const& request,
                      std::string const& reply) override
    {
        // One arg() call fills in both texts, so a marker inside the request is not mistaken for
        // the place of the reply.
        calls << QStringLiteral("process %1 %2 %3 %4")
                     .arg(majorOpcode)
                     .arg(minorOpcode)
                     .arg(QString::fromStdString(request), QString::fromStdString(reply));
    }

    // The error codes stand between the request and the reply in the note, as in "error 31 9
    // request 3 1 reply".
    void receiveError(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode,
                      std::string const& request,
                      common::Ercode const majorErcode,
                      common::Ercode const minorErcode,
                      std::string const& reply) override
    {
        calls << QStringLiteral("error %1 %2 %3 %4 %5 %6")
                     .arg(majorOpcode)
                     .arg(minorOpcode)
                     .arg(QString::fromStdString(request))
                     .arg(majorErcode)
                     .arg(minorErcode)
                     .arg(QString::fromStdString(reply));
    }
};

// A window that sends changes and handles every reply itself, without
// passing any on to the sorting of its base.
class ChangingWindow : public AbstractViewWindow
{
    Q_OBJECT

public:
    ChangingWindow()
        : AbstractViewWindow(nullptr)
    {
    }

    // The fixed opcodes 56 and 3 come back at the front of each entry in handled.
    SentChange change(std::string const& request) { return sendChange(56, 3, request); }

    QStringList handled;

protected:
    // The base's version is not called, so its sorting plays no part here. The outcome that
    // sendChange() returns must be reached without help from this override.
    void handleReply(common::Opcode const majorOpcode,
                     common::Opcode const minorOpcode,
                     std::string const& request,
                     common::Ercode const majorErcode,
                     common::Ercode const minorErcode,
                     std::string const&) override
    {
        handled << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(majorOpcode)
                       .arg(minorOpcode)
                       .arg(QString::fromStdString(request))
                       .arg(majorErcode)
                       .arg(minorErcode);
    }
};

// A bus part that answers each request inside the emit that sends it, as
// the bus does, echoing the request it is given; none when that is empty.
// It may echo it once more in the same emit, with codes of their own.
class AnsweringPart : public Component
{
    Q_OBJECT

public:
    std::string echoed;
    common::Ercode majorErcode = common::NoEr;
    common::Ercode minorErcode = common::NoEr;
    std::optional<std::pair<common::Ercode, common::Ercode>> again;

    // The request's text is ignored and the configured one is echoed instead. This lets a test
    // answer the request "body" with "other", as if the reply belonged to someone else.
    void receiveRequest(common::Opcode const majorOpcode, common::Opcode const minorOpcode, std::string const&) override
    {
        if (echoed.empty()) {
            return;
        }
        // This runs inside the sender's own emit, so the window has handled the reply before its
        // request call returns.
        emit deliverReply(majorOpcode, minorOpcode, echoed, majorErcode, minorErcode, "reasons");
        if (again) {
            // The opcodes and the echo stay the same while the codes and the text change, so a
            // second answer that overwrote the first would be noticed.
            emit deliverReply(majorOpcode, minorOpcode, echoed, again->first, again->second, "other reasons");
        }
    }
};

// Attaches the window above a bus part the way a view manager attaches a
// new window: string-based connections of the bus's own signatures.
bool attach(QObject const* window, QObject const* below)
{
    // String-based connections are matched by their text at run time, so the types must be spelled
    // as in the declarations. A mismatch compiles but makes connect() fail; the && then stops and
    // returns false, which the callers verify.
    return QObject::connect(below, SIGNAL(deliverEvent(common::Evcode, common::Evcode, std::string)), window,
                            SLOT(receiveEvent(common::Evcode, common::Evcode, std::string)))
        && QObject::connect(below,
                            SIGNAL(deliverReply(common::Opcode, common::Opcode, std::string, common::Ercode,
                                                common::Ercode, std::string)),
                            window,
                            SLOT(receiveReply(common::Opcode, common::Opcode, std::string, common::Ercode,
                                              common::Ercode, std::string)))
        && QObject::connect(window, SIGNAL(deliverRequest(common::Opcode, common::Opcode, std::string)), below,
                            SLOT(receiveRequest(common::Opcode, common::Opcode, std::string)));
}

} // namespace

class TestAbstractViewWindow : public QObject
{
    Q_OBJECT

private slots:
    void sortsRepliesByTheirErrorCodes_data()
    {
        // Qt Test checks a row's value types against the columns at run time, so the codes below
        // need their u suffix to arrive as quint32 and not as int.
        QTest::addColumn<quint32>("majorErcode");
        QTest::addColumn<quint32>("minorErcode");
        QTest::addColumn<QString>("call");

        // Both codes must be 1 to reach processReply(); the rows below spoil one or both of them.
        QTest::newRow("success") << 1u << 1u << "process 31 9 request reply";
        QTest::newRow("minor code not success") << 1u << 2u << "error 31 9 request 1 2 reply";
        QTest::newRow("database error") << 3u << 1u << "error 31 9 request 3 1 reply";
        // Given in hexadecimal but noted in decimal: 0x7FFFFFFE is 2147483646.
        QTest::newRow("no reply") << 0x7FFFFFFEu << 0u << "error 31 9 request 2147483646 0 reply";
        QTest::newRow("nothing read") << 0u << 0u << "error 31 9 request 0 0 reply";
    }

    void sortsRepliesByTheirErrorCodes()
    {
        QFETCH(quint32, majorErcode);
        QFETCH(quint32, minorErcode);
        QFETCH(QString, call);

        // Declared before the recorder that writes to it, so it is destroyed after it.
        QStringList journal;
        BusRecorder below(QStringLiteral("below"), journal);
        RecordingWindow window;
        QVERIFY(attach(&window, &below));

        emit below.deliverReply(31, 9, "request", majorErcode, minorErcode, "reply");

        QCOMPARE(window.calls, QStringList{call});
    }

    void sendsItsRequestsDownTheBus()
    {
        QStringList journal;
        BusRecorder below(QStringLiteral("below"), journal);
        RecordingWindow window;
        QVERIFY(attach(&window, &below));

        emit window.deliverRequest(56, 3, "body");
        // The short form relies on default arguments: the minor opcode becomes 1 and the body
        // stays empty, which explains the trailing space in the expected entry.
        emit window.deliverRequest(43);

        QCOMPARE(journal, (QStringList{"below request 56 3 body", "below request 43 1 "}));
    }

    void aChangeLearnsWhatBecameOfItWhateverTheWindowDoesWithTheReply_data()
    {
        QTest::addColumn<QString>("echoed");
        QTest::addColumn<quint32>("majorErcode");
        QTest::addColumn<quint32>("minorErcode");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("reply");

        // The outcomes travel as int, which spares registering the enum as a metatype for the test
        // data.
        int const made = int(SentChange::Outcome::Made);
        int const refused = int(SentChange::Outcome::Refused);
        int const unanswered = int(SentChange::Outcome::Unanswered);
        // The part sends "reasons" with each answer, but the text is expected back only for a
        // refusal. Here it must come out empty.
        QTest::newRow("made") << "body" << 1u << 1u << made << "";
        QTest::newRow("refused") << "body" << 3u << 1u << refused << "reasons";
        QTest::newRow("minor code refused") << "body" << 1u << 2u << refused << "reasons";
        // The window's own sorting treats these codes as an error, but for a change they mean that
        // no answer is known, not that it was refused.
        QTest::newRow("no reply") << "body" << 0x7FFFFFFEu << 0u << unanswered << "";
        QTest::newRow("nothing read") << "body" << 0u << 0u << unanswered << "";
        // The codes report success, but the echo "other" does not match the sent "body", so the
        // reply says nothing about this change.
        QTest::newRow("another window's request") << "other" << 1u << 1u << unanswered << "";
        // An empty echo keeps the part silent, so the window's handler must not run either.
        QTest::newRow("no answer") << "" << 1u << 1u << unanswered << "";
    }

    void aChangeLearnsWhatBecameOfItWhateverTheWindowDoesWithTheReply()
    {
        QFETCH(QString, echoed);
        QFETCH(quint32, majorErcode);
        QFETCH(quint32, minorErcode);
        QFETCH(int, outcome);
        QFETCH(QString, reply);

        AnsweringPart below;
        // The answer has to be set up before change() is called, because it is given during that
        // call.
        below.echoed = echoed.toStdString();
        below.majorErcode = majorErcode;
        below.minorErcode = minorErcode;
        ChangingWindow window;
        QVERIFY(attach(&window, &below));

        SentChange const change = window.change("body");

        QCOMPARE(int(change.outcome), outcome);
        QCOMPARE(QString::fromStdString(change.reply), reply);
        // Without an answer the codes need not be those of the row: in the row with another
        // window's request they belong to a foreign reply.
        if (outcome != int(SentChange::Outcome::Unanswered)) {
            QCOMPARE(change.majorErcode, majorErcode);
            QCOMPARE(change.minorErcode, minorErcode);
        }
        // The window still handled the reply its own way.
        QStringList const handled = echoed.isEmpty()
            ? QStringList()
            : QStringList{QStringLiteral("56 3 %1 %2 %3").arg(echoed).arg(majorErcode).arg(minorErcode)};
        // An echo of "other" is expected here as well: not matching the change does not keep a
        // reply from the window. The refused row gives "56 3 body 3 1".
        QCOMPARE(window.handled, handled);
    }

    // The first echo is the answer: a second one in the same emit changes
    // nothing of what became of the change.
    void aSecondEchoLeavesTheFirstOutcome_data()
    {
        QTest::addColumn<quint32>("majorErcode");
        QTest::addColumn<quint32>("minorErcode");
        QTest::addColumn<quint32>("againMajorErcode");
        QTest::addColumn<quint32>("againMinorErcode");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("reply");

        int const made = int(SentChange::Outcome::Made);
        int const refused = int(SentChange::Outcome::Refused);
        int const unanswered = int(SentChange::Outcome::Unanswered);
        QTest::newRow("refused, then made") << 3u << 1u << 1u << 1u << refused << "reasons";
        QTest::newRow("made, then refused") << 1u << 1u << 3u << 1u << made << "";
        // Both answers are refusals, so the outcome alone could not tell them apart. The codes 3
        // and 1 and the text "reasons" show that the first one was kept.
        QTest::newRow("refused, then refused otherwise") << 3u << 1u << 4u << 2u << refused << "reasons";
        // Even an echo that means "no reply" settles the change, so the success that follows must
        // not turn it into a made one.
        QTest::newRow("no reply, then made") << 0x7FFFFFFEu << 0u << 1u << 1u << unanswered << "";
    }

    void aSecondEchoLeavesTheFirstOutcome()
    {
        QFETCH(quint32, majorErcode);
        QFETCH(quint32, minorErcode);
        QFETCH(quint32, againMajorErcode);
        QFETCH(quint32, againMinorErcode);
        QFETCH(int, outcome);
        QFETCH(QString, reply);

        AnsweringPart below;
        below.echoed = "body";
        below.majorErcode = majorErcode;
        below.minorErcode = minorErcode;
        below.again = std::make_pair(againMajorErcode, againMinorErcode);
        ChangingWindow window;
        QVERIFY(attach(&window, &below));

        SentChange const change = window.change("body");

        QCOMPARE(int(change.outcome), outcome);
        QCOMPARE(QString::fromStdString(change.reply), reply);
        // Compared for the unanswered row too: an echo did arrive there, so its codes 0x7FFFFFFE
        // and 0 must be kept.
        QCOMPARE(change.majorErcode, majorErcode);
        QCOMPARE(change.minorErcode, minorErcode);
        // The window handled both its own way.
        QCOMPARE(window.handled,
                 (QStringList{QStringLiteral("56 3 body %1 %2").arg(majorErcode).arg(minorErcode),
                              QStringLiteral("56 3 body %1 %2").arg(againMajorErcode).arg(againMinorErcode)}));
    }

    void aWindowWithoutOverridesDropsEverything()
    {
        QStringList journal;
        BusRecorder below(QStringLiteral("below"), journal);
        AbstractViewWindow window(nullptr);
        QVERIFY(attach(&window, &below));
        // Watches the window's side of the connection, while the journal would show what reached
        // the part below.
        QSignalSpy requests(&window, SIGNAL(deliverRequest(common::Opcode, common::Opcode, std::string)));

        // The event and the two replies, one success and one error, take the base through its
        // different default handlers.
        emit below.deliverEvent(0x7FFFFFFC);
        emit below.deliverReply(31, 1, "request", 1, 1, "reply");
        emit below.deliverReply(31, 1, "request", 3, 1, "reply");

        // Dropping means that nothing goes back down: neither the event nor a reply may cause a
        // request.
        QVERIFY(requests.isEmpty());
        QVERIFY(journal.isEmpty());
    }
};

// The tests create widgets, so they need the application object that this macro sets up. The moc
// output is included below because the Q_OBJECT classes are defined in this source and not in a
// header.
QTEST_MAIN(TestAbstractViewWindow)
#include "tst_abstractviewwindow.moc"
