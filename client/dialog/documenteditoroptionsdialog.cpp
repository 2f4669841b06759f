/*
 * Lets the user edit the stored layout of the document editor window and writes it back only on
 * Save. Three tables, built afresh on each call by displayOptions, areaOptions and breakOptions,
 * pair each setting with the widgets that show it; loading, saving and resetting all walk these
 * tables, so a setting missing from them is neither shown nor stored. The constructor creates the
 * widgets, lays them out and then loads the settings, in that order. From then on the widgets hold
 * the pending values, and the settings are touched again only in accepted().
 */
#include "dialog/documenteditoroptionsdialog.h"

#include "dialog/documenteditoroptions.h"
#include "gui/lib/settings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QRadioButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace options = documenteditoroptions;

namespace {

int const EditorOptionsMinimumWidth = 400;

// Looks the text up in the dialog's translation context at run time; a key without a translation
// appears in the dialog as it stands. Boxes with the same key share one translation.
QCheckBox* NewCheckBox(char const* text, QWidget* parent)
{
    return new QCheckBox(DocumentEditorOptionsDialog::tr(text), parent);
}

QRadioButton* NewRadioButton(char const* text, QWidget* parent)
{
    return new QRadioButton(DocumentEditorOptionsDialog::tr(text), parent);
}

// A titled box holding the widgets one below the other; the area buttons of
// one box exclude each other because they share it.
QGroupBox* NewGroupBox(char const* title, std::initializer_list<QWidget*> widgets)
{
    // The box has no parent yet; it gets one when the finished layout is set on the dialog.
    QGroupBox* const box = new QGroupBox(DocumentEditorOptionsDialog::tr(title));
    QVBoxLayout* const layout = new QVBoxLayout(box);
    for (QWidget* widget : widgets) {
        // Moves the widget from the dialog into this box, which is what splits the radio buttons
        // into separate exclusive groups.
        layout->addWidget(widget);
    }
    // A box shorter than its row keeps its buttons together at the top.
    layout->addStretch();
    return box;
}

} // namespace

// One yes/no setting and the check box that shows it. The pointer is borrowed from the dialog, so
// a copy of the struct owns nothing.
struct DocumentEditorOptionsDialog::FlagOption
{
    options::Flag option;
    QCheckBox* checkBox;

    void show(bool value) const { checkBox->setChecked(value); }
    void read(QSettings const& settings) const { show(options::Read(settings, option)); }
    void reset() const { show(option.defaultValue); }
    void save(QSettings& settings) const { options::Write(settings, option, checkBox->isChecked()); }
};

// One area setting and its four radio buttons. areaOptions fills the fields by position, so their
// order here must match its rows: swapping left and right, say, would still compile but store 2
// for the left button.
struct DocumentEditorOptionsDialog::AreaOption
{
    options::Area option;
    QRadioButton* left;
    QRadioButton* right;
    QRadioButton* top;
    QRadioButton* bottom;
    // Checked for a stored value that names none of the four areas.
    QRadioButton* otherwise;
    // Saved when no button is checked.
    int noneChecked;

    void show(int area) const
    {
        // The whole value is compared, not single bits: 8 checks bottom, while 0, 3 (left and
        // right together) or text that is not a number, which reads as 0, checks `otherwise`.
        // Checking one button clears the others in its group box.
        switch (area) {
        case options::LeftArea:
            left->setChecked(true);
            return;
        case options::RightArea:
            right->setChecked(true);
            return;
        case options::TopArea:
            top->setChecked(true);
            return;
        case options::BottomArea:
            bottom->setChecked(true);
            return;
        default:
            otherwise->setChecked(true);
            return;
        }
    }

    void read(QSettings const& settings) const { show(options::Read(settings, option)); }
    void reset() const { show(option.defaultValue); }
    void save(QSettings& settings) const { options::Write(settings, option, checkedArea()); }

    // Turns the checked button back into its area number, 1, 2, 4 or 8. At most one is checked, so
    // the order of the tests does not matter. A stored 3 for a tool bar is shown as top and is
    // therefore saved as 4 even if the user touches nothing.
    int checkedArea() const
    {
        if (left->isChecked()) {
            return options::LeftArea;
        }
        if (right->isChecked()) {
            return options::RightArea;
        }
        if (top->isChecked()) {
            return options::TopArea;
        }
        if (bottom->isChecked()) {
            return options::BottomArea;
        }
        return noneChecked;
    }
};

