#include "support/bussession.h"
#include "support/consoletesting.h"

#include "model/messageitemmodel.h"
#include "view/consoleview.h"
#include "view/documentbrowserview.h"
#include "view/mainpanelistwidget.h"
#include "view/messagebrowsermainpanetreeview.h"
#include "view/messagebrowsersidepanetreewidget.h"
#include "view/messagebrowserview.h"
#include "view/sidepanelistwidget.h"

#include "core/lib/registry.h"
#include "gui/lib/itemdata.h"

#include "selectdocumentreply.pb.h"
#include "selectfolderreply.pb.h"
#include "selectmessagefolderreply.pb.h"
#include "selectmessagereply.pb.h"

#include <QApplication>
#include <QRect>
#include <QTest>
#include <QTranslator>
#include <QTreeWidgetItem>

#include <ace/Log_Msg.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

// Large listings the way a user waits for them: a choice in a window of the
// whole program, the request down its bus through the service router and
// the server component, the exchange with the loopback test server, the
// reply back up to the window, its model and its view shown offscreen. Each
// run shows beside its time (from the choice) the time from the last byte of
// the listing's reply to the rows shown, how many times longer that takes
// than parsing the same reply (the floor), and the process's resident memory
// afterwards.
namespace {

int const ListSize = 100000;
std::uint32_t const UserId = 100001;
std::uint32_t const SessionId = 4713;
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

testserver::ScriptedReply Scripted(std::string const& reply)
{
    testserver::ScriptedReply scripted;
    scripted.reply = reply;
    return scripted;
}

double ResidentMegabytes()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* const statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The seconds that parsing the reply takes, the best of a few tries.
template <typename Reply>
double ParseSeconds(std::string const& bytes)
{
    double best = 1e9;
    for (int attempt = 0; attempt < 3; ++attempt) {
        Reply reply;
        auto const start = std::chrono::steady_clock::now();
        bool const parsed = reply.ParseFromString(bytes);
        std::chrono::duration<double> const took = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(parsed);
        best = std::min(best, took.count());
    }
    return best;
}

// The processor time and the page faults of the calling thread so far.
struct ThreadUsage
{
    std::chrono::duration<double> cpu{0};
    long pageFaults = 0;

    static ThreadUsage now()
    {
        ThreadUsage usage;
        rusage thread{};
        if (getrusage(RUSAGE_THREAD, &thread) == 0) {
            usage.cpu = std::chrono::seconds(thread.ru_utime.tv_sec + thread.ru_stime.tv_sec)
                + std::chrono::microseconds(thread.ru_utime.tv_usec + thread.ru_stime.tv_usec);
            usage.pageFaults = thread.ru_minflt + thread.ru_majflt;
        }
        return usage;
    }
};

// The time from the last byte of a listing's reply to its rows shown, over
// the listings timed.
class AfterReplyClock
{
public:
    // The floor is taken here, before any listing, so that each run sets its
    // listings against a parse in the same state of the process.
    template <typename Reply>
    static AfterReplyClock of(testserver::TestServer& server, std::uint32_t replyOpcode, std::string const& reply)
    {
        return AfterReplyClock(server, replyOpcode, ParseSeconds<Reply>(reply));
    }

    // Runs the user's choice and the events it sets off; false when the
    // listing's reply was not written meanwhile.
    bool time(std::function<void()> const& choose)
    {
        auto const start = std::chrono::steady_clock::now();
        ThreadUsage const before = ThreadUsage::now();
        choose();
        QCoreApplication::processEvents();
        ThreadUsage const after = ThreadUsage::now();
        auto const shown = std::chrono::steady_clock::now();
        m_cpu += after.cpu - before.cpu;
        m_pageFaults += after.pageFaults - before.pageFaults;
        std::optional<std::chrono::steady_clock::time_point> const written = m_server.lastReplyWritten(m_replyOpcode);
        if (!written || *written < start) {
            return false;
        }
        std::chrono::duration<double> const afterReply = shown - *written;
        if (m_listings == 0) {
            m_first = afterReply;
        }
        m_afterReply += afterReply;
        ++m_listings;
        return true;
    }

