#include "client/editor/messagetesting.h"
#include "editor/messageviewer.h"
#include "gui/abstract/textreader.h"
#include "gui/body/boundedbody.h"
#include "support/gateprobe.h"
#include "support/nestedmarkup.h"
#include "support/textonlybody.h"

#include "selectmessagechainreply.pb.h"
#include "selectmessagechainrequest.pb.h"
#include "selectmessageuserrequest.pb.h"
#include "selectuserrequest.pb.h"

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

// A message shown with the chain above it, as the windows show it: fetched
// from the loopback server through the dispatcher, filtered by what each
// author allows, and rendered in the window's reader.
using namespace messagetesting;

namespace {

// Permission bits of a message's descriptor.
unsigned const View = 1u << 0;
unsigned const Copy = 1u << 3;
unsigned const TextFile = 1u << 4;
unsigned const PdfFile = 1u << 5;
unsigned const Print = 1u << 6;
unsigned const Everything = View | Copy | TextFile | PdfFile | Print;
// A message without a descriptor.
int const NoDescriptor = -1;

// A window that lays the chain viewer's reader out, as the message windows do.
class ChainWindow : public QWidget, public MessageViewer
{
public:
    ChainWindow()
    {
        auto* const layout = new QVBoxLayout(this);
        layout->addWidget(m_messageReader);
    }

    TextReader* reader() const { return m_messageReader; }
};

class BareViewer : public MessageViewer
{
public:
    TextReader* reader() const { return m_messageReader; }
};

vesk::Message MakeMessage(std::uint32_t id, std::uint32_t parentId, char const* subject, int permissions)
{
    vesk::Message message;
    message.set_message_id(id);
    message.set_message_parent_id(parentId);
    message.set_message_user_id(100007);
    message.set_message_user_first_name("Ann");
    message.set_message_user_last_name("Lee");
    message.set_message_subject(subject);
    message.set_message_creation_date("2020-01-01 23:30:00.000000000000");
    message.set_message_body(std::string("<p>Text of ") + subject + "</p>");
    if (permissions != NoDescriptor) {
        message.mutable_message_security_descriptor()->set_permissions(static_cast<unsigned>(permissions));
    }
    return message;
}

vesk::SelectMessageChainReply ChainReply(std::vector<vesk::Message> const& messages)
{
    vesk::SelectMessageChainReply reply;
    for (vesk::Message const& message : messages) {
        *reply.add_message() = message;
    }
    return reply;
}

QStringList Subjects(QString const& chain)
{
    QStringList subjects;
    QRegularExpressionMatchIterator match = QRegularExpression("<b>Subject</b>: ([^<]*)<br>").globalMatch(chain);
    while (match.hasNext()) {
        subjects << match.next().captured(1);
    }
    return subjects;
}

// The subjects as the reader shows them.
QStringList ShownSubjects(TextReader const* reader)
{
    QStringList subjects;
    for (QString const& line : reader->toPlainText().split(QChar::ParagraphSeparator).join('\n').split('\n')) {
        if (line.startsWith("Subject: ")) {
            subjects << line.mid(9);
        }
    }
    return subjects;
}

// "Subject|To|Cc" for each message the reader shows, from its lines; an
// empty Cc for a message shown without that line.
QStringList ShownHeaders(TextReader const* reader)
{
    QStringList headers;
    QString to;
    QString cc;
    QString subject;
    auto const close = [&] {
        if (!subject.isNull()) {
            headers << subject + '|' + to + '|' + cc;
        }
    };
    for (QString const& line : reader->toPlainText().split(QChar::ParagraphSeparator).join('\n').split('\n')) {
        if (line.startsWith("Subject: ")) {
            close();
            subject = line.mid(9);
            to.clear();
            cc.clear();
        } else if (line.startsWith("To: ")) {
            to = line.mid(4);
        } else if (line.startsWith("Cc: ")) {
            cc = line.mid(4);
        }
    }
    close();
    return headers;
}

int ShownRules(TextReader const* reader)
{
    int rules = 0;
    for (QTextBlock block = reader->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            ++rules;
        }
    }
    return rules;
}

} // namespace

class TestMessageViewer : public QObject
{
    Q_OBJECT

private:
    QTranslator m_translator;
    std::unique_ptr<testserver::TestServer> m_server;

