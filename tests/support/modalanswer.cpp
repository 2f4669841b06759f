#include "support/modalanswer.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>

// Watches every widget of the application for modal windows that show, and
// hands each, once per showing, to the newest answer alive that takes it.
class ModalWindowWatch : public QObject
{
public:
    // The application's watch, made at the first answer; a test program that
    // makes a second application gets a second watch.
    static ModalWindowWatch& instance()
    {
        if (!current()) {
            current() = new ModalWindowWatch(qApp);
        }
        return *current();
    }

    // The watch, when the application has one.
    static QPointer<ModalWindowWatch>& current()
    {
        static QPointer<ModalWindowWatch> watch;
        return watch;
    }

    void add(ModalAnswer* answer) { m_answers.append(answer); }
    void remove(ModalAnswer* answer) { m_answers.removeOne(answer); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only a show the program asks for: one from the window system (a
        // minimized window given back) is no new showing.
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            QWidget* const window = static_cast<QWidget*>(watched);
            if (window->isWindow() && window->isModal() && !m_pending.contains(window)) {
                m_pending.append(window);
                QPointer<QWidget> const shown(window);
                QMetaObject::invokeMethod(
                    this, [this, shown] { answer(shown); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    explicit ModalWindowWatch(QApplication* application)
        : QObject(application)
    {
        application->installEventFilter(this);
    }

    void answer(QPointer<QWidget> const& window)
    {
        m_pending.removeAll(window);
        m_pending.removeAll(QPointer<QWidget>());
        if (!window || !window->isVisible() || m_answers.isEmpty()) {
            return;
        }
        ModalAnswer* const answer = answerFor(window);
        if (!answer) {
            fail(window, "no answer takes the modal window %1 (\"%2\")");
            return;
        }
        answer->answer(window);
        if (window && window->isVisible()) {
            fail(window, "the answer left the modal window %1 (\"%2\") open");
        }
    }

    ModalAnswer* answerFor(QWidget* window) const
    {
        for (auto newest = m_answers.crbegin(); newest != m_answers.crend(); ++newest) {
            if ((*newest)->isActive() && (*newest)->takes(window)) {
                return *newest;
            }
        }
        return nullptr;
    }

    // Fails the test as a failed check does (so that a test of this helper
    // can expect it) and hides the window, which ends the loop of a dialog
    // run by exec().
    static void fail(QWidget* window, char const* message)
    {
        QString const text = QString::fromLatin1(message).arg(QString::fromLatin1(window->metaObject()->className()),
                                                              window->windowTitle());
        QTest::qVerify(false, "answered", qPrintable(text), __FILE__, __LINE__);
        window->hide();
    }

    QList<ModalAnswer*> m_answers;
    QList<QPointer<QWidget>> m_pending;
};

ModalAnswer::ModalAnswer(Takes takes, Answer answer, Repeat repeat)
    : m_takes(std::move(takes))
    , m_answer(std::move(answer))
    , m_repeat(repeat)
{
    ModalWindowWatch::instance().add(this);
}

ModalAnswer::~ModalAnswer()
{
    if (ModalWindowWatch* const watch = ModalWindowWatch::current()) {
        watch->remove(this);
    }
}

bool ModalAnswer::isActive() const
{
    return m_repeat == Repeat::EveryWindow || m_answered == 0;
}

int ModalAnswer::answered() const
{
    return m_answered;
}

bool ModalAnswer::takes(QWidget* window) const
{
    return m_takes(window);
}

void ModalAnswer::answer(QWidget* window)
{
    // Counted first: a window its answer opens goes to another answer.
    ++m_answered;
    m_answer(window);
}
