/*
 * Runs the wizards that change one property of a key from the first page to the last, against a
 * test server that answers with canned replies. A typical test has open() build and show a wizard
 * and move to its selection page, makes a choice there, and calls confirm() to reach the
 * confirmation page. It then compares the summing-up sentence, the state of the Finish button and
 * the values the wizard's accessors return. The server is set up once and shared, so its requests
 * and reply are reset before each test, while the wizard is destroyed after each one.
 */
#include "wizard/keychoices.h"
#include "wizard/setactivehourswizard.h"
#include "wizard/setdocumentversionwizard.h"
#include "wizard/setexpirationdatewizard.h"
#include "wizard/setpasscodewizard.h"
#include "wizard/setsessiondurationwizard.h"

#include "client/wizard/keywizardtesting.h"
#include "network/cryptographer.h"
#include "support/consoletesting.h"
#include "support/modalboxcloser.h"

#include "selectdocumentreply.pb.h"

#include <QListWidget>
#include <QLocale>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

using namespace keywizardtesting;
using pickertesting::Succeeding;

namespace {

// Names as people write them: markup, an ampersand and place markers must
// all come out as typed.
char const* const ObjectName = "Budget <2026> & %1";
// Each name carries the marker that stands for it in About(): %1 in the object's name and %2 in
// the user's. Code that filled in a name and then searched the result again for markers could
// alter it, and the comparisons would show that.
char const* const UserName = "<i>Ann</i> O'Brien %2";

// The factory and Revisions() share this number, so the revisions the server returns carry the
// same document ID the wizard was opened with.
unsigned const DocumentId = 7;

using WizardFactory = std::function<std::unique_ptr<QWizard>()>;

// The null parent leaves the returned pointer as the sole owner. The lambda makes a pointer to the
// concrete wizard, which std::function converts to the QWizard pointer that every factory returns.
template <typename Wizard>
WizardFactory Factory()
{
    return [] { return std::make_unique<Wizard>(ObjectName, UserName, nullptr); };
}

// This wizard's constructor takes the document's ID as a fourth argument, which the general
// template does not pass, so it needs its own specialization.
template <>
WizardFactory Factory<SetDocumentVersionWizard>()
{
    return [] { return std::make_unique<SetDocumentVersionWizard>(ObjectName, UserName, nullptr, DocumentId); };
}

// The sentence with the object's name as %1 and the user's as %2.
QString About(char const* sentence)
{
    // The object's name goes in last, through a placeholder character, so that it is never
    // searched for %2. Replacing %1 directly would let an object name that contains %2 have the
    // user's name written into it. The placeholder must not occur in the sentence or in the user's
    // name.
    return QString::fromUtf8(sentence).replace("%1", "\x01").replace("%2", UserName).replace("\x01", ObjectName);
}

// Builds one document entry for each start time, in the order given. An empty list gives a reply
// without documents, which init() uses as the default.
SelectDocumentReply Revisions(QStringList const& sysStarts)
{
    SelectDocumentReply reply;
    for (QString const& sysStart : sysStarts) {
        // The entry belongs to the reply, so it is filled in through the pointer and must not be
        // deleted.
        Document* const document = reply.add_document();
        document->set_document_id(DocumentId);
        document->set_sys_start(sysStart.toStdString());
    }
    return reply;
}

} // namespace

// The data functions pass factories through a QTest column, which needs the type known to Qt's
// meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(WizardFactory)

// The five wizards that change one property of a key: their pages, the
// sentence that sums the choice up, when Finish is allowed and the values
// they give their opener.
class TestSetKeyPropertyWizards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pagesNameTheKeysUserAndObject_data();
    void pagesNameTheKeysUserAndObject();
    void activeHours_data();
    void activeHours();
    void hoursAKeyCannotStoreAreRefused();
    void sessionDuration_data();
    void sessionDuration();
    void expirationDate_data();
    void expirationDate();
    void passcode_data();
    void passcode();
    void passcodeIsGivenOnlyEncoded();
    void documentVersion_data();
    void documentVersion();
    void confirmationShowsTheLatestChoice();
    void acceptedWizardStillGivesItsValues();

private:
    // Shows the wizard and goes on to its selection page.
    template <typename Wizard>
    Wizard& open(WizardFactory const& factory);
    void confirm();

    // Members are destroyed in reverse order, so a wizard still open goes before the server and
    // the translator it may use. Keep the wizard last.
    QTranslator m_translator;
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<QWizard> m_wizard;
};