    // Every exchange the server received: "chain <id>" for a chain request,
    // "rows <message ids>" for the look-up of recipient rows, "users <user
    // ids>" for the look-up of the users they name.
    QStringList exchanges() const
    {
        QStringList exchanges;
        const QRegularExpression rows(
            "^message_user_message_id IN \\(([\\d, ]+)\\) AND message_user_field IN \\(0, 1\\)$");
        const QRegularExpression users("^user_id IN \\(([\\d, ]+)\\)$");
        for (testserver::RecordedRequest const& recorded : m_server->requests()) {
            if (recorded.header.minorOpcode != common::NoOp) {
                exchanges << QString("minor %1").arg(recorded.header.minorOpcode);
            } else if (recorded.header.majorOpcode == common::SelectMessageChainOp) {
                SelectMessageChainRequest request;
                bool const parsed = request.ParseFromString(recorded.body);
                exchanges << (parsed && request.has_message_id() ? QString("chain %1").arg(request.message_id())
                                                                 : QString("chain without id"));
            } else if (recorded.header.majorOpcode == common::SelectMessageUserOp) {
                SelectMessageUserRequest request;
                request.ParseFromString(recorded.body);
                const QStringList where = WhereClauses(request.sql_clauses());
                exchanges << "rows " + rows.match(where.value(0)).captured(1);
            } else if (recorded.header.majorOpcode == common::SelectUserOp) {
                SelectUserRequest request;
                request.ParseFromString(recorded.body);
                const QStringList where = WhereClauses(request.sql_clauses());
                exchanges << "users " + users.match(where.isEmpty() ? QString() : where.last()).captured(1);
            } else {
                exchanges << QString("opcode %1").arg(recorded.header.majorOpcode);
            }
        }
        return exchanges;
    }

private slots:
    void initTestCase() { StartMessageTest(m_translator); }

    void init()
    {
        m_server = LogOnToTestServer();
        QVERIFY(m_server);
    }

    void cleanup() { m_server.reset(); }

    void exchangesWithTheServer_data()
    {
        QTest::addColumn<std::uint32_t>("parentId");
        QTest::addColumn<QStringList>("expected");
        // The chain above its parent, then the recipient rows of every
        // message shown at once, then the users they name, each once; the
        // hidden message (300) is never looked up.
        QTest::newRow("with parent") << 512u
                                     << QStringList{"chain 512", "rows 100, 512, 700", "users 100002, 100003, 100004"};
        // Asked also without a parent; the server answers with no message.
        QTest::newRow("without parent") << 0u << QStringList{"chain 0", "rows 700", "users 100002, 100003"};
    }

    void exchangesWithTheServer()
    {
        QFETCH(std::uint32_t, parentId);
        QFETCH(QStringList, expected);
        m_server->setReply(common::SelectMessageUserOp,
                           Succeeding(RowsReply({{700, MessageUser::TO, 100002},
                                                 {700, MessageUser::CC, 100003},
                                                 {512, MessageUser::TO, 100003},
                                                 {300, MessageUser::TO, 100009},
                                                 {100, MessageUser::CC, 100004}})));
        if (parentId != 0) {
            m_server->setReply(common::SelectMessageChainOp,
                               Succeeding(ChainReply({MakeMessage(512, 300, "Parent", View),
                                                      MakeMessage(300, 100, "Hidden", Everything & ~View),
                                                      MakeMessage(100, 0, "Root", View)})));
        }
        ChainWindow window;

        window.displayMessageChain(MakeMessage(700, parentId, "Own", View), false, false, false, false);

        QCOMPARE(exchanges(), expected);
        QCOMPARE(ShownRules(window.reader()), parentId != 0 ? 2 : 0);
    }

