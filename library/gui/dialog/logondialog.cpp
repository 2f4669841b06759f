/*
 * Asks for a user name and password, with the network settings of its base class in rows that the
 * Options box shows or hides. The caller runs initialize() to fill the settings and choose whether
 * those rows start visible, then reads the name and takes the password. While the user types, an
 * event filter on the input fields turns Return into a step to the next one.
 */
#include "gui/dialog/logondialog.h"

#include "gui/dialog/passwordlineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

int const VerticalGap = 25;
int const ButtonGap = 25;

} // namespace

LogonDialog::LogonDialog(QWidget* parent)
    : NetworkSettingsDialog(parent)
    , m_userNameLabel(new QLabel(QLabel::tr("UserName"), this))
    , m_userPasswordLabel(new QLabel(QLabel::tr("UserPassword"), this))
    , m_userNameLineEdit(new QLineEdit(this))
    , m_userPasswordLineEdit(new PasswordLineEdit(this))
    , m_optionsCheckBox(new QCheckBox(tr("Options"), this))
{
}

void LogonDialog::initialize(QString const& serverName, int serverPort, QString const& defaultTimeZone)
{
    NetworkSettingsDialog::initialize(serverName, serverPort, defaultTimeZone);
    // The first log-on, with no server name stored, opens on the network
    // rows; later log-ons open without them.
    bool const firstLogOn = serverName.trimmed().isEmpty();
    // A check box that already has the wanted state emits no signal. On a later log-on the box is
    // unchecked from the start, so the rows are set directly in the next line rather than left to
    // optionsStateChanged.
    m_optionsCheckBox->setChecked(firstLogOn);
    setNetworkRowsVisible(firstLogOn);
    setFocusUserName();
}

// White space around the name is dropped, so a name of blanks alone comes back empty.
QString LogonDialog::getUserName() const
{
    return m_userNameLineEdit->text().trimmed();
}

// Takes the text out of the field instead of copying it, so this is not a getter to call
// repeatedly: a caller that needs the password again has to keep what it received.
QString LogonDialog::takeUserPassword()
{
    // Trimmed in the block it was typed into, which the caller wipes.
    return m_userPasswordLineEdit->takeText().trimmed();
}

void LogonDialog::setFocusUserName()
{
    m_userNameLineEdit->setFocus();
}

void LogonDialog::setFocusUserPassword()
{
    m_userPasswordLineEdit->setFocus();
}

void LogonDialog::setFocusServerName()
{
    m_serverNameLineEdit->setFocus();
}

void LogonDialog::clearUserName()
{
    m_userNameLineEdit->clear();
}

// Uses the field's own wipe() where the user name is content with an ordinary clear().
void LogonDialog::clearUserPassword()
{
    m_userPasswordLineEdit->wipe();
}

void LogonDialog::clear()
{
    clearUserName();
    clearUserPassword();
}

void LogonDialog::initializeWindow()
{
    setUpWindow(QDialog::tr("LogonDialogWindowTitle"), ":icons/32x32/log_in.png");
}

void LogonDialog::initializeLayout()
{
    QLabel* const picture = new QLabel(this);
    picture->setPixmap(QPixmap(":images/login.jpg"));
    QHBoxLayout* const pictureRow = new QHBoxLayout;
    pictureRow->addStretch();
    pictureRow->addWidget(picture);
    pictureRow->addStretch();

    QFormLayout* const form = new QFormLayout;
    form->addRow(m_userNameLabel, m_userNameLineEdit);
    form->addRow(m_userPasswordLabel, m_userPasswordLineEdit);
    form->addRow(m_serverNameLabel, m_serverNameLineEdit);
    form->addRow(m_serverPortLabel, m_serverPortSpinBox);
    form->addRow(m_defaultTimeZoneLabel, m_defaultTimeZoneComboBox);

    QHBoxLayout* const buttons = new QHBoxLayout;
    buttons->addWidget(m_okPushButton);
    buttons->addWidget(m_cancelPushButton);
    // Keeps a gap between Cancel and the Options box even when the dialog is so narrow that the
    // stretch after it shrinks to nothing.
    buttons->addSpacerItem(new QSpacerItem(ButtonGap, 1));
    buttons->addStretch();
    buttons->addWidget(m_optionsCheckBox);

    QVBoxLayout* const layout = new QVBoxLayout(this);
    layout->addLayout(pictureRow);
    layout->addSpacerItem(new QSpacerItem(1, VerticalGap));
    layout->addLayout(form);
    layout->addSpacerItem(new QSpacerItem(1, VerticalGap));
    layout->addWidget(createSunkenLine());
    layout->addLayout(buttons);
    // The dialog always takes its preferred size, so it shrinks and grows
    // with the network rows and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void LogonDialog::initializeWidgets(QString const& serverName, int serverPort, QString const& defaultTimeZone)
{
    NetworkSettingsDialog::initializeWidgets(serverName, serverPort, defaultTimeZone);
    // The casts give the list elements one common type; the fields are of different widget
    // classes, and a braced list in a range loop cannot deduce a type from mixed ones.
    for (QWidget* const field :
         {static_cast<QWidget*>(m_userNameLineEdit), static_cast<QWidget*>(m_serverNameLineEdit),
          static_cast<QWidget*>(m_userPasswordLineEdit), static_cast<QWidget*>(m_serverPortSpinBox),
          static_cast<QWidget*>(m_defaultTimeZoneComboBox)}) {
        field->installEventFilter(this);
    }
}

void LogonDialog::connectWidgets()
{
    // The base class connects its own widgets first; leaving the call out would drop whatever
    // connections it makes.
    NetworkSettingsDialog::connectWidgets();
    connect(m_optionsCheckBox, &QCheckBox::stateChanged, this, &LogonDialog::optionsStateChanged);
}

// Return is consumed here, so it moves the focus and does not reach the dialog, where it would
// press the default button. Enter on the numeric keypad is Key_Enter, a different key, and passes
// on like all other events.
bool LogonDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only the five fields are watched (see initializeWidgets).
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
        // Hidden widgets are skipped, so with the network rows folded away the focus does not land
        // in one of them.
        focusNextChild();
        return true;
    }
    return NetworkSettingsDialog::eventFilter(watched, event);
}

void LogonDialog::optionsStateChanged(int state)
{
    // The signal carries a Qt::CheckState as an int, and only the full check counts as visible.
    setNetworkRowsVisible(state == Qt::Checked);
    // The field that had the focus may just have been hidden, so the focus goes to one that is
    // always shown.
    setFocusUserName();
}

// Labels and fields are switched together, since hiding a field alone would leave its label in the
// form. The dialog's fixed size constraint then fits the window to the remaining rows.
void LogonDialog::setNetworkRowsVisible(bool visible)
{
    for (QWidget* const widget :
         {static_cast<QWidget*>(m_serverNameLabel), static_cast<QWidget*>(m_serverNameLineEdit),
          static_cast<QWidget*>(m_serverPortLabel), static_cast<QWidget*>(m_serverPortSpinBox),
          static_cast<QWidget*>(m_defaultTimeZoneLabel), static_cast<QWidget*>(m_defaultTimeZoneComboBox)}) {
        widget->setVisible(visible);
    }
}
