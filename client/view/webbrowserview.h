#ifndef QUORVANE_CLIENT_VIEW_WEBBROWSERVIEW_H
#define QUORVANE_CLIENT_VIEW_WEBBROWSERVIEW_H

#include "gui/abstract/abstractmainwindow.h"

#include <QIcon>
#include <QString>
#include <QUrl>

class QComboBox;
class QWebEngineProfile;
class UrlToolButton;
class WebEnginePage;
class WebEngineView;

// A plain web browser window: one page, no tabs, no downloads, and the
// addresses it has shown in its address list. It goes only to https
// addresses: a typed address is moved to https when it can be and refused
// otherwise, and the page's request filter blocks everything else; each
// refusal is shown in the status bar. On the bus it sends only "options
// changed" and listens only to the event that follows it.
class WebBrowserView : public AbstractMainWindow
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url WRITE setUrl)

public:
    // The page is made in `profile`, which must outlive the window.
    WebBrowserView(QWebEngineProfile* profile, QWidget* parent);
    ~WebBrowserView() override;

    // The address field's text as an address.
    QUrl url() const;
    // Puts the address into the address field and goes there.
    void setUrl(QUrl const& url);

signals:
    void goToUrl(QUrl url);

protected slots:
    void receiveEvent(common::Evcode const majorEvcode,
                      common::Evcode const minorEvcode = common::NoEv,
                      std::string const& event = std::string()) override;

protected:
    void initializeStandardToolBar() override;

private slots:
    void undoEdit();
    void redoEdit();
    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();
    void selectAll();
    void findText();
    void back();
    void forward();
    void reload();
    void home();
    void copyLinkToClipboard();
    // Goes to the address in the address field when it is secure or can be
    // made secure; the index of the address list is not used.
    void go(int index = 0);
    void zoomIn();
    void zoomOut();
    void zoomTo();
    void reset();
    void options();
    void urlChanged(QUrl url);
    void titleChanged(QString title);
    void iconChanged(QIcon icon);
    void activated(int index);
    void returnPressed();
    void firstPartyUrlInvalid(QUrl url);
    void firstPartyUrlInvalidScheme(QUrl url);
    void requestUrlInvalid(QUrl url);
    void requestUrlInvalidScheme(QUrl url);

private:
    void initializeWindow();
    void initializeWidgets();
    void initializeEditMenu();
    void initializeViewMenu();
    // Applies the stored JavaScript switches; run again whenever the options
    // change.
    void updateOptions();

    // Shows `message` with `address` for %1 in the status bar for a while.
    void showBlocked(QString const& message, QString const& address);

    QAction* const m_closeAction;
    QAction* const m_undoAction;
    QAction* const m_redoAction;
    QAction* const m_cutAction;
    QAction* const m_copyAction;
    QAction* const m_pasteAction;
    QAction* const m_selectAllAction;
    QAction* const m_findAction;
    QAction* const m_backAction;
    QAction* const m_forwardAction;
    QAction* const m_reloadAction;
    QAction* const m_homeAction;
    UrlToolButton* const m_urlToolButton;
    QComboBox* const m_urlComboBox;
    QAction* const m_goAction;
    QAction* const m_zoomInAction;
    QAction* const m_zoomOutAction;
    QMenu* const m_zoomToMenu;
    QAction* const m_resetAction;
    QAction* const m_optionsAction;
    QAction* const m_aboutAction;
    WebEngineView* const m_webView;
    WebEnginePage* const m_page;
};

#endif
