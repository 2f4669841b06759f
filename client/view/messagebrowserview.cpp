/*
 * Builds and runs the message browser window, tying the folder tree, the message list and the
 * chain reader to one another and to the request bus. User gestures reach the window as pane
 * signals and go out as serialized requests through sendRequest or sendChange; the window's own
 * signals carry changes back to the panes. A state machine fed by the same pane signals decides
 * which actions are enabled, except that saving also depends on the row last clicked. The static
 * active view marks the window whose request is being answered, and the click timer with its
 * remembered message turns a second click into opening.
 */
#include "view/messagebrowserview.h"

#include "view/defaultgeometry.h"
#include "view/keyringview.h"
#include "view/messagebrowsermainpanetreeview.h"
#include "view/messagebrowsersidepanetreewidget.h"
#include "view/toolbaricon.h"

#include "dialog/messagebrowseroptionsdialog.h"
#include "model/messageitemmodel.h"
#include "model/treeitem.h"

#include "core/lib/registry.h"
#include "gui/abstract/textdocument.h"
#include "gui/abstract/textreader.h"
#include "gui/lib/itemdata.h"
#include "gui/lib/settings.h"
#include "network/messagedispatcher.h"

#include <QAction>
#include <QCloseEvent>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QState>
#include <QStateMachine>
#include <QTimerEvent>
#include <QToolBar>

#include <google/protobuf/message_lite.h>

#include <initializer_list>
#include <utility>

namespace {

// A second click on the same message within this time opens it.
int const DefaultClickInterval = 5000;
// Bit 0 of a message's properties: set while the user has not read it.
constexpr std::uint32_t UnreadMessageProperty = 0x1;

// Whether candidate lies on the row of index or on the row of one of its
// ancestors, in any column: a row becomes current in the column the user
// clicked, while the parents a model hands out lie in the first column.
bool isOnRowOrAncestorRow(QModelIndex const& candidate, QModelIndex index)
{
    // Both sides are brought to column 0 before comparing. With the message row 3 current in
    // column 2 and a permission two levels below it as index, the walk goes permission, its
    // parent, row 3 in column 0, and there it matches. An invalid candidate matches nothing,
    // because the loop compares valid indexes only.
    QModelIndex const candidateRow = candidate.siblingAtColumn(0);
    for (index = index.siblingAtColumn(0); index.isValid(); index = index.parent()) {
        if (index == candidateRow) {
            return true;
        }
    }
    return false;
}

} // namespace

// Shared by all browser windows, so at most one of them is marked at a time; null while no marked
// request is being delivered.
MessageBrowserView* MessageBrowserView::m_activeView = nullptr;

