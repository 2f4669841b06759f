/*
 * Reads and writes the log-on values straight through QSettings, keeping no copy of its own, and
 * lets the getters replace a missing or unreadable value with a fallback.
 */
#include "view/networksettings.h"

namespace {

const QString ServerNameKey = QStringLiteral("NetworkSettings/ServerName");
const QString ServerPortKey = QStringLiteral("NetworkSettings/ServerPort");
const QString DefaultTimeZoneKey = QStringLiteral("NetworkSettings/DefaultTimeZone");
const QString FallbackTimeZone = QStringLiteral("America/New_York");

} // namespace

NetworkSettings::NetworkSettings()
    : QSettings()
{
}

QString NetworkSettings::getServerName() const
{
    return value(ServerNameKey).toString();
}

unsigned int NetworkSettings::getServerPort() const
{
    bool isNumber = false;
    unsigned int const port = value(ServerPortKey).toUInt(&isNumber);
    // A missing value or a text such as "abc" fails the conversion and gives 0, while "8080" gives
    // 8080.
    return isNumber ? port : 0;
}

QString NetworkSettings::getDefaultTimeZone() const
{
    const QString timeZone = value(DefaultTimeZoneKey).toString();
    // A stored empty text counts as missing, so setting an empty zone brings the fallback back.
    return timeZone.isEmpty() ? FallbackTimeZone : timeZone;
}

void NetworkSettings::setServerName(QString const& serverName)
{
    setValue(ServerNameKey, serverName);
}

void NetworkSettings::setServerPort(unsigned int serverPort)
{
    setValue(ServerPortKey, serverPort);
}

void NetworkSettings::setDefaultTimeZone(QString const& defaultTimeZone)
{
    setValue(DefaultTimeZoneKey, defaultTimeZone);
}
