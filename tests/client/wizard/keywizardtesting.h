#ifndef QUORVANE_TESTS_CLIENT_WIZARD_KEYWIZARDTESTING_H
#define QUORVANE_TESTS_CLIENT_WIZARD_KEYWIZARDTESTING_H

#include "core/lib/common.h"
#include "gui/lib/itemdata.h"
#include "library/gui/dialog/pickertesting.h"
#include "network/cryptographer.h"
#include "network/messagedispatcher.h"
#include "resources/data/dataresources.h"
#include "resources/translations/translations.h"
#include "support/consoletesting.h"

#include "keypagetesting.h"

#include "securitydescriptor.pb.h"
#include "user.pb.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidgetItem>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTranslator>
#include <QWizard>
#include <QtTest>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace keywizardtesting {

// Today as the key validator judges expiry.
inline QDate UtcToday()
{
    return QDateTime::currentDateTimeUtc().date();
}

// A day as the summaries name it.
inline QString DayText(QDate const& day)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(day, "dddd, MMMM d, yyyy");
}

// Drives the key wizards' pages as a user would: their buttons by their
// texts, the keypad by the keys' places, and reads their sentences.

using pickertesting::ButtonWithText;

// A click as a user makes it: on a check box's or radio button's indicator,
// in the middle of any other button.
inline void Click(QAbstractButton* button)
{
    QVERIFY(button);
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
        keypagetesting::Click(button);
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

inline void Next(QWizard& wizard)
{
    Click(wizard.button(QWizard::NextButton));
}

inline void Back(QWizard& wizard)
{
    Click(wizard.button(QWizard::BackButton));
}

inline bool FinishEnabled(QWizard& wizard)
{
    return wizard.button(QWizard::FinishButton)->isVisible() && wizard.button(QWizard::FinishButton)->isEnabled();
}

// Goes Next until the page of that class is shown.
inline void GoToPage(QWizard& wizard, char const* pageClass)
{
    for (int step = 0; step < wizard.pageIds().size() && !wizard.currentPage()->inherits(pageClass); ++step) {
        Next(wizard);
    }
    QVERIFY2(wizard.currentPage()->inherits(pageClass), pageClass);
}

// A click on the current page's radio button or check box with the text.
template <typename Button = QAbstractButton>
void ClickButton(QWizard& wizard, QString const& text)
{
    Button* const button = ButtonWithText<Button>(*wizard.currentPage(), text);
    QVERIFY2(button, qPrintable(text));
    Click(button);
}

// The texts of a page's sentence view as a reader sees them.
inline QString Sentence(QWizardPage const* page)
{
    QTextEdit const* const view = page->findChild<QTextEdit*>();
    return view ? view->toPlainText() : QString();
}

// A rich text as the page's view would show it, to compare a page with the
// rich text it should have been given.
inline QString Rendered(QTextEdit const* view, QString const& html)
{
    QTextDocument document;
    document.setDefaultFont(view->document()->defaultFont());
    document.setDefaultStyleSheet(view->document()->defaultStyleSheet());
    document.setHtml(html);
    return document.toHtml();
}

// The editor that the current page's label with the text is the buddy of.
template <typename Editor>
Editor* Buddy(QWizard& wizard, QString const& label)
{
    for (QLabel* const found : wizard.currentPage()->findChildren<QLabel*>()) {
        if (found->text() == label) {
            return qobject_cast<Editor*>(found->buddy());
        }
    }
    return nullptr;
}

// The restricted hours on the hours page (the current page).
inline void ChooseHours(QWizard& wizard, QTime const& from, QTime const& to, QString const& region)
{
    ClickButton<QRadioButton>(wizard, "Restricted hours");
    QTimeEdit* const fromEdit = Buddy<QTimeEdit>(wizard, "From:");
    QTimeEdit* const toEdit = Buddy<QTimeEdit>(wizard, "To:");
    QComboBox* const regions = Buddy<QComboBox>(wizard, "Region:");
    QVERIFY(fromEdit && toEdit && regions);
    // The page keeps the start not later than the end: set the end first
    // when moving later, the start first when moving earlier.
    if (to > toEdit->time()) {
        toEdit->setTime(to);
        fromEdit->setTime(from);
    } else {
        fromEdit->setTime(from);
        toEdit->setTime(to);
    }
    int const index = regions->findText(region);
    QVERIFY2(index >= 0, qPrintable(region));
    regions->setCurrentIndex(index);
}

// A restricted session length on the session page (the current page).
inline void ChooseDuration(QWizard& wizard, int count, bool hours)
{
    ClickButton<QRadioButton>(wizard, "Restricted duration");
    QSpinBox* const spinBox = wizard.currentPage()->findChild<QSpinBox*>();
    QComboBox* const units = wizard.currentPage()->findChild<QComboBox*>();
    QVERIFY(spinBox && units);
    spinBox->setValue(count);
    units->setCurrentIndex(hours ? 1 : 0);
}

// A day picked on the expiration page's calendar (the current page).
inline void PickExpirationDay(QWizard& wizard, QDate const& day)
{
    ClickButton<QRadioButton>(wizard, "Select");
    QCalendarWidget* const calendar = wizard.currentPage()->findChild<QCalendarWidget*>();
    QVERIFY(calendar);
    calendar->setSelectedDate(day);
    QCOMPARE(calendar->selectedDate(), day);
}

// The passcode page's keypad key at a row and column:
//   1 2 3 / 4 5 6 / 7 8 9 / Enter 0 Delete
inline QPushButton* Key(QWizardPage const* page, QChar key)
{
    QGridLayout const* const keypad = page->findChild<QGridLayout*>();
    if (!keypad) {
        return nullptr;
    }
    int row = 3;
    int column = 0;
    if (key == QLatin1Char('0')) {
        column = 1;
    } else if (key != QLatin1Char('\n')) {
        row = (key.toLatin1() - '1') / 3;
        column = (key.toLatin1() - '1') % 3;
    }
    QLayoutItem* const item = keypad->itemAtPosition(row, column);
    return item ? qobject_cast<QPushButton*>(item->widget()) : nullptr;
}

// Types the keys ('\n' is Enter) on the passcode page (the current page).
inline void Type(QWizard& wizard, QString const& keys)
{
    for (QChar const key : keys) {
        QPushButton* const button = Key(wizard.currentPage(), key);
        QVERIFY2(button && button->isVisible(), "the keypad has no such key shown");
        QTest::mouseClick(button, Qt::LeftButton);
        // The page's state machine acts on its posted events.
        QCoreApplication::processEvents();
    }
}

// Chooses a passcode on the passcode page (the current page): entered,
// then re-entered as `reentered`. The digits are typed where they stand:
// joined to Enter they would be a copy of the passcode, left in the heap
// by the test itself.
inline void ChoosePasscode(QWizard& wizard, QString const& entered, QString const& reentered)
{
    QRadioButton* const passcode =
        ButtonWithText<QRadioButton>(*wizard.currentPage(), "I want to associate a passcode with this key");
    QVERIFY(passcode);
    Click(passcode);
    QTRY_VERIFY(Key(wizard.currentPage(), '1') && Key(wizard.currentPage(), '1')->isVisible());
    QString const enter(QLatin1Char('\n'));
    for (QString const* const digits : {&entered, &reentered}) {
        Type(wizard, *digits);
        Type(wizard, enter);
    }
    QCoreApplication::processEvents();
}

// A way of answering some of the pages, as a user would.
using Driver = std::function<void(QWizard&)>;

inline Driver ClickOn(char const* pageClass, QStringList const& buttons)
{
    return [pageClass, buttons](QWizard& wizard) {
        GoToPage(wizard, pageClass);
        for (QString const& text : buttons) {
            ClickButton(wizard, text);
        }
    };
}

inline Driver Steps(std::vector<Driver> const& steps)
{
    return [steps](QWizard& wizard) {
        for (Driver const& step : steps) {
            step(wizard);
        }
    };
}

inline Driver Hours(QTime const& from, QTime const& to)
{
    return [from, to](QWizard& wizard) {
        GoToPage(wizard, "SelectActiveHoursWizardPage");
        ChooseHours(wizard, from, to, "America/New_York");
    };
}

inline Driver Duration(int count, bool hours)
{
    return [count, hours](QWizard& wizard) {
        GoToPage(wizard, "SelectSessionDurationWizardPage");
        ChooseDuration(wizard, count, hours);
    };
}

inline Driver Expiration(QDate const& day)
{
    return [day](QWizard& wizard) {
        GoToPage(wizard, "SelectExpirationDateWizardPage");
        PickExpirationDay(wizard, day);
    };
}

inline Driver Passcode(QString const& digits)
{
    return [digits](QWizard& wizard) {
        GoToPage(wizard, "SelectPasscodeWizardPage");
        ChoosePasscode(wizard, digits, digits);
    };
}

inline Driver UncheckGroup(char const* pageClass)
{
    return [pageClass](QWizard& wizard) {
        GoToPage(wizard, pageClass);
        QGroupBox* const group = wizard.currentPage()->findChild<QGroupBox*>();
        QVERIFY(group && group->isCheckable());
        group->setChecked(false);
    };
}

// Answers the next wizard that shows modally while the result lives: its
// pages with the driver, then it is finished on its last page, or cancelled
// when Finish is refused there.
inline std::unique_ptr<ModalAnswer> AnswerNextWizard(Driver const& driver)
{
    return consoletesting::answerNextModal<QWizard>([driver](QWizard* shown) {
        driver(*shown);
        while (shown->currentId() != shown->pageIds().last() && shown->button(QWizard::NextButton)->isEnabled()) {
            Next(*shown);
        }
        if (FinishEnabled(*shown)) {
            Click(shown->button(QWizard::FinishButton));
        } else {
            shown->reject();
        }
    });
}

// Runs the wizard modally as its openers do, answered as AnswerNextWizard
// answers; gives what exec() returned.
inline int ExecAnswered(QWizard& wizard, Driver const& driver)
{
    auto const answering = AnswerNextWizard(driver);
    return wizard.exec();
}

// Readies the key wizards: English texts shown in a US default locale (the
// system locale is left as the test runs under), the compiled-in region
// table, and a logged-on user whose direct exchanges go to a started
// loopback server, which is returned; null when any of it fails.
inline std::unique_ptr<testserver::TestServer> SetUpKeyWizards(QTranslator& translator)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (!resources::LoadTimeZoneDatabase() || !translations::Install(translator)) {
        return nullptr;
    }
    testserver::trustTestAuthority();
    return pickertesting::LogOnToTestServer();
}