    void filteredByPermissions_data()
    {
        QTest::addColumn<QVector<int>>("permissions"); // of the message and the two above it
        QTest::addColumn<QVector<bool>>("flags"); // copied, text file, PDF file, printed
        QTest::addColumn<QStringList>("shown");

        QVector<bool> const none{false, false, false, false};
        int const view = View;
        QTest::newRow("every viewable one") << QVector<int>{view, view, view} << none << QStringList{"M", "A", "B"};
        QTest::newRow("own message not viewable")
            << QVector<int>{Everything & ~View, view, view} << none << QStringList{"A", "B"};
        QTest::newRow("middle one not viewable")
            << QVector<int>{view, Everything & ~View, view} << none << QStringList{"M", "B"};
        QTest::newRow("no descriptor") << QVector<int>{view, NoDescriptor, view} << none << QStringList{"M", "B"};
        QTest::newRow("copied") << QVector<int>{View | Copy, View | Copy, View | Print}
                                << QVector<bool>{true, false, false, false} << QStringList{"M", "A"};
        QTest::newRow("text file") << QVector<int>{View | TextFile, View | PdfFile, View | TextFile}
                                   << QVector<bool>{false, true, false, false} << QStringList{"M", "B"};
        QTest::newRow("PDF file") << QVector<int>{View | TextFile, View | PdfFile, View | PdfFile}
                                  << QVector<bool>{false, false, true, false} << QStringList{"A", "B"};
        QTest::newRow("printed") << QVector<int>{View | Print, view, View | Print}
                                 << QVector<bool>{false, false, false, true} << QStringList{"M", "B"};
        QTest::newRow("printed needs view too")
            << QVector<int>{Print, View | Print, Print} << QVector<bool>{false, false, false, true} << QStringList{"A"};
        QTest::newRow("all four") << QVector<int>{static_cast<int>(Everything), static_cast<int>(Everything & ~Print),
                                                  static_cast<int>(Everything)}
                                  << QVector<bool>{true, true, true, true} << QStringList{"M", "B"};
        QTest::newRow("nothing may be shown")
            << QVector<int>{view, view, view} << QVector<bool>{true, false, false, false} << QStringList{};
    }

    // The texts handed back and the reader both show only the messages that
    // pass, with one rule between two of them and none elsewhere.
    void filteredByPermissions()
    {
        QFETCH(QVector<int>, permissions);
        QFETCH(QVector<bool>, flags);
        QFETCH(QStringList, shown);
        m_server->setReply(common::SelectMessageChainOp,
                           Succeeding(ChainReply({MakeMessage(512, 300, "A", permissions.at(1)),
                                                  MakeMessage(300, 0, "B", permissions.at(2))})));
        const vesk::Message message = MakeMessage(700, 512, "M", permissions.at(0));
        QStringList ancestors = shown;
        ancestors.removeAll("M");
        ChainWindow window;

        const std::pair<QString, QString> chain =
            window.getMessageChain(message, flags.at(0), flags.at(1), flags.at(2), flags.at(3));
        window.displayMessageChain(message, flags.at(0), flags.at(1), flags.at(2), flags.at(3));

        QCOMPARE(Subjects(chain.first), shown);
        QCOMPARE(chain.first.count("<hr>"), std::max(0, shown.size() - 1));
        QCOMPARE(Subjects(chain.second), ancestors);
        QCOMPARE(chain.second.count("<hr>"), std::max(0, ancestors.size() - 1));
        QCOMPARE(ShownSubjects(window.reader()), shown);
        QCOMPARE(ShownRules(window.reader()), std::max(0, shown.size() - 1));
        QCOMPARE(window.reader()->toPlainText().contains("Text of B"), shown.contains("B"));
        QCOMPARE(window.reader()->toPlainText().contains("Text of A"), shown.contains("A"));
    }

    void failedChain_data()
    {
        QTest::addColumn<std::uint32_t>("parentId");
        QTest::addColumn<int>("fault");
        QTest::newRow("refused") << 512u << 0;
        QTest::newRow("reply does not parse") << 512u << 1;
        QTest::newRow("refused, no parent") << 0u << 0;
    }

    // A chain of fifty messages whose recipients recur: the rows of all of
    // them in one look-up and each user they name in one more, however long
    // the chain. Each message shows its own recipients as a look-up of its
    // fields alone would: in the server's order, active users only, never
    // the blind copies.
    void longChainLooksEachUserUpOnce()
    {
        int const count = 50;
        std::uint32_t const Jane = 100002;
        std::uint32_t const John = 100003;
        std::uint32_t const Pia = 100004;
        std::uint32_t const Hidden = 100005;
        std::uint32_t const Inactive = 100009;
        std::vector<vesk::Message> above;
        std::vector<Row> rows;
        QStringList expected;
        for (int i = 0; i < count; ++i) {
            std::uint32_t const id = 2000 - std::uint32_t(i);
            std::string const subject = "S" + std::to_string(i);
            vesk::Message const message = MakeMessage(id, i + 1 < count ? id - 1 : 0, subject.c_str(), View);
            if (i > 0) {
                above.push_back(message);
            }
            rows.push_back({id, MessageUser::TO, John});
            if (i % 2 == 0) {
                rows.push_back({id, MessageUser::TO, Jane});
            }
            if (i % 3 == 0) {
                rows.push_back({id, MessageUser::CC, Pia});
            }
            if (i % 5 == 0) {
                rows.push_back({id, MessageUser::BCC, Hidden});
            }
            if (i % 7 == 0) {
                rows.push_back({id, MessageUser::TO, Inactive});
            }
            expected << QString::fromStdString(subject) + '|' + (i % 2 == 0 ? "Roe, Jane; Doe, John" : "Doe, John")
                    + '|' + (i % 3 == 0 ? "Poe, Pia" : "");
        }
        m_server->setReply(common::SelectMessageChainOp, Succeeding(ChainReply(above)));
        m_server->setReply(common::SelectMessageUserOp, Succeeding(RowsReply(rows)));
        // The server's order, which is neither the order of the ids nor
        // that of the rows.
        m_server->setReply(common::SelectUserOp,
                           Succeeding(UsersReply({MakeUser(Pia, "Poe", "Pia"), MakeUser(Jane, "Roe", "Jane"),
                                                  MakeUser(John, "Doe", "John")})));
        ChainWindow window;

        window.displayMessageChain(MakeMessage(2000, 1999, "S0", View), false, false, false, false);

        QStringList ids;
        for (int i = count - 1; i >= 0; --i) {
            ids << QString::number(2000 - i);
        }
        QCOMPARE(exchanges(),
                 (QStringList{"chain 1999", "rows " + ids.join(", "), "users 100002, 100003, 100004, 100009"}));
        QVERIFY(testsupport::WaitForBodyForm(window.reader()));
        QCOMPARE(ShownHeaders(window.reader()), expected);
    }

