/*
 * Offers the modes as radio buttons and keeps the chosen one as a single integer in the settings.
 * The tab reads that integer once, when it is built, and ticks the matching button; from then on
 * the choice lives in the button group alone. OK hands the id of the ticked button to the settings
 * and closes the dialog, while GetActivationMode reads the stored integer without needing a
 * dialog.
 */
#include "dialog/messagebrowseroptionsdialog.h"

#include "gui/lib/settings.h"

#include <ace/Log_Msg.h>

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString const ActivationModeKey = QStringLiteral("MessageBrowser/Options/ActivationMode");

int const MessageBrowserOptionsMinimumWidth = 640;
int const MinimumHeight = 240;

// The stored value as it is: 0 when none is stored or it is not a number.
int StoredActivationMode()
{
    // toInt gives 0 for text such as "abc", which is also ShowAllMessages, so only a number
    // outside the enumeration, such as 7, is left for IsActivationMode to turn down.
    return Settings().value(ActivationModeKey, ShowAllMessages).toInt();
}

// A new enumerator has to be added here and given a button in the tab: without the first its
// stored value counts as incorrect, without the second the tab finds no button to tick.
bool IsActivationMode(int value)
{
    return value == ShowAllMessages || value == ShowMessagesNotAssignedToFolders;
}

} // namespace

MessageBrowserOptionsDialogGeneralTab::MessageBrowserOptionsDialogGeneralTab(QWidget* parent)
    : QWidget(parent)
    , m_activationModeButtonGroup(new QButtonGroup(this))
    , m_showAllMessagesRadioButton(
          new QRadioButton(MessageBrowserOptionsDialog::tr("MessagesActivationModeShowAllMessages")))
    , m_showMessagesNotAssignedToFoldersRadioButton(
          new QRadioButton(MessageBrowserOptionsDialog::tr("MessagesActivationModeShowMessagesNotAssignedToFolders")))
{
    m_activationModeButtonGroup->setExclusive(true);
    // The id of a button is its enumerator, so a stored value finds its button and checkedId gives
    // the value to store with no mapping in between.
    m_activationModeButtonGroup->addButton(m_showAllMessagesRadioButton, ShowAllMessages);
    m_activationModeButtonGroup->addButton(m_showMessagesNotAssignedToFoldersRadioButton,
                                           ShowMessagesNotAssignedToFolders);

    QVBoxLayout* const modeLayout = new QVBoxLayout;
    modeLayout->addWidget(new QLabel(MessageBrowserOptionsDialog::tr("ActivationModeLabel")));
    modeLayout->addWidget(m_showAllMessagesRadioButton);
    modeLayout->addWidget(m_showMessagesNotAssignedToFoldersRadioButton);
    QGroupBox* const modeBox = new QGroupBox(MessageBrowserOptionsDialog::tr("MessagesActivationMode"));
    modeBox->setLayout(modeLayout);
    QHBoxLayout* const layout = new QHBoxLayout(this);
    layout->addWidget(modeBox);

    int const stored = StoredActivationMode();
    if (!IsActivationMode(stored)) {
        ACE_DEBUG((LM_WARNING, ACE_TEXT("%N(%l): Activation mode value incorrect; using default value.\n")));
    }
    // QButtonGroup::button returns null for an id it does not hold, so a stored 7 is replaced by
    // ShowAllMessages before the look-up. The settings keep the 7 until OK overwrites it.
    m_activationModeButtonGroup->button(IsActivationMode(stored) ? stored : ShowAllMessages)->setChecked(true);
}

MessageBrowserOptionsDialogGeneralTab::~MessageBrowserOptionsDialogGeneralTab() = default;

int MessageBrowserOptionsDialogGeneralTab::activationMode() const
{
    return m_activationModeButtonGroup->checkedId();
}

MessageBrowserOptionsDialog::MessageBrowserOptionsDialog(QWidget* parent)
    : QDialog(parent)
    , m_tabWidget(new QTabWidget)
    , m_buttonBox(new QDialogButtonBox)
    , m_generalTab(new MessageBrowserOptionsDialogGeneralTab(nullptr))
    , m_okButton(new QPushButton(QWidget::tr("Ok")))
    , m_cancelButton(new QPushButton(QWidget::tr("Cancel")))
{
    setMinimumWidth(MessageBrowserOptionsMinimumWidth);
    setMinimumHeight(MinimumHeight);
    setWindowTitle(QDialog::tr("MessageBrowserOptionsDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/window_gear.png")));

    // The tab was made without a parent; addTab gives it one, as the layout below does for the tab
    // widget and the button box, so the dialog deletes them all.
    m_tabWidget->addTab(m_generalTab, tr("GeneralTab"));
    m_buttonBox->addButton(m_okButton, QDialogButtonBox::AcceptRole);
    m_buttonBox->addButton(m_cancelButton, QDialogButtonBox::RejectRole);

    QVBoxLayout* const layout = new QVBoxLayout(this);
    layout->addWidget(m_tabWidget);
    layout->addWidget(m_buttonBox);

    // Not connected to accept: saveValues calls it once the mode is stored.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &MessageBrowserOptionsDialog::saveValues);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

MessageBrowserOptionsDialog::~MessageBrowserOptionsDialog() = default;

MessagesActivationMode MessageBrowserOptionsDialog::GetActivationMode()
{
    // Stored 1 gives the second mode; 0, 7 or text all give the first, without the log entry the
    // tab writes.
    return StoredActivationMode() == ShowMessagesNotAssignedToFolders ? ShowMessagesNotAssignedToFolders
                                                                      : ShowAllMessages;
}

void MessageBrowserOptionsDialog::saveValues()
{
    Settings().setValue(ActivationModeKey, m_generalTab->activationMode());
    accept();
}
