#ifndef QUORVANE_CLIENT_VIEW_NETWORKSETTINGS_H
#define QUORVANE_CLIENT_VIEW_NETWORKSETTINGS_H

#include <QSettings>
#include <QString>

// The three stored values a log-on needs besides the user's name and
// password, in the application's own settings store under "NetworkSettings".
class NetworkSettings : public QSettings
{
    Q_OBJECT

public:
    NetworkSettings();

    QString getServerName() const;
    // 0, which is no valid port, when nothing usable is stored.
    unsigned int getServerPort() const;
    // "America/New_York" when nothing is stored.
    QString getDefaultTimeZone() const;

    void setServerName(QString const& serverName);
    void setServerPort(unsigned int serverPort);
    void setDefaultTimeZone(QString const& defaultTimeZone);
};

#endif
