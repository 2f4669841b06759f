#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/failedchange.h"
#include "support/htmlfilling.h"
#include "support/nestedmarkup.h"
#include "support/textonlybody.h"

#include "component/clockcomponent.h"
#include "editor/documenteditor.h"
#include "view/documenteditorview.h"
#include "view/urldockwidget.h"

#include "dialog/documenteditoroptionsdialog.h"

#include "core/lib/registry.h"
#include "core/proxy/documentkeyproxy.h"
#include "core/proxy/keyclock.h"
#include "gui/abstract/finddialog.h"
#include "gui/abstract/textdocument.h"
#include "gui/body/bodygate.h"
#include "gui/body/boundedbody.h"
#include "gui/layoutprobe/layoutrequest.h"
#include "gui/lib/settings.h"
#include "testserver/testserver.h"

#include "updatedocumentrequest.pb.h"

#include <QAbstractPrintDialog>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <functional>
#include <memory>
#include <vector>

using namespace consoletesting;
using testserver::ScriptedReply;

namespace {

std::uint32_t const UserId = 100001;
std::uint32_t const OtherUserId = 100002;
std::uint32_t const SessionId = 4711;
std::uint32_t const DocumentId = 42;

std::uint32_t bit(unsigned n)
{
    return 1u << n;
}

std::uint32_t const View = bit(DocumentKeyProxy::ViewDocumentContents);
std::uint32_t const Update = bit(DocumentKeyProxy::UpdateDocument);
std::uint32_t const Paste = bit(DocumentKeyProxy::CopyDocumentContentsFromClipboard);
std::uint32_t const Copy = bit(DocumentKeyProxy::CopyDocumentContentsToClipboard);
std::uint32_t const ExportText = bit(DocumentKeyProxy::ExportDocumentContentsToTextFile);
std::uint32_t const ExportPdf = bit(DocumentKeyProxy::ExportDocumentContentsToPdfFile);
std::uint32_t const Print = bit(DocumentKeyProxy::PrintDocumentContents);
std::uint32_t const All = 0xFFF;

Document document(std::uint32_t permissions,
                  std::uint32_t owner = UserId,
                  std::string const& body = "<p>Hello world</p>",
                  unsigned sessionSeconds = 0)
{
    Document record;
    record.set_document_id(DocumentId);
    record.set_document_user_id(owner);
    record.set_document_folder_id(7);
    record.set_document_name("Budget");
    record.set_document_body(body);
    record.mutable_document_security_descriptor()->set_permissions(permissions);
    record.mutable_document_security_descriptor()->set_session_duration(sessionSeconds);
    return record;
}

// A document as the editor writes it: a line, then a table of `rows` rows
// of ten cells, each holding its place.
std::string EditorWrittenTable(int rows)
{
    TextDocument written(nullptr);
    QTextCursor cursor(&written);
    cursor.insertText("Rows below");
    QTextTable* const table = cursor.insertTable(rows, 10);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 10; ++column) {
            table->cellAt(row, column).firstCursorPosition().insertText(QString("r%1c%2").arg(row).arg(column));
        }
    }
    return written.toHtml("utf-8").toStdString();
}

// The rows of the first table in the document, 0 without a table.
int TableRows(QTextDocument const& document)
{
    for (QTextFrame const* const frame : document.rootFrame()->childFrames()) {
        if (QTextTable const* const table = qobject_cast<QTextTable const*>(frame)) {
            return table->rows();
        }
    }
    return 0;
}

// An action of the window itself, by its text.
QAction* windowAction(QWidget const* window, QString const& text)
{
    for (QAction* action : window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// The actions the descriptor switches, in a fixed order.
char const* const SwitchedActions[] = {
    "Save",
    "Undo",
    "Cut",
    "Copy",
    "Paste",
    "Select All",
    "Find...",
    "Replace...",
    "Bold",
    "Line",
    "Check Spelling...",
    "Export to Text File...",
    "Export to PDF File...",
    "Print...",
    "Print Preview...",
    "Options...",
};

QStringList enabledActions(QWidget const* window)
{
    QStringList enabled;
    for (char const* text : SwitchedActions) {
        QAction* const action = windowAction(window, text);
        if (action && action->isEnabled()) {
            enabled << text;
        }
    }
    return enabled;
}

using Trigger = std::function<void(DocumentEditorView*, DocumentEditor*)>;

} // namespace

Q_DECLARE_METATYPE(Trigger)

// Document editor windows on the whole bus, as the editor manager opens them:
// created from a Document record and attached to the bus. Every exchange
// goes to the loopback test server.
class TestDocumentEditorView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void opensWithTheDocument();
    void nestingIsBoundedBeforeLayout_data();
    void nestingIsBoundedBeforeLayout();
    void permissionsSwitchTheWindow_data();
    void permissionsSwitchTheWindow();
    void textOnlyBodyIsNeverSaved_data();
    void textOnlyBodyIsNeverSaved();
    void formattingIsOfferedWithTheUpdateRight_data();
    void formattingIsOfferedWithTheUpdateRight();
    void formattingShownOnRequestIsEditedAndSaved();
    void editableBodyIsBoundedForWhatAnEditCosts_data();
    void editableBodyIsBoundedForWhatAnEditCosts();
    void bodyMeasuredAsTheHistoryOpensIsEditableAfterIt();
    void measuredBodyKeepsItsMeasurementAcrossTheHistory();
    void bodyWithinTheBudgetIsSavedAsShown_data();
    void bodyWithinTheBudgetIsSavedAsShown();
    void printToFileNeedsThePdfRight_data();
    void printToFileNeedsThePdfRight();
    void saveSendsTheEditedDocument();
    void unmodifiedSaveSendsNothing();
    void bodyLimit_data();
    void bodyLimit();
    void closeAsksAboutUnsavedChanges_data();
    void closeAsksAboutUnsavedChanges();
    void closeInRevisionViewAsksAboutTheDocument();
    void updatesElsewhereKeepTheModifiedFlag_data();
    void updatesElsewhereKeepTheModifiedFlag();
    void everyTransferIsAudited_data();
    void everyTransferIsAudited();
    void savedOptionsAreAppliedOnRequest_data();
    void savedOptionsAreAppliedOnRequest();
    void geometryOfLastClosedWindowIsRestored();
    void optionsEventLaysOutOnlyOwnDocuments_data();
    void optionsEventLaysOutOnlyOwnDocuments();
    void toolBarOutsideTheEdgesIsLeftOut_data();
    void toolBarOutsideTheEdgesIsLeftOut();
    void sessionEndClosesTheWindow_data();
    void sessionEndClosesTheWindow();
    void sessionEndRejectsOpenDialogFirst();

private:
    DocumentEditorView* openWindow(Document const& record);
    void tick();
    static DocumentEditor* editor(DocumentEditorView const* window);
    static QDockWidget* revisionHistory(DocumentEditorView const* window);
    static void type(DocumentEditorView* window, QString const& text);

    // The audit records that reached the windows.
    std::vector<testsupport::BusWindow::Event> auditEvents() const;

    QTranslator m_translator;
    testsupport::BusSession m_session;
};

void TestDocumentEditorView::initTestCase()
{
    QVERIFY(testsupport::PrepareApplication(m_translator));
    // Every audit record is written, with its details.
    TheRegistry::instance()->setUserAudits(~0u);
    QVERIFY(m_session.start(UserId, SessionId));
}