// Members are initialized in the order the class declares them, so m_newMenu has to stay declared
// ahead of the actions that are put into it. The states start without a parent;
// initializeStateMachine hands them to the machine, which then owns them.
MessageBrowserView::MessageBrowserView(QWidget* parent)
    : AbstractBrowserView(parent)
    , MessageViewer()
    , m_newMenu(m_fileMenu->addMenu(tr("New")))
    , m_newMessageFolderAction(
          addAction(this, m_newMenu, ToolBarIcon("folder3_add.png"), QObject::tr("NewMessageFolder"), QString()))
    , m_newMessageAction(addAction(this, m_newMenu, ToolBarIcon("mail_add.png"), QObject::tr("NewMessage"), QString()))
    , m_saveAction(addAction(this, m_fileMenu, ToolBarIcon("floppy_disk.png"), QObject::tr("Save"), QString()))
    , m_saveAllAction(addAction(this, m_fileMenu, ToolBarIcon("floppy_disks.png"), QObject::tr("SaveAll"), QString()))
    , m_editMessageFolderAction(
          addAction(this, m_editMenu, ToolBarIcon("folder3_edit.png"), QObject::tr("EditMessageFolder"), QString()))
    , m_editMessageAction(
          addAction(this, m_editMenu, ToolBarIcon("mail_edit.png"), QObject::tr("EditMessage"), QString()))
    , m_deleteMessageFolderAction(
          addAction(this, m_editMenu, ToolBarIcon("folder3_delete.png"), QObject::tr("DeleteMessageFolder"), QString()))
    , m_deleteMessageAction(
          addAction(this, m_editMenu, ToolBarIcon("mail_delete.png"), QObject::tr("DeleteMessage"), QString()))
    , m_searchMessagesAction(
          addAction(this, m_editMenu, ToolBarIcon("magnifying_glass.png"), QObject::tr("SearchMessages"), QString()))
    , m_refreshAction(addAction(this, m_viewMenu, ToolBarIcon("refresh.png"), tr("Refresh"), QString()))
    , m_viewPermissionsAction(
          addAction(this, m_viewMenu, ToolBarIcon("checkbox.png"), tr("ViewPermissions"), QString()))
    , m_optionsAction(
          addAction(this, m_toolsMenu, ToolBarIcon("window_gear.png"), AbstractMainWindow::tr("Options"), QString()))
    , m_closeAction(addAction(this, m_fileMenu, tr("Close"), QString()))
    , m_aboutAction(addAction(this, m_helpMenu, QObject::tr("AboutVESK"), QString()))
    , m_stateMachine(new QStateMachine(this))
    , m_initialState(new QState())
    , m_messagesSelectedState(new QState())
    , m_messageFolderSelectedState(new QState())
    , m_messageFolderDeletedState(new QState())
    , m_messageSelectedState(new QState())
    , m_messageMovedState(new QState())
    , m_messageDeletedState(new QState())
    , m_clickInterval(DefaultClickInterval)
{
    connect(m_saveAction, &QAction::triggered, this, &MessageBrowserView::saveMessage);
    connect(m_saveAllAction, &QAction::triggered, this, &MessageBrowserView::saveAllMessages);
    connect(m_searchMessagesAction, &QAction::triggered, this, &MessageBrowserView::searchMessages);
    connect(m_refreshAction, &QAction::triggered, this, &MessageBrowserView::viewRefresh);
    // Connected to toggled rather than triggered, so the slot also follows a change of the check
    // mark made by code.
    connect(m_viewPermissionsAction, &QAction::toggled, this, &MessageBrowserView::viewPermissionsToggled);
    connect(m_optionsAction, &QAction::triggered, this, &MessageBrowserView::toolsOptions);
    connect(m_closeAction, &QAction::triggered, this, &MessageBrowserView::close);
    connect(m_aboutAction, &QAction::triggered, this, &MessageBrowserView::helpAbout);

    // Some of these methods are virtual, but during construction the calls end at this class's
    // versions; an override in a derived class does not run from here. The state machine comes
    // last because it refers to the panes and actions set up before it.
    initializeWindow();
    initializeSidePane();
    initializeMainPane();
    initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeStandardToolBar();
    initializeStateMachine();
}

