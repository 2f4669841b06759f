#include "gui/abstract/keptinput.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>
#include <QWindow>
#include <private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <algorithm>
#include <deque>
#include <list>
#include <memory>
#include <variant>
#include <vector>

namespace {

using WindowSystem = QWindowSystemInterfacePrivate;

// A copy of a key, a click or a move of the pointer, or a turn of the wheel
// that the window system gave; none for any other event.
std::unique_ptr<WindowSystem::InputEvent> CopyOfInput(WindowSystem::WindowSystemEvent const& event)
{
    switch (event.type) {
    case WindowSystem::Key:
        return std::make_unique<WindowSystem::KeyEvent>(static_cast<WindowSystem::KeyEvent const&>(event));
    case WindowSystem::Mouse:
        return std::make_unique<WindowSystem::MouseEvent>(static_cast<WindowSystem::MouseEvent const&>(event));
    case WindowSystem::Wheel:
        return std::make_unique<WindowSystem::WheelEvent>(static_cast<WindowSystem::WheelEvent const&>(event));
    default:
        return nullptr;
    }
}

// The window an event of the window system is for: the one it names, or,
// where it names none, the one with the focus, as Qt takes it.
QWindow* WindowOfInput(WindowSystem::InputEvent const& event)
{
    return event.nullWindow() ? QGuiApplication::focusWindow() : event.window.data();
}

// The modal window that blocks `window`, as Qt blocks it: none when Qt gives
// it input.
QWindow* BlockerOf(QWindow* window)
{
    QWindow* blocker = nullptr;
    if (window) {
        QGuiApplicationPrivate::instance()->isWindowBlocked(window, &blocker);
    }
    return blocker;
}

// The window of this program that `window` shows, if any.
QWidget* WidgetOf(QWindow const* window)
{
    if (!window) {
        return nullptr;
    }
    QWidgetList const windows = QApplication::topLevelWidgets();
    auto const widget = std::find_if(windows.begin(), windows.end(),
                                     [window](QWidget const* widget) { return widget->windowHandle() == window; });
    return widget == windows.end() ? nullptr : *widget;
}

// The window that `window` is over (a dialog's parent's), if any.
QWidget* WindowUnder(QWidget const* window)
{
    return window->parentWidget() ? window->parentWidget()->window() : nullptr;
}

// The one keeper of the program's input while it waits (see KeptInput): it
// sees each event in the window system's queue before Qt delivers it, which
// is the only place a key given to a window a modal box blocks is seen at
// all, and gives what it kept through the same path.
class InputKeeper : public QObject, public QWindowSystemEventHandler
{
public:
    static InputKeeper& instance();

    void begin(QWidget* box);
    void end();

    bool sendEvent(WindowSystem::WindowSystemEvent* event) override;

protected:
    // An input method's text, which the input method sends to the focus
    // widget itself, not through the window system's queue; and a window a
    // modal box no longer blocks, which may take what was kept for it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A wait of the stretch of time input is kept for: from the first wait
    // until all that was kept is given.
    struct Wait
    {
        QPointer<QWidget> box;
        // The window that waits, which what is typed on the box goes to.
        QPointer<QWidget> window;
        bool running;
    };

    using Input = std::variant<std::unique_ptr<WindowSystem::InputEvent>, std::unique_ptr<QInputMethodEvent>>;

    // What was kept for one window, in order.
    struct Recipient
    {
        QPointer<QWidget> window;
        std::deque<Input> kept;
    };

    explicit InputKeeper(QObject* parent);

    bool isWaiting() const;
    // The latest wait whose box or whose window `window` is, if any.
    Wait const* waitOf(QWindow const* window) const;
    // The window that input the window system gives `window` is kept for,
    // or none when it is to be delivered now.
    QWidget* keepsFor(QWindow* window) const;
    bool holdsInputFor(QWidget const* window) const;
    void keep(QWidget* window, Input input);
    bool keepsKey(WindowSystem::KeyEvent const& key);
    bool keepsPointer(WindowSystem::InputEvent const& pointer);
    void noteFocus(QWindow* window);
    void focusChanged(QWindow* window);
    // Gives what was kept for each window, in order, once the code that
    // waited returned and while that window has the focus and no modal box
    // blocks it; whatever comes for it meanwhile goes behind it.
    void giveKept();
    // The next window what was kept may be given to now, if any.
    Recipient* nextRecipient();
    void give(QWidget* window, Input& input);
    // Asks the focus back for `window` when the box over it that had it has
    // gone.
    void askFocusBack(QWidget* window) const;

