/*
 * Settles how widgets draw and whether the browser sandbox runs, through a Qt attribute and an
 * environment variable set before the engine starts.
 */
#include "application/webenginestart.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

namespace {
char const* const DisableSandboxVariable = "QTWEBENGINE_DISABLE_SANDBOX";
char const* const ChromiumFlagsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";
char const* const NoSandboxFlag = "--no-sandbox";

bool environmentDecidesSandbox()
{
    // Being set is enough, even to an empty value; the flag counts wherever it stands in the flags
    // string.
    return qEnvironmentVariableIsSet(DisableSandboxVariable)
        || qEnvironmentVariable(ChromiumFlagsVariable).contains(QLatin1String(NoSandboxFlag));
}
} // namespace

namespace application {

void PrepareWebEngine(bool runsAsRoot)
{
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    if (!runsAsRoot || environmentDecidesSandbox()) {
        return;
    }
    qputenv(DisableSandboxVariable, "1");
    qWarning("Running as root: the web browser's pages are shown without the engine's sandbox.");
}

} // namespace application