void TestSetKeyPropertyWizards::initTestCase()
{
    m_server = SetUpKeyWizards(m_translator);
    // The pointer is null if the set-up gave no server. Failing here keeps init() from running and
    // dereferencing it.
    QVERIFY(m_server);
}

void TestSetKeyPropertyWizards::init()
{
    m_server->clearRequests();
    // The server outlives each test, so a reply set by documentVersion() would otherwise still be
    // there for the tests that follow.
    m_server->setReply(common::SelectDocumentOp, Succeeding(Revisions({})));
}

void TestSetKeyPropertyWizards::cleanup()
{
    m_wizard.reset();
}

// The template argument cannot be deduced and must name the type the factory really makes, because
// the cast at the end is unchecked. The returned reference is valid until cleanup() or another
// call to open() replaces the wizard.
template <typename Wizard>
Wizard& TestSetKeyPropertyWizards::open(WizardFactory const& factory)
{
    m_wizard = factory();
    m_wizard->show();
    // QVERIFY returns without a value when it fails, which a function that returns a reference
    // cannot do, so it sits in a lambda. A failure is recorded for the test, but open() itself
    // carries on.
    [this] { QVERIFY(QTest::qWaitForWindowExposed(m_wizard.get())); }();
    Next(*m_wizard);
    return static_cast<Wizard&>(*m_wizard);
}

void TestSetKeyPropertyWizards::confirm()
{
    Next(*m_wizard);
    // Page 2 is the confirmation page. A failed comparison leaves this function but not its
    // caller, so the test's later checks still run, perhaps on the wrong page.
    QCOMPARE(m_wizard->currentId(), 2);
}

