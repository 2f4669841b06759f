/*
 * Builds a child process's environment up from an empty one: a variable of the given environment
 * is copied only when its name is listed or matches a pattern, and the two fixed settings go in
 * last.
 */
#include "gui/layoutprobe/probeenvironment.h"

#include <QRegularExpression>
#include <QStringList>

namespace layoutprobe {

namespace {

bool IsPassedOn(QString const& name)
{
    static QStringList const names{
        QStringLiteral("HOME"),          QStringLiteral("XDG_CACHE_HOME"),  QStringLiteral("XDG_CONFIG_HOME"),
        QStringLiteral("XDG_DATA_HOME"), QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("LANG"),
        QStringLiteral("LANGUAGE")};
    // Anchored at both ends, so the whole name must fit: XDG_DATA_DIRS and LC_ALL go through,
    // XDG_SESSION_ID does not.
    static QRegularExpression const patterns(QStringLiteral("^(XDG_[A-Z]+_DIRS|FONTCONFIG_[A-Z_]+|LC_[A-Z_]+)$"));
    return names.contains(name) || patterns.match(name).hasMatch();
}

} // namespace

QProcessEnvironment ProbeEnvironment(QProcessEnvironment const& from)
{
    QProcessEnvironment environment;
    for (QString const& name : from.keys()) {
        if (IsPassedOn(name)) {
            environment.insert(name, from.value(name));
        }
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("1"));
    return environment;
}

} // namespace layoutprobe
