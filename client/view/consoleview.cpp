/*
 * Runs a user's session from the console window. A log-on sends hashed credentials through
 * deliverRequest, and handleReply passes the answer on to enable the session actions and load the
 * user's picture paths and dictionary. The browser and key actions only emit an opcode, so the
 * console does not depend on the windows behind them. logOff takes the session down in a fixed
 * order: windows first, then the user's words, the closing request, the registry and the keys, and
 * finally the program.
 */
#include "view/consoleview.h"

#include "view/eventlog.h"
#include "view/userdictionary.h"
#include "wizard/restoredocumentwizard.h"

#include "core/lib/registry.h"
#include "core/lib/secretwipe.h"
#include "core/lib/timezonedatabase.h"
#include "gui/body/bodygate.h"
#include "gui/dialog/changefailure.h"
#include "gui/dialog/picturedirectoriesdialog.h"
#include "gui/dialog/resetpasswordwizard.h"
#include "gui/lib/settings.h"
#include "gui/lib/spellchecker.h"
#include "network/cryptographer.h"
#include "network/messagedispatcher.h"

#include "authenticateuserrequest.pb.h"
#include "insertdocumentrequest.pb.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QToolBar>

#include <cstddef>

namespace {

// The other windows of a session, known by class name only: they arrive with
// the subsystems that own them, and the console must not depend on those.
// Windows that may hold unsaved changes are shown and raised before they are
// asked to close, so the user sees what asks to be saved.
char const* const EditingWindowClasses[] = {
    "DocumentEditorView",
    "DocumentKeyringView",
    "FolderKeyringView",
    "MessageEditorView",
};

// These windows are closed without being raised first. A window whose class is in neither list is
// left alone and does not hold up a log-off.
char const* const BrowsingWindowClasses[] = {
    "UserGroupBrowserView", "DocumentBrowserView", "WebBrowserView",    "DocumentKeysView",
    "FolderKeysView",       "MessageBrowserView",  "MessageReaderView",
};

// inherits compares names along the whole chain of meta-objects, so a subclass of a listed window
// matches too. The names are plain strings: renaming a window class without changing the lists
// compiles, but log-off then no longer finds the window.
template <std::size_t Count>
bool inheritsAny(QWidget const* widget, char const* const (&classNames)[Count])
{
    for (char const* className : classNames) {
        if (widget->inherits(className)) {
            return true;
        }
    }
    return false;
}

} // namespace

ConsoleView::ConsoleView(QWidget* parent)
    : AbstractConsoleView(parent)
    , m_userGroupBrowserAction(createAction("users.png", "UserGroupBrowser", "NewUserGroupBrowserStatusTip"))
    , m_messageBrowserAction(createAction("folder3_mail.png", "MessageBrowser", "NewMessageBrowserStatusTip"))
    , m_documentBrowserAction(createAction("folder_document.png", "DocumentBrowser", "NewDocumentBrowserStatusTip"))
    , m_webBrowserAction(createAction("compass.png", "WebBrowser", "NewWebBrowserStatusTip"))
    , m_documentKeysAction(createAction("document_text_lock.png", "DocumentKeys", "NewDocumentKeysStatusTip"))
    , m_folderKeysAction(createAction("folder_document_lock.png", "FolderKeys", "NewFolderKeysStatusTip"))
    , m_pictureDirectoriesAction(
          createAction("photo_landscape.png", "PictureDirectories", "PictureDirectoriesStatusTip"))
    , m_restoreDocumentAction(createAction("recycle.png", "RestoreDocument", "RestoreDocumentStatusTip"))
    , m_resetPasswordAction(createAction("password_field.png", "ResetPassword", "ResetPasswordStatusTip"))
    , m_newMenu(new QMenu(tr("New"), this))
{
    connect(m_userGroupBrowserAction, &QAction::triggered, this, &ConsoleView::newUserGroupBrowser);
    connect(m_messageBrowserAction, &QAction::triggered, this, &ConsoleView::newMessageBrowser);
    connect(m_documentBrowserAction, &QAction::triggered, this, &ConsoleView::newDocumentBrowser);
    connect(m_webBrowserAction, &QAction::triggered, this, &ConsoleView::newWebBrowser);
    connect(m_documentKeysAction, &QAction::triggered, this, &ConsoleView::newDocumentKeys);
    connect(m_folderKeysAction, &QAction::triggered, this, &ConsoleView::newFolderKeys);
    connect(m_pictureDirectoriesAction, &QAction::triggered, this, &ConsoleView::pictureDirectories);
    connect(m_restoreDocumentAction, &QAction::triggered, this, &ConsoleView::restoreDocument);
    connect(m_resetPasswordAction, &QAction::triggered, this, &ConsoleView::resetPassword);

    // Virtual calls in a constructor reach the versions of this class, not those of a class
    // derived from it. They come after the initializer list because the menus and the toolbar need
    // the actions and m_newMenu to exist.
    initializeWindow();
    initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeToolsMenu();
    initializeStandardToolBar();
}

