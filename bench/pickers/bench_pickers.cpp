/*
 * Times the user and document pickers against a test server that runs inside the benchmark
 * process. Each benchmark first builds a LoggedOnServer, which scripts the replies and sets the
 * process-wide connection and session state, and then a dialog that it drives by clicking buttons
 * found by their text. After the clicks it checks the row count, so that a list left short stops
 * the run instead of passing as a fast result.
 */
#include "core/lib/registry.h"
#include "gui/dialog/selectdocumentsdialog.h"
#include "gui/dialog/selectusersdialog.h"
#include "network/cryptographer.h"
#include "network/messagedispatcher.h"
#include "testserver/testserver.h"

#include "selectdocumentreply.pb.h"
#include "selectfolderreply.pb.h"
#include "selectgroupreply.pb.h"
#include "selectuserreply.pb.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

// How long a picker takes to list the rows of one reply and to move them all
// between its lists: a person includes a group of 10,000 users and adds
// them all, and the window must stay responsive.
namespace {

const std::uint32_t UserId = 100001;
const std::uint32_t SessionId = 5;

template <typename Reply>
testserver::ScriptedReply Scripted(Reply const& reply)
{
    testserver::ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    return scripted;
}

// Names that do not arrive sorted, so the list really sorts.
std::string NameOf(int row)
{
    // Row 1 gives Name7919 and row 13 gives Name2944 (102947 - 100003). 100003 is prime, so names
    // stay distinct for all rows below it; the int product would overflow from row 271182 on.
    return "Name" + std::to_string((row * 7919) % 100003);
}

// Declared before the dialog in each benchmark, so the server outlives it. The session state set
// here is not restored on destruction; the next instance overwrites it.
class LoggedOnServer
{
public:
    explicit LoggedOnServer(int rows)
    {
        if (!m_server.start()) {
            throw std::runtime_error("the test server cannot listen");
        }
        MessageDispatcher::setServerName("localhost");
        MessageDispatcher::setServerPort(m_server.port());
        const testserver::Key key = m_server.issueSession(SessionId);
        // Client and server must hold the same key. std::copy checks no bounds, so the buffer
        // behind getEkey() must have room for the whole key.
        std::copy(key.begin(), key.end(), TheCryptographer::instance()->getEkey());
        MessageDispatcher::setSessionId(SessionId);
        TheRegistry::instance()->setUserId(UserId);

        SelectGroupReply groups;
        groups.add_group()->set_group_id(20);
        groups.mutable_group(0)->set_group_name("Everyone");
        m_server.setReply(common::SelectGroupOp, Scripted(groups));
        SelectUserReply users;
        SelectFolderReply folders;
        folders.add_folder()->set_folder_id(7);
        folders.mutable_folder(0)->set_folder_name("Archive");
        m_server.setReply(common::SelectFolderOp, Scripted(folders));
        SelectDocumentReply documents;
        for (int row = 0; row < rows; ++row) {
            User* const user = users.add_user();
            // Ids start one above the logged-on user, 100002 for row 0, so that user is never in
            // the reply and the expected count is exactly rows.
            user->set_user_id(UserId + 1 + row);
            user->set_user_first_name("First");
            user->set_user_last_name(NameOf(row));
            Document* const document = documents.add_document();
            document->set_document_id(1000 + row);
            document->set_document_name(NameOf(row));
        }
        // Scripted() serializes at once, so these two replies are set only after the loop has
        // filled them.
        m_server.setReply(common::SelectUserOp, Scripted(users));
        m_server.setReply(common::SelectDocumentOp, Scripted(documents));
    }

private:
    testserver::TestServer m_server;
};

QPushButton* Button(QWidget const& dialog, char const* text)
{
    // findChildren() searches nested widgets too, and the first button with exactly this text
    // wins. A missing one throws, so callers click the result without a null check.
    for (QPushButton* const button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QLatin1String(text)) {
            return button;
        }
    }
    throw std::runtime_error(std::string("no button ") + text);
}

void Expect(bool holds, char const* what)
{
    if (!holds) {
        throw std::runtime_error(what);
    }
}

// One reply of N users listed in the unselected list: exchange, parse, fill.
void BM_UserPickerIncludeGroup(benchmark::State& state)
{
    int const rows = static_cast<int>(state.range(0));
    LoggedOnServer server(rows);
    SelectUsersDialog dialog(nullptr);
    dialog.setUserId(UserId, SelectUsersWidget::ExcludeUser);
    // Picked by position among the dialog's list widgets: 1 is the unselected list, 2 the selected
    // one. Adding or reordering lists in the dialog shifts these indexes.
    QListWidget* const unselected = dialog.findChildren<QListWidget*>().at(1);
    for (auto _ : state) {
        dialog.init();
        Button(dialog, "IncludeAll")->click();
        // Read straight after click() without running an event loop here, so the list must be full
        // by the time click() returns.
        Expect(unselected->count() == rows, "every user listed");
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_UserPickerIncludeGroup)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// N users moved to the selected list and back.
void BM_UserPickerAddAllRemoveAll(benchmark::State& state)
{
    int const rows = static_cast<int>(state.range(0));
    LoggedOnServer server(rows);
    SelectUsersDialog dialog(nullptr);
    dialog.setUserId(UserId, SelectUsersWidget::ExcludeUser);
    // Filling the list stays outside the timed loop. Each pass ends with the selected list empty
    // again, so the next needs no new exchange.
    dialog.init();
    Button(dialog, "IncludeAll")->click();
    QListWidget* const selected = dialog.findChildren<QListWidget*>().at(2);
    for (auto _ : state) {
        Button(dialog, "AddAll")->click();
        Expect(selected->count() == rows, "every user added");
        Button(dialog, "RemoveAll")->click();
        Expect(selected->count() == 0, "every user removed");
    }
    // Each row moves twice per pass: 1000 rows count as 2000 items.
    state.SetItemsProcessed(state.iterations() * rows * 2);
}
BENCHMARK(BM_UserPickerAddAllRemoveAll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One folder of N documents included.
void BM_DocumentPickerIncludeFolder(benchmark::State& state)
{
    int const rows = static_cast<int>(state.range(0));
    LoggedOnServer server(rows);
    SelectDocumentsDialog dialog(nullptr);
    dialog.setUserId(UserId);
    QListWidget* const unselected = dialog.findChildren<QListWidget*>().at(1);
    for (auto _ : state) {
        dialog.init();
        Button(dialog, "IncludeAll")->click();
        Expect(unselected->count() == rows, "every document listed");
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_DocumentPickerIncludeFolder)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Headless unless told otherwise; the lists fill the same way.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Must follow setenv(), since the platform is chosen during construction, and precede the
    // benchmarks, since widgets need an application object. It also takes Qt's own options out of
    // argv before the benchmark library parses the rest.
    QApplication application(argc, argv);
    testserver::trustTestAuthority();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
