/*
 * Runs a browser window around one web page, with an editable address box, menus and a tool bar.
 * Addresses typed, chosen, set by a caller or taken from the home page setting all pass through
 * go(), which checks them and emits goToUrl to the page. The page answers with signals that update
 * the address box, caption and icon, or report a refused address in the status bar. Script options
 * are read again whenever their update event arrives, while the configured zoom is read once per
 * window. The constructor connects everything before it loads the home page.
 */
#include "view/webbrowserview.h"

#include "view/defaultgeometry.h"
#include "view/toolbaricon.h"
#include "view/urltoolbutton.h"
#include "view/webenginepage.h"
#include "view/webengineview.h"

#include "dialog/webbrowseroptions.h"
#include "dialog/webbrowseroptionsdialog.h"
#include "dialog/webbrowserzoomfactors.h"

#include "gui/abstract/modalchild.h"
#include "gui/lib/settings.h"
#include "gui/lib/url.h"
#include "network/messagedispatcher.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineSettings>

namespace {

// In milliseconds: a message about a blocked address stays for five seconds.
int const BlockedMessageTimeout = 5000;
// The two limits lie one step inside 0.25 and 5.0, the range QWebEnginePage accepts, so a step
// taken from within them does not leave that range.
float const MaximumZoomFactorToZoomIn = 4.9f;
float const MinimumZoomFactorToZoomOut = 0.35f;
float const ZoomStep = 0.1f;
int const QuarterZoomFontWeight = 75;
char const* const WindowIcon = ":icons/32x32/compass.png";

// The edit actions share their texts with the editor windows.
QString editText(char const* key)
{
    // The context must be the editor's class name, under which these keys are translated. A key
    // without a translation there is shown as it stands.
    return QCoreApplication::translate("AbstractTextEditorView", key);
}

QString captionTitle(QString const& pageTitle)
{
    return pageTitle.isEmpty() ? QObject::tr("WebBrowserWindowTitle") : pageTitle;
}

QString serverName()
{
    return QString::fromStdString(MessageDispatcher::getServerName());
}

// The zoom-to sub-menus: each names the first factor it holds and holds the
// factors up to the next whole number.
struct ZoomToMenu
{
    // Only marked for translation in the table below; the text is looked up when the menu is
    // built.
    char const* key;
    double upTo;
};

// The bounds must rise from entry to entry, because initializeViewMenu() goes through the zoom
// factors once and never turns back.
ZoomToMenu const ZoomToMenus[] = {
    {QT_TRANSLATE_NOOP("WebBrowserView", "zoom025_090"), 1.0},
    {QT_TRANSLATE_NOOP("WebBrowserView", "zoom100_190"), 2.0},
    {QT_TRANSLATE_NOOP("WebBrowserView", "zoom200_290"), 3.0},
    {QT_TRANSLATE_NOOP("WebBrowserView", "zoom300_390"), 4.0},
    {QT_TRANSLATE_NOOP("WebBrowserView", "zoom400_490"), 5.0},
};

} // namespace

