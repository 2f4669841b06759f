/*
 * Builds a page with one check box and ties the page's logo to its state through
 * toggleActiveStatus.
 */
#include "wizard/selectactivestatuswizardpage.h"

#include <QCheckBox>
#include <QPixmap>

namespace {

char const* const ActiveLogo = ":icons/32x32/key_play.png";
char const* const InactiveLogo = ":icons/32x32/key_stop.png";

} // namespace

SelectActiveStatusWizardPage::SelectActiveStatusWizardPage(QWidget* parent)
    : CheckBoxWizardPage(parent,
                         QWizardPage::tr("SelectActiveStatusWizardPageTitle"),
                         QWizardPage::tr("SelectActiveStatusWizardPageSubTitle"),
                         InactiveLogo)
{
    // One pair goes in, so first() has a box to return. The base starts with InactiveLogo, which
    // suits a box not yet checked.
    QCheckBox* const checkBox = layOutCheckBoxes({{QWizardPage::tr("ActiveStatus"), "active"}}).first();
    connect(checkBox, &QCheckBox::stateChanged, this, &SelectActiveStatusWizardPage::toggleActiveStatus);
    // Checked after the connection, so that the logo follows.
    checkBox->setChecked(true);
}

void SelectActiveStatusWizardPage::toggleActiveStatus(int state)
{
    // Any state other than unchecked counts as active.
    setPixmap(QWizard::LogoPixmap, QPixmap(state != Qt::Unchecked ? ActiveLogo : InactiveLogo));
}