namespace {

// Works for both option structs, which share no base class, because each has a read with this
// signature; Save and Reset below rely on save and reset in the same way.
template <typename Option>
void Read(std::vector<Option> const& options)
{
    for (Option const& option : options) {
        option.read(*TheSettings::instance());
    }
}

template <typename Option>
void Save(std::vector<Option> const& options)
{
    for (Option const& option : options) {
        option.save(*TheSettings::instance());
    }
}

template <typename Option>
void Reset(std::vector<Option> const& options)
{
    for (Option const& option : options) {
        option.reset();
    }
}

} // namespace

DocumentEditorOptionsDialog::DocumentEditorOptionsDialog(QWidget* parent)
    : QDialog(parent)
    , m_standardToolBarDisplayCheckBox(NewCheckBox("DisplayCheckBox", this))
    , m_standardToolBarLeftAreaRadioButton(NewRadioButton("LeftAreaRadioButton", this))
    , m_standardToolBarRightAreaRadioButton(NewRadioButton("RightAreaRadioButton", this))
    , m_standardToolBarTopAreaRadioButton(NewRadioButton("TopAreaRadioButton", this))
    , m_standardToolBarBottomAreaRadioButton(NewRadioButton("BottomAreaRadioButton", this))
    , m_standardToolBarBreakCheckBox(NewCheckBox("BreakCheckBox", this))
    , m_formattingToolBarDisplayCheckBox(NewCheckBox("DisplayCheckBox", this))
    , m_formattingToolBarLeftAreaRadioButton(NewRadioButton("LeftAreaRadioButton", this))
    , m_formattingToolBarRightAreaRadioButton(NewRadioButton("RightAreaRadioButton", this))
    , m_formattingToolBarTopAreaRadioButton(NewRadioButton("TopAreaRadioButton", this))
    , m_formattingToolBarBottomAreaRadioButton(NewRadioButton("BottomAreaRadioButton", this))
    , m_formattingToolBarBreakCheckBox(NewCheckBox("BreakCheckBox", this))
    , m_iconToolBarDisplayCheckBox(NewCheckBox("DisplayCheckBox", this))
    , m_iconToolBarLeftAreaRadioButton(NewRadioButton("LeftAreaRadioButton", this))
    , m_iconToolBarRightAreaRadioButton(NewRadioButton("RightAreaRadioButton", this))
    , m_iconToolBarTopAreaRadioButton(NewRadioButton("TopAreaRadioButton", this))
    , m_iconToolBarBottomAreaRadioButton(NewRadioButton("BottomAreaRadioButton", this))
    , m_iconToolBarBreakCheckBox(NewCheckBox("BreakCheckBox", this))
    , m_urlAttachmentsDockWidgetDisplayCheckBox(NewCheckBox("DisplayCheckBox", this))
    , m_urlAttachmentsDockWidgetLeftAreaRadioButton(NewRadioButton("LeftAreaRadioButton", this))
    , m_urlAttachmentsDockWidgetRightAreaRadioButton(NewRadioButton("RightAreaRadioButton", this))
    , m_urlAttachmentsDockWidgetTopAreaRadioButton(NewRadioButton("TopAreaRadioButton", this))
    , m_urlAttachmentsDockWidgetBottomAreaRadioButton(NewRadioButton("BottomAreaRadioButton", this))
    , m_revisionHistoryDockWidgetLeftAreaRadioButton(NewRadioButton("LeftAreaRadioButton", this))
    , m_revisionHistoryDockWidgetRightAreaRadioButton(NewRadioButton("RightAreaRadioButton", this))
    , m_revisionHistoryDockWidgetTopAreaRadioButton(NewRadioButton("TopAreaRadioButton", this))
    , m_revisionHistoryDockWidgetBottomAreaRadioButton(NewRadioButton("BottomAreaRadioButton", this))
    , m_buttonBox(
          new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Reset, this))
{
    // The title comes from the QDialog translation context, unlike the button texts.
    setWindowTitle(QDialog::tr("DocumentEditorOptionsDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/document_text.png")));
    setMinimumWidth(EditorOptionsMinimumWidth);
    // Has to come before the settings are loaded. Until now all twenty radio buttons are children
    // of the dialog and so form one exclusive group, in which checking the area of one tool bar
    // would clear that of the one before.
    setLayout(getLayout());

    initDisplayOptions();
    initAreaOptions();
    initBreakOptions();

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &DocumentEditorOptionsDialog::accepted);
    // Reset emits neither accepted nor rejected, so it has to be caught through clicked.
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &DocumentEditorOptionsDialog::clicked);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &DocumentEditorOptionsDialog::rejected);
}

