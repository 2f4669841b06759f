#ifndef QUORVANE_TESTS_SUPPORT_MODALBOXCLOSER_H
#define QUORVANE_TESTS_SUPPORT_MODALBOXCLOSER_H

#include "support/modalanswer.h"

#include <QList>
#include <QMessageBox>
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

#endif