    void report(benchmark::State& state) const
    {
        double const afterReply = m_listings > 0 ? m_afterReply.count() / m_listings : 0.0;
        state.counters["after_reply_ms"] = afterReply * 1000.0;
        // The first listing of the run: in a process that has listed nothing
        // before (one benchmark run alone) it goes into memory the process
        // has not used yet, as the user's first choice after the log-on does.
        state.counters["first_after_reply_ms"] = m_first.count() * 1000.0;
        // What the program's own thread spent, from the choice on: on a
        // busy machine a steadier figure than the times, which also hold
        // the waits for a core.
        state.counters["client_cpu_ms"] = m_listings > 0 ? m_cpu.count() * 1000.0 / m_listings : 0.0;
        state.counters["page_faults"] = m_listings > 0 ? double(m_pageFaults) / m_listings : 0.0;
        state.counters["parse_ms"] = m_parseSeconds * 1000.0;
        state.counters["times_parse"] = afterReply / m_parseSeconds;
        state.counters["rss_MB"] = ResidentMegabytes();
    }

private:
    AfterReplyClock(testserver::TestServer& server, std::uint32_t replyOpcode, double parseSeconds)
        : m_server(server)
        , m_replyOpcode(replyOpcode)
        , m_parseSeconds(parseSeconds)
    {
    }

    testserver::TestServer& m_server;
    std::uint32_t const m_replyOpcode;
    double const m_parseSeconds;
    std::chrono::duration<double> m_afterReply{0};
    std::chrono::duration<double> m_first{0};
    std::chrono::duration<double> m_cpu{0};
    long m_pageFaults = 0;
    int m_listings = 0;
};

class Program
{
public:
    bool start()
    {
        if (!testsupport::PrepareApplication(m_translator) || !m_session.start(UserId, SessionId)) {
            return false;
        }
        // Every event audited, so that the service router makes its records
        // of each listing; they are made, but written nowhere.
        TheRegistry::instance()->setUserAudits(~std::uint32_t(0));
        ACE_LOG_MSG->clr_flags(ACE_Log_Msg::STDERR);
        m_console = consoletesting::openWindows<ConsoleView>().value(0);
        return m_console != nullptr;
    }

    testsupport::BusSession& session() { return m_session; }

    // The window that the console's action opens, shown at a common size.
    template <typename Window>
    Window* openWindow(QString const& actionText)
    {
        QAction* const open = consoletesting::findAction(m_console, actionText);
        if (open == nullptr) {
            return nullptr;
        }
        open->setEnabled(true);
        open->trigger();
        QCoreApplication::processEvents();
        Window* const window = consoletesting::openWindows<Window>().value(0);
        if (window != nullptr) {
            window->resize(1024, 768);
            window->show();
            QCoreApplication::processEvents();
        }
        return window;
    }

private:
    QTranslator m_translator;
    testsupport::BusSession m_session;
    ConsoleView* m_console = nullptr;
};

Program* TheProgram = nullptr;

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
    MessageBrowserView* const browser = TheProgram->openWindow<MessageBrowserView>("Message Browser...");
    testserver::TestServer& server = TheProgram->session().server();
    std::string const reply = MessageReply(ListSize, folder ? FolderId : 0);
    if (browser == nullptr) {
        state.SkipWithError("no message browser opened");
        return;
    }
    // The folders first, so that the folder can be chosen.
    server.queueReply(common::SelectMessageFolderOp, Scripted(MessageFolderReply()));
    server.queueReply(common::SelectMessageOp, Scripted(vesk::SelectMessageReply().SerializeAsString()));
    server.queueReply(common::SelectMessageOp, Scripted(vesk::SelectMessageReply().SerializeAsString()));
    Choose(*MessagesEntry(*browser));
    QCoreApplication::processEvents();

    AfterReplyClock clock = AfterReplyClock::of<vesk::SelectMessageReply>(server, common::SelectMessageOp, reply);
    for (auto _ : state) {
        state.PauseTiming();
        QTreeWidgetItem* const messages = MessagesEntry(*browser);
        QTreeWidgetItem* const entry = folder ? messages->child(0) : messages;
        // Away from the entry, so that choosing it lists it again.
        browser->findChild<MessageBrowserSidePaneTreeWidget*>()->clearSelection();
        if (!folder) {
            server.queueReply(common::SelectMessageFolderOp, Scripted(MessageFolderReply()));
        }
        // Nothing to the user, the whole listing by the user.
        server.queueReply(common::SelectMessageOp, Scripted(vesk::SelectMessageReply().SerializeAsString()));
        server.queueReply(common::SelectMessageOp, Scripted(reply));
        server.clearRequests();
        state.ResumeTiming();

        if (!clock.time([&] { Choose(*entry); }) || ListedRows(*browser) != ListSize) {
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
    DocumentBrowserView* const browser = TheProgram->openWindow<DocumentBrowserView>("Document Browser...");
    testserver::TestServer& server = TheProgram->session().server();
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

BENCHMARK(BM_MessageRootListing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_MessageFolderListing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DocumentFolderListing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    Program program;
    if (!program.start()) {
        std::fprintf(stderr, "The program did not start against the test server.\n");
        return 1;
    }
    TheProgram = &program;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