    std::vector<Wait> m_waits;
    std::list<Recipient> m_recipients;
    // Deleted once the code that began the first wait has returned to the
    // event loop it was called from (QObject::deleteLater): a loop run in
    // the meantime, the wait's own or a box's that tells its outcome, does
    // not delete it.
    QPointer<QObject> m_returning;
    bool m_giving = false;
    // The window a kept input is being given to.
    QPointer<QWidget> m_givingTo;
    // The window of this program that last had the focus, and each window
    // it is over, in turn: the user's choice of a window, which a window
    // that waited does not take the focus from.
    std::vector<QPointer<QWidget>> m_lastFocus;
    // The input method's text being given, which the filter lets through.
    QInputMethodEvent const* m_given = nullptr;
};

InputKeeper& InputKeeper::instance()
{
    // The application's, made when it first waits.
    static QPointer<InputKeeper> keeper;
    if (!keeper) {
        keeper = new InputKeeper(qApp);
    }
    return *keeper;
}

InputKeeper::InputKeeper(QObject* parent)
    : QObject(parent)
{
    WindowSystem::installWindowSystemEventHandler(this);
    if (WindowSystem::eventHandler != this) {
        qWarning("Another handler takes the window system's events: keys typed while the program waits are lost");
    }
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &InputKeeper::focusChanged);
}

void InputKeeper::begin(QWidget* box)
{
    QWidget* const parent = box->parentWidget();
    if (m_waits.empty()) {
        qApp->installEventFilter(this);
        noteFocus(QGuiApplication::focusWindow());
    }
    m_waits.push_back(Wait{box, parent ? parent->window() : nullptr, true});
    // A wait that input being given begins ends before the giving goes on,
    // which is its return.
    if (!m_giving && !m_returning) {
        m_returning = new QObject(this);
        connect(m_returning, &QObject::destroyed, this, &InputKeeper::giveKept);
        m_returning->deleteLater();
    }
}

void InputKeeper::end()
{
    // Waits end in the order opposite to the one they began in.
    for (auto wait = m_waits.rbegin(); wait != m_waits.rend(); ++wait) {
        if (wait->running) {
            wait->running = false;
            return;
        }
    }
}

bool InputKeeper::isWaiting() const
{
    return std::any_of(m_waits.begin(), m_waits.end(), [](Wait const& wait) { return wait.running; });
}

InputKeeper::Wait const* InputKeeper::waitOf(QWindow const* window) const
{
    if (!window) {
        return nullptr;
    }
    for (auto wait = m_waits.rbegin(); wait != m_waits.rend(); ++wait) {
        if ((wait->box && wait->box->windowHandle() == window)
            || (wait->window && wait->window->windowHandle() == window)) {
            return &*wait;
        }
    }
    return nullptr;
}

QWidget* InputKeeper::keepsFor(QWindow* window) const
{
    Wait const* const wait = waitOf(window);
    QWidget* const to = wait ? wait->window.data() : WidgetOf(window);
    if (!to) {
        return nullptr;
    }
    // The box's and the waiting window's own until the code that waited has
    // returned; behind what is kept for a window; and a window's that a busy
    // box blocks, which Qt would drop (the box is modal to the whole program,
    // so that nothing the wait relies on changes under it).
    QWindow* const blocker = BlockerOf(window);
    bool const blockedByBox = blocker && std::any_of(m_waits.begin(), m_waits.end(), [blocker](Wait const& wait) {
                                  return wait.running && wait.box && wait.box->windowHandle() == blocker;
                              });
    if ((wait && (isWaiting() || m_returning)) || holdsInputFor(to) || blockedByBox) {
        return to;
    }
    return nullptr;
}

bool InputKeeper::holdsInputFor(QWidget const* window) const
{
    return m_givingTo == window || std::any_of(m_recipients.begin(), m_recipients.end(), [window](Recipient const& r) {
               return r.window == window && !r.kept.empty();
           });
}

void InputKeeper::keep(QWidget* window, Input input)
{
    auto recipient = std::find_if(m_recipients.begin(), m_recipients.end(),
                                  [window](Recipient const& recipient) { return recipient.window == window; });
    if (recipient == m_recipients.end()) {
        recipient = m_recipients.insert(m_recipients.end(), Recipient{window, {}});
    }
    recipient->kept.push_back(std::move(input));
}

bool InputKeeper::sendEvent(WindowSystem::WindowSystemEvent* event)
{
    bool kept = false;
    if (!m_waits.empty()) {
        switch (event->type) {
        case WindowSystem::Key:
            kept = keepsKey(static_cast<WindowSystem::KeyEvent const&>(*event));
            break;
        case WindowSystem::Mouse:
        case WindowSystem::Wheel:
            kept = keepsPointer(static_cast<WindowSystem::InputEvent const&>(*event));
            break;
        default:
            break;
        }
    }
    if (kept) {
        return true;
    }
    return QWindowSystemEventHandler::sendEvent(event);
}

bool InputKeeper::keepsKey(WindowSystem::KeyEvent const& key)
{
    QWindow* const to = WindowOfInput(key);
    Wait const* const wait = waitOf(to);
    if (key.key == Qt::Key_Escape && wait && wait->running) {
        // How the user stops a wait: the box's own, or the dialog's it
        // waits over.
        return false;
    }
    QWidget* const window = keepsFor(to);
    if (!window) {
        return false;
    }
    keep(window, CopyOfInput(key));
    return true;
}

