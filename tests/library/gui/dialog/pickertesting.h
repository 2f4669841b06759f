#ifndef QUORVANE_TESTS_LIBRARY_GUI_DIALOG_PICKERTESTING_H
#define QUORVANE_TESTS_LIBRARY_GUI_DIALOG_PICKERTESTING_H

#include "support/testsession.h"
#include "testserver/testserver.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QListWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the picker tests share: a logged-on user whose direct exchanges go
// over TLS to the loopback test server, and clicks on a picker's controls
// as a person would make them.
namespace pickertesting {

const std::uint32_t LoggedOnUserId = 100001;
const std::uint32_t SessionId = 21;

// Starts a test server and logs the user on to it: the dispatcher's server,
// port, session id and key are the server's.
inline std::unique_ptr<testserver::TestServer> LogOnToTestServer()
{
    std::unique_ptr<testserver::TestServer> server(new testserver::TestServer);
    if (!server->start()) {
        return nullptr;
    }
    if (!testsupport::LogOnToTestServer(*server, LoggedOnUserId, SessionId)) {
        return nullptr;
    }
    return server;
}

template <typename Reply>
testserver::ScriptedReply Succeeding(Reply const& reply)
{
    testserver::ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    return scripted;
}

inline testserver::ScriptedReply Failing(std::uint32_t majorErcode)
{
    testserver::ScriptedReply scripted;
    scripted.majorErcode = majorErcode;
    return scripted;
}

// The requests of one operation that the server received, parsed.
template <typename Request>
std::vector<Request> Received(testserver::TestServer const& server, std::uint32_t majorOpcode)
{
    std::vector<Request> requests;
    for (testserver::RecordedRequest const& recorded : server.requests()) {
        if (recorded.header.majorOpcode == majorOpcode) {
            Request request;
            request.ParseFromString(recorded.body);
            requests.push_back(request);
        }
    }
    return requests;
}

inline QStringList Texts(QListWidget const* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        texts << list->item(row)->text();
    }
    return texts;
}

inline void Click(QAbstractButton* button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// A click on the item with the text: in a multi-selection list it toggles
// the item's selection.
inline void ClickItem(QListWidget* list, QString const& text)
{
    QList<QListWidgetItem*> const found = list->findItems(text, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(found.first()).center());
}

inline void DoubleClickItem(QListWidget* list, QString const& text)
{
    QList<QListWidgetItem*> const found = list->findItems(text, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    const QPoint centre = list->visualItemRect(found.first()).center();
    // A double click is a press, release and double-click event, as a real
    // one is delivered.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

template <typename Button>
Button* ButtonWithText(QWidget const& window, QString const& text)
{
    for (Button* const button : window.findChildren<Button*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// What entering a mode does to each control of a mode table: 'on', 'off'
// or '-' (kept), as one text such as "on off - -".
template <typename Control>
QString ModeEffect(QList<Control*> const& controls, char const* property, std::function<void()> enterMode)
{
    QStringList effects;
    QVector<bool> afterOn;
    for (Control* const control : controls) {
        control->setProperty(property, true);
    }
    enterMode();
    for (Control* const control : controls) {
        afterOn << control->property(property).toBool();
    }
    for (Control* const control : controls) {
        control->setProperty(property, false);
    }
    enterMode();
    for (int index = 0; index < controls.size(); ++index) {
        bool const afterOff = controls.at(index)->property(property).toBool();
        effects << (afterOn.at(index) && afterOff ? "on" : !afterOn.at(index) && !afterOff ? "off" : "-");
    }
    return effects.join(' ');
}

// Checks every list model of the window for the rules of item models while
// the tester lives.
class ModelTesters
{
public:
    explicit ModelTesters(QWidget const& window)
    {
        for (QListWidget* const list : window.findChildren<QListWidget*>()) {
            m_testers.emplace_back(
                new QAbstractItemModelTester(list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
        }
    }

private:
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

} // namespace pickertesting

#endif
