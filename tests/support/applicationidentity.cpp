/*
 * Stores names and version in QCoreApplication's static properties, so call it before making a
 * QSettings that relies on them.
 */
#include "support/applicationidentity.h"

#include <QCoreApplication>
#include <QString>

namespace testsupport {
void SetApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Brantoria Inc"));
    QCoreApplication::setApplicationName(QStringLiteral("QuorvaneClient"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.7"));
}
} // namespace testsupport