void TestSetKeyPropertyWizards::pagesNameTheKeysUserAndObject_data()
{
    // The expected texts are written out with both names in place instead of being built by
    // About(), so this test does not rest on that helper's replacing.
    QTest::addColumn<WizardFactory>("factory");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("selectionPage");
    QTest::addColumn<QString>("introduction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("confirmation");

    QTest::newRow("active hours") << Factory<SetActiveHoursWizard>() << "Set Active Hours Wizard"
                                  << "SelectActiveHoursWizardPage"
                                  << "This wizard will guide you through setting the active hours of a key."
                                  << "This wizard allows you to select the hours of the day during which "
                                     "<i>Ann</i> O'Brien %2 will have access to 'Budget <2026> & %1' and its "
                                     "contents."
                                  << "Please confirm your selections.";
    QTest::newRow("document version")
        << Factory<SetDocumentVersionWizard>() << "Set Document Version Wizard"
        << "SelectDocumentVersionWizardPage"
        << "This wizard will guide you through setting the document version of a key."
        << "This wizard allows you to specify the version of 'Budget <2026> & %1' that <i>Ann</i> O'Brien %2 can "
           "access with the key."
        << "Please confirm your selection.";
    QTest::newRow("expiration date")
        << Factory<SetExpirationDateWizard>() << "Set Expiration Date Wizard"
        << "SelectExpirationDateWizardPage"
        << "This wizard will guide you through setting the expiration date of a key."
        << "This wizard allows you to set or modify the expiration date of the key that grants <i>Ann</i> O'Brien "
           "%2 access to 'Budget <2026> & %1' and its contents."
        << "Please confirm your selections.";
    QTest::newRow("passcode") << Factory<SetPasscodeWizard>() << "Set Passcode Wizard"
                              << "SelectPasscodeWizardPage"
                              << "This wizard will guide you through setting the passcode of a key."
                              << "This wizard allows you to set or modify the passcode of the key that grants "
                                 "<i>Ann</i> O'Brien %2 access to 'Budget <2026> & %1' and its contents."
                              << "Please confirm your selections.";
    QTest::newRow("session duration")
        << Factory<SetSessionDurationWizard>() << "Set Session Duration Wizard"
        << "SelectSessionDurationWizardPage"
        << "This wizard will guide you through setting the session duration of a key."
        << "This wizard allows you to set the session duration of the key that grants <i>Ann</i> O'Brien %2 "
           "access to 'Budget <2026> & %1' and its contents."
        << "Please confirm your selections.";
}

void TestSetKeyPropertyWizards::pagesNameTheKeysUserAndObject()
{
    QFETCH(WizardFactory, factory);
    QFETCH(QString, title);
    QFETCH(QString, selectionPage);
    QFETCH(QString, introduction);
    QFETCH(QString, text);
    QFETCH(QString, confirmation);

    // The wizard is made but not shown, so open() is not used. The pages are looked up by ID and
    // can be read without moving through them.
    m_wizard = factory();
    QCOMPARE(m_wizard->windowTitle(), title);
    QVERIFY(!m_wizard->windowIcon().isNull());
    QCOMPARE(m_wizard->wizardStyle(), QWizard::ModernStyle);
    QCOMPARE(m_wizard->minimumSize(), QSize(640, 480));
    QCOMPARE(m_wizard->pageIds(), QList<int>({0, 1, 2}));
    QCOMPARE(QString(m_wizard->page(1)->metaObject()->className()), selectionPage);

    QWizardPage const* const intro = m_wizard->page(0);
    QCOMPARE(intro->title(), QString("Introduction"));
    QCOMPARE(intro->subTitle(), introduction);
    QVERIFY(!intro->pixmap(QWizard::LogoPixmap).isNull());
    QCOMPARE(Sentence(intro), text);
    QTextEdit const* const view = intro->findChild<QTextEdit*>();
    QVERIFY(view->isReadOnly());
    QCOMPARE(view->focusPolicy(), Qt::NoFocus);
    QCOMPARE(view->textInteractionFlags(), Qt::NoTextInteraction);

    QWizardPage const* const last = m_wizard->page(2);
    QCOMPARE(last->title(), QString("Confirmation"));
    QCOMPARE(last->subTitle(), confirmation);
    QVERIFY(!last->pixmap(QWizard::LogoPixmap).isNull());
    // The sentence depends on the choice made, so it must still be empty while nobody has reached
    // the confirmation page.
    QVERIFY(Sentence(last).isEmpty());
}

void TestSetKeyPropertyWizards::activeHours_data()
{
    QTest::addColumn<bool>("restricted");
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<QString>("sentence");

    // This row makes no choice in the wizard, so its times are the page's own defaults, 8:00 and
    // 17:00. They must be returned even though the hours are unrestricted.
    QTest::newRow("unrestricted") << false << QTime(8, 0) << QTime(17, 0)
                                  << About("The key that grants %2 access to '%1' will not have restricted hours.");
    QTest::newRow("office hours") << true << QTime(8, 0) << QTime(17, 0)
                                  << About("The key that grants %2 access to '%1' will be active from 8:00 AM to "
                                           "5:00 PM.");
    // Minutes other than zero and times after noon check the conversion to the 12-hour clock:
    // 13:30 reads 1:30 PM and 23:59 reads 11:59 PM.
    QTest::newRow("afternoon") << true << QTime(13, 30) << QTime(23, 59)
                               << About("The key that grants %2 access to '%1' will be active from 1:30 PM to "
                                        "11:59 PM.");
}

void TestSetKeyPropertyWizards::activeHours()
{
    QFETCH(bool, restricted);
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(QString, sentence);

    SetActiveHoursWizard& wizard = open<SetActiveHoursWizard>(Factory<SetActiveHoursWizard>());
    if (restricted) {
        ChooseHours(wizard, from, to, "America/New_York");
    }
    confirm();
    QCOMPARE(Sentence(wizard.currentPage()), sentence);
    QVERIFY(FinishEnabled(wizard));
    QCOMPARE(wizard.restrictedHours(), restricted);
    QCOMPARE(wizard.activeFrom(), from);
    QCOMPARE(wizard.activeTo(), to);
    // A region is expected even when no hours were chosen. Its default value is not pinned, so
    // just the restricted rows compare the name.
    QVERIFY(!wizard.activeRegion().isEmpty());
    if (restricted) {
        QCOMPARE(wizard.activeRegion(), QString("America/New_York"));
    }
}

void TestSetKeyPropertyWizards::hoursAKeyCannotStoreAreRefused()
{
    SetActiveHoursWizard& wizard = open<SetActiveHoursWizard>(Factory<SetActiveHoursWizard>());
    // Equal times would be stored as a key active all day.
    ChooseHours(wizard, QTime(9, 0), QTime(9, 0), "America/New_York");
    QVERIFY(!wizard.button(QWizard::NextButton)->isEnabled());
    // One minute is the smallest step away from equal times. It must enable Next again without the
    // page being reopened.
    ChooseHours(wizard, QTime(9, 0), QTime(9, 1), "America/New_York");
    QVERIFY(wizard.button(QWizard::NextButton)->isEnabled());
    confirm();
    QVERIFY(FinishEnabled(wizard));
}

void TestSetKeyPropertyWizards::sessionDuration_data()
{
    QTest::addColumn<bool>("restricted");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("hours");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<unsigned>("seconds");

    // The count stays at its default of 60 and the accessor still returns it, yet the stored
    // duration is 0 because the restriction is off.
    QTest::newRow("unrestricted") << false << 60 << false
                                  << About("The session duration of the key that grants %2 access to '%1' and its "
                                           "contents will not be set.")
                                  << 0u;
    // The unit word is the plural for every count.
    QTest::newRow("1 hour") << true << 1 << true
                            << About("The session duration of the key that grants %2 access to '%1' and its "
                                     "contents will be set to 1 hours.")
                            << 3600u;
    QTest::newRow("60 minutes") << true << 60 << false
                                << About("The session duration of the key that grants %2 access to '%1' and its "
                                         "contents will be set to 60 minutes.")
                                << 3600u;
    // The number's limit of 28800 holds for hours as well as minutes. In seconds that is 28800 ×
    // 3600 = 103680000, which still fits a 32-bit unsigned integer.
    QTest::newRow("longest") << true << 28800 << true
                             << About("The session duration of the key that grants %2 access to '%1' and its "
                                      "contents will be set to 28800 hours.")
                             << 103680000u;
}

void TestSetKeyPropertyWizards::sessionDuration()
{
    QFETCH(bool, restricted);
    QFETCH(int, count);
    QFETCH(bool, hours);
    QFETCH(QString, sentence);
    QFETCH(unsigned, seconds);

    SetSessionDurationWizard& wizard = open<SetSessionDurationWizard>(Factory<SetSessionDurationWizard>());
    if (restricted) {
        ChooseDuration(wizard, count, hours);
    }
    confirm();
    QCOMPARE(Sentence(wizard.currentPage()), sentence);
    QVERIFY(FinishEnabled(wizard));
    QCOMPARE(wizard.restrictedDuration(), restricted);
    QCOMPARE(wizard.durationSpinBox(), count);
    // The combo box gives an index, not a unit: 0 is minutes and 1 is hours.
    // SessionDurationSeconds() takes the same index, so 60 with index 0 and 1 with index 1 both
    // come to 3600.
    QCOMPARE(wizard.durationComboBox(), hours ? 1 : 0);
    // What the keyring window stores from the accessors.
    QCOMPARE(keychoices::SessionDurationSeconds(wizard.restrictedDuration(), wizard.durationSpinBox(),
                                                wizard.durationComboBox()),
             seconds);
}

void TestSetKeyPropertyWizards::expirationDate_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("sentence");

    // The expected days are counted from the current day in UTC, so the rows hold on whatever date
    // the test runs.
    QDate const today = UtcToday();
    QDate const tomorrow = today.addDays(1);
    QTest::newRow("tomorrow")
        << "Select" << tomorrow
        << QString("The expiration date of the key will be %1, tommorrow.\n").arg(DayText(tomorrow));
    QTest::newRow("picked")
        << "Select" << today.addDays(40)
        << QString("The expiration date of the key will be %1, in 40 days.\n").arg(DayText(today.addDays(40)));
    QTest::newRow("1 week")
        << "1 Week" << today.addDays(7)
        << QString("The expiration date of the key will be %1, in 7 days.\n").arg(DayText(today.addDays(7)));
    QDate const nextYear = today.addYears(1);
    // The number of days is computed because a year ahead is 365 or 366 days away, depending on
    // whether a 29 February lies between.
    QTest::newRow("1 year") << "1 Year" << nextYear
                            << QString("The expiration date of the key will be %1, in %2 days.\n")
                                   .arg(DayText(nextYear), QString::number(today.daysTo(nextYear)));
}

