/*
 * Holds the fixed table of zoom factors and answers two questions about an entry: its translated
 * label and whether it is a multiple of 25%. The table keeps untranslated labels, and text
 * translates them on each call, so a list built once does not tie the labels to the language of
 * that moment.
 */
#include "dialog/webbrowserzoomfactors.h"

#include <QObject>

#include <cmath>

QString WebBrowserZoomFactor::text() const
{
    // The context has to stay "QObject", under which the table marks its labels for translation;
    // with another one the look-up would miss them.
    return QObject::tr(label);
}

bool WebBrowserZoomFactor::isQuarter() const
{
    // Multiples of 0.25 are exact in binary, so comparing without a tolerance works: 0.75 * 4 is 3
    // and equals its floor, while 0.3 * 4 is about 1.2 and does not equal 1.
    double const quarters = factor * 4;
    return quarters == std::floor(quarters);
}

std::vector<WebBrowserZoomFactor> const& WebBrowserZoomFactors()
{
    // Built on the first call and shared by all callers, so the reference stays valid while the
    // program runs. The options dialog stores positions in this table: an entry inserted before
    // 100% moves it away from DefaultZoomFactorIndex, and one inserted anywhere but at the end
    // makes stored indexes after it select a different factor. Each factor must be kept in step
    // with its label by hand, as neither is derived from the other.
    static std::vector<WebBrowserZoomFactor> const factors{
        {0.25, QT_TRANSLATE_NOOP("QObject", "25%")},  {0.3, QT_TRANSLATE_NOOP("QObject", "30%")},
        {0.4, QT_TRANSLATE_NOOP("QObject", "40%")},   {0.5, QT_TRANSLATE_NOOP("QObject", "50%")},
        {0.6, QT_TRANSLATE_NOOP("QObject", "60%")},   {0.7, QT_TRANSLATE_NOOP("QObject", "70%")},
        {0.75, QT_TRANSLATE_NOOP("QObject", "75%")},  {0.8, QT_TRANSLATE_NOOP("QObject", "80%")},
        {0.9, QT_TRANSLATE_NOOP("QObject", "90%")},   {1.0, QT_TRANSLATE_NOOP("QObject", "100%")},
        {1.1, QT_TRANSLATE_NOOP("QObject", "110%")},  {1.2, QT_TRANSLATE_NOOP("QObject", "120%")},
        {1.25, QT_TRANSLATE_NOOP("QObject", "125%")}, {1.3, QT_TRANSLATE_NOOP("QObject", "130%")},
        {1.4, QT_TRANSLATE_NOOP("QObject", "140%")},  {1.5, QT_TRANSLATE_NOOP("QObject", "150%")},
        {1.6, QT_TRANSLATE_NOOP("QObject", "160%")},  {1.7, QT_TRANSLATE_NOOP("QObject", "170%")},
        {1.75, QT_TRANSLATE_NOOP("QObject", "175%")}, {1.8, QT_TRANSLATE_NOOP("QObject", "180%")},
        {1.9, QT_TRANSLATE_NOOP("QObject", "190%")},  {2.0, QT_TRANSLATE_NOOP("QObject", "200%")},
        {2.1, QT_TRANSLATE_NOOP("QObject", "210%")},  {2.2, QT_TRANSLATE_NOOP("QObject", "220%")},
        {2.25, QT_TRANSLATE_NOOP("QObject", "225%")}, {2.3, QT_TRANSLATE_NOOP("QObject", "230%")},
        {2.4, QT_TRANSLATE_NOOP("QObject", "240%")},  {2.5, QT_TRANSLATE_NOOP("QObject", "250%")},
        {2.6, QT_TRANSLATE_NOOP("QObject", "260%")},  {2.7, QT_TRANSLATE_NOOP("QObject", "270%")},
        {2.75, QT_TRANSLATE_NOOP("QObject", "275%")}, {2.8, QT_TRANSLATE_NOOP("QObject", "280%")},
        {2.9, QT_TRANSLATE_NOOP("QObject", "290%")},  {3.0, QT_TRANSLATE_NOOP("QObject", "300%")},
        {3.1, QT_TRANSLATE_NOOP("QObject", "310%")},  {3.2, QT_TRANSLATE_NOOP("QObject", "320%")},
        {3.25, QT_TRANSLATE_NOOP("QObject", "325%")}, {3.3, QT_TRANSLATE_NOOP("QObject", "330%")},
        {3.4, QT_TRANSLATE_NOOP("QObject", "340%")},  {3.5, QT_TRANSLATE_NOOP("QObject", "350%")},
        {3.6, QT_TRANSLATE_NOOP("QObject", "360%")},  {3.7, QT_TRANSLATE_NOOP("QObject", "370%")},
        {3.75, QT_TRANSLATE_NOOP("QObject", "375%")}, {3.8, QT_TRANSLATE_NOOP("QObject", "380%")},
        {3.9, QT_TRANSLATE_NOOP("QObject", "390%")},  {4.0, QT_TRANSLATE_NOOP("QObject", "400%")},
        {4.1, QT_TRANSLATE_NOOP("QObject", "410%")},  {4.2, QT_TRANSLATE_NOOP("QObject", "420%")},
        {4.25, QT_TRANSLATE_NOOP("QObject", "425%")}, {4.3, QT_TRANSLATE_NOOP("QObject", "430%")},
        {4.4, QT_TRANSLATE_NOOP("QObject", "440%")},  {4.5, QT_TRANSLATE_NOOP("QObject", "450%")},
        {4.6, QT_TRANSLATE_NOOP("QObject", "460%")},  {4.7, QT_TRANSLATE_NOOP("QObject", "470%")},
        {4.75, QT_TRANSLATE_NOOP("QObject", "475%")}, {4.8, QT_TRANSLATE_NOOP("QObject", "480%")},
        {4.9, QT_TRANSLATE_NOOP("QObject", "490%")},
    };
    return factors;
}
