#include "application/abstractapplication.h"

#include "gui/lib/failurereason.h"

#include <QMessageBox>

#include <stdexcept>

AbstractApplication::AbstractApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

AbstractApplication::~AbstractApplication()
{
    delete m_failureBox.data();
}

bool AbstractApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (std::length_error const& error) {
        failed("std::length_error", error);
    } catch (std::exception const& error) {
        failed("std::exception", error);
    }
    return false;
}

void AbstractApplication::failed(char const* kind, std::exception const& error)
{
    qWarning("%s", qUtf8Printable(QStringLiteral("%1: %2").arg(QLatin1String(kind), QString::fromUtf8(error.what()))));
    if (m_tellingFailure) {
        return;
    }
    m_tellingFailure = true;
    // Queued: a box opened inside the delivery that failed would run the
    // event loop within it.
    QString const reason = FailureReason::Of(error);
    QMetaObject::invokeMethod(
        this, [this, reason] { tellFailure(reason); }, Qt::QueuedConnection);
}

void AbstractApplication::tellFailure(QString const& reason)
{
    // Over the window in front, which a modal dialog may be: one over another
    // window would be blocked by it.
    QWidget* const front = activeModalWidget() ? activeModalWidget() : activeWindow();
    m_failureBox = new QMessageBox(QMessageBox::Warning, tr("ActionFailed"), QString(), QMessageBox::Ok, front);
    m_failureBox->setAttribute(Qt::WA_DeleteOnClose);
    m_failureBox->setTextFormat(Qt::PlainText);
    m_failureBox->setText(tr("ActionFailedText").arg(reason));
    connect(m_failureBox, &QObject::destroyed, this, [this] { m_tellingFailure = false; });
    m_failureBox->open();
}
