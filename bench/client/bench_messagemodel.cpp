/*
 * Times a message listing at several depths: filling and sorting the browser's tree view, filling
 * bare model rows, and sending a select through ServerComponent to a loopback test server. Listing
 * makes the messages for all of them, and its folder id 7 recurs in the pane and in the request.
 * The view benchmarks switch sorting off through the pane's proxy before adding rows. The user id
 * in the shared registry is set before the model and view runs build their rows, and main installs
 * the translations and registers the record types before a benchmark starts.
 */
#include "view/messagebrowsermainpanetreeview.h"

#include "component/servercomponent.h"
#include "model/messageitemmodel.h"
#include "model/treeitem.h"

#include "core/lib/common.h"
#include "core/lib/registry.h"
#include "core/proxy/defaultrequests.h"
#include "gui/lib/itemdata.h"
#include "support/testsession.h"
#include "testserver/testserver.h"

#include "selectmessagereply.pb.h"
#include "selectmessageuserreply.pb.h"

#include "resources/translations/translations.h"

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QTranslator>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

int const FolderSize = 100000;
const std::uint32_t UserId = 100001;
const std::uint32_t SessionId = 4711;

// A folder's listing: every third message the user's own, the others from
// a hundred other authors, created a minute apart.
std::vector<vesk::Message> Listing(int count, std::uint32_t author = 0)
{
    // With `author` zero the authors are mixed; another value makes it the author of every
    // message, which lets the merge benchmark choose between the user's own messages and someone
    // else's.
    std::vector<vesk::Message> messages;
    messages.reserve(std::size_t(count));
    for (int index = 0; index < count; ++index) {
        vesk::Message message;
        message.set_message_id(std::uint32_t(index + 1));
        // Gives ids 100002 to 100101, none of them UserId. Index 0 is the user's own, index 1
        // belongs to 100003. The names below follow the index and not the id, so the user's own
        // messages carry varying names too.
        const std::uint32_t other = UserId + 1 + std::uint32_t(index % 100);
        message.set_message_user_id(author != 0 ? author : (index % 3 == 0 ? UserId : other));
        message.set_message_user_last_name("Last" + std::to_string(index % 100));
        message.set_message_user_first_name("First" + std::to_string(index % 100));
        message.set_message_message_folder_id(7);
        message.set_message_subject("Subject of message " + std::to_string(index));
        message.set_message_properties(index % 2);
        // Wraps after 28 days (40320 minutes), which keeps the day within February. Index 99999
        // gives minute 19359, hence 2020-02-14 10:39. Indexes 0, 40320 and 80640 share a date, so
        // a large listing has ties in its date column.
        int const minutes = index % (60 * 24 * 28);
        char created[40];
        // The text takes 32 characters and its terminator, within the 40 of the buffer.
        std::snprintf(created, sizeof created, "2020-02-%02d %02d:%02d:00.000000000000", 1 + minutes / (60 * 24),
                      minutes / 60 % 24, minutes % 60);
        message.set_message_creation_date(created);
        message.set_message_modification_date(created);
        message.set_message_body("<p>Body of message " + std::to_string(index) + "</p>");
        message.mutable_message_security_descriptor()->set_permissions(0x387);
        messages.push_back(message);
    }
    return messages;
}

// The cast is unchecked: it holds as long as the pane's model is a QSortFilterProxyModel. Callers
// use it to reach sort() with column -1, which puts the proxy back in source order.
QSortFilterProxyModel& Proxy(MessageBrowserMainPaneTreeView& pane)
{
    return *static_cast<QSortFilterProxyModel*>(pane.model());
}

