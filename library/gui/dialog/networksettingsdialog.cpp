/*
 * Shows a server name, a port and a time zone for editing and returns what the fields hold. The
 * constructor only creates the widgets; initialize() then arranges, fills and connects them, and
 * has to run before the dialog is of use. The getters read the widgets directly, so there is no
 * second copy of the settings to keep in step.
 */
#include "gui/dialog/networksettingsdialog.h"

#include "core/lib/isvalidport.h"
#include "core/lib/timezonedatabase.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

int const SettingsDialogMinimumWidth = 250;
int const SettingsSeparatorMinimumHeight = 10;

} // namespace

// The set-up steps are not run from here: during construction a virtual call would reach this
// class's versions, not a subclass's.
NetworkSettingsDialog::NetworkSettingsDialog(QWidget* parent)
    : QDialog(parent)
    , m_serverNameLabel(new QLabel(QLabel::tr("ServerName"), this))
    , m_serverPortLabel(new QLabel(QLabel::tr("ServerPort"), this))
    , m_defaultTimeZoneLabel(new QLabel(QLabel::tr("DefaultTimeZone"), this))
    , m_serverNameLineEdit(new QLineEdit(this))
    , m_serverPortSpinBox(new QSpinBox(this))
    , m_defaultTimeZoneComboBox(new QComboBox(this))
    , m_okPushButton(new QPushButton(tr("Ok"), this))
    , m_cancelPushButton(new QPushButton(tr("Cancel"), this))
{
}

// To be called once: a second call would append the regions to the combo box again and connect the
// buttons twice.
void NetworkSettingsDialog::initialize(QString const& serverName, int serverPort, QString const& defaultTimeZone)
{
    initializeWindow();
    initializeLayout();
    initializeWidgets(serverName, serverPort, defaultTimeZone);
    connectWidgets();
}

QString NetworkSettingsDialog::getServerName() const
{
    return m_serverNameLineEdit->text().trimmed();
}

int NetworkSettingsDialog::getServerPort() const
{
    return m_serverPortSpinBox->value();
}

QString NetworkSettingsDialog::getDefaultTimeZone() const
{
    // Empty if the table gave no regions.
    return m_defaultTimeZoneComboBox->currentText();
}

void NetworkSettingsDialog::initializeWindow()
{
    setUpWindow(QDialog::tr("NetworkSettingsDialogWindowTitle"), ":icons/32x32/server_client.png");
}

void NetworkSettingsDialog::initializeLayout()
{
    QFormLayout* const form = new QFormLayout;
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(m_serverNameLabel, m_serverNameLineEdit);
    form->addRow(m_serverPortLabel, m_serverPortSpinBox);
    form->addRow(m_defaultTimeZoneLabel, m_defaultTimeZoneComboBox);

    QFrame* const line = createSunkenLine();
    line->setMinimumHeight(SettingsSeparatorMinimumHeight);

    QHBoxLayout* const buttons = new QHBoxLayout;
    buttons->addWidget(m_okPushButton);
    buttons->addStretch();
    buttons->addWidget(m_cancelPushButton);

    QVBoxLayout* const layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(line);
    layout->addLayout(buttons);
}

void NetworkSettingsDialog::initializeWidgets(QString const& serverName, int serverPort, QString const& defaultTimeZone)
{
    if (!serverName.isEmpty()) {
        m_serverNameLineEdit->setText(serverName);
    }

    // The range comes first because setValue clamps to the range in force: a new spin box has 0 to
    // 99, so port 8080 would end up as 99.
    m_serverPortSpinBox->setRange(network::MinPort, network::MaxPort);
    // A port that is not valid is passed over, which leaves the box at MinPort, where setRange
    // moved it from 0.
    if (network::IsValidPort(serverPort)) {
        m_serverPortSpinBox->setValue(serverPort);
    }

    // The table lists its regions in ascending byte order.
    for (std::string const& region : TheTimeZoneDatabase::instance()->getTimeZoneDatabase().region_list()) {
        m_defaultTimeZoneComboBox->addItem(QString::fromStdString(region));
    }
    // findText gives -1 for a name that is not listed, which max turns into 0, the first region; a
    // name found at 5 stays 5.
    m_defaultTimeZoneComboBox->setCurrentIndex(
        std::max(0, m_defaultTimeZoneComboBox->findText(defaultTimeZone, Qt::MatchExactly | Qt::MatchCaseSensitive)));
}

void NetworkSettingsDialog::connectWidgets()
{
    connect(m_okPushButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelPushButton, &QPushButton::clicked, this, &QDialog::reject);
}

void NetworkSettingsDialog::setUpWindow(QString const& title, QString const& iconPath)
{
    setWindowTitle(title);
    setWindowIcon(QIcon(iconPath));
    setMinimumWidth(SettingsDialogMinimumWidth);
}

QFrame* NetworkSettingsDialog::createSunkenLine()
{
    QFrame* const line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