inline User MakeUser(std::uint32_t id, std::string const& last, std::string const& first, std::string const& middle)
{
    User user;
    user.set_user_id(id);
    user.set_user_last_name(last);
    user.set_user_first_name(first);
    user.set_user_middle_name(middle);
    return user;
}

// The descriptor of a key made with every page left as it opens: active
// all year, every day and all day, view permission only, no session limit,
// no passcode, expiring in a year.
inline SecurityDescriptor DefaultDescriptor()
{
    SecurityDescriptor descriptor;
    descriptor.set_active(0xFFFFF);
    descriptor.set_active_from("00:00:00");
    descriptor.set_active_to("00:00:00");
    descriptor.set_active_region("");
    descriptor.set_password("");
    descriptor.set_permissions(0x1);
    descriptor.set_session_duration(0);
    descriptor.set_expiration_date(UtcToday().addYears(1).toString(Qt::ISODate).toStdString()
                                   + " 00:00:00.000000000000");
    return descriptor;
}

// The users of a user page's selected list, in the list's order, with the
// same users as `chosen` (in whatever order the list keeps them).
inline std::vector<User> ListedUsers(QList<QListWidgetItem*> const& items, std::vector<User> const& chosen)
{
    std::vector<User> listed;
    std::set<std::uint32_t> listedIds;
    for (QListWidgetItem const* const item : items) {
        listed.push_back(item->data(UserRole).value<User>());
        listedIds.insert(listed.back().user_id());
    }
    std::set<std::uint32_t> chosenIds;
    for (User const& user : chosen) {
        chosenIds.insert(user.user_id());
    }
    if (listedIds != chosenIds) {
        qWarning("The selected list does not hold the chosen users.");
        return {};
    }
    return listed;
}

