#ifndef QUORVANE_CLIENT_APPLICATION_ABSTRACTAPPLICATION_H
#define QUORVANE_CLIENT_APPLICATION_ABSTRACTAPPLICATION_H

#include <QApplication>
#include <QPointer>

#include <exception>

class QMessageBox;

// The program's application object. A standard exception that escapes an
// event handler is written as a warning and the event counts as not handled,
// instead of ending the program; the user is told what failed, in a box over
// the window in front, once the delivery that failed has returned. The box
// never says that nothing changed, since the action may have been made in
// part: an action that knows it changed nothing says so itself. While one
// such box is waiting or open, later failures go to the log only.
class AbstractApplication : public QApplication
{
    Q_OBJECT

public:
    AbstractApplication(int& argc, char** argv);
    ~AbstractApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void failed(char const* kind, std::exception const& error);
    void tellFailure(QString const& reason);

    bool m_tellingFailure = false;
    QPointer<QMessageBox> m_failureBox;
};

#endif
