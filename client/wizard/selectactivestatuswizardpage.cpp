#include "wizard/selectactivestatuswizardpage.h"

#include <QCheckBox>
#include <QPixmap>
#include <QVBoxLayout>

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
    QVBoxLayout* const layout = new QVBoxLayout;
    QCheckBox* const checkBox = addCheckBoxes({{QWizardPage::tr("ActiveStatus"), "active"}}, layout).first();
    setLayout(layout);
    connect(checkBox, &QCheckBox::stateChanged, this, &SelectActiveStatusWizardPage::toggleActiveStatus);
    // Checked after the connection, so that the logo follows.
    checkBox->setChecked(true);
}

void SelectActiveStatusWizardPage::toggleActiveStatus(int state)
{
    setPixmap(QWizard::LogoPixmap, QPixmap(state != Qt::Unchecked ? ActiveLogo : InactiveLogo));
}