// What the opener does with an accepted wizard: one insert request per key,
// each through its own direct exchange with the server.
template <typename Request, typename Key, typename SetKey>
void SendInserts(common::Opcode majorOpcode, QVector<Key> const& keys, SetKey setKey)
{
    for (Key const& key : keys) {
        Request request;
        *setKey(request) = key;
        MessageDispatcher dispatcher(majorOpcode, common::NoOp, request.SerializeAsString());
        QVERIFY(dispatcher.dispatch());
    }
}

// The key as received, with its encoded passcode checked against the
// digits (none: an empty password) and then replaced by the expected
// key's, whose random salt the test cannot know.
inline void CheckPasscode(SecurityDescriptor& received, QString const& digits)
{
    if (digits.isEmpty()) {
        QCOMPARE(QString::fromStdString(received.password()), QString());
        return;
    }
    Cryptographer const* const cryptographer = TheCryptographer::instance();
    std::string const hash = cryptographer->hashPassword(digits.toStdString());
    // Neither the passcode nor its bare hash: an encoding of the hash.
    QCOMPARE(received.password().size(), std::size_t(64));
    QVERIFY(received.password() != hash && received.password() != digits.toStdString());
    QVERIFY(cryptographer->decodePassword(hash, received.password()));
    received.set_password("encoded");
}

// Two records compared on their serialized bytes, with their texts shown
// when they differ.
template <typename Record>
void CompareSerialized(Record const& actual, Record const& expected)
{
    QCOMPARE(QString::fromStdString(actual.ShortDebugString()), QString::fromStdString(expected.ShortDebugString()));
    QVERIFY(actual.SerializeAsString() == expected.SerializeAsString());
}

} // namespace keywizardtesting

Q_DECLARE_METATYPE(keywizardtesting::Driver)

#endif