MessageBrowserView::~MessageBrowserView()
{
    m_clickTimer.stop();
    // A later window may be built at this address; it must not find itself
    // marked.
    setActiveView(false);
    // Counterpart of the restore at the end of initializeWindow; both must pass the same
    // Settings::ClassName for the geometry to be found again.
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

// Takes effect at the next first click; a timer that is already running keeps the interval it was
// started with.
void MessageBrowserView::setClickInterval(int milliseconds)
{
    m_clickInterval = milliseconds;
}

void MessageBrowserView::initializeWindow()
{
    // addWidget puts the reader behind the widgets the splitter already holds and makes the
    // splitter its parent. The indexOf call below depends on this, as it gives -1 for a widget
    // that is not in the splitter.
    m_splitter->addWidget(m_messageReader);
    // The list and the chain share the width the folders leave; without a
    // stretch of its own the chain's wide text would squeeze the list.
    m_splitter->setStretchFactor(m_splitter->indexOf(m_messageReader), 1);
    setWindowCaption(QObject::tr("MessageBrowserWindowTitle"),
                     QString::fromLatin1(MessageDispatcher::getServerName().c_str()));
    setWindowIcon(ToolBarIcon("folder3_mail.png"));

    // The chain is shown, not handed out: it can be neither selected nor
    // copied here.
    m_messageReader->setDocument(new TextDocument(m_messageReader));
    m_messageReader->setReadOnly(true);
    // Has to follow setReadOnly: in Qt's text edits that call sets the interaction flags itself
    // and would allow selection by mouse again.
    m_messageReader->setTextInteractionFlags(Qt::NoTextInteraction);

    using MainPane = MessageBrowserMainPaneTreeView;
    using SidePane = MessageBrowserSidePaneTreeWidget;
    // From here on the window's signals are tied to the panes, so whoever emits one need not know
    // which panes listen. hidePanes, showPanes and resetPanes go to the side pane and the main
    // pane, and resetPanes also empties the reader. Direct connections run in the order they were
    // made, so the side pane is reset before the list and the list before the reader.
    connect(this, &MessageBrowserView::addMessageItem, m_sidePane, &SidePane::addMessageItem);
    connect(this, &MessageBrowserView::addMessageFolderItem, m_sidePane, &SidePane::addMessageFolderItem);
    connect(this, &MessageBrowserView::updateMessageFolderItem, m_sidePane, &SidePane::updateMessageFolderItem);
    connect(this, &MessageBrowserView::removeMessageFolderItem, m_sidePane, &SidePane::removeMessageFolderItem);
    connect(this, &MessageBrowserView::hidePanes, m_sidePane, &SidePane::hidePane);
    connect(this, &MessageBrowserView::showPanes, m_sidePane, &SidePane::showPane);
    connect(this, &MessageBrowserView::resetPanes, m_sidePane, &SidePane::resetPane);
    connect(this, &MessageBrowserView::updateMessageItem, m_mainPane, &MainPane::updateMessageItem);
    connect(this, &MessageBrowserView::moveMessageItem, m_mainPane, &MainPane::moveMessageItem);
    connect(this, &MessageBrowserView::removeMessageItem, m_mainPane, &MainPane::removeMessageItem);
    connect(this, &MessageBrowserView::removeMessageFolderMessageItems, m_mainPane,
            &MainPane::removeMessageFolderMessageItems);
    connect(this, &MessageBrowserView::hidePanes, m_mainPane, &MainPane::hidePane);
    connect(this, &MessageBrowserView::showPanes, m_mainPane, &MainPane::showPane);
    connect(this, &MessageBrowserView::resetMainPane, m_mainPane, &MainPane::resetPane);
    connect(this, &MessageBrowserView::resetMessageViewerPane, m_messageReader, &TextReader::clear);
    // resetPanes carries no folder id, and a pointer to resetPane cannot make use of its default
    // argument, so a lambda makes the call. With m_mainPane as the context object, the connection
    // ends when the pane is destroyed.
    connect(this, &MessageBrowserView::resetPanes, m_mainPane, [this]() { m_mainPane->resetPane(); });
    connect(this, &MessageBrowserView::resetPanes, m_messageReader, &TextReader::clear);

    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, DefaultWindowSize, DefaultWindowPosition);
}

void MessageBrowserView::initializeSidePane()
{
    using SidePane = MessageBrowserSidePaneTreeWidget;
    // With this policy Qt builds the context menu from the actions added to the widget, in the
    // order they were added. They are the same objects as in the menu bar, so an action the state
    // machine disables is disabled here too.
    m_sidePane->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_sidePane->addAction(m_newMessageFolderAction);
    m_sidePane->addAction(m_editMessageFolderAction);
    m_sidePane->addAction(m_deleteMessageFolderAction);
    m_sidePane->setFocus();

    // A command takes two steps. The action calls the pane's slot without arguments; the pane
    // looks up its selected item and emits the signal of the same name with the record or folder
    // id, which is connected to the window below. The empty qOverload picks the slot, the one with
    // a parameter type the signal.
    connect(m_newMessageFolderAction, &QAction::triggered, m_sidePane, qOverload<>(&SidePane::newMessageFolder));
    connect(m_newMessageAction, &QAction::triggered, m_sidePane, qOverload<>(&SidePane::newMessage));
    connect(m_editMessageFolderAction, &QAction::triggered, m_sidePane, qOverload<>(&SidePane::editMessageFolder));
    connect(m_deleteMessageFolderAction, &QAction::triggered, m_sidePane, qOverload<>(&SidePane::deleteMessageFolder));

    connect(m_sidePane, &SidePane::messagesSelected, this, &MessageBrowserView::messagesSelected);
    connect(m_sidePane, &SidePane::messageFolderItemSelected, this, &MessageBrowserView::messageFolderItemSelected);
    // qOverload needs the exact parameter type; this works because uint and the std::uint32_t of
    // the signal's declaration are the same type.
    connect(m_sidePane, qOverload<uint>(&SidePane::newMessage), this, &MessageBrowserView::newMessage);
    connect(m_sidePane, qOverload<uint>(&SidePane::newMessageFolder), this, &MessageBrowserView::newMessageFolder);
    connect(m_sidePane, &SidePane::moveMessage, this, &MessageBrowserView::moveMessage);
    connect(m_sidePane, qOverload<MessageFolder const&>(&SidePane::editMessageFolder), this,
            &MessageBrowserView::editMessageFolder);
    connect(m_sidePane, qOverload<MessageFolder const&>(&SidePane::deleteMessageFolder), this,
            &MessageBrowserView::deleteMessageFolder);
    // Second half of the way a new message takes into the list: the window's addMessageItem signal
    // goes to the side pane, which knows the selected entry, and from there to the main pane.
    // Without a selected item the side pane passes nothing on.
    connect(m_sidePane, &SidePane::addMainPaneMessageItem, m_mainPane, &MessageBrowserMainPaneTreeView::addMessageItem);
}

