#include "application/abstractapplication.h"

#include <exception>
#include <stdexcept>

AbstractApplication::AbstractApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool AbstractApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (std::length_error const& error) {
        qWarning("%s", qUtf8Printable(QStringLiteral("std::length_error: %1").arg(QString::fromUtf8(error.what()))));
    } catch (std::exception const& error) {
        qWarning("%s", qUtf8Printable(QStringLiteral("std::exception: %1").arg(QString::fromUtf8(error.what()))));
    }
    return false;
}