// Members are initialised in the order the class declares them, not the order written here. As
// these initialisers also fill the menus, moving a declaration can move a menu entry.
WebBrowserView::WebBrowserView(QWebEngineProfile* profile, QWidget* parent)
    : AbstractMainWindow(parent)
    , m_closeAction(addAction(this, m_fileMenu, QWidget::tr("Close"), QString()))
    , m_undoAction(addAction(this, m_editMenu, ToolBarIcon("undo.png"), editText("Undo"), QString()))
    , m_redoAction(addAction(this, m_editMenu, ToolBarIcon("redo.png"), editText("Redo"), QString()))
    , m_cutAction(addAction(this, m_editMenu, ToolBarIcon("cut.png"), editText("Cut"), QString()))
    , m_copyAction(addAction(this, m_editMenu, ToolBarIcon("copy.png"), editText("Copy"), QString()))
    , m_pasteAction(addAction(this, m_editMenu, ToolBarIcon("clipboard_paste.png"), editText("Paste"), QString()))
    , m_selectAllAction(addAction(this, m_editMenu, editText("SelectAll"), QString()))
    , m_findAction(addAction(this, m_editMenu, ToolBarIcon("magnifying_glass.png"), editText("Find"), QString()))
    , m_backAction(addAction(this, m_viewMenu, ToolBarIcon("nav_left.png"), tr("Back"), QString()))
    , m_forwardAction(addAction(this, m_viewMenu, ToolBarIcon("nav_right.png"), tr("Forward"), QString()))
    , m_reloadAction(addAction(this, m_viewMenu, ToolBarIcon("nav_refresh.png"), tr("Reload"), QString()))
    , m_homeAction(addAction(this, m_viewMenu, ToolBarIcon("home_blue_dark_grey.png"), tr("Home"), QString()))
    , m_urlToolButton(new UrlToolButton(this))
    , m_urlComboBox(new QComboBox(this))
    , m_goAction(addAction(this, m_viewMenu, ToolBarIcon("navigate_check.png"), tr("Go"), QString()))
    , m_zoomInAction(addAction(this, m_viewMenu, ToolBarIcon("zoom_in.png"), tr("ZoomIn"), QString()))
    , m_zoomOutAction(addAction(this, m_viewMenu, ToolBarIcon("zoom_out.png"), tr("ZoomOut"), QString()))
    , m_zoomToMenu(m_viewMenu->addMenu(tr("ZoomTo")))
    , m_resetAction(addAction(this, m_viewMenu, tr("Reset"), QString()))
    , m_optionsAction(addAction(this, m_toolsMenu, tr("Options"), QString()))
    , m_aboutAction(addAction(this, m_helpMenu, QObject::tr("AboutVESK"), QString()))
    , m_webView(new WebEngineView(this))
    , m_page(new WebEnginePage(profile, this))
{
    connect(m_closeAction, &QAction::triggered, this, &WebBrowserView::close);
    connect(m_undoAction, &QAction::triggered, this, &WebBrowserView::undoEdit);
    connect(m_redoAction, &QAction::triggered, this, &WebBrowserView::redoEdit);
    connect(m_cutAction, &QAction::triggered, this, &WebBrowserView::cutToClipboard);
    connect(m_copyAction, &QAction::triggered, this, &WebBrowserView::copyToClipboard);
    connect(m_pasteAction, &QAction::triggered, this, &WebBrowserView::pasteFromClipboard);
    connect(m_selectAllAction, &QAction::triggered, this, &WebBrowserView::selectAll);
    connect(m_findAction, &QAction::triggered, this, &WebBrowserView::findText);
    connect(m_backAction, &QAction::triggered, this, &WebBrowserView::back);
    connect(m_forwardAction, &QAction::triggered, this, &WebBrowserView::forward);
    connect(m_reloadAction, &QAction::triggered, this, &WebBrowserView::reload);
    connect(m_homeAction, &QAction::triggered, this, &WebBrowserView::home);
    // The lambda drops the checked flag that triggered carries, which would otherwise arrive as
    // the int argument of go().
    connect(m_goAction, &QAction::triggered, this, [this] { go(); });
    connect(m_zoomInAction, &QAction::triggered, this, &WebBrowserView::zoomIn);
    connect(m_zoomOutAction, &QAction::triggered, this, &WebBrowserView::zoomOut);
    connect(m_resetAction, &QAction::triggered, this, &WebBrowserView::reset);
    connect(m_optionsAction, &QAction::triggered, this, &WebBrowserView::options);
    connect(m_aboutAction, &QAction::triggered, this, &WebBrowserView::helpAbout);

    // The order matters at the end: home() emits goToUrl, which initializeWindow() connects to the
    // page, and the first page should load with the script options already set by updateOptions().
    initializeWindow();
    initializeWidgets();
    initializeEditMenu();
    initializeViewMenu();
    initializeStandardToolBar();
    updateOptions();
    home();
}

WebBrowserView::~WebBrowserView()
{
    // Saved under the class name, the same key that initializeWindow() restores from, so the next
    // browser window opens where the last one closed.
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

QUrl WebBrowserView::url() const
{
    // This is the text in the address box, which may be half typed or refused, and not necessarily
    // the address of the loaded page.
    return QUrl(m_urlComboBox->currentText(), QUrl::TolerantMode);
}

void WebBrowserView::setUrl(QUrl const& url)
{
    // Goes by way of the address box so that an address set by a caller meets the same checks as a
    // typed one.
    m_urlComboBox->setEditText(url.toString());
    go();
}

void WebBrowserView::receiveEvent(common::Evcode const majorEvcode, common::Evcode const, std::string const&)
{
    // Other events are ignored. The event's text is not used either, since updateOptions() reads
    // the stored settings itself.
    if (majorEvcode == common::UpdateWebBrowserOptionsEv) {
        updateOptions();
    }
}

void WebBrowserView::initializeWindow()
{
    setWindowCaption(captionTitle(QString()), serverName());
    setWindowIcon(QIcon(WindowIcon));

    auto* const centralWidget = new QWidget(this);
    auto* const layout = new QVBoxLayout(centralWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_webView);
    setCentralWidget(centralWidget);

    connect(this, &WebBrowserView::goToUrl, m_page, &WebEnginePage::goToUrl);

    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, DefaultWindowSize, DefaultWindowPosition);
}

