#ifndef QUORVANE_TESTS_SUPPORT_CONSOLETESTING_H
#define QUORVANE_TESTS_SUPPORT_CONSOLETESTING_H

#include "support/modalanswer.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

// Helpers that drive the console as a user would: its actions by their
// texts, and the modal dialogs and boxes it opens answered from the test.
namespace consoletesting {

inline QAction* findAction(QWidget const* window, QString const& text)
{
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// The open top-level windows of type T, e.g. the consoles.
template <typename T>
QList<T*> openWindows()
{
    QList<T*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (T* const found = qobject_cast<T*>(window)) {
            windows.append(found);
        }
    }
    return windows;
}

// Runs `answer` on the next modal window of type T that shows while the
// result lives (see ModalAnswer for when and in which order); the answer
// must close the window.
template <typename T>
std::unique_ptr<ModalAnswer> answerNextModal(std::function<void(T*)> answer)
{
    return std::make_unique<ModalAnswer>([](QWidget* window) { return qobject_cast<T*>(window) != nullptr; },
                                         [answer](QWidget* window) { answer(qobject_cast<T*>(window)); },
                                         ModalAnswer::Repeat::NextWindow);
}

struct SeenMessageBox
{
    bool shown = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    bool hasParent = false;
    std::unique_ptr<ModalAnswer> answering;
};

// Records the next message box shown while the result lives, and answers it
// with OK.
inline std::unique_ptr<SeenMessageBox> answerNextMessageBox()
{
    auto seen = std::make_unique<SeenMessageBox>();
    SeenMessageBox* const record = seen.get();
    seen->answering = answerNextModal<QMessageBox>([record](QMessageBox* box) {
        record->shown = true;
        record->icon = box->icon();
        record->title = box->windowTitle();
        record->text = box->text();
        record->hasParent = box->parentWidget() != nullptr;
        box->accept();
    });
    return seen;
}

} // namespace consoletesting

#endif
