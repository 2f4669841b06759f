/*
 * Runs ResetPasswordWizard against a local test server and checks its pages, warnings, traffic
 * light and the request it sends. Before each test the registry gets a known user and password, a
 * server is started and logged on to, and a new wizard is shown. goTo() then walks to the page
 * under test with the right credentials, and most tests type there and call validatePage()
 * directly. The registry and the server's recorded requests show whether a password was really
 * changed. A ModalBoxCloser has to exist before a step that may open a warning, since a modal box
 * would hold up the test.
 */
#include "core/lib/common.h"
#include "core/lib/registry.h"
#include "gui/dialog/passwordlineedit.h"
#include "gui/dialog/resetpasswordauthenticatewizardpage.h"
#include "gui/dialog/resetpasswordreinitializewizardpage.h"
#include "gui/dialog/resetpasswordwizard.h"
#include "network/cryptographer.h"
#include "network/messagedispatcher.h"
#include "resources/translations/translations.h"
#include "support/forgeddiagnostics.h"
#include "support/logcapture.h"
#include "support/modalboxcloser.h"
#include "support/testsession.h"
#include "testserver/testserver.h"

#include "updateuserreply.pb.h"
#include "updateuserrequest.pb.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// The values are the wizard's page ids and also index the lists of titles and subtitles, so the
// order must match both.
enum PageId
{
    IntroductionPage,
    AuthenticatePage,
    ReinitializePage,
    ConfirmationPage
};

// Given to the log-on in init() and expected again in the request that changes the password.
const std::uint32_t UserId = 7;
const std::uint32_t SessionId = 9;

// Hashes first and encodes the hash, the form in which the registry holds the password. Decodes()
// hashes its candidate in the same way before checking it.
std::string EncodedPassword(QString const& password)
{
    Cryptographer const* const cryptographer = TheCryptographer::instance();
    return cryptographer->encodePassword(cryptographer->hashPassword(password.toStdString()));
}

bool Decodes(QString const& password, std::string const& encoded)
{
    Cryptographer const* const cryptographer = TheCryptographer::instance();
    return cryptographer->decodePassword(cryptographer->hashPassword(password.toStdString()), encoded);
}

// QImage compares unequal when the pixel formats differ, so this and logo() both convert to
// ARGB32.
QImage Light(char const* colour)
{
    return QImage(QStringLiteral(":icons/32x32/trafficlight_%1.png").arg(colour))
        .convertToFormat(QImage::Format_ARGB32);
}

// The doubled ampersand is how a button text shows a single one; a lone ampersand would mark a
// shortcut key. text() returns both characters, so both are expected here.
const QString SymbolRequirement = "The new password must contain at least 1 of the following symbols:\n"
                                  "!  #  $  %  &&  (  )  *  +  ,  -  .  /  :  ;  <  =  >  ?  @  "
                                  "[  \\  ]  ^  _  `  {  |  }  ~";

// Ordered as lowercase, uppercase, digit, symbol, like the list below and like the four check
// boxes that follow the length box. The same index therefore names the same rule in all of them.
const QStringList Mandatory{"The new password must contain at least 1 lowercase character",
                            "The new password must contain at least 1 uppercase character",
                            "The new password must contain at least 1 digit", SymbolRequirement};
const QStringList Optional{"Password must contain at least 1 lowercase character (optional)",
                           "Password must contain at least 1 uppercase character (optional)",
                           "Password must contain at least 1 digit (optional)",
                           "Password must contain at least 1 symbol (optional)"};

// What a password field holds as typed; its own text is masks.
QString Typed(PasswordLineEdit const* field)
{
    return field->typedText().toString();
}

} // namespace

class TestResetPasswordWizard : public QObject
{
    Q_OBJECT

private:
    QTranslator m_translator;
    // Server and wizard are replaced for each test and each data row, so recorded requests and
    // typed texts do not carry over.
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<ResetPasswordWizard> m_wizard;

