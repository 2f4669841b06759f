/*
 * Times how long a large group's users take to appear: first by filling the member pane directly,
 * then by selecting the group in the whole window while a local test server answers. Both
 * benchmarks take their users from the same generator, so the two times can be set side by side.
 * For the second, the server's port, key, session and user are set, and its replies prepared,
 * before the window is made.
 */
#include "view/usergroupbrowserview.h"
#include "view/usergroupmainpanelistwidget.h"
#include "view/usergroupsidepanetreewidget.h"

#include "core/lib/registry.h"
#include "gui/lib/listfill.h"
#include "network/cryptographer.h"
#include "network/messagedispatcher.h"
#include "testserver/testserver.h"

#include "selectusergroupreply.pb.h"
#include "selectuserreply.pb.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

int const GroupSize = 10000;
const std::uint32_t UserId = 100001;
const std::uint32_t SessionId = 4711;

std::vector<User> Members(int count)
{
    std::vector<User> users;
    users.reserve(count);
    for (int index = 0; index < count; ++index) {
        User user;
        // Ids start one above UserId, so the session's own user is not among the members: index 0
        // gets 100002, index 9999 gets 110001.
        user.set_user_id(UserId + 1 + index);
        user.set_user_first_name("First" + std::to_string(index));
        user.set_user_middle_name(index % 2 ? "Middle" : "");
        user.set_user_last_name("Last" + std::to_string(index));
        users.push_back(user);
    }
    return users;
}

// The member pane alone, filled as the window fills it: one group's members
// added and removed again.
void BM_MemberPaneFill(benchmark::State& state)
{
    const std::vector<User> users = Members(int(state.range(0)));
    QWidget window;
    UserGroupMainPaneListWidget pane(&window);
    window.show();
    for (auto _ : state) {
        {
            // The inner block destroys the fill before the events are processed, so its end is
            // timed too and comes ahead of the pane's painting.
            const ListFill fill(pane);
            for (User const& user : users) {
                pane.addUserItem(user);
            }
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(pane.count());
        // Emptying the pane is untimed, but needed: without it the second iteration would end with
        // 20,000 items.
        state.PauseTiming();
        pane.removeAllUserItems();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MemberPaneFill)->Arg(GroupSize)->Unit(benchmark::kMillisecond);

// Choosing a group of that size in the window: the member look-up over TLS
// and the fill, as the user waits for it.
void BM_ChooseLargeGroup(benchmark::State& state)
{
    testserver::TestServer server;
    if (!server.start()) {
        state.SkipWithError("the test server does not listen");
        return;
    }
    MessageDispatcher::setServerName("localhost");
    MessageDispatcher::setServerPort(server.port());
    const testserver::Key key = server.issueSession(SessionId);
    // std::copy checks no bounds: the destination must have room for the whole key.
    std::copy(key.begin(), key.end(), TheCryptographer::instance()->getEkey());
    MessageDispatcher::setSessionId(SessionId);
    TheRegistry::instance()->setUserId(UserId);

    SelectUserGroupReply groups;
    UserGroup& group = *groups.add_user_group();
    group.set_user_group_group_id(7);
    group.set_user_group_name("Everybody");
    server.setReply(common::SelectUserGroupOp, {1, 1, groups.SerializeAsString()});
    SelectUserReply members;
    for (User const& user : Members(int(state.range(0)))) {
        *members.add_user() = user;
    }
    server.setReply(common::SelectUserOp, {1, 1, members.SerializeAsString()});

    UserGroupBrowserView window(nullptr);
    window.show();
    UserGroupSidePaneTreeWidget* const tree = window.findChild<UserGroupSidePaneTreeWidget*>();
    UserGroupMainPaneListWidget const* const list = window.findChild<UserGroupMainPaneListWidget*>();
    for (auto _ : state) {
        // The groups must be listed by now, as topLevelItem(0) is null for an empty tree.
        tree->topLevelItem(0)->setSelected(true);
        QApplication::processEvents();
        if (list->count() != state.range(0)) {
            state.SkipWithError("the members were not listed");
            break;
        }
        state.PauseTiming();
        // Selecting an item already selected changes nothing, so the selection is cleared for the
        // next iteration to choose the group anew.
        tree->clearSelection();
        server.clearRequests();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChooseLargeGroup)->Arg(GroupSize)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable is set
    // before; a value the caller gave is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    testserver::trustTestAuthority();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