void TestDocumentEditorView::init()
{
    TheSettings::instance()->clear();
    m_session.server().clearRequests();
    m_session.window().events.clear();
    QApplication::clipboard()->clear();
    // A body meant to be shown formatted is far inside the limits; a loaded
    // machine gets all the time it needs all the same. Nothing is known of
    // the bodies earlier tests showed.
    bodygate::BodyGate::Instance().setTimeScale(10);
    bodygate::BodyGate::Instance().forget();
}

void TestDocumentEditorView::cleanup()
{
    KeyClock::useSystemClock();
    for (DocumentEditorView* window : openWindows<DocumentEditorView>()) {
        delete window;
    }
}

void TestDocumentEditorView::cleanupTestCase()
{
    m_session.stop();
}

DocumentEditorView* TestDocumentEditorView::openWindow(Document const& record)
{
    auto* const window = new DocumentEditorView(record, nullptr);
    if (!ConnectView(m_session.component(), window)) {
        delete window;
        return nullptr;
    }
    window->show();
    return window;
}

std::vector<testsupport::BusWindow::Event> TestDocumentEditorView::auditEvents() const
{
    return m_session.window().eventsOf(common::LogEventEv);
}

void TestDocumentEditorView::tick()
{
    emit m_session.component()->findChild<ClockComponent*>()->deliverEvent(common::ClockTickEv, 1, std::string());
}

DocumentEditor* TestDocumentEditorView::editor(DocumentEditorView const* window)
{
    return window->findChild<DocumentEditor*>();
}

QDockWidget* TestDocumentEditorView::revisionHistory(DocumentEditorView const* window)
{
    for (QDockWidget* dock : window->findChildren<QDockWidget*>()) {
        if (!qobject_cast<UrlDockWidget*>(dock)) {
            return dock;
        }
    }
    return nullptr;
}

void TestDocumentEditorView::type(DocumentEditorView* window, QString const& text)
{
    DocumentEditor* const widget = editor(window);
    widget->moveCursor(QTextCursor::End);
    for (QChar const character : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void TestDocumentEditorView::opensWithTheDocument()
{
    DocumentEditorView* const window = openWindow(document(All, UserId, "<p>Hello <b>world</b></p>"));
    QVERIFY(window);
    QCOMPARE(window->getDocument().document_id(), DocumentId);
    QVERIFY(!window->parentWidget());
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window->windowTitle(), QString("Budget [localhost]"));
    QCOMPARE(window->size(), QSize(640, 480));
    QCOMPARE(window->pos(), QPoint(64, 48));
    QCOMPARE(window->centralWidget(), editor(window));
    QCOMPARE(editor(window)->toPlainText(), QString("Hello world"));
    QVERIFY(!editor(window)->document()->isModified());

    type(window, "!");
    QCOMPARE(window->windowTitle(), QString("Budget* [localhost]"));
    // Only the answer to a save tells the window that the text is stored.
    QCOMPARE(m_session.server().requests().size(), std::size_t(0));
}

// Each row: how deeply the body's tables nest. A body within the bound is
// shown exactly as a plain document reads it, so it is saved as before; one
// nested thirty deep, which would take hours to lay out, is shown with its
// tables flattened to the bound and its text whole.
void TestDocumentEditorView::nestingIsBoundedBeforeLayout_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("shownDepth");

    QTest::newRow("at the bound") << bodygate::MaximumTableDepth << bodygate::MaximumTableDepth;
    QTest::newRow("thirty deep") << 30 << bodygate::MaximumTableDepth;
}

void TestDocumentEditorView::nestingIsBoundedBeforeLayout()
{
    QFETCH(int, depth);
    QFETCH(int, shownDepth);

    QString const body = testsupport::NestedTables(depth, "Deepest words");
    DocumentEditorView* const window = openWindow(document(All, UserId, body.toStdString()));
    QVERIFY(window);
    QVERIFY(testsupport::WaitForBodyForm(editor(window)));
    QTextDocument const* const shown = editor(window)->document();
    QVERIFY(shown->toPlainText().contains("Deepest words"));
    QCOMPARE(testsupport::TableDepth(*shown), shownDepth);
    QVERIFY(!shown->isModified());
    if (depth <= bodygate::MaximumTableDepth) {
        QTextDocument plain;
        plain.setDefaultFont(shown->defaultFont());
        plain.setHtml(body);
        QCOMPARE(shown->toHtml("utf-8"), plain.toHtml("utf-8"));
    }
}

// Each row: the descriptor's permission bits, the document's owner, whether
// the body is one shown as its text only, and what the window then allows.
// A body shown as its text only is only read, whatever the key allows.
void TestDocumentEditorView::permissionsSwitchTheWindow_data()
{
    QTest::addColumn<std::uint32_t>("permissions");
    QTest::addColumn<std::uint32_t>("owner");
    QTest::addColumn<bool>("textOnly");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<bool>("editorVisible");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("interaction");
    QTest::addColumn<bool>("toolBars");
    QTest::addColumn<bool>("attachments");
    QTest::addColumn<bool>("revisions");

    QStringList const editing{"Save", "Undo", "Find...", "Replace...", "Bold", "Line", "Check Spelling..."};
    int const editable = Qt::TextEditorInteraction;
    QTest::newRow("nothing") << 0u << UserId << false << QStringList{"Options..."} << false << true
                             << int(Qt::NoTextInteraction) << false << false << true;
    QTest::newRow("update without view") << Update << UserId << false << QStringList{"Options..."} << false << true
                                         << int(Qt::NoTextInteraction) << false << false << true;
    QTest::newRow("view") << View << UserId << false << QStringList{"Find...", "Options..."} << true << true
                          << int(Qt::NoTextInteraction) << false << true << true;
    QTest::newRow("view and copy") << (View | Copy) << UserId << false
                                   << QStringList{"Copy", "Select All", "Find...", "Options..."} << true << true
                                   << int(Qt::TextSelectableByMouse) << false << true << true;
    QTest::newRow("view and update") << (View | Update) << UserId << false << (editing + QStringList{"Options..."})
                                     << true << false << editable << true << true << true;
    QTest::newRow("update and copy") << (View | Update | Copy) << UserId << false
                                     << QStringList{"Save",      "Undo",       "Cut",  "Copy", "Select All",
                                                    "Find...",   "Replace...", "Bold", "Line", "Check Spelling...",
                                                    "Options..."}
                                     << true << false << editable << true << true << true;
    QTest::newRow("update and paste") << (View | Update | Paste) << UserId << false
                                      << QStringList{"Save",       "Undo", "Paste", "Find...",
                                                     "Replace...", "Bold", "Line",  "Check Spelling...",
                                                     "Options..."}
                                      << true << false << editable << true << true << true;
    QTest::newRow("paste without update") << (View | Paste) << UserId << false << QStringList{"Find...", "Options..."}
                                          << true << true << int(Qt::NoTextInteraction) << false << true << true;
    QTest::newRow("exports and print") << (View | ExportText | ExportPdf | Print) << UserId << false
                                       << QStringList{"Find...",  "Export to Text File...", "Export to PDF File...",
                                                      "Print...", "Print Preview...",       "Options..."}
                                       << true << true << int(Qt::NoTextInteraction) << false << true << true;
    QTest::newRow("exports without view")
        << (ExportText | ExportPdf | Print | Copy) << UserId << false << QStringList{"Options..."} << false << true
        << int(Qt::NoTextInteraction) << false << false << true;
    QTest::newRow("everything") << All << UserId << false << QStringList(SwitchedActions, std::end(SwitchedActions))
                                << true << false << editable << true << true << true;
    QTest::newRow("everything, body shown as text only")
        << All << UserId << true
        << QStringList{"Copy",     "Select All",       "Find...",   "Export to Text File...", "Export to PDF File...",
                       "Print...", "Print Preview...", "Options..."}
        << true << true << int(Qt::TextSelectableByMouse) << false << true << true;
    QTest::newRow("view and update, body shown as text only")
        << (View | Update) << UserId << true << QStringList{"Find...", "Options..."} << true << true
        << int(Qt::NoTextInteraction) << false << true << true;
    QStringList everythingButOptions(SwitchedActions, std::end(SwitchedActions));
    everythingButOptions.removeAll("Options...");
    QTest::newRow("another user's document")
        << All << OtherUserId << false << everythingButOptions << true << false << editable << true << true << false;
}