    QWizardPage* page(PageId id) const { return m_wizard->page(id); }
    // The tests rely on the order found here: the length box first, then the four optional rules.
    QList<QCheckBox*> boxes() const { return page(ReinitializePage)->findChildren<QCheckBox*>(); }
    // The traffic light the reinitialize page shows.
    QImage logo() const
    {
        return page(ReinitializePage)->pixmap(QWizard::LogoPixmap).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    PasswordLineEdit* currentPasswordField() const
    {
        // Fields are picked by their position on the page; a further password field placed ahead
        // of them would shift the indexes.
        return page(AuthenticatePage)->findChildren<PasswordLineEdit*>().at(0);
    }
    PasswordLineEdit* newPasswordField() const
    {
        return page(ReinitializePage)->findChildren<PasswordLineEdit*>().at(0);
    }
    PasswordLineEdit* confirmationField() const
    {
        return page(ReinitializePage)->findChildren<PasswordLineEdit*>().at(1);
    }

    // Walks the wizard to a page as the user would, through the checks.
    void goTo(PageId id)
    {
        // Starts over from the introduction. Apart from AuthenticatePage, which ends the walk
        // early, an id leads to the reinitialize page, so the confirmation page has to be reached
        // with a further next().
        m_wizard->restart();
        m_wizard->next();
        if (id == AuthenticatePage) {
            return;
        }
        // These must match the name and password that init() puts in the registry, or next() stays
        // on the authentication page.
        m_wizard->setField("userName", "alice");
        currentPasswordField()->setText("Secret1!");
        m_wizard->next();
        // A failure here leaves goTo() but not the calling test, which goes on from whatever page
        // the wizard is on.
        QCOMPARE(m_wizard->currentId(), int(ReinitializePage));
    }

    void typeNewPassword(QString const& password, QString const& confirmation)
    {
        // Typed key by key, so that the page reacts as it would to a user. The confirmation is set
        // directly, which also works while its field is disabled, as it is for a password that is
        // too short.
        QTest::keyClicks(newPasswordField(), password);
        confirmationField()->setText(confirmation);
    }

private slots:
    void initTestCase()
    {
        // Done before init() builds the first wizard, because the tests compare displayed texts.
        QVERIFY(translations::Install(m_translator));
        testserver::trustTestAuthority();
    }

    void init()
    {
        // The registry is a singleton that outlives each test, and a successful reset replaces the
        // password in it. Setting the values again lets the next test start from "Secret1!".
        Registry* const registry = TheRegistry::instance();
        registry->setUserId(UserId);
        registry->setUserName(TheCryptographer::instance()->hashUserName("alice"));
        registry->setUserPassword(EncodedPassword("Secret1!"));

        // The server has to be running before the log-on, and the log-on is finished before the
        // wizard is built.
        m_server.reset(new testserver::TestServer);
        QVERIFY(m_server->start());
        QVERIFY(testsupport::LogOnToTestServer(*m_server, UserId, SessionId));

        m_wizard.reset(new ResetPasswordWizard(nullptr));
        // Shown because button visibility is checked later, and isVisible() is false for the
        // children of a hidden window.
        m_wizard->show();
    }

    void cleanup()
    {
        // Takes things down in the reverse order of init(), so the wizard is gone before its
        // server.
        m_wizard.reset();
        m_server.reset();
    }

    void isSetUpAsAWizard()
    {
        QCOMPARE(m_wizard->windowTitle(), QString("Reset Password"));
        QCOMPARE(m_wizard->wizardStyle(), QWizard::ModernStyle);
        // expandedTo() takes the larger value in each dimension, so equality means at least 640 by
        // 480. A minimum of 600 by 500 would become 640 by 500 and fail.
        QVERIFY(m_wizard->minimumSize().expandedTo(QSize(640, 480)) == m_wizard->minimumSize());
        QVERIFY(!m_wizard->windowIcon().isNull());
        QCOMPARE(m_wizard->pageIds(), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(page(ReinitializePage)->title(), QString("Reset Password Settings"));
        // Leaving a commit page cannot be undone with Back, which the last test checks from the
        // user's side.
        QVERIFY(page(ReinitializePage)->isCommitPage());
        QVERIFY(!page(IntroductionPage)->pixmap(QWizard::WatermarkPixmap).isNull());
    }

    void pagesShowTheirTexts()
    {
        const QStringList titles{"Introduction", "Reset Password Authentication", "Reset Password Settings",
                                 "Reset Password Confirmation"};
        const QStringList subtitles{"This wizard will allow you to reset your password.",
                                    "Please enter your user name and current password in order to be authenticated.",
                                    "Please enter and confirm your new password.",
                                    "You have successfully reset your password."};
        for (const PageId id : {IntroductionPage, AuthenticatePage, ReinitializePage, ConfirmationPage}) {
            QCOMPARE(page(id)->title(), titles.at(id));
            QCOMPARE(page(id)->subTitle(), subtitles.at(id));
        }

        // The first two texts come from the authentication page and the other three from the
        // reinitialize page. Searching the pages, not the wizard, keeps the wizard's own title
        // labels out.
        QStringList labels;
        for (const PageId id : {AuthenticatePage, ReinitializePage}) {
            for (QLabel const* const label : page(id)->findChildren<QLabel*>()) {
                labels << label->text();
            }
        }
        QCOMPARE(labels,
                 (QStringList{"User name:", "Current password:",
                              "Blanks at the beginning and at the end of the new password are not part of it.",
                              "Enter the new password:", "Confirm the new password:"}));
        QCOMPARE(page(ReinitializePage)->findChild<QGroupBox*>()->title(), QString("Password requirements"));
    }

    // The rows show the order of the checks: with nothing typed the missing name is reported, not
    // the missing password, and for a wrong name with a wrong password the name is reported. The
    // password is read last, once the name has matched.
    void authenticationChecksInOrder_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("warning");
        // Whether the password was read, and its field emptied, to be
        // checked.
        QTest::addColumn<bool>("passwordRead");

        QTest::newRow("nothing typed") << ""
                                       << ""
                                       << "Your user name must be entered." << false;
        // A valid password is given, so that the warning can come only from a name that is empty
        // once trimmed.
        QTest::newRow("blanks only") << "   "
                                     << "Secret1!"
                                     << "Your user name must be entered." << false;
        QTest::newRow("no password") << "alice"
                                     << ""
                                     << "Your current password must be entered." << false;
        // User names are compared with regard to case.
        QTest::newRow("other capitals") << "Alice"
                                        << "Secret1!"
                                        << "An invalid user name has been entered." << false;
        QTest::newRow("other user, wrong password") << "bob"
                                                    << "wrong"
                                                    << "An invalid user name has been entered." << false;
        // The one refusal that empties the password field, because the password had to be read to
        // be compared.
        QTest::newRow("wrong password") << "alice"
                                        << "Secret1?"
                                        << "An invalid password has been entered." << true;
        QTest::newRow("right") << "alice"
                               << "Secret1!"
                               << "" << true;
        // Blanks and tabs around the name, and blanks around the password, are dropped before
        // comparing.
        QTest::newRow("right, with blanks around") << " alice\t"
                                                   << "  Secret1! "
                                                   << "" << true;
    }

    void authenticationChecksInOrder()
    {
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(QString, warning);
        QFETCH(bool, passwordRead);

        goTo(AuthenticatePage);
        QCOMPARE(m_wizard->field("userName").toString(), QString());
        m_wizard->setField("userName", userName);
        currentPasswordField()->setText(password);

        ModalBoxCloser closer;
        QCOMPARE(page(AuthenticatePage)->validatePage(), warning.isEmpty());
        QCOMPARE(closer.texts(), warning.isEmpty() ? QStringList() : QStringList{warning});
        if (!warning.isEmpty()) {
            QCOMPARE(closer.seen().first().title, QString("Reset Password Authentication"));
            // After a warning the name stays as typed, so the user can correct it.
            QCOMPARE(m_wizard->field("userName").toString(), userName);
        }
        // The field keeps its content when an earlier check fails and is empty once the password
        // has been read, whether it was right or wrong.
        QCOMPARE(Typed(currentPasswordField()), passwordRead ? QString() : password);
    }

    // A box reads as optional when the other three rules are met, since three are enough. For
    // "Abcdef12" the symbol box is optional, but each of the other three is needed. With two rules
    // met, as in "abc123", none can be spared.
    void rulesShowAsTheNewPasswordIsTyped_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("wordings");
        QTest::addColumn<QString>("light");
        QTest::addColumn<bool>("confirmationOpen");

        // checked: length, lowercase, uppercase, digit, symbol;
        // wordings of the four optional boxes: M mandatory, O optional.
        QTest::newRow("six lowercase and digits") << "abc123"
                                                  << "11010"
                                                  << "MMMM"
                                                  << "yellow" << false;
        // Red stands for too short, even with four rules met. Yellow means long enough with too
        // few rules met, and green means acceptable, which also opens the confirmation field.
        QTest::newRow("four characters of every kind") << "aB1!"
                                                       << "01111"
                                                       << "OOOO"
                                                       << "red" << false;
        QTest::newRow("six characters of every kind") << "aB1!xy"
                                                      << "11111"
                                                      << "OOOO"
                                                      << "green" << true;
        QTest::newRow("no symbol") << "Abcdef12"
                                   << "11110"
                                   << "MMMO"
                                   << "green" << true;
        QTest::newRow("no uppercase") << "abc12#"
                                      << "11011"
                                      << "MOMM"
                                      << "green" << true;
        QTest::newRow("quotes are no symbols") << "ab\"'cd12"
                                               << "11010"
                                               << "MMMM"
                                               << "yellow" << false;
        // Nine characters are typed, but without the blanks "abC1!" has five, one short of the
        // minimum.
        QTest::newRow("blanks around do not count") << "  abC1!  "
                                                    << "01111"
                                                    << "OOOO"
                                                    << "red" << false;
    }