void MessageBrowserView::initializeMainPane()
{
    using MainPane = MessageBrowserMainPaneTreeView;
    // A double click contains the second click that opens a message; it should not expand or
    // collapse the row as well.
    m_mainPane->setExpandsOnDoubleClick(false);
    m_mainPane->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_mainPane->addAction(m_saveAction);
    m_mainPane->addAction(m_editMessageAction);
    m_mainPane->addAction(m_deleteMessageAction);

    connect(m_editMessageAction, &QAction::triggered, m_mainPane, qOverload<>(&MainPane::editMessage));
    connect(m_deleteMessageAction, &QAction::triggered, m_mainPane, qOverload<>(&MainPane::deleteMessage));

    // Both slots hang on the same signal and run in this order: first the chain is shown or the
    // message opened, then the save actions are brought up to date for the clicked row.
    connect(m_mainPane, &MainPane::clicked, this, &MessageBrowserView::messageItemClicked);
    connect(m_mainPane, &MainPane::clicked, this, &MessageBrowserView::messageItemClickedUpdateActions);
    connect(m_mainPane, qOverload<vesk::Message const&>(&MainPane::editMessage), this,
            &MessageBrowserView::editMessage);
    connect(m_mainPane, &MainPane::updateMessage, this, &MessageBrowserView::updateMessage);
    connect(m_mainPane, qOverload<vesk::Message const&>(&MainPane::deleteMessage), this,
            &MessageBrowserView::deleteMessage);
    connect(m_mainPane, &MainPane::resetMessageViewerPane, this, &MessageBrowserView::resetMessageViewerPane);
}

void MessageBrowserView::initializeFileMenu()
{
    m_saveAction->setIconVisibleInMenu(true);
    m_saveAction->setStatusTip(tr("SaveStatusTip"));
    m_saveAllAction->setIconVisibleInMenu(true);
    m_saveAllAction->setStatusTip(tr("SaveAllStatusTip"));
    // insertSeparator draws the line in front of the given action, so these two calls set Save and
    // SaveAll apart from what precedes them and from Close. The actions must already be in the
    // menu, which the constructor has seen to.
    m_fileMenu->insertSeparator(m_saveAction);
    m_fileMenu->insertSeparator(m_closeAction);
}

void MessageBrowserView::initializeEditMenu()
{
    // Divides the menu into editing, deleting and searching, again by the action that begins each
    // group.
    m_editMenu->insertSeparator(m_deleteMessageFolderAction);
    m_editMenu->insertSeparator(m_searchMessagesAction);
}

void MessageBrowserView::initializeViewMenu()
{
    m_refreshAction->setIconVisibleInMenu(true);
    m_refreshAction->setStatusTip(tr("ViewRefreshStatusTip"));
    // Must be checkable for toggled to be emitted. A new QAction is unchecked, so setting it to
    // false changes nothing and viewPermissionsToggled does not run during construction.
    m_viewPermissionsAction->setCheckable(true);
    m_viewPermissionsAction->setChecked(false);
    m_viewPermissionsAction->setIconVisibleInMenu(true);
    m_viewPermissionsAction->setStatusTip(tr("ViewPermissionsStatusTip"));
    m_viewMenu->insertSeparator(m_viewPermissionsAction);
}

