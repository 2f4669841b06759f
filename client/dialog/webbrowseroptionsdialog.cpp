/*
 * Shows the stored home page, zoom factor and JavaScript switches in widgets and writes them back
 * when the user presses OK. The constructor fills the combo boxes, lays the widgets out and then
 * reads the settings, in that order, since a stored index can select only an item that is already
 * there. Until OK the edits live in the widgets alone, so Cancel has nothing to undo. The home
 * page and the zoom factor are stored by their position in the lists, which ties the stored values
 * to the order of the entries.
 */
#include "dialog/webbrowseroptionsdialog.h"

#include "dialog/webbrowseroptions.h"
#include "dialog/webbrowserzoomfactors.h"

#include "gui/lib/url.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QSettings>
#include <QVBoxLayout>

namespace {

int const WebBrowserOptionsMinimumWidth = 400;
// The position of "HomePageCustomUrl" in HomePageChoices, and the choice shown when none is
// stored.
int const CustomUrlChoice = 0;

// The position of an entry is what the settings store, so reordering or inserting entries changes
// the meaning of choices already stored; new ones belong at the end. The context "QObject" must
// match the QObject::tr call that translates them.
char const* const HomePageChoices[] = {
    QT_TRANSLATE_NOOP("QObject", "HomePageCustomUrl"),  QT_TRANSLATE_NOOP("QObject", "HomePageChoice1Url"),
    QT_TRANSLATE_NOOP("QObject", "HomePageChoice2Url"), QT_TRANSLATE_NOOP("QObject", "HomePageChoice3Url"),
    QT_TRANSLATE_NOOP("QObject", "HomePageChoice4Url"), QT_TRANSLATE_NOOP("QObject", "HomePageChoice5Url"),
};

// The layout makes the box the parent of the widgets, which until then belong to the dialog. The
// box itself has no parent until the caller adds it to a layout.
QGroupBox* groupBox(QString const& title, std::initializer_list<QWidget*> widgets)
{
    auto* const box = new QGroupBox(title);
    auto* const layout = new QVBoxLayout(box);
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
    return box;
}

} // namespace

WebBrowserOptionsDialog::WebBrowserOptionsDialog(QWidget* parent)
    : QDialog(parent)
    , m_homePageComboBox(new QComboBox(this))
    , m_zoomFactorComboBox(new QComboBox(this))
    , m_homePageCustomUrlLineEdit(new QLineEdit(this))
    , m_allowJavaScriptProgramsToRunCheckBox(new QCheckBox(tr("AllowJavaScriptProgramsToRun"), this))
    , m_allowJavaScriptProgramsToOpenWindowsCheckBox(new QCheckBox(tr("AllowJavaScriptProgramsToOpenWindows"), this))
    , m_allowJavaScriptProgramsToReadWriteToClipboardCheckBox(
          new QCheckBox(tr("AllowJavaScriptProgramsToReadWriteToClipboard"), this))
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(QDialog::tr("WebBrowserOptionsDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/compass.png")));
    setMinimumWidth(WebBrowserOptionsMinimumWidth);

    initializeWidgets();
    initializeLayout();
    readSettings();
}

void WebBrowserOptionsDialog::initializeWidgets()
{
    for (char const* choice : HomePageChoices) {
        m_homePageComboBox->addItem(QObject::tr(choice));
    }
    for (WebBrowserZoomFactor const& zoomFactor : WebBrowserZoomFactors()) {
        // The factor goes along as item data, so accepted can read it back without consulting the
        // table again.
        m_zoomFactorComboBox->addItem(zoomFactor.text(), zoomFactor.factor);
    }

    // activated is emitted for a choice by the user, not for setCurrentIndex, which is why
    // readSettings sets the visibility of the address field itself.
    connect(m_homePageComboBox, qOverload<int>(&QComboBox::activated), this,
            &WebBrowserOptionsDialog::homePageComboBoxActivated);
    connect(m_homePageCustomUrlLineEdit, &QLineEdit::editingFinished, this,
            &WebBrowserOptionsDialog::homePageCustomUrlEditingFinished);
    // These are the slots of this class, which hide the QDialog signals of the same names. Code
    // that wants the signal must name QDialog::accepted.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &WebBrowserOptionsDialog::accepted);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &WebBrowserOptionsDialog::rejected);
}