ConsoleView::~ConsoleView()
{
    // The size and position are saved when the window is destroyed, whether or not anybody logged
    // on.
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

// Called from the initializer list, so it may use only the base class, which is already built, and
// none of the members still being set. Actions start disabled and wait for
// setSessionActionsEnabled after a log-on.
QAction* ConsoleView::createAction(char const* iconName, char const* textKey, char const* statusTipKey)
{
    QAction* const action = addAction(this, actionIcon(iconName), tr(textKey), tr(statusTipKey));
    action->setIconVisibleInMenu(true);
    action->setEnabled(false);
    return action;
}

void ConsoleView::initializeFileMenu()
{
    // The base class goes first, so log-on and log-off stay at the top of the menu.
    AbstractConsoleView::initializeFileMenu();
    m_fileMenu->addSeparator();
    m_fileMenu->addMenu(m_newMenu);
    // The menu and the toolbar share the same QAction objects, so enabling or disabling an action
    // changes both places at once.
    m_newMenu->addAction(m_userGroupBrowserAction);
    m_newMenu->addSeparator();
    m_newMenu->addAction(m_messageBrowserAction);
    m_newMenu->addAction(m_documentBrowserAction);
    m_newMenu->addSeparator();
    m_newMenu->addAction(m_webBrowserAction);
    m_newMenu->addSeparator();
    m_newMenu->addAction(m_documentKeysAction);
    m_newMenu->addAction(m_folderKeysAction);
}

void ConsoleView::initializeEditMenu()
{
    AbstractConsoleView::initializeEditMenu();
    m_editMenu->addAction(m_pictureDirectoriesAction);
}

void ConsoleView::initializeToolsMenu()
{
    m_toolsMenu->addAction(m_restoreDocumentAction);
    m_toolsMenu->addSeparator();
    m_toolsMenu->addAction(m_resetPasswordAction);
}

// The picture directories action gets no button here; it is reached through the Edit menu.
void ConsoleView::initializeStandardToolBar()
{
    AbstractConsoleView::initializeStandardToolBar();
    m_userGroupBrowserAction->setToolTip(tr("NewUserGroupBrowserToolTip"));
    m_messageBrowserAction->setToolTip(tr("NewMessageBrowserToolTip"));
    m_documentBrowserAction->setToolTip(tr("NewDocumentBrowserToolTip"));
    m_webBrowserAction->setToolTip(tr("NewWebBrowserToolTip"));
    m_documentKeysAction->setToolTip(tr("NewDocumentKeysToolTip"));
    m_folderKeysAction->setToolTip(tr("NewFolderKeysToolTip"));
    m_restoreDocumentAction->setToolTip(tr("RestoreDocumentToolTip"));
    m_resetPasswordAction->setToolTip(tr("ResetPasswordToolTip"));

    m_standardToolBar->addAction(m_userGroupBrowserAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_messageBrowserAction);
    m_standardToolBar->addAction(m_documentBrowserAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_webBrowserAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_documentKeysAction);
    m_standardToolBar->addAction(m_folderKeysAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_restoreDocumentAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_resetPasswordAction);
    m_standardToolBar->addSeparator();
}

void ConsoleView::handleReply(common::Opcode majorOpcode,
                              common::Opcode minorOpcode,
                              std::string const& request,
                              common::Ercode majorErcode,
                              common::Ercode minorErcode,
                              std::string const& reply)
{
    AbstractConsoleView::handleReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    // Replies to other requests get no handling here beyond that of the base class.
    if (majorOpcode == common::AuthenticateUserOp) {
        authenticateUserReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    }
}

void ConsoleView::logOnWithNamePassword(QString const& userName,
                                        QString const& userPassword,
                                        QString const& serverName,
                                        int serverPort,
                                        QString const& defaultTimeZone)
{
    // Server, port and time zone have to be set before the request is emitted, so that this log-on
    // already uses the values chosen in the dialog.
    MessageDispatcher::setServerName(serverName.toUtf8().toStdString());
    MessageDispatcher::setServerPort(serverPort);
    TheTimeZoneDatabase::instance()->setDefaultTimeZone(defaultTimeZone.toUtf8().toStdString());

    Cryptographer const* const cryptographer = TheCryptographer::instance();
    AuthenticateUserRequest request;
    std::string body;
    // The password hash is as good as the password.
    secret::WipeOnExit const wipe(request, body);
    // The pointer belongs to request, so the hashes written through it are covered by the wipe of
    // request above.
    User* const user = request.mutable_user();
    user->set_user_name(cryptographer->hashTypedUserName(userName));
    // Only the hashes enter the request; the typed password stays with the caller, who wipes it.
    user->mutable_user_security_descriptor()->set_password(cryptographer->hashTypedPassword(userPassword));
    // If serialising fails nothing is sent, no reply comes, and logOn then reports that the server
    // did not answer.
    if (request.SerializeToString(&body)) {
        emit deliverRequest(common::AuthenticateUserOp, common::NoOp, body);
    }
}

void ConsoleView::authenticateUserReplyHandler(common::Opcode majorOpcode,
                                               common::Opcode minorOpcode,
                                               std::string const& request,
                                               common::Ercode majorErcode,
                                               common::Ercode minorErcode,
                                               std::string const& reply)
{
    // Must run before the early return below, because it records the answer and the failure that
    // logOn shows afterwards.
    AbstractConsoleView::authenticateUserReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode,
                                                      reply);
    if (!isLoggedOn(majorErcode)) {
        // A refused log-on leaves the window as it was before: without a server name in the
        // caption and with the session actions disabled.
        setSessionActionsEnabled(false);
        return;
    }
    setConsoleCaption(QString::fromStdString(MessageDispatcher::getServerName()));
    resetPictureSearchPaths();
    // The user id is known to be non-zero here, since isLoggedOn has just checked it.
    UserDictionary::load(TheRegistry::instance()->getUserId());
    setSessionActionsEnabled(true);
    // The first body the user opens finds the layout probe started, able
    // to read the user's pictures.
    bodygate::BodyGate::Instance().warmUp(TheSettings::instance()->getPictureSearchPaths());
}

