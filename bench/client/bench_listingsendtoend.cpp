#include "keyreplies.h"
#include "listingsendtoend.h"

#include "model/messageitemmodel.h"
#include "view/documentbrowserview.h"
#include "view/documentkeysview.h"
#include "view/mainpanelistwidget.h"
#include "view/messagebrowsermainpanetreeview.h"
#include "view/messagebrowsersidepanetreewidget.h"
#include "view/messagebrowserview.h"
#include "view/sidepanelistwidget.h"

#include "gui/lib/itemdata.h"

#include "selectdocumentreply.pb.h"
#include "selectfolderreply.pb.h"
#include "selectmessagefolderreply.pb.h"
#include "selectmessagereply.pb.h"

#include <QRect>
#include <QTest>
#include <QTreeView>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

// Large listings the way a user waits for them: a choice in a window of the
// whole program, the request down its bus through the service router and
// the server component, the exchange with the loopback test server, the
// reply back up to the window, its model and its view shown offscreen. One
// more run holds both large listings a user may keep open at once, messages
// and document keys, for the resident memory they take together.
namespace {

using endtoend::AfterReplyClock;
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

std::string MessageFolderReply()
{
    SelectMessageFolderReply reply;
    MessageFolder& folder = *reply.add_message_folder();
    folder.set_message_folder_id(FolderId);
    folder.set_message_folder_user_id(UserId);
    folder.set_message_folder_name("Projects");
    return reply.SerializeAsString();
}

// The sub-folders of the listed folder, as the server sends them: sorted by
// name, before the documents.
std::string SubFolderReply(int count)
{
    SelectFolderReply reply;
    for (int index = 0; index < count; ++index) {
        Folder& folder = *reply.add_folder();
        folder.set_folder_id(std::uint32_t(index + 1));
        folder.set_folder_user_id(UserId);
        folder.set_folder_parent_id(0);
        folder.set_folder_name("Archive " + std::to_string(1000 + index));
        folder.set_folder_description("Plans of past quarters");
    }
    return reply.SerializeAsString();
}

// The user's documents in the folder, with every column the main pane asks
// for, sorted by name.
std::string DocumentReply(int count)
{
    SelectDocumentReply reply;
    for (int index = 0; index < count; ++index) {
        Document& document = *reply.add_document();
        document.set_document_id(std::uint32_t(index + 1));
        document.set_document_user_id(UserId);
        document.set_document_folder_id(0);
        document.set_document_name("Quarterly plan " + std::to_string(100000 + index));
        document.set_document_description("Plans and figures of one department");
        SecurityDescriptor& descriptor = *document.mutable_document_security_descriptor();
        descriptor.set_active(0xFFFFF);
        descriptor.set_active_from("00:00:00");
        descriptor.set_active_to("23:59:59");
        descriptor.set_password(std::string(64, 'a'));
        descriptor.set_permissions(0x3FF);
        descriptor.set_session_duration(0);
        descriptor.set_expiration_date("9999-12-31 00:00:00.000000000000");
        descriptor.set_expiration_action(0);
    }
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

// The entry of the browser to choose next, the root entry ("Messages") or
// the folder under it, with the server's replies to its listing queued.
QTreeWidgetItem& NextListing(MessageBrowserView& browser, bool folder, std::string const& reply)
{
    testserver::TestServer& server = endtoend::TheProgram()->session().server();
    QTreeWidgetItem* const messages = MessagesEntry(browser);
    // Away from the entry, so that choosing it lists it again.
    browser.findChild<MessageBrowserSidePaneTreeWidget*>()->clearSelection();
    if (!folder) {
        server.queueReply(common::SelectMessageFolderOp, Scripted(MessageFolderReply()));
    }
    // Nothing to the user, the whole listing by the user.
    server.queueReply(common::SelectMessageOp, Scripted(vesk::SelectMessageReply().SerializeAsString()));
    server.queueReply(common::SelectMessageOp, Scripted(reply));
    server.clearRequests();
    return folder ? *messages->child(0) : *messages;
}

// A message browser with its folders listed, so that the folder can be
// chosen; null when none opened.
MessageBrowserView* BrowserWithFolders()
{
    MessageBrowserView* const browser = endtoend::TheProgram()->openWindow<MessageBrowserView>("Message Browser...");
    if (browser == nullptr) {
        return nullptr;
    }
    testserver::TestServer& server = endtoend::TheProgram()->session().server();
    server.queueReply(common::SelectMessageFolderOp, Scripted(MessageFolderReply()));
    server.queueReply(common::SelectMessageOp, Scripted(vesk::SelectMessageReply().SerializeAsString()));
    server.queueReply(common::SelectMessageOp, Scripted(vesk::SelectMessageReply().SerializeAsString()));
    Choose(*MessagesEntry(*browser));
    QCoreApplication::processEvents();
    return browser;
}

// The root entry ("Messages") or the folder under it, listed anew each time
// in a browser that stays open.
void MessageListing(benchmark::State& state, bool folder)
{
    MessageBrowserView* const browser = BrowserWithFolders();
    testserver::TestServer& server = endtoend::TheProgram()->session().server();
    std::string const reply = MessageReply(ListSize, folder ? FolderId : 0);
    if (browser == nullptr) {
        state.SkipWithError("no message browser opened");
        return;
    }

    AfterReplyClock clock = AfterReplyClock::of<vesk::SelectMessageReply>(server, common::SelectMessageOp, reply);
    for (auto _ : state) {
        state.PauseTiming();
        QTreeWidgetItem& entry = NextListing(*browser, folder, reply);
        state.ResumeTiming();

        if (!clock.time([&] { Choose(entry); }) || ListedRows(*browser) != ListSize) {
            state.SkipWithError("the messages were not listed");
            break;
        }
    }
    clock.report(state);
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

// The Home Folder chosen in the document browser's side pane, as the user
// clicks it, listed anew each time: a few sub-folders, then the documents.
void BM_DocumentFolderListing(benchmark::State& state)
{
    int const subFolders = 20;
    DocumentBrowserView* const browser = endtoend::TheProgram()->openWindow<DocumentBrowserView>("Document Browser...");
    testserver::TestServer& server = endtoend::TheProgram()->session().server();
    std::string const folders = SubFolderReply(subFolders);
    std::string const documents = DocumentReply(ListSize);
    if (browser == nullptr) {
        state.SkipWithError("no document browser opened");
        return;
    }
    auto* const side = browser->findChild<SidePaneListWidget*>();
    auto* const main = browser->findChild<MainPaneListWidget*>();
    QRect const homeFolder = side->visualItemRect(side->item(0));

    AfterReplyClock clock = AfterReplyClock::of<SelectDocumentReply>(server, common::SelectDocumentOp, documents);
    for (auto _ : state) {
        state.PauseTiming();
        server.queueReply(common::SelectFolderOp, Scripted(folders));
        server.queueReply(common::SelectDocumentOp, Scripted(documents));
        server.clearRequests();
        state.ResumeTiming();

        if (!clock.time([&] { QTest::mouseClick(side->viewport(), Qt::LeftButton, {}, homeFolder.center()); })
            || main->count() != subFolders + ListSize) {
            state.SkipWithError("the folder was not listed");
            break;
        }
    }
    clock.report(state);
    delete browser;
}

// The messages of the root entry and "My Document Keyring" listed side by
// side in one program, as a user keeps them open: the process's resident
// memory with both shown. First, so that it counts no heap that the other
// listings left: the allocator keeps what they freed, about 7 MB more.
void BM_MessagesAndKeysResident(benchmark::State& state)
{
    endtoend::Program& program = *endtoend::TheProgram();
    MessageBrowserView* const browser = BrowserWithFolders();
    if (browser == nullptr) {
        state.SkipWithError("no message browser opened");
        return;
    }
    DocumentKeysView* keys = nullptr;
    for (auto _ : state) {
        // The replies only while the server holds them.
        Choose(NextListing(*browser, false, MessageReply(ListSize, 0)));
        QCoreApplication::processEvents();
        program.session().server().queueReply(common::SelectDocumentKeyOp,
                                              Scripted(keyreplies::HeldDocumentKeysReply(ListSize, endtoend::UserId)));
        keys = program.openWindow<DocumentKeysView>("My Document Keyring...");
        QTreeView const* const keyList = keys != nullptr ? keys->findChild<QTreeView*>() : nullptr;
        if (ListedRows(*browser) != ListSize || keyList == nullptr || keyList->model()->rowCount() != ListSize) {
            state.SkipWithError("the messages and keys were not listed");
            break;
        }
    }
    state.counters["rss_MB"] = endtoend::ResidentMegabytes();
    delete keys;
    delete browser;
}

BENCHMARK(BM_MessagesAndKeysResident)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_MessageRootListing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_MessageFolderListing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DocumentFolderListing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return endtoend::Main(argc, argv);
}
