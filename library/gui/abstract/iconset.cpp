#include "gui/abstract/iconset.h"

#include "gui/log/logger.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QToolButton>

#include <array>

namespace content::icons {

namespace {

// The group and size names are translated in the context of the editor
// window, whose boxes show them.
char const* const TranslationContext = "AbstractTextEditorView";

struct SizeEntry
{
    Size size;
    char const* text;
};

std::array<SizeEntry, 4> const Sizes = {{
    {Size18, QT_TRANSLATE_NOOP("AbstractTextEditorView", "18px")},
    {Size24, QT_TRANSLATE_NOOP("AbstractTextEditorView", "24px")},
    {Size36, QT_TRANSLATE_NOOP("AbstractTextEditorView", "36px")},
    {Size48, QT_TRANSLATE_NOOP("AbstractTextEditorView", "48px")},
}};

unsigned const Has18 = 1u << Size18;
unsigned const Has24 = 1u << Size24;
unsigned const Has36 = 1u << Size36;
unsigned const Has48 = 1u << Size48;

// Each group's name, whose lower case is its directory, and the sizes at
// which the set has its icons.
struct GroupEntry
{
    char const* key;
    unsigned sizes;
};

std::array<GroupEntry, 16> const Groups = {{
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Action"), Has18 | Has24 | Has48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Alert"), Has18 | Has24 | Has36 | Has48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Audiovisual"), Has18 | Has24 | Has48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Communication"), Has24 | Has48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Content"), Has24 | Has48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Device"), Has18 | Has24 | Has48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Editor"), Has18 | Has24 | Has48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "File"), Has18 | Has24 | Has48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Hardware"), Has24 | Has48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Image"), Has24 | Has48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Maps"), Has24 | Has48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Navigation"), Has18 | Has24 | Has36 | Has48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Notification"), Has18 | Has24 | Has48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Places"), Has24 | Has48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Social"), Has18 | Has24 | Has48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Toggle"), Has24 | Has48},
}};

// "ic_" before the name and "_24px.svg" (or "x24px.svg") after it.
int const DisplayNamePrefixLength = 3;
int const DisplayNameSuffixLength = 9;

bool IsGroup(int group)
{
    return group >= 0 && group < int(Groups.size());
}

QString Translated(char const* key)
{
    return QCoreApplication::translate(TranslationContext, key);
}

// Where the set's icons are, a directory of each group.
QLatin1String const SetDirectory(":/content/icons/default/");

} // namespace

bool Offers(int group, int size)
{
    return IsGroup(group) && size >= 0 && size < int(Sizes.size()) && (Groups[group].sizes & (1u << size)) != 0;
}

bool IsOwnIcon(QString const& name)
{
    // Within the set's directories, with no way out of them.
    return name.startsWith(SetDirectory) && QDir::cleanPath(name) == name && QFile::exists(name);
}

QString IconDisplayName(QString const& fileName)
{
    return fileName.mid(DisplayNamePrefixLength, fileName.size() - DisplayNamePrefixLength - DisplayNameSuffixLength)
        .replace('_', ' ');
}

void InitIconGroupComboBox(QComboBox* comboBox)
{
    for (std::size_t group = 0; group < Groups.size(); ++group) {
        comboBox->addItem(QIcon(), Translated(Groups[group].key), int(group));
    }
}

void InitIconSizeComboBox(QComboBox* comboBox, Group group)
{
    comboBox->clear();
    for (SizeEntry const& entry : Sizes) {
        if (Offers(group, entry.size)) {
            comboBox->addItem(QIcon(), Translated(entry.text), int(entry.size));
        }
    }
    // Empty for a group out of range, where the index is -1.
    comboBox->setCurrentIndex(comboBox->findData(int(Size24)));
}

void InitIconSelectionToolButton(QToolButton* toolButton, Group group, Size size)
{
    if (!Offers(group, size)) {
        return;
    }
    // The paths use the untranslated names: they are resource paths.
    CInitIconSelectionToolButton build(toolButton);
    build(QString::fromLatin1(Groups[group].key).toLower(), QString::fromLatin1(Sizes[size].text));
}

CInitIconSelectionToolButton::CInitIconSelectionToolButton(QToolButton* toolButton)
    : m_toolButton(toolButton)
{
}

void CInitIconSelectionToolButton::operator()(QString const& groupDirectory, QString const& sizeText) const
{
    QString const SuffixAction = "/svg/production/";
    QString const DirSeparator = "/";

    QString const directory = SetDirectory + groupDirectory + SuffixAction + sizeText + DirSeparator;
    QStringList const iconNames = QDir(directory).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // The boxes offer only directories of the compiled-in set, none empty.
    QUORVANE_ASSERT(iconNames.size());

    // The button owns its menu, so the last one goes with the button.
    QMenu* const menu = new QMenu(m_toolButton);
    for (QString const& iconName : iconNames) {
        QString const path = directory + iconName;
        menu->addAction(QIcon(path), IconDisplayName(iconName))->setData(path);
    }
    delete m_toolButton->menu();
    m_toolButton->setMenu(menu);

    QList<QAction*> const menuActions = menu->actions();
    QUORVANE_ASSERT(menuActions.size());
    m_toolButton->setDefaultAction(menuActions.first());
}

} // namespace content::icons