void MessageBrowserView::initializeStandardToolBar()
{
    AbstractBrowserView::initializeStandardToolBar();
    m_newMessageFolderAction->setToolTip(tr("NewMessageFolderToolTip"));
    m_newMessageAction->setToolTip(tr("NewMessageToolTip"));
    m_saveAction->setToolTip(tr("SaveToolTip"));
    m_saveAllAction->setToolTip(tr("SaveAllToolTip"));
    m_editMessageFolderAction->setToolTip(tr("EditMessageFolderToolTip"));
    m_editMessageAction->setToolTip(tr("EditMessageToolTip"));
    m_deleteMessageFolderAction->setToolTip(tr("DeleteMessageFolderToolTip"));
    m_deleteMessageAction->setToolTip(tr("DeleteMessageToolTip"));

    // Groups of buttons, each closed by a separator.
    for (std::initializer_list<QAction*> const group : {
             std::initializer_list<QAction*>{m_newMessageFolderAction, m_newMessageAction},
             std::initializer_list<QAction*>{m_saveAction, m_saveAllAction},
             std::initializer_list<QAction*>{m_editMessageFolderAction, m_editMessageAction},
             std::initializer_list<QAction*>{m_deleteMessageFolderAction, m_deleteMessageAction},
             std::initializer_list<QAction*>{m_refreshAction},
             std::initializer_list<QAction*>{m_viewPermissionsAction},
             std::initializer_list<QAction*>{m_searchMessagesAction},
             std::initializer_list<QAction*>{m_optionsAction},
         }) {
        for (QAction* action : group) {
            // The tool bar shows the very QAction the menus hold, so one change of its enabled
            // property reaches both places.
            m_standardToolBar->addAction(action);
        }
        m_standardToolBar->addSeparator();
    }
}

// Fills the states first, then gives them to the machine and starts it. A new state has to be
// added to this list as well as to the table in assignStateProperties.
void MessageBrowserView::initializeStateMachine()
{
    assignStateProperties();
    addStateTransitions();
    for (QState* state :
         {m_initialState, m_messagesSelectedState, m_messageFolderSelectedState, m_messageFolderDeletedState,
          m_messageSelectedState, m_messageMovedState, m_messageDeletedState}) {
        m_stateMachine->addState(state);
    }
    // The state must already belong to the machine, since Qt refuses an initial state that is not
    // a child; hence after the loop.
    m_stateMachine->setInitialState(m_initialState);
    // Starting is queued: the initial state is entered, and its properties are assigned, once the
    // event loop runs. Until then the actions keep the enabled flags they were created with, and
    // pane signals cause no transition.
    m_stateMachine->start();
}

void MessageBrowserView::assignStateProperties()
{
    // One column per state, in the order of the states below; Y enabled, n
    // disabled, a blank leaves the action as it is.
    struct Row
    {
        QAction* action;
        char const* states;
    };
    // Read a row by position: EditMessage has its Y at index 4, so it is enabled on entering
    // m_messageSelectedState and disabled on entering the other six. Save is blank at that same
    // index because messageItemClickedUpdateActions decides there, from the permission boxes of
    // the clicked row; a mark would compete with its answer. SaveAll is forced off only in the
    // initial state and after a folder was deleted, since changed rows can outlast the other
    // transitions.
    Row const rows[] = {
        {m_newMessageFolderAction, "nYYYYYY"},
        {m_newMessageAction, "nYYnYYY"},
        {m_saveAction, "nnnn nn"},
        {m_saveAllAction, "n  n   "},
        {m_editMessageFolderAction, "nnYnnnn"},
        {m_deleteMessageFolderAction, "nnYnnnn"},
        {m_editMessageAction, "nnnnYnn"},
        {m_deleteMessageAction, "nnnnYnn"},
        {m_viewPermissionsAction, "nYYnYYY"},
    };
    QState* const states[] = {
        m_initialState,         m_messagesSelectedState, m_messageFolderSelectedState, m_messageFolderDeletedState,
        m_messageSelectedState, m_messageMovedState,     m_messageDeletedState};
    for (Row const& row : rows) {
        // Seven is the length of the states array and of each marks string. A new state needs one
        // more mark in each row, an entry in the array and a higher bound here; a string that is
        // too short would be read past its end.
        for (int state = 0; state < 7; ++state) {
            char const mark = row.states[state];
            if (mark != ' ') {
                // A blank can mean "unchanged" because the machine's default restore policy does
                // not put back properties a newly entered state leaves unassigned.
                states[state]->assignProperty(row.action, "enabled", mark == 'Y');
            }
        }
    }
}