void TestDocumentEditorView::permissionsSwitchTheWindow()
{
    QFETCH(std::uint32_t, permissions);
    QFETCH(std::uint32_t, owner);
    QFETCH(bool, textOnly);
    QFETCH(QStringList, enabled);
    QFETCH(bool, editorVisible);
    QFETCH(bool, readOnly);
    QFETCH(int, interaction);
    QFETCH(bool, toolBars);
    QFETCH(bool, attachments);
    QFETCH(bool, revisions);

    std::string const body = textOnly ? testsupport::OverBudgetBody("Hello world").toStdString() : "<p>Hello world</p>";
    DocumentEditorView* const window = openWindow(document(permissions, owner, body));
    QVERIFY(window);
    QCOMPARE(testsupport::ShowsTextOnlyNotice(editor(window)), textOnly);
    QCOMPARE(enabledActions(window), enabled);
    // Table actions wait for the text cursor to enter a table.
    QVERIFY(!windowAction(window, "Insert Row")->isEnabled());
    QVERIFY(!windowAction(window, "Delete Column")->isEnabled());
    QCOMPARE(editor(window)->isVisible(), editorVisible);
    QCOMPARE(editor(window)->isReadOnly(), readOnly);
    QCOMPARE(int(editor(window)->textInteractionFlags()), interaction);

    // The standard and formatting tool bars show by default, the icon tool
    // bar does not.
    auto* const standard = window->findChild<QToolBar*>("StandardToolBar");
    QVERIFY(standard);
    QCOMPARE(standard->isEnabled(), toolBars);
    QCOMPARE(standard->isVisible(), toolBars);
    QList<QToolBar*> const all = window->findChildren<QToolBar*>();
    int visibleToolBars = 0;
    for (QToolBar const* toolBar : all) {
        QCOMPARE(toolBar->isEnabled(), toolBars);
        visibleToolBars += toolBar->isVisible() ? 1 : 0;
    }
    QCOMPARE(visibleToolBars, toolBars ? 2 : 0);

    auto* const urlDock = window->findChild<UrlDockWidget*>();
    QVERIFY(urlDock);
    QCOMPARE(urlDock->toggleViewAction()->isEnabled(), attachments);
    QVERIFY(!urlDock->isVisible());
    QDockWidget* const revisionDock = revisionHistory(window);
    QVERIFY(revisionDock);
    QCOMPARE(revisionDock->toggleViewAction()->isEnabled(), revisions);
    QVERIFY(!revisionDock->isVisible());
}

// Each row: what the window went through before. A body shown as its text
// only is never saved over the stored one, whatever changed the text shown:
// nothing is sent and nothing asked, also once the revision history has
// handed the window back. Its web pages, stored apart, may still change.
void TestDocumentEditorView::textOnlyBodyIsNeverSaved_data()
{
    QTest::addColumn<bool>("throughHistory");

    QTest::newRow("as opened") << false;
    QTest::newRow("after the revision history") << true;
}

