#ifndef QUORVANE_TESTS_SUPPORT_MODALANSWER_H
#define QUORVANE_TESTS_SUPPORT_MODALANSWER_H

#include <QWidget>

#include <functional>

// Answers the modal windows a test opens while it lives: the one way every
// test helper answers a dialog or a box.
//
// When a modal window shows, one queued call is posted for it. A window run
// by exec() shows and then starts its own event loop without delivering
// anything in between, so that call is the first thing the window's own loop
// delivers: the answer runs once the loop runs, before the window is even
// activated, and once for each showing. A window shown with open() or a
// modality is answered by whatever loop runs next.
//
// Of the answers alive, the newest that still waits and takes the window
// answers it; an answer made for the next window only stops waiting once it
// answered. When answers are alive and none takes a modal window, or when the
// answer leaves the window open, the test fails there and the window is
// hidden, which ends its loop: a test never hangs on a window. An answer that
// needs a second look after its first (a box its click opened, a reply from
// the server) does it within itself, before it returns.
class ModalAnswer
{
public:
    using Takes = std::function<bool(QWidget*)>;
    using Answer = std::function<void(QWidget*)>;

    enum class Repeat
    {
        NextWindow,
        EveryWindow
    };

    ModalAnswer(Takes takes, Answer answer, Repeat repeat);
    ~ModalAnswer();

    ModalAnswer(ModalAnswer const&) = delete;
    ModalAnswer& operator=(ModalAnswer const&) = delete;

    // True while it waits for a window to answer.
    bool isActive() const;

    // How many windows it answered.
    int answered() const;

private:
    friend class ModalWindowWatch;

    bool takes(QWidget* window) const;
    void answer(QWidget* window);

    Takes m_takes;
    Answer m_answer;
    Repeat m_repeat;
    int m_answered = 0;
};

#endif