// A signal for which the current state has no transition leaves the state as it is. A transition
// from a state to itself still leaves and enters it, so its enabled flags are assigned again, for
// example when a second folder is chosen after a first.
void MessageBrowserView::addStateTransitions()
{
    using MainPane = MessageBrowserMainPaneTreeView;
    using SidePane = MessageBrowserSidePaneTreeWidget;
    auto const refreshed = &QAction::triggered;
    auto const messagesChosen = &SidePane::messagesSelected;
    auto const folderChosen = &SidePane::messageFolderItemSelected;
    auto const messageClicked = &MainPane::clicked;
    // This and the next two aliases name the panes' own signals, so the states for deleting and
    // moving are entered on the user's gesture and not on the server's reply.
    auto const folderDeleted = qOverload<MessageFolder const&>(&SidePane::deleteMessageFolder);
    auto const messageMoved = &SidePane::moveMessage;
    auto const messageDeleted = qOverload<vesk::Message const&>(&MainPane::deleteMessage);

    // Refresh leads to the Messages state from here and from the other states too, whichever entry
    // was selected before.
    m_initialState->addTransition(m_refreshAction, refreshed, m_messagesSelectedState);
    m_initialState->addTransition(m_sidePane, messagesChosen, m_messagesSelectedState);

    m_messagesSelectedState->addTransition(m_refreshAction, refreshed, m_messagesSelectedState);
    m_messagesSelectedState->addTransition(m_sidePane, messagesChosen, m_messagesSelectedState);
    m_messagesSelectedState->addTransition(m_sidePane, folderChosen, m_messageFolderSelectedState);
    m_messagesSelectedState->addTransition(m_mainPane, messageClicked, m_messageSelectedState);

    m_messageFolderSelectedState->addTransition(m_refreshAction, refreshed, m_messagesSelectedState);
    m_messageFolderSelectedState->addTransition(m_sidePane, messagesChosen, m_messagesSelectedState);
    m_messageFolderSelectedState->addTransition(m_sidePane, folderChosen, m_messageFolderSelectedState);
    m_messageFolderSelectedState->addTransition(m_mainPane, messageClicked, m_messageSelectedState);
    m_messageFolderSelectedState->addTransition(m_sidePane, folderDeleted, m_messageFolderDeletedState);

    m_messageFolderDeletedState->addTransition(m_refreshAction, refreshed, m_messagesSelectedState);
    m_messageFolderDeletedState->addTransition(m_sidePane, messagesChosen, m_messagesSelectedState);
    m_messageFolderDeletedState->addTransition(m_sidePane, folderChosen, m_messageFolderSelectedState);

    m_messageSelectedState->addTransition(m_refreshAction, refreshed, m_messagesSelectedState);
    m_messageSelectedState->addTransition(m_sidePane, messagesChosen, m_messagesSelectedState);
    m_messageSelectedState->addTransition(m_sidePane, folderChosen, m_messageFolderSelectedState);
    m_messageSelectedState->addTransition(m_mainPane, messageClicked, m_messageSelectedState);
    m_messageSelectedState->addTransition(m_sidePane, folderDeleted, m_messageFolderDeletedState);
    m_messageSelectedState->addTransition(m_sidePane, messageMoved, m_messageMovedState);
    m_messageSelectedState->addTransition(m_mainPane, messageDeleted, m_messageDeletedState);

    // The moved and the deleted state have the same ways out, and their columns in the table carry
    // the same marks.
    for (QState* state : {m_messageMovedState, m_messageDeletedState}) {
        state->addTransition(m_refreshAction, refreshed, m_messagesSelectedState);
        state->addTransition(m_sidePane, messagesChosen, m_messagesSelectedState);
        state->addTransition(m_sidePane, folderChosen, m_messageFolderSelectedState);
        state->addTransition(m_mainPane, messageClicked, m_messageSelectedState);
    }
}

// Clearing takes away only this window's own mark. If browser A waits for an answer while browser
// B is destroyed or receives an error, B's call with false leaves A marked.
void MessageBrowserView::setActiveView(bool active)
{
    if (active) {
        m_activeView = this;
    } else if (m_activeView == this) {
        m_activeView = nullptr;
    }
}

bool MessageBrowserView::isActiveView() const
{
    return m_activeView == this;
}

// True means that the request was handed to the bus, not that it succeeded; the outcome arrives
// through processReply or receiveError. Serializing fails, for instance, when a required field is
// not set, and then nothing is emitted and no mark is placed.
bool MessageBrowserView::sendRequest(common::Opcode majorOpcode,
                                     common::Opcode minorOpcode,
                                     google::protobuf::MessageLite const& request,
                                     bool marked)
{
    std::string bytes;
    if (!request.SerializeToString(&bytes)) {
        qWarning("The message browser did not send a request that cannot be serialized.");
        return false;
    }
    deliver(majorOpcode, minorOpcode, bytes, marked);
    return true;
}