void WebBrowserOptionsDialog::initializeLayout()
{
    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(groupBox(tr("HomePageGroupBoxTitle"), {m_homePageComboBox, m_homePageCustomUrlLineEdit}));
    layout->addWidget(groupBox(tr("ZoomFactorGroupBoxTitle"), {m_zoomFactorComboBox}));
    layout->addWidget(groupBox(tr("JavaScriptGroupBoxTitle"),
                               {m_allowJavaScriptProgramsToRunCheckBox, m_allowJavaScriptProgramsToOpenWindowsCheckBox,
                                m_allowJavaScriptProgramsToReadWriteToClipboardCheckBox}));
    layout->addWidget(m_buttonBox);
}

void WebBrowserOptionsDialog::readSettings()
{
    QSettings const settings;
    m_homePageComboBox->setCurrentIndex(
        settings.value(webbrowseroptions::HomePageUrlIndexKey, CustomUrlChoice).toInt());
    m_homePageCustomUrlLineEdit->setText(settings.value(webbrowseroptions::HomePageCustomUrlKey).toString());
    // Selects by the stored index; the factor stored beside it is not read here.
    m_zoomFactorComboBox->setCurrentIndex(
        settings.value(webbrowseroptions::ZoomFactorIndexKey, DefaultZoomFactorIndex).toInt());
    webbrowseroptions::JavaScript const javaScript = webbrowseroptions::JavaScript::read(settings);
    m_allowJavaScriptProgramsToRunCheckBox->setChecked(javaScript.run);
    m_allowJavaScriptProgramsToOpenWindowsCheckBox->setChecked(javaScript.openWindows);
    m_allowJavaScriptProgramsToReadWriteToClipboardCheckBox->setChecked(javaScript.readWriteClipboard);
    m_homePageCustomUrlLineEdit->setVisible(m_homePageComboBox->currentIndex() == CustomUrlChoice);
}

void WebBrowserOptionsDialog::homePageComboBoxActivated(int index)
{
    m_homePageCustomUrlLineEdit->setVisible(index == CustomUrlChoice);
}

void WebBrowserOptionsDialog::homePageCustomUrlEditingFinished()
{
    Url url(m_homePageCustomUrlLineEdit->text());
    if (url.isSecure()) {
        return;
    }
    bool changed = false;
    // The field is rewritten only when trySecure both succeeds and reports a change; otherwise the
    // text stays as typed.
    if (url.trySecure(changed) && changed) {
        m_homePageCustomUrlLineEdit->setText(url.toString());
    }
}

void WebBrowserOptionsDialog::accepted()
{
    int const homePageIndex = m_homePageComboBox->currentIndex();
    int const zoomFactorIndex = m_zoomFactorComboBox->currentIndex();
    bool converted = false;
    // With no current item the data is an invalid QVariant, converted becomes false and 1.0 is
    // stored below.
    float const zoomFactor = m_zoomFactorComboBox->currentData().toFloat(&converted);

    webbrowseroptions::JavaScript javaScript;
    javaScript.run = m_allowJavaScriptProgramsToRunCheckBox->isChecked();
    javaScript.openWindows = m_allowJavaScriptProgramsToOpenWindowsCheckBox->isChecked();
    javaScript.readWriteClipboard = m_allowJavaScriptProgramsToReadWriteToClipboardCheckBox->isChecked();

    QSettings settings;
    settings.setValue(webbrowseroptions::HomePageUrlIndexKey, homePageIndex);
    // With any other choice an empty address is stored, so a custom address entered earlier is
    // dropped on OK.
    settings.setValue(webbrowseroptions::HomePageCustomUrlKey,
                      homePageIndex == CustomUrlChoice ? m_homePageCustomUrlLineEdit->text() : QString());
    // Index and factor are written together: this dialog restores its selection from the index,
    // while webbrowseroptions::ZoomFactor reads the factor.
    settings.setValue(webbrowseroptions::ZoomFactorIndexKey, zoomFactorIndex);
    // As text in the C locale, the form the default "1.0" has too.
    settings.setValue(webbrowseroptions::ZoomFactorKey, QString::number(converted ? zoomFactor : 1.0f));
    javaScript.write(settings);
    // Comes last, so slots connected to the dialog's accepted signal find the new values in the
    // settings.
    accept();
}

void WebBrowserOptionsDialog::rejected()
{
    reject();
}