void TestDocumentEditorView::textOnlyBodyIsNeverSaved()
{
    QFETCH(bool, throughHistory);

    QPointer<DocumentEditorView> window =
        openWindow(document(All, UserId, testsupport::OverBudgetBody("Hello world").toStdString()));
    QVERIFY(window);
    if (throughHistory) {
        revisionHistory(window)->toggleViewAction()->trigger();
        QVERIFY(revisionHistory(window)->isVisible());
        revisionHistory(window)->toggleViewAction()->trigger();
        QVERIFY(!revisionHistory(window)->isVisible());
    }
    DocumentEditor* const shown = editor(window);
    QVERIFY(shown->toPlainText().startsWith("Hello world lorem ipsum"));
    QVERIFY(testsupport::ShowsTextOnlyNotice(shown));
    QVERIFY(shown->isReadOnly());
    QVERIFY(!windowAction(window, "Save")->isEnabled());
    QVERIFY(window->findChild<QToolButton*>("addButton")->isEnabled());

    QTextCursor cursor(shown->document());
    cursor.insertText("changed ");
    QVERIFY(shown->document()->isModified());
    QString question;
    auto const asked = answerNextModal<QMessageBox>([&](QMessageBox* box) {
        question = box->text();
        box->button(QMessageBox::Discard)->click();
    });
    windowAction(window, "Save")->trigger();
    window->saveDocument();
    QVERIFY(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    QCOMPARE(question, QString());
    QCOMPARE(m_session.requestsOf(common::UpdateDocumentOp).size(), std::size_t(0));
}

// Each row: the key's rights, the document's owner, the body and whether
// the body is shown as its text only. No body is laid out within the limit
// of a body shown at once here, so that the table, measured, comes back as
// its text only as surely as the body far over the estimate, which is never
// measured. The line offers the formatting only to a user who may update
// the document: shown formatted, it is his to edit.
void TestDocumentEditorView::formattingIsOfferedWithTheUpdateRight_data()
{
    QTest::addColumn<std::uint32_t>("permissions");
    QTest::addColumn<std::uint32_t>("owner");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("textOnly");
    QTest::addColumn<bool>("offered");

    QString const overEstimate = testsupport::OverBudgetBody("Hello world");
    QString const table = QString::fromStdString(EditorWrittenTable(50));
    QTest::newRow("own document, far over the estimate") << All << UserId << overEstimate << true << true;
    QTest::newRow("own document, over the limit") << All << UserId << table << true << true;
    QTest::newRow("another user's document, update right") << (View | Update) << OtherUserId << table << true << true;
    QTest::newRow("view and copy, far over the estimate") << (View | Copy) << UserId << overEstimate << true << false;
    QTest::newRow("view and copy, over the limit") << (View | Copy) << UserId << table << true << false;
    QTest::newRow("cheap body") << All << UserId << "<p>Hello world</p>" << false << false;
}

void TestDocumentEditorView::formattingIsOfferedWithTheUpdateRight()
{
    QFETCH(std::uint32_t, permissions);
    QFETCH(std::uint32_t, owner);
    QFETCH(QString, body);
    QFETCH(bool, textOnly);
    QFETCH(bool, offered);

    bodygate::BodyGate::Instance().setTimeScale(0);
    DocumentEditorView* const window = openWindow(document(permissions, owner, body.toStdString()));
    QVERIFY(window);
    DocumentEditor* const shown = editor(window);
    QVERIFY(testsupport::WaitForBodyForm(shown));
    QCOMPARE(testsupport::ShowsTextOnlyNotice(shown), textOnly);
    QCOMPARE(shown->isReadOnly(), textOnly || !(permissions & Update));
    QCOMPARE(windowAction(window, "Save")->isEnabled(), !textOnly && (permissions & Update) != 0);
    QPushButton const* const button = shown->findChild<QPushButton*>("showFormattingButton");
    QVERIFY(button);
    QCOMPARE(button->isVisible(), offered);
}

// A document the editor itself wrote, over the limit of a body shown at
// once, opens read-only as its text; the button measures it again under
// the longer limit, with a modal busy dialog, and shows it formatted: the
// user edits it and saves it with its formatting, table and all.
void TestDocumentEditorView::formattingShownOnRequestIsEditedAndSaved()
{
    int const rows = 200;
    bodygate::BodyGate::Instance().setTimeScale(0);
    DocumentEditorView* const window = openWindow(document(All, UserId, EditorWrittenTable(rows)));
    QVERIFY(window);
    DocumentEditor* const shown = editor(window);
    QVERIFY(testsupport::WaitForBodyForm(shown));
    QVERIFY(testsupport::ShowsTextOnlyNotice(shown));
    QVERIFY(shown->toPlainText().startsWith("Rows below"));
    QVERIFY(shown->toPlainText().contains("r199c9"));
    QCOMPARE(TableRows(*shown->document()), 0);
    QVERIFY(shown->isReadOnly());
    QVERIFY(!windowAction(window, "Save")->isEnabled());
    QVERIFY(!windowAction(window, "Bold")->isEnabled());
    QPushButton* const button = shown->findChild<QPushButton*>("showFormattingButton");
    QVERIFY(button && button->isVisible());

    // The measurement the user asked for has all the time a loaded machine
    // needs.
    bodygate::BodyGate::Instance().setTimeScale(10);
    QString measuring;
    bool modal = false;
    auto const waiting = answerNextModal<QProgressDialog>([&](QProgressDialog* dialog) {
        measuring = dialog->objectName();
        modal = dialog->isModal();
        QPointer<QProgressDialog> const open(dialog);
        QVERIFY(QTest::qWaitFor([&open] { return !open || !open->isVisible(); }, 600000));
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!waiting->isActive());
    QCOMPARE(measuring, QString("measuringDialog"));
    QVERIFY(modal);

    auto const* const form = qobject_cast<TextDocument const*>(shown->document());
    QVERIFY(form);
    QCOMPARE(form->form(), TextDocument::BodyForm::Formatted);
    QVERIFY(!testsupport::ShowsTextOnlyNotice(shown));
    QCOMPARE(TableRows(*shown->document()), rows);
    QVERIFY(!shown->isReadOnly());
    QVERIFY(windowAction(window, "Save")->isEnabled());
    QVERIFY(windowAction(window, "Bold")->isEnabled());
    QVERIFY(!shown->document()->isModified());

    type(window, "!");
    QVERIFY(shown->document()->isModified());
    QCOMPARE(window->windowTitle(), QString("Budget* [localhost]"));
    windowAction(window, "Save")->trigger();

    std::vector<testserver::RecordedRequest> const sent = m_session.requestsOf(common::UpdateDocumentOp);
    QCOMPARE(sent.size(), std::size_t(1));
    UpdateDocumentRequest request;
    QVERIFY(request.ParseFromString(sent[0].body));
    QString const saved = QString::fromStdString(request.document().document_body());
    QCOMPARE(saved, shown->document()->toHtml("utf-8"));
    QTextDocument stored;
    stored.setHtml(saved);
    QCOMPARE(TableRows(stored), rows);
    QVERIFY(stored.toPlainText().endsWith("!"));
    QVERIFY(!shown->document()->isModified());
}

void TestDocumentEditorView::editableBodyIsBoundedForWhatAnEditCosts_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<double>("editLimitOfLayout");
    QTest::addColumn<bool>("editable");

    // The limit of an edit is a part of what the probe took to lay the same
    // body out, and the gate's other limits scale with it (a body shown at
    // once may take forty times an edit's limit: six times the layout, or
    // more), so that the verdicts are the same on any machine. Where Qt lays
    // out again at each key, and shapes again at each blink, the whole
    // paragraph, or the whole table, that takes most of the body's layout,
    // an edit costs several times a seventh of it.
    QString const words = QStringLiteral("lorem ipsum dolor sit amet ");
    QTest::newRow("a paragraph of 500,000 characters of words")
        << "<p>" + words.repeated(500000 / words.size()) + "</p>" << 1.0 / 7 << false;
    QTest::newRow("an unbroken run of 50,000 letters") << "<p>" + QString(50000, 'W') + "</p>" << 1.0 / 7 << false;
    QTest::newRow("a table of 10,000 rows of two short cells")
        << "<table>" + QStringLiteral("<tr><td>a b</td><td>c d</td></tr>").repeated(10000) + "</table>" << 1.0 / 7
        << false;
    // As long as the paragraph, in paragraphs of a few lines each: an edit
    // lays one out again.
    QTest::newRow("500,000 characters of words in short paragraphs")
        << ("<p>" + words.repeated(20) + "</p>").repeated(500000 / (20 * words.size())) << 0.25 << true;
    // A key in a table lays all of it out again, about its whole layout.
    QTest::newRow("a table of 50 rows of ten cells") << QString::fromStdString(EditorWrittenTable(50)) << 4.0 << true;
}

// A body laid out formatted for a user who may edit it is bounded for what
// an edit costs as well as for what showing it costs: a body whose edits
// would hold the window opens as a body over the limits does, as its text
// under a line saying that it would be too slow to edit, read-only, and Show
// Formatting refuses it with a warning saying why; a window that only
// shows the same body shows it formatted, and an ordinary body stays
// editable.
void TestDocumentEditorView::editableBodyIsBoundedForWhatAnEditCosts()
{
    QFETCH(QString, body);
    QFETCH(double, editLimitOfLayout);
    QFETCH(bool, editable);

    // What the probe takes to lay the body out to be read, the second time:
    // the first also pays for the memory the probe first takes from the
    // system for a body this size (for the long paragraph, as much again as
    // its layout), which the edits measured after it no longer pay.
    layoutprobe::LayoutRequest read;
    read.textWidth = 600;
    read.viewportHeight = 400;
    read.html = body;
    bodygate::BodyGate& gate = bodygate::BodyGate::Instance();
    double layoutMilliseconds = 0;
    for (int reading = 0; reading < 2; ++reading) {
        gate.forget();
        std::unique_ptr<bodygate::BodyCheck> const reference = gate.check(read, bodygate::BodyGate::ShowingTimeLimit);
        QSignalSpy referenceDecided(reference.get(), &bodygate::BodyCheck::decided);
        QVERIFY(reference->outcome() != bodygate::Outcome::Pending || referenceDecided.wait(600000));
        QCOMPARE(reference->outcome(), bodygate::Outcome::Formatted);
        layoutMilliseconds = reference->layoutMilliseconds();
    }
    gate.setTimeScale(editLimitOfLayout * layoutMilliseconds / double(bodygate::BodyGate::EditingTimeLimit.count()));

    DocumentEditorView* const reader = openWindow(document(View | Copy, UserId, body.toStdString()));
    QVERIFY(reader);
    QVERIFY(testsupport::WaitForBodyForm(editor(reader), 600000));
    auto const* const shown = qobject_cast<TextDocument const*>(editor(reader)->document());
    QCOMPARE(shown->form(), TextDocument::BodyForm::Formatted);
    QVERIFY(editor(reader)->isReadOnly());
    delete reader;

    DocumentEditorView* const window = openWindow(document(All, UserId, body.toStdString()));
    QVERIFY(window);
    DocumentEditor* const edited = editor(window);
    QVERIFY(testsupport::WaitForBodyForm(edited, 600000));
    auto const* const form = qobject_cast<TextDocument const*>(edited->document());
    QCOMPARE(form->form(), editable ? TextDocument::BodyForm::Formatted : TextDocument::BodyForm::TextOnly);
    QCOMPARE(testsupport::ShowsTextOnlyNotice(edited), !editable);
    QCOMPARE(edited->isReadOnly(), !editable);
    QCOMPARE(windowAction(window, "Save")->isEnabled(), editable);
    QCOMPARE(windowAction(window, "Bold")->isEnabled(), editable);
    if (editable) {
        type(window, "!");
        QVERIFY(edited->document()->isModified());
        return;
    }
    QCOMPARE(edited->findChild<QLabel*>("textOnlyLine")->text(),
             QString("With its formatting, this text would be too slow to edit: each key and each blink of the cursor "
                     "would lay it out again. Only its text is shown."));
    QPushButton* const button = edited->findChild<QPushButton*>("showFormattingButton");
    QVERIFY(button && button->isVisible());
    // Known too costly to edit, under any limit of its layout: refused at
    // once, without measuring it again.
    QString warning;
    auto const warned = answerNextModal<QMessageBox>([&warning](QMessageBox* box) {
        warning = box->text();
        box->accept();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!warned->isActive());
    QCOMPARE(warning,
             QString("With its formatting, this text would be too slow to edit: each key and each blink of "
                     "the cursor would lay it out again. Only its text is shown."));
    QCOMPARE(form->form(), TextDocument::BodyForm::TextOnly);
    QVERIFY(edited->isReadOnly());
    QVERIFY(!windowAction(window, "Save")->isEnabled());
}

// The revision history may open while the document's body is still being
// measured, and show its revisions in the same editor: back from it, the
// document is shown formatted all the same, and editable.
void TestDocumentEditorView::bodyMeasuredAsTheHistoryOpensIsEditableAfterIt()
{
    DocumentEditorView* const window = openWindow(document(All, UserId, EditorWrittenTable(3)));
    QVERIFY(window);
    DocumentEditor* const shown = editor(window);
    auto const* const form = qobject_cast<TextDocument const*>(shown->document());
    QVERIFY(form);
    QCOMPARE(form->form(), TextDocument::BodyForm::Pending);
    revisionHistory(window)->toggleViewAction()->trigger();
    QVERIFY(revisionHistory(window)->isVisible());
    revisionHistory(window)->toggleViewAction()->trigger();
    QVERIFY(!revisionHistory(window)->isVisible());

    QVERIFY(shown->document() == form);
    QVERIFY(testsupport::WaitForBodyForm(shown));
    QCOMPARE(form->form(), TextDocument::BodyForm::Formatted);
    QCOMPARE(TableRows(*form), 3);
    QVERIFY(!testsupport::ShowsTextOnlyNotice(shown));
    QVERIFY(!shown->isReadOnly());
    QVERIFY(windowAction(window, "Save")->isEnabled());
}

// Back from the revision history, the document's body keeps the width it
// was measured at, and is measured again at a new one; a PDF export of it
// is measured on its pages.
void TestDocumentEditorView::measuredBodyKeepsItsMeasurementAcrossTheHistory()
{
    DocumentEditorView* const window = openWindow(document(All, UserId, EditorWrittenTable(3)));
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    DocumentEditor* const shown = editor(window);
    QVERIFY(testsupport::WaitForBodyForm(shown));
    QCOMPARE(shown->lineWrapMode(), QTextEdit::FixedPixelWidth);
    int const measured = shown->lineWrapColumnOrWidth();
    QCOMPARE(shown->document()->textWidth(), qreal(measured));

    revisionHistory(window)->toggleViewAction()->trigger();
    QVERIFY(revisionHistory(window)->isVisible());
    revisionHistory(window)->toggleViewAction()->trigger();
    QVERIFY(!revisionHistory(window)->isVisible());
    QCOMPARE(shown->lineWrapMode(), QTextEdit::FixedPixelWidth);
    QCOMPARE(shown->lineWrapColumnOrWidth(), measured);
    QCOMPARE(shown->document()->textWidth(), qreal(measured));

    window->resize(window->width() + 200, window->height());
    QTRY_VERIFY_WITH_TIMEOUT(shown->document()->textWidth() > measured, 60000);
    QCOMPARE(shown->lineWrapColumnOrWidth(), qRound(shown->document()->textWidth()));

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QString const path = directory.filePath("revised.pdf");
    int measuring = 0;
    ModalAnswer const measuringAnswer(
        [](QWidget* dialog) { return dialog->objectName() == QLatin1String("measuringDialog"); },
        [&measuring](QWidget* dialog) {
            ++measuring;
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 120000);
        },
        ModalAnswer::Repeat::EveryWindow);
    // The dialog of the export's progress closes by itself once its pages
    // are written.
    ModalAnswer const progressAnswer(
        [](QWidget* dialog) { return dialog->objectName() == QLatin1String("printProgressDialog"); },
        [](QWidget* dialog) { QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 120000); },
        ModalAnswer::Repeat::EveryWindow);
    auto const saving = answerNextModal<QFileDialog>([&](QFileDialog* dialog) {
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    windowAction(window, "Export to PDF File...")->trigger();
    QCOMPARE(measuring, 1);
    QVERIFY(QFileInfo(path).size() > 0);
}

// A body within the budget is shown without the line and saved as a plain
// document reads it; a body the editor wrote comes back as it was written.
void TestDocumentEditorView::bodyWithinTheBudgetIsSavedAsShown_data()
{
    // A stored body without its character set is read as Latin-1.
    testsupport::AddBodiesSavedAsShown("world");
}

void TestDocumentEditorView::bodyWithinTheBudgetIsSavedAsShown()
{
    QFETCH(QString, body);
    QFETCH(QString, saved);

    DocumentEditorView* const window = openWindow(document(View | Update, UserId, body.toStdString()));
    QVERIFY(window);
    QVERIFY(testsupport::WaitForBodyForm(editor(window)));
    QVERIFY(!testsupport::ShowsTextOnlyNotice(editor(window)));
    QVERIFY(!editor(window)->isReadOnly());
    // An edit undone by hand leaves the text as it was, but modified.
    type(window, "!");
    QTest::keyClick(editor(window), Qt::Key_Backspace);
    QVERIFY(editor(window)->document()->isModified());
    windowAction(window, "Save")->trigger();

    std::vector<testserver::RecordedRequest> const sent = m_session.requestsOf(common::UpdateDocumentOp);
    QCOMPARE(sent.size(), std::size_t(1));
    UpdateDocumentRequest request;
    QVERIFY(request.ParseFromString(sent[0].body));
    QCOMPARE(QString::fromStdString(request.document().document_body()), saved);
}

void TestDocumentEditorView::printToFileNeedsThePdfRight_data()
{
    QTest::addColumn<std::uint32_t>("permissions");
    QTest::addColumn<bool>("printToFile");

    QTest::newRow("print only") << (View | Print) << false;
    QTest::newRow("print and PDF export") << (View | Print | ExportPdf) << true;
}

void TestDocumentEditorView::printToFileNeedsThePdfRight()
{
    QFETCH(std::uint32_t, permissions);
    QFETCH(bool, printToFile);

    DocumentEditorView* const window = openWindow(document(permissions));
    QVERIFY(window);
    bool seen = false;
    bool offered = !printToFile;
    auto const answering = answerNextModal<QPrintDialog>([&](QPrintDialog* dialog) {
        seen = true;
        offered = dialog->testOption(QAbstractPrintDialog::PrintToFile);
        dialog->reject();
    });
    windowAction(window, "Print...")->trigger();
    QVERIFY(seen);
    QCOMPARE(offered, printToFile);
    QVERIFY(auditEvents().empty());
}

void TestDocumentEditorView::saveSendsTheEditedDocument()
{
    DocumentEditorView* const window = openWindow(document(View | Update));
    QVERIFY(window);
    type(window, " and more ü");
    QByteArray const html = editor(window)->document()->toHtml("utf-8").toUtf8();
    QVERIFY(html.contains("charset=utf-8"));

    windowAction(window, "Save")->trigger();

    std::vector<testserver::RecordedRequest> const sent = m_session.requestsOf(common::UpdateDocumentOp);
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent[0].header.minorOpcode, std::uint32_t(common::NoOp));
    UpdateDocumentRequest request;
    QVERIFY(request.ParseFromString(sent[0].body));
    Document expected;
    expected.set_document_id(DocumentId);
    expected.set_document_name("Budget");
    expected.set_document_body(html.toStdString());
    QCOMPARE(request.document().SerializeAsString(), expected.SerializeAsString());

    QVERIFY(!editor(window)->document()->isModified());
    QCOMPARE(window->windowTitle(), QString("Budget [localhost]"));
    QVERIFY(window->isVisible());
}

void TestDocumentEditorView::unmodifiedSaveSendsNothing()
{
    DocumentEditorView* const window = openWindow(document(View | Update));
    QVERIFY(window);
    QVERIFY(windowAction(window, "Save")->isEnabled());
    windowAction(window, "Save")->trigger();
    QVERIFY(QTest::qWaitFor([] { return false; }, 50) == false);
    QCOMPARE(m_session.server().requests().size(), std::size_t(0));
}

void TestDocumentEditorView::bodyLimit_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("typed");

    QTest::newRow("exactly 8 MiB") << DocumentEditorView::MaximumDocumentBytes << true << "b";
    QTest::newRow("one byte more") << DocumentEditorView::MaximumDocumentBytes + 1 << false << "b";
    // The limit is in bytes of UTF-8, not in characters. Each text keeps to
    // one script: lines that switch scripts take several times as long to
    // lay out.
    for (char const* typed : {"é€", "漢"}) {
        QTest::addRow("%s, exactly 8 MiB", typed) << DocumentEditorView::MaximumDocumentBytes << true << typed;
        QTest::addRow("%s, one byte more", typed) << DocumentEditorView::MaximumDocumentBytes + 1 << false << typed;
    }
}