void MessageBrowserView::deliver(common::Opcode majorOpcode,
                                 common::Opcode minorOpcode,
                                 std::string const& request,
                                 bool marked)
{
    if (marked) {
        setActiveView(true);
    }
    // The mark is of use only while the receivers are called directly. Over a queued connection
    // the emit would return at once and the mark would be gone before the answer came.
    emit deliverRequest(majorOpcode, minorOpcode, request);
    // The bus answers inside the emit. A request that gets no answer (the
    // local open request) must not leave the mark behind for another
    // window's reply.
    if (marked) {
        setActiveView(false);
    }
}

// Unlike sendRequest this reports what became of the change. A request that cannot be serialized
// gives a default SentChange, and the base class is not involved.
SentChange MessageBrowserView::sendChange(common::Opcode majorOpcode,
                                          common::Opcode minorOpcode,
                                          google::protobuf::MessageLite const& request)
{
    std::string bytes;
    if (!request.SerializeToString(&bytes)) {
        qWarning("The message browser did not send a request that cannot be serialized.");
        return SentChange();
    }
    // The qualified name is needed because this class's own sendChange hides the inherited one.
    // The lambda holds bytes and the opcodes by reference, so it may be called only while this
    // call is running.
    return AbstractViewWindow::sendChange(majorOpcode, minorOpcode, bytes,
                                          [&] { deliver(majorOpcode, minorOpcode, bytes, true); });
}

void MessageBrowserView::receiveError(common::Opcode const majorOpcode,
                                      common::Opcode const,
                                      std::string const&,
                                      common::Ercode const majorErcode,
                                      common::Ercode const minorErcode,
                                      std::string const&)
{
    // The mark tells whether the failed listing was this window's own; without the test a browser
    // could take another one's failure for its own. It has to be read before it is cleared below.
    // Errors of other operations leave m_listingAnswer alone.
    if (isActiveView() && (majorOpcode == common::SelectMessageFolderOp || majorOpcode == common::SelectMessageOp)) {
        qWarning("A message browser listing (%u) failed: error codes (%u, %u).", majorOpcode, majorErcode, minorErcode);
        m_listingAnswer = ListingAnswer::Failed;
    }
    setActiveView(false);
}

// The cast gives null for any other kind of model, and the callers use the result unchecked. The
// main pane must therefore keep a QSortFilterProxyModel over a MessageItemModel.
QSortFilterProxyModel* MessageBrowserView::proxyModel() const
{
    return qobject_cast<QSortFilterProxyModel*>(m_mainPane->model());
}

MessageItemModel* MessageBrowserView::messageModel() const
{
    return qobject_cast<MessageItemModel*>(proxyModel()->sourceModel());
}

// Expects an index of the sorting proxy, as the view hands out. Sorting moves rows, so the index
// is mapped first: if source row 4 is shown at the top, a click on a permission under it maps to
// an index below row 4, rowAncestor climbs to 4, and child 4 of the root is returned.
TreeItem* MessageBrowserView::messageRow(QModelIndex const& index) const
{
    QModelIndex const sourceIndex = proxyModel()->mapToSource(index);
    if (!sourceIndex.isValid()) {
        return nullptr;
    }
    MessageItemModel* const model = messageModel();
    return model->invisibleRootItem()->getChild(model->rowAncestor(sourceIndex));
}

// Gives an empty message when the index maps to no row or the row carries no vesk::Message, so
// callers need no null check but may receive a message without content.
vesk::Message MessageBrowserView::getMessage(QModelIndex const& index) const
{
    TreeItem const* const row = messageRow(index);
    if (row == nullptr || !row->getData(MessageRole).canConvert<vesk::Message>()) {
        return vesk::Message();
    }
    return MessageItemModel::MessageFromTreeItem(*row);
}

void MessageBrowserView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_clickTimer.timerId()) {
        // A QBasicTimer fires again after each interval until it is stopped, which
        // forgetClickedMessage does along with dropping the message.
        forgetClickedMessage();
        return;
    }
    AbstractBrowserView::timerEvent(event);
}

void MessageBrowserView::forgetClickedMessage()
{
    m_clickTimer.stop();
    m_clickedMessage = vesk::Message();
}