bool ConsoleView::logOff()
{
    // The result tells whether session windows were found, not whether they are still open. With a
    // browser open, the first log-off asks it to close and stops here; a later one that finds none
    // goes on.
    if (closeSessionWindows()) {
        return false;
    }
    // Kept in a local variable because the registry is cleared below. With id 0 there is no
    // session to end, so the window may close without a request; this also covers a close event
    // that arrives after a finished log-off.
    const std::uint32_t userId = TheRegistry::instance()->getUserId();
    if (userId == 0) {
        return true;
    }

    AbstractConsoleView::logOff();
    setConsoleCaption(QString());
    setSessionActionsEnabled(false);
    // Saved while the session is still intact, before the spell checker is reset.
    UserDictionary::storeAddedWords(userId);
    TheSpellChecker::instance()->reset();
    // Sent before the registry and the cryptographer are cleared, so the request still goes out
    // with the session's data in place.
    emit deliverRequest(common::TerminateUserSessionOp, common::NoOp, std::string());
    TheRegistry::instance()->clear();
    TheCryptographer::instance()->clear();
    bodygate::BodyGate::Instance().shutDown();
    // quit only asks the event loop to end, so the method still returns true and a closeEvent that
    // called it can accept the close.
    QCoreApplication::quit();
    return true;
}

bool ConsoleView::closeSessionWindows()
{
    bool found = false;
    // A copy of the list, because closing a window can change the set of top-level windows.
    // QPointer turns null when its window is deleted, where a plain pointer would dangle.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        windows.append(window);
    }
    for (QPointer<QWidget> const& window : windows) {
        // An earlier window's close may have taken this one with it.
        if (!window) {
            continue;
        }
        bool const editing = inheritsAny(window, EditingWindowClasses);
        // The console itself is a top-level window too and is skipped here; closing it would lead
        // through closeEvent back into logOff.
        if (!editing && !inheritsAny(window, BrowsingWindowClasses)) {
            continue;
        }
        // Set before the window is asked to close, so a window that refuses and one that closes
        // both make logOff stop.
        found = true;
        if (editing) {
            // showNormal also brings back a minimised window, which raise alone would not do.
            window->showNormal();
            window->raise();
        }
        window->close();
    }
    return found;
}

