/*
 * Derives line breaking from style text by substring search; for a tag, its own setting goes
 * before what its name implies, and that before the surrounding element's.
 */
#include "gui/body/tag.h"

#include <QStringRef>

namespace bodygate::detail {

Wrap WrapOf(QString const& style)
{
    QString const lower = style.toLower();
    Wrap wrap = Wrap::Normal;
    for (int at = lower.indexOf(QLatin1String("white-space")); at >= 0;
         at = lower.indexOf(QLatin1String("white-space"), at + 1)) {
        int i = at + 11;
        while (i < lower.size() && (lower.at(i).isSpace() || lower.at(i) == QLatin1Char(':'))) {
            ++i;
        }
        QStringRef const value = lower.midRef(i);
        // Ends the search at once, so nowrap wins over a pre found earlier.
        if (value.startsWith(QLatin1String("nowrap"))) {
            return Wrap::NoWrap;
        }
        // Values such as "pre-wrap" still break long lines, so they do not count as Pre.
        if (value.startsWith(QLatin1String("pre")) && !value.startsWith(QLatin1String("pre-"))) {
            wrap = Wrap::Pre;
        }
    }
    return wrap;
}

Wrap WrapOf(Tag const& tag, Wrap holder)
{
    if (tag.wrap != Wrap::Normal) {
        return tag.wrap;
    }
    if (tag.name.text == QLatin1String("pre")) {
        return Wrap::Pre;
    }
    return tag.name.text == QLatin1String("nobr") ? Wrap::NoWrap : holder;
}

} // namespace bodygate::detail