// Handles first and second clicks. With the default of 5000 ms and a chain that is on display 200
// ms after the first click, a click on the same message at 3000 ms opens it, while one at 6000 ms
// comes after the expiry at 5200 ms and counts as a first click again.
void MessageBrowserView::messageItemClicked(QModelIndex const& index)
{
    // A click beside the messages, such as on a permission row, breaks the pair: the next click on
    // the message is a first one. The reader is emptied only if the clicked index is also the
    // current one; otherwise the chain on display stays.
    if (!MessageItemModel::IsMessageIndex(index)) {
        forgetClickedMessage();
        if (index == m_mainPane->currentIndex()) {
            m_messageReader->clear();
        }
        return;
    }
    vesk::Message const message = getMessage(index);
    // The id counts only while the timer runs. What is opened is the remembered copy, not the one
    // just read from the row, because the remembered one carries the chain text stored by the
    // first click.
    if (m_clickTimer.isActive() && message.message_id() == m_clickedMessage.message_id()) {
        // The timer goes on: a third click within the same time opens the
        // message again, now read, so without a second unread update.
        editMessage(m_clickedMessage);
        // Cleared after editMessage, which still has to see the message as unread. Only bit 0
        // goes: 0x5 becomes 0x4. The has test keeps a message without properties from gaining the
        // field.
        if (m_clickedMessage.has_message_properties()) {
            m_clickedMessage.set_message_properties(m_clickedMessage.message_properties() & ~UnreadMessageProperty);
        }
        return;
    }
    // Stopped before the chain is fetched, which may wait for the server. An old timer expiring
    // during that wait would call forgetClickedMessage and empty the message stored on the next
    // line.
    m_clickTimer.stop();
    m_clickedMessage = message;

    auto const chain = getMessageChain(m_clickedMessage, false, false, false, false);
    m_messageReader->clear();
    m_messageReader->setHtml(chain.first);
    // The window that opens the message shows this text instead of asking
    // the server again: the editor the chain above the user's own message,
    // the reader the whole chain.
    if (m_clickedMessage.message_user_id() == TheRegistry::instance()->getUserId()) {
        m_clickedMessage.set_message_parent_chain_cache(chain.second.toStdString());
    } else {
        m_clickedMessage.set_message_chain_cache(chain.first.toStdString());
    }
    // The time runs from the end of the chain's display, which may wait for
    // the server.
    m_clickTimer.start(m_clickInterval, this);
}

// Runs for a click on any cell that belongs to a message row, permission boxes included, since a
// box may just have been changed. Save follows the clicked row, SaveAll the whole list.
void MessageBrowserView::messageItemClickedUpdateActions(QModelIndex const& index)
{
    QModelIndex const sourceIndex = proxyModel()->mapToSource(index);
    TreeItem* const row = messageRow(index);
    if (row == nullptr) {
        return;
    }
    MessageItemModel* const model = messageModel();
    // The message no longer looks unread. Through the model, so that the
    // view repaints the cell.
    QModelIndex const rowIndex = model->ancestor(sourceIndex);
    model->setData(rowIndex.siblingAtColumn(MessageItemModel::ModifiedColumn), QFont(), Qt::FontRole);

    vesk::Message current;
    vesk::Message stored;
    if (IsMessageRowModified(*row, current, stored)) {
        // Ticking a box need not make its row current. Save is enabled when the current index has
        // the same parent as the clicked one, or lies on the clicked row or a row above it in the
        // tree, as when message row 3 is current and a box beneath it is clicked. Otherwise Save
        // stays as it was.
        QModelIndex const currentIndex = m_mainPane->currentIndex();
        if (currentIndex.parent() == index.parent() || isOnRowOrAncestorRow(currentIndex, index)) {
            m_saveAction->setEnabled(true);
        }
        m_saveAllAction->setEnabled(true);
    } else {
        m_saveAction->setEnabled(false);
        // Only the returned flag matters here; the list is filled because the function asks for
        // one. The scan is needed in this branch alone, as a changed clicked row already settles
        // the question for SaveAll.
        QStringList subjects;
        m_saveAllAction->setEnabled(CollectModifiedMessageSubjects(*model, subjects));
    }
}

void MessageBrowserView::viewPermissionsToggled(bool checked)
{
    if (checked) {
        m_mainPane->expandAll();
    } else {
        m_mainPane->collapseAll();
    }
    // Measured after expanding or collapsing, because the rows now in view determine the widths.
    ResizeColumnsToContents(m_mainPane);
}

void MessageBrowserView::toolsOptions()
{
    MessageBrowserOptionsDialog dialog(this);
    dialog.exec();
}

// QWidget::close sends a close event, so the Close action and the window frame's button both pass
// through here. Saving comes before the base class handles the event, while the list still holds
// the changed boxes.
void MessageBrowserView::closeEvent(QCloseEvent* event)
{
    // Offers to save changed permissions; the window closes whatever the
    // answer.
    saveAllMessages();
    AbstractBrowserView::closeEvent(event);
}