    void rulesShowAsTheNewPasswordIsTyped()
    {
        QFETCH(QString, password);
        QFETCH(QString, checked);
        QFETCH(QString, wordings);
        QFETCH(QString, light);
        QFETCH(bool, confirmationOpen);

        goTo(ReinitializePage);
        // The state before the first key: red light and a closed confirmation field.
        QCOMPARE(logo(), Light("red"));
        QVERIFY(!confirmationField()->isEnabled());

        QTest::keyClicks(newPasswordField(), password);

        QString shownChecked;
        // Builds a string of ones and zeros in box order, so a mismatch shows which rule differs.
        for (QCheckBox const* const box : boxes()) {
            shownChecked += box->isChecked() ? '1' : '0';
        }
        QCOMPARE(shownChecked, checked);
        QCOMPARE(boxes().first()->text(), QString("The new password must have a length of at least 6 characters"));
        for (int i = 0; i < 4; ++i) {
            // Box 0 is the length rule, whose wording does not change, so the four optional rules
            // start at box 1.
            QCOMPARE(boxes().at(i + 1)->text(), wordings.at(i) == 'M' ? Mandatory.at(i) : Optional.at(i));
        }
        QCOMPARE(logo(), Light(qPrintable(light)));
        QCOMPARE(confirmationField()->isEnabled(), confirmationOpen);
    }

