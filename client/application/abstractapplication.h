#ifndef QUORVANE_CLIENT_APPLICATION_ABSTRACTAPPLICATION_H
#define QUORVANE_CLIENT_APPLICATION_ABSTRACTAPPLICATION_H

#include <QApplication>

// The program's application object. A standard exception that escapes an
// event handler is written as a warning and the event counts as not handled,
// instead of ending the program.
class AbstractApplication : public QApplication
{
    Q_OBJECT

public:
    AbstractApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

#endif
