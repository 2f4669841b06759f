/*
 * Puts one check box per period into a checkable group box and ties them in one direction:
 * toggling the group sets every box, while changing a single box leaves the group as it is.
 */
#include "wizard/activeperiodwizardpage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

ActivePeriodWizardPage::ActivePeriodWizardPage(QWidget* parent,
                                               QString const& title,
                                               QString const& subTitle,
                                               QString const& logo,
                                               QString const& groupTitle,
                                               QVector<Choice> const& periods)
    : CheckBoxWizardPage(parent, title, subTitle, logo)
    , m_groupBox(new QGroupBox(groupTitle))
{
    QVBoxLayout* const periodsLayout = new QVBoxLayout;
    m_checkBoxes = addCheckBoxes(periods, periodsLayout);
    m_groupBox->setCheckable(true);
    // A group box made checkable starts out checked, and toggled is emitted only on a change.
    // Clearing it here makes the final setChecked(true) a real change; without this the boxes
    // would stay clear.
    m_groupBox->setChecked(false);
    m_groupBox->setLayout(periodsLayout);

    QVBoxLayout* const layout = new QVBoxLayout;
    layout->addWidget(m_groupBox);
    setLayout(layout);

    connect(m_groupBox, &QGroupBox::toggled, this, &ActivePeriodWizardPage::toggleCheckBoxes);
    // Checked after the connection, so that every period starts checked.
    m_groupBox->setChecked(true);
}

void ActivePeriodWizardPage::toggleCheckBoxes(bool state)
{
    for (QCheckBox* const checkBox : qAsConst(m_checkBoxes)) {
        checkBox->setChecked(state);
    }
}
