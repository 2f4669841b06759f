/*
 * Declares the console window as overrides of AbstractConsoleView's hooks for menus, tool bar,
 * replies, log-on and log-off, and adds a tools menu and slots of its own. The actions behind
 * those slots are kept as members, so that they can be enabled or disabled together.
 */
#ifndef QUORVANE_CLIENT_VIEW_CONSOLEVIEW_H
#define QUORVANE_CLIENT_VIEW_CONSOLEVIEW_H

#include "view/abstractconsoleview.h"

#include <QList>

class QMenu;

// The first window of the program: log-on and log-off, the event log, and
// the actions that open every other kind of window.
class ConsoleView : public AbstractConsoleView
{
    Q_OBJECT

public:
    explicit ConsoleView(QWidget* parent = nullptr);
    ~ConsoleView() override;

protected:
    // The request comes back beside its reply, so a handler can tell what was asked as well as how
    // it was answered.
    void handleReply(common::Opcode majorOpcode,
                     common::Opcode minorOpcode,
                     std::string const& request,
                     common::Ercode majorErcode,
                     common::Ercode minorErcode,
                     std::string const& reply) override;
    void initializeFileMenu() override;
    void initializeEditMenu() override;
    // New in this class, unlike its neighbours. A call from this class's constructor runs this
    // version even in a subclass that overrides it.
    virtual void initializeToolsMenu();
    void initializeStandardToolBar() override;

    void authenticateUserReplyHandler(common::Opcode majorOpcode,
                                      common::Opcode minorOpcode,
                                      std::string const& request,
                                      common::Ercode majorErcode,
                                      common::Ercode minorErcode,
                                      std::string const& reply) override;
    void logOnWithNamePassword(QString const& userName,
                               QString const& userPassword,
                               QString const& serverName,
                               int serverPort,
                               QString const& defaultTimeZone) override;

protected slots:
    bool logOff() override;

private slots:
    void newUserGroupBrowser();
    void newMessageBrowser();
    void newDocumentBrowser();
    void newWebBrowser();
    void newFolderKeys();
    void newDocumentKeys();
    void pictureDirectories();
    // Runs the restore-document wizard and sends the restore it chose.
    void restoreDocument();
    void resetPassword();

private:
    // All three arguments are plain C strings, so the compiler accepts them in the wrong order.
    QAction* createAction(char const* iconName, char const* textKey, char const* statusTipKey);
    // Asks every other window of the session to close; true when any was open.
    bool closeSessionWindows();
    void setSessionActionsEnabled(bool enabled);
    void resetPictureSearchPaths() const;

    // These pointers are const, so a constructor must set them in its initializer list and they
    // cannot be redirected later; the actions themselves stay changeable.
    QAction* const m_userGroupBrowserAction;
    QAction* const m_messageBrowserAction;
    QAction* const m_documentBrowserAction;
    QAction* const m_webBrowserAction;
    QAction* const m_documentKeysAction;
    QAction* const m_folderKeysAction;
    QAction* const m_pictureDirectoriesAction;
    QAction* const m_restoreDocumentAction;
    QAction* const m_resetPasswordAction;
    // Declared last and so initialized after the actions above.
    QMenu* const m_newMenu;
};

#endif
