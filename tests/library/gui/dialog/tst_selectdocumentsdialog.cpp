/*
 * Drives a SelectDocumentsDialog by clicks against a test server with scripted replies, and checks
 * the requests the server received as well as the lists, buttons and results the user sees. The
 * helpers build protobuf replies, init() puts up a logged-on server and a new dialog before each
 * test, and cleanup() takes them down. Many tests are written as short text steps that runStep()
 * turns into clicks. The replies do not depend on the SQL in a request, so filtering is checked on
 * the request text and display on the scripted data.
 */
#include "gui/dialog/selectdocumentsdialog.h"
#include "gui/dialog/selectdocumentswidget.h"
#include "gui/lib/itemdata.h"
#include "library/gui/dialog/pickertesting.h"
#include "resources/translations/translations.h"
#include "support/failedchange.h"
#include "support/modalboxcloser.h"

#include "selectdocumentreply.pb.h"
#include "selectdocumentrequest.pb.h"
#include "selectfolderreply.pb.h"
#include "selectfolderrequest.pb.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

using namespace pickertesting;

// QTest::addColumn and QFETCH carry the scripted reply in a QVariant, which needs the type known
// to Qt's meta-type system. The macro has to stand at global scope, outside the anonymous
// namespace.
Q_DECLARE_METATYPE(testserver::ScriptedReply)

namespace {

Folder MakeFolder(std::uint32_t id, char const* name)
{
    Folder folder;
    folder.set_folder_id(id);
    folder.set_folder_user_id(LoggedOnUserId);
    folder.set_folder_name(name);
    return folder;
}

Document MakeDocument(std::uint32_t id, char const* name)
{
    Document document;
    document.set_document_id(id);
    document.set_document_user_id(LoggedOnUserId);
    document.set_document_name(name);
    return document;
}

SelectFolderReply FoldersReply(std::vector<Folder> const& folders)
{
    SelectFolderReply reply;
    for (Folder const& folder : folders) {
        *reply.add_folder() = folder;
    }
    return reply;
}

// Keeps the order given. Callers that pass two documents put Rent before Gas but expect Gas first
// in the list, which exercises the sorting too.
SelectDocumentReply DocumentsReply(std::vector<Document> const& documents)
{
    SelectDocumentReply reply;
    for (Document const& document : documents) {
        *reply.add_document() = document;
    }
    return reply;
}

// Every listing shows the same three folders, so a walk can go anywhere.
const std::vector<Folder> Walkable{MakeFolder(7, "X"), MakeFolder(8, "Y"), MakeFolder(9, "Z")};

// The button states a step must leave: Include, Include All, Add, Add All,
// Remove, Remove All and the dialog's Ok.
using ButtonStates = QVector<bool>;

} // namespace

// QtTest runs the private slots: the _data slots feed rows to the test of the same name, and
// initTestCase, init and cleanup frame the tests. The accessors above look the widgets up afresh
// on each call, so they fit whichever dialog init() has just made.
class TestSelectDocumentsDialog : public QObject
{
    Q_OBJECT

private:
    QTranslator m_translator;
    // Declared in the order they are built. Members are destroyed in reverse, so the testers go
    // before the dialog and the dialog before the server.
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<SelectDocumentsDialog> m_dialog;
    std::unique_ptr<ModelTesters> m_modelTesters;

