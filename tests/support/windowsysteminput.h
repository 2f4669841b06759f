#ifndef QUORVANE_TESTS_SUPPORT_WINDOWSYSTEMINPUT_H
#define QUORVANE_TESTS_SUPPORT_WINDOWSYSTEMINPUT_H

#include <QKeySequence>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

// Input as the window system gives it to the program: queued for the window
// it names, whichever widget has the focus there and whatever modal window
// blocks it, behind what the system queued before, and delivered once an
// event loop runs (or sendWindowSystemEvents() is called). QTest's keys and
// clicks are delivered at once, never queued.
namespace testsupport {

// The text the window system gives with a key: its letter, as Shift makes
// it; Control's letter as its control character; none for a key that types
// nothing.
inline QString TextOfKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        if (modifiers & Qt::ControlModifier) {
            return QString(QChar(key - Qt::Key_A + 1));
        }
        QChar const letter(key);
        return QString((modifiers & Qt::ShiftModifier) ? letter : letter.toLower());
    }
    switch (key) {
    case Qt::Key_Space:
        return QStringLiteral(" ");
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Escape:
        return QString(QChar(0x1b));
    case Qt::Key_Delete:
        return QString(QChar(0x7f));
    default:
        return QString();
    }
}

// Queues each of `keys`, named as QKeySequence names them ("A", "Ctrl+B",
// "Return"), pressed and let go, for `window`.
inline void QueueKeys(QWindow* window, QStringList const& keys)
{
    for (QString const& name : keys) {
        int const combination = QKeySequence(name)[0];
        int const key = combination & ~Qt::KeyboardModifierMask;
        auto const modifiers = Qt::KeyboardModifiers(combination & Qt::KeyboardModifierMask);
        QString const text = TextOfKey(key, modifiers);
        for (QEvent::Type const type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, type, key,
                                                                                                 modifiers, text);
        }
    }
}

// Queues a click of the left button at `position` in `widget`, for its
// window.
inline void QueueClick(QWidget* widget, QPoint position)
{
    QWindow* const window = widget->window()->windowHandle();
    QPointF const local = widget->mapTo(widget->window(), position);
    QPointF const global = widget->mapToGlobal(position);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

} // namespace testsupport

#endif