void TestDocumentEditorView::bodyLimit()
{
    QFETCH(int, bytes);
    QFETCH(bool, sent);
    QFETCH(QString, typed);

    DocumentEditorView* const window = openWindow(document(View | Update, UserId, std::string()));
    QVERIFY(window);
    QTextDocument* const text = editor(window)->document();
    QVERIFY(FillHtmlShortBy(*text, bytes, typed));
    type(window, typed);
    QCOMPARE(HtmlBytes(*text), bytes);

    auto const box = answerNextMessageBox();
    windowAction(window, "Save")->trigger();

    QCOMPARE(m_session.requestsOf(common::UpdateDocumentOp).size(), std::size_t(sent ? 1 : 0));
    QCOMPARE(box->shown, !sent);
    QCOMPARE(text->isModified(), !sent);
    if (!sent) {
        QCOMPARE(box->text,
                 QString("The document contains 1 excess characters.<br />Please delete at least 1 characters."));
        QCOMPARE(box->title, QString());
    }
}

// Each row: the answer to the close question, the server's answer to the
// save, and whether the window then closes.
void TestDocumentEditorView::closeAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<std::uint32_t>("serverErcode");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("closed");

    QTest::newRow("save accepted") << int(QMessageBox::Save) << 1u << true << true;
    QTest::newRow("save refused") << int(QMessageBox::Save) << 2u << true << false;
    QTest::newRow("discard") << int(QMessageBox::Discard) << 1u << false << true;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << 1u << false << false;
    QTest::newRow("escape") << int(QMessageBox::Escape) << 1u << false << false;
}