void TestSetKeyPropertyWizards::expirationDate()
{
    QFETCH(QString, preset);
    QFETCH(QDate, day);
    QFETCH(QString, sentence);

    SetExpirationDateWizard& wizard = open<SetExpirationDateWizard>(Factory<SetExpirationDateWizard>());
    // "Select" marks the rows that pick a day by hand. In the other rows the preset is the text of
    // the radio button to click.
    if (preset == "Select") {
        PickExpirationDay(wizard, day);
    } else {
        ClickButton<QRadioButton>(wizard, preset);
    }
    confirm();
    QCOMPARE(Sentence(wizard.currentPage()), sentence);
    QVERIFY(FinishEnabled(wizard));
    QCOMPARE(wizard.expirationDate(), day);
    // A key's expiration is written as midnight at the start of the chosen day, with twelve digits
    // after the seconds.
    QCOMPARE(QString::fromStdString(keychoices::ExpirationTimestamp(wizard.expirationDate())),
             day.toString(Qt::ISODate) + " 00:00:00.000000000000");
}

void TestSetKeyPropertyWizards::passcode_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("reentered");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("finish");
    QTest::addColumn<bool>("noPasscode");
    QTest::addColumn<bool>("valid");

    // Both entries are empty, so the page is left as it opened. Having no passcode allows Finish
    // although passcodeIsValid() is false, so a caller has to look at noPasscode() as well.
    QTest::newRow("none") << QString() << QString()
                          << About("No passcode will be set for the key that grants %2 access to '%1' and its "
                                   "contents.")
                          << true << true << false;
    QTest::newRow("valid") << "2580"
                           << "2580"
                           << About("A valid passcode has been selected and will be set for the key that grants %2 "
                                    "access to '%1' and its contents.")
                           << true << false << true;
    // A mismatch is neither "no passcode" nor a valid one. The confirmation page can still be
    // reached, but Finish stays disabled there.
    QTest::newRow("mismatch") << "2580"
                              << "2581"
                              << About("An invalid passcode has been selected for the key that grants %2 access to "
                                       "'%1' and its contents.\n")
                              << false << false << false;
}

