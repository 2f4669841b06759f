#include "gui/abstract/keptinput.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface_p.h>

#include <algorithm>
#include <deque>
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

// Whether a modal window other than `window` is up, which blocks it.
bool IsBlockedByModal(QWindow const* window)
{
    QWindow const* const modal = QGuiApplication::modalWindow();
    return modal && modal != window;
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
    // widget itself, not through the window system's queue.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A wait of the stretch of time input is kept for: from the first wait
    // until all that was kept is given.
    struct Wait
    {
        QPointer<QWidget> box;
        // The window that waits, which what is kept goes to.
        QPointer<QWidget> window;
        bool running;
    };

    // An input kept, and the window it goes to.
    struct Kept
    {
        std::variant<std::unique_ptr<WindowSystem::InputEvent>, std::unique_ptr<QInputMethodEvent>> event;
        QPointer<QWidget> window;
    };

    explicit InputKeeper(QObject* parent);

    bool isWaiting() const;
    // The wait whose box or whose window `window` is, if any.
    Wait const* waitOf(QWindow const* window) const;
    bool keepsKey(WindowSystem::KeyEvent const& key);
    bool keepsPointer(WindowSystem::InputEvent const& pointer);
    // Gives what was kept, in order, once the code that waited returned and
    // while each one's window has the focus; whatever comes meanwhile goes
    // behind it.
    void giveKept();
    void give(Kept& kept);

    std::vector<Wait> m_waits;
    std::deque<Kept> m_kept;
    // Deleted once the code that began the first wait has returned to the
    // event loop it was called from (QObject::deleteLater): a loop run in
    // the meantime, the wait's own or a box's that tells its outcome, does
    // not delete it.
    QPointer<QObject> m_returning;
    bool m_giving = false;
    // Whether the window what is kept goes to was asked for the focus since
    // it lost it to the box.
    bool m_focusAsked = false;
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
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &InputKeeper::giveKept);
}

void InputKeeper::begin(QWidget* box)
{
    QWidget* const parent = box->parentWidget();
    if (m_waits.empty()) {
        qApp->installEventFilter(this);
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
    for (Wait const& wait : m_waits) {
        if ((wait.box && wait.box->windowHandle() == window)
            || (wait.window && wait.window->windowHandle() == window)) {
            return &wait;
        }
    }
    return nullptr;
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
    if (!wait) {
        return false;
    }
    if (key.key == Qt::Key_Escape && isWaiting()) {
        // How the user stops a wait: the box's own, or the dialog's it
        // waits over.
        return false;
    }
    m_kept.push_back(Kept{CopyOfInput(key), wait->window});
    return true;
}

bool InputKeeper::keepsPointer(WindowSystem::InputEvent const& pointer)
{
    // Over a box, as Qt's modal box blocks it; after, behind what was kept
    // for the window it is given to.
    if (isWaiting() || (m_kept.empty() && !m_giving)) {
        return false;
    }
    QWindow* const to = WindowOfInput(pointer);
    Wait const* const wait = waitOf(to);
    if (!wait || !wait->window || wait->window->windowHandle() != to || IsBlockedByModal(to)) {
        return false;
    }
    m_kept.push_back(Kept{CopyOfInput(pointer), wait->window});
    return true;
}

bool InputKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::InputMethod || event == m_given || !watched->isWidgetType()) {
        return false;
    }
    Wait const* const wait = waitOf(static_cast<QWidget*>(watched)->window()->windowHandle());
    if (!wait) {
        return false;
    }
    m_kept.push_back(Kept{std::make_unique<QInputMethodEvent>(*static_cast<QInputMethodEvent*>(event)), wait->window});
    return true;
}

void InputKeeper::giveKept()
{
    if (m_waits.empty() || m_giving || m_returning || isWaiting()) {
        return;
    }
    QScopedValueRollback<bool> const giving(m_giving, true);
    while (!m_kept.empty()) {
        QWidget* const window = m_kept.front().window;
        if (!window || !window->isVisible()) {
            // Closed meanwhile: what was kept for it goes with it.
            m_kept.pop_front();
            continue;
        }
        if (!window->isActiveWindow()) {
            // The box that took the focus is gone, and the window system
            // gives it back to the window soon, which gives what was kept
            // (the focus change calls this again): its shortcuts answer only
            // then. Asked once, so that a window the user chose meanwhile
            // keeps the focus.
            if (!m_focusAsked) {
                m_focusAsked = true;
                window->activateWindow();
            }
            return;
        }
        m_focusAsked = false;
        Kept next = std::move(m_kept.front());
        m_kept.pop_front();
        give(next);
    }
    m_focusAsked = false;
    m_waits.clear();
    qApp->removeEventFilter(this);
}

void InputKeeper::give(Kept& kept)
{
    QWidget* const window = kept.window;
    if (auto* const input = std::get_if<std::unique_ptr<WindowSystem::InputEvent>>(&kept.event)) {
        // A key given to the box goes to the window that waited.
        (*input)->window = window->windowHandle();
        (*input)->flags &= ~WindowSystem::WindowSystemEvent::NullWindow;
        QWindowSystemEventHandler::sendEvent(input->get());
        return;
    }
    QInputMethodEvent* const composed = std::get<std::unique_ptr<QInputMethodEvent>>(kept.event).get();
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