// Runs for Save. All twelve settings are written, changed or not, before accept() closes the
// dialog, so a caller that reads them afterwards gets the new values.
void DocumentEditorOptionsDialog::accepted()
{
    saveDisplayOptions();
    saveAreaOptions();
    saveBreakOptions();
    accept();
}

// Called for all three buttons; Save and Cancel fall through because they have their own slots.
void DocumentEditorOptionsDialog::clicked(QAbstractButton* button)
{
    if (m_buttonBox->standardButton(button) == QDialogButtonBox::Reset) {
        reset();
    }
}

// Nothing has to be undone: until accepted() runs, edits and resets live in the widgets alone.
void DocumentEditorOptionsDialog::rejected()
{
    reject();
}

// Meant to run once: it makes new group boxes and moves the existing widgets into them. The result
// has no parent; setLayout hands it and the boxes to the dialog.
QLayout* DocumentEditorOptionsDialog::getLayout()
{
    QGridLayout* const groups = new QGridLayout;
    groups->addWidget(NewGroupBox("StandardToolBarGroupBoxTitle",
                                  {m_standardToolBarDisplayCheckBox, m_standardToolBarLeftAreaRadioButton,
                                   m_standardToolBarRightAreaRadioButton, m_standardToolBarTopAreaRadioButton,
                                   m_standardToolBarBottomAreaRadioButton, m_standardToolBarBreakCheckBox}),
                      0, 0);
    groups->addWidget(NewGroupBox("FormattingToolBarGroupBoxTitle",
                                  {m_formattingToolBarDisplayCheckBox, m_formattingToolBarLeftAreaRadioButton,
                                   m_formattingToolBarRightAreaRadioButton, m_formattingToolBarTopAreaRadioButton,
                                   m_formattingToolBarBottomAreaRadioButton, m_formattingToolBarBreakCheckBox}),
                      0, 1);
    groups->addWidget(
        NewGroupBox("IconToolBarGroupBoxTitle",
                    {m_iconToolBarDisplayCheckBox, m_iconToolBarLeftAreaRadioButton, m_iconToolBarRightAreaRadioButton,
                     m_iconToolBarTopAreaRadioButton, m_iconToolBarBottomAreaRadioButton, m_iconToolBarBreakCheckBox}),
        0, 2);
    // The docks fill the second row. They have no break setting, and the revision dock has no
    // display setting either, so its box holds only the four areas.
    groups->addWidget(
        NewGroupBox("UrlAttachmentsDockWidgetGroupBoxTitle",
                    {m_urlAttachmentsDockWidgetDisplayCheckBox, m_urlAttachmentsDockWidgetLeftAreaRadioButton,
                     m_urlAttachmentsDockWidgetRightAreaRadioButton, m_urlAttachmentsDockWidgetTopAreaRadioButton,
                     m_urlAttachmentsDockWidgetBottomAreaRadioButton}),
        1, 0);
    groups->addWidget(
        NewGroupBox("RevisionHistoryDockWidgetGroupBoxTitle",
                    {m_revisionHistoryDockWidgetLeftAreaRadioButton, m_revisionHistoryDockWidgetRightAreaRadioButton,
                     m_revisionHistoryDockWidgetTopAreaRadioButton, m_revisionHistoryDockWidgetBottomAreaRadioButton}),
        1, 1);

    QVBoxLayout* const layout = new QVBoxLayout;
    layout->addLayout(groups);
    layout->addWidget(m_buttonBox);
    return layout;
}

void DocumentEditorOptionsDialog::initDisplayOptions()
{
    Read(displayOptions());
}

