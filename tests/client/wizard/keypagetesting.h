#ifndef QUORVANE_TESTS_CLIENT_WIZARD_KEYPAGETESTING_H
#define QUORVANE_TESTS_CLIENT_WIZARD_KEYPAGETESTING_H

#include "resources/translations/translations.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QStringList>
#include <QTranslator>
#include <QWizard>
#include <QWizardPage>
#include <QtTest>

#include <algorithm>
#include <memory>

// What the tests of the key wizards' pages share: the pages inside a real
// wizard, as the key wizards hold them, followed by one more page so that
// the user can leave each of them forwards and come back; their fields read
// as a create wizard reads them.
namespace keypagetesting {

// The English texts, under a default locale whose digits are not ASCII: what
// a page hands on must not depend on the user's locale.
inline bool InstallEnglishUnderArabicLocale(QTranslator& translator)
{
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    return translations::Install(translator);
}

template <typename Page>
class PageInWizard
{
public:
    PageInWizard()
        : m_wizard(new QWizard)
        , m_page(new Page(m_wizard.get()))
    {
        m_wizard->addPage(m_page);
        m_wizard->addPage(new QWizardPage);
        m_wizard->show();
    }

    bool exposed() const { return QTest::qWaitForWindowExposed(m_wizard.get()); }
    QWizard* wizard() const { return m_wizard.get(); }
    Page* page() const { return m_page; }
    QVariant field(QString const& name) const { return m_wizard->field(name); }

    void next() const { QTest::mouseClick(m_wizard->button(QWizard::NextButton), Qt::LeftButton); }
    void back() const { QTest::mouseClick(m_wizard->button(QWizard::BackButton), Qt::LeftButton); }

    // Next and Back again: the page must come back as it was left.
    void leaveAndReturn() const
    {
        next();
        QCOMPARE(m_wizard->currentId(), 1);
        back();
        QCOMPARE(m_wizard->currentId(), 0);
    }

    template <typename Widget>
    Widget* child(int index) const
    {
        return m_page->template findChildren<Widget*>().value(index);
    }

private:
    std::unique_ptr<QWizard> m_wizard;
    Page* const m_page;
};

// A shown modern-style wizard of the key wizards' smallest size with the
// pages, built by the factory with the wizard as their parent, and a last
// page of its own.
template <typename... PageFactories>
std::unique_ptr<QWizard> WizardOf(PageFactories... factories)
{
    std::unique_ptr<QWizard> wizard(new QWizard);
    wizard->setWizardStyle(QWizard::ModernStyle);
    wizard->setMinimumSize(800, 600);
    (wizard->addPage(factories(wizard.get())), ...);
    wizard->addPage(new QWizardPage(wizard.get()));
    wizard->show();
    return wizard;
}

// Walks forwards from the first page to the page of that id, and lets the
// page lay itself out so that clicks land where the user sees the controls.
inline void GoTo(QWizard& wizard, int id)
{
    wizard.restart();
    while (wizard.currentId() != id && wizard.currentId() != -1) {
        wizard.next();
    }
    QCOMPARE(wizard.currentId(), id);
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    QCoreApplication::processEvents();
}

inline bool NextEnabled(QWizard const& wizard)
{
    return wizard.button(QWizard::NextButton)->isEnabled();
}

// The texts of the shown page's check boxes, top to bottom as the user sees
// them.
inline QStringList CheckBoxTexts(QWizardPage const& page)
{
    QList<QCheckBox*> checkBoxes = page.findChildren<QCheckBox*>();
    std::stable_sort(checkBoxes.begin(), checkBoxes.end(), [&page](QCheckBox const* left, QCheckBox const* right) {
        return left->mapTo(&page, QPoint()).y() < right->mapTo(&page, QPoint()).y();
    });
    QStringList texts;
    for (QCheckBox const* const checkBox : checkBoxes) {
        texts << checkBox->text();
    }
    return texts;
}

inline QCheckBox* CheckBoxWithText(QWizardPage const& page, QString const& text)
{
    for (QCheckBox* const checkBox : page.findChildren<QCheckBox*>()) {
        if (checkBox->text() == text) {
            return checkBox;
        }
    }
    return nullptr;
}

// A click on the box or circle of a check box or radio button, which takes
// clicks only there and on its text, not on the rest of its width.
inline void Click(QAbstractButton* button)
{
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(button->height() / 2, button->height() / 2));
}

// Whether the page shows the image of that resource as its logo.
inline bool ShowsLogo(QWizardPage const& page, QString const& resource)
{
    QImage const expected = QPixmap(resource).toImage();
    return !expected.isNull() && page.pixmap(QWizard::LogoPixmap).toImage() == expected;
}

} // namespace keypagetesting

#endif