    void confirmationIsKeptOnlyWhileTheLightStaysGreen()
    {
        goTo(ReinitializePage);
        typeNewPassword("aB1!xy", "aB1!xy");
        // Seven characters are still green, so the confirmation stays although it no longer equals
        // the new password.
        QTest::keyClicks(newPasswordField(), "z");
        QCOMPARE(Typed(confirmationField()), QString("aB1!xy"));

        // Three deletions go from "aB1!xyz" to "aB1!". The light turns red on the way, at five
        // characters, and the confirmation is emptied and closed.
        QTest::keyClick(newPasswordField(), Qt::Key_Backspace);
        QTest::keyClick(newPasswordField(), Qt::Key_Backspace);
        QTest::keyClick(newPasswordField(), Qt::Key_Backspace);
        QCOMPARE(logo(), Light("red"));
        QCOMPARE(Typed(confirmationField()), QString());
        QVERIFY(!confirmationField()->isEnabled());

        newPasswordField()->clear();
        // boxes() builds a new list at each call, so one list is kept for begin() and end() to
        // belong together.
        QList<QCheckBox*> const checkBoxes = boxes();
        QVERIFY(std::none_of(checkBoxes.begin(), checkBoxes.end(), [](QCheckBox* box) { return box->isChecked(); }));
    }

    // The checks run from empty, length and rules to the comparison with the current password, and
    // end with the confirmation. The first three leave the typed texts in place; from the
    // comparison on, both fields are emptied whatever the outcome.
    void newPasswordChecksInOrder_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("warning");
        // Whether the two passwords were read, and their fields emptied, to
        // be compared with the current one.
        QTest::addColumn<bool>("passwordsRead");

