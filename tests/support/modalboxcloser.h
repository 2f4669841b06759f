#ifndef QUORVANE_TESTS_SUPPORT_MODALBOXCLOSER_H
#define QUORVANE_TESTS_SUPPORT_MODALBOXCLOSER_H

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QTimer>

#include <functional>

// Answers every modal window that opens while it lives, so that a test is
// never left blocked by a box: it notes what the window showed and then
// runs the answer, which by default closes the window.
class ModalBoxCloser : public QObject
{
public:
    struct Seen
    {
        QString title;
        QString text;
        QString informativeText;
        QString detailedText;
    };

    using Answer = std::function<void(QWidget*)>;

    explicit ModalBoxCloser(Answer answer = [](QWidget* window) { window->close(); })
        : m_answer(std::move(answer))
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalBoxCloser::answerOpenWindow);
        m_timer.start(10);
    }

    QList<Seen> const& seen() const { return m_seen; }

    // The text of each box seen, in order.
    QStringList texts() const
    {
        QStringList texts;
        for (Seen const& seen : m_seen) {
            texts << seen.text;
        }
        return texts;
    }

private:
    void answerOpenWindow()
    {
        QWidget* const window = QApplication::activeModalWidget();
        if (!window || !window->isVisible()) {
            return;
        }
        Seen seen{window->windowTitle(), QString(), QString(), QString()};
        if (QMessageBox const* const box = qobject_cast<QMessageBox*>(window)) {
            seen.text = box->text();
            seen.informativeText = box->informativeText();
            seen.detailedText = box->detailedText();
        }
        m_seen << seen;
        m_answer(window);
    }

    Answer m_answer;
    QTimer m_timer;
    QList<Seen> m_seen;
};

#endif