void WebBrowserView::initializeWidgets()
{
    // Read once: a changed option applies to the windows opened afterwards,
    // and an open window keeps the zoom its user chose.
    m_page->setZoomFactor(webbrowseroptions::ZoomFactor(*TheSettings::instance()));
    m_webView->setPage(m_page);
    // The icon of a page without one, until the page reports its own.
    m_urlToolButton->setIcon(QIcon(WindowIcon));
    // Has to come before the lineEdit() call below: a combo box that is not editable has no line
    // edit to connect to.
    m_urlComboBox->setEditable(true);
    m_urlComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this the box would add typed text to its list on Return, refused addresses included.
    // urlChanged() alone fills the list.
    m_urlComboBox->setInsertPolicy(QComboBox::NoInsert);

    connect(m_urlToolButton, &UrlToolButton::clicked, this, &WebBrowserView::copyLinkToClipboard);
    connect(m_urlComboBox, qOverload<int>(&QComboBox::activated), this, &WebBrowserView::activated);
    connect(m_urlComboBox->lineEdit(), &QLineEdit::returnPressed, this, &WebBrowserView::returnPressed);
    connect(m_page, &WebEnginePage::urlChanged, m_urlToolButton, &UrlToolButton::setUrl);
    connect(m_page, &WebEnginePage::urlChanged, this, &WebBrowserView::urlChanged);
    connect(m_page, &WebEnginePage::titleChanged, this, &WebBrowserView::titleChanged);
    connect(m_page, &WebEnginePage::iconChanged, this, &WebBrowserView::iconChanged);
    connect(m_page, &WebEnginePage::firstPartyUrlInvalid, this, &WebBrowserView::firstPartyUrlInvalid);
    connect(m_page, &WebEnginePage::firstPartyUrlInvalidScheme, this, &WebBrowserView::firstPartyUrlInvalidScheme);
    connect(m_page, &WebEnginePage::requestUrlInvalid, this, &WebBrowserView::requestUrlInvalid);
    connect(m_page, &WebEnginePage::requestUrlInvalidScheme, this, &WebBrowserView::requestUrlInvalidScheme);
}

void WebBrowserView::initializeEditMenu()
{
    // A separator goes in before the action named, which leaves undo and redo, the clipboard
    // actions with select all, and find as three groups.
    m_editMenu->insertSeparator(m_cutAction);
    m_editMenu->insertSeparator(m_findAction);
}

void WebBrowserView::initializeViewMenu()
{
    m_viewMenu->insertSeparator(m_zoomInAction);
    m_viewMenu->insertSeparator(m_resetAction);

    // One iterator runs through all the sub-menus, so the factors must be in rising order. With
    // 0.9 followed by 1.0, the first menu takes 0.9 and stops at 1.0, as that is not below its
    // bound; the second menu then begins with 1.0. A factor of 5.0 or more would get no entry.
    std::vector<WebBrowserZoomFactor> const& zoomFactors = WebBrowserZoomFactors();
    auto zoomFactor = zoomFactors.cbegin();
    for (ZoomToMenu const& zoomToMenu : ZoomToMenus) {
        QMenu* const menu = m_zoomToMenu->addMenu(tr(zoomToMenu.key));
        for (; zoomFactor != zoomFactors.cend() && zoomFactor->factor < zoomToMenu.upTo; ++zoomFactor) {
            QAction* const action = menu->addAction(zoomFactor->text());
            // zoomTo() reads this value back, so the factor does not have to be parsed from the
            // translated text.
            action->setData(float(zoomFactor->factor));
            if (zoomFactor->isQuarter()) {
                QFont font = action->font();
                font.setWeight(QuarterZoomFontWeight);
                action->setFont(font);
            }
            connect(action, &QAction::triggered, this, &WebBrowserView::zoomTo);
        }
    }
}

