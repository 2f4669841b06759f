/*
 * Runs one set of tests over two wizard pages, one granting permissions on a document and one on a
 * folder. A table per page gives its expected boxes in order, with field names and defaults, and
 * pages_data() pairs each table with a factory for the page. A test fetches the pair, calls open()
 * and compares the page with the table. Clicks find a box by its label while results are read
 * through the wizard's fields, which ties the two together. Each row gets its own wizard, which
 * cleanup() destroys.
 */
#include "client/wizard/keypagetesting.h"

#include "resources/translations/translations.h"
#include "wizard/selectdocumentkeypermissionswizardpage.h"
#include "wizard/selectfolderkeypermissionswizardpage.h"

#include <QTranslator>
#include <QtTest>

#include <functional>

using namespace keypagetesting;

namespace {

// One permission's box on its page, in page order.
struct Permission
{
    QString label;
    QString field;
    bool byDefault;
};

using Permissions = QVector<Permission>;
using PageFactory = std::function<QWizardPage*(QWizard*)>;

// The order is part of the expectation: it is compared with the boxes as shown, and
// noPermissionAtAllIsAccepted() needs the one default permission to come first.
Permissions DocumentPermissions()
{
    return {{"Allow the contents of the document to be viewed", "permissionViewDocumentContents", true},
            {"Allow the contents of the document to be updated", "permissionUpdateDocument", false},
            {"Allow the contents of the document to be copied from the clipboard",
             "permissionCopyDocumentContentsFromClipboard", false},
            {"Allow the contents of the document to be copied to the clipboard",
             "permissionCopyDocumentContentsToClipboard", false},
            {"Allow the contents of the document to be exported to a text file",
             "permissionExportDocumentContentsToTextFile", false},
            {"Allow the contents of the document to be exported to a PDF file",
             "permissionExportDocumentContentsToPdfFile", false},
            {"Allow the contents of the document to be printed", "permissionPrintDocumentContents", false},
            {"Allow the contents of the document to be searched", "permissionSearchDocumentContents", false}};
}

Permissions FolderPermissions()
{
    return {{"Allow the contents of the folder to be viewed", "permissionViewFolderContents", true},
            {"Allow the contents of the folder to be searched", "permissionSearchFolderContents", false}};
}

// Returned as a factory because the page takes its wizard, which does not exist until open() runs,
// after the data table has been built.
PageFactory DocumentPage()
{
    return [](QWizard* wizard) { return new SelectDocumentKeyPermissionsWizardPage(wizard); };
}

PageFactory FolderPage()
{
    return [](QWizard* wizard) { return new SelectFolderKeyPermissionsWizardPage(wizard); };
}

QStringList Labels(Permissions const& permissions)
{
    QStringList labels;
    for (Permission const& permission : permissions) {
        labels << permission.label;
    }
    return labels;
}

} // namespace

// Qt Test stores column values by metatype, so both types must be declared for addColumn() and
// QFETCH(), and at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Permissions)
Q_DECLARE_METATYPE(PageFactory)

// The document and folder key permission pages inside a wizard: one bool
// field per permission under its own name, the defaults, and that any
// choice, none included, lets the user go on and survives going back.
class TestKeyPagesPermissions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // Qt Test calls a test's own _data slot to fill its table, hence the one-line forwarders. A
    // slot whose name ends in _data is not itself run as a test.
    void pages_data();
    void pageShowsEveryPermissionInOrder_data() { pages_data(); }
    void pageShowsEveryPermissionInOrder();
    void newPageAllowsViewingOnly_data() { pages_data(); }
    void newPageAllowsViewingOnly();
    void eachBoxSetsItsOwnFieldOnly_data() { pages_data(); }
    void eachBoxSetsItsOwnFieldOnly();
    void noPermissionAtAllIsAccepted_data() { pages_data(); }
    void noPermissionAtAllIsAccepted();
    void choicesSurviveGoingBack_data() { pages_data(); }
    void choicesSurviveGoingBack();

private:
    void open(PageFactory const& factory);
    // The value of every permission's field, false for one that is not a
    // bool.
    QVector<bool> fieldValues(Permissions const& permissions) const;

    QTranslator m_translator;
    std::unique_ptr<QWizard> m_wizard;
};

void TestKeyPagesPermissions::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
}

void TestKeyPagesPermissions::cleanup()
{
    m_wizard.reset();
}

