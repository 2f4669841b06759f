#ifndef QUORVANE_CLIENT_DIALOG_WEBBROWSERZOOMFACTORS_H
#define QUORVANE_CLIENT_DIALOG_WEBBROWSERZOOMFACTORS_H

#include <QString>

#include <vector>

// A zoom factor a browser window offers, with the percentage it shows as.
struct WebBrowserZoomFactor
{
    double factor;
    // The untranslated label, a key in the context "QObject".
    char const* label;

    // The label as the user reads it.
    QString text() const;
    // 25%, 50%, 75%, 100%, ...: the factors shown in bold.
    bool isQuarter() const;
};

// The 57 factors of the zoom menus and the options, from 25% to 490%, in
// increasing order; 100% is at DefaultZoomFactorIndex.
std::vector<WebBrowserZoomFactor> const& WebBrowserZoomFactors();

int const DefaultZoomFactorIndex = 9;

#endif