// Covers the same actions that createAction made. A new session action has to be added to this
// list, or it stays disabled after log-on.
void ConsoleView::setSessionActionsEnabled(bool enabled)
{
    for (QAction* action : {m_pictureDirectoriesAction, m_userGroupBrowserAction, m_messageBrowserAction,
                            m_documentBrowserAction, m_webBrowserAction, m_documentKeysAction, m_folderKeysAction,
                            m_restoreDocumentAction, m_resetPasswordAction}) {
        action->setEnabled(enabled);
    }
}

// Makes a name such as "pictures:cat.png" resolve against the user's directories in their order.
// setSearchPaths replaces the earlier list, so the method can be called again after each change.
void ConsoleView::resetPictureSearchPaths() const
{
    QDir::setSearchPaths(QStringLiteral("pictures"), Settings().getPictureSearchPaths());
}

void ConsoleView::newUserGroupBrowser()
{
    // As in the five slots after this one, the opcode alone says what is wanted, so the body is
    // empty, and nothing is read back here.
    emit deliverRequest(common::NewUserGroupBrowserOp, common::NoOp, std::string());
}

void ConsoleView::newMessageBrowser()
{
    emit deliverRequest(common::NewMessageBrowserOp, common::NoOp, std::string());
}

void ConsoleView::newDocumentBrowser()
{
    emit deliverRequest(common::NewDocumentBrowserOp, common::NoOp, std::string());
}

void ConsoleView::newWebBrowser()
{
    emit deliverRequest(common::NewWebBrowserOp, common::NoOp, std::string());
}

void ConsoleView::newFolderKeys()
{
    emit deliverRequest(common::NewFolderKeysOp, common::NoOp, std::string());
}

void ConsoleView::newDocumentKeys()
{
    emit deliverRequest(common::NewDocumentKeysOp, common::NoOp, std::string());
}

void ConsoleView::pictureDirectories()
{
    Settings settings;
    PictureDirectoriesDialog dialog(this);
    QListWidget* const list = dialog.getDirectoryListWidget();
    const QString homeDirectory = settings.getHomePictureDirectory();
    // The home directory is shown as the first entry, without item flags, so the user cannot
    // select or edit it. The list widget owns the item.
    if (!homeDirectory.isEmpty()) {
        (new QListWidgetItem(homeDirectory, list))->setFlags(Qt::NoItemFlags);
    }
    list->addItems(settings.getPictureDirectories());
    if (dialog.exec() == QDialog::Accepted) {
        QStringList directories;
        for (int row = 0; row < list->count(); ++row) {
            const QString directory = list->item(row)->text();
            // The home directory is left out when the list is stored: with "/home/pics" as home
            // and "/data/scans" added, only "/data/scans" is written. Without this check it would
            // be saved as an ordinary entry and be listed twice next time.
            if (directory != homeDirectory) {
                directories.append(directory);
            }
        }
        settings.setPictureDirectories(directories);
    }
    // Brings QDir up to date at once, so a changed list takes effect without a new log-on.
    resetPictureSearchPaths();
}

void ConsoleView::restoreDocument()
{
    RestoreDocumentWizard wizard(this);
    if (wizard.exec() != QDialog::Accepted) {
        return;
    }
    InsertDocumentRequest request;
    Document* const document = request.mutable_document();
    // Document id, folder and sys_end come from the wizard, while the owner is the logged-on user,
    // so a document is restored under the current account.
    document->set_document_id(wizard.getDocumentId());
    document->set_document_user_id(TheRegistry::instance()->getUserId());
    document->set_document_name(wizard.getDocumentName().toUtf8().toStdString());
    document->set_document_folder_id(wizard.getDocumentFolderId());
    document->set_sys_end(wizard.getDocumentSysEnd().toUtf8().toStdString());
    std::string body;
    // Without a serialised body there is nothing to send, and the method ends before the failure
    // message below.
    if (!request.SerializeToString(&body)) {
        return;
    }
    // Unlike the slots that emit deliverRequest, this uses sendChange, which hands back the
    // outcome so that it can be examined here. The minor opcode marks the insert as a restore.
    SentChange const restored = sendChange(common::InsertDocumentOp, common::RestoreDocumentOp, body);
    // A browser showing the destination adds the restored document itself;
    // only a refusal, or no answer at all, is the console's to tell, once the
    // bus has returned.
    if (!restored.made()) {
        LogFailedChange(common::InsertDocumentOp, restored);
        QMessageBox::warning(this, tr("RestoreDocumentFailedTitle"), tr("RestoreDocumentFailed"), QMessageBox::Ok);
    }
}

void ConsoleView::resetPassword()
{
    ResetPasswordWizard wizard(this);
    // The result of exec is not used, as nothing in the console depends on whether the wizard was
    // finished or cancelled.
    wizard.exec();
}