    // Finds a list by its place among the dialog's children: 0 folders, 1 unselected documents, 2
    // selected ones. Adding or reordering a QListWidget in the dialog shifts these numbers, and
    // at() asserts when the index is out of range.
    QListWidget* list(int index) const { return m_dialog->findChildren<QListWidget*>().at(index); }
    QListWidget* folders() const { return list(0); }
    QListWidget* unselected() const { return list(1); }
    QListWidget* selected() const { return list(2); }
    QPushButton* button(char const* text) const { return ButtonWithText<QPushButton>(*m_dialog, text); }
    QPushButton* okButton() const { return m_dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok); }
    // Matches enabled buttons only, so a null result means either a missing or a disabled button.
    // eachModeSetsItsButtons() uses this to show that the arrows stay enabled.
    QToolButton* arrow(Qt::ArrowType type) const
    {
        for (QToolButton* const toolButton : m_dialog->findChildren<QToolButton*>()) {
            if (toolButton->arrowType() == type && toolButton->isEnabled()) {
                return toolButton;
            }
        }
        return nullptr;
    }
    // Home is recognised by having no arrow, unlike Back and Forward. Another enabled tool button
    // without an arrow, placed earlier in the dialog, would be taken for it.
    QToolButton* homeButton() const
    {
        for (QToolButton* const toolButton : m_dialog->findChildren<QToolButton*>()) {
            if (toolButton->arrowType() == Qt::NoArrow && toolButton->isEnabled()) {
                return toolButton;
            }
        }
        return nullptr;
    }
    ButtonStates buttonStates() const
    {
        ButtonStates states;
        for (char const* const text : {"Include", "Include All", "Add", "Add All", "Remove", "Remove All"}) {
            states << button(text)->isEnabled();
        }
        return states << okButton()->isEnabled();
    }
    // The parent folder of each folder listing the server received.
    QStringList listedFolders() const
    {
        QStringList wheres;
        for (SelectFolderRequest const& request : Received<SelectFolderRequest>(*m_server, common::SelectFolderOp)) {
            // The parent id ends the where clause, so the part after the last space is enough:
            // "folder_user_id = 100001 AND folder_parent_id = 7" gives "7". This holds while the
            // parent condition stays last.
            wheres << QString::fromStdString(request.sql_clauses().where_clause(0)).section(' ', -1);
        }
        return wheres;
    }

    // Turns one text step into one user action. A prefix with a trailing space takes the rest of
    // the step as its argument, as in "open X". A step that matches no branch is taken as the
    // label of a push button, so "Include All" or "Remove" need no branch, and a misspelt step
    // ends up in the button lookup.
    void runStep(QString const& step)
    {
        const QString target = step.section(' ', 1);
        if (step == "init") {
            m_dialog->init();
        } else if (step.startsWith("open ")) {
            DoubleClickItem(folders(), target);
        } else if (step == "back") {
            Click(arrow(Qt::LeftArrow));
        } else if (step == "forward") {
            Click(arrow(Qt::RightArrow));
        } else if (step == "home") {
            Click(homeButton());
        } else if (step.startsWith("folder ")) {
            ClickItem(folders(), target);
        } else if (step.startsWith("unselected ")) {
            ClickItem(unselected(), target);
        } else if (step.startsWith("selected ")) {
            ClickItem(selected(), target);
        } else {
            Click(button(qPrintable(step)));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(translations::Install(m_translator));
        testserver::trustTestAuthority();
    }

    // Runs before each test and each data row. The standing folder reply has to be in place before
    // the dialog can list anything. The dialog's own init() is left to the tests, because some of
    // them first change the reply, add exclusions or check the untouched state.
    void init()
    {
        m_server = LogOnToTestServer();
        QVERIFY(m_server);
        m_server->setReply(common::SelectFolderOp, Succeeding(FoldersReply(Walkable)));
        m_dialog.reset(new SelectDocumentsDialog(nullptr));
        m_dialog->setUserId(LoggedOnUserId);
        m_modelTesters.reset(new ModelTesters(*m_dialog));
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    // Takes down in the reverse of init(), as the testers were built on the dialog.
    void cleanup()
    {
        m_modelTesters.reset();
        m_dialog.reset();
        m_server.reset();
    }

    void isLaidOutAsADialog()
    {
        QCOMPARE(m_dialog->windowTitle(), QString("Select Documents"));
        QVERIFY(m_dialog->minimumWidth() >= 800 && m_dialog->minimumHeight() >= 600);
        QCOMPARE(m_dialog->findChildren<QListWidget*>().size(), 3);
        for (QListWidget* const list : m_dialog->findChildren<QListWidget*>()) {
            QCOMPARE(list->selectionMode(), QAbstractItemView::MultiSelection);
            QVERIFY(list->isSortingEnabled());
        }
        QStringList headings;
        for (QLabel const* const label : m_dialog->findChildren<QLabel*>()) {
            headings << label->text();
        }
        QCOMPARE(headings, (QStringList{"Unselected documents:", "Selected documents:"}));
        QVERIFY(!okButton()->isEnabled());
        QCOMPARE(buttonStates(), (ButtonStates{false, false, false, false, false, false, false}));
    }

    // Follows one listing from request to display. The reply names Letters before Bills, yet Bills
    // with id 3 is expected in row 0, so the list does the sorting and the Folder message travels
    // with its item. User and parent share one where clause, with 0 as the parent of the top
    // level.
    void initListsTheTopLevelFoldersOfTheUser()
    {
        m_server->setReply(common::SelectFolderOp,
                           Succeeding(FoldersReply({MakeFolder(4, "Letters"), MakeFolder(3, "Bills")})));
        m_dialog->init();

        const std::vector<SelectFolderRequest> requests =
            Received<SelectFolderRequest>(*m_server, common::SelectFolderOp);
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(m_server->requests().at(0).header.minorOpcode, common::NoOp);
        SqlClauses const& clauses = requests.at(0).sql_clauses();
        QCOMPARE(clauses.where_clause_size(), 1);
        QCOMPARE(clauses.where_clause(0), std::string("folder_user_id = 100001 AND folder_parent_id = 0"));
        QCOMPARE(clauses.order_by_clause_size(), 1);
        QCOMPARE(clauses.order_by_clause(0), std::string("folder_name"));
        QCOMPARE(requests.at(0).table_name(0), std::string("vesk_folder"));

        QCOMPARE(Texts(folders()), (QStringList{"Bills", "Letters"}));
        QCOMPARE(folders()->item(0)->type(), int(FolderType));
        QCOMPARE(folders()->item(0)->data(FolderRole).value<Folder>().folder_id(), 3u);
        QCOMPARE(m_dialog->focusWidget(), folders());
        // Mode 2: the folders can all be included, nothing else yet.
        QCOMPARE(buttonStates(), (ButtonStates{false, true, false, false, false, false, false}));
    }

    // Each row pairs the steps with the parent ids the server should have seen: 7, 8 and 9 are X,
    // Y and Z, and 0 is the top. A step that does nothing shows up as an id that is not there.
    void walkingFollowsTheBackAndForwardStacks_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("listed");

        QTest::newRow("back at the top does nothing") << QStringList{"init", "back"} << QStringList{"0"};
        QTest::newRow("into X and Y, back, forward")
            << QStringList{"init", "open X", "open Y", "back", "forward"} << QStringList{"0", "7", "8", "7", "8"};
        // Going back from Y puts 8 on the forward stack, and opening Z does not clear it, so
        // forward then asks for 8. A web browser would have dropped the forward history at this
        // point.
        QTest::newRow("the forward stack survives a new walk")
            << QStringList{"init", "open X", "open Y", "back", "open Z", "forward"}
            << QStringList{"0", "7", "8", "7", "9", "8"};
        QTest::newRow("home forgets the walk")
            << QStringList{"init", "open X", "open Y", "back", "home", "forward", "back"}
            << QStringList{"0", "7", "8", "7", "0"};
        QTest::newRow("forward with nothing ahead does nothing")
            << QStringList{"init", "open X", "forward"} << QStringList{"0", "7"};
    }

    void walkingFollowsTheBackAndForwardStacks()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, listed);

        for (QString const& step : steps) {
            runStep(step);
        }
        QCOMPARE(listedFolders(), listed);
    }

    // With nothing excluded the NOT IN condition is left out altogether, as an empty NOT IN () is
    // not valid in standard SQL. Ids added as 5, 3, 70 must come out as 3, 5, 70, because the
    // clause is compared as one text.
    void includingAFolderAsksForItsDocuments_data()
    {
        QTest::addColumn<QList<unsigned>>("excluded");
        QTest::addColumn<QString>("where");

        QTest::newRow("nothing excluded")
            << QList<unsigned>{} << "(document_user_id = 100001) AND (document_folder_id = 8)";
        QTest::newRow("one excluded") << QList<unsigned>{5}
                                      << "(document_user_id = 100001) AND (document_folder_id = 8) AND "
                                         "(document_id NOT IN (5))";
        QTest::newRow("several excluded, in ascending order")
            << QList<unsigned>{5, 3, 70}
            << "(document_user_id = 100001) AND (document_folder_id = 8) AND (document_id NOT IN (3, 5, 70))";
    }

    // The reply is the same for each row, so the exclusion is judged by the request alone.
    // Afterwards Y must have left the folder list, while its documents stand in the unselected
    // list.
    void includingAFolderAsksForItsDocuments()
    {
        QFETCH(QList<unsigned>, excluded);
        QFETCH(QString, where);

        for (unsigned const id : excluded) {
            m_dialog->addExcludedDocument(id);
        }
        m_server->setReply(common::SelectDocumentOp,
                           Succeeding(DocumentsReply({MakeDocument(12, "Rent"), MakeDocument(11, "Gas")})));
        m_dialog->init();
        ClickItem(folders(), "Y");
        Click(button("Include"));

        const std::vector<SelectDocumentRequest> requests =
            Received<SelectDocumentRequest>(*m_server, common::SelectDocumentOp);
        QCOMPARE(requests.size(), std::size_t(1));
        SqlClauses const& clauses = requests.at(0).sql_clauses();
        QCOMPARE(clauses.where_clause_size(), 1);
        QCOMPARE(QString::fromStdString(clauses.where_clause(0)), where);
        QCOMPARE(clauses.order_by_clause(0), std::string("document_name"));
        QCOMPARE(requests.at(0).table_name(0), std::string("vesk_document"));
        QVERIFY(requests.at(0).document_columns().has_document_id());

        QCOMPARE(Texts(unselected()), (QStringList{"Gas", "Rent"}));
        QCOMPARE(Texts(folders()), (QStringList{"X", "Z"}));
        QCOMPARE(unselected()->item(0)->type(), int(DocumentType));
    }

    // The rows share one rule: Include, Add and Remove follow the picked items, the three All
    // buttons follow whether their list has anything left in it, and Ok follows the selected list.
    // Including Y, for instance, leaves X and Z, so Include All stays on; including all three
    // folders turns it off.
    void buttonsFollowTheModes_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<ButtonStates>("states");

        // Include, Include All, Add, Add All, Remove, Remove All, Ok.
        const QStringList opened{"init", "folder Y"};
        QTest::newRow("listing") << QStringList{"init"} << ButtonStates{false, true, false, false, false, false, false};
        QTest::newRow("a folder picked") << opened << ButtonStates{true, true, false, false, false, false, false};
        // The lists use MultiSelection, where a click toggles an item: the second click on Y
        // unpicks it and Include goes off again.
        QTest::newRow("the folder unpicked") << QStringList{"init", "folder Y", "folder Y"}
                                             << ButtonStates{false, true, false, false, false, false, false};
        QTest::newRow("included") << opened + QStringList{"Include"}
                                  << ButtonStates{false, true, false, true, false, false, false};
        QTest::newRow("all included") << QStringList{"init", "Include All"}
                                      << ButtonStates{false, false, false, true, false, false, false};
        QTest::newRow("a document picked") << opened + QStringList{"Include", "unselected Gas"}
                                           << ButtonStates{false, true, true, true, false, false, false};
        QTest::newRow("one added") << opened + QStringList{"Include", "unselected Gas", "Add"}
                                   << ButtonStates{false, true, false, true, false, true, true};
        QTest::newRow("all added") << opened + QStringList{"Include", "Add All"}
                                   << ButtonStates{false, true, false, false, false, true, true};
        QTest::newRow("a selected document picked") << opened + QStringList{"Include", "Add All", "selected Gas"}
                                                    << ButtonStates{false, true, false, false, true, true, true};
        // Both documents are selected, then Gas goes back. Gas makes Add All available, Rent keeps
        // Remove All and Ok on, and Remove goes off because the picked item has left the list.
        QTest::newRow("one removed, one left") << opened + QStringList{"Include", "Add All", "selected Gas", "Remove"}
                                               << ButtonStates{false, true, false, true, false, true, true};
        QTest::newRow("all removed") << opened + QStringList{"Include", "Add All", "Remove All"}
                                     << ButtonStates{false, true, false, true, false, false, false};
        QTest::newRow("a new listing keeps the selection")
            << opened + QStringList{"Include", "Add All", "open X"}
            << ButtonStates{false, true, false, false, false, true, true};
    }

    void buttonsFollowTheModes()
    {
        QFETCH(QStringList, steps);
        QFETCH(ButtonStates, states);

        m_server->setReply(common::SelectDocumentOp,
                           Succeeding(DocumentsReply({MakeDocument(12, "Rent"), MakeDocument(11, "Gas")})));
        for (QString const& step : steps) {
            runStep(step);
        }
        QCOMPARE(buttonStates(), states);
    }

    // There is one row for each mode from 0 to 14 and one word for each button: on, off, or a dash
    // where the mode is not expected to change it. Mode 4, for example, turns Include on and
    // leaves the other five as they were. Ok is not part of this table.
    void eachModeSetsItsButtons_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("buttons");

        // Include, Include All, Add, Add All, Remove, Remove All.
        QTest::newRow("0") << 0 << "off off off off off off";
        QTest::newRow("1") << 1 << "off off - - - -";
        QTest::newRow("2") << 2 << "- on off off - -";
        QTest::newRow("3") << 3 << "off - - - - -";
        QTest::newRow("4") << 4 << "on - - - - -";
        QTest::newRow("5") << 5 << "off - - - - -";
        QTest::newRow("6") << 6 << "off off - - - -";
        QTest::newRow("7") << 7 << "- - off off - -";
        QTest::newRow("8") << 8 << "- - off on - -";
        QTest::newRow("9") << 9 << "- - off - - -";
        QTest::newRow("10") << 10 << "- - on - - -";
        QTest::newRow("11") << 11 << "- - - - off off";
        QTest::newRow("12") << 12 << "- - - - - on";
        QTest::newRow("13") << 13 << "- - - - off -";
        QTest::newRow("14") << 14 << "- - - - on -";
    }

    // Emits the widget's setMode signal directly, so a mode is seen by itself and not mixed with
    // those that clicks would have set before. The button order must match the table's columns,
    // since the result is compared as one string.
    void eachModeSetsItsButtons()
    {
        QFETCH(int, mode);
        QFETCH(QString, buttons);

        SelectDocumentsWidget* const widget = m_dialog->findChild<SelectDocumentsWidget*>();
        QList<QAbstractButton*> pushButtons;
        for (char const* const text : {"Include", "Include All", "Add", "Add All", "Remove", "Remove All"}) {
            pushButtons << button(text);
        }
        QCOMPARE(ModeEffect(pushButtons, "enabled", [widget, mode] { emit widget->setMode(mode); }), buttons);
        // Back, Home and Forward are never disabled.
        QVERIFY(arrow(Qt::LeftArrow) && homeButton() && arrow(Qt::RightArrow));
    }

    // Include brings Gas and Rent, and Gas is added. Opening X then drops Rent, which came with
    // the previous listing, but keeps Gas, so a selection can be gathered from several folders.
    void aListingEmptiesTheUnselectedListButNotTheSelectedOne()
    {
        m_server->setReply(common::SelectDocumentOp,
                           Succeeding(DocumentsReply({MakeDocument(12, "Rent"), MakeDocument(11, "Gas")})));
        for (QString const& step : {"init", "folder Y", "Include", "unselected Gas", "Add", "open X"}) {
            runStep(step);
        }
        QCOMPARE(unselected()->count(), 0);
        QCOMPARE(Texts(selected()), QStringList{"Gas"});
    }

    // A duplicate could arise because Remove puts a document back in the unselected list and a
    // later Include brings the same one from the server. The home step is needed to get Y back,
    // since Include took it out of the folder list.
    void aDocumentIsNeverListedTwice()
    {
        // Include the folder, add Gas, go home, take Gas back and include
        // the folder again: Gas is in the unselected list once.
        m_server->setReply(common::SelectDocumentOp,
                           Succeeding(DocumentsReply({MakeDocument(12, "Rent"), MakeDocument(11, "Gas")})));
        for (QString const& step : {"init", "folder Y", "Include", "unselected Gas", "Add", "home", "selected Gas",
                                    "Remove", "folder Y", "Include"}) {
            runStep(step);
        }
        QCOMPARE(Texts(unselected()), (QStringList{"Gas", "Rent"}));
        QCOMPARE(selected()->count(), 0);

        // And a document that is selected is not offered again.
        for (QString const& step : {"unselected Rent", "Add", "home", "folder Y", "Include"}) {
            runStep(step);
        }
        QCOMPARE(Texts(unselected()), QStringList{"Gas"});
        QCOMPARE(Texts(selected()), QStringList{"Rent"});
    }

    // Document 40 goes straight into the selected list and no folder is included, so Remove cannot
    // depend on a listing the document came from.
    void aRemovedDocumentComesBackWhateverIsListed()
    {
        m_dialog->addDocument(MakeDocument(40, "Elsewhere"));
        m_dialog->init();
        ClickItem(selected(), "Elsewhere");
        Click(button("Remove"));
        QCOMPARE(Texts(unselected()), QStringList{"Elsewhere"});
        QCOMPARE(m_dialog->selectedDocuments().document_size(), 0);
    }

    // Sameness goes by id, not by name: the second 40 is refused although its name differs, while
    // 41 is taken although it shares the name of the first. Two accepted documents give two
    // setMode signals, so a refused one must emit none.
    void addDocumentRefusesADuplicate()
    {
        SelectDocumentsWidget* const widget = m_dialog->findChild<SelectDocumentsWidget*>();
        QSignalSpy modes(widget, &SelectDocumentsWidget::setMode);
        widget->addDocument(MakeDocument(40, "Letter"));
        widget->addDocument(MakeDocument(40, "Letter, renamed"));
        widget->addDocument(MakeDocument(41, "Letter"));

        QCOMPARE(modes.count(), 2);
        QCOMPARE(widget->selectedItems().size(), 2);
        QVERIFY(okButton()->isEnabled());
    }

    // Added as b, a, c with ids 40, 41, 42, the documents come out as 41, 40, 42: the order of the
    // sorted names, neither that of the calls nor that of the ids.
    void selectedDocumentsAreTheSelectedListInItsOrder()
    {
        m_dialog->addDocument(MakeDocument(40, "b"));
        m_dialog->addDocument(MakeDocument(41, "a"));
        m_dialog->addDocument(MakeDocument(42, "c"));

        const Documents documents = m_dialog->selectedDocuments();
        QCOMPARE(documents.document_size(), 3);
        QCOMPARE(documents.document(0).document_id(), 41u);
        QCOMPARE(documents.document(1).document_id(), 40u);
        QCOMPARE(documents.document(2).document_id(), 42u);

        Click(button("Remove All"));
        QCOMPARE(m_dialog->selectedDocuments().document_size(), 0);
        QVERIFY(!okButton()->isEnabled());
    }

    void okAcceptsTheDialog()
    {
        m_dialog->addDocument(MakeDocument(40, "Letter"));
        Click(okButton());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    }

    // The top and X ask for 0 and 7, and Reset asks for 0 once more. Back then leaves the count at
    // 3, which shows that its stack is empty.
    void resetListsTheTopLevelAgainAndKeepsTheSelection()
    {
        m_dialog->addDocument(MakeDocument(40, "Letter"));
        m_dialog->init();
        DoubleClickItem(folders(), "X");
        Click(m_dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Reset));
        QCOMPARE(listedFolders(), (QStringList{"0", "7", "0"}));
        QCOMPARE(Texts(selected()), QStringList{"Letter"});
        QVERIFY(okButton()->isEnabled());
        // The walk was forgotten.
        Click(arrow(Qt::LeftArrow));
        QCOMPARE(listedFolders().size(), 3);
    }

    // Builds its own dialog, as the fixture's already has a user id. Without one, init() must stop
    // before it sends a request and before it emits a mode.
    void withoutAUserNothingIsAsked()
    {
        SelectDocumentsDialog dialog(nullptr);
        SelectDocumentsWidget* const widget = dialog.findChild<SelectDocumentsWidget*>();
        QSignalSpy modes(widget, &SelectDocumentsWidget::setMode);
        dialog.init();
        QCOMPARE(m_server->requests().size(), std::size_t(0));
        QCOMPARE(modes.count(), 0);
    }

    void aFailedListingEmptiesTheListsAndWarns_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("the server refuses") << true;
        QTest::newRow("the connection breaks") << false;
    }

    // The steps leave X and Z in the folder list and Gas and Rent in the unselected list, so both
    // have something to lose when opening Z fails. Add All is expected to stay on, because mode 1
    // changes just the two include buttons.
    void aFailedListingEmptiesTheListsAndWarns()
    {
        QFETCH(bool, refused);

        m_server->setReply(common::SelectDocumentOp,
                           Succeeding(DocumentsReply({MakeDocument(12, "Rent"), MakeDocument(11, "Gas")})));
        for (QString const& step : {"init", "open X", "folder Y", "Include"}) {
            runStep(step);
        }
        if (refused) {
            m_server->setReply(common::SelectFolderOp, Failing(common::DatabaseEr));
        } else {
            m_server->setConnectionFault(testserver::ConnectionFault::CloseAfterHandshake);
        }
        ModalBoxCloser closer;
        // QtTest fails a test in which an announced message does not appear, so this also checks
        // that the failure is logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Look-up 33 failed"));
        DoubleClickItem(folders(), "Z");

        QCOMPARE(closer.texts(), QStringList{"The list could not be read from the server. Please try again."});
        QCOMPARE(folders()->count(), 0);
        QCOMPARE(unselected()->count(), 0);
        // Mode 1, and the failed folder was not pushed: Back lists the top.
        QCOMPARE(buttonStates(), (ButtonStates{false, false, false, true, false, false, false}));
        m_server->setConnectionFault(testserver::ConnectionFault::None);
        m_server->setReply(common::SelectFolderOp, Succeeding(FoldersReply(Walkable)));
        Click(arrow(Qt::LeftArrow));
        // The walk was the top, X and a failed Z. Had Z been recorded, Back would ask for X, id 7.
        // Looking at the last entry alone makes it unimportant whether the server recorded the
        // failed request.
        QCOMPARE(listedFolders().last(), QString("0"));
    }

    // The number is the zero-based place of the folder whose reply goes wrong, and so also the
    // count of good replies before it. The rows cover the first, middle and last of three folders,
    // each failing in a different way.
    void aFailedIncludeShowsNoneOfItsDocuments_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<testserver::ScriptedReply>("failure");

        testserver::ScriptedReply const none = testsupport::NoReply();
        testserver::ScriptedReply const brokenOff = testsupport::BrokenOffReply();
        QTest::newRow("the first folder without reply") << 0 << none;
        QTest::newRow("the second folder refused") << 1 << Failing(common::DatabaseEr);
        QTest::newRow("the last folder broken off after the header") << 2 << brokenOff;
    }

    // Including several folders in one click is one result: when one of them
    // cannot be read, no document of the others is shown and every folder
    // stays, so that a part never passes for the whole and the user can try
    // again; no later folder is asked for.
    void aFailedIncludeShowsNoneOfItsDocuments()
    {
        QFETCH(int, failing);
        QFETCH(testserver::ScriptedReply, failure);

        m_dialog->init();
        // Queued replies are used up in order. With failing = 1 the first folder gets Gas and the
        // second the failure; the third must not be asked for, hence the expected 1 + 1 = 2
        // requests.
        for (int folder = 0; folder < failing; ++folder) {
            m_server->queueReply(common::SelectDocumentOp, Succeeding(DocumentsReply({MakeDocument(11, "Gas")})));
        }
        m_server->queueReply(common::SelectDocumentOp, failure);
        ModalBoxCloser closer;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Look-up 31 failed"));
        Click(button("Include All"));

        QCOMPARE(Received<SelectDocumentRequest>(*m_server, common::SelectDocumentOp).size(), std::size_t(failing + 1));
        QCOMPARE(closer.texts(), QStringList{"The list could not be read from the server. Please try again."});
        QCOMPARE(Texts(folders()), (QStringList{"X", "Y", "Z"}));
        QCOMPARE(unselected()->count(), 0);
        QVERIFY(button("Include All")->isEnabled());

        // Every folder read: their documents once each, and no folder left.
        m_server->setReply(common::SelectDocumentOp,
                           Succeeding(DocumentsReply({MakeDocument(12, "Rent"), MakeDocument(11, "Gas")})));
        // The three folders each answer with Rent and Gas, six documents that must shrink to two
        // rows. The closer still holds one text afterwards, so this try raised no box.
        Click(button("Include All"));
        QCOMPARE(Texts(unselected()), (QStringList{"Gas", "Rent"}));
        QCOMPARE(folders()->count(), 0);
        QCOMPARE(closer.texts().size(), 1);
    }
};

// Supplies main() with an application object for the widgets. The .moc include after it is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSelectDocumentsDialog)
#include "tst_selectdocumentsdialog.moc"
