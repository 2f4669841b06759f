#ifndef QUORVANE_TESTS_SUPPORT_MODALBOXCLOSER_H
#define QUORVANE_TESTS_SUPPORT_MODALBOXCLOSER_H

#include "support/modalanswer.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <functional>

// Answers every modal window that shows while it lives (see ModalAnswer for
// when and in which order): it notes what the window showed and then runs the
// answer, which by default closes the window.
class ModalBoxCloser
{
public:
    struct Seen
    {
        QString title;
        QString text;
        QString informativeText;
        QString detailedText;
    };

    using Answer = ModalAnswer::Answer;

    explicit ModalBoxCloser(Answer answer = [](QWidget* window) { window->close(); })
        : m_answering([](QWidget*) { return true; },
                      [this, answer](QWidget* window) {
                          m_seen << seenIn(window);
                          answer(window);
                      },
                      ModalAnswer::Repeat::EveryWindow)
    {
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
    static Seen seenIn(QWidget const* window)
    {
        Seen seen{window->windowTitle(), QString(), QString(), QString()};
        if (QMessageBox const* const box = qobject_cast<QMessageBox const*>(window)) {
            seen.text = box->text();
            seen.informativeText = box->informativeText();
            seen.detailedText = box->detailedText();
        }
        return seen;
    }

    QList<Seen> m_seen;
    ModalAnswer m_answering;
};

// An answer that lets the busy dialog of a measurement end by itself,
// counting it in `measured`, and gives every other window to `other`, which
// by default closes it.
inline ModalBoxCloser::Answer LettingMeasurementsEnd(
    int& measured, ModalBoxCloser::Answer other = [](QWidget* window) { window->close(); })
{
    return [&measured, other](QWidget* window) {
        if (window->objectName() == QLatin1String("measuringDialog")) {
            ++measured;
            QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 120000);
            return;
        }
        other(window);
    };
}

// Answers the busy box of each measurement that a dialog in front asks for
// (Replace All, a spell check's Change All), while it lives: that box is the
// dialog's own and not modal, so that the dialog may still be closed, and the
// modal answers never see it. Each box shown goes to the answer from the
// event loop, once its own loop runs, as a modal window does (see
// ModalAnswer); the answer may leave it for the measurement to end.
class MeasuringBoxAnswer : public QObject
{
public:
    explicit MeasuringBoxAnswer(ModalBoxCloser::Answer answer)
        : m_answer(std::move(answer))
    {
        qApp->installEventFilter(this);
    }

    int answered() const { return m_answered; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous()
            && watched->objectName() == QLatin1String("measuringDialog") && watched->isWidgetType()
            && !static_cast<QWidget*>(watched)->isModal()) {
            QPointer<QWidget> const box(static_cast<QWidget*>(watched));
            QMetaObject::invokeMethod(
                this,
                [this, box] {
                    if (box && box->isVisible()) {
                        ++m_answered;
                        m_answer(box);
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    ModalBoxCloser::Answer const m_answer;
    int m_answered = 0;
};

#endif