void WebBrowserView::initializeStandardToolBar()
{
    AbstractMainWindow::initializeStandardToolBar();
    m_backAction->setToolTip(tr("GoBackOnePageToolTip"));
    m_forwardAction->setToolTip(tr("GoForwardOnePageToolTip"));
    m_reloadAction->setToolTip(tr("ReloadCurrentPageToolTip"));
    m_homeAction->setToolTip(tr("HomePageToolTip"));
    m_urlToolButton->setToolTip(tr("CopyCurrentUrlToClipboardToolTip"));
    m_urlComboBox->setToolTip(tr("CurrentUrlToolTip"));
    m_goAction->setToolTip(tr("GoToCurrentUrlToolTip"));

    m_standardToolBar->addAction(m_backAction);
    m_standardToolBar->addAction(m_forwardAction);
    m_standardToolBar->addAction(m_reloadAction);
    m_standardToolBar->addAction(m_homeAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addWidget(m_urlToolButton);
    m_standardToolBar->addWidget(m_urlComboBox);
    m_standardToolBar->addAction(m_goAction);
}

void WebBrowserView::updateOptions()
{
    // Runs when the window is built and again on each options event, so open windows follow a
    // change of the script options, unlike the zoom.
    QSettings const& settings = *TheSettings::instance();
    webbrowseroptions::JavaScript const javaScript = webbrowseroptions::JavaScript::read(settings);
    QWebEngineSettings* const engineSettings = m_page->settings();
    engineSettings->setAttribute(QWebEngineSettings::JavascriptEnabled, javaScript.run);
    engineSettings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, javaScript.openWindows);
    // Reading the clipboard needs the second switch as well.
    engineSettings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, javaScript.readWriteClipboard);
    engineSettings->setAttribute(QWebEngineSettings::JavascriptCanPaste, javaScript.readWriteClipboard);
}

void WebBrowserView::undoEdit()
{
    m_page->triggerAction(QWebEnginePage::Undo);
}

void WebBrowserView::redoEdit()
{
    m_page->triggerAction(QWebEnginePage::Redo);
}

void WebBrowserView::cutToClipboard()
{
    m_page->triggerAction(QWebEnginePage::Cut);
}

void WebBrowserView::copyToClipboard()
{
    m_page->triggerAction(QWebEnginePage::Copy);
}

void WebBrowserView::pasteFromClipboard()
{
    m_page->triggerAction(QWebEnginePage::Paste);
}

void WebBrowserView::selectAll()
{
    m_page->triggerAction(QWebEnginePage::SelectAll);
}

void WebBrowserView::findText()
{
    m_webView->findText();
}

void WebBrowserView::back()
{
    m_page->triggerAction(QWebEnginePage::Back);
}

void WebBrowserView::forward()
{
    m_page->triggerAction(QWebEnginePage::Forward);
}

void WebBrowserView::reload()
{
    m_page->triggerAction(QWebEnginePage::Reload);
}

void WebBrowserView::home()
{
    // Read at every call, so a changed home page counts from the next use of Home without a new
    // window.
    m_urlComboBox->setEditText(TheSettings::instance()->getHomePageUrl());
    go();
}

void WebBrowserView::copyLinkToClipboard()
{
    Url const url(m_urlComboBox->currentText());
    // An address that is not secure leaves the clipboard as it was. What is copied is the parsed
    // form of the address, which may differ from the text in the box.
    if (url.isSecure()) {
        QApplication::clipboard()->setText(url.toString());
    }
}

// Loads the address in the box in one of three ways: a secure one as it is, one that trySecure()
// could change into a secure one in its new form, and any other not at all, with a message
// instead. The index is ignored, because the box already shows the chosen entry.
void WebBrowserView::go(int)
{
    QString const typed = m_urlComboBox->currentText();
    Url url(typed);
    if (url.isSecure()) {
        emit goToUrl(url);
        return;
    }
    // Asked before trySecure(), which may alter the address, so that the message fits what the
    // user entered.
    bool const valid = url.isValid();
    bool changed = false;
    if (url.trySecure(changed) && changed) {
        // The box must show the address that is really requested, not the one typed.
        m_urlComboBox->setEditText(url.toString());
        emit goToUrl(url);
        return;
    }
    // An invalid address has no text of its own; it is shown as typed.
    showBlocked(valid ? tr("UrlNotSecureMessage") : tr("UrlNotValidMessage"), typed);
}

void WebBrowserView::zoomIn()
{
    // Narrowed to float so that it compares like with like: a factor of 4.9 equals the limit and
    // stays, while 4.8 is still raised to about 4.9.
    float const factor = float(m_page->zoomFactor());
    if (factor < MaximumZoomFactorToZoomIn) {
        m_page->setZoomFactor(factor + ZoomStep);
    }
}