void TestKeyPagesPermissions::open(PageFactory const& factory)
{
    // Another page first, so that the permissions can be left backwards.
    m_wizard = WizardOf([](QWizard* wizard) { return new QWizardPage(wizard); }, factory);
    // The empty page has id 0 and the page under test id 1.
    GoTo(*m_wizard, 1);
}

QVector<bool> TestKeyPagesPermissions::fieldValues(Permissions const& permissions) const
{
    QVector<bool> values;
    for (Permission const& permission : permissions) {
        QVariant const value = m_wizard->field(permission.field);
        // field() gives an invalid value for an unknown name, which counts as false here, so a
        // missing field shows up as soon as true is expected of it.
        values << (value.userType() == QMetaType::Bool && value.toBool());
    }
    return values;
}

void TestKeyPagesPermissions::pages_data()
{
    QTest::addColumn<PageFactory>("factory");
    QTest::addColumn<Permissions>("permissions");

    QTest::newRow("document") << DocumentPage() << DocumentPermissions();
    QTest::newRow("folder") << FolderPage() << FolderPermissions();
}

void TestKeyPagesPermissions::pageShowsEveryPermissionInOrder()
{
    QFETCH(PageFactory, factory);
    QFETCH(Permissions, permissions);

    open(factory);
    QCOMPARE(m_wizard->currentPage()->title(), QString("Select Permissions"));
    QCOMPARE(m_wizard->currentPage()->subTitle(),
             QString("Please select the permissions that will be granted by this key."));
    QVERIFY(ShowsLogo(*m_wizard->currentPage(), ":icons/32x32/checkbox.png"));
    QCOMPARE(CheckBoxTexts(*m_wizard->currentPage()), Labels(permissions));
}

void TestKeyPagesPermissions::newPageAllowsViewingOnly()
{
    QFETCH(PageFactory, factory);
    QFETCH(Permissions, permissions);

    open(factory);
    QVector<bool> expected;
    for (Permission const& permission : permissions) {
        expected << permission.byDefault;
    }
    QCOMPARE(fieldValues(permissions), expected);
    QCOMPARE(expected.count(true), 1);
}

void TestKeyPagesPermissions::eachBoxSetsItsOwnFieldOnly()
{
    QFETCH(PageFactory, factory);
    QFETCH(Permissions, permissions);

    open(factory);
    for (Permission const& permission : permissions) {
        // The clicks add up, so the expectation starts from the state before this click. For the
        // folder page the fields go from {true, false} to {false, false} and then to {false,
        // true}.
        QVector<bool> expected = fieldValues(permissions);
        // The loop's begin() has already detached the fetched vector, so data() points to the
        // elements that permission refers to. A copy of the vector held during the loop would make
        // data() detach and spoil the subtraction.
        int const index = static_cast<int>(&permission - permissions.data());
        expected[index] = !expected[index];
        Click(CheckBoxWithText(*m_wizard->currentPage(), permission.label));
        QCOMPARE(fieldValues(permissions), expected);
    }
}

void TestKeyPagesPermissions::noPermissionAtAllIsAccepted()
{
    QFETCH(PageFactory, factory);
    QFETCH(Permissions, permissions);

    open(factory);
    Click(CheckBoxWithText(*m_wizard->currentPage(), permissions.first().label));
    QCOMPARE(fieldValues(permissions), QVector<bool>(permissions.size(), false));
    QVERIFY(m_wizard->currentPage()->isComplete());
    QVERIFY(NextEnabled(*m_wizard));
}

void TestKeyPagesPermissions::choicesSurviveGoingBack()
{
    QFETCH(PageFactory, factory);
    QFETCH(Permissions, permissions);

    open(factory);
    // Every choice turned round.
    for (Permission const& permission : permissions) {
        Click(CheckBoxWithText(*m_wizard->currentPage(), permission.label));
    }
    // For the folder page this is {false, true}, the reverse of the defaults, so a page that fell
    // back to its defaults would not pass.
    QVector<bool> const chosen = fieldValues(permissions);

    // Unless the wizard has independent pages, back() calls cleanupPage(), whose default
    // implementation resets the page's fields; this is the step at which the choices could be
    // lost.
    m_wizard->back();
    m_wizard->next();
    QCOMPARE(fieldValues(permissions), chosen);
    m_wizard->next();
    m_wizard->back();
    QCOMPARE(fieldValues(permissions), chosen);
    // Shows that a page really followed: had the second next() gone nowhere, the last back() would
    // have ended on page 0.
    QCOMPARE(m_wizard->currentId(), 1);
}

QTEST_MAIN(TestKeyPagesPermissions)
#include "tst_keypagespermissions.moc"
