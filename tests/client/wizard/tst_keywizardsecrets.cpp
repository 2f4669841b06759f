#include "wizard/createdocumentkeywizard.h"
#include "wizard/createfolderkeywizard.h"
#include "wizard/selectdocumentkeyuserwizardpage.h"
#include "wizard/selectfolderkeyuserwizardpage.h"
#include "wizard/setpasscodewizard.h"

#include "client/wizard/keywizardtesting.h"
#include "gui/dialog/selectuserswidget.h"
#include "network/cryptographer.h"
#include "support/heapwatch.h"
#include "support/keytesting.h"
#include "support/modalboxcloser.h"

#include "selectdocumentreply.pb.h"

#include <QTranslator>
#include <QtTest>

#include <memory>
#include <string>

using namespace keywizardtesting;

namespace {

User const Doe = MakeUser(100002, "Doe", "Jane", "Q");

enum class Kind
{
    SetPasscode,
    DocumentKey,
    FolderKey,
};

// The wizard as its opener makes it, the key's user chosen.
std::unique_ptr<QWizard> MakeWizard(Kind kind)
{
    switch (kind) {
    case Kind::SetPasscode:
        return std::make_unique<SetPasscodeWizard>("Plan", "Jane Doe", nullptr);
    case Kind::DocumentKey: {
        auto wizard = std::make_unique<CreateDocumentKeyWizard>(7, "Plan", nullptr);
        wizard->getSelectDocumentKeyUserWizardPage()->getSelectUsersWidget()->addUser(Doe);
        return wizard;
    }
    case Kind::FolderKey: {
        auto wizard = std::make_unique<CreateFolderKeyWizard>(9, "Projects", nullptr);
        wizard->getSelectFolderKeyUserWizardPage()->getSelectUsersWidget()->addUser(Doe);
        return wizard;
    }
    }
    return nullptr;
}

// The passcode as the accepted wizard gives it to its opener, encoded; empty
// for none.
std::string StoredPasscode(Kind kind, QWizard const& wizard)
{
    switch (kind) {
    case Kind::SetPasscode: {
        auto const& setPasscode = static_cast<SetPasscodeWizard const&>(wizard);
        return setPasscode.passcodeIsValid() ? setPasscode.passcode() : std::string();
    }
    case Kind::DocumentKey:
        return static_cast<CreateDocumentKeyWizard const&>(wizard)
            .documentKeys()
            .value(0)
            .document_key_security_descriptor()
            .password();
    case Kind::FolderKey:
        return static_cast<CreateFolderKeyWizard const&>(wizard)
            .folderKeys()
            .value(0)
            .folder_key_security_descriptor()
            .password();
    }
    return std::string();
}

// Goes on to the last page and finishes there.
void Finish(QWizard& wizard)
{
    while (wizard.currentId() != wizard.pageIds().last() && wizard.button(QWizard::NextButton)->isEnabled()) {
        Next(wizard);
    }
    QVERIFY(FinishEnabled(wizard));
    Click(wizard.button(QWizard::FinishButton));
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
}

} // namespace

Q_DECLARE_METATYPE(Kind)

// A key's passcode chosen on the passcode page of the key wizards and given
// to their openers, encoded, while the heap is watched (support/heapwatch:
// a test program of its own): once the wizard is gone, no block given back,
// nor any handed out meanwhile and still held, may hold a run of the digits
// typed, at any distance.
class TestKeyWizardSecrets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void chosenPasscodeLeavesNothingBehind_data();
    void chosenPasscodeLeavesNothingBehind();

private:
    QTranslator m_translator;
    std::unique_ptr<testserver::TestServer> m_server;
};

void TestKeyWizardSecrets::initTestCase()
{
    m_server = SetUpKeyWizards(m_translator);
    QVERIFY(m_server);
    // The document's versions, which the document key wizard lists.
    m_server->setReply(common::SelectDocumentOp, pickertesting::Succeeding(SelectDocumentReply()));
}

void TestKeyWizardSecrets::chosenPasscodeLeavesNothingBehind_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Driver>("driver");
    QTest::addColumn<bool>("stored");

    // Made before watching, as the test's own copies.
    QString const passcode = keytesting::TypedPasscode.toString();
    QString const other = keytesting::OtherTypedPasscode.toString();
    Driver const choose = Passcode(passcode);
    QTest::newRow("passcode set") << Kind::SetPasscode << choose << true;
    QTest::newRow("passcode set after a mismatch") << Kind::SetPasscode << Driver([passcode, other](QWizard& wizard) {
        GoToPage(wizard, "SelectPasscodeWizardPage");
        ChoosePasscode(wizard, passcode, other);
        Type(wizard, passcode);
        Type(wizard, QString(QLatin1Char('\n')));
    }) << true;
    QTest::newRow("passcode given up")
        << Kind::SetPasscode
        << Steps({choose, ClickOn("SelectPasscodeWizardPage", {"I do not want to associate a passcode with this key"})})
        << false;
    QTest::newRow("document key") << Kind::DocumentKey << choose << true;
    QTest::newRow("folder key") << Kind::FolderKey << choose << true;
}

void TestKeyWizardSecrets::chosenPasscodeLeavesNothingBehind()
{
    QFETCH(Kind, kind);
    QFETCH(Driver, driver);
    QFETCH(bool, stored);

    std::string encoded;
    heapwatch::Watch watch;
    watch.addTyped("passcode", keytesting::TypedPasscode, keytesting::TypedPasscodeRun);
    watch.addTyped("other passcode", keytesting::OtherTypedPasscode, keytesting::TypedPasscodeRun);
    {
        // The warning of a mismatch.
        ModalBoxCloser const closer;
        std::unique_ptr<QWizard> const wizard = MakeWizard(kind);
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
        driver(*wizard);
        Finish(*wizard);
        encoded = StoredPasscode(kind, *wizard);
    }
    heapwatch::Findings const findings = watch.finish();

    QVERIFY(findings.blocksLookedAt > 0);
    QVERIFY(findings.heldBlocksLookedAt > 0);
    QVERIFY(!findings.heldOverflowed);
    QVERIFY2(findings.names.isEmpty(), qPrintable(findings.runs.join('\n')));
    if (stored) {
        Cryptographer const* const cryptographer = TheCryptographer::instance();
        std::string const hash = cryptographer->hashPassword(keytesting::TypedPasscode.toString().toStdString());
        QVERIFY(cryptographer->decodePassword(hash, encoded));
    } else {
        QCOMPARE(encoded, std::string());
    }
}

QTEST_MAIN(TestKeyWizardSecrets)
#include "tst_keywizardsecrets.moc"