void WebBrowserView::zoomOut()
{
    float const factor = float(m_page->zoomFactor());
    // From 0.5 the steps lead to 0.4 and then 0.3, which is below the limit, so the next call
    // changes nothing.
    if (factor > MinimumZoomFactorToZoomOut) {
        m_page->setZoomFactor(factor - ZoomStep);
    }
}

void WebBrowserView::zoomTo()
{
    // The zoom entries share this slot, and sender() tells which one was chosen. It is null when
    // the slot is called directly rather than by a signal.
    auto const* const action = qobject_cast<QAction const*>(sender());
    if (!action) {
        return;
    }
    bool converted = false;
    float const factor = action->data().toFloat(&converted);
    // False when the action carries no number; the zoom is then left alone instead of being set to
    // 0.
    if (converted) {
        m_page->setZoomFactor(factor);
    }
}

void WebBrowserView::reset()
{
    m_page->triggerAction(QWebEnginePage::Unselect);
    m_page->findText(QString());
    // Returns to 1.0, the page's natural size, and not to the configured factor the window started
    // with.
    m_page->setZoomFactor(1.0);
    m_page->findText(QString());
    m_page->triggerAction(QWebEnginePage::Unselect);
}

void WebBrowserView::options()
{
    // A child of the window, so that a window closed while the dialog is
    // open (at log-off) takes the dialog with it and sends nothing.
    ModalChild<WebBrowserOptionsDialog> dialog(new WebBrowserOptionsDialog(this));
    // Only an accepted dialog sends the request. Nothing is applied to this window here: its page
    // settings change when the update event reaches receiveEvent().
    if (dialog.exec()) {
        emit deliverRequest(common::UpdateWebBrowserOptionsOp, common::NoOp, std::string());
    }
}

void WebBrowserView::urlChanged(QUrl url)
{
    QString const text = url.toString();
    // The list takes secure addresses only, each of them once and the newest at the top. Case
    // counts in the comparison, since two paths that differ only in case can be different pages.
    if (Url(url).isSecure() && m_urlComboBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        m_urlComboBox->insertItem(0, QIcon(), text);
    }
    // Done for every address, listed or not, so the box follows links and redirections. It also
    // replaces anything the user was typing at that moment.
    m_urlComboBox->setEditText(text);
}

void WebBrowserView::titleChanged(QString title)
{
    setWindowCaption(captionTitle(title), serverName());
}

void WebBrowserView::iconChanged(QIcon icon)
{
    // A page may report an empty icon, for instance after one that had its own; the window then
    // goes back to the compass instead of keeping the old icon.
    QIcon const shown = icon.isNull() ? QIcon(WindowIcon) : icon;
    setWindowIcon(shown);
    m_urlToolButton->setIcon(shown);
}

void WebBrowserView::activated(int index)
{
    go(index);
}

void WebBrowserView::returnPressed()
{
    go();
    // The combo box activates a listed address itself when the same Return
    // finishes the edit, unless that address is its current item already:
    // selecting it here keeps one Return to one load.
    int const listed = m_urlComboBox->findText(m_urlComboBox->currentText());
    // The text is looked up as go() left it, so an address made secure is found in its new form.
    // Setting the index from code does not emit activated, hence no second load.
    if (listed >= 0) {
        m_urlComboBox->setCurrentIndex(listed);
    }
}

// This slot and the three after it turn the page's reports into the same two messages go() uses,
// so a refused address reads alike wherever it was caught.
void WebBrowserView::firstPartyUrlInvalid(QUrl url)
{
    showBlocked(tr("UrlNotValidMessage"), url.toString());
}

void WebBrowserView::firstPartyUrlInvalidScheme(QUrl url)
{
    showBlocked(tr("UrlNotSecureMessage"), url.toString());
}

void WebBrowserView::requestUrlInvalid(QUrl url)
{
    showBlocked(tr("UrlNotValidMessage"), url.toString());
}

void WebBrowserView::requestUrlInvalidScheme(QUrl url)
{
    showBlocked(tr("UrlNotSecureMessage"), url.toString());
}

void WebBrowserView::showBlocked(QString const& message, QString const& address)
{
    // The translated message must hold a %1 for the address; without one the address is left out.
    // The inserted text is not searched for markers again, so a %20 in an address stays as it is.
    m_statusBar->showMessage(message.arg(address), BlockedMessageTimeout);
}
