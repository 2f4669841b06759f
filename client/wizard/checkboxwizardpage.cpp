/*
 * Gives wizard pages their titles, logo and check boxes: addCheckBoxes() fills a layout that the
 * caller must place, and layOutCheckBoxes() does the same with a column that becomes the page's
 * own layout.
 */
#include "wizard/checkboxwizardpage.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPixmap>
#include <QVBoxLayout>

CheckBoxWizardPage::CheckBoxWizardPage(QWidget* parent,
                                       QString const& title,
                                       QString const& subTitle,
                                       QString const& logo)
    : QWizardPage(parent)
{
    setTitle(title);
    setSubTitle(subTitle);
    setPixmap(QWizard::LogoPixmap, QPixmap(logo));
}

void CheckBoxWizardPage::cleanupPage()
{
}

QList<QCheckBox*> CheckBoxWizardPage::addCheckBoxes(QVector<Choice> const& choices, QBoxLayout* layout)
{
    QList<QCheckBox*> checkBoxes;
    for (Choice const& choice : choices) {
        QCheckBox* const checkBox = new QCheckBox(choice.text);
        // Made without a parent; it gets one when its layout is set on a widget.
        layout->addWidget(checkBox);
        // No property is named because QWizard already knows to read a QCheckBox by its checked
        // state.
        registerField(choice.field, checkBox);
        checkBoxes << checkBox;
    }
    return checkBoxes;
}

QList<QCheckBox*> CheckBoxWizardPage::layOutCheckBoxes(QVector<Choice> const& choices)
{
    QVBoxLayout* const layout = new QVBoxLayout;
    QList<QCheckBox*> const checkBoxes = addCheckBoxes(choices, layout);
    setLayout(layout);
    return checkBoxes;
}
