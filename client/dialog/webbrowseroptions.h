#ifndef QUORVANE_CLIENT_DIALOG_WEBBROWSEROPTIONS_H
#define QUORVANE_CLIENT_DIALOG_WEBBROWSEROPTIONS_H

class QSettings;

// Where the web browser's options are kept in the settings store. The
// options dialog writes them; browser windows read them when they open and
// when the options change.
namespace webbrowseroptions {

char const* const HomePageUrlIndexKey = "WebBrowser/Options/HomePageUrlIndex";
char const* const HomePageCustomUrlKey = "WebBrowser/Options/HomePageCustomUrl";
char const* const ZoomFactorIndexKey = "WebBrowser/Options/ZoomFactorIndex";
char const* const ZoomFactorKey = "WebBrowser/Options/ZoomFactor";

// The zoom factor of windows, as stored; 1.0 when there is none or when it
// is not a number.
float ZoomFactor(QSettings const& settings);

// What the JavaScript programs of a page may do.
struct JavaScript
{
    bool run = true;
    bool openWindows = true;
    bool readWriteClipboard = false;

    // The stored switches; those not stored keep the defaults above.
    static JavaScript read(QSettings const& settings);
    void write(QSettings& settings) const;
};

} // namespace webbrowseroptions

#endif
