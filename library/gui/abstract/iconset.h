#ifndef QUORVANE_GUI_ABSTRACT_ICONSET_H
#define QUORVANE_GUI_ABSTRACT_ICONSET_H

#include <QString>

class QComboBox;
class QToolButton;

// The icons that users put into the text of documents and messages: the SVG
// icons of the Material Design set, compiled in under
// ":/content/icons/default/<group>/svg/production/<size>/". An inserted icon
// refers to its resource path, so every client shows it from its own copy.
// These functions fill the icon controls of the editor windows.
namespace content::icons {

// A fixed underlying type, so that any int the controls carry is a value of
// the type and an out-of-range group can be refused rather than be undefined.
enum Group : int
{
    Action = 0,
    Alert = 1,
    Audiovisual = 2,
    Communication = 3,
    Content = 4,
    Device = 5,
    Editor = 6,
    File = 7,
    Hardware = 8,
    Image = 9,
    Maps = 10,
    Navigation = 11,
    Notification = 12,
    Places = 13,
    Social = 14,
    Toggle = 15
};

enum Size : int
{
    Size18 = 0,
    Size24 = 1,
    Size36 = 2,
    Size48 = 3
};

// Whether the set has icons of the group at the size; false for values out
// of range.
bool Offers(int group, int size);

// Whether `name`, a picture's name in a document, is one of the set's icons,
// at the size the set draws it: a small picture the program holds itself,
// whatever the document says.
bool IsOwnIcon(QString const& name);

// The menu text of an icon file: the name without "ic_" and its last nine
// characters, underscores shown as spaces ("ic_done_24px.svg" shows "done").
QString IconDisplayName(QString const& fileName);

// Appends the 16 groups in value order, the translated group name as text
// and the group as user data. Neither clears the box nor sets a current item.
void InitIconGroupComboBox(QComboBox* comboBox);

// Refills the box with the sizes the group offers, smallest first, the size
// as user data, and makes 24px current; leaves it empty for a value out of
// range.
void InitIconSizeComboBox(QComboBox* comboBox, Group group);

// Gives the button the menu of the group's icons at the size, when the set
// has them; otherwise leaves the button as it is.
void InitIconSelectionToolButton(QToolButton* toolButton, Group group, Size size);

// Builds the menu of one icon directory into a tool button: one entry per
// icon, sorted by file name regardless of case, with the icon, its display
// name and its resource path as data. The button's previous menu is
// destroyed with its entries, and the first entry becomes the button's
// default action, so the button shows that icon.
class CInitIconSelectionToolButton
{
public:
    explicit CInitIconSelectionToolButton(QToolButton* toolButton);

    void operator()(QString const& groupDirectory, QString const& sizeText) const;

private:
    QToolButton* const m_toolButton; // not owned
};

} // namespace content::icons

#endif