bool InputKeeper::keepsPointer(WindowSystem::InputEvent const& pointer)
{
    // Over a box, as Qt's modal box blocks it; after, behind what was kept
    // for the window it is given to.
    if (isWaiting()) {
        return false;
    }
    QWindow* const to = WindowOfInput(pointer);
    QWidget* const window = WidgetOf(to);
    if (!window || !holdsInputFor(window) || BlockerOf(to)) {
        return false;
    }
    keep(window, CopyOfInput(pointer));
    return true;
}

bool InputKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowUnblocked) {
        // Once the box that blocked it is wholly gone.
        QMetaObject::invokeMethod(this, &InputKeeper::giveKept, Qt::QueuedConnection);
        return false;
    }
    if (event->type() != QEvent::InputMethod || event == m_given || !watched->isWidgetType()) {
        return false;
    }
    QWidget* const window = keepsFor(static_cast<QWidget*>(watched)->window()->windowHandle());
    if (!window) {
        return false;
    }
    keep(window, std::make_unique<QInputMethodEvent>(*static_cast<QInputMethodEvent*>(event)));
    return true;
}

void InputKeeper::focusChanged(QWindow* window)
{
    if (m_waits.empty()) {
        return;
    }
    noteFocus(window);
    giveKept();
}

void InputKeeper::noteFocus(QWindow* window)
{
    if (window) {
        m_lastFocus.clear();
        for (QWidget* shown = WidgetOf(window); shown; shown = WindowUnder(shown)) {
            m_lastFocus.emplace_back(shown);
        }
    } else if (!m_lastFocus.empty() && m_lastFocus.front() && m_lastFocus.front()->isVisible()) {
        // The user left the program; the focus leaving a box as it goes is
        // no choice.
        m_lastFocus.clear();
    }
}

void InputKeeper::giveKept()
{
    if (m_waits.empty() || m_giving || m_returning || isWaiting()) {
        return;
    }
    {
        QScopedValueRollback<bool> const giving(m_giving, true);
        while (Recipient* const recipient = nextRecipient()) {
            QPointer<QWidget> const window = recipient->window;
            Input next = std::move(recipient->kept.front());
            recipient->kept.pop_front();
            // What the giving delivers for the window, if it runs an event
            // loop, goes behind what is still kept for it.
            QScopedValueRollback<QPointer<QWidget>> const givingTo(m_givingTo, window);
            give(window, next);
        }
    }
    // Closed meanwhile: what was kept for it goes with it.
    m_recipients.remove_if([](Recipient const& recipient) {
        return recipient.kept.empty() || !recipient.window || !recipient.window->isVisible();
    });
    if (m_recipients.empty()) {
        m_waits.clear();
        m_lastFocus.clear();
        qApp->removeEventFilter(this);
        return;
    }
    for (Recipient const& recipient : m_recipients) {
        askFocusBack(recipient.window);
    }
}

InputKeeper::Recipient* InputKeeper::nextRecipient()
{
    for (Recipient& recipient : m_recipients) {
        QWidget const* const window = recipient.window;
        if (!recipient.kept.empty() && window && window->isVisible() && window->isActiveWindow()
            && !BlockerOf(window->windowHandle())) {
            return &recipient;
        }
    }
    return nullptr;
}

void InputKeeper::askFocusBack(QWidget* window) const
{
    // The box that took the focus is gone, and the window system gives it
    // back to the window soon, which gives what was kept (the focus change
    // calls this again): its shortcuts answer only then. Where the user chose
    // another window since, or left the program, that window waits until the
    // user chooses it again.
    bool const boxGone = !m_lastFocus.empty() && (!m_lastFocus.front() || !m_lastFocus.front()->isVisible());
    if (boxGone && std::find(m_lastFocus.begin() + 1, m_lastFocus.end(), window) != m_lastFocus.end()
        && !window->isActiveWindow() && !BlockerOf(window->windowHandle())) {
        window->activateWindow();
    }
}

void InputKeeper::give(QWidget* window, Input& input)
{
    if (auto* const event = std::get_if<std::unique_ptr<WindowSystem::InputEvent>>(&input)) {
        // A key given to the box goes to the window that waited.
        (*event)->window = window->windowHandle();
        (*event)->flags &= ~WindowSystem::WindowSystemEvent::NullWindow;
        QWindowSystemEventHandler::sendEvent(event->get());
        return;
    }
    QInputMethodEvent* const composed = std::get<std::unique_ptr<QInputMethodEvent>>(input).get();
    QScopedValueRollback<QInputMethodEvent const*> const given(m_given, composed);
    QCoreApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window, composed);
}

} // namespace

KeptInput::KeptInput(QWidget* box)
{
    InputKeeper::instance().begin(box);
}

KeptInput::~KeptInput()
{
    InputKeeper::instance().end();
}