void TestSetKeyPropertyWizards::passcode()
{
    QFETCH(QString, entered);
    QFETCH(QString, reentered);
    QFETCH(QString, sentence);
    QFETCH(bool, finish);
    QFETCH(bool, noPasscode);
    QFETCH(bool, valid);

    // The closer has to exist before the passcodes are entered, since a modal message box would
    // otherwise wait for an answer and hold up the test.
    ModalBoxCloser closer;
    SetPasscodeWizard& wizard = open<SetPasscodeWizard>(Factory<SetPasscodeWizard>());
    if (!entered.isEmpty()) {
        ChoosePasscode(wizard, entered, reentered);
    }
    confirm();
    QCOMPARE(Sentence(wizard.currentPage()), sentence);
    QCOMPARE(FinishEnabled(wizard), finish);
    QCOMPARE(wizard.noPasscode(), noPasscode);
    QCOMPARE(wizard.passcodeIsValid(), valid);
    // A message box is expected exactly when the two entries differ. The row without a passcode
    // counts as equal, as both its strings are empty.
    QCOMPARE(closer.texts().isEmpty(), entered == reentered);
}

void TestSetKeyPropertyWizards::passcodeIsGivenOnlyEncoded()
{
    SetPasscodeWizard& wizard = open<SetPasscodeWizard>(Factory<SetPasscodeWizard>());
    ChoosePasscode(wizard, "2580", "2580");
    confirm();

    std::string const first = wizard.passcode();
    std::string const second = wizard.passcode();
    // A fresh salt for each call, each an encoding of the same hash.
    QVERIFY(first != second);
    Cryptographer const* const cryptographer = TheCryptographer::instance();
    for (std::string const& encoded : {first, second}) {
        QCOMPARE(encoded.size(), std::size_t(64));
        // The accessor must return neither the digits as typed nor their bare hash.
        QVERIFY(encoded != "2580" && encoded != cryptographer->hashPassword("2580"));
        // Although the two encodings differ, each must match the hash of 2580, and neither may
        // match that of 2581, which is one digit off.
        QVERIFY(cryptographer->decodePassword(cryptographer->hashPassword("2580"), encoded));
        QVERIFY(!cryptographer->decodePassword(cryptographer->hashPassword("2581"), encoded));
    }
    QVERIFY(!Sentence(wizard.currentPage()).contains("2580"));
}

void TestSetKeyPropertyWizards::documentVersion_data()
{
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("deselect");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("finish");
    QTest::addColumn<QString>("sysStart");

    QTest::newRow("current") << false << false << "The document key will access the current version of the document."
                             << true << QString();
    // The full start time has twelve decimals, while the sentence shows six. The accessors keep
    // both forms apart.
    QTest::newRow("previous") << true << false
                              << "The document key will access version 2024-05-14 09:31:07.123456 of the document."
                              << true << "2024-05-14 09:31:07.123456789012";
    // No revision chosen: the key would store neither the current version
    // nor a revision of the document.
    QTest::newRow("previous, none chosen")
        << true << true << "The document key will access version of the document." << false << QString();
}

