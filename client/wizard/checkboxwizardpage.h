#ifndef QUORVANE_CLIENT_WIZARD_CHECKBOXWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_CHECKBOXWIZARDPAGE_H

#include <QList>
#include <QString>
#include <QVector>
#include <QWizardPage>

class QBoxLayout;
class QCheckBox;

// A page of the key wizards whose choices are check boxes, each one a bool
// wizard field that the wizards read by name. The choices survive going
// Back; the toolkit would reset them to their values of when the page was
// added.
class CheckBoxWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    void cleanupPage() override;

protected:
    // One check box: its translated text and its field name.
    struct Choice
    {
        QString text;
        QString field;
    };

    // Titles the page and sets its logo (the wizard's logo, not its
    // watermark).
    CheckBoxWizardPage(QWidget* parent, QString const& title, QString const& subTitle, QString const& logo);

    // One check box per choice, in order, added to the layout and
    // registered under the choice's field; all clear.
    QList<QCheckBox*> addCheckBoxes(QVector<Choice> const& choices, QBoxLayout* layout);
    // The same, one below the other, as the page's whole layout.
    QList<QCheckBox*> layOutCheckBoxes(QVector<Choice> const& choices);
};

#endif