void TestDocumentEditorView::closeAsksAboutUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(std::uint32_t, serverErcode);
    QFETCH(bool, saved);
    QFETCH(bool, closed);

    QPointer<DocumentEditorView> window = openWindow(document(View | Update));
    QVERIFY(window);
    type(window, "!");
    if (saved) {
        ScriptedReply reply;
        reply.majorErcode = serverErcode;
        m_session.server().queueReply(common::UpdateDocumentOp, reply);
    }

    // A refused save is told, once the question is answered.
    auto const told = answerNextMessageBox();
    QString text;
    QString title;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    auto const answering = answerNextModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        title = box->windowTitle();
        buttons = box->standardButtons();
        defaultButton = box->standardButton(box->defaultButton());
        if (answer == QMessageBox::Escape) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            box->button(QMessageBox::StandardButton(answer))->click();
        }
    });
    window->close();
    QTRY_VERIFY(!answering->isActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(text, QString("Do you want to save changes you made to Budget?"));
    QCOMPARE(title, QCoreApplication::applicationName());
    QCOMPARE(buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QCOMPARE(defaultButton, QMessageBox::Save);
    std::vector<testserver::RecordedRequest> const sent = m_session.requestsOf(common::UpdateDocumentOp);
    QCOMPARE(sent.size(), std::size_t(saved ? 1 : 0));
    if (saved) {
        QCOMPARE(sent[0].header.minorOpcode, std::uint32_t(common::CloseDocumentEditorOp));
    }
    QCOMPARE(window.isNull(), closed);
    QCOMPARE(told->shown, saved && !closed);
    if (told->shown) {
        QCOMPARE(told->title, QString("Server Change"));
        QCOMPARE(told->text, testsupport::RefusedChangeText());
        QVERIFY(told->hasParent);
    }
    if (!closed) {
        QVERIFY(editor(window)->document()->isModified());
        QCOMPARE(window->windowTitle(), QString("Budget* [localhost]"));
    }
}

// The revision view shows a text that is never modified; the edits made
// before it was opened are still the document's and still unsaved.
void TestDocumentEditorView::closeInRevisionViewAsksAboutTheDocument()
{
    QPointer<DocumentEditorView> window = openWindow(document(All));
    QVERIFY(window);
    type(window, "!");
    revisionHistory(window)->toggleViewAction()->trigger();
    QVERIFY(revisionHistory(window)->isVisible());
    QVERIFY(editor(window)->isReadOnly());
    QVERIFY(!windowAction(window, "Save")->isEnabled());
    QVERIFY(!editor(window)->document()->isModified());

    QString question;
    auto const answering = answerNextModal<QMessageBox>([&](QMessageBox* box) {
        question = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    window->close();
    QCOMPARE(question, QString("Do you want to save changes you made to Budget?"));
    QVERIFY(window);

    // Leaving the revision view brings the edits back, still unsaved.
    revisionHistory(window)->toggleViewAction()->trigger();
    QVERIFY(editor(window)->document()->isModified());
    QVERIFY(editor(window)->toPlainText().endsWith("!"));
    QVERIFY(windowAction(window, "Save")->isEnabled());
}

// An update of the same document that another window sent: only a rename or
// a move changes what this window holds, and none clears its modified flag.
void TestDocumentEditorView::updatesElsewhereKeepTheModifiedFlag_data()
{
    QTest::addColumn<int>("minorOpcode");
    QTest::addColumn<QString>("name");

    QTest::newRow("rename") << int(common::RenameDocumentOp) << "Forecast";
    QTest::newRow("move") << int(common::MoveDocumentOp) << "Budget";
    QTest::newRow("another window's save") << int(common::NoOp) << "Budget";
}

void TestDocumentEditorView::updatesElsewhereKeepTheModifiedFlag()
{
    QFETCH(int, minorOpcode);
    QFETCH(QString, name);

    DocumentEditorView* const window = openWindow(document(All));
    QVERIFY(window);
    type(window, "!");

    UpdateDocumentRequest elsewhere;
    *elsewhere.mutable_document() = document(All);
    elsewhere.mutable_document()->clear_document_body();
    elsewhere.mutable_document()->set_document_name(name.toStdString());
    m_session.window().send(common::UpdateDocumentOp, common::Opcode(minorOpcode), elsewhere);

    QVERIFY(editor(window)->document()->isModified());
    QCOMPARE(window->windowTitle(), name + "* [localhost]");
    QCOMPARE(window->findChild<UrlDockWidget*>()->windowTitle(), "URL Attachments for " + name);
    for (QDockWidget const* dock : window->findChildren<QDockWidget*>()) {
        QVERIFY(dock->windowTitle().endsWith(" for " + name));
    }

    m_session.server().clearRequests();
    windowAction(window, "Save")->trigger();
    std::vector<testserver::RecordedRequest> const sent = m_session.requestsOf(common::UpdateDocumentOp);
    QCOMPARE(sent.size(), std::size_t(1));
    UpdateDocumentRequest saved;
    QVERIFY(saved.ParseFromString(sent[0].body));
    QCOMPARE(QString::fromStdString(saved.document().document_name()), name);
    QVERIFY(!editor(window)->document()->isModified());
}

// Each row: how the user moves text, the audit event it makes and the count
// the event carries.
void TestDocumentEditorView::everyTransferIsAudited_data()
{
    QTest::addColumn<Trigger>("transfer");
    QTest::addColumn<int>("minorEvcode");
    QTest::addColumn<QString>("count");

    auto const selectFirst = [](DocumentEditor* widget, int length) {
        QTextCursor cursor = widget->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(length, QTextCursor::KeepAnchor);
        widget->setTextCursor(cursor);
    };
    QTest::newRow("copy") << Trigger([selectFirst](DocumentEditorView* window, DocumentEditor* widget) {
        selectFirst(widget, 10);
        windowAction(window, "Copy")->trigger();
    }) << int(common::CopyDocumentToClipboardEv)
                          << "out=10";
    QTest::newRow("cut is a copy") << Trigger([selectFirst](DocumentEditorView* window, DocumentEditor* widget) {
        selectFirst(widget, 10);
        windowAction(window, "Cut")->trigger();
    }) << int(common::CopyDocumentToClipboardEv)
                                   << "out=10";
    QTest::newRow("paste") << Trigger([](DocumentEditorView* window, DocumentEditor*) {
        QApplication::clipboard()->setText("pasted");
        windowAction(window, "Paste")->trigger();
    }) << int(common::PasteDocumentFromClipboardEv)
                           << "in=6";
    QTest::newRow("export to text") << Trigger(
        [](DocumentEditorView*, DocumentEditor* widget) { emit widget->exportBytesToTextFile(11); })
                                    << int(common::ExportDocumentToTextFileEv) << "out=11";
    QTest::newRow("export to PDF") << Trigger(
        [](DocumentEditorView*, DocumentEditor* widget) { emit widget->exportBytesToPdfFile(12); })
                                   << int(common::ExportDocumentToPdfFileEv) << "out=12";
    QTest::newRow("print") << Trigger([](DocumentEditorView*, DocumentEditor* widget) { emit widget->printBytes(13); })
                           << int(common::PrintDocumentEv) << "out=13";
}

void TestDocumentEditorView::everyTransferIsAudited()
{
    QFETCH(Trigger, transfer);
    QFETCH(int, minorEvcode);
    QFETCH(QString, count);

    DocumentEditorView* const window = openWindow(document(All));
    QVERIFY(window);
    transfer(window, editor(window));

    QCOMPARE(auditEvents().size(), std::size_t(1));
    QCOMPARE(int(auditEvents()[0].minor), minorEvcode);
    QString const record = QString::fromStdString(auditEvents()[0].text);
    QVERIFY2(record.contains(count), qPrintable(record));
    // The record names the document as it was opened.
    QVERIFY2(record.contains("Budget"), qPrintable(record));
    // Audit requests stay in the program.
    QCOMPARE(m_session.server().requests().size(), std::size_t(0));
}

// Each row: how the options dialog ends, the answer to the question whether
// to apply the options now, and whether the window asks for that.
void TestDocumentEditorView::savedOptionsAreAppliedOnRequest_data()
{
    QTest::addColumn<int>("dialogButton");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("requested");

    QTest::newRow("saved, applied now") << int(QDialogButtonBox::Save) << int(QMessageBox::Yes) << true;
    QTest::newRow("saved, applied later") << int(QDialogButtonBox::Save) << int(QMessageBox::No) << false;
    QTest::newRow("cancelled") << int(QDialogButtonBox::Cancel) << int(QMessageBox::Yes) << false;
}

void TestDocumentEditorView::savedOptionsAreAppliedOnRequest()
{
    QFETCH(int, dialogButton);
    QFETCH(int, answer);
    QFETCH(bool, requested);

    DocumentEditorView* const window = openWindow(document(All));
    QVERIFY(window);
    struct Request
    {
        common::Opcode majorOpcode;
        common::Opcode minorOpcode;
        std::string body;
    };
    std::vector<Request> requests;
    connect(window, &DocumentEditorView::deliverRequest, this,
            [&requests](common::Opcode major, common::Opcode minor, std::string const& body) {
                requests.push_back({major, minor, body});
            });
    QString question;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    auto const answering = answerNextModal<QMessageBox>([&](QMessageBox* box) {
        question = box->text();
        defaultButton = box->standardButton(box->defaultButton());
        box->button(QMessageBox::StandardButton(answer))->click();
    });
    auto const choosing = answerNextModal<DocumentEditorOptionsDialog>([&](DocumentEditorOptionsDialog* dialog) {
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::StandardButton(dialogButton))->click();
    });
    windowAction(window, "Options...")->trigger();

    QVERIFY(!choosing->isActive());
    if (dialogButton == QDialogButtonBox::Save) {
        QCOMPARE(question,
                 QString("You have successfully updated the options. Do you want to apply the updated "
                         "options immediately?"));
        QCOMPARE(defaultButton, QMessageBox::No);
    } else {
        QVERIFY(question.isEmpty());
    }
    QCOMPARE(requests.size(), std::size_t(requested ? 1 : 0));
    if (requested) {
        QCOMPARE(requests[0].majorOpcode, common::UpdateDocumentEditorOptionsOp);
        QCOMPARE(requests[0].minorOpcode, common::NoOp);
        QVERIFY(requests[0].body.empty());
    }
}

void TestDocumentEditorView::geometryOfLastClosedWindowIsRestored()
{
    DocumentEditorView* const first = openWindow(document(All));
    QVERIFY(first);
    first->setGeometry(QRect(QPoint(100, 120), QSize(700, 500)));
    QRect const closedAt = first->geometry();
    QVERIFY(first->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(openWindows<DocumentEditorView>().isEmpty());

    DocumentEditorView* const second = openWindow(document(All));
    QVERIFY(second);
    QCOMPARE(second->geometry(), closedAt);
}

void TestDocumentEditorView::optionsEventLaysOutOnlyOwnDocuments_data()
{
    QTest::addColumn<std::uint32_t>("owner");
    QTest::addColumn<int>("area");

    QTest::newRow("own document") << UserId << int(Qt::BottomToolBarArea);
    QTest::newRow("another user's document") << OtherUserId << int(Qt::TopToolBarArea);
}

void TestDocumentEditorView::optionsEventLaysOutOnlyOwnDocuments()
{
    QFETCH(std::uint32_t, owner);
    QFETCH(int, area);

    DocumentEditorView* const window = openWindow(document(All, owner));
    QVERIFY(window);
    auto* const standard = window->findChild<QToolBar*>("StandardToolBar");
    QCOMPARE(window->toolBarArea(standard), Qt::TopToolBarArea);
    TheSettings::instance()->setValue("DocumentEditor/Options/StandardToolBarArea", int(Qt::BottomToolBarArea));

    emit m_session.component()->findChild<ClockComponent*>()->deliverEvent(common::UpdateDocumentEditorOptionsEv, 1,
                                                                           std::string());
    QCOMPARE(int(window->toolBarArea(standard)), area);
    QVERIFY(standard->isVisible());
}

void TestDocumentEditorView::toolBarOutsideTheEdgesIsLeftOut_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("toolBarTitle");

    QTest::newRow("standard") << "StandardToolBarArea"
                              << "Standard";
    QTest::newRow("formatting") << "FormattingToolBarArea"
                                << "Formatting Toolbar";
}

void TestDocumentEditorView::toolBarOutsideTheEdgesIsLeftOut()
{
    QFETCH(QString, key);
    QFETCH(QString, toolBarTitle);

    TheSettings::instance()->setValue("DocumentEditor/Options/" + key, 3);
    DocumentEditorView* const window = openWindow(document(All));
    QVERIFY(window);
    for (QToolBar* toolBar : window->findChildren<QToolBar*>()) {
        bool const leftOut = toolBar->windowTitle() == toolBarTitle;
        QCOMPARE(window->toolBarArea(toolBar) == Qt::NoToolBarArea, leftOut);
        if (leftOut) {
            QVERIFY(!toolBar->isVisible());
        }
    }
}

// Each row: the answer to the close question when the session ends, and the
// server's answer to the save.
void TestDocumentEditorView::sessionEndClosesTheWindow_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<std::uint32_t>("serverErcode");
    QTest::addColumn<bool>("closed");

    QTest::newRow("save") << int(QMessageBox::Save) << 1u << true;
    QTest::newRow("discard") << int(QMessageBox::Discard) << 1u << true;
    QTest::newRow("save refused") << int(QMessageBox::Save) << 2u << false;
}

void TestDocumentEditorView::sessionEndClosesTheWindow()
{
    QFETCH(int, answer);
    QFETCH(std::uint32_t, serverErcode);
    QFETCH(bool, closed);

    using namespace boost::posix_time;
    ptime const opened = time_from_string("2026-03-02 10:00:00");
    KeyClock::setUniversalTime(opened);
    QPointer<DocumentEditorView> window = openWindow(document(All, UserId, "<p>Hello</p>", 180));
    QVERIFY(window);
    type(window, "!");
    if (answer == QMessageBox::Save) {
        ScriptedReply reply;
        reply.majorErcode = serverErcode;
        m_session.server().queueReply(common::UpdateDocumentOp, reply);
    }

    // Two minutes left: the tick only counts down.
    KeyClock::setUniversalTime(opened + seconds(60));
    tick();
    QVERIFY(window);
    QVERIFY(!editor(window)->isReadOnly());

    // The window closes on the clock's tick, while the bus delivers it: a
    // refused save is told in the status bar, not in a box.
    auto const boxed = answerNextMessageBox();
    QMessageBox::StandardButtons buttons;
    bool readOnlyWhenAsked = false;
    auto const answering = answerNextModal<QMessageBox>([&](QMessageBox* box) {
        buttons = box->standardButtons();
        readOnlyWhenAsked = editor(window)->isReadOnly();
        box->button(QMessageBox::StandardButton(answer))->click();
    });
    KeyClock::setUniversalTime(opened + seconds(121));
    tick();
    QTRY_VERIFY(!answering->isActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(buttons, QMessageBox::Save | QMessageBox::Discard);
    QVERIFY(readOnlyWhenAsked);
    QCOMPARE(window.isNull(), closed);
    QVERIFY(!boxed->shown);
    if (!closed) {
        QCOMPARE(window->statusBar()->currentMessage(), testsupport::RefusedChangeText());
        // An ended session keeps nothing open for editing.
        QVERIFY(editor(window)->isReadOnly());
        QVERIFY(!windowAction(window, "Save")->isEnabled());
        QVERIFY(!windowAction(window, "Paste")->isEnabled());
        QVERIFY(!window->findChild<QToolBar*>("StandardToolBar")->isEnabled());
    }
}

void TestDocumentEditorView::sessionEndRejectsOpenDialogFirst()
{
    using namespace boost::posix_time;
    ptime const opened = time_from_string("2026-03-02 10:00:00");
    KeyClock::setUniversalTime(opened);
    QPointer<DocumentEditorView> window = openWindow(document(All, UserId, "<p>Hello</p>", 120));
    QVERIFY(window);

    KeyClock::setUniversalTime(opened + seconds(90));
    bool stillOpenAfterTick = false;
    auto const finding = answerNextModal<FindDialog>([&](FindDialog*) {
        // The session ends while the find dialog runs: the dialog goes, the
        // window stays until the next tick.
        tick();
        stillOpenAfterTick = !window.isNull();
    });
    windowAction(window, "Find...")->trigger();
    QTRY_VERIFY(!finding->isActive());
    QVERIFY(stillOpenAfterTick);
    QVERIFY(window);
    QVERIFY(editor(window)->isReadOnly());

    tick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

QTEST_MAIN(TestDocumentEditorView)
#include "tst_documenteditorview.moc"