void DocumentEditorOptionsDialog::initAreaOptions()
{
    Read(areaOptions());
}

void DocumentEditorOptionsDialog::initBreakOptions()
{
    Read(breakOptions());
}

void DocumentEditorOptionsDialog::saveDisplayOptions()
{
    Save(displayOptions());
}

void DocumentEditorOptionsDialog::saveAreaOptions()
{
    Save(areaOptions());
}

void DocumentEditorOptionsDialog::saveBreakOptions()
{
    Save(breakOptions());
}

// Puts the defaults into the widgets and leaves the settings alone, so Reset followed by Cancel
// changes nothing that is stored.
void DocumentEditorOptionsDialog::reset()
{
    Reset(displayOptions());
    Reset(areaOptions());
    Reset(breakOptions());
}

// Four rows: the revision dock has no display setting and so no entry here.
std::vector<DocumentEditorOptionsDialog::FlagOption> DocumentEditorOptionsDialog::displayOptions() const
{
    return {{options::StandardToolBarDisplay, m_standardToolBarDisplayCheckBox},
            {options::FormattingToolBarDisplay, m_formattingToolBarDisplayCheckBox},
            {options::IconToolBarDisplay, m_iconToolBarDisplayCheckBox},
            {options::UrlAttachmentsDockWidgetDisplay, m_urlAttachmentsDockWidgetDisplayCheckBox}};
}

// A tool bar whose stored area names none of the four shows and, with no
// button checked, saves the top area; the attachment dock shows and saves
// the bottom one; the revision dock shows the left one and saves the bottom
// one.
std::vector<DocumentEditorOptionsDialog::AreaOption> DocumentEditorOptionsDialog::areaOptions() const
{
    // Each row gives the setting, the left, right, top and bottom buttons, the button for an
    // unknown value and the area for no button. In the last row a stored 0 checks left, and Save
    // then writes 1.
    return {{options::StandardToolBarArea, m_standardToolBarLeftAreaRadioButton, m_standardToolBarRightAreaRadioButton,
             m_standardToolBarTopAreaRadioButton, m_standardToolBarBottomAreaRadioButton,
             m_standardToolBarTopAreaRadioButton, options::TopArea},
            {options::FormattingToolBarArea, m_formattingToolBarLeftAreaRadioButton,
             m_formattingToolBarRightAreaRadioButton, m_formattingToolBarTopAreaRadioButton,
             m_formattingToolBarBottomAreaRadioButton, m_formattingToolBarTopAreaRadioButton, options::TopArea},
            {options::IconToolBarArea, m_iconToolBarLeftAreaRadioButton, m_iconToolBarRightAreaRadioButton,
             m_iconToolBarTopAreaRadioButton, m_iconToolBarBottomAreaRadioButton, m_iconToolBarTopAreaRadioButton,
             options::TopArea},
            {options::UrlAttachmentsDockWidgetArea, m_urlAttachmentsDockWidgetLeftAreaRadioButton,
             m_urlAttachmentsDockWidgetRightAreaRadioButton, m_urlAttachmentsDockWidgetTopAreaRadioButton,
             m_urlAttachmentsDockWidgetBottomAreaRadioButton, m_urlAttachmentsDockWidgetBottomAreaRadioButton,
             options::BottomArea},
            {options::RevisionHistoryDockWidgetArea, m_revisionHistoryDockWidgetLeftAreaRadioButton,
             m_revisionHistoryDockWidgetRightAreaRadioButton, m_revisionHistoryDockWidgetTopAreaRadioButton,
             m_revisionHistoryDockWidgetBottomAreaRadioButton, m_revisionHistoryDockWidgetLeftAreaRadioButton,
             options::BottomArea}};
}

// Only the tool bars have a break setting. The defaults are false, true and false, so after a
// reset just the formatting bar's box is ticked.
std::vector<DocumentEditorOptionsDialog::FlagOption> DocumentEditorOptionsDialog::breakOptions() const
{
    return {{options::StandardToolBarBreak, m_standardToolBarBreakCheckBox},
            {options::FormattingToolBarBreak, m_formattingToolBarBreakCheckBox},
            {options::IconToolBarBreak, m_iconToolBarBreakCheckBox}};
}
