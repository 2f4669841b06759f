/*
 * Reads and writes the web browser's stored options through a QSettings the caller provides. The
 * JavaScript keys are private to this file, so read and write are the pair that must agree on
 * them.
 */
#include "dialog/webbrowseroptions.h"

#include <QSettings>

namespace webbrowseroptions {

namespace {
char const* const AllowJavaScriptProgramsToRunKey = "WebBrowser/Options/AllowJavaScriptProgramsToRun";
char const* const AllowJavaScriptProgramsToOpenWindowsKey = "WebBrowser/Options/AllowJavaScriptProgramsToOpenWindows";
char const* const AllowJavaScriptProgramsToReadWriteToClipboardKey =
    "WebBrowser/Options/AllowJavaScriptProgramsToReadWriteToClipboard";
float const DefaultZoomFactor = 1.0f;
} // namespace

float ZoomFactor(QSettings const& settings)
{
    bool converted = false;
    // A stored "1.25" gives 1.25; for "abc" toFloat returns 0 and clears converted, and the
    // default replaces that 0.
    float const factor = settings.value(ZoomFactorKey, DefaultZoomFactor).toFloat(&converted);
    return converted ? factor : DefaultZoomFactor;
}

JavaScript JavaScript::read(QSettings const& settings)
{
    // The fallbacks come from the member initialisers in the header, so a default changed there
    // takes effect here too.
    JavaScript const defaults;
    JavaScript options;
    options.run = settings.value(AllowJavaScriptProgramsToRunKey, defaults.run).toBool();
    options.openWindows = settings.value(AllowJavaScriptProgramsToOpenWindowsKey, defaults.openWindows).toBool();
    options.readWriteClipboard =
        settings.value(AllowJavaScriptProgramsToReadWriteToClipboardKey, defaults.readWriteClipboard).toBool();
    return options;
}

void JavaScript::write(QSettings& settings) const
{
    settings.setValue(AllowJavaScriptProgramsToRunKey, run);
    settings.setValue(AllowJavaScriptProgramsToOpenWindowsKey, openWindows);
    settings.setValue(AllowJavaScriptProgramsToReadWriteToClipboardKey, readWriteClipboard);
}

} // namespace webbrowseroptions
