#ifndef QUORVANE_TESTS_CLIENT_WIZARD_KEYPAGETESTING_H
#define QUORVANE_TESTS_CLIENT_WIZARD_KEYPAGETESTING_H

#include "resources/translations/translations.h"

#include <QAbstractButton>
#include <QLocale>
#include <QTranslator>
#include <QWizard>
#include <QtTest>

#include <memory>

// What the tests of the key wizards' pages share: a page shown as the first
// of a wizard's two pages, so that Next leaves it and Back returns to it,
// its fields read as a create wizard reads them.
namespace keypagetesting {

// The English texts, under a default locale whose digits are not ASCII: what
// a page hands on must not depend on the user's locale.
inline bool InstallEnglishUnderArabicLocale(QTranslator& translator)
{
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    return translations::Install(translator);
}

// Clicks a radio button or check box on its indicator, as a user does: a
// button as wide as the page takes clicks only on its indicator and text.
inline void Choose(QAbstractButton* button)
{
    QVERIFY(button);
    int const middle = button->height() / 2;
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(middle, middle));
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

} // namespace keypagetesting

#endif
