#ifndef QUORVANE_CLIENT_DIALOG_DOCUMENTEDITOROPTIONS_H
#define QUORVANE_CLIENT_DIALOG_DOCUMENTEDITOROPTIONS_H

#include <QLatin1String>
#include <QSettings>
#include <QVariant>

// The twelve per-user settings that lay out a document editor window: which
// tool bars and docks it shows when it opens, where they go and which tool
// bars a break follows. The editor window reads them and the options dialog
// edits them; both take key and default from here, so they never disagree.
// Areas are Qt's tool-bar and dock areas: 1 left, 2 right, 4 top, 8 bottom.
namespace documenteditoroptions {

struct Flag
{
    char const* key;
    bool defaultValue;
};

struct Area
{
    char const* key;
    int defaultValue;
};

constexpr int LeftArea = 1;
constexpr int RightArea = 2;
constexpr int TopArea = 4;
constexpr int BottomArea = 8;

constexpr Flag StandardToolBarDisplay{"DocumentEditor/Options/StandardToolBarDisplay", true};
constexpr Flag FormattingToolBarDisplay{"DocumentEditor/Options/FormattingToolBarDisplay", true};
constexpr Flag IconToolBarDisplay{"DocumentEditor/Options/IconToolBarDisplay", false};
constexpr Flag UrlAttachmentsDockWidgetDisplay{"DocumentEditor/Options/UrlAttachmentsDockWidgetDisplay", false};

constexpr Area StandardToolBarArea{"DocumentEditor/Options/StandardToolBarArea", TopArea};
constexpr Area FormattingToolBarArea{"DocumentEditor/Options/FormattingToolBarArea", TopArea};
constexpr Area IconToolBarArea{"DocumentEditor/Options/IconToolBarArea", TopArea};
constexpr Area UrlAttachmentsDockWidgetArea{"DocumentEditor/Options/UrlAttachmentsDockWidgetArea", BottomArea};
constexpr Area RevisionHistoryDockWidgetArea{"DocumentEditor/Options/RevisionHistoryDockWidgetArea", LeftArea};

constexpr Flag StandardToolBarBreak{"DocumentEditor/Options/StandardToolBarBreak", false};
constexpr Flag FormattingToolBarBreak{"DocumentEditor/Options/FormattingToolBarBreak", true};
constexpr Flag IconToolBarBreak{"DocumentEditor/Options/IconToolBarBreak", false};

// The stored value, or the default when none is stored.
inline bool Read(QSettings const& settings, Flag option)
{
    return settings.value(QLatin1String(option.key), option.defaultValue).toBool();
}

// The stored value as it is, not checked against the four areas: each
// reader decides what a value outside them means.
inline int Read(QSettings const& settings, Area option)
{
    return settings.value(QLatin1String(option.key), option.defaultValue).toInt();
}

inline void Write(QSettings& settings, Flag option, bool value)
{
    settings.setValue(QLatin1String(option.key), value);
}

inline void Write(QSettings& settings, Area option, int value)
{
    settings.setValue(QLatin1String(option.key), value);
}

} // namespace documenteditoroptions

#endif