// Listing a folder as the browser does: the list emptied, sorting off, the
// rows added, then sorted newest first.
void BM_MessageListFill(benchmark::State& state)
{
    TheRegistry::instance()->setUserId(UserId);
    const std::vector<vesk::Message> messages = Listing(int(state.range(0)));
    MessageBrowserMainPaneTreeView pane(nullptr);
    pane.resize(800, 600);
    pane.show();
    for (auto _ : state) {
        pane.resetPane(7);
        // With sorting left on, the proxy would have to place the new rows in order as they
        // arrive; off, the listing costs one full sort afterwards.
        Proxy(pane).sort(-1, Qt::DescendingOrder);
        pane.addMessageItems(messages);
        Proxy(pane).sort(MessageItemModel::CreatedColumn, Qt::DescendingOrder);
        // Inside the timing, so that the pending layout and painting of the view are counted.
        QApplication::processEvents();
        // Also catches a list that was not emptied: a second round would then show twice the rows.
        if (pane.model()->rowCount() != state.range(0)) {
            state.SkipWithError("the messages were not listed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Processor time is taken for the whole process, so work on other threads counts as well, while
// the wall time is what the run is judged by.
BENCHMARK(BM_MessageListFill)->Arg(FolderSize)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The rows alone, without the proxy and the view: what the model spends.
void BM_MessageModelRows(benchmark::State& state)
{
    TheRegistry::instance()->setUserId(UserId);
    const std::vector<vesk::Message> messages = Listing(int(state.range(0)));
    for (auto _ : state) {
        // Built and destroyed within the iteration, so the time includes freeing the rows.
        MessageItemModel model(nullptr);
        // The rows have to exist before the loop, which fetches them with getChild and fills them
        // in place.
        model.insertRows(0, int(messages.size()));
        TreeItem* const root = model.invisibleRootItem();
        // One set of texts serves all rows of an iteration, so its construction is not paid per
        // row.
        MessageItemModel::RowTexts const texts;
        for (int row = 0; row < int(messages.size()); ++row) {
            MessageItemModel::InitializeTreeItemFromMessage(*root->getChild(row), messages[std::size_t(row)], texts);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MessageModelRows)->Arg(FolderSize)->Unit(benchmark::kMillisecond);

// Clicking a column header of a listed folder: the whole list sorted again.
void BM_MessageListSort(benchmark::State& state)
{
    TheRegistry::instance()->setUserId(UserId);
    MessageBrowserMainPaneTreeView pane(nullptr);
    pane.resize(800, 600);
    pane.show();
    // The rows are added unsorted and before the loop, so the timing holds sorts and repaints
    // alone.
    Proxy(pane).sort(-1, Qt::DescendingOrder);
    pane.addMessageItems(Listing(int(state.range(0))));
    int const columns[] = {MessageItemModel::FromColumn, MessageItemModel::SubjectColumn,
                           MessageItemModel::CreatedColumn};
    int next = 0;
    for (auto _ : state) {
        // Takes the columns in turn (From, Subject, Created, From again), so an iteration does not
        // sort by the column already in order. The reported time is therefore a mix of the three
        // columns.
        pane.sortByColumn(columns[next++ % 3], Qt::AscendingOrder);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MessageListSort)->Arg(FolderSize)->Unit(benchmark::kMillisecond);

// A message select through the server component against the loopback test
// server: each message of another author costs one more exchange for the
// user's recipient row, the user's own messages none.
void BM_RecipientRowMerge(benchmark::State& state)
{
    // Logging on needs a listening server, so start() comes first and a failure there skips the
    // logon.
    testserver::TestServer server;
    if (!server.start() || !testsupport::LogOnToTestServer(server, UserId, SessionId)) {
        state.SkipWithError("the test server does not listen");
        return;
    }

    bool const own = state.range(1) != 0;
    vesk::SelectMessageReply listing;
    // The second argument picks the author: 1 makes all messages the user's own, 0 gives them all
    // to user 100002.
    for (vesk::Message const& message : Listing(int(state.range(0)), own ? UserId : UserId + 1)) {
        *listing.add_message() = message;
    }
    testserver::ScriptedReply listed;
    listed.reply = listing.SerializeAsString();
    server.setReply(common::SelectMessageOp, listed);
    // One scripted recipient row answers the recipient selects, whichever message they ask about.
    SelectMessageUserReply rows;
    MessageUser& recipient = *rows.add_message_user();
    recipient.set_message_user_message_folder_id(7);
    recipient.set_message_user_properties(1);
    testserver::ScriptedReply row;
    row.reply = rows.SerializeAsString();
    server.setReply(common::SelectMessageUserOp, row);

    ServerComponent component;
    // Stays -1 until a reply arrives, and returns to -1 when one cannot be parsed; neither matches
    // a listing's size.
    int merged = -1;
    QObject::connect(&component, &ServerComponent::deliverReply,
                     [&](common::Opcode, common::Opcode, std::string const&, common::Ercode, common::Ercode,
                         std::string const& reply) {
                         vesk::SelectMessageReply parsed;
                         merged = parsed.ParseFromString(reply) ? parsed.message_size() : -1;
                     });
    const std::string request =
        DefaultSelectMessageRequest("message_message_folder_id = 7", "", "vesk_message").SerializeAsString();
    for (auto _ : state) {
        // The reply has to be delivered before this call returns, since `merged` is read straight
        // after it and no event loop runs in between.
        component.receiveRequest(common::SelectMessageOp, common::NoOp, request);
        if (merged != state.range(0)) {
            state.SkipWithError("the listing was not merged");
            break;
        }
        state.PauseTiming();
        // Drops the requests the server has recorded, so that they do not pile up over the
        // iterations; untimed, as it is no part of a select.
        server.clearRequests();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Other authors' messages: one exchange each, so a smaller listing.
BENCHMARK(BM_RecipientRowMerge)->Args({1000, 0})->Unit(benchmark::kMillisecond)->UseRealTime();
// The user's own messages pass with the listing's one exchange.
BENCHMARK(BM_RecipientRowMerge)->Args({FolderSize, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The platform is chosen before QApplication is constructed, which is when Qt reads it. Qt also
// takes its own options out of argv there, before the benchmark library parses the rest.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // The dates are written in the program's format only with its texts.
    QTranslator translator;
    // Without the texts the program ends with 1 rather than time rows whose dates are written
    // differently. The translator is a local of main, so it outlives the benchmarks.
    if (!translations::Install(translator)) {
        return 1;
    }
    RegisterRecordTypes();
    testserver::trustTestAuthority();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