        QTest::newRow("nothing typed") << ""
                                       << ""
                                       << "A new password has not been specified." << false;
        // Meets the four optional rules, so only its length of four can be the reason.
        QTest::newRow("too short") << "aB1!"
                                   << "aB1!"
                                   << "A new password must have a length of at least 6 characters." << false;
        // Eight characters long, but with just lowercase letters and digits it meets two rules
        // where three are needed.
        QTest::newRow("too plain") << "abcdef12"
                                   << "abcdef12"
                                   << "A new password must satisfy at least 3 of the optional requirements." << false;
        QTest::newRow("the current one") << "Secret1!"
                                         << "Secret1!"
                                         << "Your new password must be different from your current password." << true;
        // Without its blanks this is the current password, so blanks cannot be used to keep it.
        QTest::newRow("the current one, with blanks")
            << " Secret1! "
            << "Secret1!"
            << "Your new password must be different from your current password." << true;
        QTest::newRow("not confirmed") << "Newpass1!"
                                       << ""
                                       << "You must confirm your new password." << true;
        QTest::newRow("confirmed differently")
            << "Newpass1!"
            << "Newpass1?"
            << "The text entered in the confirmation field is not equal to the new password." << true;
    }

    void newPasswordChecksInOrder()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, warning);
        QFETCH(bool, passwordsRead);

        goTo(ReinitializePage);
        typeNewPassword(password, confirmation);
        ModalBoxCloser closer;
        QVERIFY(!page(ReinitializePage)->validatePage());
        QCOMPARE(closer.texts(), QStringList{warning});
        QCOMPARE(closer.seen().first().title, QString("Reset Password Settings"));
        // A refusal on the page has no effect outside it: the registry still holds the old
        // password and the server has received nothing.
        QVERIFY(Decodes("Secret1!", TheRegistry::instance()->getUserPassword()));
        QVERIFY(m_server->requests().empty());
        QCOMPARE(Typed(newPasswordField()), passwordsRead ? QString() : password);
        if (passwordsRead) {
            QCOMPARE(Typed(confirmationField()), QString());
            // With the new password emptied, the page is back to its starting light.
            QCOMPARE(logo(), Light("red"));
        }
    }

    void anAcceptedPasswordIsSentAndKept()
    {
        goTo(ReinitializePage);
        typeNewPassword(" Newpass1! ", "Newpass1!");
        // Created after the walk to the page, so that it covers the password change itself, which
        // must log nothing.
        LogCapture const capture;
        ModalBoxCloser closer;
        QVERIFY(page(ReinitializePage)->validatePage());
        QVERIFY(closer.seen().isEmpty());
        QVERIFY(capture.entries().empty());

        const std::vector<testserver::RecordedRequest> requests = m_server->requests();
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(requests[0].header.majorOpcode, common::UpdateUserOp);
        QCOMPARE(requests[0].header.minorOpcode, common::NoOp);
        QCOMPARE(requests[0].header.sessionId, SessionId);
        QVERIFY(requests[0].opened);

        UpdateUserRequest request;
        QVERIFY(request.ParseFromString(requests[0].body));
        // A password change must leave the user's group memberships alone.
        QCOMPARE(request.insert_group_id_size(), 0);
        QCOMPARE(request.delete_group_id_size(), 0);
        // The expected message takes over the password from the request, as that is checked
        // separately below. Comparing the serialized forms then shows whether a field other than
        // the user id and password was set.
        User expectedUser;
        expectedUser.set_user_id(UserId);
        expectedUser.mutable_user_security_descriptor()->set_password(
            request.user().user_security_descriptor().password());
        QCOMPARE(request.user().SerializeAsString(), expectedUser.SerializeAsString());

        // Stored without the blanks, as the log-on dialog will send it.
        const std::string sent = request.user().user_security_descriptor().password();
        QVERIFY(Decodes("Newpass1!", sent));
        // The registry gets the very string that was sent, not a second encoding of the same
        // password.
        QCOMPARE(TheRegistry::instance()->getUserPassword(), sent);
        QCOMPARE(Typed(newPasswordField()), QString());
        QCOMPARE(Typed(confirmationField()), QString());
    }

    // Covers a server that answers with an error and a port where nobody answers; the user sees
    // the same message for both.
    void aRefusedOrFailedExchangeKeepsTheUserOnThePage_data()
    {
        QTest::addColumn<bool>("serverRunning");
        QTest::newRow("server refuses") << true;
        QTest::newRow("no server") << false;
    }

    void aRefusedOrFailedExchangeKeepsTheUserOnThePage()
    {
        QFETCH(bool, serverRunning);

        testserver::ScriptedReply refusal;
        // A nonzero major code makes the scripted reply a refusal.
        refusal.majorErcode = 3;
        m_server->setReply(common::UpdateUserOp, refusal);
        const testserver::RefusingPort nobody;
        if (!serverRunning) {
            // Directs the dispatcher away from the running test server, which is why that server
            // must count no request in this case.
            QVERIFY(MessageDispatcher::setServerPort(nobody.port()));
        }
        const std::string before = TheRegistry::instance()->getUserPassword();

        goTo(ReinitializePage);
        typeNewPassword("Newpass1!", "Newpass1!");
        if (!serverRunning) {
            // Has to be announced before the message is logged; QtTest also fails the test if the
            // message does not come.
            QTest::ignoreMessage(QtWarningMsg, "Password change: no answer from the server.");
        }
        ModalBoxCloser closer;
        QVERIFY(!page(ReinitializePage)->validatePage());
        // The user is told that the password is unchanged.
        QCOMPARE(closer.texts(),
                 QStringList{"The new password could not be stored on the server, so your password "
                             "has not been changed. Please try again."});
        QCOMPARE(closer.seen().front().title, QString("Reset Password Settings"));
        // Compares the stored string itself, so even encoding the old password anew would not pass
        // unnoticed.
        QCOMPARE(TheRegistry::instance()->getUserPassword(), before);
        QCOMPARE(m_server->requests().size(), std::size_t(serverRunning ? 1 : 0));
    }

    void aRefusalIsLoggedAsOneEntry()
    {
        // The refusal carries an SQL diagnostic record in its reply besides the error code, so
        // that there is server text to be logged.
        UpdateUserReply reply;
        *reply.mutable_sql_diag_rec() = forgeddiagnostics::Forging();
        testserver::ScriptedReply refusal;
        refusal.majorErcode = 3;
        refusal.reply = reply.SerializeAsString();
        m_server->setReply(common::UpdateUserOp, refusal);
        goTo(ReinitializePage);
        typeNewPassword("Newpass1!", "Newpass1!");
        LogCapture const capture;

        // The refusal opens a warning that must be closed for validatePage() to return, although
        // its text is not checked here.
        ModalBoxCloser closer;
        QVERIFY(!page(ReinitializePage)->validatePage());

        forgeddiagnostics::VerifyOneRefusal(capture, "Password change");
    }

    void confirmationSumsUpTheNewPassword()
    {
        goTo(ReinitializePage);
        // Eight characters with lowercase, uppercase and digit but no symbol, so the summary
        // should list three rules and leave out the fourth.
        typeNewPassword("Abcdef12", "Abcdef12");
        // Unlike a direct validatePage(), next() also moves on when the page accepts, so the
        // password is sent to the server before the summary appears.
        m_wizard->next();
        QCOMPARE(m_wizard->currentId(), int(ConfirmationPage));

        const QString summary = page(ConfirmationPage)->findChild<QTextEdit*>()->toPlainText();
        QVERIFY(summary.startsWith("The length of your new password is 8 characters.\n\n"
                                   "In addition, your new password satisfies these requirements:"));
        QVERIFY(summary.contains("Password must contain at least 1 lowercase character"));
        QVERIFY(summary.contains("Password must contain at least 1 uppercase character"));
        QVERIFY(summary.contains("Password must contain at least 1 digit"));
        QVERIFY(!summary.contains("symbol"));

        // Committed: neither Back nor Cancel is offered any more.
        QVERIFY(!m_wizard->button(QWizard::BackButton)->isVisible()
                || !m_wizard->button(QWizard::BackButton)->isEnabled());
        QVERIFY(!m_wizard->button(QWizard::CancelButton)->isVisible());
        // Finish is the way out that remains once the password has been changed.
        QVERIFY(m_wizard->button(QWizard::FinishButton)->isVisible());
    }
};

// The wizard consists of widgets, which need the application object that this macro creates.
QTEST_MAIN(TestResetPasswordWizard)
#include "tst_resetpasswordwizard.moc"
