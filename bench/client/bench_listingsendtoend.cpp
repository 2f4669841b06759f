#include "listingsendtoend.h"

#include "model/messageitemmodel.h"
#include "view/messagebrowsermainpanetreeview.h"
#include "view/messagebrowsersidepanetreewidget.h"
#include "view/messagebrowserview.h"

#include "core/lib/registry.h"
#include "gui/lib/itemdata.h"

#include "selectmessagefolderreply.pb.h"
#include "selectmessagereply.pb.h"

#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

// Large listings the way a user waits for them: a choice in a window of the
// whole program, the request down its bus through the service router and
// the server component, the exchange with the loopback test server, the
// reply back up to the window, its model and its view shown offscreen. Each
// run shows beside its time how many times longer it takes than parsing the
// same reply (the floor), and the process's resident memory afterwards.
namespace {

using endtoend::ListSize;
using endtoend::Scripted;
using endtoend::UserId;

std::uint32_t const FolderId = 7;

// The user's own messages, created a minute apart: those pass the server
// component without a recipient-row exchange each.
std::string MessageReply(int count, std::uint32_t folderId)
{
    vesk::SelectMessageReply reply;
    for (int index = 0; index < count; ++index) {
        vesk::Message& message = *reply.add_message();
        message.set_message_id(std::uint32_t(index + 1));
        message.set_message_user_id(UserId);
        message.set_message_user_first_name("Ada");
        message.set_message_user_last_name("Lovelace");
        message.set_message_message_folder_id(folderId);
        message.set_message_parent_id(0);
        message.set_message_subject("Subject of message " + std::to_string(index));
        message.set_message_properties(std::uint32_t(index % 2));
        int const minutes = index % (60 * 24 * 28);
        char created[40];
        std::snprintf(created, sizeof created, "2020-02-%02d %02d:%02d:00.000000000000", 1 + minutes / (60 * 24),
                      minutes / 60 % 24, minutes % 60);
        message.set_message_creation_date(created);
        message.set_message_modification_date("1753-01-01 00:00:00.000000000000");
        message.set_message_body("<p>Body of message " + std::to_string(index) + "</p>");
        message.mutable_message_security_descriptor()->set_permissions(0x387);
    }
    return reply.SerializeAsString();
}

std::string FolderReply()
{
    SelectMessageFolderReply reply;
    MessageFolder& folder = *reply.add_message_folder();
    folder.set_message_folder_id(FolderId);
    folder.set_message_folder_user_id(UserId);
    folder.set_message_folder_name("Projects");
    return reply.SerializeAsString();
}

QTreeWidgetItem* MessagesEntry(MessageBrowserView& browser)
{
    auto* const pane = browser.findChild<MessageBrowserSidePaneTreeWidget*>();
    return pane != nullptr ? pane->topLevelItem(0) : nullptr;
}

void Choose(QTreeWidgetItem& item)
{
    item.treeWidget()->clearSelection();
    item.setSelected(true);
}

int ListedRows(MessageBrowserView& browser)
{
    auto* const pane = browser.findChild<MessageBrowserMainPaneTreeView*>();
    return pane != nullptr ? pane->model()->rowCount() : -1;
}

// The root entry ("Messages") or the folder under it, listed anew each time
// in a browser that stays open.
void MessageListing(benchmark::State& state, bool folder)
{
    endtoend::Program& program = *endtoend::TheProgram();
    auto* const browser = program.openFromConsole<MessageBrowserView>("Message Browser...");
    testserver::TestServer& server = program.session().server();
    std::string const reply = MessageReply(ListSize, folder ? FolderId : 0);
    if (browser == nullptr) {
        state.SkipWithError("no message browser opened");
        return;
    }
    browser->resize(1024, 768);
    browser->show();
    // The folders first, so that the folder can be chosen.
    server.queueReply(common::SelectMessageFolderOp, Scripted(FolderReply()));
    server.queueReply(common::SelectMessageOp, Scripted(vesk::SelectMessageReply().SerializeAsString()));
    server.queueReply(common::SelectMessageOp, Scripted(vesk::SelectMessageReply().SerializeAsString()));
    Choose(*MessagesEntry(*browser));
    QCoreApplication::processEvents();

    std::chrono::duration<double> listing{0};
    for (auto _ : state) {
        state.PauseTiming();
        QTreeWidgetItem* const messages = MessagesEntry(*browser);
        QTreeWidgetItem* const entry = folder ? messages->child(0) : messages;
        // Away from the entry, so that choosing it lists it again.
        browser->findChild<MessageBrowserSidePaneTreeWidget*>()->clearSelection();
        if (!folder) {
            server.queueReply(common::SelectMessageFolderOp, Scripted(FolderReply()));
        }
        // Nothing to the user, the whole listing by the user.
        server.queueReply(common::SelectMessageOp, Scripted(vesk::SelectMessageReply().SerializeAsString()));
        server.queueReply(common::SelectMessageOp, Scripted(reply));
        server.clearRequests();
        state.ResumeTiming();

        auto const start = std::chrono::steady_clock::now();
        Choose(*entry);
        QCoreApplication::processEvents();
        listing += std::chrono::steady_clock::now() - start;
        if (ListedRows(*browser) != ListSize) {
            state.SkipWithError("the messages were not listed");
            break;
        }
    }
    endtoend::ReportListing<vesk::SelectMessageReply>(state, listing.count() / double(state.iterations()), reply,
                                                      endtoend::ResidentMegabytes());
    delete browser;
}

void BM_MessageRootListing(benchmark::State& state)
{
    MessageListing(state, false);
}

void BM_MessageFolderListing(benchmark::State& state)
{
    MessageListing(state, true);
}

BENCHMARK(BM_MessageRootListing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_MessageFolderListing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return endtoend::Main(argc, argv);
}