    // A chain longer than the layout probe takes (three messages of some
    // three mebibytes of UTF-8 each, in a third as many UTF-16 units) is
    // over the limits: each time it is shown, as its text under the line
    // that says so, and never handed to the probe.
    void chainOverTheProbesLimitIsShownAsText()
    {
        testsupport::GateProbe const probe(testsupport::ScriptedProbe());
        // Paragraphs of a Han character, three bytes in UTF-8.
        std::string const body = (QStringLiteral("<p>") + QString(1000, QChar(0x6C34)) + QStringLiteral("</p>"))
                                     .repeated(1050)
                                     .toStdString();
        vesk::Message parent = MakeMessage(512, 300, "Parent", View);
        parent.set_message_body(body);
        vesk::Message root = MakeMessage(300, 0, "Root", View);
        root.set_message_body(body);
        m_server->setReply(common::SelectMessageChainOp, Succeeding(ChainReply({parent, root})));
        vesk::Message message = MakeMessage(700, 512, "Own", View);
        message.set_message_body(body);
        QString const tooComplex = QCoreApplication::translate("AbstractTextReader", "FormattingTooComplex");
        ChainWindow window;

        for (int showing = 0; showing < 2; ++showing) {
            window.displayMessageChain(message, false, false, false, false);
            QVERIFY(testsupport::WaitForBodyForm(window.reader()));
            QVERIFY(window.reader()->isShowingTextOnly());
            QLabel const* const line = window.reader()->findChild<QLabel*>("textOnlyLine");
            QVERIFY(line);
            QVERIFY2(line->text().startsWith(tooComplex), qPrintable(line->text()));
            QCOMPARE(ShownSubjects(window.reader()), (QStringList{"Own", "Parent", "Root"}));
        }

        // The first body the probe is handed is the first it answers.
        std::unique_ptr<bodygate::BodyCheck> const served = bodygate::BodyGate::Instance().check(
            testsupport::ScreenRequest(testsupport::ProbeMarker("served")), bodygate::BodyGate::ShowingTimeLimit);
        QSignalSpy decided(served.get(), &bodygate::BodyCheck::decided);
        QVERIFY(decided.wait(60000));
        QCOMPARE(served->outcome(), bodygate::Outcome::Formatted);
        QCOMPARE(served->height(), 1.0);
    }

    // The message is shown alone; where it has a parent, a line says that
    // the messages above could not be fetched.
    void failedChain()
    {
        QFETCH(std::uint32_t, parentId);
        QFETCH(int, fault);
        m_server->setReply(common::SelectMessageChainOp, fault == 0 ? Refused() : Unparsable());
        const QString note = "The earlier messages of this chain could not be read from the server.";
        ChainWindow window;
        const vesk::Message message = MakeMessage(700, parentId, "M", View);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Look-up 36 failed"));
        const std::pair<QString, QString> chain = window.getMessageChain(message, false, false, false, false);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Look-up 36 failed"));
        window.displayMessageChain(message, false, false, false, false);

        QCOMPARE(Subjects(chain.first), QStringList{"M"});
        QCOMPARE(chain.first.contains(note), parentId != 0);
        QCOMPARE(chain.second, parentId != 0 ? "<i>" + note + "</i>" : QString());
        QCOMPARE(window.reader()->toPlainText().endsWith(note), parentId != 0);
        QCOMPARE(ShownRules(window.reader()), parentId != 0 ? 1 : 0);
    }