void TestSetKeyPropertyWizards::documentVersion()
{
    QFETCH(bool, previous);
    QFETCH(bool, deselect);
    QFETCH(QString, sentence);
    QFETCH(bool, finish);
    QFETCH(QString, sysStart);

    // Replaces the empty reply from init() before the wizard is made, so the wizard finds these
    // two revisions whenever it asks for them.
    m_server->setReply(common::SelectDocumentOp,
                       Succeeding(Revisions({"2024-05-14 09:31:07.123456789012", "2023-01-02 03:04:05.000000000000"})));
    SetDocumentVersionWizard& wizard = open<SetDocumentVersionWizard>(Factory<SetDocumentVersionWizard>());
    if (previous) {
        ClickButton<QRadioButton>(wizard, "&Previous version");
        QListWidget* const revisions = wizard.currentPage()->findChild<QListWidget*>();
        QVERIFY(revisions && revisions->isVisible());
        // Without this step the first revision in the reply is expected as the choice, though the
        // test never clicks it: the list must select it by itself.
        if (deselect) {
            QListWidgetItem* const selected = revisions->currentItem();
            // Clicking a selected item with Control held takes it out of the selection, which
            // leaves the list with nothing chosen.
            QTest::mouseClick(revisions->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              revisions->visualItemRect(selected).center());
            QVERIFY(revisions->selectedItems().isEmpty());
        }
    }
    confirm();
    QCOMPARE(Sentence(wizard.currentPage()), sentence);
    QCOMPARE(FinishEnabled(wizard), finish);
    QCOMPARE(wizard.currentVersion(), !previous);
    QCOMPARE(QString::fromStdString(wizard.revisionSysStart()), sysStart);
    // The first 26 characters are the date, a space, the time, the point and six decimals: 10 + 1
    // + 8 + 1 + 6. For an empty start time the result is empty too.
    QCOMPARE(QString::fromStdString(wizard.revisionDateTime()), sysStart.left(26));
    if (previous && !deselect) {
        // The underline is formatting that the plain sentence cannot show, so it is looked for in
        // the view's HTML.
        QVERIFY(wizard.currentPage()->findChild<QTextEdit*>()->toHtml().contains("text-decoration: underline"));
    }
}

void TestSetKeyPropertyWizards::confirmationShowsTheLatestChoice()
{
    SetSessionDurationWizard& wizard = open<SetSessionDurationWizard>(Factory<SetSessionDurationWizard>());
    ChooseDuration(wizard, 90, false);
    confirm();
    QVERIFY(Sentence(wizard.currentPage()).endsWith("will be set to 90 minutes."));

    Back(wizard);
    QCOMPARE(wizard.currentId(), 1);
    // Going back keeps the choice; changing it changes the sentence.
    QVERIFY(wizard.restrictedDuration());
    QCOMPARE(wizard.durationSpinBox(), 90);
    // The wizard has already written one sentence by now. Changing the choice after going back
    // shows that the page writes it anew on each visit instead of keeping the first.
    ClickButton<QRadioButton>(wizard, "Unrestricted duration");
    confirm();
    QVERIFY(Sentence(wizard.currentPage()).endsWith("will not be set."));
}

void TestSetKeyPropertyWizards::acceptedWizardStillGivesItsValues()
{
    // This wizard lives on the stack and is run through ExecAnswered(), not open(), because the
    // test needs the result of a dialog that has been accepted.
    SetActiveHoursWizard wizard(ObjectName, UserName, nullptr);
    // The driver starts on the introduction, so it moves on once before choosing the hours, and it
    // stops at the selection page.
    Driver const driver = [](QWizard& shown) {
        Next(shown);
        ChooseHours(shown, QTime(9, 30), QTime(17, 0), "Europe/Paris");
    };
    QCOMPARE(ExecAnswered(wizard, driver), int(QDialog::Accepted));
    // The values are read after the dialog has closed, as an opener would read them. Accepting the
    // wizard must not clear or reset its fields.
    QVERIFY(wizard.restrictedHours());
    QCOMPARE(wizard.activeFrom(), QTime(9, 30));
    QCOMPARE(wizard.activeTo(), QTime(17, 0));
    QCOMPARE(wizard.activeRegion(), QString("Europe/Paris"));
}

QTEST_MAIN(TestSetKeyPropertyWizards)
#include "tst_setkeypropertywizards.moc"