    // No exchange at all: the message's header says its recipients are
    // unknown, and the chain's absence is marked.
    void noServer()
    {
        const testserver::RefusingPort refusing;
        QVERIFY(MessageDispatcher::setServerPort(refusing.port()));
        ChainWindow window;

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Look-up 36 failed"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Look-up 40 failed"));
        window.displayMessageChain(MakeMessage(700, 512, "M", View), false, false, false, false);

        const QString shown = window.reader()->toPlainText();
        QVERIFY2(shown.contains("To: (could not be read from the server)"), qPrintable(shown));
        QVERIFY2(shown.contains("Cc: (could not be read from the server)"), qPrintable(shown));
        QVERIFY(shown.endsWith("The earlier messages of this chain could not be read from the server."));
    }

    // Names and subjects are UTF-8 and shown as written, also for a message
    // whose body is still empty (a subject read as markup would show a
    // picture); the body stays rich text.
    void textAsWritten()
    {
        vesk::Message parent = MakeMessage(512, 0, "Grüße", View);
        parent.set_message_body("<p>Sehr <b>geehrter</b> Herr</p>");
        m_server->setReply(common::SelectMessageChainOp, Succeeding(ChainReply({parent})));
        vesk::Message message = MakeMessage(700, 512, "<b>Re</b>: Müller & Söhne <img src=\"/dev/zero\">", View);
        message.set_message_user_last_name("Müller");
        message.set_message_body("");
        ChainWindow window;

        window.displayMessageChain(message, false, false, false, false);
        QVERIFY(testsupport::WaitForBodyForm(window.reader()));
        QVERIFY(!window.reader()->isShowingTextOnly());

        const QString shown = window.reader()->toPlainText();
        QVERIFY2(shown.contains(QString::fromUtf8("From: Ann Müller")), qPrintable(shown));
        QCOMPARE(ShownSubjects(window.reader()),
                 (QStringList{QString::fromUtf8("<b>Re</b>: Müller & Söhne <img src=\"/dev/zero\">"),
                              QString::fromUtf8("Grüße")}));
        QVERIFY(shown.contains("Sehr geehrter Herr"));
        QVERIFY(!shown.contains("<p>"));
    }

    // Bodies whose tables nest thirty deep, which would take hours to lay
    // out, are shown with their tables flattened to the bound and their text
    // whole: the message's own and those above it.
    void deeplyNestedBodiesAreShownFlattened()
    {
        QString const nested = testsupport::NestedTables(30, "Deepest words");
        vesk::Message parent = MakeMessage(512, 0, "Above", View);
        parent.set_message_body(nested.toStdString());
        m_server->setReply(common::SelectMessageChainOp, Succeeding(ChainReply({parent})));
        vesk::Message message = MakeMessage(700, 512, "Own", View);
        message.set_message_body(testsupport::NestedTables(30, "Own words").toStdString());
        ChainWindow window;

        window.displayMessageChain(message, false, false, false, false);
        QVERIFY(testsupport::WaitForBodyForm(window.reader()));

        QString const shown = window.reader()->toPlainText();
        QVERIFY(shown.contains("Deepest words") && shown.contains("Own words"));
        QCOMPARE(testsupport::TableDepth(*window.reader()->document()), bodygate::MaximumTableDepth);
    }

    // A new chain replaces the one shown.
    void replacesWhatIsShown()
    {
        ChainWindow window;
        window.displayMessageChain(MakeMessage(700, 0, "First", View), false, false, false, false);
        window.displayMessageChain(MakeMessage(701, 0, "Second", View), false, false, false, false);
        QCOMPARE(ShownSubjects(window.reader()), QStringList{"Second"});
    }

    // The window owns the reader it laid out; one never laid out goes with
    // the viewer.
    void readerOwnership()
    {
        QPointer<TextReader> laidOut;
        {
            ChainWindow window;
            laidOut = window.reader();
            QCOMPARE(laidOut->parentWidget(), &window);
        }
        QVERIFY(laidOut.isNull());
        QPointer<TextReader> unowned;
        {
            const BareViewer viewer;
            unowned = viewer.reader();
            QVERIFY(unowned);
        }
        QVERIFY(unowned.isNull());
    }
};

QTEST_MAIN(TestMessageViewer)
#include "tst_messageviewer.moc"
